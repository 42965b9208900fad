#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <memory>

namespace mervak {

// Random read access to one file. Every read is checked against the file's size:
// a read at a negative offset, or past the end, returns what lies inside the file.
class RandomFile
{
public:
    virtual ~RandomFile() = default;
    virtual qint64 size() const = 0;
    // Reads up to `length` bytes at `offset` into `buffer`; returns the number read (0 on error).
    virtual qint64 readAt(qint64 offset, char *buffer, qint64 length) = 0;
};

// Where the analysis gets its files from: the disk, or bytes held in memory (tests, fuzzing).
class FileSystem
{
public:
    virtual ~FileSystem() = default;
    // Opens a regular file for reading; null when it does not exist, is no regular
    // file (a folder, a device, a pipe) or cannot be read.
    virtual std::unique_ptr<RandomFile> open(const QString &path) = 0;
};

class DiskFileSystem final : public FileSystem
{
public:
    std::unique_ptr<RandomFile> open(const QString &path) override;
};

// Files kept in memory under their names.
class MemoryFileSystem final : public FileSystem
{
public:
    void addFile(const QString &path, const QByteArray &bytes) { m_files.insert(path, bytes); }
    void removeFile(const QString &path) { m_files.remove(path); }
    std::unique_ptr<RandomFile> open(const QString &path) override;

private:
    QHash<QString, QByteArray> m_files;
};

// A RandomFile over bytes in memory.
class MemoryFile final : public RandomFile
{
public:
    explicit MemoryFile(QByteArray bytes) : m_bytes(std::move(bytes)) {}
    qint64 size() const override { return m_bytes.size(); }
    qint64 readAt(qint64 offset, char *buffer, qint64 length) override;

private:
    QByteArray m_bytes;
};

// Reads a whole file, at most `limit` bytes of it.
QByteArray ReadAll(RandomFile &file, qint64 limit);

} // namespace mervak
