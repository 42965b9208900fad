#include "CmdValidate.h"

#include "CliSupport.h"
#include "CommandLine.h"

#include "designfile/DesignReader.h"
#include "editors/DesignCheck.h"
#include "model/SceneryDocument.h"
#include "settings/Preferences.h"

#include <QTextStream>

namespace veldrin {

namespace {

// Loading's messages, kept as problems of the lines they name.
class LoadProblems final : public MessageSink
{
public:
    void message(const Message &m) override
    {
        Problem p;
        // A line that loading refused is a part of the design lost.
        const bool lineLost = m.text.startsWith(QLatin1String(LineErrorText));
        p.severity = m.icon == MessageIcon::Error || lineLost ? Severity::Error : Severity::Warning;
        p.place = Problem::Place::FileLine;
        p.number = m.line;
        p.message = OneLine(m.text);
        problems.push_back(p);
        files.push_back(m.file);
    }
    ProblemList problems;
    QStringList files;   // the file each message is about (may be empty)
};

} // namespace

int RunValidateCommand(const QStringList &arguments)
{
    const QString file = OptionValue(arguments, QStringLiteral("--validate"));
    if (file.isEmpty() || arguments.size() != 2) {
        QTextStream(stderr) << "usage: veldrin --validate FILE.vdn\n";
        return 2;
    }
    const Preferences prefs = UserPreferences();
    const DesignLocation design = DesignLocation::ofFile(file);
    LoadProblems loading;
    SceneryDocument doc;
    const LoadResult loaded = ReadDesignForCommand(doc, file, prefs, loading);

    QTextStream out(stdout);
    int errors = 0, warnings = 0;
    auto print = [&](const QString &prefix, const Problem &p) {
        out << prefix << SeverityWord(p.severity) << ": " << OneLine(p.message) << '\n';
        (p.severity == Severity::Error ? errors : warnings)++;
    };
    for (size_t i = 0; i < loading.problems.size(); ++i) {
        const Problem &p = loading.problems[i];
        const QString &about = loading.files[qsizetype(i)];
        const QString shown = about.isEmpty() || about == design.path ? file : about;
        print(p.number > 0 ? shown + u':' + QString::number(p.number) + QStringLiteral(": ") : shown + QStringLiteral(": "),
              p);
    }
    if (loaded.fileRead) {
        const CheckContext context = CheckContextFor(prefs, design.folder);
        for (const Problem &p : CheckDesign(doc, context))
            print(file + QStringLiteral(": ") + ProblemSubject(p) + QStringLiteral(": "), p);
    } else if (errors == 0) {
        ++errors;   // a file that cannot be read has been reported as such by loading
    }
    out << file << ": " << errors << (errors == 1 ? " error, " : " errors, ") << warnings
        << (warnings == 1 ? " warning" : " warnings") << '\n';
    return errors > 0 ? 1 : 0;
}

} // namespace veldrin
