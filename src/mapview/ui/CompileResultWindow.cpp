/*
 * Builds the compile result dialog, fills it from a CompileResultTexts record and runs it modally
 * until Ok. The two view buttons hand the record's log path or source path to the openInEditor
 * callback, and every way of closing the window ends as accept.
 */
#include "CompileResultWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace veldrin {

// With CustomizeWindowHint and only the title hint, the title bar gets no close or other buttons.
CompileResultWindow::CompileResultWindow(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    m_label = new QLabel(this);
    // The status is at most 40 characters: each line of the label stays whole.
    m_label->setTextFormat(Qt::PlainText);
    m_label->setMinimumWidth(380);
    m_viewErrors = new QPushButton(this);
    m_viewSource = new QPushButton(this);
    m_ok = new QPushButton(this);
    m_ok->setDefault(true);
    // Ok alone is the default, and the view buttons never become default when focused, so Enter
    // presses Ok even while a view button has focus.
    m_viewErrors->setAutoDefault(false);
    m_viewSource->setAutoDefault(false);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_viewErrors);
    buttons->addWidget(m_viewSource);
    buttons->addStretch(1);
    buttons->addWidget(m_ok);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_label, 1);
    layout->addLayout(buttons);

    connect(m_viewErrors, &QPushButton::clicked, this, [this] { view(m_texts.logPath); });
    connect(m_viewSource, &QPushButton::clicked, this, [this] { view(m_texts.sourcePath); });
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
}

void CompileResultWindow::setTexts(const CompileResultTexts &texts)
{
    // The texts are kept because the view buttons read their paths from m_texts when clicked, not
    // from the caller's record.
    m_texts = texts;
    setWindowTitle(texts.title);
    m_label->setText(texts.label);
    // buttons holds the captions in the order View errors, View source, Ok.
    m_viewErrors->setText(texts.buttons[0]);
    m_viewSource->setText(texts.buttons[1]);
    m_ok->setText(texts.buttons[2]);
    // Fits the window to the new caption and label lengths.
    adjustSize();
}

void CompileResultWindow::showCompileResult(const CompileResultTexts &texts)
{
    setTexts(texts);
    exec();
}

void CompileResultWindow::view(const QString &path)
{
    if (openInEditor && !path.isEmpty())
        openInEditor(path);
}

// Escape (and a close from the window manager) is Ok.
void CompileResultWindow::reject()
{
    accept();
}

} // namespace veldrin
