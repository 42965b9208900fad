#pragma once

// Reading and writing files safely.
//
// Every file that comes from outside is read by ReadRegularFile: only regular
// files are opened (a FIFO, a device or a folder is refused at once), and no
// more than the limit of its kind is read, the same limit at every reader of
// that kind.
//
// Every file the programs write goes through WholeFileWriter: the bytes go to a
// file without a name in the target's folder, every write is checked, the data
// is synced, and only then does the file take the target's name in one rename
// (the folder is synced after it). On any failure the old file stays byte for
// byte and the error says what could not be written, where and why.

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QString>
#include <QStringList>

namespace veldrin {

// The largest file of each kind that is read.
namespace FileLimit {
inline constexpr qint64 Design = 256LL * 1024 * 1024;      // .vdn design files
inline constexpr qint64 Macro = 64LL * 1024 * 1024;        // macro (API) files
inline constexpr qint64 Source = 256LL * 1024 * 1024;      // TORVEX sources read by the import
inline constexpr qint64 SceneryCfg = 64LL * 1024 * 1024;   // the simulator's Scenery.cfg
inline constexpr qint64 AssemblerLog = 16LL * 1024 * 1024; // the assembler's log
inline constexpr qint64 Copied = 1024LL * 1024 * 1024;     // a BGL installed into the simulator
} // namespace FileLimit

// Path names: Qt keeps file names as text. A name whose bytes are not valid in
// the system's encoding (names in the old Windows code page, common in archives
// of old sceneries) is carried with each such byte as one character of
// U+DC80..U+DCFF, and turned back into the same bytes when the file is opened,
// so that such files open, and are named back as they were. Valid names are
// unchanged.
QByteArray PathBytes(const QString &path);
QString PathFromBytes(QByteArrayView bytes);

// The absolute, cleaned form of a path, made from the text alone (so that
// names carried as bytes keep them).
QString AbsolutePath(const QString &path);

// The path of `file` below `folder` ("api/mast.api"), both cleaned as text,
// or an empty text when the file does not lie in the folder or below it.
QString RelativePathInside(const QString &file, const QString &folder);

enum class ReadFailure {
    None,
    Missing,      // no such file
    NotRegular,   // a folder, FIFO, device or socket
    TooLarge,     // larger than the limit of its kind
    Unreadable,   // could not be opened or read
};

struct ReadResult
{
    ReadFailure failure = ReadFailure::None;
    QString error;   // why, in words, for a message ("not a regular file", the system's reason...)
    bool ok() const { return failure == ReadFailure::None; }
};

// Reads a regular file whole, up to `limit` bytes. Never blocks on a FIFO and
// never reads past the limit (a file that grows while it is read is refused).
ReadResult ReadRegularFile(const QString &path, qint64 limit, QByteArray &bytes);

// Whether the path names a regular file (following links).
bool IsRegularFile(const QString &path);

// Whether two paths name the same file: after following links, the same
// device and file number for files that exist, the same resolved path
// otherwise (an output not yet written is compared by its folder's resolved
// path and its name).
bool SameFile(const QString &a, const QString &b);

// The first of `inputs` that `output` would overwrite, or an empty text.
QString OutputHitsInput(const QString &output, const QStringList &inputs);

// The message for an output that would land on one of its inputs.
QString OutputIsInputText(const QString &output, const QString &input);

class WholeFileWriter
{
public:
    explicit WholeFileWriter(const QString &path);
    ~WholeFileWriter();   // cancels what was not committed
    WholeFileWriter(const WholeFileWriter &) = delete;
    WholeFileWriter &operator=(const WholeFileWriter &) = delete;

    // Prepares the new file. False when it cannot be made (the folder is
    // missing or not writable, the target is not a regular file...).
    bool open();
    // Writes all the bytes or fails; after a failure every call fails.
    bool write(QByteArrayView bytes);
    // Syncs the data, gives the file the target's name and syncs the folder.
    // False, with the old file unchanged, when anything failed before or now.
    bool commit();
    // Drops the new file; the old one stays.
    void cancel();

    bool failed() const { return m_failed; }
    // What went wrong: "Cannot write <path>: <reason>".
    QString errorString() const;
    // The reason alone ("No space left on device").
    QString reason() const { return m_reason; }
    const QString &path() const { return m_path; }
    qint64 written() const { return m_written; }

private:
    bool fail(const QString &reason);
    bool fail(int error);

    QString m_path;        // as given
    QByteArray m_target;   // the file to replace, links followed
    QByteArray m_temp;     // the named temporary file, when the system has no unnamed ones
    int m_fd = -1;
    bool m_unnamed = false;
    bool m_failed = false;
    bool m_done = false;
    qint64 m_written = 0;
    QString m_reason;
};

// A write-only device over a WholeFileWriter, for code that writes to a
// QIODevice. Open from the start; a failed write returns -1 and
// errorString() gives the writer's reason.
class WholeFileDevice final : public QIODevice
{
public:
    explicit WholeFileDevice(WholeFileWriter &writer);

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override;

private:
    WholeFileWriter &m_writer;
};

// Writes the bytes whole (see WholeFileWriter); on failure `error` says
// "Cannot write <path>: <reason>".
bool WriteFileWhole(const QString &path, QByteArrayView bytes, QString *error = nullptr);

// Copies a regular file whole onto `to` (replacing it whole or not at all).
bool CopyFileWhole(const QString &from, const QString &to, QString *error = nullptr,
                   qint64 limit = FileLimit::Copied);

// Syncs a folder, so that a rename in it survives a power cut.
bool SyncFolder(const QString &folder);

} // namespace veldrin
