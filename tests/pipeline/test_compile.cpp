/*
 * Tests CompileScenery together with the helpers that build its command, read its log and label
 * its progress window. CompileScenery runs the preferred assembler on the source named in
 * GenerationState and judges the run by the log and BGL it leaves. The fixture makes a design
 * folder whose name holds blanks and shell characters, writes a one-line source there and fills
 * the state's names and paths. Standins::setMode picks how the installed assembler behaves on its
 * next run. Standins::calls returns the arguments and working folder of each run, so the tests
 * check both the reports and exactly what was started.
 */
#include "PipelineSupport.h"

#include "generator/BuildPipeline.h"
#include "model/Version.h"
#include "settings/Preferences.h"

#include <csignal>
#include <sys/types.h>

using namespace veldrin;
using namespace pipetest;

namespace {

// Records each compile result window instead of showing it. When ctx.windows points here, a
// failure that the log reports is collected in shown and does not go to the sink.
class RecordingWindows final : public BuildWindows
{
public:
    void showCompileResult(const CompileResultTexts &t) override { shown.push_back(t); }
    std::vector<CompileResultTexts> shown;
};

// A design folder with blanks and shell characters, a source in it, and the
// stand-in assembler.
class Compile : public ::testing::Test
{
protected:
    Compile()
    {
        // A shell would expand $HOME and split at the semicolon, so matching arguments below show
        // that the paths are passed literally, without a shell.
        designFolder = tools.root() + QStringLiteral("/my designs/$HOME; rm -rf ~");
        QDir().mkpath(designFolder);
        torvex = tools.install("torvex");
        prefs = DefaultPreferences(tools.folder());
        prefs.COMPILERDirectory = torvex;
        state.sourceName = "lfpg.tvx";
        state.bglName = "lfpg.bgl";
        state.xclName = "lfpg.xcl";
        state.sourcePath = designFolder + "/lfpg.tvx";
        state.bglPath = designFolder + "/lfpg.bgl";
        state.xclPath = designFolder + "/lfpg.xcl";
        // Only the file's presence matters to most tests; ASourceThatIsNotThereIsABadFilename
        // removes it.
        testsupport::writeFileBytes(state.sourcePath, "Header( 1 48 47 3 2 )\r\n");
    }

    CompileResult compile()
    {
        BuildContext ctx{prefs, runner, sink, prompter, progress};
        // With windows set, a failed compile becomes a CompileResultTexts entry rather than a sink
        // message, as WithoutAWindowTheResultIsAMessage shows by leaving it unset.
        ctx.windows = &windows;
        ctx.compileWaitMs = 0;
        return CompileScenery(state, ctx);
    }

    // The log is expected beside the source, in the folder that is also the assembler's working
    // folder.
    QString logPath() const { return designFolder + "/tvxerror.log"; }

    Standins tools;
    QString designFolder;
    QString torvex;
    Preferences prefs;
    GenerationState state;
    QProcessRunner runner;
    testsupport::RecordingSink sink;
    testsupport::ScriptedPrompter prompter;
    TestProgress progress;
    RecordingWindows windows;
};

// Expected error for runs that started but left no usable log or BGL.
const QString kSevere = QStringLiteral("LFPG.BGL compilation : severe error. Please check all your settings or reinstall Veldrin");
// Expected error for a run that never started or whose log could not be found or read. A reason is
// appended to it when one is known.
const QString kNotStarted =
    QStringLiteral("TORVEX general compilation error : check in Options if TORVEX path is correct.");

} // namespace

