#include "PipelineSupport.h"

#include "model/ProcessRunner.h"
#include "model/Version.h"

#include <QTest>
#include <QTimer>

using namespace veldrin;
using namespace pipetest;

namespace {

ProcessRequest request(const QString &program, const QStringList &arguments = {}, const QString &folder = {})
{
    ProcessRequest r;
    r.program = program;
    r.arguments = arguments;
    r.workingFolder = folder;
    return r;
}

} // namespace

TEST(ProcessRunner, ArgumentsReachTheProgramWholeAndNoShellSeesThem)
{
    Standins tools;
    const QString editor = tools.install("editor");
    const QString marker = tools.path("pwned");
    const QStringList arguments{QStringLiteral("a b  c"),
                                QStringLiteral("$(touch ") + marker + u')',
                                QStringLiteral("; touch ") + marker,
                                QStringLiteral("`touch ") + marker + u'`',
                                QStringLiteral("*"),
                                QStringLiteral("\"quoted\" 'single'"),
                                QStringLiteral("C:\\Program Files\\x.bgl"),
                                QStringLiteral("| > < & %HOME% $HOME"),
                                QStringLiteral("é ü")};
    QProcessRunner runner;
    const ProcessResult r = runner.RunAndWait(request(editor, arguments, tools.root()));
    ASSERT_TRUE(r.succeeded()) << r.errorText.toStdString();
    const std::vector<Call> calls = Standins::calls(editor);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args, arguments);
    EXPECT_EQ(calls[0].cwd, tools.root());
    EXPECT_FALSE(QFileInfo::exists(marker));
}

TEST(ProcessRunner, TheRunnerCommandGoesBeforeTheProgramWhenAsked)
{
    Standins tools;
    const QString runnerPath = tools.install("runner", {}, tools.root() + QStringLiteral("/my runner"));
    const QString editor = tools.install("editor");
    // A runner path with blanks is taken whole; a runner with words is split.
    for (const QString &runnerText : {runnerPath, u'"' + runnerPath + QStringLiteral("\" --flag")}) {
        QFile::remove(runnerPath + QStringLiteral(".calls"));
        QFile::remove(editor + QStringLiteral(".calls"));
        QProcessRunner runner(runnerText);
        ASSERT_TRUE(runner.RunAndWait(request(editor, {"x y", "z"})).succeeded());
        const std::vector<Call> viaRunner = Standins::calls(runnerPath);
        ASSERT_EQ(viaRunner.size(), 1u);
        QStringList expected{editor, "x y", "z"};
        if (runnerText.endsWith(u"--flag"))
            expected.prepend("--flag");
        EXPECT_EQ(viaRunner[0].args, expected);
    }

    // A request that does not go through the runner starts the program itself.
    QFile::remove(runnerPath + QStringLiteral(".calls"));
    QProcessRunner runner(runnerPath);
    ProcessRequest direct = request(editor, {"direct"});
    direct.throughRunner = false;
    ASSERT_TRUE(runner.RunAndWait(direct).succeeded());
    EXPECT_TRUE(Standins::calls(runnerPath).empty());
    EXPECT_EQ(Standins::calls(editor).back().args, QStringList{"direct"});
}

TEST(ProcessRunner, AMissingProgramIsNotStartedAndReported)
{
    Standins tools;
    const QString missing = tools.path("no such tool.exe");
    const QString runnerPath = tools.install("runner");
    for (const QString &runnerText : {QString(), runnerPath, tools.path("no runner")}) {
        QProcessRunner runner(runnerText);
        testsupport::RecordingSink sink;
        const ProcessResult r = RunAndWaitReporting(runner, request(missing, {"a b"}), sink);
        EXPECT_FALSE(r.started());
        EXPECT_TRUE(r.programMissing());
        ASSERT_EQ(sink.messages.size(), 1u);
        EXPECT_EQ(sink.messages[0].icon, MessageIcon::Information);
        EXPECT_EQ(sink.messages[0].title, ErrorTitle());
        EXPECT_EQ(sink.messages[0].text, QStringLiteral("Shelled process general error : ") + r.commandLine);
        EXPECT_TRUE(r.commandLine.contains(u'"' + missing + u'"')) << r.commandLine.toStdString();
    }
    // The runner never ran for a program that is not there.
    EXPECT_TRUE(Standins::calls(runnerPath).empty());
}

