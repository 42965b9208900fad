/*
 * Puts up the long-work windows over one parent widget. The progress window lives exactly as long
 * as the returned Progress object. The compile result window and the missing macro dialog are made
 * on the first request and then reused. A distribution list dialog is made for each call. The busy
 * cursor is counted, so setBusy calls unwind in pairs. The editor, help and language callbacks are
 * read when they are used, not when a window is made.
 */
#include "DialogWork.h"

#include "CompileResultWindow.h"
#include "DistributionListDialog.h"
#include "MissingMacroDialog.h"
#include "ProgressWindow.h"

#include <QApplication>
#include <QFileDialog>

namespace veldrin {

namespace {

// The progress window, closed and gone when the work ends.
class ShownProgress final : public Progress
{
public:
    explicit ShownProgress(QWidget *parent, const ProgressWindowTexts &texts) : m_window(new ProgressWindow(parent))
    {
        // The window is opened as soon as the object is made.
        m_window->open(texts);
    }
    ~ShownProgress() override
    {
        // The parent may already have deleted the window; the QPointer then reads null and nothing
        // is closed or deleted twice.
        if (m_window) {
            m_window->close();
            delete m_window.data();
        }
    }
    void setRange(int minimum, int maximum) override { m_window->setRange(minimum, maximum); }
    void setValue(int value) override { m_window->setValue(value); }
    void setText(const QString &text) override { m_window->setText(text); }
    // A window that is gone reads as not cancelled.
    bool isCancelled() const override { return m_window && m_window->isCancelled(); }

private:
    QPointer<ProgressWindow> m_window;
};

} // namespace

DialogWork::DialogWork(QWidget *parent) : m_parent(parent) {}

DialogWork::~DialogWork()
{
    delete m_compileResult.data();
    delete m_missingMacro.data();
    // Each setBusy(true) not yet matched pushed one override cursor, and all of those are popped
    // here.
    while (m_busy-- > 0)
        QApplication::restoreOverrideCursor();
}

std::unique_ptr<Progress> DialogWork::showProgress(const ProgressWindowTexts &texts)
{
    // The caller owns the returned object; when it is destroyed, the window closes.
    return std::make_unique<ShownProgress>(m_parent, texts);
}

BuildWindows *DialogWork::buildWindows()
{
    if (!m_compileResult) {
        m_compileResult = new CompileResultWindow(m_parent);
        // openInEditor is looked up at click time, so a callback set after this window exists
        // still takes effect.
        m_compileResult->openInEditor = [this](const QString &path) {
            if (openInEditor)
                openInEditor(path);
        };
    }
    return m_compileResult.data();
}

MissingMacroHandler *DialogWork::missingMacro()
{
    if (!m_missingMacro)
        m_missingMacro = new MissingMacroDialog(m_parent, [this](const QString &start) {
            // The dialog's file chooser starts in the folder the dialog passes, with no title and
            // no filter.
            return QFileDialog::getOpenFileName(m_parent, QString(), start);
        });
    return m_missingMacro.data();
}

void DialogWork::showDistributionList(const QString &, const std::array<QString, 2> &, const QStringList &lines)
{
    // Without a language callback the list opens in language 0.
    DistributionListDialog dialog(lines, language ? language() : 0, m_parent);
    dialog.showHelp = [this](int topic) {
        if (showHelp)
            showHelp(topic);
    };
    dialog.exec();
}

void DialogWork::setBusy(bool busy)
{
    if (busy) {
        QApplication::setOverrideCursor(Qt::BusyCursor);
        ++m_busy;
    } else if (m_busy > 0) {
        QApplication::restoreOverrideCursor();
        --m_busy;
    }
}

} // namespace veldrin