TEST_F(Compile, ASuccessfulRunRunsInTheDesignFolderWithWholePaths)
{
    const CompileResult r = compile();
    EXPECT_EQ(r.status, CompileStatus::Succeeded);
    EXPECT_TRUE(state.lastBuildOk);
    EXPECT_EQ(state.buildStatusText, QStringLiteral("OK"));
    // The mode comp selects the Compiling text that ProgressTexts builds from the BGL name.
    EXPECT_EQ(state.progressMode, QStringLiteral("comp"));
    EXPECT_EQ(progress.text, QStringLiteral("Compiling : lfpg.bgl"));
    // A good run enables both the copy of the BGL and the distribution list.
    EXPECT_EQ(r.copyBglEnabled, true);
    EXPECT_EQ(r.distributionListEnabled, true);
    EXPECT_TRUE(sink.messages.empty()) << sink.texts().join(" | ").toStdString();
    EXPECT_TRUE(windows.shown.empty());

    const std::vector<Call> calls = Standins::calls(torvex);
    ASSERT_EQ(calls.size(), 1u);
    // The program's path holds "TORVEX" after its first character: " -l" comes
    // before the switches "-l" and "-m" of the preferences.
    EXPECT_EQ(calls[0].args, (QStringList{state.sourcePath, state.bglPath, "-l", "-l", "-m"}));
    // It ran in the design folder, a writable one, and its log is there, not
    // in the program folder.
    EXPECT_EQ(calls[0].cwd, designFolder);
    EXPECT_EQ(r.logPath, logPath());
    EXPECT_TRUE(QFileInfo::exists(logPath()));
    // tools.path names a file in the program folder, which must stay free of the log.
    EXPECT_FALSE(QFileInfo::exists(tools.path("tvxerror.log")));
    EXPECT_TRUE(testsupport::readFileBytes(state.bglPath).startsWith("STAND-IN BGL"));
}

TEST_F(Compile, OkInAnyCaseCounts)
{
    // In oklower mode the log reports the status in lower case. buildStatusText keeps it as
    // written, while success is judged without regard to case.
    Standins::setMode(torvex, "oklower");
    EXPECT_EQ(compile().status, CompileStatus::Succeeded);
    EXPECT_EQ(state.buildStatusText, QStringLiteral("ok"));
    EXPECT_TRUE(state.lastBuildOk);
}

TEST_F(Compile, AFailureShowsTheCompileResultWindow)
{
    // Language 0 selects the English texts; CompileResultWindowTexts is called with 1 further down
    // for the French ones.
    prefs.Language = 0;
    Standins::setMode(torvex, "fail");
    const CompileResult r = compile();
    EXPECT_EQ(r.status, CompileStatus::Failed);
    EXPECT_FALSE(state.lastBuildOk);
    // The status text is the last log field, which in fail mode carries the assembler's error
    // line.
    EXPECT_EQ(state.buildStatusText, QStringLiteral("Error 12 line 40: unknown command"));
    ASSERT_EQ(windows.shown.size(), 1u);
    const CompileResultTexts &t = windows.shown[0];
    EXPECT_EQ(t.title, QStringLiteral("Veldrin"));
    EXPECT_EQ(t.label, QStringLiteral("LFPG.BGL Torvex compilation status : Error 12 line 40: unknown command\n"
                                      "Press View Errors to see details on the problem."));
    // An ampersand marks the keyboard accelerator of each button.
    EXPECT_EQ(t.buttons, (std::array<QString, 3>{"&View errors", "View &source", "&Ok"}));
    EXPECT_EQ(t.logPath, logPath());
    EXPECT_EQ(t.sourcePath, state.sourcePath);
    // Unlike the failures of EveryFailedRunIsReportedAsAFailure, an error the log reports leaves
    // the copy and distribution list enabled.
    EXPECT_EQ(r.copyBglEnabled, true);
    EXPECT_EQ(r.distributionListEnabled, true);
    EXPECT_TRUE(sink.messages.empty());

    // A 50-character status shows the label's limit: a line break follows the first 40 characters,
    // and no run of 41 appears.
    state.buildStatusText = QString(50, u'x');
    const CompileResultTexts french = CompileResultWindowTexts(state, logPath(), 1);
    EXPECT_EQ(french.buttons, (std::array<QString, 3>{"&Voir erreurs", "Voir &Source", "&Ok"}));
    EXPECT_TRUE(french.label.contains(QString(40, u'x') + u'\n'));
    EXPECT_FALSE(french.label.contains(QString(41, u'x')));
}

TEST_F(Compile, WithoutAWindowTheResultIsAMessage)
{
    Standins::setMode(torvex, "fail");
    BuildContext ctx{prefs, runner, sink, prompter, progress};
    ctx.compileWaitMs = 0;
    // Without ctx.windows the same failure is one sink message that begins with the label text the
    // window would show.
    EXPECT_EQ(CompileScenery(state, ctx).status, CompileStatus::Failed);
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_TRUE(sink.messages[0].text.startsWith("LFPG.BGL Torvex compilation status : Error 12"));
}

