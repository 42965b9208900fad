// The commands on a full disk, with outputs that name their inputs, on special
// files and on files that are not designs; designs whose folder moved.

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Result of one run; exitCode is -1 if the program did not end normally in time.
struct CommandRun
{
    int exitCode = -1;
    QString out, err;
};

// Runs veldrin; with `fileLimitKb` its files cannot grow beyond that many
// kilobytes (a full disk), writes past it failing with "File too large".
CommandRun veldrin(const QStringList &arguments, const QString &workDir, int fileLimitKb = 0)
{
    QProcess p;
    p.setWorkingDirectory(workDir);
    const QString program = QDir(testsupport::binaryDir()).filePath("veldrin");
    // bash sets the limit and then execs veldrin, passed as $0 with its arguments after; ignoring
    // SIGXFSZ, which survives exec, makes a write past the limit fail with EFBIG, "File too
    // large", instead of killing the process. bash counts ulimit -f in 1024-byte blocks.
    if (fileLimitKb > 0)
        p.start("bash", QStringList{"-c", QStringLiteral("trap '' XFSZ; ulimit -f %1; exec \"$0\" \"$@\"").arg(fileLimitKb),
                                    program}
                            + arguments);
    else
        p.start(program, arguments);
    // Closing standard input gives a command that reads it end of file at once instead of a wait.
    p.closeWriteChannel();
    const bool finished = p.waitForFinished(30000);
    EXPECT_TRUE(finished) << arguments.join(' ').toStdString();
    // A run past the time limit is killed and reaped, so it does not outlive the test.
    if (!finished)
        p.kill(), p.waitForFinished();
    CommandRun r;
    r.exitCode = finished && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromLocal8Bit(p.readAllStandardOutput());
    r.err = QString::fromLocal8Bit(p.readAllStandardError());
    return r;
}

// A folder holding the example design with its macro files.
struct Workspace
{
    QTemporaryDir dir;
    Workspace()
    {
        // The copies are not checked; a missing example shows up later as a failing command.
        for (const char *name : {"airfield.vdn", "every_kind.vdn", "tower.api", "oldmast.api"})
            QFile::copy(testsupport::sourcePath(QStringLiteral("examples/") + name), dir.filePath(name));
    }
    QString path(const QString &name) const { return dir.filePath(name); }
};

QByteArray sourceText()
{
    // A small TORVEX source in CRLF lines; the tests write it as source.tvx or copy.tvx.
    return "; a TORVEX source\r\nHeader( 1 N47:00:00 N46:00:00 E008:00:00 E007:00:00 )\r\n"
           "LatRange( N46:00:00 N47:00:00 )\r\nAreaSense( 1 N46:30:00 E007:30:00 )\r\nEndA\r\n";
}

} // namespace

TEST(SafeFilesCli, AFullDiskIsReportedAndTheOldFileStaysWhole)
{
    struct Case { const char *name; QStringList args; const char *output; };
    const Case cases[] = {
        {"save-as", {"--save-as", "out.vdn", "airfield.vdn"}, "out.vdn"},
        {"generate", {"--generate", "every_kind.vdn"}, "every_kind.tvx"},
        {"render", {"--render", "airfield.vdn", "out.png"}, "out.png"},
        {"import-source", {"--import-source", "source.tvx", "--into", "airfield.vdn", "--save-as", "out.vdn"}, "out.vdn"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh folder for each case, so one command's output cannot affect the next.
        Workspace w;
        ASSERT_TRUE(testsupport::writeFileBytes(w.path("source.tvx"), sourceText()));
        // Nine bytes, below the 1 KB limit, so only the command's own write can hit it; afterwards
        // these bytes must be unchanged.
        ASSERT_TRUE(testsupport::writeFileBytes(w.path(c.output), "old bytes"));
        const CommandRun r = veldrin(c.args, w.dir.path(), 1);
        EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
        // The message may name the output by its full path or as given.
        EXPECT_TRUE(r.err.contains(w.path(c.output)) || r.err.contains(c.output)) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains("File too large")) << r.err.toStdString();
        EXPECT_EQ(testsupport::readFileBytes(w.path(c.output)), QByteArray("old bytes"));
        // and without the limit the same command succeeds
        EXPECT_EQ(veldrin(c.args, w.dir.path()).exitCode, 0);
        // And the output really was replaced this time.
        EXPECT_NE(testsupport::readFileBytes(w.path(c.output)), QByteArray("old bytes"));
    }
}

