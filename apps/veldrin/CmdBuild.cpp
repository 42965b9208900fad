/*
 * Implements two headless veldrin commands. --build reads a design and runs GenerateCompileAndCopy
 * with prompts answered automatically. It prints the installed files on standard output, then runs
 * the texture check and saves the design if the build changed its layer. --import-bgl turns a BGL
 * file into a new design and saves it under --save-as. Both return 2 for a usage error, 1 for a
 * failure and 0 otherwise.
 */
#include "CmdBuild.h"

#include "CliSupport.h"
#include "CommandLine.h"

#include "designfile/DesignReader.h"
#include "designfile/DesignWriter.h"
#include "generator/BuildPipeline.h"
#include "generator/GenerateSource.h"
#include "importer/BglImport.h"
#include "model/ProcessRunner.h"
#include "model/SceneryDocument.h"
#include "settings/Preferences.h"

#include <QSettings>
#include <QTextStream>

namespace veldrin {

namespace {

// Nobody to ask: the question goes to standard error with the answer taken.
class StderrPrompter final : public Prompter
{
public:
    StderrPrompter(const QString &file, Answer answer) : m_file(file), m_answer(answer) {}
    // Echoes the question and the fixed answer on one line of standard error, so the output shows
    // what was decided; the offered buttons are ignored.
    Answer ask(const Message &q, Buttons) override
    {
        QTextStream(stderr) << (q.file.isEmpty() ? m_file : q.file) << ": " << OneLine(q.text) << ' '
                            << (m_answer == Answer::Yes ? "Yes" : "No") << '\n';
        return m_answer;
    }

private:
    QString m_file;
    Answer m_answer;
};

} // namespace

int RunBuildCommand(const ParsedCommandLine &command)
{
    const QString file = command.value("--build");
    if (file.isEmpty()) {
        QTextStream(stderr) << "usage: veldrin --build FILE.vdn\n";
        return 2;
    }
    const Preferences prefs = UserPreferences();
    const DesignLocation design = DesignLocation::ofFile(file);
    StderrSink sink(file);
    SceneryDocument doc;
    const LoadResult loaded = ReadDesignForCommand(doc, file, prefs, sink);
    if (!loaded.success) {
        // The extra line is written only when the file itself was read, since a partly read design
        // is then the reason for stopping.
        if (loaded.fileRead)
            QTextStream(stderr) << file << ": not built, because part of the design could not be read\n";
        return 1;
    }
    // The design counts as unchanged after loading; only a change of layer below leads to a save.
    doc.modified = false;
    const int layerBefore = doc.fs2000.layer;

    GenerationSettings settings = GenerationSettingsFrom(prefs, design.folder, design.title);
    // No auto-save: this command writes the design back only through the layer check below.
    settings.autoSave = false;

    // The texture check runs after the copy, asking nothing and listing every
    // missing texture; an old exclusion BGL is left in place.
    Preferences buildPrefs = prefs;
    buildPrefs.ShowTexture = false;
    QProcessRunner runner(prefs.RunnerCommand);
    StderrPrompter keep(file, Answer::No);
    NullProgress progress;
    BuildContext ctx(buildPrefs, runner, sink, keep, progress);
    GenerationState state;
    const BuildOutcome outcome = GenerateCompileAndCopy(doc, state, settings, ctx);

    QTextStream out(stdout);
    for (const QString &installed : outcome.copy.installed)
        out << installed << '\n';
    out.flush();
    // Runs only when files were copied and the user's own preference asks for the check; the Yes
    // answer lets it go through every missing texture.
    if (outcome.copy.ran && prefs.ShowTexture) {
        StderrPrompter goOn(file, Answer::Yes);
        CheckTextures(doc, prefs, goOn);
    }
    // If the build changed doc.fs2000.layer, the design is saved so the file keeps the new value;
    // a failed save gives exit code 1.
    if (doc.fs2000.layer != layerBefore) {
        SaveOptions saveOptions;
        saveOptions.fsVersion = prefs.FSVersion;
        if (!SaveDesign(doc, design, saveOptions, sink))
            return 1;
    }
    return outcome.ok() ? 0 : 1;
}

int RunImportBglCommand(const ParsedCommandLine &command)
{
    const QString bgl = command.value("--import-bgl");
    const QString target = command.value("--save-as");
    if (bgl.isEmpty() || target.isEmpty()) {
        QTextStream(stderr) << "usage: veldrin --import-bgl FILE.bgl --save-as OUT.vdn\n";
        return 2;
    }
    // Refused before anything is imported when --save-as names the BGL file itself.
    if (RefuseOutputOnInput(target, bgl))
        return 1;
    const Preferences prefs = UserPreferences();

    StderrSink sink(bgl);
    SceneryDocument doc;
    ImportState state;
    BglImportSettings settings;
    settings.disassemblerPath = prefs.DISASSEMBLERDirectory;
    settings.timeLimitMs = ToolTimeLimitMs(prefs);
    settings.language = prefs.Language;
    QProcessRunner runner(prefs.RunnerCommand);
    NullProgress progress;
    const BglImportResult imported = ImportBglAsNewDesign(doc, state, bgl, settings, runner, sink, progress);
    // With no imported sources there is no design to save, so it stops with 1.
    if (imported.sources.isEmpty())
        return 1;

    // A second sink, so that save messages name the target rather than the BGL file.
    StderrSink saveSink(target);
    SaveOptions saveOptions;
    saveOptions.fsVersion = prefs.FSVersion;
    if (!SaveDesign(doc, DesignLocation::ofFile(target), saveOptions, saveSink))
        return 1;
    QTextStream(stdout) << target << '\n';
    // The design is saved and named even when the import was only partly ok; the exit code is then
    // 1.
    return imported.ok() ? 0 : 1;
}

} // namespace veldrin
