#pragma once

// Moving files into the desktop's trash, the way desktop file managers do:
// the file goes to "files/" of the trash of its disk and a ".trashinfo" record
// beside it in "info/" says where it came from and when, so that it can be
// restored. Trash folders that are missing are created.

#include <QString>

#include <functional>

namespace veldrin {

struct TrashResult
{
    bool moved = false;
    QString trashedPath;   // where the file now lies
    QString error;         // why it could not be moved
};

// The trash folder used for files of the home disk: $XDG_DATA_HOME/Trash
// ($HOME/.local/share/Trash when XDG_DATA_HOME is not set).
QString HomeTrashFolder();

// Moves the file into the trash and checks that it left its place and arrived.
// When it could not be moved the file stays where it was.
TrashResult MoveToTrash(const QString &path);

// MoveToTrash for callers that only need to know whether it worked.
bool MoveFileToTrash(const QString &path);

struct TrashBackup
{
    bool made = false;      // a backup copy exists (in the trash, or beside the file)
    QString keptCopy;       // the copy that stayed beside the file because the trash failed
    QString error;          // why no copy could be made, or why the trash failed
};

// Backs a file up before it is changed: copies it to "AutoSafe <name>" beside
// it ("AutoSafe <base> (2).<ext>" and so on when that name is taken) and
// moves the copy into the trash. A copy an earlier run left beside the file
// with the same bytes is used again rather than another one made. When the
// trash cannot take the copy, it stays beside the file (`keptCopy`).
// `moveToTrash` replaces MoveFileToTrash (tests).
TrashBackup BackupIntoTrash(const QString &path, const std::function<bool(const QString &)> &moveToTrash = {});

// The message telling where a backup copy that the trash did not take was kept.
QString BackupKeptText(const QString &copy);

} // namespace veldrin
