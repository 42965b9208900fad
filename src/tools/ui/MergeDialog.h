#pragma once

// The BGL merge dialog: choose a folder, select two or more of its BGL files,
// name the result and run the linker on them.

#include "DialogKit.h"
#include "FolderTree.h"

#include "tools/BglMerge.h"

#include <QString>
#include <QStringList>

class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace veldrin {

class ProcessRunner;
class WorkWindows;
struct Preferences;

// The progress window's texts while the linker runs.
struct ProgressWindowTexts;
ProgressWindowTexts MergeProgressTexts(const QString &resultName, bool french);

class MergeDialog final : public DialogBase
{
    Q_OBJECT

public:
    // The linker and its switches come from the preferences; the runner runs
    // it (the runner command of the preferences is the runner's affair). The
    // dialog opens in `startFolder` when that is a folder, else in the current
    // folder.
    MergeDialog(const Preferences &prefs, ProcessRunner &runner, WorkWindows &work, const DialogServices &services,
                const QString &startFolder = QString(), QWidget *parent = nullptr);
    ~MergeDialog() override;

    // The folder whose files are listed.
    QString folder() const { return m_folder; }
    // Shows a folder in the tree and lists its files; a folder that is not
    // there is ignored.
    void setFolder(const QString &folder);
    // Reads the file list again, keeping the selected files that are still there.
    void refreshFiles();
    // The selected files, in list order.
    QStringList selectedFiles() const;
    // "&Link", as its button runs it.
    void link();
    // The outcome of the last "&Link".
    const MergeResult &lastResult() const { return m_last; }

    FolderTree *folderTree() const { return m_tree; }
    QListWidget *fileList() const { return m_files; }
    QLineEdit *folderField() const { return m_folderField; }
    QLineEdit *resultNameField() const { return m_name; }
    QPushButton *linkButton() const { return m_link; }
    QPushButton *closeButton() const { return cancelButton(); }

private:
    std::unique_ptr<Progress> showProgress(const QString &resultName);

    const Preferences &m_prefs;
    ProcessRunner &m_runner;
    WorkWindows &m_work;
    QGroupBox *m_filesFrame = nullptr;
    QGroupBox *m_resultFrame = nullptr;
    FolderTree *m_tree = nullptr;
    QLineEdit *m_folderField = nullptr;
    QListWidget *m_files = nullptr;
    QLineEdit *m_name = nullptr;
    QPushButton *m_link = nullptr;
    QString m_folder;
    MergeResult m_last;
};

} // namespace veldrin