TEST(SafeFilesCli, AnOutputThatIsAnInputIsRefused)
{
    Workspace w;
    QFile::copy(w.path("airfield.vdn"), w.path("field.tvx"));   // a design whose source would be itself
    QFile::copy(w.path("airfield.vdn"), w.path("field.bgl"));
    ASSERT_TRUE(testsupport::writeFileBytes(w.path("source.tvx"), sourceText()));
    ASSERT_TRUE(testsupport::writeFileBytes(w.path("scenery.bgl"), "BGL bytes"));
    QDir().mkpath(w.path("sub"));
    // The link makes sub/alias.vdn the same file as airfield.vdn, so comparing names alone would
    // miss it.
    QFile::link(w.path("airfield.vdn"), w.path("sub/alias.vdn"));

    struct Case { QStringList args; const char *input; };
    // In each case the output would land on the input: by --generate's own naming, by the same
    // name, through a symlink reached via sub/.., or via ./; each must be refused with exit 1 and
    // the input left byte for byte.
    const Case cases[] = {
        {{"--generate", "field.tvx"}, "field.tvx"},
        {{"--generate", "field.bgl"}, "field.bgl"},
        {{"--render", "airfield.vdn", "airfield.vdn"}, "airfield.vdn"},
        {{"--render", "airfield.vdn", "sub/../sub/alias.vdn"}, "airfield.vdn"},
        {{"--import-source", "source.tvx", "--save-as", "source.tvx"}, "source.tvx"},
        {{"--import-source", "source.tvx", "--into", "airfield.vdn", "--save-as", "./source.tvx"}, "source.tvx"},
        {{"--import-bgl", "scenery.bgl", "--save-as", "scenery.bgl"}, "scenery.bgl"},
    };
    for (const Case &c : cases) {
        const QByteArray before = testsupport::readFileBytes(w.path(c.input));
        const CommandRun r = veldrin(c.args, w.dir.path());
        EXPECT_EQ(r.exitCode, 1) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains("cannot be written")) << r.err.toStdString();
        EXPECT_EQ(testsupport::readFileBytes(w.path(c.input)), before) << c.args.join(' ').toStdString();
    }
    // Saving a design onto itself is what Save does.
    EXPECT_EQ(veldrin({"--save-as", "airfield.vdn", "airfield.vdn"}, w.dir.path()).exitCode, 0);
}

TEST(SafeFilesCli, SpecialFilesAreRefusedAtOnce)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath("pipe.vdn");
    // A FIFO opened for reading waits for a writer, and /dev/zero never ends, so a command that
    // read either instead of refusing would run into the 30 s limit of veldrin().
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // A folder is the third kind of input that is not a regular file.
    for (const QString &input : {fifo, QStringLiteral("/dev/zero"), dir.path()}) {
        for (const QStringList &args : {QStringList{"--check", input}, QStringList{"--save-as", "out.vdn", input},
                                        QStringList{"--render", input, "out.png"}, QStringList{"--generate", input},
                                        QStringList{"--import-source", input, "--save-as", "out.vdn"}}) {
            const CommandRun r = veldrin(args, dir.path());
            EXPECT_EQ(r.exitCode, 1) << args.join(' ').toStdString();
            EXPECT_FALSE(r.err.isEmpty());
        }
    }
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("out.vdn")));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("out.png")));
}

