#include "CommandLine.h"
#include "WindowStart.h"

#include "model/FileAccess.h"
#include "model/StopSignals.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    // SIGTERM or SIGINT while an outside tool runs ends the tool first.
    veldrin::InstallStopSignalHandling();
    // Taken as bytes, so that file names in the old Windows code page reach
    // the files they name.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << veldrin::PathFromBytes(argv[i]);

    const veldrin::ParsedCommandLine parsed = veldrin::ParseCommandLine(arguments);
    if (!parsed.error.isEmpty())
        return veldrin::RefuseCommandLine(parsed.error);
    if (!parsed.command)
        return veldrin::RunWindow(arguments.value(0), parsed.positionals.value(0));
    if (parsed.command->window)
        return parsed.command->run(parsed);
    QCoreApplication app(argc, argv);
    return parsed.command->run(parsed);
}
