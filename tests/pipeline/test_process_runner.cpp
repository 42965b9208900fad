/*
 * Tests QProcessRunner and the free helpers around it: arguments that reach the program whole with
 * no shell in between, an optional runner command put before the program, and how a run ends (exit
 * code, crash signal, timeout, Cancel). They also cover start problems that are found before
 * anything runs, detached starts, and the splitting and quoting of command texts. Paths are turned
 * into the form a Windows program reads when the runner is wine. Each test builds its own Standins
 * folder. Standins::setMode must be called before a run to choose how an installed tool behaves,
 * and Standins::calls reads back the arguments and working folder each run recorded.
 */
#include "PipelineSupport.h"

#include "model/ProcessRunner.h"
#include "model/Version.h"

#include <QTest>
#include <QTimer>

#include <csignal>
#include <cstring>
#include <sys/types.h>

using namespace veldrin;
using namespace pipetest;

namespace {

// Only program, arguments and working folder are set; throughRunner, timeoutMs and the path
// markers keep the defaults of ProcessRequest.
ProcessRequest request(const QString &program, const QStringList &arguments = {}, const QString &folder = {})
{
    ProcessRequest r;
    r.program = program;
    r.arguments = arguments;
    r.workingFolder = folder;
    return r;
}

} // namespace

// If any shell read these arguments, the $(...), ; or backtick entries would run touch and create
// the marker file, so the marker's absence shows that no shell took part.
TEST(ProcessRunner, ArgumentsReachTheProgramWholeAndNoShellSeesThem)
{
    Standins tools;
    const QString editor = tools.install("editor");
    const QString marker = tools.path("pwned");
    // The entries cover runs of blanks, command substitution, a separator, a glob, both kinds of
    // quotes, backslashes, redirection, variable syntax of two systems and non-ASCII letters; each
    // must arrive as exactly one unchanged argument.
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
    // One run must leave exactly one recorded call, with the arguments in order and the working
    // folder of the request.
    const std::vector<Call> calls = Standins::calls(editor);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args, arguments);
    EXPECT_EQ(calls[0].cwd, tools.root());
    EXPECT_FALSE(QFileInfo::exists(marker));
}

TEST(ProcessRunner, TheRunnerCommandGoesBeforeTheProgramWhenAsked)
{
    Standins tools;
    // The runner goes into a folder whose name has a blank, so the first pass checks that an
    // unquoted runner text naming an existing file is not split at that blank.
    const QString runnerPath = tools.install("runner", {}, tools.root() + QStringLiteral("/my runner"));
    const QString editor = tools.install("editor");
    // A runner path with blanks is taken whole; a runner with words is split.
    for (const QString &runnerText : {runnerPath, u'"' + runnerPath + QStringLiteral("\" --flag")}) {
        // The recorded calls are cleared before each pass so the count of one below belongs to
        // this pass only.
        QFile::remove(runnerPath + QStringLiteral(".calls"));
        QFile::remove(editor + QStringLiteral(".calls"));
        QProcessRunner runner(runnerText);
        ASSERT_TRUE(runner.RunAndWait(request(editor, {"x y", "z"})).succeeded());
        const std::vector<Call> viaRunner = Standins::calls(runnerPath);
        ASSERT_EQ(viaRunner.size(), 1u);
        // The runner gets the program path as its first argument and then the request's arguments;
        // words after the runner's own path come before all of them, e.g. {"--flag", editor, "x
        // y", "z"}.
        QStringList expected{editor, "x y", "z"};
        if (runnerText.endsWith(u"--flag"))
            expected.prepend("--flag");
        EXPECT_EQ(viaRunner[0].args, expected);
    }

    // A request that does not go through the runner starts the program itself.
    QFile::remove(runnerPath + QStringLiteral(".calls"));
    QProcessRunner runner(runnerPath);
    ProcessRequest direct = request(editor, {"direct"});
    // With throughRunner false the runner set on QProcessRunner is bypassed, so the runner records
    // nothing and the editor gets only "direct".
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
    // No runner, an existing runner and a runner path that does not exist: in each case the
    // missing program is what gets reported.
    for (const QString &runnerText : {QString(), runnerPath, tools.path("no runner")}) {
        QProcessRunner runner(runnerText);
        testsupport::RecordingSink sink;
        // RunAndWaitReporting sends a failure to the sink; exactly one information message is
        // expected, and its text ends with the command line that could not start.
        const ProcessResult r = RunAndWaitReporting(runner, request(missing, {"a b"}), sink);
        EXPECT_FALSE(r.started());
        EXPECT_TRUE(r.programMissing());
        ASSERT_EQ(sink.messages.size(), 1u);
        EXPECT_EQ(sink.messages[0].icon, MessageIcon::Information);
        EXPECT_EQ(sink.messages[0].title, ErrorTitle());
        EXPECT_EQ(sink.messages[0].text, QStringLiteral("Shelled process general error : ") + r.commandLine);
        // The program path has blanks, so the shown command line quotes it.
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
    // Each mode makes the installed tool end in its own way; the exit code is only compared for a
    // normal finish, since a crash has none worth checking.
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
        // Success needs both a normal finish and exit code 0; e.g. "badexit" finishes but with 2,
        // so it is not a success.
        EXPECT_EQ(r.succeeded(), c.exitCode == 0 && c.end == ProcessEnd::Finished) << c.mode;
    }
}

