/*
 * Carries file paths between QString and POSIX calls and reads and writes whole files through
 * them. PathBytes and PathFromBytes convert both ways, keeping each byte that is not valid UTF-8
 * as a lone U+DC80..U+DCFF, so any byte path survives the round trip. ReadRegularFile and
 * CopyFileWhole read only regular files up to a size limit. WholeFileWriter writes a separate
 * file, unnamed through O_TMPFILE where possible or a hidden .part name otherwise, syncs it and
 * renames it over the target. Its calls go open, write any number of times, then commit or cancel;
 * the destructor cancels an uncommitted writer.
 */
#include "FileAccess.h"

#include <QDir>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace veldrin {

namespace {

constexpr char16_t kByteBase = 0xDC00;   // U+DC80..U+DCFF carry the bytes 0x80..0xFF

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// The length of the valid UTF-8 sequence at `p` (at most `left` bytes), or 0.
int utf8Length(const unsigned char *p, qsizetype left)
{
    const unsigned char c = p[0];
    if (c < 0x80)
        return 1;
    int n = 0;
    char32_t min = 0, value = 0;
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2; min = 0x80; value = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3; min = 0x800; value = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4; min = 0x10000; value = c & 0x07;
    } else {
        return 0;
    }
    if (left < n)
        return 0;
    for (int i = 1; i < n; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return 0;
        value = (value << 6) | (p[i] & 0x3F);
    }
    // Rejects overlong forms (value below min for the length), values past U+10FFFF and surrogate
    // code points; for example, E0 80 80 decodes to 0, below 0x800, and gives 0.
    if (value < min || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    return n;
}

QByteArray folderOf(const QByteArray &path)
{
    // A path with no slash is in the current folder, and one whose only slash leads is in the
    // root; a trailing slash gives the path without it.
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    if (slash == 0)
        return QByteArrayLiteral("/");
    return path.left(slash);
}

QByteArray nameOf(const QByteArray &path)
{
    // With no slash the index is -1, so mid(0) returns the whole path; a trailing slash gives an
    // empty name.
    return path.mid(path.lastIndexOf('/') + 1);
}

// The path with its links followed; for a file that does not exist, its
// folder's resolved path and its name. Empty when even the folder cannot be
// resolved.
QByteArray resolved(const QByteArray &path)
{
    char buffer[PATH_MAX];
    if (::realpath(path.constData(), buffer))
        return QByteArray(buffer);
    // Other errors give up at once. ENOENT can also mean a missing folder, which the second
    // realpath then rejects.
    if (errno != ENOENT)
        return {};
    const QByteArray name = nameOf(path);
    if (name.isEmpty() || name == "." || name == "..")
        return {};
    if (!::realpath(folderOf(path).constData(), buffer))
        return {};
    QByteArray out(buffer);
    if (!out.endsWith('/'))
        out += '/';
    return out + name;
}

bool writeAll(int fd, const char *data, qsizetype size, int &error)
{
    while (size > 0) {
        // Each call asks for at most 1 << 30 bytes; short writes advance data and loop, and EINTR
        // retries.
        const ssize_t n = ::write(fd, data, size_t(std::min<qsizetype>(size, 1 << 30)));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            error = errno;
            return false;
        }
        if (n == 0) {
            error = ENOSPC;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

// The name the new file takes just before it replaces the target: hidden,
// and always the same for one target, so that a run killed at that moment
// leaves one copy that the next write replaces rather than a pile of them.
QByteArray tempNameFor(const QByteArray &target)
{
    const QByteArray folder = folderOf(target);
    // For example, /a/b.txt gives /a/.b.txt.part and /x gives /.x.part.
    return (folder == "/" ? folder : folder + '/') + '.' + nameOf(target) + ".part";
}

bool haveUnnamedFiles()
{
    // Checked once per process; commit names an O_TMPFILE file by linking /proc/self/fd/N, so
    // without /proc the named .part path is used.
    static const bool proc = ::access("/proc/self/fd", X_OK) == 0;
    return proc;
}

} // namespace

QByteArray PathBytes(const QString &path)
{
    QByteArray out;
    out.reserve(path.size());
    qsizetype runStart = 0;
    const qsizetype n = path.size();
    for (qsizetype i = 0; i <= n; ++i) {
        // The loop runs to i == n so the last run is flushed; each carried character ends a run,
        // written as UTF-8 followed by the raw byte. For example, a, U+DCE9, b gives the bytes 61
        // E9 62.
        const bool carried = i < n && path[i].unicode() >= kByteBase + 0x80 && path[i].unicode() <= kByteBase + 0xFF;
        if (i < n && !carried)
            continue;
        // Only a lone U+DCxx carries a byte; one paired with a high surrogate is a real character.
        if (carried && i > 0 && path[i - 1].isHighSurrogate())
            continue;
        out += QStringView(path).mid(runStart, i - runStart).toUtf8();
        if (carried)
            out += char(path[i].unicode() - kByteBase);
        runStart = i + 1;
    }
    return out;
}

QString PathFromBytes(QByteArrayView bytes)
{
    QString out;
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype size = bytes.size();
    qsizetype runStart = 0, i = 0;
    while (i < size) {
        // At each invalid byte the valid run before it is decoded and the byte becomes U+DC00 plus
        // the byte. Bytes below 0x80 are always valid, so only 0x80..0xFF land in the
        // U+DC80..U+DCFF range PathBytes reads back.
        const int n = utf8Length(p + i, size - i);
        if (n > 0) {
            i += n;
            continue;
        }
        out += QString::fromUtf8(bytes.sliced(runStart, i - runStart));
        out += QChar(char16_t(kByteBase + p[i]));
        runStart = ++i;
    }
    out += QString::fromUtf8(bytes.sliced(runStart));
    return out;
}

QString AbsolutePath(const QString &path)
{
    // Empty stays empty rather than becoming the current folder; relative paths join the current
    // folder before cleanPath drops . and .. parts.
    if (path.isEmpty())
        return path;
    const QString absolute = path.startsWith(u'/') ? path : QDir::currentPath() + u'/' + path;
    return QDir::cleanPath(absolute);
}

QString RelativePathInside(const QString &file, const QString &folder)
{
    if (file.isEmpty() || folder.isEmpty())
        return {};
    const QString cleanFile = QDir::cleanPath(file);
    QString base = QDir::cleanPath(folder);
    // The trailing slash keeps /a/bc from counting as inside /a/b, and the folder itself is
    // rejected; /a/b/c/d in /a/b gives c/d.
    if (!base.endsWith(u'/'))
        base += u'/';
    if (!cleanFile.startsWith(base) || cleanFile.size() == base.size())
        return {};
    return cleanFile.mid(base.size());
}

ReadResult ReadRegularFile(const QString &path, qint64 limit, QByteArray &bytes)
{
    bytes.clear();
    ReadResult r;
    const QByteArray name = PathBytes(path);
    if (name.isEmpty()) {
        r.failure = ReadFailure::Missing;
        r.error = systemReason(ENOENT);
        return r;
    }
    // Not blocking: opening a FIFO without a writer would wait for ever.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        const int e = errno;
        // ENOTDIR (a part of the path is a file) also counts as missing; other errors, such as
        // permission, count as unreadable.
        r.failure = (e == ENOENT || e == ENOTDIR) ? ReadFailure::Missing : ReadFailure::Unreadable;
        r.error = systemReason(e);
        return r;
    }
    struct stat st {};
    // fstat on the open descriptor checks the file actually opened, rejecting a folder, FIFO or
    // device.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        r.failure = ReadFailure::NotRegular;
        r.error = QStringLiteral("not a regular file");
        return r;
    }
    const auto tooLarge = [&] {
        r.failure = ReadFailure::TooLarge;
        r.error = QStringLiteral("the file is larger than %1 bytes").arg(limit);
        bytes.clear();
        ::close(fd);
        return r;
    };
    // The stat size only rejects early; the read loop checks the limit again, because the file can
    // grow while it is read.
    if (st.st_size > limit)
        return tooLarge();
    bytes.reserve(qsizetype(st.st_size));
    char block[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, block, sizeof block);
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN)
                continue;
            const int e = errno;
            ::close(fd);
            bytes.clear();
            r.failure = ReadFailure::Unreadable;
            r.error = systemReason(e);
            return r;
        }
        if (n == 0)
            break;
        // Every failure path leaves bytes cleared, so a caller never gets partial contents.
        if (bytes.size() + n > limit)
            return tooLarge();
        bytes.append(block, n);
    }
    ::close(fd);
    return r;
}

