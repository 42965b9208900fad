#pragma once

// The background map dialog: a folder tree and the pictures of the chosen
// folder (filtered by a pattern), a preview with the picture's size and
// colours, the scale in picture pixels per 100 m and the offsets in metres.

#include "DialogKit.h"
#include "FolderTree.h"

#include "mapview/session/BackgroundMapControl.h"
#include "settings/Preferences.h"

class QComboBox;
class QFileSystemModel;
class QLabel;
class QLineEdit;
class QListWidget;

namespace veldrin {

// "Veldrin <version> Import background map"
QString BackgroundMapDialogTitle();
inline constexpr int BackgroundMapHelpTopic = 150;

class BackgroundMapDialog final : public DialogBase
{
    Q_OBJECT

public:
    // For a new picture, starting in the program folder; or (onCurrent) on the
    // view's picture: its folder, its pattern and its file chosen, the scale
    // field focused.
    BackgroundMapDialog(const DialogServices &services, const ViewState &view, bool onCurrent,
                        QWidget *parent = nullptr);
    ~BackgroundMapDialog() override;

    // What OK accepted.
    const BackgroundMapChoice &choice() const { return m_choice; }

    FolderTree *folderView() const { return m_folders; }
    QFileSystemModel *folderModel() const { return m_folders->folderModel(); }
    QListWidget *fileList() const { return m_files; }
    QComboBox *patternBox() const { return m_pattern; }
    QLabel *preview() const { return m_preview; }
    QLabel *infoLabel() const { return m_info; }
    QLineEdit *scaleEdit() const { return m_scale; }
    QLineEdit *offsetXEdit() const { return m_offsetX; }
    QLineEdit *offsetYEdit() const { return m_offsetY; }
    // The folder whose pictures are listed.
    QString folder() const { return m_folder; }
    // The picture read for the chosen file (invalid when none or unreadable).
    const BackgroundPicture &picture() const { return m_picture; }

protected:
    void acceptRequested() override;

private:
    void goToFolder(const QString &folder);
    void listFiles();
    void chooseFile(const QString &name);
    void showPicture();
    int patternIndexFor(const QString &pattern);

    FolderTree *m_folders = nullptr;
    QLabel *m_folderLabel = nullptr;
    QListWidget *m_files = nullptr;
    QComboBox *m_pattern = nullptr;
    QLabel *m_preview = nullptr;
    QLabel *m_info = nullptr;
    QLineEdit *m_scale = nullptr;
    QLineEdit *m_offsetX = nullptr;
    QLineEdit *m_offsetY = nullptr;

    QString m_folder;
    BackgroundPicture m_picture;
    BackgroundMapChoice m_choice;
};

} // namespace veldrin
