// veldrin --import-source, run as a program.

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Result of one run: exitCode is -1 unless the program ended normally, and each stream is kept as
// its non-empty lines.
struct ImportRun
{
    int exitCode = -1;
    QStringList out, err;
};

// Starts the built veldrin in workDir, so the relative file names of the arguments resolve there,
// and waits up to 60 s; a run that does not end is a test failure, yet its output is still read
// and returned.
ImportRun runVeldrin(const QStringList &arguments, const QString &workDir)
{
    QProcess p;
    p.setWorkingDirectory(workDir);
    p.start(QDir(testsupport::binaryDir()).filePath("veldrin"), arguments);
    EXPECT_TRUE(p.waitForFinished(60000));
    ImportRun r;
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromLocal8Bit(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    r.err = QString::fromLocal8Bit(p.readAllStandardError()).split('\n', Qt::SkipEmptyParts);
    return r;
}

void writeSource(const QString &path, const QStringList &lines)
{
    // Ends every line, the last too, with CRLF and writes Latin-1 bytes; a failed write stops only
    // this helper, not the calling test.
    ASSERT_TRUE(testsupport::writeFileBytes(path, (lines.join("\r\n") + "\r\n").toLatin1()));
}

// The count line of one section or kind in the --check listing ("VOR 2").
QString countLine(const ImportRun &check, const QString &word)
{
    // The blank after the word keeps "VOR" from matching a longer word that starts with it; an
    // absent line yields an empty string, which then fails the comparison.
    for (const QString &line : check.out)
        if (line.startsWith(word + ' '))
            return line;
    return {};
}

QStringList referenceLines(const QString &design)
{
    QStringList out;
    for (const QString &line : QString::fromLatin1(testsupport::readFileBytes(design)).split("\r\n"))
        if (line.startsWith("-LATITUDE =") || line.startsWith("-LONGITUDE ="))
            out << line.trimmed();
    // At most the first two matches, in file order; fewer if the design lacks them.
    return out.mid(0, 2);
}

// A header, one VOR and one area of three points; index 1 is the header, which the merge test
// replaces. The expected reference N 48 30, E 2 0 is both the middle of the header's ranges (48.5,
// 2.0) and the area's position.
const QStringList kSource{
    ";  MagVar = -2",
    "Header(       1     48.6000   48.4000   2.1000   1.9000   )",
    "Vor( 113.5 40 3 -2 ABC ABC_VOR 48:31.0 002:00.0 100 0 )",
    "Area( 5 48:30.0 002:00.0 22 )",
    "    Points( 1",
    "      10 0 20",
    "      30 0 40",
    "     -50 0 60",
    "             )",
    "EndA",
};

} // namespace

TEST(ImportCli, ImportsIntoANewDesignAndSavesIt)
{
    QTemporaryDir dir;
    writeSource(dir.filePath("a.tvx"), kSource);
    const ImportRun r = runVeldrin({"--import-source", "a.tvx", "--save-as", "out.vdn"}, dir.path());
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.err.isEmpty()) << r.err.join('\n').toStdString();
    ASSERT_TRUE(QFile::exists(dir.filePath("out.vdn")));
    EXPECT_EQ(referenceLines(dir.filePath("out.vdn")),
              (QStringList{"-LATITUDE =  N 48 D 30 M 0 S", "-LONGITUDE =  E 2 D 0 M 0 S"}));

    // The --check listing holds a count line per kind; the imported area is counted as POLYGONE.
    const ImportRun check = runVeldrin({"--check", "out.vdn"}, dir.path());
    EXPECT_EQ(check.exitCode, 0);
    EXPECT_EQ(countLine(check, "VOR"), "VOR 1");
    EXPECT_EQ(countLine(check, "POLYGONE"), "POLYGONE 1");
}

