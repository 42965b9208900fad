/*
 * Provides the two file sources, the disk through QFile and byte arrays kept in memory under their
 * paths, behind RandomFile readers. Both readers pass every request through readableLength, so a
 * read never reaches outside the file and only returns what lies inside it. ReadAll builds on
 * RandomFile alone: it reads from offset 0 up to a limit.
 */
#include "FileAccess.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>

namespace mervak {

namespace {

// Clamps a read request to the part that lies inside a file of `size` bytes.
qint64 readableLength(qint64 size, qint64 offset, qint64 length)
{
    // Example: size 100, offset 90, length 20 gives 10; offset 100 or a negative offset gives 0.
    if (offset < 0 || length <= 0 || offset >= size)
        return 0;
    return std::min(length, size - offset);
}

class DiskFile final : public RandomFile
{
public:
    explicit DiskFile(const QString &path) : m_file(path) {}
    bool open()
    {
        if (!m_file.open(QIODevice::ReadOnly))
            return false;
        // The size is taken once at open; every later read is clamped to it.
        m_size = m_file.size();
        return true;
    }
    qint64 size() const override { return m_size; }
    qint64 readAt(qint64 offset, char *buffer, qint64 length) override
    {
        const qint64 n = readableLength(m_size, offset, length);
        if (n == 0 || !m_file.seek(offset))
            return 0;
        const qint64 got = m_file.read(buffer, n);
        // QFile::read returns -1 on error; it becomes 0, as RandomFile::readAt promises.
        return got < 0 ? 0 : got;
    }

private:
    QFile m_file;
    qint64 m_size = 0;
};

} // namespace

std::unique_ptr<RandomFile> DiskFileSystem::open(const QString &path)
{
    // An empty path never reaches QFileInfo and is treated as a missing file.
    if (path.isEmpty())
        return nullptr;
    const QFileInfo info(path);
    // Only regular files: opening a pipe or a device could block or never end.
    if (!info.exists() || !info.isFile())
        return nullptr;
    auto file = std::make_unique<DiskFile>(path);
    if (!file->open())
        return nullptr;
    return file;
}

std::unique_ptr<RandomFile> MemoryFileSystem::open(const QString &path)
{
    const auto it = m_files.constFind(path);
    if (it == m_files.constEnd())
        return nullptr;
    // Each open gets its own MemoryFile over the bytes stored under that exact path.
    return std::make_unique<MemoryFile>(it.value());
}

qint64 MemoryFile::readAt(qint64 offset, char *buffer, qint64 length)
{
    const qint64 n = readableLength(m_bytes.size(), offset, length);
    if (n > 0)
        std::memcpy(buffer, m_bytes.constData() + offset, size_t(n));
    return n;
}

QByteArray ReadAll(RandomFile &file, qint64 limit)
{
    const qint64 n = std::min(file.size(), limit);
    if (n <= 0)
        return {};
    QByteArray bytes(qsizetype(n), '\0');
    const qint64 got = file.readAt(0, bytes.data(), n);
    // A short or failed read shrinks the result to the bytes actually read, down to empty.
    bytes.truncate(qsizetype(got));
    return bytes;
}

} // namespace mervak
