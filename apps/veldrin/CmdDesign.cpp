#include "CmdDesign.h"

#include "CommandLine.h"

#include "designfile/DesignReader.h"
#include "designfile/DesignWriter.h"
#include "designfile/VdnFormat.h"
#include "model/SceneryDocument.h"
#include "settings/Preferences.h"

#include <QSettings>
#include <QTextStream>

namespace veldrin {

namespace {

// Prints each message as one line "FILE:LINE: message" (without ":LINE" when the
// message is not about a line), naming the design as it was given.
class StderrSink final : public MessageSink
{
public:
    StderrSink(const QString &path, const QString &shown) : m_path(path), m_shown(shown) {}
    void message(const Message &m) override
    {
        QString file = m.file.isEmpty() || m.file == m_path ? m_shown : m.file;
        QString text = m.text;
        text.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(u'\r', u' ').replace(u'\n', u' ');
        QTextStream err(stderr);
        err << file;
        if (m.line > 0)
            err << ':' << m.line;
        err << ": " << text << '\n';
    }

private:
    QString m_path;
    QString m_shown;
};

Preferences userPreferences()
{
    Preferences prefs = DefaultPreferences();
    if (const std::unique_ptr<QSettings> store = OpenPreferencesStore())
        ReadPreferences(*store, prefs);
    return prefs;
}

// The first argument that is neither an option nor the value of `valueOption`.
QString positional(const QStringList &arguments, const QString &valueOption)
{
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &a = arguments[i];
        if (a == valueOption) {
            ++i;
            continue;
        }
        if (!a.startsWith(QLatin1String("--")))
            return a;
    }
    return {};
}

int usage(const char *text)
{
    QTextStream(stderr) << "usage: veldrin " << text << '\n';
    return 2;
}

} // namespace

int RunCheckCommand(const QStringList &arguments)
{
    const QString file = OptionValue(arguments, QStringLiteral("--check"));
    if (file.isEmpty())
        return usage("--check FILE.vdn");
    const Preferences prefs = userPreferences();
    LoadOptions options = LoadOptionsFrom(prefs);
    options.autoBackup = false;  // a check leaves the design's folder as it is
    const DesignLocation design = DesignLocation::ofFile(file);
    StderrSink sink(design.path, file);
    SceneryDocument doc;
    const LoadResult result = LectureFileVdn(doc, design, options, sink);
    if (!result.fileRead)
        return 1;

    QTextStream out(stdout);
    for (const SectionFormat &s : DesignSections()) {
        int count = 1;
        if (s.object)
            count = doc.count(s.kind);
        else if (s.section == Section::Dyn2)
            count = doc.dyn2Present ? 1 : 0;
        else if (s.section == Section::Inclure)
            count = doc.inclurePresent ? 1 : 0;
        out << s.word << ' ' << count << '\n';
    }
    out << Fs2000Word << ' ' << (result.fs2000Read ? 1 : 0) << '\n';
    return 0;
}

int RunSaveAsCommand(const QStringList &arguments)
{
    const QString target = OptionValue(arguments, QStringLiteral("--save-as"));
    const QString file = positional(arguments, QStringLiteral("--save-as"));
    if (target.isEmpty() || file.isEmpty())
        return usage("--save-as OUT.vdn FILE.vdn");
    const Preferences prefs = userPreferences();
    LoadOptions options = LoadOptionsFrom(prefs);
    options.autoBackup = false;
    const DesignLocation design = DesignLocation::ofFile(file);
    StderrSink sink(design.path, file);
    SceneryDocument doc;
    const LoadResult result = LectureFileVdn(doc, design, options, sink);
    if (!result.success) {
        if (result.fileRead)
            QTextStream(stderr) << file << ": not saved, because part of the design could not be read\n";
        return 1;
    }
    const DesignLocation out = DesignLocation::ofFile(target);
    StderrSink saveSink(out.path, target);
    SaveOptions saveOptions;
    saveOptions.fsVersion = prefs.FSVersion;
    return SaveDesign(doc, out, saveOptions, saveSink) ? 0 : 1;
}

} // namespace veldrin
