#pragma once

#include <QStringList>
#include <functional>

namespace veldrin {

// One command-line command that runs without a window. `option` is the word that
// selects it (for example "--check"); the handler gets all arguments after the
// program name and returns the process exit code.
struct HeadlessCommand
{
    const char *option;
    const char *usage;   // one line for --help
    std::function<int(const QStringList &arguments)> run;
};

// The table of headless commands; each command lives in its own Cmd*.cpp file and
// is listed in CommandLine.cpp.
const std::vector<HeadlessCommand> &HeadlessCommands();

// True when the arguments ask for work that runs without a window.
bool IsHeadlessCommand(const QStringList &arguments);

// Runs a headless command; returns the process exit code.
int RunHeadlessCommand(const QStringList &arguments);

// The value following an option ("--size 10x10" -> "10x10"), or empty.
QString OptionValue(const QStringList &arguments, const QString &option);

} // namespace veldrin
