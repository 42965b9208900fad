#pragma once

#include "analyser/AnalysisOptions.h"
#include "analyser/Interaction.h"
#include "analyser/ReportBuffer.h"

#include <QMainWindow>

#include <atomic>
#include <memory>

class QAction;
class QFileDialog;
class QThread;

namespace mervak {

class Analyser;
class DiskFileSystem;
class ReportView;

// The file dialogs and message boxes of the window.
class WidgetDialogs final : public Dialogs
{
public:
    explicit WidgetDialogs(QWidget *parent) : m_parent(parent) {}
    QString openFileName(const FileRequest &request) override;
    QString saveFileName(const FileRequest &request) override;
    void message(const Message &message) override;

    // The dialogs as they are shown: not the platform's own, name filters in any letter case.
    static std::unique_ptr<QFileDialog> makeFileDialog(QWidget *parent, const FileRequest &request, bool save);

private:
    QWidget *m_parent;
};

// mervak's window: the report, its menu commands and the analysis thread.
class AnalyserWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit AnalyserWindow(QWidget *parent = nullptr);
    ~AnalyserWindow() override;

    // Commands of the menu.
    void openFile();     // "&Open"
    void showOptions();  // "Options"
    void saveReport();   // "&Save"
    void showHelp();     // "Help"
    void showAbout();    // "&About"

    // Starts an analysis of a chosen file on its own thread; false when none could start.
    bool startAnalysis(const QString &bglPath);
    bool isAnalysing() const { return m_thread != nullptr; }

    ReportBuffer &report() { return m_report; }
    ReportView *reportView() const { return m_view; }
    AnalysisOptions options() const { return m_options; }
    void setOptions(const AnalysisOptions &options) { m_options = options; }
    // Tests answer the dialogs in place of the user.
    void setDialogs(Dialogs *dialogs) { m_dialogs = dialogs; }
    // The folder that holds MERVAK.TXT (the program's folder unless set).
    void setHelpDirectory(const QString &folder) { m_helpDirectory = folder; }

    QAction *openAction() const { return m_open; }
    QAction *optionsAction() const { return m_optionsAction; }
    QAction *saveAction() const { return m_save; }
    QAction *helpAction() const { return m_help; }
    QAction *exitAction() const { return m_exit; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    class Host;

    void analysisEnded();
    void setBusy(bool busy);
    void stopAnalysis();

    ReportBuffer m_report;
    AnalysisOptions m_options;
    ReportView *m_view;
    std::unique_ptr<WidgetDialogs> m_ownDialogs;
    Dialogs *m_dialogs;
    QString m_helpDirectory;

    std::unique_ptr<DiskFileSystem> m_files;
    std::unique_ptr<Host> m_host;
    std::unique_ptr<Analyser> m_analyser;
    QThread *m_thread = nullptr;

    QAction *m_exit;
    QAction *m_open;
    QAction *m_optionsAction;
    QAction *m_save;
    QAction *m_help;
    QAction *m_about;
};

} // namespace mervak