// Each way a run can go wrong leaves lastBuildOk clear and says so.
TEST_F(Compile, EveryFailedRunIsReportedAsAFailure)
{
    // Each mode is one way a run goes wrong. Only the missing log counts as NotStarted, the rest
    // as SevereError, and none leaves the BGL copy enabled.
    struct Case
    {
        const char *mode;
        CompileStatus status;
        QString message;
        bool copyEnabled;
    } const cases[] = {
        {"nolog", CompileStatus::NotStarted, kNotStarted, false},
        {"emptylog", CompileStatus::SevereError, kSevere, false},
        {"crash", CompileStatus::SevereError, kSevere, false},
        {"badexit", CompileStatus::SevereError, kSevere, false},
        {"nobgl", CompileStatus::SevereError, kSevere, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode);
        sink.messages.clear();
        Standins::setMode(torvex, c.mode);
        // lastBuildOk is set before each run, so each case shows that the failure clears it rather
        // than leaving an earlier value.
        state.lastBuildOk = true;
        const CompileResult r = compile();
        EXPECT_EQ(r.status, c.status);
        EXPECT_FALSE(state.lastBuildOk);
        EXPECT_EQ(r.copyBglEnabled, c.copyEnabled);
        ASSERT_EQ(sink.messages.size(), 1u) << sink.texts().join(" | ").toStdString();
        EXPECT_EQ(sink.messages[0].text, c.message);
        EXPECT_EQ(sink.messages[0].icon, MessageIcon::Error);
        EXPECT_EQ(sink.messages[0].title, ErrorTitle());
        // These failures go to the sink with an error icon even though a window is set; the window
        // is only for a status read from the log.
        EXPECT_TRUE(windows.shown.empty());
    }
}

TEST_F(Compile, WhatAnEarlierRunLeftNeverCounts)
{
    // A log saying OK and a BGL from before; this run writes neither.
    ASSERT_TRUE(testsupport::writeFileBytes(logPath(), "old,                          OK\r\n"));
    ASSERT_TRUE(testsupport::writeFileBytes(state.bglPath, "old bgl"));
    state.exclusionFileName = "lfpg_exc.bgl";
    state.exclusionBglPath = designFolder + "/lfpg_exc.bgl";
    ASSERT_TRUE(testsupport::writeFileBytes(state.exclusionBglPath, "old exclusion"));
    Standins::setMode(torvex, "nolog");
    const CompileResult r = compile();
    EXPECT_EQ(r.status, CompileStatus::NotStarted);
    EXPECT_FALSE(state.lastBuildOk);
    EXPECT_EQ(sink.texts(), QStringList{kNotStarted});
    // The exclusion BGL of the earlier build is also gone after the run, although this run wrote
    // none.
    EXPECT_FALSE(QFileInfo::exists(state.exclusionBglPath));

    // A run that fails before writing its BGL does not leave the old one.
    Standins::setMode(torvex, "fail");
    ASSERT_TRUE(testsupport::writeFileBytes(state.bglPath, "old bgl"));
    compile();
    EXPECT_FALSE(QFileInfo::exists(state.bglPath));
}

TEST_F(Compile, AnAssemblerThatCannotStartIsReportedTwice)
{
    prefs.COMPILERDirectory = tools.path("TORVEX.EXE");   // not there
    const CompileResult r = compile();
    EXPECT_EQ(r.status, CompileStatus::NotStarted);
    EXPECT_FALSE(state.lastBuildOk);
    EXPECT_EQ(r.copyBglEnabled, false);
    // First comes an information message about the failed start, then the not-started error naming
    // the program file that is missing.
    ASSERT_EQ(sink.messages.size(), 2u);
    EXPECT_TRUE(sink.messages[0].text.startsWith("Shelled process general error : "));
    EXPECT_EQ(sink.messages[0].icon, MessageIcon::Information);
    EXPECT_EQ(sink.messages[1].text,
              kNotStarted + QStringLiteral(" The file ") + prefs.COMPILERDirectory + QStringLiteral(" doesn't exist."));
}

