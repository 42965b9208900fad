/*
 * Helpers shared by veldrin's headless commands: one-line messages on standard error, the check
 * that output does not overwrite input, the user's stored preferences, and a design read without
 * auto-backup.
 */
#include "CliSupport.h"

#include "model/FileAccess.h"

#include <QSettings>
#include <QTextStream>

namespace veldrin {

QString OneLine(QString text)
{
    // \r\n is replaced first, so a CR LF pair becomes one blank rather than two.
    return text.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(u'\r', u' ').replace(u'\n', u' ');
}

void StderrSink::message(const Message &m)
{
    const bool aboutShown = m.file.isEmpty() || (!m_path.isEmpty() && m.file == m_path);
    QTextStream err(stderr);
    err << (aboutShown ? m_shown : m.file);
    if (m.line > 0)
        err << ':' << m.line;
    err << ": " << OneLine(m.text) << '\n';
}

bool RefuseOutputOnInput(const QString &output, const QString &input)
{
    if (!SameFile(output, input))
        return false;
    QTextStream(stderr) << OutputIsInputText(output, input) << '\n';
    return true;
}

Preferences UserPreferences()
{
    Preferences prefs = DefaultPreferences();
    // When no store opens, the defaults stand.
    if (const std::unique_ptr<QSettings> store = OpenPreferencesStore())
        ReadPreferences(*store, prefs);
    return prefs;
}

LoadResult ReadDesignForCommand(SceneryDocument &doc, const QString &file, const Preferences &prefs,
                                MessageSink &sink)
{
    LoadOptions options = LoadOptionsFrom(prefs);
    options.autoBackup = false;
    return LectureFileVdn(doc, DesignLocation::ofFile(file), options, sink);
}

} // namespace veldrin