TEST(ProcessRunner, ExitCodesAndCrashesAreTold)
{
    Standins tools;
    const QString torvex = tools.install("torvex");
    const QString folder = tools.root();
    testsupport::writeFileBytes(folder + "/in.tvx", "x\n");
    struct Case
    {
        const char *mode;
        ProcessEnd end;
        int exitCode;
    } const cases[] = {
        {"ok", ProcessEnd::Finished, 0},
        {"fail", ProcessEnd::Finished, 1},
        {"badexit", ProcessEnd::Finished, 2},
        {"crash", ProcessEnd::Crashed, -1},
    };
    QProcessRunner runner;
    for (const Case &c : cases) {
        Standins::setMode(torvex, c.mode);
        const ProcessResult r = runner.RunAndWait(request(torvex, {folder + "/in.tvx", folder + "/out.bgl"}, folder));
        EXPECT_EQ(r.end, c.end) << c.mode;
        if (c.end == ProcessEnd::Finished) {
            EXPECT_EQ(r.exitCode, c.exitCode) << c.mode;
        }
        EXPECT_EQ(r.succeeded(), c.exitCode == 0 && c.end == ProcessEnd::Finished) << c.mode;
    }
}

TEST(ProcessRunner, WaitingKeepsEventsFlowingAndCanBeCancelled)
{
    Standins tools;
    const QString torvex = tools.install("torvex");
    Standins::setMode(torvex, "hang");
    int timerFired = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++timerFired; });
    timer.start(10);

    TestProgress progress;
    progress.cancelAfterPolls = 5;
    QProcessRunner runner;
    const ProcessResult r = runner.RunAndWait(request(torvex, {"a", "b"}, tools.root()), &progress);
    EXPECT_EQ(r.end, ProcessEnd::Cancelled);
    EXPECT_FALSE(r.succeeded());
    EXPECT_GT(timerFired, 0);   // the event loop ran while waiting
}

TEST(ProcessRunner, ATimeLimitStopsTheProgram)
{
    Standins tools;
    const QString torvex = tools.install("torvex");
    Standins::setMode(torvex, "hang");
    ProcessRequest r = request(torvex, {"a", "b"}, tools.root());
    r.timeoutMs = 200;
    QProcessRunner runner;
    EXPECT_EQ(runner.RunAndWait(r).end, ProcessEnd::TimedOut);
}

TEST(ProcessRunner, ADetachedStartReturnsAndTheProgramRuns)
{
    Standins tools;
    const QString editor = tools.install("editor");
    QProcessRunner runner;
    const ProcessResult r = runner.StartDetached(request(editor, {"file one.txt"}, tools.root()));
    ASSERT_TRUE(r.started());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Standins::calls(editor).empty(); }, 10000));
    EXPECT_EQ(Standins::calls(editor)[0].args, QStringList{"file one.txt"});
    EXPECT_EQ(Standins::calls(editor)[0].cwd, tools.root());

    const ProcessResult missing = runner.StartDetached(request(tools.path("nothing")));
    EXPECT_FALSE(missing.started());
    EXPECT_TRUE(missing.programMissing());
}

TEST(ProcessRunner, ProgramTextsAndSwitches)
{
    Standins tools;
    const QString withBlanks = tools.install("editor", "my editor");
    EXPECT_EQ(SplitProgramText(withBlanks), QStringList{withBlanks});
    EXPECT_EQ(SplitProgramText(QStringLiteral("  wine  ")), QStringList{"wine"});
    EXPECT_EQ(SplitProgramText(QStringLiteral("env \"A B=1\" wine")), (QStringList{"env", "A B=1", "wine"}));
    EXPECT_TRUE(SplitProgramText(QStringLiteral("   ")).isEmpty());
    EXPECT_EQ(SplitSwitches({"-l", "", "  -a   -b "}), (QStringList{"-l", "-a", "-b"}));
    EXPECT_EQ(DisplayCommandLine({"/a b/c", "x", ""}), QStringLiteral("\"/a b/c\" x \"\""));
}

TEST(ProcessRunner, FilesAreFoundWithoutRegardToLetterCase)
{
    QTemporaryDir dir;
    ASSERT_TRUE(testsupport::writeFileBytes(dir.filePath("TEXTURE/Veldr001.OAV"), "x"));
    EXPECT_EQ(FindFileNoCase(dir.path(), "texture/veldr001.oav"), dir.filePath("TEXTURE/Veldr001.OAV"));
    EXPECT_EQ(FindFileNoCase(dir.path(), "TEXTURE/Veldr001.OAV"), dir.filePath("TEXTURE/Veldr001.OAV"));
    EXPECT_TRUE(FindFileNoCase(dir.path(), "texture/other.oav").isEmpty());
    EXPECT_TRUE(FindFileNoCase(dir.path(), "texture").isEmpty());   // a folder is no file
    EXPECT_TRUE(FindFileNoCase(QString(), "texture/veldr001.oav").isEmpty());
}
