/*
 * Implements --generate. It checks SOURCE_DATE_EPOCH before it touches the design, then loads the
 * design completely. It then runs the source generator with settings from the preferences,
 * auto-save turned off and a fixed header time, and prints the path of the written source.
 */
#include "CmdGenerate.h"

#include "CliSupport.h"
#include "CommandLine.h"

#include "designfile/DesignReader.h"
#include "generator/GenerateSource.h"
#include "model/SceneryDocument.h"
#include "settings/Preferences.h"

#include <QSettings>
#include <QTextStream>
#include <QTimeZone>

namespace veldrin {

namespace {

// The header's time: SOURCE_DATE_EPOCH in UTC when it holds a number of seconds,
// else an invalid time (the generator then takes the current time).
QDateTime headerTime(bool &refused)
{
    refused = false;
    const QByteArray epoch = qgetenv("SOURCE_DATE_EPOCH");
    if (epoch.isEmpty())
        return {};
    bool ok = false;
    const qint64 seconds = epoch.trimmed().toLongLong(&ok);
    // Text such as "12abc" or "-5" is refused rather than ignored, so a mistyped epoch cannot
    // quietly fall back to the current time.
    if (!ok || seconds < 0) {
        refused = true;
        return {};
    }
    return QDateTime::fromSecsSinceEpoch(seconds, QTimeZone::utc());
}

} // namespace

int RunGenerateCommand(const ParsedCommandLine &command)
{
    const QString file = command.value("--generate");
    if (file.isEmpty()) {
        QTextStream(stderr) << "usage: veldrin --generate FILE.vdn\n";
        return 2;
    }
    bool badEpoch = false;
    const QDateTime when = headerTime(badEpoch);
    // The epoch is checked before anything is read, so a bad value fails at once with exit code 1.
    if (badEpoch) {
        QTextStream(stderr) << "veldrin: SOURCE_DATE_EPOCH must be a number of seconds\n";
        return 1;
    }

    Preferences prefs = UserPreferences();
    const DesignLocation design = DesignLocation::ofFile(file);
    StderrSink sink(file);
    SceneryDocument doc;
    const LoadResult loaded = ReadDesignForCommand(doc, file, prefs, sink);
    // A design that was only partly read gives no source, because that source would lack the
    // objects lost while loading.
    if (!loaded.success) {
        if (loaded.fileRead)
            QTextStream(stderr) << file << ": no source written, because part of the design could not be read\n";
        return 1;
    }

    GenerationSettings settings = GenerationSettingsFrom(prefs, design.folder, design.title);
    settings.autoSave = false;
    settings.timestamp = when;
    GenerationState state;
    state.quietBuild = true;
    NullProgress progress;
    if (!GenerateSourceFile(doc, state, settings, sink, progress))
        return 1;
    QTextStream(stdout) << state.sourcePath << '\n';
    return 0;
}

} // namespace veldrin
