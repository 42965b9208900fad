/*
 * Holds the one option table that drives parsing, the usage text and the choice of command.
 * ParseCommandLine walks the arguments once, recording options, their values and positionals. It
 * then picks the first command in table order among those given. It also checks that every other
 * given option is one of that command's modifiers and that the number of positionals stays within
 * the command's limit.
 */
#include "CommandLine.h"
#include "CmdBuild.h"
#include "CmdDesign.h"
#include "CmdGenerate.h"
#include "CmdImport.h"
#include "CmdRender.h"
#include "CmdValidate.h"
#include "WindowStart.h"

#include "model/Version.h"

#include <QTextStream>

namespace veldrin {

namespace {

int printHelp(const ParsedCommandLine &)
{
    QTextStream(stdout) << UsageText();
    return 0;
}

int printVersion(const ParsedCommandLine &)
{
    QTextStream(stdout) << "Veldrin " << VersionText() << "\n";
    return 0;
}

// A linear search of the table by exact name, so "--Help" or "--size=10x10" is not found and is
// reported as an unknown option.
const CommandLineOption *findOption(const QString &name)
{
    for (const CommandLineOption &o : CommandLineOptions())
        if (name == QLatin1String(o.name))
            return &o;
    return nullptr;
}

} // namespace

const std::vector<CommandLineOption> &CommandLineOptions()
{
    // A function-local static built once on first use. parsed.command points into it, so that
    // pointer stays valid for the program's life. Entries without a run function (--into, --size,
    // --language) are modifiers only.
    static const std::vector<CommandLineOption> options{
        {"--help", nullptr, "--help", "prints this usage", printHelp},
        {"--version", nullptr, "--version", "prints the version", printVersion},
        {"--check", "FILE.vdn", "--check FILE.vdn", "loads a design and lists its load messages and contents",
         RunCheckCommand},
        {"--import-source", "SOURCE.tvx", "--import-source SOURCE.tvx [--into DESIGN.vdn] --save-as OUT.vdn",
         "imports a TORVEX source into a new design (or into DESIGN) and saves it", RunImportSourceCommand,
         {"--into", "--save-as"}},
        {"--import-bgl", "FILE.bgl", "--import-bgl FILE.bgl --save-as OUT.vdn",
         "disassembles a BGL file with the disassembler of the preferences into a new design and saves it",
         RunImportBglCommand, {"--save-as"}},
        {"--build", "FILE.vdn", "--build FILE.vdn",
         "generates, assembles and installs a design's scenery with the preferences", RunBuildCommand},
        {"--generate", "FILE.vdn", "--generate FILE.vdn", "writes the TORVEX source of a design beside it",
         RunGenerateCommand},
        {"--validate", "FILE.vdn", "--validate FILE.vdn",
         "lists every problem of a design; exit 0 without errors, 1 with errors", RunValidateCommand},
        {"--render", nullptr, "--render FILE.vdn OUT.png [--size WIDTHxHEIGHT]",
         "draws a design as the map shows it into a PNG image", RunRenderCommand, {"--size"}, false, 2},
        {"--screenshot", nullptr, "--screenshot OUT.png [DESIGN.vdn] [--size WIDTHxHEIGHT] [--language CODE]",
         "writes a picture of the whole window (no display needed) with the design opened",
         RunScreenshotCommand, {"--size", "--language"}, true, 2},
        // Last among the commands: with an import it names the import's output.
        {"--save-as", "OUT.vdn", "--save-as OUT.vdn FILE.vdn", "loads a design and saves it as OUT.vdn",
         RunSaveAsCommand, {}, false, 1},
        {"--into", "DESIGN.vdn"},
        {"--size", "WIDTHxHEIGHT"},
        {"--language", "CODE"},
    };
    return options;
}

ParsedCommandLine ParseCommandLine(const QStringList &arguments)
{
    ParsedCommandLine parsed;
    parsed.program = arguments.value(0);
    QList<const CommandLineOption *> given;
    bool optionsEnded = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &a = arguments[i];
        // A lone "-", any argument not starting with "-" and every argument after "--" are
        // positionals.
        if (optionsEnded || !a.startsWith(u'-') || a == u"-") {
            parsed.positionals << a;
            continue;
        }
        if (a == u"--") {
            optionsEnded = true;
            continue;
        }
        const CommandLineOption *option = findOption(a);
        if (!option) {
            parsed.error = QStringLiteral("unknown option %1").arg(a);
            return parsed;
        }
        // A repeat is refused by table entry, so "--size 10x10 --size 20x20" fails instead of
        // keeping one of the two values.
        if (given.contains(option)) {
            parsed.error = QStringLiteral("%1 is given twice").arg(a);
            return parsed;
        }
        given << option;
        parsed.m_given << a;
        // The next argument is taken as the value; an option at the very end with nothing after it
        // is an error.
        if (option->value) {
            if (i + 1 >= arguments.size()) {
                parsed.error = QStringLiteral("%1 needs %2").arg(a, QLatin1String(option->value));
                return parsed;
            }
            // The value is taken whole, even when it begins with "-".
            parsed.m_values.insert(a, arguments[++i]);
        }
    }
    // The first command of the table that was given selects the work, so
    // "--import-source X --save-as Y" runs the import, not a save.
    for (const CommandLineOption &o : CommandLineOptions())
        if (o.run && given.contains(&o)) {
            parsed.command = &o;
            break;
        }
    // Every other given option must be a modifier of the chosen command. With no command, any
    // option is an error. For example, "--help --version" fails with "--version does not go with
    // --help".
    for (const CommandLineOption *o : given) {
        if (o == parsed.command)
            continue;
        const bool taken = parsed.command && std::any_of(parsed.command->modifiers.begin(), parsed.command->modifiers.end(),
                                                         [o](const char *m) { return qstrcmp(m, o->name) == 0; });
        if (!taken) {
            parsed.error = parsed.command ? QStringLiteral("%1 does not go with %2").arg(QLatin1String(o->name),
                                                                                         QLatin1String(parsed.command->name))
                                          : QStringLiteral("%1 needs a command").arg(QLatin1String(o->name));
            return parsed;
        }
    }
    // The window takes one: the design.
    const qsizetype limit = parsed.command ? parsed.command->positionals : 1;
    // With --render the limit is 2, so in "veldrin --render a.vdn b.png c" the argument at index
    // 2, c, is reported. Commands with a limit of 0, such as --check, refuse any positional.
    if (parsed.positionals.size() > limit)
        parsed.error = QStringLiteral("unexpected argument %1").arg(parsed.positionals.at(limit));
    return parsed;
}

// Lists only entries with a run function, in table order, so modifiers appear only inside their
// command's synopsis.
QString UsageText()
{
    QString text;
    QTextStream out(&text);
    out << "usage: veldrin [--] [DESIGN.vdn]   starts the designer's window on the design\n"
        << "       veldrin COMMAND ...\n\n";
    for (const CommandLineOption &o : CommandLineOptions())
        if (o.run)
            out << "  " << o.synopsis << "\n      " << o.description << "\n";
    out << "\nAn argument after \"--\" is never an option.\n";
    // Flushed so the buffered stream has written everything into text before it is returned.
    out.flush();
    return text;
}

int RefuseCommandLine(const QString &error)
{
    // The error comes first, then a blank line, then the full usage. The 2 matches what the
    // command handlers return for bad usage.
    QTextStream(stderr) << "veldrin: " << error << "\n\n" << UsageText();
    return 2;
}

} // namespace veldrin