TEST(ProcessRunner, WaitingKeepsEventsFlowingAndCanBeCancelled)
{
    Standins tools;
    const QString torvex = tools.install("torvex");
    // In "hang" mode the tool never ends by itself, so only Cancel can end this run.
    Standins::setMode(torvex, "hang");
    int timerFired = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++timerFired; });
    // The timer fires every 10 ms only while the event loop turns; a wait that blocked the loop
    // would leave timerFired at 0.
    timer.start(10);

    TestProgress progress;
    // TestProgress asks for Cancel on its fifth poll, and RunAndWait must stop the program and
    // report Cancelled rather than go on waiting.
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
    // A limit of 200 ms on a tool that never ends must give TimedOut rather than a hang of the
    // test.
    r.timeoutMs = 200;
    QProcessRunner runner;
    EXPECT_EQ(runner.RunAndWait(r).end, ProcessEnd::TimedOut);
}

TEST(ProcessRunner, ADetachedStartReturnsAndTheProgramRuns)
{
    Standins tools;
    const QString editor = tools.install("editor");
    QProcessRunner runner;
    // StartDetached returns once the program is started, without waiting for its end.
    const ProcessResult r = runner.StartDetached(request(editor, {"file one.txt"}, tools.root()));
    ASSERT_TRUE(r.started());
    // The program runs on its own, so the test polls for up to 10 s until its call has been
    // recorded.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Standins::calls(editor).empty(); }, 10000));
    EXPECT_EQ(Standins::calls(editor)[0].args, QStringList{"file one.txt"});
    EXPECT_EQ(Standins::calls(editor)[0].cwd, tools.root());

    // A detached start of a missing program is diagnosed the same way as a waited one: nothing
    // starts, and the program is reported missing.
    const ProcessResult missing = runner.StartDetached(request(tools.path("nothing")));
    EXPECT_FALSE(missing.started());
    EXPECT_TRUE(missing.programMissing());
}

TEST(ProcessRunner, ProgramTextsAndSwitches)
{
    Standins tools;
    const QString withBlanks = tools.install("editor", "my editor");
    // A text naming an existing file stays one word despite its blank; any other text is split on
    // blanks, double quotes join the words between them, and an all-blank text gives no words.
    EXPECT_EQ(SplitProgramText(withBlanks), QStringList{withBlanks});
    EXPECT_EQ(SplitProgramText(QStringLiteral("  wine  ")), QStringList{"wine"});
    EXPECT_EQ(SplitProgramText(QStringLiteral("env \"A B=1\" wine")), (QStringList{"env", "A B=1", "wine"}));
    EXPECT_TRUE(SplitProgramText(QStringLiteral("   ")).isEmpty());
    // SplitSwitches splits each entry on blanks and drops the empty words, e.g. "  -a   -b " gives
    // "-a" and "-b".
    EXPECT_EQ(SplitSwitches({"-l", "", "  -a   -b "}), (QStringList{"-l", "-a", "-b"}));
    // DisplayCommandLine puts double quotes around words that have blanks and around empty words,
    // so an empty argument still shows as "".
    EXPECT_EQ(DisplayCommandLine({"/a b/c", "x", ""}), QStringLiteral("\"/a b/c\" x \"\""));
}

// FindFileNoCase matches each path part ignoring letter case and returns the name as spelled on
// disk; it gives an empty result for a folder, for no match and for an empty base.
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

