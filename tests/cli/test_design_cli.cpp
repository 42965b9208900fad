// veldrin --check and --save-as, run as a program.

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// exitCode stays -1 when the process did not exit normally. out and err hold only non-empty lines.
struct DesignRun
{
    int exitCode = -1;
    QStringList out, err;
};

// An empty workDir leaves the child in the test's own working folder. Otherwise relative paths in
// the arguments resolve from workDir. A hang past 60 seconds fails the test.
DesignRun runDesignCommand(const QStringList &arguments, const QString &workDir = QString())
{
    QProcess p;
    if (!workDir.isEmpty())
        p.setWorkingDirectory(workDir);
    p.start(QDir(testsupport::binaryDir()).filePath("veldrin"), arguments);
    EXPECT_TRUE(p.waitForFinished(60000));
    DesignRun r;
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromLocal8Bit(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    r.err = QString::fromLocal8Bit(p.readAllStandardError()).split('\n', Qt::SkipEmptyParts);
    return r;
}

QString example()
{
    return testsupport::sourcePath("examples/airfield.vdn");
}

} // namespace

TEST(DesignCli, CheckListsEverySectionAndKindWithItsCount)
{
    const DesignRun r = runDesignCommand({"--check", example()});
    EXPECT_EQ(r.exitCode, 0);
    // Every section kind of the example appears with its object count, in this order.
    EXPECT_EQ(r.out, (QStringList{"GENERAL 1", "REFERENCE 1", "SCENE 1", "POSITION 2", "ATIS 2", "NDB 2", "VOR 2",
                                  "PISTE 2", "POLYGONE 3", "ROUTE 4", "BATIMENT 3", "POLY3D 5", "DYN 1", "FUEL 1",
                                  "DYN2 1", "INCLURE 1", "FS2000 1"}));
    EXPECT_EQ(r.err, QStringList());
}

TEST(DesignCli, CheckPrintsEveryProblemWithItsFileAndLine)
{
    QTemporaryDir dir;
    QFile f(dir.filePath("bad.vdn"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("BATIMENT 1\r\n-POSX=5\r\nPOLYGONE 1\r\n-POINT =  250  1  1  0\r\n-POINT =  1  1  1  0\r\nPOLY3D 1\r\n"
            "-TYPE =  @nowhere.api\r\n");
    f.close();
    // A relative name run from the temporary folder makes each message start with "bad.vdn".
    const DesignRun r = runDesignCommand({"--check", "bad.vdn"}, dir.path());
    // Problems are reported on standard error, but the check itself still succeeds.
    EXPECT_EQ(r.exitCode, 0);
    ASSERT_EQ(r.err.size(), 3) << r.err.join('\n').toStdString();
    EXPECT_TRUE(r.err[0].startsWith("bad.vdn:2: In MemoLigneVdn... Error: "));
    EXPECT_TRUE(r.err[1].startsWith("bad.vdn:4: In MemoLigneVdn... Error: "));
    // The missing API file is resolved from the design's folder. The canonical path is used
    // because the temporary folder may lie behind a symbolic link.
    EXPECT_EQ(r.err[2], "bad.vdn:7: Error - User API File Not Found: " + QDir(dir.path()).canonicalPath() + "/nowhere.api");
    // Objects with problems are still counted in the listing.
    EXPECT_TRUE(r.out.contains("BATIMENT 1"));
    EXPECT_TRUE(r.out.contains("POLYGONE 1"));
}

TEST(DesignCli, CheckFailsWhenTheFileCannotBeRead)
{
    const DesignRun r = runDesignCommand({"--check", "/no/such/design.vdn"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.isEmpty());
    // An unreadable design gives exit 1 and exactly one line, prefixed with its path.
    EXPECT_EQ(r.err, QStringList{"/no/such/design.vdn: The file /no/such/design.vdn doesn't exist."});
}

TEST(DesignCli, SaveAsWritesADesignThatSavesTheSameAgain)
{
    QTemporaryDir dir;
    const QString first = dir.filePath("first.vdn");
    const QString second = dir.filePath("second.vdn");
    // The first save reads the example. The second reads that first save.
    EXPECT_EQ(runDesignCommand({"--save-as", first, example()}).exitCode, 0);
    EXPECT_EQ(runDesignCommand({"--save-as", second, first}).exitCode, 0);
    const QByteArray a = testsupport::readFileBytes(first);
    const QByteArray b = testsupport::readFileBytes(second);
    // The first line is a comment with the saved file's name, padded with blanks.
    EXPECT_TRUE(a.startsWith("; first.vdn       "));
    EXPECT_TRUE(a.endsWith(" \r\n \r\nFIN\r\n"));
    // Skipping the first line, which holds each file's own name, the two saves must be identical,
    // so saving is stable.
    EXPECT_EQ(a.mid(a.indexOf('\n')), b.mid(b.indexOf('\n')));
}

TEST(DesignCli, SaveAsRefusesADesignThatLostObjectsWhileLoading)
{
    QTemporaryDir dir;
    QByteArray text;
    // Twenty-one runways make the loader drop some of them while reading.
    for (int i = 1; i <= 21; ++i)
        text += "PISTE " + QByteArray::number(i) + "\r\n-POSX =  1\r\n";
    QFile f(dir.filePath("many.vdn"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
    f.close();
    const DesignRun r = runDesignCommand({"--save-as", dir.filePath("out.vdn"), dir.filePath("many.vdn")});
    EXPECT_EQ(r.exitCode, 1);
    // The output must not be written at all when objects were lost.
    EXPECT_FALSE(QFile::exists(dir.filePath("out.vdn")));
    EXPECT_TRUE(r.err.join('\n').contains("Max amount of runways already reached."));
    // --save-as without a source design gives exit 2, a usage error.
    EXPECT_EQ(runDesignCommand({"--save-as", dir.filePath("x.vdn")}).exitCode, 2);
}

// A mistyped option is refused for every command and for the window: the
// program says which option, prints the usage and exits with 2.
TEST(DesignCli, UnknownOptionsAreRefusedWithTheUsage)
{
    const struct
    {
        QStringList arguments;
        const char *first;
    } cases[] = {
        {{"--frobnicate", "--check", example()}, "veldrin: unknown option --frobnicate"},
        {{"--import-osm", "f.osm", "--save-as", "out.vdn"}, "veldrin: unknown option --import-osm"},
        {{"--bogus"}, "veldrin: unknown option --bogus"},
        {{"--check", example(), "--size", "10x10"}, "veldrin: --size does not go with --check"},
    };
    QTemporaryDir dir;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const DesignRun r = runDesignCommand(c.arguments, dir.path());
        EXPECT_EQ(r.exitCode, 2);
        ASSERT_FALSE(r.err.isEmpty());
        // The first error line names the offending option. The usage text follows on later lines.
        EXPECT_EQ(r.err[0], QString::fromLatin1(c.first));
        EXPECT_TRUE(r.err.join('\n').contains("usage: veldrin"));
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_FALSE(QFile::exists(dir.filePath("out.vdn")));
    }
    // --help prints the usage on standard output and exits with 0.
    const DesignRun help = runDesignCommand({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.join('\n').contains("--screenshot OUT.png"));
}