TEST_F(Compile, ASourceThatIsNotThereIsABadFilename)
{
    QFile::remove(state.sourcePath);
    const CompileResult r = compile();
    EXPECT_EQ(r.status, CompileStatus::BadFilename);
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].text,
              QStringLiteral("Internal Veldrin Error Setting up Compiler, Bad Filename\r\n") + state.sourcePath);
    EXPECT_EQ(sink.messages[0].title, QStringLiteral("Veldrin v2.60 Error"));
    EXPECT_EQ(sink.messages[0].icon, MessageIcon::Warning);
    // The source is checked before anything runs, so the assembler is never called and the warning
    // carries the missing path.
    EXPECT_TRUE(Standins::calls(torvex).empty());
}

TEST_F(Compile, TheRunnerStartsTheAssembler)
{
    const QString runnerPath = tools.install("runner");
    // Given a program path, QProcessRunner starts that program with the assembler's path as its
    // first argument, in the same working folder.
    QProcessRunner viaRunner(runnerPath);
    BuildContext ctx{prefs, viaRunner, sink, prompter, progress};
    ctx.windows = &windows;
    ctx.compileWaitMs = 0;
    EXPECT_EQ(CompileScenery(state, ctx).status, CompileStatus::Succeeded);
    ASSERT_EQ(Standins::calls(runnerPath).size(), 1u);
    EXPECT_EQ(Standins::calls(runnerPath)[0].args.first(), torvex);
    EXPECT_EQ(Standins::calls(runnerPath)[0].cwd, designFolder);
}

TEST_F(Compile, UnderWineTheAssemblerGetsWindowsPaths)
{
    const QString wine = tools.install("wine", {}, tools.root() + QStringLiteral("/wine"));
    QProcessRunner viaWine(wine);
    BuildContext ctx{prefs, viaWine, sink, prompter, progress};
    ctx.windows = &windows;
    ctx.compileWaitMs = 0;
    EXPECT_EQ(CompileScenery(state, ctx).status, CompileStatus::Succeeded) << sink.texts().join(" | ").toStdString();
    const std::vector<Call> calls = Standins::calls(wine);
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_GE(calls[0].args.size(), 3);
    // Windows form of a path: Z: followed by the Unix path with each slash turned into a
    // backslash, so /d/lfpg.tvx becomes Z:\d\lfpg.tvx.
    auto windowsForm = [](QString path) { return QStringLiteral("Z:") + path.replace(u'/', u'\\'); };
    EXPECT_EQ(calls[0].args[0], torvex);   // wine takes the program by its Unix path
    EXPECT_EQ(calls[0].args[1], windowsForm(state.sourcePath));
    EXPECT_EQ(calls[0].args[2], windowsForm(state.bglPath));
    // The switches pass through unchanged; only the source and BGL paths are translated.
    EXPECT_EQ(calls[0].args.mid(3), (QStringList{"-l", "-l", "-m"}));
    EXPECT_EQ(calls[0].cwd, designFolder);
    // The assembler reached the files through them.
    EXPECT_TRUE(QFileInfo(state.bglPath).isFile());
}

TEST_F(Compile, AnAssemblerThatCannotStartNamesTheFileAtFault)
{
    // startFailures gives, for the assembler name, several failing setups. Each holds the program
    // and runner to use and the reason and file that the error message must name.
    for (const StartFailure &c : startFailures(tools, "torvex")) {
        SCOPED_TRACE(c.what);
        sink.messages.clear();
        prefs.COMPILERDirectory = c.program;
        QProcessRunner withRunner(c.runner);
        BuildContext ctx{prefs, withRunner, sink, prompter, progress};
        ctx.compileWaitMs = 0;
        EXPECT_EQ(CompileScenery(state, ctx).status, CompileStatus::NotStarted);
        ASSERT_EQ(sink.messages.size(), 2u);
        EXPECT_TRUE(sink.messages[0].text.startsWith("Shelled process general error : "));
        EXPECT_EQ(sink.messages[1].text, kNotStarted + u' ' + c.reason);
        // The message's file field carries the path that the reason refers to, so the message can
        // point at it.
        EXPECT_EQ(sink.messages[1].file, c.file);
        EXPECT_EQ(sink.messages[1].icon, MessageIcon::Error);
    }
}

TEST_F(Compile, CancellingStopsTheAssembler)
{
    Standins::setMode(torvex, "hang");
    // The progress object asks to cancel on its third poll, while the hanging assembler is still
    // running.
    progress.cancelAfterPolls = 3;
    const CompileResult r = compile();
    EXPECT_EQ(r.status, CompileStatus::Cancelled);
    EXPECT_FALSE(state.lastBuildOk);
    // A cancelled run counts as failed and leaves the BGL copy disabled.
    EXPECT_EQ(r.copyBglEnabled, false);
}

