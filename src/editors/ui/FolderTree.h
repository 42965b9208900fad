#pragma once

// The folder tree of the dialogs that choose files in a folder: every folder
// of the file system, the current one opened, selected and kept in view while
// the tree fills in the background (until the user turns to other folders).

#include <QTreeView>

class QFileSystemModel;

namespace veldrin {

class FolderTree final : public QTreeView
{
    Q_OBJECT

public:
    explicit FolderTree(QWidget *parent = nullptr);

    QFileSystemModel *folderModel() const { return m_model; }
    // Opens the tree down to a folder and selects it, without folderChosen.
    void showFolder(const QString &folder);

Q_SIGNALS:
    // The user chose a folder in the tree.
    void folderChosen(const QString &folder);

private:
    void openDownTo(const QModelIndex &index);

    QFileSystemModel *m_model;
    bool m_following = false;   // the current folder is kept in view as the tree fills
    bool m_showing = false;     // showFolder is moving the tree
};

} // namespace veldrin
