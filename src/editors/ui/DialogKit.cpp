#include "DialogKit.h"

#include "editors/DialogTexts.h"
#include "model/Version.h"
#include "settings/MainWindowTexts.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QValidator>

namespace veldrin {

bool DialogServices::french() const
{
    return IsFrench(language);
}

void DialogBase::endChildConnections()
{
    for (QObject *child : findChildren<QObject *>())
        QObject::disconnect(child, nullptr, this, nullptr);
}

DialogBase::DialogBase(const DialogServices &services, int helpTopic, QWidget *parent)
    : QDialog(parent), m_services(services), m_helpTopic(helpTopic)
{
    setModal(true);
    // No "?" button in the frame; Help is a button of its own.
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

QDialogButtonBox *DialogBase::makeButtons(bool withOk, bool withHelp)
{
    auto *box = new QDialogButtonBox(this);
    if (withOk) {
        m_ok = box->addButton(OkCaption(), QDialogButtonBox::AcceptRole);
        m_ok->setObjectName(QStringLiteral("okButton"));
    }
    m_cancel = box->addButton(CancelCaption(french()), QDialogButtonBox::RejectRole);
    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    if (withHelp) {
        m_help = box->addButton(HelpCaption(french()), QDialogButtonBox::HelpRole);
        m_help->setObjectName(QStringLiteral("helpButton"));
    }
    // The buttons keep their roles' order of the platform, but no button is
    // the default until a change asks for it (or the dialog sets one).
    for (QAbstractButton *b : box->buttons())
        if (auto *p = qobject_cast<QPushButton *>(b))
            p->setAutoDefault(false);
    connect(box, &QDialogButtonBox::accepted, this, [this] { acceptRequested(); });
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(box, &QDialogButtonBox::helpRequested, this, &DialogBase::openHelp);
    return box;
}

void DialogBase::openHelp()
{
    Q_EMIT helpRequested(m_helpTopic);
    if (m_services.help)
        m_services.help(m_helpTopic);
}

bool DialogBase::refuse(QWidget *field, const QString &text, const QString &title)
{
    tell(MessageIcon::Error, title.isEmpty() ? ErrorTitle() : title, text);
    if (field) {
        field->setFocus(Qt::OtherFocusReason);
        if (auto *edit = qobject_cast<QLineEdit *>(field))
            edit->selectAll();
    }
    return false;
}

void DialogBase::tell(MessageIcon icon, const QString &title, const QString &text)
{
    Tell(m_services.sink, icon, title, text);
}

void DialogBase::watchText(QLineEdit *edit, QPushButton *makesDefault)
{
    edit->installEventFilter(this);
    QPointer<QPushButton> target = makesDefault ? makesDefault : m_ok;
    connect(edit, &QLineEdit::textEdited, this, [target] {
        if (target)
            target->setDefault(true);
    });
}

void DialogBase::markChanged()
{
    if (m_ok)
        m_ok->setDefault(true);
}

void DialogBase::watchAllTexts()
{
    for (QLineEdit *edit : findChildren<QLineEdit *>())
        watchText(edit);
}

bool DialogBase::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        if (auto *edit = qobject_cast<QLineEdit *>(watched)) {
            // Selecting at once is undone by the mouse press that gave the
            // focus; select once the press has been handled.
            QPointer<QLineEdit> guard(edit);
            QTimer::singleShot(0, edit, [guard] {
                if (guard && guard->hasFocus())
                    guard->selectAll();
            });
            edit->selectAll();
        }
    }
    return QDialog::eventFilter(watched, event);
}

void DialogBase::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_centred)
        return;
    m_centred = true;
    // A button box makes its first accepting button the default when shown;
    // here no button is the default until a change asks for one.
    for (QPushButton *button : findChildren<QPushButton *>())
        button->setDefault(button == m_initialDefault);
    // Centred on the screen when it opens.
    QScreen *screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

void DialogBase::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        openHelp();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

namespace {

// Refuses typing beyond the limit, but never shortens a longer text that was
// put into the field by the program (a loaded value).
class TypingLimit final : public QValidator
{
public:
    TypingLimit(QLineEdit *edit, int limit) : QValidator(edit), m_limit(limit)
    {
        allowFor(edit->text());
    }
    void allowFor(const QString &text) { m_allowed = std::max<int>(m_limit, int(text.size())); }
    State validate(QString &input, int &) const override
    {
        return input.size() <= m_allowed ? Acceptable : Invalid;
    }

private:
    int m_limit;
    int m_allowed = 0;
};

} // namespace

void SetTypingLimit(QLineEdit *edit, int maximumLength)
{
    // Qt's own limit cuts what setText() is given; it stays at its maximum.
    edit->setMaxLength(32767);
    edit->setValidator(new TypingLimit(edit, maximumLength));
}

void LoadText(QLineEdit *edit, const QString &text)
{
    if (auto *limit = dynamic_cast<const TypingLimit *>(edit->validator()))
        const_cast<TypingLimit *>(limit)->allowFor(text);
    edit->setText(text);
    edit->setCursorPosition(0);
}

bool ChooseTextureInto(const DialogServices &services, QWidget *parent, QLineEdit *field)
{
    if (!services.chooseTexture)
        return false;
    const QString chosen = services.chooseTexture(parent);
    if (chosen.isEmpty())
        return false;
    LoadText(field, chosen);
    return true;
}

QWidget *WidgetRow(QWidget *parent, std::initializer_list<QWidget *> widgets, bool stretch)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget *w : widgets)
        layout->addWidget(w);
    if (stretch)
        layout->addStretch(1);
    return row;
}

QLineEdit *ShortLineEdit(QWidget *parent, const QString &name, int characters)
{
    auto *edit = Named(new QLineEdit(parent), name);
    const int width = edit->fontMetrics().horizontalAdvance(QString(characters + 1, QLatin1Char('0')));
    edit->setFixedWidth(width + 14);
    return edit;
}

QLineEdit *LimitedLineEdit(QWidget *parent, const QString &name, int characters)
{
    QLineEdit *edit = ShortLineEdit(parent, name, characters);
    SetTypingLimit(edit, characters);
    return edit;
}

} // namespace veldrin