// CompilerCommand returns the program, source and BGL, then an extra -l when TORVEX occurs in the
// path in any letter case after the first character. After those come the preference switches,
// with empty ones dropped and each split at runs of blanks. In the last check, {"-l", "", "-x
// -y"} gives -l, -x and -y.
TEST(CompilerCommand, TheExtraSwitchAndTheSwitchesOfThePreferences)
{
    // Three empty switches add nothing, so only the extra -l can follow the two paths.
    const std::array<QString, 3> none{};
    struct Case
    {
        const char *program;
        bool extraL;
    } const cases[] = {
        {"C:/TORVEX/ASM.EXE", true},     // TORVEX in the folder part
        {"/opt/tools/torvex", true},
        {"TORVEX.EXE", false},           // at the first character only
        {"torvex", false},
        {"/opt/asm/assembler.exe", false},
    };
    for (const Case &c : cases) {
        QStringList expected{c.program, "/d/a b.tvx", "/d/a b.bgl"};
        if (c.extraL)
            expected << "-l";
        EXPECT_EQ(CompilerCommand(c.program, none, "/d/a b.tvx", "/d/a b.bgl"), expected) << c.program;
    }
    EXPECT_EQ(CompilerCommand("asm", {"-l", "", "-x  -y"}, "s", "b"), (QStringList{"asm", "s", "b", "-l", "-x", "-y"}));
}

TEST(CompileLog, TheLastFieldFromItsTwentySeventhCharacter)
{
    struct Case
    {
        QByteArray log;
        std::optional<QString> last;
    } const cases[] = {
        {"", std::nullopt},
        {"\r\n  \r\n", std::nullopt},
        {"a,b\r\n", QString("b")},
        {"first line\r\nx,  spaced field  \r\n\r\n", QString("spaced field")},
        {"x,\"quoted, with comma\"\r\n", QString("quoted, with comma")},
        {"only", QString("only")},
        {"a,b,\n", QString()},
        {"one\rtwo\nthree", QString("three")},
    };
    // LastLogField takes the last line that is not blank, with CR or LF ending a line. It splits
    // that line at commas outside double quotes and returns the last field trimmed. A log with no
    // such line gives nullopt, and a trailing comma gives an empty field rather than nullopt.
    for (const Case &c : cases)
        EXPECT_EQ(LastLogField(c.log), c.last) << c.log.toStdString();
    // BuildStatusOf keeps the trimmed text from the 27th character on. In the sample, 26
    // characters come before OK, and the 5-character line gives an empty status.
    EXPECT_EQ(BuildStatusOf(QStringLiteral("Status of the assembly    OK")), QStringLiteral("OK"));
    EXPECT_EQ(BuildStatusOf(QStringLiteral("short")), QString());
}

TEST(CompileLog, ItsPlaceIsTheSourceFolder)
{
    GenerationState state;
    // With no source path there is no log path, not a log in the current folder.
    EXPECT_TRUE(CompileLogPath(state).isEmpty());
    state.sourcePath = "/designs/a b/x.tvx";
    EXPECT_EQ(CompileWorkingFolder(state), QStringLiteral("/designs/a b"));
    EXPECT_EQ(CompileLogPath(state), QStringLiteral("/designs/a b/tvxerror.log"));
}

TEST(ProgressWindow, TextsByMode)
{
    // ProgressTexts maps a mode and a file name to the window's two lines and whether its bar
    // shows. Both comp and unpack hide the bar.
    EXPECT_EQ(ProgressTexts("comp", "lfpg.bgl").upper, QStringLiteral("Compiling : lfpg.bgl"));
    EXPECT_EQ(ProgressTexts("comp", "lfpg.bgl").lower, QStringLiteral("in progress..."));
    EXPECT_FALSE(ProgressTexts("comp", "lfpg.bgl").barVisible);
    EXPECT_EQ(ProgressTexts("load", "a.vdn").upper, QStringLiteral("Loading VDN : a.vdn"));
    EXPECT_TRUE(ProgressTexts("load", "a.vdn").lower.isEmpty());
    EXPECT_EQ(ProgressTexts("gen", "a.tvx").upper, QStringLiteral("Creating Source Code File a.tvx"));
    EXPECT_EQ(ProgressTexts("unpack", "").upper, QStringLiteral("Unpacking texture file."));
    EXPECT_FALSE(ProgressTexts("unpack", "").barVisible);
}