TEST(ImportCli, MergesIntoADesignWithoutMovingIt)
{
    QTemporaryDir dir;
    writeSource(dir.filePath("a.tvx"), kSource);
    ASSERT_EQ(runVeldrin({"--import-source", "a.tvx", "--save-as", "base.vdn"}, dir.path()).exitCode, 0);
    QStringList far = kSource;
    // Only the header moves, to about 10.5 and 20.5; the VOR and area lines keep their own
    // coordinates.
    far[1] = "Header( 1 10.6 10.4 20.6 20.4 )";
    writeSource(dir.filePath("far.tvx"), far);

    const ImportRun r = runVeldrin({"--import-source", "far.tvx", "--into", "base.vdn", "--save-as", "merged.vdn"},
                                   dir.path());
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(referenceLines(dir.filePath("merged.vdn")), referenceLines(dir.filePath("base.vdn")));
    const ImportRun check = runVeldrin({"--check", "merged.vdn"}, dir.path());
    EXPECT_EQ(countLine(check, "VOR"), "VOR 2");
    EXPECT_EQ(countLine(check, "POLYGONE"), "POLYGONE 2");
    // Both VORs stand at the same place: the merged one was placed around the design's reference.
    const QString text = QString::fromLatin1(testsupport::readFileBytes(dir.filePath("merged.vdn")));
    // The VOR lies at 48:31.0, one minute of latitude north of the 48:30 reference, and one minute
    // is one nautical mile, 1852 m; the trailing blank keeps longer numbers from matching.
    EXPECT_EQ(text.count("-POSY =  1852 "), 2);
}

TEST(ImportCli, ProblemsOfTheSourceGoToStandardErrorAndTheDesignIsSaved)
{
    QTemporaryDir dir;
    writeSource(dir.filePath("bad.tvx"), {"Area( 5 48:30 002:00 10 )", "Points( 799 1 0 1 2 0 2 3 0 3 )", "EndA",
                                          "Vor( 113.5 40 1 0 A A 48:30 002:00 0 0 )", "Ndb( 350 25"});
    const ImportRun r = runVeldrin({"--import-source", "bad.tvx", "--save-as", "out.vdn"}, dir.path());
    // Faults inside the source do not fail the command; each goes to standard error as file:line:
    // message.
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, (QStringList{"bad.tvx:2: Error in TORVEX_POINTS, Subscript out of range9",
                                  "bad.tvx:5: Error in Processing TORVEX File: bad.tvx Command: NDB - Input past end of file62"}));
    const ImportRun check = runVeldrin({"--check", "out.vdn"}, dir.path());
    EXPECT_EQ(countLine(check, "VOR"), "VOR 1");
}

TEST(ImportCli, FilesThatCannotBeReadFail)
{
    QTemporaryDir dir;
    writeSource(dir.filePath("a.tvx"), kSource);
    ImportRun r = runVeldrin({"--import-source", "none.tvx", "--save-as", "out.vdn"}, dir.path());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, QStringList{"none.tvx: The file none.tvx doesn't exist."});
    EXPECT_FALSE(QFile::exists(dir.filePath("out.vdn")));

    r = runVeldrin({"--import-source", "a.tvx", "--into", "none.vdn", "--save-as", "out.vdn"}, dir.path());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_FALSE(QFile::exists(dir.filePath("out.vdn")));

    r = runVeldrin({"--import-source", "a.tvx", "--save-as", "no/such/folder/out.vdn"}, dir.path());
    EXPECT_EQ(r.exitCode, 1);
    // The wording for an unwritable output folder is left open; only that something is reported.
    EXPECT_FALSE(r.err.isEmpty());
}

TEST(ImportCli, WrongArgumentsShowTheUsage)
{
    QTemporaryDir dir;
    // No a.tvx exists in this folder, so exit 2 shows the arguments are checked before any file is
    // read: a missing --save-as, a missing source, and --into without a value.
    for (const QStringList &args : {QStringList{"--import-source", "a.tvx"}, QStringList{"--import-source"},
                                    QStringList{"--import-source", "a.tvx", "--save-as", "o.vdn", "--into"}}) {
        const ImportRun r = runVeldrin(args, dir.path());
        EXPECT_EQ(r.exitCode, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(r.err.join('\n').contains("--import-source SOURCE.tvx")) << r.err.join('\n').toStdString();
    }
}
