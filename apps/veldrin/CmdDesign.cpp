/*
 * Implements the --check and --save-as commands. Both read the design with the user's preferences
 * through ReadDesignForCommand, and a StderrSink names each message by the file as it was given.
 * --check prints a count for each section whenever the file could be read at all. --save-as writes
 * only a design that loaded whole, using the simulator version from the preferences.
 */
#include "CmdDesign.h"

#include "CliSupport.h"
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

// Writes the usage line to standard error and returns 2, the exit code for a wrong command line.
int usage(const char *text)
{
    QTextStream(stderr) << "usage: veldrin " << text << '\n';
    return 2;
}

} // namespace

int RunCheckCommand(const ParsedCommandLine &command)
{
    const QString file = command.value("--check");
    if (file.isEmpty())
        return usage("--check FILE.vdn");
    const Preferences prefs = UserPreferences();
    const DesignLocation design = DesignLocation::ofFile(file);
    StderrSink sink(file, design.path);
    SceneryDocument doc;
    const LoadResult result = ReadDesignForCommand(doc, file, prefs, sink);
    // A file that was read but lost some parts is still counted; only a file that could not be
    // read at all stops here.
    if (!result.fileRead)
        return 1;

    QTextStream out(stdout);
    for (const SectionFormat &s : DesignSections()) {
        // A section that is neither an object list nor Dyn2 or Inclure always prints a count of 1.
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

int RunSaveAsCommand(const ParsedCommandLine &command)
{
    const QString target = command.value("--save-as");
    const QString file = command.positionals.value(0);
    if (target.isEmpty() || file.isEmpty())
        return usage("--save-as OUT.vdn FILE.vdn");
    const Preferences prefs = UserPreferences();
    const DesignLocation design = DesignLocation::ofFile(file);
    StderrSink sink(file, design.path);
    SceneryDocument doc;
    const LoadResult result = ReadDesignForCommand(doc, file, prefs, sink);
    // Unlike --check, a partial load is refused, so objects dropped while loading are not silently
    // missing from the saved copy.
    if (!result.success) {
        if (result.fileRead)
            QTextStream(stderr) << file << ": not saved, because part of the design could not be read\n";
        return 1;
    }
    const DesignLocation out = DesignLocation::ofFile(target);
    StderrSink saveSink(target, out.path);
    SaveOptions saveOptions;
    saveOptions.fsVersion = prefs.FSVersion;
    return SaveDesign(doc, out, saveOptions, saveSink) ? 0 : 1;
}

} // namespace veldrin