bool IsRegularFile(const QString &path)
{
    struct stat st {};
    return !path.isEmpty() && ::stat(PathBytes(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

bool SameFile(const QString &a, const QString &b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    const QByteArray pa = PathBytes(a), pb = PathBytes(b);
    struct stat sa {}, sb {};
    // If both paths exist, the same device and inode means the same file, hard links included.
    if (::stat(pa.constData(), &sa) == 0 && ::stat(pb.constData(), &sb) == 0)
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    // Otherwise resolved paths are compared, so a not-yet-existing file still matches a path that
    // reaches it through a link or a different spelling.
    const QByteArray ra = resolved(pa), rb = resolved(pb);
    return !ra.isEmpty() && ra == rb;
}

QString OutputHitsInput(const QString &output, const QStringList &inputs)
{
    for (const QString &input : inputs)
        if (SameFile(output, input))
            return input;
    return {};
}

QString OutputIsInputText(const QString &output, const QString &input)
{
    if (output == input)
        return QStringLiteral("%1 cannot be written: it is one of the files being read.").arg(output);
    return QStringLiteral("%1 cannot be written: it is the file %2, which is being read.").arg(output, input);
}

// ---------------------------------------------------------------------------
// WholeFileWriter

WholeFileWriter::WholeFileWriter(const QString &path) : m_path(path) {}

WholeFileWriter::~WholeFileWriter()
{
    if (!m_done)
        cancel();
}

bool WholeFileWriter::fail(const QString &reason)
{
    if (!m_failed) {
        m_failed = true;
        m_reason = reason;
    }
    return false;
}

bool WholeFileWriter::fail(int error)
{
    return fail(systemReason(error));
}

QString WholeFileWriter::errorString() const
{
    return QStringLiteral("Cannot write %1: %2").arg(m_path, m_reason);
}

bool WholeFileWriter::open()
{
    if (m_fd >= 0 || m_done)
        return !m_failed;
    const QByteArray given = PathBytes(m_path);
    // A trailing slash names a folder, not a file.
    if (given.isEmpty() || given.endsWith('/'))
        return fail(QStringLiteral("no file name"));

    // Write through links: the link stays and its file takes the new content.
    m_target = resolved(given);
    if (m_target.isEmpty())
        return fail(errno ? errno : ENOENT);
    mode_t mode = 0666;
    bool keepMode = false;
    struct stat st {};
    if (::stat(m_target.constData(), &st) == 0) {
        if (!S_ISREG(st.st_mode))
            return fail(QStringLiteral("not a regular file"));
        if (::access(m_target.constData(), W_OK) != 0)
            return fail(errno);
        // An existing target lends its permission bits; a new file asks for 0666, which the umask
        // narrows.
        mode = st.st_mode & 07777;
        keepMode = true;
    }
    const QByteArray folder = folderOf(m_target);

    if (haveUnnamedFiles()) {
        m_fd = ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
        m_unnamed = m_fd >= 0;
        // Only these errors fall back to the named temporary; any other error fails the open.
        if (m_fd < 0 && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            return fail(errno);
    }
    if (m_fd < 0) {
        m_temp = tempNameFor(m_target);
        for (int attempt = 0; attempt < 2 && m_fd < 0; ++attempt) {
            // O_EXCL with O_NOFOLLOW refuses any existing file or link at the .part name; after
            // the first EEXIST that name is removed and the open is tried once more.
            m_fd = ::open(m_temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
            if (m_fd < 0 && errno == EEXIST && attempt == 0)
                ::unlink(m_temp.constData());   // left by a run that was stopped
        }
        if (m_fd < 0) {
            m_temp.clear();
            return fail(errno);
        }
    }
    if (keepMode)
        ::fchmod(m_fd, mode);
    return true;
}

bool WholeFileWriter::write(QByteArrayView bytes)
{
    if (m_failed || m_done)
        return false;
    if (m_fd < 0 && !open())
        return false;
    int error = 0;
    if (!writeAll(m_fd, bytes.data(), bytes.size(), error))
        return fail(error);
    m_written += bytes.size();
    return true;
}

bool WholeFileWriter::commit()
{
    if (m_done)
        return !m_failed;
    // A commit with no write still opens, so an empty file replaces the target.
    if (!m_failed && m_fd < 0)
        open();
    if (m_failed) {
        cancel();
        return false;
    }
    // The data is synced before the rename, so the target is not replaced by content that has not
    // reached the disk.
    if (::fsync(m_fd) != 0) {
        fail(errno);
        cancel();
        return false;
    }
    if (m_unnamed) {
        // An unnamed file gets its .part name only now; until this point, a stopped run leaves
        // nothing behind in the folder.
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(m_fd);
        m_temp = tempNameFor(m_target);
        int linked = ::linkat(AT_FDCWD, self.constData(), AT_FDCWD, m_temp.constData(), AT_SYMLINK_FOLLOW);
        if (linked != 0 && errno == EEXIST) {
            ::unlink(m_temp.constData());   // left by a run that was stopped
            linked = ::linkat(AT_FDCWD, self.constData(), AT_FDCWD, m_temp.constData(), AT_SYMLINK_FOLLOW);
        }
        if (linked != 0) {
            m_temp.clear();
            fail(errno);
            cancel();
            return false;
        }
    }
    if (::rename(m_temp.constData(), m_target.constData()) != 0) {
        fail(errno);
        cancel();
        return false;
    }
    m_temp.clear();
    const int closed = ::close(m_fd);
    m_fd = -1;
    m_done = true;
    if (closed != 0 && errno != EINTR)
        fail(errno);   // the data was synced: it is in place, but say so
    // The folder is synced so the rename itself is kept; its result is not checked.
    SyncFolder(PathFromBytes(folderOf(m_target)));
    return !m_failed;
}

void WholeFileWriter::cancel()
{
    // An unnamed file disappears with its descriptor, and a named one is unlinked. Marking the
    // writer done makes later write and commit calls do nothing.
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    if (!m_temp.isEmpty())
        ::unlink(m_temp.constData());
    m_temp.clear();
    if (!m_failed)
        fail(QStringLiteral("cancelled"));
    m_done = true;
}

WholeFileDevice::WholeFileDevice(WholeFileWriter &writer) : m_writer(writer)
{
    // Unbuffered, so each write reaches the writer at once and a failure shows in its return
    // value.
    QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 WholeFileDevice::writeData(const char *data, qint64 size)
{
    if (m_writer.write(QByteArrayView(data, size)))
        return size;
    setErrorString(m_writer.reason());
    return -1;
}

bool WriteFileWhole(const QString &path, QByteArrayView bytes, QString *error)
{
    WholeFileWriter writer(path);
    // Each step returns false once any has failed, and the destructor then cancels, removing the
    // temporary file.
    if (writer.open() && writer.write(bytes) && writer.commit())
        return true;
    if (error)
        *error = writer.errorString();
    return false;
}

bool CopyFileWhole(const QString &from, const QString &to, QString *error, qint64 limit)
{
    const auto failWith = [&](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    if (SameFile(from, to))
        return true;
    const int in = ::open(PathBytes(from).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (in < 0)
        return failWith(QStringLiteral("Cannot read %1: %2").arg(from, systemReason(errno)));
    struct stat st {};
    // When fstat fails, st stays zeroed, so the message says the file is not a regular file.
    if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > limit) {
        ::close(in);
        return failWith(QStringLiteral("Cannot read %1: %2")
                            .arg(from, S_ISREG(st.st_mode) ? QStringLiteral("the file is larger than %1 bytes").arg(limit)
                                                           : QStringLiteral("not a regular file")));
    }
    WholeFileWriter out(to);
    if (!out.open()) {
        ::close(in);
        return failWith(out.errorString());
    }
    char block[1 << 16];
    qint64 total = 0;
    for (;;) {
        const ssize_t n = ::read(in, block, sizeof block);
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (n < 0) {
            const int e = errno;
            ::close(in);
            out.cancel();
            return failWith(QStringLiteral("Cannot read %1: %2").arg(from, systemReason(e)));
        }
        if (n == 0)
            break;
        total += n;
        if (total > limit) {
            ::close(in);
            out.cancel();
            return failWith(QStringLiteral("Cannot read %1: the file is larger than %2 bytes").arg(from).arg(limit));
        }
        // A write failure leaves the loop; commit then sees it, cancels, and its error text is
        // returned.
        if (!out.write(QByteArrayView(block, n)))
            break;
    }
    ::close(in);
    if (!out.commit())
        return failWith(out.errorString());
    return true;
}

bool SyncFolder(const QString &folder)
{
    const int fd = ::open(PathBytes(folder.isEmpty() ? QStringLiteral(".") : folder).constData(),
                          O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL;   // some file systems cannot sync folders
    ::close(fd);
    return ok;
}

} // namespace veldrin
