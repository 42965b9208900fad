#include "CommandLine.h"
#include "CmdBuild.h"
#include "CmdDesign.h"
#include "CmdGenerate.h"
#include "CmdImport.h"
#include "CmdRender.h"
#include "CmdValidate.h"

#include "model/Version.h"

#include <QTextStream>

namespace veldrin {

namespace {

int printHelp(const QStringList &)
{
    QTextStream out(stdout);
    out << "usage: veldrin [DESIGN.vdn]\n"
        << "       veldrin COMMAND ...   (runs without a window)\n\n";
    for (const HeadlessCommand &c : HeadlessCommands())
        out << "  " << c.usage << "\n";
    return 0;
}

int printVersion(const QStringList &)
{
    QTextStream(stdout) << "Veldrin " << VersionText() << "\n";
    return 0;
}

} // namespace

const std::vector<HeadlessCommand> &HeadlessCommands()
{
    static const std::vector<HeadlessCommand> commands{
        {"--help", "--help                       this list", printHelp},
        {"--version", "--version                    the program version", printVersion},
        {"--check", "--check FILE.vdn             loads a design and lists its problems and contents", RunCheckCommand},
        {"--import-source", "--import-source SOURCE.tvx [--into DESIGN.vdn] --save-as OUT.vdn  imports a TORVEX source into a new design (or DESIGN) and saves it", RunImportSourceCommand},
        {"--import-bgl", "--import-bgl FILE.bgl --save-as OUT.vdn  disassembles a BGL file with the disassembler of the preferences into a new design and saves it", RunImportBglCommand},
        {"--build", "--build FILE.vdn             generates, assembles and installs a design's scenery with the preferences", RunBuildCommand},
        {"--save-as", "--save-as OUT.vdn FILE.vdn   loads a design and saves it as OUT.vdn", RunSaveAsCommand},
        {"--generate", "--generate FILE.vdn          writes the TORVEX source of a design beside it", RunGenerateCommand},
        {"--validate", "--validate FILE.vdn          lists every problem of a design (\"FILE: KIND NUMBER: error|warning: message\"); exit 0 without errors, 1 with errors, 2 for a wrong command line", RunValidateCommand},
        {"--render", "--render FILE.vdn OUT.png [--size WIDTHxHEIGHT]  draws a design as the map shows it into a PNG image", RunRenderCommand},
    };
    return commands;
}

bool IsHeadlessCommand(const QStringList &arguments)
{
    for (const QString &a : arguments.mid(1))
        for (const HeadlessCommand &c : HeadlessCommands())
            if (a == QLatin1String(c.option))
                return true;
    return false;
}

int RunHeadlessCommand(const QStringList &arguments)
{
    const QStringList args = arguments.mid(1);
    // The first option of the table that appears in the arguments selects the
    // command, so "--import-source X --save-as Y" runs the import, not a save.
    for (const HeadlessCommand &c : HeadlessCommands())
        if (args.contains(QLatin1String(c.option)))
            return c.run(args);
    QTextStream(stderr) << "veldrin: unknown command\n";
    return 2;
}

QString OptionValue(const QStringList &arguments, const QString &option)
{
    const qsizetype i = arguments.indexOf(option);
    if (i < 0 || i + 1 >= arguments.size())
        return {};
    return arguments.at(i + 1);
}

} // namespace veldrin
