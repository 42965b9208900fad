// Whole-file writing under a full disk, special files, same-file checks,
// names in the old Windows code page, and the desktop trash.

#include "model/FileAccess.h"
#include "model/Trash.h"

#include "TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace veldrin;

namespace {

// Runs `work` in a child process whose files may not grow beyond `limit`
// bytes (the disk is "full" there); SIGXFSZ is ignored, so writes fail with
// EFBIG as they would with ENOSPC. Returns the child's exit code.
template <typename Work>
int runWithFileSizeLimit(rlim_t limit, Work work)
{
    // Forking keeps the ignored signal and the size limit in the child, so the test process and
    // the checks after it can still write files of any size.
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        // Soft and hard limits are both set, so the child cannot raise the limit again; a write
        // that would take a file past limit bytes fails instead.
        rlimit rl{limit, limit};
        ::setrlimit(RLIMIT_FSIZE, &rl);
        ::_exit(work());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child that ends by a signal gives -1, which no case expects, so a crash in the writer
    // fails the test instead of passing as an exit code.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Hidden names are included so a dot-prefixed temporary would show up, and sorting by name lets
// the list compare directly with a fixed QStringList.
QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

TEST(WholeFileWriter, AFullDiskFailsLoudlyAndKeepsTheOldFileByteForByte)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("design.vdn");
    // At 19 bytes the old content fits under the 200-byte limit used below, while every case
    // writes at least 300 bytes, so each run must hit the limit.
    const QByteArray old = "GENERAL\r\n-OLD = 1\r\n";
    ASSERT_TRUE(testsupport::writeFileBytes(path, old));

    // Small outputs (which a buffered writer keeps until the end) and large ones,
    // written in one piece or streamed in blocks.
    struct Case { const char *name; qsizetype size; bool streamed; };
    // The streamed case sends 400000 bytes in 4096-byte blocks: 97 full blocks and a last one of
    // 2688 bytes, which the min clips.
    const Case cases[] = {{"small", 300, false}, {"large", 400000, false}, {"streamed", 400000, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray bytes(c.size, 'x');
        const int code = runWithFileSizeLimit(200, [&] {
            WholeFileWriter w(path);
            bool ok = w.open();
            // The step is the block size when streamed and the whole array otherwise, so the other
            // cases make one write; the loop stops at the first failed write.
            for (qsizetype at = 0; ok && at < bytes.size(); at += c.streamed ? 4096 : bytes.size())
                ok = w.write(QByteArrayView(bytes).sliced(at, std::min<qsizetype>(c.streamed ? 4096 : bytes.size(),
                                                                                   bytes.size() - at)));
            // commit runs even after a failed write, so a small buffered output whose failure
            // shows only at commit is still caught, and an earlier failure is kept.
            ok = w.commit() && ok;
            // 0: reported success; 1: failed with the reason; 2: failed without one
            return ok ? 0 : (w.errorString().contains(path) && w.reason().contains("large") ? 1 : 2);
        });
        // Only code 1 passes: the failure must be reported, with the path in errorString and a
        // reason containing "large".
        EXPECT_EQ(code, 1);
        // The old bytes, CRLF included, must survive, so the target may not be truncated or
        // rewritten in place before the new content is complete.
        EXPECT_EQ(testsupport::readFileBytes(path), old);
        EXPECT_EQ(entries(dir.path()), QStringList{"design.vdn"});   // no temporary file left
    }
}

TEST(WholeFileWriter, ReplacesWholeKeepingLinksAndPermissions)
{
    QTemporaryDir dir;
    const QString real = dir.filePath("real.tvx");
    const QString link = dir.filePath("link.tvx");
    ASSERT_TRUE(testsupport::writeFileBytes(real, "old"));
    // Owner read and write plus group read is mode 0640, the value checked after the rewrite.
    ASSERT_TRUE(QFile::setPermissions(real, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    ASSERT_TRUE(QFile::link(real, link));

    QString error;
    // Writing through the link replaces the target's contents, not the link: the link stays a
    // symlink and the real file keeps its mode.
    ASSERT_TRUE(WriteFileWhole(link, "new content", &error)) << error.toStdString();
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(testsupport::readFileBytes(real), QByteArray("new content"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(real).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);

    // A new file in a missing folder, and a target that is no regular file.
    EXPECT_FALSE(WriteFileWhole(dir.filePath("missing/x.vdn"), "x", &error));
    // Only the prefix is fixed: "Cannot write ", the path and a colon; the reason after it is not
    // compared.
    EXPECT_TRUE(error.startsWith("Cannot write " + dir.filePath("missing/x.vdn") + ": ")) << error.toStdString();
    const QString fifo = dir.filePath("fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // A FIFO must be refused with an error ending in "not a regular file"; for the folder only the
    // failure itself is checked.
    EXPECT_FALSE(WriteFileWhole(fifo, "x", &error));
    EXPECT_TRUE(error.endsWith("not a regular file")) << error.toStdString();
    EXPECT_FALSE(WriteFileWhole(dir.path(), "x", &error));
}

TEST(WholeFileWriter, ACancelledOrFailedWriterLeavesNothingBehind)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("out.png");
    {
        WholeFileWriter w(path);
        ASSERT_TRUE(w.open());
        ASSERT_TRUE(w.write("half"));
        // After cancel, commit must report failure, so a cancelled writer cannot publish the half
        // it wrote.
        w.cancel();
        EXPECT_FALSE(w.commit());
    }
    {
        // This writer leaves scope without commit, so its content must be dropped; after both
        // blocks the folder is empty, hidden files included.
        WholeFileWriter w(path);
        ASSERT_TRUE(w.open());
        ASSERT_TRUE(w.write("dropped by the destructor"));
    }
    EXPECT_TRUE(entries(dir.path()).isEmpty());

    // A copy a stopped run left under the hidden name is replaced, not piled up.
    ASSERT_TRUE(testsupport::writeFileBytes(dir.filePath(".out.png.part"), "left over"));
    // The write must succeed although stale bytes already hold the hidden name, and the target
    // gets only the three new bytes.
    ASSERT_TRUE(WriteFileWhole(path, "png"));
    EXPECT_EQ(testsupport::readFileBytes(path), QByteArray("png"));
    // Two entries are allowed, out.png and the leftover name; a fresh temporary beside the
    // leftover would make three.
    EXPECT_LE(entries(dir.path()).size(), 2);
}

TEST(ReadRegularFile, SpecialFilesAreRefusedAtOnceAndLimitsHold)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath("pipe.vdn");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString small = dir.filePath("small.vdn");
    ASSERT_TRUE(testsupport::writeFileBytes(small, "GENERAL\r\n"));

    struct Case { QString path; qint64 limit; ReadFailure failure; };
    // The 9-byte file passes at limit 100 but is TooLarge at 5; a FIFO, the endless /dev/zero and
    // a folder are NotRegular; a missing name and a path below a regular file are both Missing.
    const Case cases[] = {
        {small, 100, ReadFailure::None},
        {small, 5, ReadFailure::TooLarge},
        {fifo, 100, ReadFailure::NotRegular},
        {QStringLiteral("/dev/zero"), 100, ReadFailure::NotRegular},
        {dir.path(), 100, ReadFailure::NotRegular},
        {dir.filePath("none.vdn"), 100, ReadFailure::Missing},
        {dir.filePath("small.vdn/below"), 100, ReadFailure::Missing},
    };
    // Opening a FIFO for reading waits for a writer and /dev/zero never ends, so a reader that
    // opened before checking the type, or ignored the limit, would overrun this bound.
    QElapsedTimer clock;
    clock.start();
    for (const Case &c : cases) {
        QByteArray bytes;
        const ReadResult r = ReadRegularFile(c.path, c.limit, bytes);
        EXPECT_EQ(r.failure, c.failure) << c.path.toStdString();
        EXPECT_EQ(r.ok(), !r.error.isEmpty() ? false : true) << c.path.toStdString();
        // On any failure the output buffer must stay empty, never partly filled.
        if (r.ok())
            EXPECT_EQ(bytes, QByteArray("GENERAL\r\n"));
        else
            EXPECT_TRUE(bytes.isEmpty());
    }
    EXPECT_LT(clock.elapsed(), 30000);   // nothing waited for a writer or read for ever
}

TEST(SameFile, OutputsAreComparedAfterLinksAndFolders)
{
    QTemporaryDir dir;
    const QString design = dir.filePath("field.vdn");
    ASSERT_TRUE(testsupport::writeFileBytes(design, "x"));
    ASSERT_TRUE(QDir().mkpath(dir.filePath("sub")));
    ASSERT_TRUE(QFile::link(design, dir.filePath("sub/alias.vdn")));
    ASSERT_EQ(::link(QFile::encodeName(design).constData(), QFile::encodeName(dir.filePath("hard.vdn")).constData()),
              0);
    // sub/up links back to the temporary folder, so sub/up/field.vdn reaches the design only
    // through a linked folder, and sub/up/new.png names the same place as new.png.
    ASSERT_TRUE(QFile::link(dir.path(), dir.filePath("sub/up")));

    struct Case { QString a, b; bool same; };
    // Equality must hold through "..", a symbolic link, a hard link and a linked folder; names not
    // yet on disk match only in the same resolved folder; an empty path matches nothing.
    const Case cases[] = {
        {design, design, true},
        {design, dir.filePath("sub/../field.vdn"), true},
        {design, dir.filePath("sub/alias.vdn"), true},
        {design, dir.filePath("hard.vdn"), true},
        {design, dir.filePath("sub/up/field.vdn"), true},
        {design, dir.filePath("field.tvx"), false},
        {dir.filePath("new.png"), dir.filePath("sub/up/new.png"), true},   // neither exists yet
        {dir.filePath("new.png"), dir.filePath("sub/new.png"), false},
        {design, QString(), false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SameFile(c.a, c.b), c.same) << c.a.toStdString() << " ~ " << c.b.toStdString();
    // The output reached through the alias link collides with the design input, and that input's
    // path is returned; with no collision the result is empty.
    EXPECT_EQ(OutputHitsInput(dir.filePath("sub/alias.vdn"), {dir.filePath("a.api"), design}), design);
    EXPECT_TRUE(OutputHitsInput(dir.filePath("out.tvx"), {design}).isEmpty());
}

TEST(PathBytes, NamesInTheOldWindowsCodePageOpenAndNameThemselvesBack)
{
    const QByteArray latin = "A\xE9roport d'\xC9t\xE9.vdn";   // Windows-1252 bytes, not UTF-8
    // Bytes that are not valid UTF-8 must ride inside the QString so that PathBytes returns the
    // very same bytes.
    const QString carried = PathFromBytes(latin);
    EXPECT_EQ(PathBytes(carried), latin);
    // Valid UTF-8, even a character outside the Basic Multilingual Plane, must decode normally and
    // encode back unchanged.
    for (const QString &valid : {QStringLiteral("plain.vdn"), QStringLiteral("a\u00e9\U0001F600\u00ff.vdn")}) {
        EXPECT_EQ(PathFromBytes(valid.toUtf8()), valid);
        EXPECT_EQ(PathBytes(valid), valid.toUtf8());
    }

    QTemporaryDir dir;
    // The carried name is joined like any path; the stat below checks that the writer turned it
    // back into the raw bytes on disk.
    const QString path = dir.path() + u'/' + carried;
    ASSERT_TRUE(WriteFileWhole(path, "GENERAL"));
    const QByteArray onDisk = QFile::encodeName(dir.path()) + '/' + latin;
    struct stat st {};
    EXPECT_EQ(::stat(onDisk.constData(), &st), 0);   // the very bytes name the file
    QByteArray back;
    EXPECT_TRUE(ReadRegularFile(path, 100, back).ok());
    EXPECT_EQ(back, QByteArray("GENERAL"));
    ::unlink(onDisk.constData());   // QTemporaryDir cannot name it
}

namespace {

// Points the home folder and XDG_DATA_HOME somewhere else for one test.
class HomeScope
{
public:
    // Saves both variables and whether XDG_DATA_HOME was set, then points HOME at home; a null
    // dataHome unsets XDG_DATA_HOME so the default under home applies.
    HomeScope(const QString &home, const QByteArray &dataHome)
        : m_home(qgetenv("HOME")), m_data(qgetenv("XDG_DATA_HOME")), m_hadData(qEnvironmentVariableIsSet("XDG_DATA_HOME"))
    {
        qputenv("HOME", QFile::encodeName(home));
        if (dataHome.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", dataHome);
    }
    // XDG_DATA_HOME is unset again when it was absent, since an empty value is not the same as no
    // variable.
    ~HomeScope()
    {
        qputenv("HOME", m_home);
        if (m_hadData)
            qputenv("XDG_DATA_HOME", m_data);
        else
            qunsetenv("XDG_DATA_HOME");
    }

private:
    QByteArray m_home, m_data;
    // Kept apart because qgetenv returns an empty array both for an unset variable and an empty
    // one.
    bool m_hadData;
};

} // namespace

TEST(Trash, AMissingTrashIsMadeAndTheFileArrivesWithItsRecord)
{
    QTemporaryDir home, work;
    HomeScope scope(home.path(), QByteArray());   // no ~/.local/share at all
    const QString file = work.filePath("AutoSafe my field.vdn");
    ASSERT_TRUE(testsupport::writeFileBytes(file, "design"));

    const TrashResult r = MoveToTrash(file);
    ASSERT_TRUE(r.moved) << r.error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_EQ(r.trashedPath, home.filePath(".local/share/Trash/files/AutoSafe my field.vdn"));
    EXPECT_EQ(testsupport::readFileBytes(r.trashedPath), QByteArray("design"));
    const QByteArray info = testsupport::readFileBytes(home.filePath(".local/share/Trash/info/AutoSafe my field.vdn.trashinfo"));
    // The record starts with the [Trash Info] header and the original path percent-encoded except
    // slashes, so the spaces appear encoded; the date is not compared.
    EXPECT_TRUE(info.startsWith("[Trash Info]\nPath=" + QUrl::toPercentEncoding(file, "/") + "\nDeletionDate="))
        << info.toStdString();

    // A second file of the same name takes the next free name.
    ASSERT_TRUE(testsupport::writeFileBytes(file, "again"));
    // The taken name makes the second move append " 2" to the whole name, extension included.
    EXPECT_EQ(MoveToTrash(file).trashedPath, home.filePath(".local/share/Trash/files/AutoSafe my field.vdn 2"));
}

TEST(Trash, WhenNoTrashCanBeMadeTheBackupStaysBesideTheFile)
{
    QTemporaryDir home, work;
    ASSERT_TRUE(testsupport::writeFileBytes(home.filePath("blocker"), "a file, not a folder"));
    // XDG_DATA_HOME points below a regular file, so no trash folder can be created there and the
    // move has to fail.
    HomeScope scope(home.path(), QFile::encodeName(home.filePath("blocker/share")));
    const QString file = work.filePath("field.vdn");
    ASSERT_TRUE(testsupport::writeFileBytes(file, "design"));

    const TrashResult moved = MoveToTrash(file);
    EXPECT_FALSE(moved.moved);
    EXPECT_FALSE(moved.error.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(file));   // nothing lands in odd folders
    EXPECT_EQ(entries(work.path()), QStringList{"field.vdn"});

    // With the trash out of reach, a copy with the same bytes is kept beside the file under the
    // AutoSafe prefix.
    const TrashBackup backup = BackupIntoTrash(file);
    EXPECT_TRUE(backup.made);
    EXPECT_EQ(backup.keptCopy, work.filePath("AutoSafe field.vdn"));
    EXPECT_EQ(testsupport::readFileBytes(backup.keptCopy), QByteArray("design"));
}

TEST(Trash, ALeftoverBackupWithTheSameBytesIsUsedAgain)
{
    QTemporaryDir work;
    const QString file = work.filePath("Scenery.cfg");
    ASSERT_TRUE(testsupport::writeFileBytes(file, "[Area.001]\r\n"));
    QStringList trashed;
    // refuse records each path offered to the trash and reports failure, so every backup stays
    // beside the file and the real trash is never touched.
    const auto refuse = [&](const QString &p) { trashed << p; return false; };

    EXPECT_EQ(BackupIntoTrash(file, refuse).keptCopy, work.filePath("AutoSafe Scenery.cfg"));
    // Unchanged bytes reuse the existing backup instead of making a numbered one.
    EXPECT_EQ(BackupIntoTrash(file, refuse).keptCopy, work.filePath("AutoSafe Scenery.cfg"));   // not "(2)"
    ASSERT_TRUE(testsupport::writeFileBytes(file, "[Area.002]\r\n"));
    // Changed bytes cannot reuse the first backup, so the next name puts " (2)" before the
    // extension.
    EXPECT_EQ(BackupIntoTrash(file, refuse).keptCopy, work.filePath("AutoSafe Scenery (2).cfg"));
    EXPECT_EQ(testsupport::readFileBytes(work.filePath("AutoSafe Scenery (2).cfg")), QByteArray("[Area.002]\r\n"));
    // Each of the three calls still offered the file to the trash first.
    EXPECT_EQ(trashed.size(), 3);
}
