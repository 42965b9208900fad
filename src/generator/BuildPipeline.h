#pragma once

// From the generated source to an installed scenery: the assembler run and its
// log, the copy into the simulator's scenery folder, the texture check, the
// list of files to distribute, and the start of the simulator and of the text
// editor. The windows of these steps (progress, compile result, distribution
// list) belong to the main window; the steps talk to them through the small
// interfaces below and those of model/Interaction.h.

#include "GenerationState.h"

#include "model/FileAccess.h"
#include "model/Interaction.h"
#include "model/ProcessRunner.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace veldrin {

class SceneryDocument;
struct Preferences;

// ---- texts

inline constexpr char kCompileLogName[] = "tvxerror.log";
inline constexpr char kBadFilenameText[] = "Internal Veldrin Error Setting up Compiler, Bad Filename";
inline constexpr char kBadFilenameTitle[] = "Veldrin v2.60 Error";
inline constexpr char kCompilerNotStartedText[] =
    "TORVEX general compilation error : check in Options if TORVEX path is correct.";
inline constexpr char kSevereErrorSuffix[] =
    " compilation : severe error. Please check all your settings or reinstall Veldrin";
inline constexpr char kNoCompileLogText[] = "NO Compiler Error Log File Found...";
inline constexpr char kOldLogNotRemovedText[] = "ERROR - Cannot delete the previous compiler output ";
inline constexpr char kExcludeCopyFailedText[] = "Problem copying the Exclude BGL File to FS";
inline constexpr char kBglCopyFailedText[] = "Problem copying the BGL File to FS";
inline constexpr char kEntryCopyFailedText[] = "Problem copying the Scenery.cfg Entry File to FS";
inline constexpr char kNoSceneryFolderText[] =
    "ERROR - Scenery folder not found.  Correct the BGL Directory in Preferences: ";
inline constexpr char kOldExcludeTitle[] = "Veldrin v2.60";
inline constexpr char kCompileResultTitle[] = "Veldrin";

// ---- what the steps need from around them

// What the compile result window shows (title "Veldrin", no close box). Its
// first two buttons start the text editor on logPath and on sourcePath.
struct CompileResultTexts
{
    QString title;                      // "Veldrin"
    QString label;                      // BGL name, status and the hint
    std::array<QString, 3> buttons;     // view errors, view source, ok
    QString logPath;
    QString sourcePath;
};

// The steps' window: the compile result window, shown modally.
class BuildWindows
{
public:
    virtual ~BuildWindows() = default;
    virtual void showCompileResult(const CompileResultTexts &texts) = 0;
};

struct BuildContext
{
    BuildContext(const Preferences &prefs, ProcessRunner &runner, MessageSink &sink, Prompter &prompter,
                 Progress &progress)
        : prefs(prefs), runner(runner), sink(sink), prompter(prompter), progress(progress)
    {
    }

    const Preferences &prefs;
    ProcessRunner &runner;
    MessageSink &sink;
    Prompter &prompter;
    Progress &progress;
    BuildWindows *windows = nullptr;   // none: the compile result becomes a message
    int compileWaitMs = 2000;          // pause after the assembler ended, before its log is read
    // Moves the backup of Scenery.cfg into the desktop's trash; none: QFile::moveToTrash.
    std::function<bool(const QString &)> moveToTrash;
};

// ---- CompileScenery

enum class CompileStatus {
    BadFilename,   // the source or the BGL path cannot be handed to the assembler
    NotStarted,    // the assembler could not be started, or left no log
    Cancelled,     // the user stopped the assembler
    SevereError,   // the log is empty, or the assembler failed although its log says OK
    Failed,        // the log reports a failure (the compile result was shown)
    Succeeded,     // the log says OK, the assembler ended with code 0 and the BGL exists
};

struct CompileResult
{
    CompileStatus status = CompileStatus::NotStarted;
    ProcessResult process;
    QString logPath;
    // Menu states the run leaves: unset means unchanged.
    std::optional<bool> copyBglEnabled;
    std::optional<bool> distributionListEnabled;
    bool ok() const { return status == CompileStatus::Succeeded; }
};

// The folder the assembler runs in: the folder of the source (the design's
// folder, which generation has just written to). Its log lands there.
QString CompileWorkingFolder(const GenerationState &state);
// The assembler's log file of the current source; empty before any generation.
QString CompileLogPath(const GenerationState &state);

// The assembler's command: the program, the source and BGL paths, " -l" when
// the program path holds "TORVEX" after its first character, then the three
// switches (each split into words; empty ones add nothing).
QStringList CompilerCommand(const QString &compilerPath, const std::array<QString, 3> &switches,
                            const QString &sourcePath, const QString &bglPath);
// The same command as a request, with the source and BGL marked as paths.
ProcessRequest CompilerRequest(const QString &compilerPath, const std::array<QString, 3> &switches,
                               const QString &sourcePath, const QString &bglPath);

// The last field of a log text, fields separated by commas and line ends as
// sequential text input reads them (blanks around a field dropped, a quoted
// field kept whole). None when the text holds no field.
std::optional<QString> LastLogField(const QByteArray &logText);
// What is wrong with a log that the assembler left and that cannot be read
// (not a regular file, too large...), as the second line of the message.
QString UnreadableLogText(const QString &logPath, const ReadResult &read);
// The status of a last field: the field from its 27th character on.
QString BuildStatusOf(const QString &lastField);

