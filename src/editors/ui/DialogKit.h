#pragma once

// The kit every dialog of the designer is built with: what a dialog tells,
// asks and opens goes through DialogServices, and DialogBase applies the
// shared rules (modal, centred, OK/Cancel/Help and F1, whole text selected on
// focus, OK made the default button by a change, the error box that puts the
// focus on the field at fault).

#include "model/Interaction.h"

#include <QDialog>

#include <functional>
#include <initializer_list>

class QDialogButtonBox;
class QLineEdit;
class QPushButton;

namespace veldrin {

class PathChooser;

struct DialogServices
{
    MessageSink &sink;
    Prompter &prompter;
    // Opens the help page of a topic number in the current language.
    std::function<void(int topic)> help = {};
    // The interface language code when the dialog opens.
    int language = 0;
    // File and folder choosers; may be null where a dialog chooses nothing.
    PathChooser *paths = nullptr;
    // The texture chooser in its choosing mode: the short file name of the texture
    // picked, or empty when cancelled. Null while no chooser is available: the
    // editors' texture viewer buttons are then disabled.
    std::function<QString(QWidget *parent)> chooseTexture = {};

    bool french() const;
};

class DialogBase : public QDialog
{
    Q_OBJECT

public:
    DialogBase(const DialogServices &services, int helpTopic, QWidget *parent = nullptr);

    const DialogServices &services() const { return m_services; }
    bool french() const { return m_services.french(); }
    int helpTopic() const { return m_helpTopic; }

    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }
    QPushButton *helpButton() const { return m_help; }

    // Shows an error box (error icon; the given title, by default
    // "Veldrin <version> Error"), then puts the focus on `field` with its
    // whole text selected. Always returns false, so a test can end with it.
    bool refuse(QWidget *field, const QString &text, const QString &title = QString());
    // Tells the user something through the services' sink.
    void tell(MessageIcon icon, const QString &title, const QString &text);

    // Applies the text-box rules to a line edit made after the buttons: the
    // whole text is selected when it gets the focus; a change makes `makesDefault`
    // the default button (OK when null).
    void watchText(QLineEdit *edit, QPushButton *makesDefault = nullptr);
    // The button that is the default when the dialog opens (none unless set).
    void setInitialDefault(QPushButton *button) { m_initialDefault = button; }

Q_SIGNALS:
    void helpRequested(int topic);

protected:
    // The standard buttons: "&Ok", Cancel and Help in the dialog's language.
    // OK calls accept() unless overridden through acceptRequested(); Cancel and
    // Escape call reject(); Help and F1 open the help topic. Returns the box
    // for the caller's layout.
    QDialogButtonBox *makeButtons(bool withOk = true, bool withHelp = true);
    // Called by OK; the default runs accept(). Editors test and commit here.
    virtual void acceptRequested() { accept(); }
    // Applies watchText to every line edit child made so far.
    void watchAllTexts();
    // The user changed something: OK becomes the default button.
    void markChanged();

    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    void openHelp();
    // Ends every connection from the dialog's children to the dialog. ~QDialog
    // hides the dialog, which moves the focus and makes a line edit emit
    // editingFinished after the derived editor is gone; an editor with slots
    // on such signals calls this first in its destructor.
    void endChildConnections();

private:
    DialogServices m_services;
    int m_helpTopic = 0;
    bool m_centred = false;
    QPushButton *m_initialDefault = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_help = nullptr;
};

// The length limit of a field applies to typing only: a longer value loaded
// from a file is shown and kept whole. Load such values with LoadText.
void SetTypingLimit(QLineEdit *edit, int maximumLength);
// Puts a loaded value into a field (whole, even beyond its typing limit).
void LoadText(QLineEdit *edit, const QString &text);
// Asks the services' texture chooser for a texture and loads its name into
// `field`. False, and the field untouched, when there is no chooser or
// nothing was chosen.
bool ChooseTextureInto(const DialogServices &services, QWidget *parent, QLineEdit *field);

// Widgets side by side without margins, as one field of a form (a text and
// its unit box, a text and its unit label); `stretch` keeps the room after
// them empty instead of widening them.
QWidget *WidgetRow(QWidget *parent, std::initializer_list<QWidget *> widgets, bool stretch = true);

// A number as a caption shows it after its word: with the blank that the
// number's text keeps for its sign ("Runway " + " 3").
inline QString CaptionNumber(int number)
{
    return (number < 0 ? QString() : QStringLiteral(" ")) + QString::number(number);
}

// A caption written in the source as UTF-8 (accented French texts).
inline QString Utf8(const char *text)
{
    return QString::fromUtf8(text);
}
// The English or the French caption.
inline QString EnglishOrFrench(bool french, const char *english, const char *frenchText)
{
    return Utf8(french ? frenchText : english);
}
// The widget with the object name that bindings and tests find it by.
template <typename W>
W *Named(W *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}
// A text box as wide as `characters` digits or letters.
QLineEdit *ShortLineEdit(QWidget *parent, const QString &name, int characters);
// A short text box that also takes no more than `characters` typed.
QLineEdit *LimitedLineEdit(QWidget *parent, const QString &name, int characters);

} // namespace veldrin