TEST_F(Compile, ALogThatIsThereButCannotBeReadSaysWhyOnASecondLine)
{
    struct Case
    {
        const char *mode;
        QString reason;
    } const cases[] = {
        {"logfolder", QStringLiteral(" is not a regular file (a folder, a FIFO or a device), so it was not read.")},
        {"logfifo", QStringLiteral(" is not a regular file (a folder, a FIFO or a device), so it was not read.")},
        {"hugelog", QStringLiteral(" is larger than 16 MB, so it was not read.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode);
        sink.messages.clear();
        // Each mode leaves something at the log path that exists but is refused. The run counts as
        // NotStarted, and the reason is added on a second line after the log's path.
        Standins::setMode(torvex, c.mode);
        const CompileResult r = compile();
        EXPECT_EQ(r.status, CompileStatus::NotStarted);
        EXPECT_FALSE(state.lastBuildOk);
        ASSERT_EQ(sink.messages.size(), 1u) << sink.texts().join(" | ").toStdString();
        EXPECT_EQ(sink.messages[0].text, kNotStarted + QStringLiteral("\nThe log file ") + logPath() + c.reason);
        EXPECT_EQ(sink.messages[0].icon, MessageIcon::Error);
        // What this run left goes before the next one.
        QDir(logPath()).removeRecursively();
        // removeRecursively clears a folder left at the log path and QFile::remove clears a FIFO
        // or a file.
        QFile::remove(logPath());
    }
}

TEST_F(Compile, AnAssemblerThatNeverEndsIsStoppedAtTheTimeLimitAndNamed)
{
    Standins::setMode(torvex, "forever");
    // ToolTimeLimit is in seconds, as 1 second in the expected text shows. The assembler in
    // forever mode never ends by itself, so only the limit stops it.
    prefs.ToolTimeLimit = 1;
    struct Case
    {
        int language;
        QString text;
    } const cases[] = {
        {0, QStringLiteral("The assembler TORVEX was stopped after 1 second without ending (time limit of the "
                           "preferences).")},
        {1, QStringLiteral("L'assembleur TORVEX a été arrêté après 1 seconde sans avoir fini (limite de temps des "
                           "préférences).")},
    };
    for (const Case &c : cases) {
        sink.messages.clear();
        prefs.Language = c.language;
        const CompileResult r = compile();
        // A time-out is reported as Cancelled, and ProcessEnd::TimedOut tells it apart from a
        // user's cancel.
        EXPECT_EQ(r.status, CompileStatus::Cancelled);
        EXPECT_EQ(r.process.end, ProcessEnd::TimedOut);
        EXPECT_FALSE(state.lastBuildOk);
        EXPECT_EQ(sink.texts(), QStringList{c.text});
        EXPECT_EQ(sink.messages[0].icon, MessageIcon::Error);
        // The stand-in itself was ended, not only waited for.
        const pid_t pid = testsupport::readFileBytes(torvex + ".pid").trimmed().toInt();
        ASSERT_GT(pid, 0);
        EXPECT_NE(::kill(pid, 0), 0);
    }
}

TEST_F(Compile, CancelSaysWhichToolItStopped)
{
    Standins::setMode(torvex, "hang");
    progress.cancelAfterPolls = 3;
    compile();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("The assembler TORVEX was stopped by Cancel before it ended.")});
    // A cancel asked for by the user is an Information message, while the time limit of the
    // previous test gives an Error.
    EXPECT_EQ(sink.messages[0].icon, MessageIcon::Information);
}

TEST(ProgressWindow, CancelIsNamedAsTheStopMessagesNameIt)
{
    EXPECT_TRUE(ProgressTexts("comp", "lfpg.bgl").cancelCaption.isEmpty());   // "Cancel"
    // Language 1 gives the French caption, while the upper text stays as in English.
    EXPECT_EQ(ProgressTexts("comp", "lfpg.bgl", 1).cancelCaption, QStringLiteral("Annuler"));
    EXPECT_EQ(ProgressTexts("comp", "lfpg.bgl", 1).upper, QStringLiteral("Compiling : lfpg.bgl"));
}
