// The report store and the report files: limits, tabs, lines being built,
// Save's CR LF text, the help text and the options' number box.

#include "BglBuilder.h"

#include "analyser/ReportBuffer.h"
#include "analyser/ReportFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <thread>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using mervak::ReportBuffer;

TEST(ReportBuffer, KeepsTheFirst1000Lines)
{
    ReportBuffer r;
    for (int i = 0; i < 1200; ++i)
        r.print("line %d\n", i);
    EXPECT_EQ(r.lineCount(), 1000);
    EXPECT_EQ(r.line(999), QByteArray("line 999"));
    EXPECT_EQ(r.line(1000), QByteArray());
    EXPECT_TRUE(r.savedText().endsWith("line 999\r\n"));
}

TEST(ReportBuffer, ColumnsTabsAndCarriageReturns)
{
    ReportBuffer r;
    r.print("%s\n", QByteArray(200, 'x').constData());
    EXPECT_EQ(r.line(0), QByteArray(130, 'x'));
    EXPECT_EQ(r.longestWidth(), 130);

    // A tab at column 127 reaches the stop at 128; the line still ends at 130.
    r.print("%s\tabc\n", QByteArray(127, 'y').constData());
    EXPECT_EQ(r.line(1), QByteArray(127, 'y') + " ab");
    // A tab past the last stop fills up to column 130 only.
    r.print("%s\t|\n", QByteArray(129, 'v').constData());

    EXPECT_EQ(r.line(2), QByteArray(129, 'v') + " ");
    r.print("a\tb\r\n");
    EXPECT_EQ(r.line(3), QByteArray("a       b"));
}

TEST(ReportBuffer, ALineIsShownOnceCompleted)
{
    ReportBuffer r;
    r.print("Block too long (%u) ... skipped..", 70000u);
    EXPECT_EQ(r.lineCount(), 0);
    EXPECT_EQ(r.line(0), QByteArray());
    r.print("more\n");
    EXPECT_EQ(r.lineCount(), 1);
    EXPECT_EQ(r.line(0), QByteArray("Block too long (70000) ... skipped..more"));
    // Save writes a line still being built as well.
    r.print("unfinished");
    EXPECT_EQ(r.savedText(), QByteArray("Block too long (70000) ... skipped..more\r\nunfinished\r\n"));
}

TEST(ReportBuffer, FollowsTheEnd)
{
    ReportBuffer r;
    r.reset(ReportBuffer::FollowEnd | ReportBuffer::RequestRepaints);
    r.setVisibleLines(10);
    for (int i = 0; i < 25; ++i)
        r.print("%d\n", i);
    EXPECT_EQ(r.topLine(), 15);
    r.reset(0);
    for (int i = 0; i < 25; ++i)
        r.print("%d\n", i);
    EXPECT_EQ(r.topLine(), 0);
    EXPECT_EQ(r.flags(), 0);
}

TEST(ReportBuffer, ResetEmptiesEverything)
{
    ReportBuffer r;
    r.print("abc\ndef");
    r.setTopLine(3);
    r.setFirstColumn(2);
    r.reset(ReportBuffer::FollowEnd);
    EXPECT_EQ(r.lineCount(), 0);
    EXPECT_EQ(r.longestWidth(), 0);
    EXPECT_EQ(r.topLine(), 0);
    EXPECT_EQ(r.firstColumn(), 0);
    EXPECT_EQ(r.savedText(), QByteArray());
    EXPECT_EQ(r.flags(), ReportBuffer::FollowEnd);
}

TEST(ReportFiles, SaveReplacesALongerFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ERROR.TXT"));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(QByteArray(5000, 'z'));
    old.close();
    ReportBuffer r;
    r.print("one\ntwo\n");
    ASSERT_TRUE(mervak::SaveReport(r, path));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("one\r\ntwo\r\n"));
    EXPECT_FALSE(mervak::SaveReport(r, dir.filePath(QStringLiteral("no/such/folder/x.txt"))));
}

