#pragma once

// Running outside programs: the assembler, the linker, the disassembler, the
// simulator and the text editor. A program is always started with an argument
// list, never through a shell, so that paths with blanks or shell characters
// reach it whole.

#include "Interaction.h"

#include <QString>
#include <QStringList>

class QProcess;

namespace veldrin {

struct ProcessRequest
{
    // An argument that names a file or folder: arguments[index], whose first
    // `switchLength` characters are switch text before the path ("/F" + path).
    struct PathArgument
    {
        qsizetype index = 0;
        qsizetype switchLength = 0;
        bool operator==(const PathArgument &) const = default;
    };

    QString program;
    QStringList arguments;
    // The arguments that are paths. A runner that runs Windows programs (wine)
    // hands them over in their Windows form; see WindowsPathForm.
    QList<PathArgument> pathArguments;
    QString workingFolder;       // the folder the program starts in; empty: ours
    bool throughRunner = true;   // place the runner command (e.g. "wine") before the program
    int extraWaitMs = 0;         // RunAndWait: pause after the program ended
    int timeoutMs = -1;          // RunAndWait: stop the program after this time; below 0: no limit

    // Appends a plain argument (a switch, a name).
    void addArgument(const QString &argument) { arguments << argument; }
    void addArguments(const QStringList &words) { arguments << words; }
    // Appends a path, after `switchText` in the same argument when that is given.
    void addPath(const QString &path, const QString &switchText = QString())
    {
        pathArguments.append({arguments.size(), switchText.size()});
        arguments << switchText + path;
    }
};

enum class ProcessEnd {
    NotStarted,   // the program could not be started
    Finished,     // it ended by itself; exitCode holds its code
    Crashed,      // it was ended by a signal or a fault
    TimedOut,     // it ran longer than timeoutMs and was stopped
    Cancelled,    // the user cancelled and it was stopped
};

// Why a program was not started.
enum class StartProblem {
    None,
    Missing,           // the file is not there (a bare name: not found on PATH)
    NotExecutable,     // the file is there but may not be executed
    NotRunnable,       // the file is there but this system cannot run it (a Windows program, say)
    NoWorkingFolder,   // the folder to start in is not there
};

struct ProcessResult
{
    ProcessEnd end = ProcessEnd::NotStarted;
    int exitCode = -1;
    StartProblem problem = StartProblem::None;
    QString problemFile;           // the file (or folder) the problem is about, as the request or runner names it
    bool runnerAtFault = false;    // problemFile is the runner, not the program
    bool windowsProgram = false;   // the program is a Windows program and was started without a runner
    QString errorText;             // the system's own words for a failure
    QString commandLine;           // what was started, as a readable line
    int crashSignal = 0;           // Crashed: the signal that ended it, when known
    int stopSignal = 0;            // Cancelled because this program was told to stop (SIGTERM...)
    int timeoutMs = -1;            // TimedOut: the limit it ran into

    bool started() const { return end != ProcessEnd::NotStarted; }
    // Not started because a file (the runner or the program) is not there.
    bool fileMissing() const { return problem == StartProblem::Missing; }
    // Not started because the program file itself is not there.
    bool programMissing() const { return fileMissing() && !runnerAtFault; }
    // Ended by itself with exit code 0.
    bool succeeded() const { return end == ProcessEnd::Finished && exitCode == 0; }
};

// Why a program did not start, as sentences for the user: "The file X doesn't
// exist.", "... is not executable.", "... is not a program this system can
// run.", a pointer to the runner setting when the runner is at fault, and a
// hint to set a runner when a Windows program was started without one. Empty
// for a result that started.
QString StartProblemText(const ProcessResult &result);
// Its two parts: the first sentence, and the advice after it (each sentence
// with a blank before it; empty when there is none).
QString StartProblemReason(const ProcessResult &result);
QString StartProblemAdvice(const ProcessResult &result);

class ProcessRunner
{
public:
    virtual ~ProcessRunner() = default;
    // Starts the program and waits for its end (then for extraWaitMs). While
    // waiting, events are processed so that a window stays alive, and the
    // progress is polled: when it reports a cancel, the time limit passes or
    // this program is told to stop (StopSignals.h), the program is stopped
    // with everything it started (its process group): asked to end first,
    // then killed.
    virtual ProcessResult RunAndWait(const ProcessRequest &request, Progress *progress = nullptr) = 0;
    // Starts the program and returns at once; the result is NotStarted or Finished
    // (with exit code 0) for a program that started.
    virtual ProcessResult StartDetached(const ProcessRequest &request) = 0;
};

// Runs programs with QProcess. The runner command (from the preferences) is
// split into program and arguments and placed before every request that asks
// for it. Standard input, output and error of the programs are discarded.
class QProcessRunner final : public ProcessRunner
{
public:
    explicit QProcessRunner(const QString &runnerCommand = QString());