// Absolute paths get "Z:" and backslashes, and relative paths are resolved against the base first.
// "." and doubled slashes drop out, and a trailing slash stays. Paths with a drive letter or in
// UNC form come back unchanged. E.g. "../other/x.bgl" on base "/home/ann/work" is resolved to the
// folder other under home/ann, then written with Z: and backslashes.
TEST(WindowsPaths, TheFormAWindowsProgramUnderWineReads)
{
    struct Case
    {
        const char *path;
        const char *base;
        const char *windows;
    } const cases[] = {
        {"/home/ann/field.bgl", "", "Z:\\home\\ann\\field.bgl"},
        {"/home/ann/my sceneries/a b.tvx", "", "Z:\\home\\ann\\my sceneries\\a b.tvx"},
        {"field.bgl", "/home/ann/work", "Z:\\home\\ann\\work\\field.bgl"},
        {"sub/field.bgl", "/home/ann/work/", "Z:\\home\\ann\\work\\sub\\field.bgl"},
        {"../other/x.bgl", "/home/ann/work", "Z:\\home\\ann\\other\\x.bgl"},
        {"./x.bgl", "/w", "Z:\\w\\x.bgl"},
        {"/home/ann/out/", "", "Z:\\home\\ann\\out\\"},
        {"/home//ann/./out", "", "Z:\\home\\ann\\out"},
        {"/", "", "Z:\\"},
        {"/home/anné/Fläche ü.bgl", "", "Z:\\home\\anné\\Fläche ü.bgl"},
        {"C:\\x", "/home/ann", "C:\\x"},
        {"c:/FS2000/Scenery", "/home/ann", "c:/FS2000/Scenery"},
        {"D:", "/home/ann", "D:"},
        {"\\\\server\\share\\a.bgl", "/home/ann", "\\\\server\\share\\a.bgl"},
        {"", "/home/ann", ""},
    };
    for (const Case &c : cases) {
        const QString path = QString::fromUtf8(c.path);
        EXPECT_EQ(WindowsPathForm(path, QString::fromUtf8(c.base)), QString::fromUtf8(c.windows)) << c.path;
    }
    // Without a base folder a relative path starts in our current folder.
    EXPECT_EQ(WindowsPathForm("x.bgl"), WindowsPathForm(QDir::currentPath() + "/x.bgl"));
}

