#include "ProcessRunner.h"

#include "Version.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

namespace veldrin {

namespace {

constexpr int kPollMs = 50;

bool isCancelled(const Progress *progress)
{
    return progress && progress->isCancelled();
}

// Whether the program of a command can be found: a path must name a file
// (relative paths start in the working folder); a bare name must be on PATH.
bool programExists(const QString &program, const QString &workingFolder)
{
    if (program.isEmpty())
        return false;
    if (program.contains(u'/')) {
        const QFileInfo info = QDir::isAbsolutePath(program) || workingFolder.isEmpty()
                                   ? QFileInfo(program)
                                   : QFileInfo(QDir(workingFolder), program);
        return info.isFile();
    }
    return !QStandardPaths::findExecutable(program).isEmpty();
}

void discardChannels(QProcess &process)
{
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
    while (!done() && !isCancelled(progress)) {
        const qint64 left = ms < 0 ? kPollMs : qMin<qint64>(kPollMs, ms - clock.elapsed());
        if (left <= 0)
            break;
        if (QCoreApplication::instance()) {
            QEventLoop loop;
            QTimer::singleShot(int(left), &loop, &QEventLoop::quit);
            loop.exec();
        } else {
            QThread::msleep(quint64(left));
        }
    }
}

QString quoteWord(const QString &word)
{
    if (!word.isEmpty() && !word.contains(u' ') && !word.contains(u'\t') && !word.contains(u'"'))
        return word;
    QString quoted = word;
    quoted.replace(u'"', QLatin1String("\\\""));
    return u'"' + quoted + u'"';
}

QString searchNoCase(const QDir &dir, const QString &name)
{
    if (dir.exists(name))
        return dir.filePath(name);
    const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    return {};
}

} // namespace

QProcessRunner::QProcessRunner(const QString &runnerCommand) : m_runner(SplitProgramText(runnerCommand)) {}

QStringList QProcessRunner::commandOf(const ProcessRequest &request) const
{
    QStringList command;
    if (request.throughRunner)
        command << m_runner;
    command << request.program << request.arguments;
    return command;
}

bool QProcessRunner::prepare(const ProcessRequest &request, QProcess &process, ProcessResult &result) const
{
    const QStringList command = commandOf(request);
    result.commandLine = DisplayCommandLine(command);

    // The program itself must exist even when a runner starts it: a runner that
    // cannot find it would start and fail, and that is no start at all.
    const bool viaRunner = request.throughRunner && !m_runner.isEmpty();
    if (request.program.isEmpty() || !programExists(command.first(), request.workingFolder)
        || (viaRunner && request.program.contains(u'/') && !programExists(request.program, request.workingFolder))) {
        result.programMissing = true;
        result.errorText = QStringLiteral("File not found");
        return false;
    }
    if (!request.workingFolder.isEmpty() && !QFileInfo(request.workingFolder).isDir()) {
        result.errorText = QStringLiteral("Working folder not found: ") + request.workingFolder;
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
    process.start();
    if (!process.waitForStarted(-1)) {
        result.errorText = process.errorString();
        return result;
    }

    QElapsedTimer clock;
    clock.start();
    bool timedOut = false;
    bool cancelled = false;
    while (process.state() != QProcess::NotRunning) {
        if (isCancelled(progress)) {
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
            if (process.state() != QProcess::NotRunning)
                loop.exec();
        } else {
            process.waitForFinished(kPollMs);
        }
    }
    if (cancelled || timedOut) {
        process.kill();
        process.waitForFinished(-1);
        result.end = cancelled ? ProcessEnd::Cancelled : ProcessEnd::TimedOut;
        result.errorText = cancelled ? QStringLiteral("Cancelled") : QStringLiteral("Timed out");
        return result;
    }
    // The loop may have seen the state change before the finished signal.
    process.waitForFinished(-1);
    if (process.exitStatus() == QProcess::CrashExit) {
        result.end = ProcessEnd::Crashed;
        result.errorText = process.errorString();
    } else {
        result.end = ProcessEnd::Finished;
        result.exitCode = process.exitCode();
    }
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
        result.errorText = process.errorString();
        return result;
    }
    result.end = ProcessEnd::Finished;
    result.exitCode = 0;
    return result;
}

QStringList SplitProgramText(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    if (QFileInfo(trimmed).isFile())
        return {trimmed};
    return QProcess::splitCommand(trimmed);
}

QStringList SplitSwitches(const QStringList &fields)
{
    QStringList words;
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

QString ShelledProcessErrorText(const QString &commandLine)
{
    return QStringLiteral("Shelled process general error : ") + commandLine;
}

ProcessResult RunAndWaitReporting(ProcessRunner &runner, const ProcessRequest &request, MessageSink &sink,
                                  Progress *progress)
{
    ProcessResult result = runner.RunAndWait(request, progress);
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
        if (i + 1 < parts.size()) {
            if (!QFileInfo(path).isDir())
                return {};
            dir = QDir(path);
        }
    }
    return QFileInfo(path).isFile() ? path : QString();
}

} // namespace veldrin