    ProcessResult RunAndWait(const ProcessRequest &request, Progress *progress = nullptr) override;
    ProcessResult StartDetached(const ProcessRequest &request) override;

    // The program and arguments that a request actually starts: the runner's
    // words first when the request asks for it, and the path arguments in their
    // Windows form when the runner is Wine.
    QStringList commandOf(const ProcessRequest &request) const;
    const QStringList &runner() const { return m_runner; }

private:
    // Checks the program and working folder and sets the process up; false, with
    // the reason in `result`, when the request cannot start.
    bool prepare(const ProcessRequest &request, QProcess &process, ProcessResult &result) const;
    bool viaRunner(const ProcessRequest &request) const;
    // Marks `result` as not started for `problem` with the runner or the program.
    void fail(const ProcessRequest &request, StartProblem problem, bool runnerAtFault, ProcessResult &result) const;
    // The system refused to start what prepare() let through.
    void failedToStart(const ProcessRequest &request, const QString &systemText, ProcessResult &result) const;

    QStringList m_runner;
    bool m_windowsPaths = false;
};

// Whether a runner command runs Windows programs through Wine: its program is
// "wine" or "wine64" (by file name, so "/usr/bin/wine" too).
bool RunnerTakesWindowsPaths(const QStringList &runner);

// A path in the form a Windows program under Wine reads it: "Z:" and the
// absolute path with "/" turned into "\" ("/home/a b/x.bgl" gives
// "Z:\home\a b\x.bgl"). A relative path is taken from `baseFolder` (our
// current folder when that is empty). A path that is already a Windows path
// (a drive letter and ":", or "\\server") is kept; an empty one stays empty.
QString WindowsPathForm(const QString &path, const QString &baseFolder = QString());

// Whether a file is a Windows program: its name ends in .exe, .com or .bat
// (any case) or its first two bytes are "MZ".
bool IsWindowsProgram(const QString &path);

// Whether a program named as typed could be started: a path must name an
// executable file (relative paths start in the working folder), a bare name
// must be an executable on PATH.
StartProblem ProgramStartProblem(const QString &program, const QString &workingFolder = QString());

// A program text typed by the user (a runner, a text editor): the whole text
// when it names an existing file (paths may hold blanks), otherwise the text
// split into words, with double quotes grouping words. Empty for a blank text.
QStringList SplitProgramText(const QString &text);

// Switches typed by the user, each field split into words as above; empty
// fields give nothing.
QStringList SplitSwitches(const QStringList &fields);

// A command as a readable line: words joined by blanks, those with blanks or
// quotes inside double quotes. For messages only; it is never run.
QString DisplayCommandLine(const QStringList &command);

// An outside tool as the messages name it, in English and French.
struct ToolName
{
    QString english;   // "The assembler TORVEX"
    QString french;    // "L'assembleur TORVEX"
};
ToolName AssemblerToolName();
ToolName DisassemblerToolName();

// A time as the messages give it: "10 minutes", "1 minute", "90 seconds"
// ("secondes" in French); below a second, in milliseconds.
QString DurationText(int ms, bool french);

// Why a tool that started did not end by itself, as one sentence: stopped at
// the time limit of the preferences, by Cancel, because this program was told
// to stop, or ended by a signal. Empty for a tool that ended by itself or did
// not start.
QString ToolEndText(const ProcessResult &result, const ToolName &tool, bool french);

// "Shelled process general error : " followed by the command line.
QString ShelledProcessErrorText(const QString &commandLine);

// RunAndWait that tells the user when the program could not be started: the
// message above (information icon, the usual error title).
ProcessResult RunAndWaitReporting(ProcessRunner &runner, const ProcessRequest &request, MessageSink &sink,
                                  Progress *progress = nullptr);

// The file of that name in a folder, found without regard to letter case when
// there is no exact match (files made for Windows keep any case). Empty when
// there is none.
QString FindFileNoCase(const QString &folder, const QString &name);
// The same for a folder of one name part ("Texture").
QString FindFolderNoCase(const QString &folder, const QString &name);

} // namespace veldrin
