/*
 * Checks how the build pipeline starts external programs: the simulator for each version, a
 * configured runner, the text editor and the compilation log viewer. The Launch fixture creates a
 * simulator folder whose name holds blanks and shell syntax, puts an upper-case SCENERY.CFG in it
 * and installs an editor program. context() bundles the fixture's preferences, process runner,
 * message sink, prompter and progress into the BuildContext each call takes. Standins::calls
 * records every started program's working folder and arguments. Because the tests read those
 * records only after the launch call returns, they poll them through waitForCalls. Errors are read
 * back from the RecordingSink.
 */
#include "PipelineSupport.h"

#include "generator/BuildPipeline.h"
#include "model/Version.h"
#include "settings/Preferences.h"

#include <QTest>

using namespace veldrin;
using namespace pipetest;

namespace {

class Launch : public ::testing::Test
{
protected:
    Launch()
    {
        // If a shell ever interpreted this folder name, it would create x in the tools root.
        // EachSimulatorStartsInItsFolder checks that x never appears.
        simFolder = tools.root() + QStringLiteral("/Flight Sim; $(touch x)");
        QDir().mkpath(simFolder);
        // The upper-case name lets TheEditorShowsTheSimulatorFilesWithoutTheRunner check that the
        // file is opened by its real letter case.
        QFile::copy(sourceFile("tests/standins/simulator/Scenery.cfg"), simFolder + "/SCENERY.CFG");
        prefs = DefaultPreferences(tools.folder());
        prefs.FSDirectory = simFolder;
        editor = tools.install("editor");
        prefs.TextEditor = editor;
    }

    BuildContext context()
    {
        BuildContext ctx{prefs, runner, sink, prompter, progress};
        ctx.compileWaitMs = 0;
        return ctx;
    }

    static bool waitForCalls(const QString &program, size_t count = 1)
    {
        // qWaitFor keeps processing events until the predicate holds or 10000 ms pass. It returns
        // false on timeout, which the callers turn into a failed ASSERT.
        return QTest::qWaitFor([&] { return Standins::calls(program).size() >= count; }, 10000);
    }

    Standins tools;
    QString simFolder;
    QString editor;
    Preferences prefs;
    QProcessRunner runner;
    testsupport::RecordingSink sink;
    testsupport::ScriptedPrompter prompter;
    TestProgress progress;
};

} // namespace

TEST_F(Launch, EachSimulatorStartsInItsFolder)
{
    // Each version is paired with its executable name in the letter case installed for it.
    struct Case
    {
        int version;
        const char *program;
    } const cases[] = {
        {kFs51, "FS.EXE"}, {kFs95, "fltsim95.exe"}, {kFs98, "FLTSIM98.EXE"}, {kFs2000, "fs2000.exe"},
        {kCombatFs, "combatfs.exe"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.program);
        // Each iteration installs another executable into the same folder, and earlier ones stay
        // there.
        const QString program = tools.install("flightsim", c.program, simFolder);
        prefs.FSVersion = c.version;
        EXPECT_EQ(SimulatorProgram(c.version, simFolder), program);
        BuildContext ctx = context();
        EXPECT_TRUE(LaunchSimulator(ctx));
        ASSERT_TRUE(waitForCalls(program));
        // The simulator runs with the simulator folder as its working folder and gets no
        // arguments.
        EXPECT_EQ(Standins::calls(program)[0].cwd, simFolder);
        EXPECT_TRUE(Standins::calls(program)[0].args.isEmpty());
    }
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_FALSE(QFileInfo::exists(tools.root() + "/x"));
}

TEST_F(Launch, TheRunnerStartsTheSimulator)
{
    const QString runnerPath = tools.install("runner");
    const QString program = tools.install("flightsim", "fs2000.exe", simFolder);
    prefs.FSVersion = kFs2000;
    QProcessRunner viaRunner(runnerPath);
    BuildContext ctx{prefs, viaRunner, sink, prompter, progress};
    ctx.compileWaitMs = 0;
    EXPECT_TRUE(LaunchSimulator(ctx));
    ASSERT_TRUE(waitForCalls(runnerPath));
    // Through a runner, the runner is started with the simulator's full path as its only argument.
    EXPECT_EQ(Standins::calls(runnerPath)[0].args, QStringList{program});
    ASSERT_TRUE(waitForCalls(program));
}

TEST_F(Launch, AMissingSimulatorIsNamed)
{
    struct Case
    {
        int version;
        QString text;
    } const cases[] = {
        {kFs95, "Cannot run FS95 : " + simFolder + "/fltsim95.exe doesn't exist."},
        {kFs98, "Cannot run FS98 : " + simFolder + "/fltsim98.exe doesn't exist."},
        {kFs2000, "Cannot run FS2000 : " + simFolder + "/fs2000.exe doesn't exist."},
        {kCombatFs, "Cannot run Combat FS: " + simFolder + "/combatfs.exe doesn't exist."},
        {kFs51, "General error : \n\n  Number = 53\n  Description = The file " + simFolder
                    + "/fs.exe doesn't exist.\n  Source = Module1/BglRun"},
    };
    for (const Case &c : cases) {
        sink.messages.clear();
        prefs.FSVersion = c.version;
        BuildContext ctx = context();
        EXPECT_FALSE(LaunchSimulator(ctx));
        ASSERT_EQ(sink.messages.size(), 1u);
        EXPECT_EQ(sink.messages[0].text, c.text);
        EXPECT_EQ(sink.messages[0].icon, MessageIcon::Error);
        EXPECT_EQ(sink.messages[0].title, ErrorTitle());
    }
}