TEST(ReportFiles, SaveOnAFullDiskFailsAndKeepsTheOldReport)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ERROR.TXT"));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old report\r\n");
    old.close();
    // A child whose files may not grow past 100 bytes (SIGXFSZ ignored: writes fail).
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit rl{100, 100};
        ::setrlimit(RLIMIT_FSIZE, &rl);
        ReportBuffer r;
        r.print("%s\n", std::string(500, 'x').c_str());   // small: one buffer would hold it all
        ::_exit(mervak::SaveReport(r, path) ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old report\r\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST(ReportFiles, HelpText)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("MERVAK.TXT"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("first\r\n\tsecond\n" + QByteArray(140, 'w') + "\nlast without line feed");
    f.close();
    ReportBuffer r;
    r.reset(ReportBuffer::FollowEnd);
    ASSERT_EQ(mervak::LoadHelpText(r, path), mervak::HelpResult::Shown);
    EXPECT_EQ(r.flags(), 0);
    EXPECT_EQ(r.lineCount(), 3);
    EXPECT_EQ(r.line(0), QByteArray("first"));
    EXPECT_EQ(r.line(1), QByteArray("        second"));
    EXPECT_EQ(r.line(2), QByteArray(130, 'w')); // read in pieces of 128, shown up to 130 columns

    EXPECT_EQ(mervak::LoadHelpText(r, dir.filePath(QStringLiteral("missing.txt"))), mervak::HelpResult::Missing);
    QFile empty(dir.filePath(QStringLiteral("empty.txt")));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    EXPECT_EQ(mervak::LoadHelpText(r, empty.fileName()), mervak::HelpResult::Missing);
    EXPECT_EQ(mervak::LoadHelpText(r, dir.path()), mervak::HelpResult::Missing);
}

TEST(ReportFiles, LinesAroundErrorText)
{
    const std::pair<const char *, int> cases[] = {
        {"abc", 0}, {" 3", 3}, {"12", 12}, {"7x", 7}, {"-2", -2}, {"", 0}, {"12345678", 1234567},
    };
    for (const auto &[text, value] : cases)
        EXPECT_EQ(mervak::ParseLinesAroundError(QString::fromLatin1(text)), value) << text;
}

TEST(ReportFiles, BglNamesAndMapNames)
{
    EXPECT_TRUE(mervak::IsBglFileName(QStringLiteral("a.BgL")));
    EXPECT_FALSE(mervak::IsBglFileName(QStringLiteral("a.bglx")));
    QTemporaryDir dir;
    const QString bgl = dir.filePath(QStringLiteral("scen.bgl"));
    EXPECT_EQ(mervak::ResolveMapPath(bgl), dir.filePath(QStringLiteral("scen.MPF")));
    QFile lower(dir.filePath(QStringLiteral("scen.mpf")));
    ASSERT_TRUE(lower.open(QIODevice::WriteOnly));
    lower.close();
    EXPECT_EQ(mervak::ResolveMapPath(bgl), dir.filePath(QStringLiteral("scen.mpf")));
}

TEST(ReportBuffer, ReaderSeesOnlyWholeLinesWhileAWriterRuns)
{
    ReportBuffer r;
    r.reset(ReportBuffer::FollowEnd);
    r.setVisibleLines(20);
    auto expected = [](int i) { return "line " + QByteArray::number(i) + ": " + QByteArray(i % 120, 'a' + char(i % 26)); };
    std::thread writer([&]() {
        for (int i = 0; i < 1000; ++i) {
            const QByteArray text = expected(i);
            // Each line is built by several prints.
            r.print("%s", text.left(text.size() / 2).constData());
            r.print("%s", text.mid(text.size() / 2).constData());
            r.print("\n");
        }
    });
    int seen = 0;
    while (seen < 1000) {
        const int n = r.lineCount();
        for (int i = seen; i < n; ++i)
            ASSERT_EQ(r.line(i), expected(i).left(130)) << i;
        ASSERT_LE(r.longestWidth(), 130);
        const int top = r.topLine();
        ASSERT_GE(top, 0);
        ASSERT_LE(top, 1000);
        seen = n;
    }
    writer.join();
    EXPECT_EQ(r.topLine(), 980);
}
