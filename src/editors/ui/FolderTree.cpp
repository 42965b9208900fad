#include "FolderTree.h"

#include <QDir>
#include <QFileSystemModel>
#include <QScopedValueRollback>
#include <QScrollBar>

namespace veldrin {

FolderTree::FolderTree(QWidget *parent) : QTreeView(parent), m_model(new QFileSystemModel(this))
{
    m_model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    m_model->setRootPath(QDir::rootPath());
    setModel(m_model);
    setHeaderHidden(true);
    for (int column = 1; column < m_model->columnCount(); ++column)
        hideColumn(column);

    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &current) {
        if (m_showing || !current.isValid())
            return;
        // A folder chosen by its path (typed, or from the keyboard) is shown open.
        openDownTo(current);
        scrollTo(current);
        m_following = true;
        Q_EMIT folderChosen(m_model->filePath(current));
    });
    // The model reads and sorts folders in the background: the current folder
    // goes out of view as the folders above it fill.
    auto follow = [this] {
        if (!m_following)
            return;
        // The view lays its rows out later; scroll on the new rows.
        executeDelayedItemsLayout();
        scrollTo(currentIndex(), QAbstractItemView::PositionAtCenter);
    };
    connect(m_model, &QFileSystemModel::directoryLoaded, this, follow);
    connect(m_model, &QAbstractItemModel::layoutChanged, this, follow);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, follow);
    auto stopFollowing = [this] {
        if (!m_showing)
            m_following = false;
    };
    connect(this, &QTreeView::expanded, this, stopFollowing);
    connect(this, &QTreeView::collapsed, this, stopFollowing);
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, stopFollowing);
}

void FolderTree::openDownTo(const QModelIndex &index)
{
    const QScopedValueRollback<bool> showing(m_showing, true);
    for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent())
        if (!isExpanded(parent))
            expand(parent);
}

void FolderTree::showFolder(const QString &folder)
{
    const QModelIndex index = m_model->index(QDir::cleanPath(QDir(folder).absolutePath()));
    if (!index.isValid() || currentIndex() == index)
        return;
    const QScopedValueRollback<bool> showing(m_showing, true);
    openDownTo(index);
    setCurrentIndex(index);
    scrollTo(index, QAbstractItemView::PositionAtCenter);
    m_following = true;
}

} // namespace veldrin