TEST_F(Launch, ASimulatorThatCannotStartNamesTheFileAtFault)
{
    prefs.FSVersion = kFs2000;
    const QString program = tools.install("flightsim", "fs2000.exe", simFolder);
    const QString missingRunner = tools.root() + "/bin/wine";
    const QString generalStart = "General error : \n\n  Number = 75\n  Description = ";
    const QString generalEnd = "\n  Source = Module1/BglRun";
    struct Case
    {
        const char *what;
        QString runner;
        bool executable;
        QString text;
    } const cases[] = {
        {"missing runner", missingRunner, true,
         "Cannot run FS2000 : " + missingRunner + " doesn't exist. Check the runner command in the preferences."},
        {"not executable, runner", tools.install("runner"), false, QString()},
        {"not executable, no runner", QString(), false,
         generalStart + "The file " + program + " is not executable. This is a Windows program: set the runner "
             "command (for example wine) in the preferences." + generalEnd},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        sink.messages.clear();
        // Permissions are reset on every iteration because an earlier case leaves the program
        // non-executable.
        QFile::setPermissions(program, c.executable ? QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                    : QFile::ReadOwner | QFile::WriteOwner);
        QProcessRunner withRunner(c.runner);
        BuildContext ctx{prefs, withRunner, sink, prompter, progress};
        // LaunchSimulator succeeds exactly in the case where no message is expected.
        EXPECT_EQ(LaunchSimulator(ctx), c.text.isEmpty());
        EXPECT_EQ(sink.texts(), c.text.isEmpty() ? QStringList{} : QStringList{c.text});
    }
}

TEST_F(Launch, TheEditorShowsTheSimulatorFilesWithoutTheRunner)
{
    const QString runnerPath = tools.install("runner");
    QProcessRunner viaRunner(runnerPath);
    BuildContext ctx{prefs, viaRunner, sink, prompter, progress};
    ctx.compileWaitMs = 0;
    EXPECT_TRUE(ViewSceneryCfg(ctx));
    EXPECT_TRUE(ViewSimulatorReadme(ctx));
    // The three calls start the editor directly even though a runner is configured, and the runner
    // must stay unused. StartTextEditor without files passes no arguments.
    EXPECT_TRUE(StartTextEditor(ctx));
    ASSERT_TRUE(waitForCalls(editor, 3));
    QList<QStringList> shown;
    for (const Call &c : Standins::calls(editor))
        shown << c.args;
    // The Scenery.cfg in the letter case it has; a file that is not there by the name asked.
    EXPECT_TRUE(shown.contains(QStringList{simFolder + "/SCENERY.CFG"}));
    EXPECT_TRUE(shown.contains(QStringList{simFolder + "/Readme.txt"}));
    EXPECT_TRUE(shown.contains(QStringList{}));
    EXPECT_TRUE(Standins::calls(runnerPath).empty());
    EXPECT_TRUE(sink.messages.empty());
}

TEST_F(Launch, TheCompilationLogWhenThereIsOne)
{
    GenerationState state;
    BuildContext ctx = context();
    // Without a source path the call fails. With one but no tvxerror.log beside it, the call fails
    // again and the second message is the information notice.
    EXPECT_FALSE(ViewCompilationLog(state, ctx));
    state.sourcePath = tools.root() + "/design folder/a.tvx";
    EXPECT_FALSE(ViewCompilationLog(state, ctx));
    ASSERT_EQ(sink.messages.size(), 2u);
    EXPECT_EQ(sink.messages[1].text, QStringLiteral("NO Compiler Error Log File Found..."));
    EXPECT_EQ(sink.messages[1].icon, MessageIcon::Information);
    EXPECT_EQ(sink.messages[1].title, ErrorTitle());

    // Once the log exists in the source file's folder, the editor is opened with its full path.
    testsupport::writeFileBytes(tools.root() + "/design folder/tvxerror.log", "x,y\r\n");
    EXPECT_TRUE(ViewCompilationLog(state, ctx));
    ASSERT_TRUE(waitForCalls(editor));
    EXPECT_EQ(Standins::calls(editor)[0].args, QStringList{tools.root() + "/design folder/tvxerror.log"});
}

TEST_F(Launch, AnEditorThatCannotStartIsReported)
{
    prefs.TextEditor = tools.path("no editor here");
    BuildContext ctx = context();
    // An editor path that does not exist makes the call fail with one shelled-process error.
    EXPECT_FALSE(StartTextEditor(ctx, {"a.txt"}));
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_TRUE(sink.messages[0].text.startsWith("Shelled process general error : "));
}