TEST(SafeFilesCli, ASourceIsNotReadAsADesign)
{
    QTemporaryDir dir;
    const QString copy = dir.filePath("copy.tvx");
    ASSERT_TRUE(testsupport::writeFileBytes(copy, sourceText()));
    // The first case would overwrite the source with itself; refusal must come before any write,
    // as the check after the loop shows.
    for (const QStringList &args : {QStringList{"--save-as", "copy.tvx", "copy.tvx"}, QStringList{"--check", "copy.tvx"},
                                    QStringList{"--save-as", "new.vdn", "copy.tvx"}}) {
        const CommandRun r = veldrin(args, dir.path());
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.err.contains("is not a Veldrin design file")) << r.err.toStdString();
    }
    EXPECT_EQ(testsupport::readFileBytes(copy), sourceText());
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("new.vdn")));
}

TEST(SafeFilesCli, ADesignMovedWithItsMacroFilesKeepsThem)
{
    QTemporaryDir root;
    const QString first = root.filePath("My Sceneries");
    // The folder name holds a blank.
    QDir().mkpath(first);
    for (const char *name : {"airfield.vdn", "tower.api", "oldmast.api"})
        QFile::copy(testsupport::sourcePath(QStringLiteral("examples/") + name), first + "/" + name);

    // Saved in its folder, the macro files inside it are named relative to it.
    CommandRun r = veldrin({"--save-as", "saved.vdn", "airfield.vdn"}, first);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QByteArray saved = testsupport::readFileBytes(first + "/saved.vdn");
    EXPECT_TRUE(saved.contains("-TYPE =  @tower.api")) << saved.toStdString();
    // The encoded root path must not occur in the saved bytes, so no absolute name of the folder
    // was stored.
    EXPECT_FALSE(saved.contains(QFile::encodeName(root.path())));

    // Moved (renamed folder), every macro file is found.
    const QString moved = root.filePath("elsewhere");
    // Renaming the folder moves design and macro files together, so only relative names can still
    // find them.
    ASSERT_TRUE(QDir().rename(first, moved));
    r = veldrin({"--check", "saved.vdn"}, moved);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_FALSE(r.err.contains("Not Found")) << r.err.toStdString();

    // An older design with absolute paths to a folder that is gone: found by name.
    QByteArray old = saved;
    // The macro line is rewritten to an absolute path into a folder that does not exist.
    old.replace("-TYPE =  @tower.api", "-TYPE =  @/gone/away/tower.api");
    ASSERT_TRUE(testsupport::writeFileBytes(moved + "/old.vdn", old));
    r = veldrin({"--check", "old.vdn"}, moved);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_FALSE(r.err.contains("Not Found")) << r.err.toStdString();
    // The fallback is reported on standard error with both the stored path and the file used.
    EXPECT_TRUE(r.err.contains("The macro file /gone/away/tower.api was not found there; " + moved
                               + "/tower.api is used instead."))
        << r.err.toStdString();
}

TEST(SafeFilesCli, NamesInTheOldWindowsCodePageAreReadAndWritten)
{
    Workspace w;
    // "Aéroport.vdn" and "Copie é.vdn" in Windows-1252 bytes, which are not UTF-8.
    QProcess p;
    p.setWorkingDirectory(w.dir.path());
    // printf turns octal 351, 0xE9, into the single byte é has in Windows-1252; the names stay raw
    // bytes in the shell, and veldrin runs as $0 with them as arguments.
    p.start("bash", {"-c", "src=$(printf 'A\\351roport.vdn'); cp airfield.vdn \"$src\"; "
                           "exec \"$0\" --save-as \"$(printf 'Copie \\351.vdn')\" \"$src\"",
                     QDir(testsupport::binaryDir()).filePath("veldrin")});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    // Built as bytes, so the 0xE9 byte is looked up on disk as is and not re-encoded by Qt.
    const QByteArray saved = QFile::encodeName(w.dir.path()) + "/Copie \xE9.vdn";
    struct stat st {};
    ASSERT_EQ(::stat(saved.constData(), &st), 0);
    // Over 1000 bytes: a real design was written, not an empty file.
    EXPECT_GT(st.st_size, 1000);
    ::unlink(saved.constData());
    ::unlink((QFile::encodeName(w.dir.path()) + "/A\xE9roport.vdn").constData());
}