// Runs the assembler on state.sourcePath and state.bglPath and reads its log.
// While it waits, events keep flowing: the caller's window must not start
// another command meanwhile (the progress window is modal).
// The log and the BGL outputs of an earlier run are removed first, so that
// only this run's results count; success needs the status "OK" (any case), an
// exit code of 0 and the BGL file. Sets state.lastBuildOk, buildStatusText,
// progressMode ("comp") and progressPercent. The assembler runs at most the
// time limit of the preferences (ToolTimeLimit); one that is stopped (the
// limit, Cancel, a stop signal) is named with the reason.
CompileResult CompileScenery(GenerationState &state, BuildContext &ctx);

// The texts of the compile result window for the state's BGL and status.
CompileResultTexts CompileResultWindowTexts(const GenerationState &state, const QString &logPath, int language);

// ---- CopySceneryToSim

struct CopyResult
{
    bool ran = false;             // lastBuildOk was set
    QStringList installed;        // target paths of the files copied
    QStringList failed;           // target paths of the files that could not be copied
    bool sceneryCfgOk = true;     // the Scenery.cfg entry was written (FS2000), or not needed
    QStringList missingTextures;  // from the texture check
    bool allInstalled() const { return ran && failed.isEmpty() && sceneryCfgOk; }
};

// Installs the built scenery when state.lastBuildOk is set: for FS2000 the
// entry file, then the BGL and the exclusion BGL (or the question about an
// old exclusion BGL), each copy replacing the previous file whole; for FS2000
// the scenery is then registered in Scenery.cfg, with the layer worked out
// before the copies, but only when every file was installed (otherwise
// Scenery.cfg and the design's layer stay as they were, and a message says
// why). Every copy that fails is reported; the "copied to" message (when
// quietBuild is clear) names only the files copied. Then the texture check
// when the preference ShowTexture is set.
CopyResult CopySceneryToSim(SceneryDocument &doc, GenerationState &state, const QString &designTitle,
                            BuildContext &ctx);

// Copies a file over another, replacing it only when the whole copy is written;
// on failure `error` says what could not be read or written, and why.
bool ReplaceFileWithCopy(const QString &from, const QString &to, QString *error = nullptr);

// ---- textures

enum class TextureGroup { Roads, Rivers, UserRoad, Polygons, Objects, UserApi };

struct DesignTexture
{
    TextureGroup group;
    QString name;
};

// The textures a design uses, in the order and groups of the distribution list:
// textured roads (one per road), polygon textures, catalogue object textures and
// the textures of loaded user macros (each distinct within its group).
std::vector<DesignTexture> DistributionTextures(const SceneryDocument &doc);

// Where a texture is installed: the simulator's "Texture" folder or the
// "Texture" folder beside the scenery folder (the second wins), found without
// regard to letter case. Empty when neither holds it.
QString FindInstalledTexture(const QString &name, const Preferences &prefs);

// Asks about each texture that is not installed, "Continue Checking Textures?";
// No ends the check. Returns the missing names that were found.
QStringList CheckTextures(const SceneryDocument &doc, const Preferences &prefs, Prompter &prompter);

// ---- distribution list

QString DistributionListTitle(int language);
std::array<QString, 2> DistributionListButtons(int language);
QStringList DistributionList(const SceneryDocument &doc, const QString &designTitle, const Preferences &prefs);

// ---- the whole build

struct BuildOutcome
{
    bool generated = false;
    CompileResult compile;
    CopyResult copy;
    // The assembler reported success and every file was installed.
    bool ok() const { return generated && compile.ok() && copy.allInstalled(); }
};

// "Generate, Compile and Copy Scenery": sets quietBuild, generates the source,
// assembles it and installs the result; each step runs only after the previous
// one succeeded.
BuildOutcome GenerateCompileAndCopy(SceneryDocument &doc, GenerationState &state,
                                    const GenerationSettings &settings, BuildContext &ctx);

// ---- the simulator and the text editor

// Starts the simulator of the FSVersion preference in its folder, without
// waiting. False after the message when it could not be started.
bool LaunchSimulator(BuildContext &ctx);
// The program of a simulator version in its folder (FS5.1: "fs"), found without
// regard to letter case; the expected path when it does not exist.
QString SimulatorProgram(int fsVersion, const QString &fsDirectory);

// Starts the text editor of the preferences on the files (none: the editor
// alone), without the runner and without waiting. False after a message.
bool StartTextEditor(BuildContext &ctx, const QStringList &files = {});
// The request that runs the text editor of the preferences on the files: its
// program and its own words first, then each file as one argument.
ProcessRequest TextEditorRequest(const Preferences &prefs, const QStringList &files);

// View "Source Code...": generates first when there is no source yet.
bool ViewSourceCode(SceneryDocument &doc, GenerationState &state, const GenerationSettings &settings,
                    BuildContext &ctx);
// View "Compilation Log": the editor on the log, or "NO Compiler Error Log File Found...".
bool ViewCompilationLog(const GenerationState &state, BuildContext &ctx);
// View "FS2000 Scenery.CFG File" and "Flight Sim Readme File".
bool ViewSceneryCfg(BuildContext &ctx);
bool ViewSimulatorReadme(BuildContext &ctx);

// ---- the progress window

struct ProgressWindowTexts
{
    QString upper;
    QString lower;           // "in progress..." or empty (hidden)
    bool barVisible = true;
    QString cancelCaption{}; // the Cancel button's text; empty: "Cancel"
};
// By progressMode: "load" (design file name), "gen" (source name), "comp"
// (BGL name), "unpack". Cancel is "Annuler" in French, as the messages about
// a tool it stopped call it.
ProgressWindowTexts ProgressTexts(const QString &mode, const QString &name, int language = 0);

} // namespace veldrin
