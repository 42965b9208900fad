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

// Prints problems as lines of standard output and counts them.
class ProblemPrinter final : public MessageSink
{
public:
    ProblemPrinter(const QString &shown, const QString &path) : m_shown(shown), m_path(path) {}

    void print(const QString &subject, Severity severity, const QString &message)
    {
        m_out << subject << ": " << SeverityWord(severity) << ": " << OneLine(message) << '\n';
        (severity == Severity::Error ? errors : warnings)++;
    }
    // Loading's messages, named by the file and line they are about. A line
    // that loading refused is a part of the design lost.
    void message(const Message &m) override
    {
        const QString about = m.file.isEmpty() || m.file == m_path ? m_shown : m.file;
        const bool lineLost = m.text.startsWith(QLatin1String(LineErrorText));
        print(m.line > 0 ? about + u':' + QString::number(m.line) : about,
              m.icon == MessageIcon::Error || lineLost ? Severity::Error : Severity::Warning, m.text);
    }
    void summary()
    {
        m_out << m_shown << ": " << errors << (errors == 1 ? " error, " : " errors, ") << warnings
              << (warnings == 1 ? " warning" : " warnings") << '\n';
    }

    int errors = 0;
    int warnings = 0;

private:
    QTextStream m_out{stdout};
    QString m_shown;
    QString m_path;
};

} // namespace

int RunValidateCommand(const ParsedCommandLine &command)
{
    const QString file = command.value("--validate");
    if (file.isEmpty()) {
        QTextStream(stderr) << "usage: veldrin --validate FILE.vdn\n";
        return 2;
    }
    const Preferences prefs = UserPreferences();
    const DesignLocation design = DesignLocation::ofFile(file);
    ProblemPrinter printer(file, design.path);
    SceneryDocument doc;
    const LoadResult loaded = ReadDesignForCommand(doc, file, prefs, printer);
    if (loaded.fileRead) {
        for (const Problem &p : CheckDesign(doc, CheckContextFor(prefs, design.folder)))
            printer.print(file + QStringLiteral(": ") + ProblemSubject(p), p.severity, p.message);
    } else if (printer.errors == 0) {
        ++printer.errors;   // a file that cannot be read has been reported as such by loading
    }
    printer.summary();
    return printer.errors > 0 ? 1 : 0;
}

} // namespace veldrin
