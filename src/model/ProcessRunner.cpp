/*
 * Runs external programs and turns their outcome into texts. commandOf builds the command,
 * optionally prefixed by the runner command, with chosen arguments rewritten as Windows paths when
 * the runner is wine. prepare checks the program, the runner and the working folder before
 * anything starts, and fail records in the ProcessResult which of them is at fault. RunAndWait
 * starts the program as leader of its own process group and polls for cancellation, stop signals
 * and the timeout, stopping the whole group when one comes. The other functions build user texts
 * from a result and find files and folders without regard to letter case.
 */
#include "ProcessRunner.h"

#include "FileAccess.h"
#include "StopSignals.h"

#include "Version.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

#include <csignal>
#include <cstring>
#include <sys/types.h>
#include <unistd.h>

namespace veldrin {

namespace {

// Longest slice, in milliseconds, of every wait here, so a cancel, a stop signal or the end of a
// timeout is noticed at most this late.
constexpr int kPollMs = 50;
// How long a stopped program may take to end after it was asked to.
constexpr int kEndGraceMs = 2000;

bool isCancelled(const Progress *progress)
{
    return progress && progress->isCancelled();
}

// A program path as the started process sees it: relative paths start in the
// working folder.
QFileInfo programFile(const QString &program, const QString &workingFolder)
{
    // A relative program with no working folder stays relative, so QFileInfo resolves it against
    // the current folder.
    return QDir::isAbsolutePath(program) || workingFolder.isEmpty() ? QFileInfo(program)
                                                                   : QFileInfo(QDir(workingFolder), program);
}

// Whether a program can be executed as it is named: a path must name a file
// with execute permission; a bare name must be an executable on PATH.
StartProblem checkExecutable(const QString &program, const QString &workingFolder)
{
    if (program.isEmpty())
        return StartProblem::Missing;
    // A name without "/" is looked up on PATH; "./tool" contains "/" and is checked as a path.
    if (!program.contains(u'/'))
        return QStandardPaths::findExecutable(program).isEmpty() ? StartProblem::Missing : StartProblem::None;
    // The checks go from coarse to fine: a missing path gives Missing, a folder gives NotRunnable,
    // and a file without execute permission gives NotExecutable.
    const QFileInfo info = programFile(program, workingFolder);
    if (!info.exists())
        return StartProblem::Missing;
    if (!info.isFile())
        return StartProblem::NotRunnable;
    if (!info.isExecutable())
        return StartProblem::NotExecutable;
    return StartProblem::None;
}

void discardChannels(QProcess &process)
{
    // All three channels go to the null device, so nothing is buffered in memory and a program
    // that reads input sees end of file at once.
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
}

// Waits while keeping the event loop alive; returns early when `done` says so.
template <typename Done>
void waitAlive(int ms, const Progress *progress, Done done)
{
    QElapsedTimer clock;
    clock.start();
    // With ms below 0, only done, cancellation or a stop signal end the wait; otherwise slices of
    // at most kPollMs run until ms is used up, so 120 ms passes as 50, 50 and 20.
    while (!done() && !isCancelled(progress) && PendingStopSignal() == 0) {
        const qint64 left = ms < 0 ? kPollMs : qMin<qint64>(kPollMs, ms - clock.elapsed());
        if (left <= 0)
            break;
        // With an application object, a local event loop serves events and timers during each
        // slice; without one there is no loop to run, so the thread sleeps.
        if (QCoreApplication::instance()) {
            QEventLoop loop;
            QTimer::singleShot(int(left), &loop, &QEventLoop::quit);
            loop.exec();
        } else {
            QThread::msleep(quint64(left));
        }
    }
}

// Stops a running program and whatever it started: its process group (it
// leads one, see RunAndWait) is asked to end, then killed.
void stopProgram(QProcess &process)
{
    const qint64 pid = process.processId();
    // A pid above 0 means the program still runs; the negative pid addresses the group that
    // setpgid(0, 0) gave the program's own pid as its id.
    if (pid > 0)
        ::kill(-pid_t(pid), SIGTERM);
    else
        process.terminate();
    process.waitForFinished(kEndGraceMs);
    // The rest of the group, and the program itself when it did not end.
    if (pid > 0)
        ::kill(-pid_t(pid), SIGKILL);
    if (process.state() != QProcess::NotRunning)
        process.kill();
    process.waitForFinished(-1);
}

QString quoteWord(const QString &word)
{
    // For display only: an empty word, or one with a blank, tab or quote, is quoted with its inner
    // quotes escaped, so a b"c becomes "a b\"c".
    if (!word.isEmpty() && !word.contains(u' ') && !word.contains(u'\t') && !word.contains(u'"'))
        return word;
    QString quoted = word;
    quoted.replace(u'"', QLatin1String("\\\""));
    return u'"' + quoted + u'"';
}

QString searchNoCase(const QDir &dir, const QString &name)
{
    // The exact spelling wins; otherwise the first listed entry of any type that matches without
    // regard to case is taken.
    if (dir.exists(name))
        return dir.filePath(name);
    const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    return {};
}

} // namespace

// The runner text is split once here, and whether it takes Windows paths is fixed from its program
// name for the life of the object.
QProcessRunner::QProcessRunner(const QString &runnerCommand)
    : m_runner(SplitProgramText(runnerCommand)), m_windowsPaths(RunnerTakesWindowsPaths(m_runner))
{
}

bool QProcessRunner::viaRunner(const ProcessRequest &request) const
{
    // A request that asks for the runner runs the program directly when no runner command is set.
    return request.throughRunner && !m_runner.isEmpty();
}

QStringList QProcessRunner::commandOf(const ProcessRequest &request) const
{
    // For example, runner wine, program /x/tool.exe and argument "-o/out/a.bgl" with switchLength
    // 2 give wine /x/tool.exe -oZ:\out\a.bgl.
    QStringList command;
    if (!viaRunner(request))
        return command << request.program << request.arguments;
    command << m_runner << request.program;
    if (!m_windowsPaths)
        return command << request.arguments;
    // The program path stays as it is: Wine takes a Unix path for it.
    QStringList arguments = request.arguments;
    for (const ProcessRequest::PathArgument &p : request.pathArguments) {
        if (p.index < 0 || p.index >= arguments.size())
            continue;
        QString &argument = arguments[p.index];
        // The switch length is clamped, so a negative length converts the whole argument and a too
        // long one leaves it untouched, since WindowsPathForm keeps an empty path empty.
        const qsizetype cut = qBound<qsizetype>(0, p.switchLength, argument.size());
        argument = argument.left(cut) + WindowsPathForm(argument.mid(cut), request.workingFolder);
    }
    return command << arguments;
}

void QProcessRunner::fail(const ProcessRequest &request, StartProblem problem, bool runnerAtFault,
                          ProcessResult &result) const
{
    // Every failure leaves the result NotStarted, and problemFile names the working folder, the
    // runner program or the requested program, as the fault lies.
    result.end = ProcessEnd::NotStarted;
    result.problem = problem;
    result.runnerAtFault = runnerAtFault;
    if (problem == StartProblem::NoWorkingFolder)
        result.problemFile = request.workingFolder;
    else
        result.problemFile = runnerAtFault ? m_runner.first() : request.program;
    // A Windows program that is there but would not start by itself wants a runner.
    result.windowsProgram = !viaRunner(request) && !runnerAtFault
                            && (problem == StartProblem::NotExecutable || problem == StartProblem::NotRunnable)
                            && IsWindowsProgram(programFile(request.program, request.workingFolder).filePath());
    // A text set earlier (the system's text from failedToStart, or prepare's working-folder text)
    // is kept; the defaults fill only an empty one.
    if (result.errorText.isEmpty()) {
        switch (problem) {
        case StartProblem::Missing:
            result.errorText = QStringLiteral("File not found");
            break;
        case StartProblem::NotExecutable:
            result.errorText = QStringLiteral("Permission denied");
            break;
        default:
            result.errorText = QStringLiteral("Bad file format");
            break;
        }
    }
}

void QProcessRunner::failedToStart(const ProcessRequest &request, const QString &systemText,
                                   ProcessResult &result) const
{
    // The checks before the start passed, so the file that was executed is
    // there; what it holds is nothing this system runs (or it went meanwhile).
    const bool runner = viaRunner(request);
    // A failed start through a runner is laid to the runner, since the runner is the file that was
    // executed.
    const QString executed = runner ? m_runner.first() : request.program;
    // When the file now fails a check, that finer problem is reported instead of NotRunnable.
    StartProblem problem = checkExecutable(executed, request.workingFolder);
    if (problem == StartProblem::None)
        problem = StartProblem::NotRunnable;
    result.errorText = systemText;
    fail(request, problem, runner, result);
}

bool QProcessRunner::prepare(const ProcessRequest &request, QProcess &process, ProcessResult &result) const
{
    const QStringList command = commandOf(request);
    // The display line is set before any check, so even a request that never starts carries it, as
    // RunAndWaitReporting shows.
    result.commandLine = DisplayCommandLine(command);

    const bool runner = viaRunner(request);
    // The program must exist even when a runner starts it: a runner that cannot
    // find it would start and fail, and that is no start at all. A runner only
    // reads the program, so then it needs no execute permission, and a bare
    // name is the runner's to look up.
    if (request.program.isEmpty()) {
        fail(request, StartProblem::Missing, false, result);
        return false;
    }
    if (!runner) {
        const StartProblem problem = checkExecutable(request.program, request.workingFolder);
        if (problem != StartProblem::None) {
            fail(request, problem, false, result);
            return false;
        }
    } else {
        // Through a runner, only a program given as a path must be a regular file; a bare name is
        // not checked.
        if (request.program.contains(u'/') && !programFile(request.program, request.workingFolder).isFile()) {
            fail(request, StartProblem::Missing, false, result);
            return false;
        }
        const StartProblem problem = checkExecutable(m_runner.first(), request.workingFolder);
        if (problem != StartProblem::None) {
            fail(request, problem, true, result);
            return false;
        }
    }
    // The working folder is checked last; its text is set before fail, which then keeps it.
    if (!request.workingFolder.isEmpty() && !QFileInfo(request.workingFolder).isDir()) {
        result.errorText = QStringLiteral("Working folder not found: ") + request.workingFolder;
        fail(request, StartProblem::NoWorkingFolder, false, result);
        return false;
    }
    process.setProgram(command.first());
    process.setArguments(command.mid(1));
    if (!request.workingFolder.isEmpty())
        process.setWorkingDirectory(request.workingFolder);
    discardChannels(process);
    return true;
}

ProcessResult QProcessRunner::RunAndWait(const ProcessRequest &request, Progress *progress)
{
    ProcessResult result;
    QProcess process;
    if (!prepare(request, process, result))
        return result;
    // The program leads a process group of its own, so that stopping it stops
    // what it started too (a runner's program, a script's commands).
    process.setChildProcessModifier([] { ::setpgid(0, 0); });
    // A stop signal while the program runs ends it first (StopSignals.h).
    const StopSignalGuard stopGuard;
    process.start();
    if (!process.waitForStarted(-1)) {
        failedToStart(request, process.errorString(), result);
        return result;
    }

    QElapsedTimer clock;
    clock.start();
    bool timedOut = false;
    bool cancelled = false;
    // Cancellation and stop signals are checked before the timeout on each pass; a timeoutMs below
    // 0 means no limit.
    while (process.state() != QProcess::NotRunning) {
        if (isCancelled(progress) || PendingStopSignal() != 0) {
            cancelled = true;
            break;
        }
        if (request.timeoutMs >= 0 && clock.elapsed() >= request.timeoutMs) {
            timedOut = true;
            break;
        }
        if (QCoreApplication::instance()) {
            QEventLoop loop;
            QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
            QTimer::singleShot(kPollMs, &loop, &QEventLoop::quit);
            // The state is checked again before exec because the program may have finished before
            // the connect, and then only the timer would end the loop, a slice later.
            if (process.state() != QProcess::NotRunning)
                loop.exec();
        } else {
            process.waitForFinished(kPollMs);
        }
    }
    if (cancelled || timedOut) {
        stopProgram(process);
        result.end = cancelled ? ProcessEnd::Cancelled : ProcessEnd::TimedOut;
        result.errorText = cancelled ? QStringLiteral("Cancelled") : QStringLiteral("Timed out");
        // The signal is read after the stop; 0 means the cancel came from the progress.
        result.stopSignal = cancelled ? PendingStopSignal() : 0;
        // timeoutMs holds the limit only for a timeout, so ToolEndText can name it; otherwise it
        // is -1.
        result.timeoutMs = timedOut ? request.timeoutMs : -1;
        return result;
    }
    // The loop may have seen the state change before the finished signal.
    process.waitForFinished(-1);
    if (process.exitStatus() == QProcess::CrashExit) {
        result.end = ProcessEnd::Crashed;
        result.errorText = process.errorString();
        // On this system the exit code of a program ended by a signal is that signal.
        result.crashSignal = process.exitCode() > 0 ? process.exitCode() : 0;
    } else {
        result.end = ProcessEnd::Finished;
        result.exitCode = process.exitCode();
    }
    // The extra wait runs after the program ended and leaves the result as it is; only
    // cancellation or a stop signal cut it short.
    if (request.extraWaitMs > 0)
        waitAlive(request.extraWaitMs, progress, [] { return false; });
    return result;
}

ProcessResult QProcessRunner::StartDetached(const ProcessRequest &request)
{
    ProcessResult result;
    QProcess process;
    if (!prepare(request, process, result))
        return result;
    if (!process.startDetached()) {
        failedToStart(request, process.errorString(), result);
        return result;
    }
    // Finished with exit code 0 only means the program started; how it ends later is never seen,
    // and no process group or timeout applies.
    result.end = ProcessEnd::Finished;
    result.exitCode = 0;
    return result;
}

QString StartProblemReason(const ProcessResult &result)
{
    if (result.started())
        return {};
    const QString file = result.problemFile;
    QString text;
    switch (result.problem) {
    case StartProblem::Missing:
        text = QStringLiteral("The file ") + file + QStringLiteral(" doesn't exist.");
        break;
    case StartProblem::NotExecutable:
        text = QStringLiteral("The file ") + file + QStringLiteral(" is not executable.");
        break;
    case StartProblem::NotRunnable:
        text = QStringLiteral("The file ") + file + QStringLiteral(" is not a program this system can run.");
        break;
    case StartProblem::NoWorkingFolder:
        text = QStringLiteral("The folder ") + file + QStringLiteral(" doesn't exist.");
        break;
    // None means no check failed; the system's text is shown when there is one.
    case StartProblem::None:
        text = result.errorText.isEmpty() ? QStringLiteral("The program could not be started.") : result.errorText;
        break;
    }
    return text;
}

QString StartProblemAdvice(const ProcessResult &result)
{
    if (result.started())
        return {};
    QString text;
    if (result.runnerAtFault)
        text += QStringLiteral(" Check the runner command in the preferences.");
    if (result.windowsProgram)
        text += QStringLiteral(" This is a Windows program: set the runner command (for example wine) in the "
                               "preferences.");
    return text;
}

QString StartProblemText(const ProcessResult &result)
{
    return StartProblemReason(result) + StartProblemAdvice(result);
}

bool RunnerTakesWindowsPaths(const QStringList &runner)
{
    if (runner.isEmpty())
        return false;
    // Only the exact base names count: /usr/bin/wine and wine64 do, while wine-stable or Wine do
    // not.
    const QString name = QFileInfo(runner.first()).fileName();
    return name == u"wine" || name == u"wine64";
}

QString WindowsPathForm(const QString &path, const QString &baseFolder)
{
    if (path.isEmpty())
        return path;
    const bool driveLetter = path.size() >= 2 && path.at(1) == u':' && path.at(0).unicode() < 128
                             && path.at(0).isLetter();
    if (driveLetter || path.startsWith(QLatin1String("\\\\")))
        return path;
    QString absolute = path;
    if (!QDir::isAbsolutePath(path)) {
        const QString base = baseFolder.isEmpty() ? QDir::currentPath() : QDir(baseFolder).absolutePath();
        absolute = base + u'/' + path;
    }
    // Windows reads "." and ".." by the letters of the path, as cleanPath does.
    QString clean = QDir::cleanPath(absolute);
    // cleanPath drops a trailing slash; it is put back so a folder argument still ends with a
    // separator.
    if (path.endsWith(u'/') && !clean.endsWith(u'/'))
        clean += u'/';
    clean.replace(u'/', u'\\');
    return QStringLiteral("Z:") + clean;
}

bool IsWindowsProgram(const QString &path)
{
    const QString name = QFileInfo(path).fileName().toLower();
    // The extension check ignores case and reads nothing, so .EXE counts even for a missing file;
    // otherwise the file must start with the bytes "MZ".
    for (const char *ext : {".exe", ".com", ".bat"})
        if (name.endsWith(QLatin1String(ext)))
            return true;
    // Only a regular file is opened: opening a FIFO would wait for a writer.
    QFile file(path);
    return IsRegularFile(path) && file.open(QIODevice::ReadOnly) && file.read(2) == "MZ";
}

StartProblem ProgramStartProblem(const QString &program, const QString &workingFolder)
{
    return checkExecutable(program, workingFolder);
}

QStringList SplitProgramText(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    // A whole text that names an existing file is one word, so a path with blanks needs no quotes;
    // any other text is split by QProcess::splitCommand, which honours quotes.
    if (QFileInfo(trimmed).isFile())
        return {trimmed};
    return QProcess::splitCommand(trimmed);
}

QStringList SplitSwitches(const QStringList &fields)
{
    QStringList words;
    // Each field is split on its own and the words are concatenated, so quotes never span two
    // fields.
    for (const QString &field : fields)
        words << QProcess::splitCommand(field);
    return words;
}

QString DisplayCommandLine(const QStringList &command)
{
    QStringList words;
    for (const QString &word : command)
        words << quoteWord(word);
    return words.join(u' ');
}

ToolName AssemblerToolName()
{
    return {QStringLiteral("The assembler TORVEX"), QStringLiteral("L'assembleur TORVEX")};
}

ToolName DisassemblerToolName()
{
    return {QStringLiteral("The disassembler ScDis"), QStringLiteral("Le désassembleur ScDis")};
}

QString DurationText(int ms, bool french)
{
    auto count = [french](int n, const char *english, const char *inFrench) {
        QString unit = QString::fromUtf8(french ? inFrench : english);
        if (n != 1)
            unit += u's';
        return QString::number(n) + u' ' + unit;
    };
    // Minutes are used only for an exact multiple, and seconds round up: 120000 gives "2 minutes",
    // 90000 gives "90 seconds", 1500 gives "2 seconds" and 1 gives "1 millisecond".
    if (ms >= 60000 && ms % 60000 == 0)
        return count(ms / 60000, "minute", "minute");
    if (ms >= 1000)
        return count((ms + 999) / 1000, "second", "seconde");
    return count(ms, "millisecond", "milliseconde");
}

QString ToolEndText(const ProcessResult &result, const ToolName &tool, bool french)
{
    const QString name = french ? tool.french : tool.english;
    // NotStarted has its own StartProblem texts and Finished needs none, so both give an empty
    // text.
    switch (result.end) {
    case ProcessEnd::TimedOut:
        return french ? name + QStringLiteral(" a été arrêté après ") + DurationText(result.timeoutMs, true)
                            + QStringLiteral(" sans avoir fini (limite de temps des préférences).")
                      : name + QStringLiteral(" was stopped after ") + DurationText(result.timeoutMs, false)
                            + QStringLiteral(" without ending (time limit of the preferences).");
    case ProcessEnd::Cancelled:
        if (result.stopSignal != 0) {
            const QString signal = QString::fromLatin1(StopSignalName(result.stopSignal));
            return french ? name + QStringLiteral(" a été arrêté parce que Veldrin a reçu l'ordre de s'arrêter (")
                                + signal + QStringLiteral(").")
                          : name + QStringLiteral(" was stopped because Veldrin was told to stop (") + signal
                                + QStringLiteral(").");
        }
        return french ? name + QStringLiteral(" a été arrêté par Annuler avant d'avoir fini.")
                      : name + QStringLiteral(" was stopped by Cancel before it ended.");
    case ProcessEnd::Crashed: {
        if (result.crashSignal <= 0)
            return french ? name + QStringLiteral(" s'est arrêté sur une erreur (") + result.errorText
                                + QStringLiteral(").")
                          : name + QStringLiteral(" ended abnormally (") + result.errorText + QStringLiteral(").");
        // strsignal may give null, and then only the number is shown; otherwise the description
        // follows in parentheses.
        const char *description = ::strsignal(result.crashSignal);
        const QString signal = QString::number(result.crashSignal)
                               + (description ? QStringLiteral(" (") + QString::fromLocal8Bit(description) + u')'
                                              : QString());
        return french ? name + QStringLiteral(" a été arrêté par le signal ") + signal + u'.'
                      : name + QStringLiteral(" was ended by signal ") + signal + u'.';
    }
    case ProcessEnd::NotStarted:
    case ProcessEnd::Finished:
        break;
    }
    return {};
}

QString ShelledProcessErrorText(const QString &commandLine)
{
    return QStringLiteral("Shelled process general error : ") + commandLine;
}

ProcessResult RunAndWaitReporting(ProcessRunner &runner, const ProcessRequest &request, MessageSink &sink,
                                  Progress *progress)
{
    ProcessResult result = runner.RunAndWait(request, progress);
    // Only a failed start is reported here; crashes, timeouts and exit codes are left to the
    // caller through the returned result.
    if (!result.started()) {
        Message m;
        m.icon = MessageIcon::Information;
        m.title = ErrorTitle();
        m.text = ShelledProcessErrorText(result.commandLine);
        sink.message(m);
    }
    return result;
}

QString FindFileNoCase(const QString &folder, const QString &name)
{
    if (folder.isEmpty() || name.isEmpty())
        return {};
    QDir dir(folder);
    if (!dir.exists())
        return {};
    // Each part of a relative name ("Texture/a.bmp") is matched on its own.
    const QStringList parts = name.split(u'/', Qt::SkipEmptyParts);
    QString path;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        path = searchNoCase(dir, parts.at(i));
        if (path.isEmpty())
            return {};
        // Every part but the last must be a folder, and the last must be a regular file, so a
        // folder named like the file gives an empty result.
        if (i + 1 < parts.size()) {
            if (!QFileInfo(path).isDir())
                return {};
            dir = QDir(path);
        }
    }
    return QFileInfo(path).isFile() ? path : QString();
}

QString FindFolderNoCase(const QString &folder, const QString &name)
{
    if (folder.isEmpty() || name.isEmpty() || !QDir(folder).exists())
        return {};
    // The name is matched as one entry, so a name containing "/" is found only in its exact
    // spelling.
    const QString path = searchNoCase(QDir(folder), name);
    return !path.isEmpty() && QFileInfo(path).isDir() ? path : QString();
}

} // namespace veldrin
