/*
 * Implements --import-source. It starts from a cleared document and, when --into is given, fills
 * it from that design. It then runs the TORVEX import into the document and saves the result as
 * the --save-as target, using the simulator version from the preferences.
 */
#include "CmdImport.h"

#include "CliSupport.h"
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

int usage()
{
    QTextStream(stderr) << "usage: veldrin --import-source SOURCE.tvx [--into DESIGN.vdn] --save-as OUT.vdn\n";
    return 2;
}

} // namespace

int RunImportSourceCommand(const ParsedCommandLine &command)
{
    const QString source = command.value("--import-source");
    const QString into = command.value("--into");
    const QString target = command.value("--save-as");
    // An --into given with an empty value is a usage error, not a quiet switch to a new design.
    if (source.isEmpty() || target.isEmpty() || (command.has("--into") && into.isEmpty()))
        return usage();

    // Checked before any file is read, so a target that RefuseOutputOnInput rejects ends the
    // command with nothing loaded.
    if (RefuseOutputOnInput(target, source))
        return 1;
    Preferences prefs = UserPreferences();

    SceneryDocument doc;
    ClearDocument(doc);
    ImportTarget importTarget = ImportTarget::NewDesign;
    if (!into.isEmpty()) {
        StderrSink sink(into);
        const LoadResult loaded = ReadDesignForCommand(doc, into, prefs, sink);
        if (!loaded.success) {
            if (loaded.fileRead)
                QTextStream(stderr) << into << ": not merged, because part of the design could not be read\n";
            return 1;
        }
        importTarget = ImportTarget::OpenDesign;
    }

    StderrSink sink(source);
    ImportState state;
    NullProgress progress;
    // Only an unreadable source fails here; any other outcome goes on to save the document.
    if (RunSourceImport(doc, state, source, importTarget, sink, progress) == ImportOutcome::Unreadable)
        return 1;

    const DesignLocation out = DesignLocation::ofFile(target);
    StderrSink saveSink(target);
    SaveOptions saveOptions;
    saveOptions.fsVersion = prefs.FSVersion;
    return SaveDesign(doc, out, saveOptions, saveSink) ? 0 : 1;
}

} // namespace veldrin
