#include "CmdImport.h"

#include "CommandLine.h"

#include "designfile/DesignReader.h"
#include "designfile/DesignWriter.h"
#include "importer/TorvexImport.h"
#include "model/SceneryDocument.h"
#include "settings/Preferences.h"

#include <QSettings>
#include <QTextStream>

namespace veldrin {

namespace {

// One line per message: "FILE:LINE: text", or "FILE: text" without a line.
class ImportErrorSink final : public MessageSink
{
public:
    explicit ImportErrorSink(const QString &fallbackFile) : m_fallback(fallbackFile) {}
    void message(const Message &m) override
    {
        QString text = m.text;
        text.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(u'\r', u' ').replace(u'\n', u' ');
        QTextStream err(stderr);
        err << (m.file.isEmpty() ? m_fallback : m.file);
        if (m.line > 0)
            err << ':' << m.line;
        err << ": " << text << '\n';
    }

private:
    QString m_fallback;
};

int usage()
{
    QTextStream(stderr) << "usage: veldrin --import-source SOURCE.tvx [--into DESIGN.vdn] --save-as OUT.vdn\n";
    return 2;
}

} // namespace

int RunImportSourceCommand(const QStringList &arguments)
{
    const QString source = OptionValue(arguments, QStringLiteral("--import-source"));
    const QString into = OptionValue(arguments, QStringLiteral("--into"));
    const QString target = OptionValue(arguments, QStringLiteral("--save-as"));
    if (source.isEmpty() || target.isEmpty() || (arguments.contains(QStringLiteral("--into")) && into.isEmpty()))
        return usage();

    Preferences prefs = DefaultPreferences();
    if (const std::unique_ptr<QSettings> store = OpenPreferencesStore())
        ReadPreferences(*store, prefs);

    SceneryDocument doc;
    ClearDocument(doc);
    ImportTarget importTarget = ImportTarget::NewDesign;
    if (!into.isEmpty()) {
        LoadOptions options = LoadOptionsFrom(prefs);
        options.autoBackup = false;  // the design is only read
        const DesignLocation design = DesignLocation::ofFile(into);
        ImportErrorSink sink(into);
        const LoadResult loaded = LectureFileVdn(doc, design, options, sink);
        if (!loaded.success) {
            if (loaded.fileRead)
                QTextStream(stderr) << into << ": not merged, because part of the design could not be read\n";
            return 1;
        }
        importTarget = ImportTarget::OpenDesign;
    }

    ImportErrorSink sink(source);
    ImportState state;
    NullProgress progress;
    if (RunSourceImport(doc, state, source, importTarget, sink, progress) == ImportOutcome::Unreadable)
        return 1;

    const DesignLocation out = DesignLocation::ofFile(target);
    ImportErrorSink saveSink(target);
    SaveOptions saveOptions;
    saveOptions.fsVersion = prefs.FSVersion;
    return SaveDesign(doc, out, saveOptions, saveSink) ? 0 : 1;
}

} // namespace veldrin
