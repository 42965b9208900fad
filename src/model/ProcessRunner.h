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
    QString program;
    QStringList arguments;
    QString workingFolder;       // the folder the program starts in; empty: ours
    bool throughRunner = true;   // place the runner command (e.g. "wine") before the program
    int extraWaitMs = 0;         // RunAndWait: pause after the program ended
    int timeoutMs = -1;          // RunAndWait: stop the program after this time; below 0: no limit
};

enum class ProcessEnd {
    NotStarted,   // the program could not be started
    Finished,     // it ended by itself; exitCode holds its code
    Crashed,      // it was ended by a signal or a fault
    TimedOut,     // it ran longer than timeoutMs and was stopped
    Cancelled,    // the user cancelled and it was stopped
};

struct ProcessResult
{
    ProcessEnd end = ProcessEnd::NotStarted;
    int exitCode = -1;
    bool programMissing = false;   // not started because the program file does not exist
    QString errorText;             // why it did not start or did not end normally
    QString commandLine;           // what was started, as a readable line

    bool started() const { return end != ProcessEnd::NotStarted; }
    // Ended by itself with exit code 0.
    bool succeeded() const { return end == ProcessEnd::Finished && exitCode == 0; }
};

class ProcessRunner
{
public:
    virtual ~ProcessRunner() = default;
    // Starts the program and waits for its end (then for extraWaitMs). While
    // waiting, events are processed so that a window stays alive, and the
    // progress is polled: when it reports a cancel the program is stopped.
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

    // The program and arguments that a request actually starts.
    QStringList commandOf(const ProcessRequest &request) const;
    const QStringList &runner() const { return m_runner; }

private:
    // Checks the program and working folder and sets the process up; false, with
    // the reason in `result`, when the request cannot start.
    bool prepare(const ProcessRequest &request, QProcess &process, ProcessResult &result) const;

    QStringList m_runner;
};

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

} // namespace veldrin
