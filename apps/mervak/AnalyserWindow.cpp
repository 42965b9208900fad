/*
 * Runs the analyser's main window. Menu commands clear, fill, save or replace the shared
 * ReportBuffer, and an analysis runs on a worker thread that writes into that same buffer.
 * startAnalysis copies the options and builds an Analyser and a QThread. A queued finished signal
 * then brings control back to analysisEnded on the window's thread, which joins and deletes both.
 * While m_thread is set, isAnalysing is true and setBusy disables the commands that touch the
 * report; each command also returns early on its own. Dialogs go through the Dialogs interface, so
 * WidgetDialogs can be replaced.
 */
#include "AnalyserWindow.h"

#include "OptionsDialog.h"
#include "ReportView.h"

#include "analyser/Analyser.h"
#include "analyser/ReportFiles.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QThread>

namespace mervak {

namespace {
const QString kTitle = QStringLiteral("MERVAK");
} // namespace

// ---------------------------------------------------------------- dialogs

std::unique_ptr<QFileDialog> WidgetDialogs::makeFileDialog(QWidget *parent, const FileRequest &request, bool save)
{
    auto dialog = std::make_unique<QFileDialog>(parent, request.title);
    dialog->setOption(QFileDialog::DontUseNativeDialog, true);
    dialog->setNameFilters(request.filters);
    // "*.bgl" matches "X.BGL" too.
    dialog->setFilter(dialog->filter() & ~QDir::CaseSensitive);
    if (save) {
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setFileMode(QFileDialog::AnyFile);
        // No overwrite question here: the chosen path is returned as it is, and the caller decides
        // what to write there.
        dialog->setOption(QFileDialog::DontConfirmOverwrite, true);
    } else {
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
        dialog->setFileMode(QFileDialog::ExistingFile);
    }
    // An empty initial name leaves the dialog's default selection alone; the save command passes
    // ERROR.TXT, the open command nothing.
    if (!request.initialName.isEmpty())
        dialog->selectFile(request.initialName);
    return dialog;
}

QString WidgetDialogs::openFileName(const FileRequest &request)
{
    auto dialog = makeFileDialog(m_parent, request, false);
    // Cancel, or acceptance with nothing selected, gives an empty string, which the window's
    // callers treat as no file chosen.
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return {};
    return dialog->selectedFiles().first();
}

QString WidgetDialogs::saveFileName(const FileRequest &request)
{
    auto dialog = makeFileDialog(m_parent, request, true);
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return {};
    return dialog->selectedFiles().first();
}

void WidgetDialogs::message(const Message &message)
{
    // MessageIcon::None, and any value other than Error or Information, maps to no icon; an empty
    // title below becomes "Error".
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    if (message.icon == MessageIcon::Error)
        icon = QMessageBox::Critical;
    else if (message.icon == MessageIcon::Information)
        icon = QMessageBox::Information;
    QMessageBox box(icon, message.title.isEmpty() ? QStringLiteral("Error") : message.title, message.text,
                    QMessageBox::Ok, m_parent);
    box.exec();
}

// ---------------------------------------------------------------- analysis host

// Repaint requests of the analysis thread reach the window as queued calls; many
// requests while one waits make one repaint.
class AnalyserWindow::Host final : public AnalysisHost
{
public:
    explicit Host(ReportView *view) : m_view(view) {}
    void repaintRequest() override
    {
        // exchange returns the old flag, so only the first request after a repaint queues a call;
        // later ones return at once until the queued call clears the flag. The atomic is needed
        // because requests come from the analysis thread.
        if (m_pending.exchange(true))
            return;
        QMetaObject::invokeMethod(m_view, [this]() {
            // The flag is cleared before the refresh, so a request that arrives while the view
            // repaints queues one more call rather than being lost.
            m_pending.store(false);
            m_view->refresh();
        }, Qt::QueuedConnection);
    }

private:
    ReportView *m_view;
    std::atomic<bool> m_pending{false};
};

// ---------------------------------------------------------------- window

AnalyserWindow::AnalyserWindow(QWidget *parent)
    : QMainWindow(parent),
      m_view(new ReportView(m_report, this)),
      m_ownDialogs(std::make_unique<WidgetDialogs>(this)),
      m_dialogs(m_ownDialogs.get()),
      m_helpDirectory(QCoreApplication::applicationDirPath()),
      m_files(std::make_unique<DiskFileSystem>())
{
    setWindowTitle(kTitle);
    setCentralWidget(m_view);
    resize(800, 600);
    // Host is made after m_view exists, since it keeps the view's pointer; m_view was built in the
    // initializer list from m_report, which the header declares earlier and so is already
    // constructed.
    m_host = std::make_unique<Host>(m_view);

    QMenu *exitMenu = menuBar()->addMenu(QStringLiteral("Exit"));
    // Exit goes through close(), so closeEvent stops a running analysis first; Exit and About are
    // the two actions setBusy leaves enabled.
    m_exit = exitMenu->addAction(QStringLiteral("E&xit"), this, &QWidget::close);
    m_open = menuBar()->addAction(QStringLiteral("&Open"), this, &AnalyserWindow::openFile);
    m_optionsAction = menuBar()->addAction(QStringLiteral("Options"), this, &AnalyserWindow::showOptions);
    m_save = menuBar()->addAction(QStringLiteral("&Save"), this, &AnalyserWindow::saveReport);
    m_help = menuBar()->addAction(QStringLiteral("Help"), this, &AnalyserWindow::showHelp);
    m_about = menuBar()->addAction(QStringLiteral("&About"), this, &AnalyserWindow::showAbout);

    // F11 in the view flips SignatureCheck in m_options; a running analysis keeps the copy it
    // started with, so the change takes effect from the next start.
    connect(m_view, &ReportView::toggleSignatureCheck, this,
            [this]() { m_options.set(SignatureCheck, !m_options.has(SignatureCheck)); });
    m_view->setFocus();
}

AnalyserWindow::~AnalyserWindow()
{
    // Stops and joins any running analysis before members such as m_report and m_analyser are
    // destroyed.
    stopAnalysis();
}

void AnalyserWindow::setBusy(bool busy)
{
    // While an analysis writes the report, nothing else may start work on it.
    for (QAction *a : {m_open, m_optionsAction, m_save, m_help})
        a->setEnabled(!busy);
    if (busy)
        setCursor(Qt::WaitCursor);
    else
        unsetCursor();
}

void AnalyserWindow::openFile()
{
    if (isAnalysing())
        return;
    // The report is cleared before the file is asked for, so cancelling the dialog also leaves an
    // empty view.
    m_report.reset(ReportBuffer::FollowEnd | ReportBuffer::RequestRepaints);
    m_view->refresh();
    const QString path = m_dialogs->openFileName(
        {QStringLiteral("Select scenery file for test"), QString(),
         {QStringLiteral("BGL files (*.bgl)"), QStringLiteral("All Files (*.*)")}});
    if (path.isEmpty())
        return;
    // isAnalysing was false above, so a false result here means the new thread did not start.
    if (!startAnalysis(path))
        m_dialogs->message({MessageIcon::Error, QString(), QStringLiteral("No Thread")});
    setWindowTitle(kTitle);
    m_view->refresh();
}

bool AnalyserWindow::startAnalysis(const QString &bglPath)
{
    if (isAnalysing())
        return false;
    const QString mapPath = ResolveMapPath(bglPath);
    const AnalysisOptions options = m_options; // as they stand when the thread starts
    m_analyser = std::make_unique<Analyser>(m_report, *m_files, m_host.get());
    Analyser *analyser = m_analyser.get();
    // The lambda holds a raw Analyser pointer and copies of the paths and options; the Analyser
    // stays alive in m_analyser until analysisEnded, which waits for the thread before releasing
    // it.
    m_thread = QThread::create([analyser, bglPath, mapPath, options]() {
        analyser->RunAnalysis(bglPath, mapPath, options);
    });
    QThread *thread = m_thread;
    // finished is emitted on the worker thread, and the queued connection runs this handler on the
    // window's thread. Comparing with the captured pointer makes a late signal do nothing once
    // stopAnalysis has already ended that thread.
    connect(m_thread, &QThread::finished, this, [this, thread]() {
        if (m_thread == thread)
            analysisEnded();
    }, Qt::QueuedConnection);
    m_thread->start();
    // A thread that is neither running nor finished right after start() never started; it is freed
    // here, and the window does not enter the busy state.
    if (!m_thread->isRunning() && !m_thread->isFinished()) {
        delete m_thread;
        m_thread = nullptr;
        m_analyser.reset();
        return false;
    }
    setBusy(true);
    return true;
}

void AnalyserWindow::analysisEnded()
{
    if (!m_thread)
        return;
    // finished is emitted from the thread shortly before it ends, so the thread is joined before
    // it is deleted and before the Analyser it uses is released.
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
    m_analyser.reset();
    setBusy(false);
    m_view->refresh();
}

void AnalyserWindow::stopAnalysis()
{
    if (!m_thread)
        return;
    // requestStop asks the analysis to end early, and wait blocks until it does. analysisEnded
    // then frees the thread and the Analyser at once, so the queued finished handler later finds
    // nothing to do.
    m_analyser->requestStop();
    m_thread->wait();
    analysisEnded();
}

void AnalyserWindow::showOptions()
{
    if (isAnalysing())
        return;
    // The dialog edits its own copy; m_options changes only when it is accepted.
    OptionsDialog dialog(m_options, this);
    if (dialog.exec() == QDialog::Accepted)
        m_options = dialog.options();
}

void AnalyserWindow::saveReport()
{
    if (isAnalysing())
        return;
    // An empty report is refused with a message instead of writing an empty file.
    if (m_report.lineCount() == 0) {
        m_dialogs->message({MessageIcon::None, QStringLiteral("MESSAGE"), QStringLiteral("Text buffer empty")});
        return;
    }
    const QString path = m_dialogs->saveFileName(
        {QStringLiteral("Select output text file name"), QStringLiteral("ERROR.TXT"),
         {QStringLiteral("Text Files (*.txt)"), QStringLiteral("All Files (*.*)")}});
    if (path.isEmpty())
        return;
    if (!SaveReport(m_report, path))
        m_dialogs->message({MessageIcon::Error, QStringLiteral("ERROR"), QStringLiteral("Cannot create output file")});
}

void AnalyserWindow::showHelp()
{
    if (isAnalysing())
        return;
    const QString path = QDir(m_helpDirectory).filePath(QStringLiteral("MERVAK.TXT"));
    setCursor(Qt::WaitCursor);
    // The help text is loaded into the report buffer itself. Only HelpResult::Missing is reported;
    // any other result just refreshes the view.
    const HelpResult result = LoadHelpText(m_report, path);
    unsetCursor();
    if (result == HelpResult::Missing) {
        m_dialogs->message({MessageIcon::Error, QStringLiteral("ERROR"), QStringLiteral("Cannot find \"MERVAK.TXT\"")});
        return;
    }
    m_view->refresh();
}

void AnalyserWindow::showAbout()
{
    m_dialogs->message({MessageIcon::Information, QStringLiteral("About MERVAK"),
                        QStringLiteral("MERVAK 2.02\n\nBGL scenery file analyser: reports the header, the "
                                       "section table and the signature of a BGL file and the control-flow "
                                       "faults of its scenery code.")});
}

void AnalyserWindow::closeEvent(QCloseEvent *event)
{
    // The analysis writes into this window's report: it stops before the window goes.
    stopAnalysis();
    event->accept();
}

} // namespace mervak
