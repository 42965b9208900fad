#pragma once

#include <QHash>
#include <QStringList>
#include <functional>
#include <vector>

namespace veldrin {

struct ParsedCommandLine;

// One option of the command line. A command option selects the work (for
// example "--check"); a modifier option adds to a command ("--size"). The
// usage (--help), the parser and the README's table of options all follow
// this one table.
struct CommandLineOption
{
    const char *name;
    const char *value = nullptr;     // the word of the value that follows, or none
    const char *synopsis = nullptr;  // the command with its arguments, as --help and the README show it
    const char *description = nullptr;
    // Runs the command with the parsed command line; returns the exit code.
    // Null for modifiers.
    std::function<int(const ParsedCommandLine &)> run = {};
    std::vector<const char *> modifiers = {};   // the modifier options the command takes
    bool window = false;   // the command needs a (possibly off-screen) window
    int positionals = 0;   // how many arguments that are no option the command takes at most
};

// Every option, commands first in the order that selects among them.
const std::vector<CommandLineOption> &CommandLineOptions();

struct ParsedCommandLine
{
    QString program;                              // the program's name as it was started
    const CommandLineOption *command = nullptr;   // null: start the window
    QStringList positionals;   // the arguments that are neither options nor their values
    QString error;             // non-empty: the command line is wrong (exit code 2)

    bool has(const char *option) const { return m_given.contains(QLatin1String(option)); }
    // The value given after an option ("--size 10x10" -> "10x10"); empty when none.
    QString value(const char *option) const { return m_values.value(QLatin1String(option)); }

private:
    friend ParsedCommandLine ParseCommandLine(const QStringList &arguments);
    QStringList m_given;
    QHash<QString, QString> m_values;
};

// Checks the arguments (the program's name first) against the table: an
// unknown option, a missing value or a modifier the command does not take is
// an error. After "--" every argument is a positional one, so a design whose
// name begins with "-" can be opened.
ParsedCommandLine ParseCommandLine(const QStringList &arguments);

// The usage text, from the table.
QString UsageText();

// Writes "veldrin: <error>" and the usage to standard error; returns 2.
int RefuseCommandLine(const QString &error);


} // namespace veldrin