// Only a first word whose file name is exactly wine or wine64, in lower case, counts, whatever its
// folder and the words after it; winecfg, a folder called wine, an env prefix and Wine.exe do not.
TEST(WindowsPaths, OnlyWineTakesThem)
{
    struct Case
    {
        QStringList runner;
        bool windows;
    } const cases[] = {
        {{"wine"}, true},
        {{"wine64"}, true},
        {{"/usr/bin/wine"}, true},
        {{"/opt/wine stable/bin/wine64", "--debug"}, true},
        {{}, false},
        {{"winecfg"}, false},
        {{"/home/wine/bin/runner"}, false},
        {{"env", "WINEPREFIX=/p", "wine"}, false},
        {{"Wine.exe"}, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RunnerTakesWindowsPaths(c.runner), c.windows) << c.runner.join(' ').toStdString();
}

// addPath marks its argument's index for conversion and glues an optional prefix before the path;
// addArgument adds a word that is never converted.
TEST(WindowsPaths, TheMarkedArgumentsOfARequestUnderWine)
{
    ProcessRequest r;
    r.program = QStringLiteral("/opt/tools/TORVEX.EXE");
    r.workingFolder = QStringLiteral("/home/ann/design");
    r.addPath(QStringLiteral("/home/ann/design/a b.tvx"));
    r.addArgument(QStringLiteral("-l"));
    r.addPath(QStringLiteral("out/a b.bgl"));
    r.addPath(QStringLiteral("/home/ann/map"), QStringLiteral("/F"));
    r.addArgument(QStringLiteral("/home/ann/not-a-path-argument"));
    // A marked index past the end of the arguments must be skipped by commandOf and not fail.
    r.pathArguments.append({99, 0});   // beyond the arguments: ignored

    // As stored, the arguments hold the paths as given, with "/F" glued to the front of the map
    // folder.
    const QStringList asGiven{"/home/ann/design/a b.tvx", "-l", "out/a b.bgl", "/F/home/ann/map",
                              "/home/ann/not-a-path-argument"};
    EXPECT_EQ(r.arguments, asGiven);
    // The program and the words of the runner stay as they are.
    EXPECT_EQ(QProcessRunner("/usr/bin/wine").commandOf(r),
              (QStringList{"/usr/bin/wine", "/opt/tools/TORVEX.EXE", "Z:\\home\\ann\\design\\a b.tvx", "-l",
                           "Z:\\home\\ann\\design\\out\\a b.bgl", "/FZ:\\home\\ann\\map",
                           "/home/ann/not-a-path-argument"}));
    // Other runners, no runner, and requests that bypass the runner get the paths as they are.
    EXPECT_EQ(QProcessRunner("/usr/bin/box86").commandOf(r), (QStringList{"/usr/bin/box86", r.program} + asGiven));
    // With no runner the command is the program followed by the arguments as stored.
    EXPECT_EQ(QProcessRunner().commandOf(r), QStringList{r.program} + asGiven);
    ProcessRequest direct = r;
    direct.throughRunner = false;
    // A copy that bypasses the runner keeps its paths as given, even when the runner is wine.
    EXPECT_EQ(QProcessRunner("wine").commandOf(direct), QStringList{r.program} + asGiven);
}

TEST(WindowsPaths, AWineRunnerHandsThemToTheProgram)
{
    Standins tools;
    // The runner is named wine, so RunnerTakesWindowsPaths accepts it and the run converts the
    // marked paths. Its folder has a blank in its name.
    const QString wine = tools.install("wine", {}, tools.root() + QStringLiteral("/wine bin"));
    const QString editor = tools.install("editor", "SCDIS.EXE");
    testsupport::writeFileBytes(tools.path("in.bgl"), "BGL");
    ProcessRequest r;
    r.program = editor;
    r.workingFolder = tools.folder();
    // A relative path is resolved against the working folder before conversion, so "in.bgl"
    // becomes the full path of the file in tools.folder().
    r.addPath(QStringLiteral("in.bgl"));
    r.addPath(tools.root());
    r.addArgument(QStringLiteral("/F"));
    QProcessRunner runner(wine);
    const ProcessResult result = runner.RunAndWait(r);
    ASSERT_TRUE(result.succeeded()) << StartProblemText(result).toStdString();
    const std::vector<Call> calls = Standins::calls(wine);
    ASSERT_EQ(calls.size(), 1u);
    // The expected form is "Z:" followed by the Unix path with each slash turned into a backslash.
    auto windows = [](QString path) { return QStringLiteral("Z:") + path.replace(u'/', u'\\'); };
    // The program path reaches wine unconverted, the two marked paths are converted, and "/F"
    // passes unchanged because it was added with addArgument.
    EXPECT_EQ(calls[0].args, (QStringList{editor, windows(tools.path("in.bgl")), windows(tools.root()), "/F"}));
    // Wine itself starts in the working folder, a Unix path.
    EXPECT_EQ(calls[0].cwd, tools.folder());
    EXPECT_TRUE(result.commandLine.contains(windows(tools.path("in.bgl"))));
}

TEST(ProcessRunner, AStartFailureNamesTheFileAtFaultAndWhy)
{
    Standins tools;
    const QString runnerPath = tools.install("runner");
    // The second runner is installed under the name wine and then loses its execute permission.
    const QString noExecRunner = tools.install("runner", "wine");
    QFile::setPermissions(noExecRunner, QFile::ReadOwner | QFile::WriteOwner);
    const QString program = tools.install("editor", "tool");
    const QString noExec = tools.install("editor", "plain");
    QFile::setPermissions(noExec, QFile::ReadOwner | QFile::WriteOwner);
    const QString noExecExe = tools.install("editor", "TORVEX.EXE");
    QFile::setPermissions(noExecExe, QFile::ReadOwner | QFile::WriteOwner);
    // A Windows program by its first bytes only, which this system cannot execute.
    const QString windowsBinary = tools.path("assembler");
    testsupport::writeFileBytes(windowsBinary, QByteArray("MZ\x90\0\3\0\0\0", 8) + "not for this system");
    QFile::setPermissions(windowsBinary, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString missing = tools.path("no such tool.exe");
    // A runner path inside a bin folder that was never made, so the runner itself is missing.
    const QString missingRunner = tools.root() + QStringLiteral("/bin/wine");

    // The Windows hint is added only when no runner is set and the program counts as a Windows
    // program by name or first bytes; checkRunner is added only when the runner is at fault.
    const QString hint = QStringLiteral(" This is a Windows program: set the runner command (for example wine) in "
                                        "the preferences.");
    const QString checkRunner = QStringLiteral(" Check the runner command in the preferences.");
    struct Case
    {
        QString runner;
        QString program;
        StartProblem problem;
        bool runnerAtFault;
        QString text;
    } const cases[] = {
        {{}, missing, StartProblem::Missing, false, "The file " + missing + " doesn't exist."},
        {{}, noExec, StartProblem::NotExecutable, false, "The file " + noExec + " is not executable."},
        {{}, noExecExe, StartProblem::NotExecutable, false, "The file " + noExecExe + " is not executable." + hint},
        {{}, windowsBinary, StartProblem::NotRunnable, false,
         "The file " + windowsBinary + " is not a program this system can run." + hint},
        {{}, tools.folder(), StartProblem::NotRunnable, false,
         "The file " + tools.folder() + " is not a program this system can run."},
        {missingRunner, program, StartProblem::Missing, true,
         "The file " + missingRunner + " doesn't exist." + checkRunner},
        {"no-such-runner-anywhere --x", program, StartProblem::Missing, true,
         "The file no-such-runner-anywhere doesn't exist." + checkRunner},
        {noExecRunner, program, StartProblem::NotExecutable, true,
         "The file " + noExecRunner + " is not executable." + checkRunner},
        {runnerPath, missing, StartProblem::Missing, false, "The file " + missing + " doesn't exist."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.runner + " | " + c.program).toStdString());
        QProcessRunner runner(c.runner);
        // Each case is tried waiting and detached, and both ways must give the same diagnosis.
        for (bool detached : {false, true}) {
            const ProcessResult r = detached ? runner.StartDetached(request(c.program, {}, tools.root()))
                                             : runner.RunAndWait(request(c.program, {}, tools.root()));
            EXPECT_FALSE(r.started());
            EXPECT_EQ(r.problem, c.problem);
            EXPECT_EQ(r.runnerAtFault, c.runnerAtFault);
            EXPECT_EQ(StartProblemText(r), c.text);
        }
    }
    // No case started the working runner, since every case's program was missing or unusable.
    EXPECT_TRUE(Standins::calls(runnerPath).empty());

    // A runner reads the program: it needs no execute permission then.
    QProcessRunner viaRunner(runnerPath);
    // Through a runner the program is read by the runner, so TORVEX.EXE starts although it lacks
    // execute permission.
    EXPECT_TRUE(viaRunner.RunAndWait(request(noExecExe)).started());
    // A file that runs is no problem, whatever its name.
    QProcessRunner direct;
    const ProcessResult ok = direct.RunAndWait(request(tools.install("editor", "FS2000.EXE")));
    EXPECT_TRUE(ok.succeeded());
    EXPECT_TRUE(StartProblemText(ok).isEmpty());
}

TEST(ProcessRunner, WindowsProgramsByNameOrFirstBytes)
{
    // A name ending in .exe, .com or .bat in any letter case counts whatever the content, and so
    // do the three bytes written for prog. One byte "M", a bare "exe" and ".exe" followed by
    // another extension do not count.
    QTemporaryDir dir;
    struct Case
    {
        const char *name;
        QByteArray bytes;
        bool windows;
    } const cases[] = {
        {"a.exe", "#!/bin/sh", true}, {"B.EXE", "", true},        {"c.Com", "", true},
        {"run.bat", "", true},        {"prog", "MZ\x90", true},   {"script", "#!/bin/sh", false},
        {"mz", "M", false},           {"exe", "", false},         {"a.exe.txt", "", false},
    };
    for (const Case &c : cases) {
        const QString path = dir.filePath(c.name);
        testsupport::writeFileBytes(path, c.bytes);
        EXPECT_EQ(IsWindowsProgram(path), c.windows) << c.name;
    }
    // A missing file is judged by its name alone.
    EXPECT_TRUE(IsWindowsProgram(dir.filePath("missing.EXE")));
    EXPECT_FALSE(IsWindowsProgram(dir.filePath("missing")));
}

TEST(ProcessRunner, AStoppedProgramTakesWhatItStartedWithIt)
{
    // A tool that starts a helper and waits for it, as a runner or a script
    // does: stopping the tool must not leave the helper running.
    Standins tools;
    const QString tool = tools.path("tool with helper");
    const QString helperPid = tools.path("helper.pid");
    // The script starts a background sleep, writes its process number to the file named by its
    // first argument, and waits, so it can only end by being stopped.
    testsupport::writeFileBytes(tool, "#!/bin/sh\nsleep 100000 &\necho $! > \"$1\"\nwait\n");
    QFile::setPermissions(tool, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ProcessRequest r = request(tool, {helperPid}, tools.root());
    r.timeoutMs = 1000;
    QProcessRunner runner;
    const ProcessResult result = runner.RunAndWait(r);
    EXPECT_EQ(result.end, ProcessEnd::TimedOut);
    // The result keeps the limit that stopped the program, for use in later messages.
    EXPECT_EQ(result.timeoutMs, 1000);
    const pid_t helper = testsupport::readFileBytes(helperPid).trimmed().toInt();
    ASSERT_GT(helper, 0);
    // Gone, or at most a zombie waiting for the system to collect it.
    const QByteArray stat = testsupport::readFileBytes(QStringLiteral("/proc/%1/stat").arg(helper));
    const qsizetype close = stat.lastIndexOf(')');
    EXPECT_TRUE(stat.isEmpty() || (close > 0 && stat.mid(close + 2, 1) == "Z")) << stat.toStdString();
}

TEST(ProcessRunner, ACrashNamesItsSignal)
{
    Standins tools;
    const QString torvex = tools.install("torvex");
    testsupport::writeFileBytes(tools.root() + "/in.tvx", "x\n");
    Standins::setMode(torvex, "crash");
    QProcessRunner runner;
    const ProcessResult r =
        runner.RunAndWait(request(torvex, {tools.root() + "/in.tvx", tools.root() + "/out.bgl"}, tools.root()));
    EXPECT_EQ(r.end, ProcessEnd::Crashed);
    // The crash mode must end the tool by SIGSEGV, and the result names that signal.
    EXPECT_EQ(r.crashSignal, SIGSEGV);
}

TEST(ToolEndText, WhyAToolDidNotEndByItself)
{
    // Builds a result with only the fields ToolEndText reads, so each case sets just the end and
    // the numbers behind its text.
    auto ended = [](ProcessEnd end, int timeoutMs = -1, int stopSignal = 0, int crashSignal = 0) {
        ProcessResult r;
        r.end = end;
        r.timeoutMs = timeoutMs;
        r.stopSignal = stopSignal;
        r.crashSignal = crashSignal;
        return r;
    };
    // The signal's name comes from strsignal at run time because its wording depends on the C
    // library.
    const QString killed = QString::fromLocal8Bit(::strsignal(SIGKILL));
    struct Case
    {
        ProcessResult result;
        bool french;
        QString text;
    } const cases[] = {
        {ended(ProcessEnd::TimedOut, 600000), false,
         "The assembler TORVEX was stopped after 10 minutes without ending (time limit of the preferences)."},
        {ended(ProcessEnd::TimedOut, 60000), false,
         "The assembler TORVEX was stopped after 1 minute without ending (time limit of the preferences)."},
        {ended(ProcessEnd::TimedOut, 90000), false,
         "The assembler TORVEX was stopped after 90 seconds without ending (time limit of the preferences)."},
        {ended(ProcessEnd::TimedOut, 600000), true,
         "L'assembleur TORVEX a été arrêté après 10 minutes sans avoir fini (limite de temps des préférences)."},
        {ended(ProcessEnd::Cancelled), false, "The assembler TORVEX was stopped by Cancel before it ended."},
        {ended(ProcessEnd::Cancelled, -1, SIGTERM), false,
         "The assembler TORVEX was stopped because Veldrin was told to stop (SIGTERM)."},
        {ended(ProcessEnd::Cancelled, -1, SIGINT), true,
         "L'assembleur TORVEX a été arrêté parce que Veldrin a reçu l'ordre de s'arrêter (SIGINT)."},
        {ended(ProcessEnd::Crashed, -1, 0, SIGKILL), false,
         "The assembler TORVEX was ended by signal 9 (" + killed + ")."},
        {ended(ProcessEnd::Finished), false, QString()},
        {ended(ProcessEnd::NotStarted), false, QString()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ToolEndText(c.result, AssemblerToolName(), c.french), c.text);
    EXPECT_EQ(ToolEndText(ended(ProcessEnd::Cancelled), DisassemblerToolName(), true),
              QStringLiteral("Le désassembleur ScDis a été arrêté par Annuler avant d'avoir fini."));
    // In French a single second is singular, and a time under one second stays in milliseconds.
    EXPECT_EQ(DurationText(1000, true), QStringLiteral("1 seconde"));
    EXPECT_EQ(DurationText(200, false), QStringLiteral("200 milliseconds"));
}
