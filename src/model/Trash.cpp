#include "Trash.h"

#include "FileAccess.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace veldrin {

namespace {

QString reasonOf(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

bool makeFolder(const QByteArray &path)
{
    if (::mkdir(path.constData(), 0700) == 0)
        return true;
    struct stat st {};
    return errno == EEXIST && ::lstat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Makes the folder and every missing folder above it (each 0700).
bool makeFolders(const QByteArray &path)
{
    struct stat st {};
    if (::lstat(path.constData(), &st) == 0)
        return S_ISDIR(st.st_mode);
    const qsizetype slash = path.lastIndexOf('/');
    if (slash > 0 && !makeFolders(path.left(slash)))
        return false;
    return makeFolder(path);
}

// The top folder of the disk that holds `folder` (the highest folder above it
// on the same device).
QByteArray mountTop(QByteArray folder, dev_t device)
{
    for (;;) {
        const qsizetype slash = folder.lastIndexOf('/');
        if (slash <= 0)
            break;
        const QByteArray up = folder.left(slash);
        struct stat st {};
        if (::stat(up.constData(), &st) != 0 || st.st_dev != device)
            break;
        folder = up;
    }
    struct stat root {};
    if (::stat("/", &root) == 0 && root.st_dev == device)
        return QByteArrayLiteral("/");
    return folder;
}

struct TrashPlace
{
    QByteArray folder;   // the trash, holding files/ and info/
    QByteArray top;      // paths in its records are relative to this, or absolute when empty
};

bool prepare(const QByteArray &trash)
{
    return makeFolders(trash) && makeFolder(trash + "/files") && makeFolder(trash + "/info");
}

// The trash for a file on `device`: the home trash when it lies on the same
// disk, otherwise the disk's own ".Trash-UID" folder.
bool trashFor(dev_t device, const QByteArray &fileFolder, TrashPlace &place, QString &error)
{
    const QByteArray home = PathBytes(HomeTrashFolder());
    if (home.isEmpty()) {
        error = QStringLiteral("no home folder");
        return false;
    }
    const bool homeReady = prepare(home);
    const int homeError = homeReady ? 0 : (errno ? errno : EACCES);
    struct stat st {};
    if (homeReady && ::stat(home.constData(), &st) == 0 && st.st_dev == device) {
        place.folder = home;
        return true;
    }
    // Files of the home disk go to the home trash only: were it not there, a
    // trash at the top of that disk would be a surprise.
    struct stat homeDisk {};
    if (::stat(PathBytes(QDir::homePath()).constData(), &homeDisk) == 0 && homeDisk.st_dev == device) {
        error = QStringLiteral("the trash folder %1 cannot be made: %2").arg(PathFromBytes(home), reasonOf(homeError));
        return false;
    }
    const QByteArray top = mountTop(fileFolder, device);
    const QByteArray own = (top == "/" ? QByteArray() : top) + "/.Trash-" + QByteArray::number(::getuid());
    if (prepare(own) && ::stat(own.constData(), &st) == 0 && st.st_dev == device) {
        place.folder = own;
        place.top = top;
        return true;
    }
    error = homeReady ? QStringLiteral("the disk of the file has no trash that can be used")
                      : QStringLiteral("the trash folder %1 cannot be made: %2")
                            .arg(PathFromBytes(home), reasonOf(homeError));
    return false;
}

QByteArray infoText(const QByteArray &originalPath, const QByteArray &top)
{
    QByteArray path = originalPath;
    if (!top.isEmpty() && top != "/" && path.startsWith(top + '/'))
        path = path.mid(top.size() + 1);
    return "[Trash Info]\nPath=" + QUrl::toPercentEncoding(QString::fromLatin1(path), "/")
           + "\nDeletionDate=" + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddThh:mm:ss")).toLatin1()
           + "\n";
}

} // namespace

QString HomeTrashFolder()
{
    QString data = QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME"));
    if (data.isEmpty() || !QDir::isAbsolutePath(data)) {
        const QString home = QDir::homePath();
        if (home.isEmpty())
            return {};
        data = home + QStringLiteral("/.local/share");
    }
    return data + QStringLiteral("/Trash");
}

TrashResult MoveToTrash(const QString &path)
{
    TrashResult r;
    const QString absolute = QFileInfo(path).absoluteFilePath();
    const QByteArray file = PathBytes(absolute);
    struct stat st {};
    if (path.isEmpty() || ::lstat(file.constData(), &st) != 0) {
        r.error = reasonOf(path.isEmpty() ? ENOENT : errno);
        return r;
    }
    const QByteArray folder = file.left(std::max<qsizetype>(1, file.lastIndexOf('/')));
    TrashPlace place;
    if (!trashFor(st.st_dev, folder, place, r.error))
        return r;

    // Reserve a name by creating its record first; the file follows it.
    const QByteArray base = file.mid(file.lastIndexOf('/') + 1);
    QByteArray name, info;
    int fd = -1;
    for (int n = 1; n < 10000 && fd < 0; ++n) {
        name = n == 1 ? base : base + ' ' + QByteArray::number(n);
        info = place.folder + "/info/" + name + ".trashinfo";
        struct stat taken {};
        if (::lstat((place.folder + "/files/" + name).constData(), &taken) == 0)
            continue;
        fd = ::open(info.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST) {
            r.error = reasonOf(errno);
            return r;
        }
    }
    if (fd < 0) {
        r.error = QStringLiteral("no free name in the trash");
        return r;
    }
    const QByteArray text = infoText(file, place.top);
    const bool recorded = ::write(fd, text.constData(), size_t(text.size())) == ssize_t(text.size()) && ::fsync(fd) == 0;
    const int writeError = errno;
    ::close(fd);
    if (!recorded) {
        ::unlink(info.constData());
        r.error = reasonOf(writeError);
        return r;
    }
    const QByteArray target = place.folder + "/files/" + name;
    if (::rename(file.constData(), target.constData()) != 0) {
        r.error = reasonOf(errno);
        ::unlink(info.constData());
        return r;
    }
    struct stat gone {}, arrived {};
    if (::lstat(file.constData(), &gone) == 0 || ::lstat(target.constData(), &arrived) != 0) {
        r.error = QStringLiteral("the file did not arrive in the trash");
        return r;
    }
    r.moved = true;
    r.trashedPath = PathFromBytes(target);
    return r;
}

bool MoveFileToTrash(const QString &path)
{
    return MoveToTrash(path).moved;
}

TrashBackup BackupIntoTrash(const QString &path, const std::function<bool(const QString &)> &moveToTrash)
{
    TrashBackup r;
    const QFileInfo info(path);
    QByteArray original;
    const ReadResult read = ReadRegularFile(path, FileLimit::Design, original);
    if (!read.ok()) {
        r.error = read.error;
        return r;
    }
    const QString folder = info.absolutePath();
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    QString copy = folder + QLatin1String("/AutoSafe ") + info.fileName();
    bool reuse = false;
    for (int k = 2;; ++k) {
        QByteArray existing;
        struct stat st {};
        if (::lstat(PathBytes(copy).constData(), &st) != 0)
            break;
        if (S_ISREG(st.st_mode) && qint64(st.st_size) == original.size()
            && ReadRegularFile(copy, FileLimit::Design, existing).ok() && existing == original) {
            reuse = true;   // left by a run that stopped before the trash took it
            break;
        }
        copy = folder + QLatin1String("/AutoSafe ") + info.completeBaseName() + QStringLiteral(" (%1)").arg(k) + suffix;
    }
    if (!reuse && !WriteFileWhole(copy, original, &r.error))
        return r;
    r.made = true;
    if (moveToTrash ? moveToTrash(copy) : MoveFileToTrash(copy))
        return r;
    r.keptCopy = copy;
    return r;
}

QString BackupKeptText(const QString &copy)
{
    return QStringLiteral("The desktop trash is not available; the backup copy is kept as %1.").arg(copy);
}

} // namespace veldrin
