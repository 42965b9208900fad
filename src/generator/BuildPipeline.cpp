/*
 * Carries a generated scenery source through the rest of the build. CompileScenery runs the
 * assembler and judges the run by the last field of its log. CopySceneryToSim installs the BGL
 * files in the scenery folder and, for the FS2000 setting, applies the Scenery.cfg registration
 * only after every copy succeeded. The texture helpers list the textures a design needs and check
 * that they are installed. GenerateCompileAndCopy chains the steps, sharing a GenerationState
 * whose lastBuildOk gates the copy. The remaining functions start the simulator or text editor and
 * build the progress window's texts.
 */
#include "BuildPipeline.h"

#include "GenerateSource.h"
#include "SceneryCfg.h"

#include "model/Catalogue.h"
#include "model/FileAccess.h"
#include "model/PropertyRows.h"
#include "model/SceneryDocument.h"
#include "model/StopSignals.h"
#include "model/Version.h"
#include "settings/Language.h"
#include "settings/Preferences.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace veldrin {

namespace {

const QString kOk = QStringLiteral("OK");

QString joinPath(const QString &folder, const QString &name)
{
    // An empty folder leaves the name as it is, and a trailing slash is not doubled: "a/" and "b"
    // give "a/b".
    if (folder.isEmpty())
        return name;
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

QString folderOf(const QString &path)
{
    // Only '/' separates. A bare name gives an empty folder, "/x" gives "/", and "a/b/c" gives
    // "a/b".
    const qsizetype slash = path.lastIndexOf(u'/');
    if (slash < 0)
        return QString();
    return slash == 0 ? QStringLiteral("/") : path.left(slash);
}

// The file name part of a texture name: after the last "\" or "/", trimmed.
QString fileNamePart(const QString &name)
{
    // With neither separator present, both searches give -1, so mid(0) keeps the whole name.
    // Example: "tex\\a.oav " gives "a.oav".
    const qsizetype cut = std::max(name.lastIndexOf(u'\\'), name.lastIndexOf(u'/'));
    return name.mid(cut + 1).trimmed();
}

bool french(int language)
{
    return LanguageFromCode(language) == Language::French;
}

// Removes a file left by an earlier run; true when it is gone.
bool removeStale(const QString &path)
{
    // An empty path names nothing, so there is nothing to remove.
    if (path.isEmpty())
        return true;
    const QFileInfo info(path);
    // A dangling link reports exists() as false but still holds the name, so it is removed too.
    if (!info.exists() && !info.isSymLink())
        return true;
    return QFile::remove(path);
}

// Fields of one line as sequential text input reads them.
void appendLineFields(QStringView line, QStringList &fields)
{
    // A quoted field runs to the next quote, text between that quote and the comma is dropped, and
    // an unclosed quote takes the rest of the line. Example: `  "a,b" x, c` gives "a,b" and "c". A
    // trailing comma adds a final empty field.
    qsizetype i = 0;
    const qsizetype n = line.size();
    while (true) {
        while (i < n && (line[i] == u' ' || line[i] == u'\t'))
            ++i;
        QString field;
        if (i < n && line[i] == u'"') {
            const qsizetype close = line.indexOf(u'"', i + 1);
            const qsizetype end = close < 0 ? n : close;
            field = line.mid(i + 1, end - i - 1).toString();
            i = close < 0 ? n : close + 1;
            while (i < n && line[i] != u',')
                ++i;
        } else {
            qsizetype comma = line.indexOf(u',', i);
            if (comma < 0)
                comma = n;
            field = line.mid(i, comma - i).trimmed().toString();
            i = comma;
        }
        fields << field;
        if (i >= n)
            break;
        ++i;  // the comma
    }
}

struct TextureLabel
{
    TextureGroup group;
    const char *label;
};

// Labels share one width so that the texture names line up in the distribution list. A group
// missing from this table gets an empty label.
const TextureLabel kTextureLabels[] = {
    {TextureGroup::Roads, "   Texture (roads)      : "},
    {TextureGroup::Rivers, "   Texture (rivers)     : "},
    {TextureGroup::UserRoad, "   Route Texture (User) : "},
    {TextureGroup::Polygons, "   Texture (polygones)  : "},
    {TextureGroup::Objects, "   Texture (3D objects) : "},
    {TextureGroup::UserApi, "   Texture (User API)   : "},
};

QString textureLabel(TextureGroup group)
{
    for (const TextureLabel &l : kTextureLabels)
        if (l.group == group)
            return QString::fromLatin1(l.label);
    return {};
}

// The design file name without its extension of four characters (".vdn").
QString designStem(const QString &designTitle)
{
    // Only a four-character suffix that starts with a dot is cut, whatever its letters.
    // "dir/Field.vdn" gives "Field", while "a.bg" stays as it is.
    const QString name = designTitle.mid(designTitle.lastIndexOf(u'/') + 1);
    if (name.size() > 4 && name.at(name.size() - 4) == u'.')
        return name.left(name.size() - 4);
    return name;
}

bool exclusionSet(const SceneryDocument &doc)
{
    // Any non-blank first cell of the scene's EXCLUSION row counts as set.
    return !doc.scene().text(rows::scene::EXCLUSION, 1).trimmed().isEmpty();
}

// The texts of a withheld registration: the scenery's files are not all in
// the scenery folder, so Scenery.cfg must not point at it.
QString registrationWithheldText(const QString &folder, int language)
{
    if (french(language))
        return QStringLiteral("La scène n'a pas été inscrite dans Scenery.cfg, car ses fichiers n'ont pas tous pu "
                              "être installés dans ")
               + folder + QStringLiteral(".  Scenery.cfg et la couche de la scène restent inchangés.");
    return QStringLiteral("The scenery was not registered in Scenery.cfg, because not all of its files could be "
                          "installed in ")
           + folder + QStringLiteral(".  Scenery.cfg and the design's layer are left as they were.");
}

struct SimulatorEntry
{
    int version;
    const char *program;
    const char *cannotRun;   // the start of the message when the program is missing
};

// The first entry has no cannotRun text, so its launch failures always use the general error text.
const SimulatorEntry kSimulators[] = {
    {kFs51, "fs", nullptr},
    {kFs95, "fltsim95.exe", "Cannot run FS95 : "},
    {kFs98, "fltsim98.exe", "Cannot run FS98 : "},
    {kFs2000, "fs2000.exe", "Cannot run FS2000 : "},
    {kCombatFs, "combatfs.exe", "Cannot run Combat FS: "},
};

const SimulatorEntry *simulatorOf(int version)
{
    // Null for a version missing from the table. SimulatorProgram then returns empty, and
    // LaunchSimulator reports a missing file without trying to start anything.
    for (const SimulatorEntry &e : kSimulators)
        if (e.version == version)
            return &e;
    return nullptr;
}

QString generalErrorText(int number, const QString &description)
{
    return QStringLiteral("General error : \n\n  Number = ") + QString::number(number)
           + QStringLiteral("\n  Description = ") + description + QStringLiteral("\n  Source = Module1/BglRun");
}

bool startEditor(BuildContext &ctx, const QStringList &files)
{
    // The editor is started detached and not waited for. A failure is told as information naming
    // the problem file, and false is returned.
    const ProcessResult started = ctx.runner.StartDetached(TextEditorRequest(ctx.prefs, files));
    if (!started.started()) {
        Tell(ctx.sink, MessageIcon::Information, ErrorTitle(),
             ShelledProcessErrorText(started.commandLine) + u'\n' + StartProblemText(started), started.problemFile);
        return false;
    }
    return true;
}

// A file of the simulator folder, in the letter case it has there.
QString simulatorFile(const Preferences &prefs, const QString &name)
{
    const QString found = FindFileNoCase(prefs.FSDirectory, name);
    // Falls back to the plain joined path when no file matches whatever its letter case.
    return found.isEmpty() ? joinPath(prefs.FSDirectory, name) : found;
}

} // namespace

// ---------------------------------------------------------------------------
// CompileScenery

QString CompileWorkingFolder(const GenerationState &state)
{
    // The absolute folder of the source, or empty when there is no source path.
    return state.sourcePath.isEmpty() ? QString() : folderOf(QFileInfo(state.sourcePath).absoluteFilePath());
}

QString CompileLogPath(const GenerationState &state)
{
    const QString folder = CompileWorkingFolder(state);
    // The log is looked for beside the source, in the assembler's working folder.
    return folder.isEmpty() ? QString() : joinPath(folder, QString::fromLatin1(kCompileLogName));
}

ProcessRequest CompilerRequest(const QString &compilerPath, const std::array<QString, 3> &switches,
                               const QString &sourcePath, const QString &bglPath)
{
    ProcessRequest request;
    request.program = compilerPath;
    request.addPath(sourcePath);
    request.addPath(bglPath);
    // The arguments are the source path, the BGL path, then -l when "TORVEX" appears in the
    // upper-cased compiler path after its first character, then the split switches.
    if (compilerPath.toUpper().indexOf(QLatin1String("TORVEX")) > 0)
        request.addArgument(QStringLiteral("-l"));
    // The switches are the user's words for the assembler, kept as typed.
    request.addArguments(SplitSwitches({switches[0], switches[1], switches[2]}));
    return request;
}

QStringList CompilerCommand(const QString &compilerPath, const std::array<QString, 3> &switches,
                            const QString &sourcePath, const QString &bglPath)
{
    const ProcessRequest request = CompilerRequest(compilerPath, switches, sourcePath, bglPath);
    // The request as one list, program first.
    return QStringList{request.program} + request.arguments;
}

std::optional<QString> LastLogField(const QByteArray &logText)
{
    const QString text = QString::fromLatin1(logText);
    QStringList last;
    // Lines split on CRLF, CR or LF. Only the last non-blank line's fields survive, because last
    // is cleared before each line is parsed.
    for (QStringView line : QStringView(text).split(QRegularExpression(QStringLiteral("\r\n|\r|\n")))) {
        if (line.trimmed().isEmpty())
            continue;
        last.clear();
        appendLineFields(line, last);
    }
    if (last.isEmpty())
        return std::nullopt;
    // An empty or all-blank log gives nullopt. Otherwise this is the last field, which can be
    // empty after a trailing comma.
    return last.last();
}

QString UnreadableLogText(const QString &logPath, const ReadResult &read)
{
    switch (read.failure) {
    case ReadFailure::NotRegular:
        return QStringLiteral("The log file ") + logPath
               + QStringLiteral(" is not a regular file (a folder, a FIFO or a device), so it was not read.");
    case ReadFailure::TooLarge:
        // The limit is shown in whole MB; the integer division rounds it down.
        return QStringLiteral("The log file ") + logPath + QStringLiteral(" is larger than ")
               + QString::number(FileLimit::AssemblerLog / (1024 * 1024))
               + QStringLiteral(" MB, so it was not read.");
    case ReadFailure::Missing:
        return QStringLiteral("The assembler left no log file ") + logPath + u'.';
    case ReadFailure::Unreadable:
    // Both cases fall through to the generic text, which adds the reader's error.
    case ReadFailure::None:
        break;
    }
    return QStringLiteral("The log file ") + logPath + QStringLiteral(" could not be read: ") + read.error + u'.';
}

QString BuildStatusOf(const QString &lastField)
{
    // Drops the first 26 characters of the field. A field of 26 characters or fewer gives an empty
    // status, which then fails the OK test.
    return lastField.mid(26);
}

CompileResult CompileScenery(GenerationState &state, BuildContext &ctx)
{
    // Told to stop while the assembler runs: it is ended and the run says so
    // before the program ends.
    const StopSignalGuard stopGuard;
    CompileResult result;
    state.progressMode = QStringLiteral("comp");
    state.progressPercent = 0;
    // Cleared before any check, so every early return leaves CopySceneryToSim with nothing to
    // copy.
    state.lastBuildOk = false;
    const ProgressWindowTexts texts = ProgressTexts(state.progressMode, state.bglName);
    ctx.progress.setRange(0, 0);
    ctx.progress.setText(texts.upper);

    // The source must exist and the BGL's folder too.
    QString bad;
    bool badPath = false;
    // The source must be an existing file. For the BGL only its folder must exist, since the run
    // creates the file itself.
    if (state.sourcePath.isEmpty() || !QFileInfo(state.sourcePath).isFile()) {
        bad = state.sourcePath;
        badPath = true;
    } else if (state.bglPath.isEmpty() || !QFileInfo(folderOf(QFileInfo(state.bglPath).absoluteFilePath())).isDir()) {
        bad = state.bglPath;
        badPath = true;
    }
    if (badPath) {
        // The message carries the offending path, which is empty when the path itself was empty.
        Tell(ctx.sink, MessageIcon::Warning, QString::fromLatin1(kBadFilenameTitle),
             QString::fromLatin1(kBadFilenameText) + QStringLiteral("\r\n") + bad, bad);
        result.status = CompileStatus::BadFilename;
        return result;
    }

    const QString working = CompileWorkingFolder(state);
    result.logPath = CompileLogPath(state);

    // Nothing the build reads is deleted or replaced as an output.
    if (!CheckOutputsAreNotInputs(state, ctx.sink)) {
        result.status = CompileStatus::NotStarted;
        result.copyBglEnabled = false;
        return result;
    }

    // Only what this run writes may count: the log and the BGL files of an
    // earlier run go first.
    for (const QString &stale : {result.logPath, state.bglPath, state.exclusionBglPath}) {
        // removeStale treats an empty path as done, so a build without an exclusion BGL passes
        // this loop.
        if (!removeStale(stale)) {
            Tell(ctx.sink, MessageIcon::Error, ErrorTitle(), QString::fromLatin1(kOldLogNotRemovedText) + stale,
                 stale);
            result.status = CompileStatus::NotStarted;
            result.copyBglEnabled = false;
            return result;
        }
    }

    ProcessRequest request =
        CompilerRequest(ctx.prefs.COMPILERDirectory, ctx.prefs.TORVEXSwitch, state.sourcePath, state.bglPath);
    // The log is later read from this folder through CompileLogPath.
    request.workingFolder = working;
    request.extraWaitMs = ctx.compileWaitMs;
    request.timeoutMs = ToolTimeLimitMs(ctx.prefs);
    result.process = RunAndWaitReporting(ctx.runner, request, ctx.sink, &ctx.progress);

    // Shared by a process that never started and by a run that left no log. Both report the
    // not-started text, and only the first adds the start problem.
    auto notStarted = [&] {
        // A run that did not start says why, naming the file at fault.
        QString text = QString::fromLatin1(kCompilerNotStartedText);
        if (!result.process.started())
            text += u' ' + StartProblemText(result.process);
        Tell(ctx.sink, MessageIcon::Error, ErrorTitle(), text, result.process.problemFile);
        result.status = CompileStatus::NotStarted;
        result.copyBglEnabled = false;
        return result;
    };
    if (!result.process.started())
        return notStarted();
    // Told to stop: nothing more is done (no window may wait for an answer);
    // the program ends when this run returns.
    const bool stopping = PendingStopSignal() != 0;
    if (stopping || result.process.end == ProcessEnd::Cancelled || result.process.end == ProcessEnd::TimedOut) {
        // Which tool was stopped, and why.
        const QString text = ToolEndText(result.process, AssemblerToolName(), french(ctx.prefs.Language));
        // While stopping, no box is shown. A non-empty end text goes to TellStopped.
        if (stopping) {
            if (!text.isEmpty())
                TellStopped(text);
        } else {
            // A cancel by the user is told as information, a timeout as an error.
            const bool byUser = result.process.end == ProcessEnd::Cancelled;
            Tell(ctx.sink, byUser ? MessageIcon::Information : MessageIcon::Error, ErrorTitle(), text);
        }
        result.status = CompileStatus::Cancelled;
        result.copyBglEnabled = false;
        return result;
    }

    QByteArray logBytes;
    const ReadResult log = ReadRegularFile(result.logPath, FileLimit::AssemblerLog, logBytes);
    // A run that started but left no log is reported as if the assembler had not started.
    if (log.failure == ReadFailure::Missing)
        return notStarted();
    if (!log.ok()) {
        // The assembler ran and left a log that cannot be read: the usual text,
        // and on a second line what is wrong with the log.
        Tell(ctx.sink, MessageIcon::Error, ErrorTitle(),
             QString::fromLatin1(kCompilerNotStartedText) + u'\n' + UnreadableLogText(result.logPath, log),
             result.logPath);
        result.status = CompileStatus::NotStarted;
        result.copyBglEnabled = false;
        return result;
    }
    const std::optional<QString> lastField = LastLogField(logBytes);

    const QString bglUpper = state.bglName.toUpper();
    // Used when the log yields no field, or claims OK without a successful exit and an existing
    // BGL. The distribution list stays enabled but the copy does not.
    auto severe = [&] {
        Tell(ctx.sink, MessageIcon::Error, ErrorTitle(), bglUpper + QString::fromLatin1(kSevereErrorSuffix),
             result.logPath);
        result.status = CompileStatus::SevereError;
        result.copyBglEnabled = false;
        result.distributionListEnabled = true;
        return result;
    };
    if (!lastField)
        return severe();

    state.buildStatusText = BuildStatusOf(*lastField);
    // Any status other than a case-insensitive OK is a failed compile. The result window is shown
    // when windows are available; otherwise its texts go to the sink, with the log path.
    if (state.buildStatusText.compare(kOk, Qt::CaseInsensitive) != 0) {
        const CompileResultTexts window = CompileResultWindowTexts(state, result.logPath, ctx.prefs.Language);
        if (ctx.windows)
            ctx.windows->showCompileResult(window);
        else
            Tell(ctx.sink, MessageIcon::Error, window.title, window.label, result.logPath);
        result.status = CompileStatus::Failed;
        result.copyBglEnabled = true;
        result.distributionListEnabled = true;
        return result;
    }
    // The log says OK: the run must also have ended well and left the BGL.
    if (!result.process.succeeded() || !QFileInfo(state.bglPath).isFile())
        return severe();

    result.status = CompileStatus::Succeeded;
    result.copyBglEnabled = true;
    result.distributionListEnabled = true;
    // The only path that sets lastBuildOk, which CopySceneryToSim requires.
    state.lastBuildOk = true;
    return result;
}

CompileResultTexts CompileResultWindowTexts(const GenerationState &state, const QString &logPath, int language)
{
    CompileResultTexts t;
    t.title = QString::fromLatin1(kCompileResultTitle);
    // The status is cut to its first 40 characters.
    t.label = state.bglName.toUpper() + QStringLiteral(" Torvex compilation status : ")
              + state.buildStatusText.left(40) + u'\n'
              + QStringLiteral("Press View Errors to see details on the problem.");
    if (french(language))
        t.buttons = {QStringLiteral("&Voir erreurs"), QStringLiteral("Voir &Source"), QStringLiteral("&Ok")};
    else
        t.buttons = {QStringLiteral("&View errors"), QStringLiteral("View &source"), QStringLiteral("&Ok")};
    t.logPath = logPath;
    t.sourcePath = state.sourcePath;
    return t;
}

// ---------------------------------------------------------------------------
// CopySceneryToSim

bool ReplaceFileWithCopy(const QString &from, const QString &to, QString *error)
{
    // Both names are required; an empty one fails with "no file name" before anything is touched.
    if (from.isEmpty() || to.isEmpty()) {
        if (error)
            *error = QStringLiteral("no file name");
        return false;
    }
    return CopyFileWhole(from, to, error);
}

CopyResult CopySceneryToSim(SceneryDocument &doc, GenerationState &state, const QString &designTitle,
                            BuildContext &ctx)
{
    CopyResult result;
    // Without a successful last compile nothing is copied, and ran stays false.
    if (!state.lastBuildOk)
        return result;
    result.ran = true;
    const Preferences &prefs = ctx.prefs;
    const QString target = prefs.BGLDirectory;

    // A missing scenery folder fails before any copy, listing the BGL's target path as failed.
    if (target.isEmpty() || !QFileInfo(target).isDir()) {
        Tell(ctx.sink, MessageIcon::Error, ErrorTitle(), QString::fromLatin1(kNoSceneryFolderText) + target, target);
        result.failed << joinPath(target, state.bglName);
        return result;
    }

    bool allCopied = true;
    // Refuses to overwrite any file the build read. On success it records the target in installed.
    // On any failure it records the target, clears allCopied and reports failureText with the
    // reason.
    auto copyOne = [&](const QString &from, const QString &name, const char *failureText) {
        const QString to = joinPath(target, name);
        QString why;
        if (const QString input = OutputHitsInput(to, state.inputs); !input.isEmpty())
            why = OutputIsInputText(to, input);
        else if (ReplaceFileWithCopy(from, to, &why)) {
            result.installed << to;
            return true;
        }
        result.failed << to;
        allCopied = false;
        Tell(ctx.sink, MessageIcon::Error, ErrorTitle(), QString::fromLatin1(failureText) + u'\n' + why, to);
        return false;
    };

    // FS2000: the Scenery.cfg edit is worked out first (it gives the layer of
    // the entry file), and applied only once every file is installed, so that
    // Scenery.cfg never points at a folder that lacks the scenery.
    SceneryCfgOptions cfgOptions = SceneryCfgOptionsFrom(prefs, state);
    cfgOptions.files.moveToTrash = ctx.moveToTrash;
    SceneryCfgPlan registration;
    if (prefs.FSVersion == kFs2000) {
        registration = PlanSceneryCfgEdit(doc.scene().text(rows::scene::NOM, 1), doc.fs2000.layer, doc.fs2000,
                                          cfgOptions, ctx.sink);
        // The entry file exists only when the entry was worked out; otherwise
        // the plan has said why.
        result.sceneryCfgOk = registration.ready;
        // A ready plan whose entry file cannot be written counts the entry target as failed. It
        // also clears allCopied, which later withholds the registration.
        if (registration.ready && WriteSceneryEntryFile(state.xclPath, registration.entry, ctx.sink))
            copyOne(state.xclPath, state.xclName, kEntryCopyFailedText);
        else if (registration.ready) {
            result.failed << joinPath(target, state.xclName);
            allCopied = false;
        }
    }

    QStringList copiedNames;
    // The BGL's name is listed upper-case in the final message; the exclusion's name is listed as
    // it is.
    if (copyOne(state.bglPath, state.bglName, kBglCopyFailedText))
        copiedNames << state.bglName.toUpper();

    if (!state.exclusionBglPath.isEmpty()) {
        if (copyOne(state.exclusionBglPath, state.exclusionFileName, kExcludeCopyFailedText))
            copiedNames << state.exclusionFileName;
    } else {
        const QString old = joinPath(target, ExclusionFileName(designTitle));
        if (QFileInfo(old).isFile() && OutputHitsInput(old, state.inputs).isEmpty()) {
            Message q;
            q.icon = MessageIcon::Question;
            q.title = QString::fromLatin1(kOldExcludeTitle);
            q.text = QStringLiteral("Delete old ") + old + QStringLiteral(" exclude BGL File?");
            q.file = old;
            // A No, or a successful delete, leaves the result as it is; only a failed delete is
            // recorded and reported.
            if (ctx.prompter.ask(q, Buttons::YesNo) == Answer::Yes && !QFile::remove(old)) {
                result.failed << old;
                Tell(ctx.sink, MessageIcon::Error, ErrorTitle(),
                     QStringLiteral("ERROR - Cannot delete ") + old, old);
            }
        }
    }

    if (registration.ready) {
        if (allCopied) {
            const SceneryCfgApplied applied = ApplySceneryCfgEdit(registration, cfgOptions, ctx.sink);
            // Only Replaced or WrittenBeside count as a successful registration.
            result.sceneryCfgOk =
                applied.result == SceneryCfgResult::Replaced || applied.result == SceneryCfgResult::WrittenBeside;
            // The design takes the layer of the new content wherever it was left
            // (Scenery.cfg, or scenerytmp.cfg for the user to put in place).
            if (applied.contentWritten && applied.layer != doc.fs2000.layer) {
                doc.fs2000.layer = applied.layer;
                doc.touch();
            }
        } else {
            // Some file is missing from the scenery folder, so Scenery.cfg is not edited and the
            // user is warned.
            result.sceneryCfgOk = false;
            Tell(ctx.sink, MessageIcon::Warning, ErrorTitle(), registrationWithheldText(target, prefs.Language),
                 registration.cfg);
        }
    }

    // Quiet builds skip the note. Otherwise two copies read, e.g., "A and B copied to <folder>".
    if (!state.quietBuild && !copiedNames.isEmpty())
        Tell(ctx.sink, MessageIcon::Information, ErrorTitle(),
             copiedNames.join(QLatin1String(" and ")) + QStringLiteral(" copied to ") + target);

    // Runs only with ShowTexture set, after the copies, and may ask the user questions.
    if (prefs.ShowTexture)
        result.missingTextures = CheckTextures(doc, prefs, ctx.prompter);
    return result;
}

// ---------------------------------------------------------------------------
// Textures and the distribution list

std::vector<DesignTexture> DistributionTextures(const SceneryDocument &doc)
{
    std::vector<DesignTexture> out;

    for (int n = 1; n <= doc.count(ObjectKind::Rte); ++n) {
        // A road with zero width, or with any colour, needs no texture file. ROUTE, ROUTENUIT and
        // FLEUVE use fixed textures, the FS2K types and an empty type use none, and any other type
        // word is itself the texture name. Roads are not de-duplicated.
        if (doc.cell(ObjectKind::Rte, n, rows::rte::LARGEUR, 1).number() == 0.0
            || !doc.cell(ObjectKind::Rte, n, rows::rte::COULEUR, 1).isEmpty())
            continue;
        const QString type = doc.cell(ObjectKind::Rte, n, rows::rte::TYPE, 1).text().trimmed();
        const QString upper = type.toUpper();
        if (upper == u"ROUTE" || upper == u"ROUTENUIT")
            out.push_back({TextureGroup::Roads, QStringLiteral("veldr001.oav")});
        else if (upper == u"FLEUVE")
            out.push_back({TextureGroup::Rivers, QStringLiteral("veldr002.oav")});
        else if (upper == u"FS2KMINOR" || upper == u"FS2KMAJOR" || upper == u"FS2KRAIL" || upper == u"FS2KRIVER"
                 || type.isEmpty())
            continue;
        else
            out.push_back({TextureGroup::UserRoad, type});
    }

    // Drops blank names, and any group and name pair already present.
    auto addOnce = [&out](TextureGroup group, const QString &name) {
        const QString trimmed = name.trimmed();
        if (trimmed.isEmpty())
            return;
        for (const DesignTexture &t : out)
            if (t.group == group && t.name == trimmed)
                return;
        out.push_back({group, trimmed});
    };

    for (int n = 1; n <= doc.count(ObjectKind::Pol); ++n)
        addOnce(TextureGroup::Polygons, doc.cell(ObjectKind::Pol, n, rows::pol::TEXTURE, 1).text());

    // '&' types are catalogue objects with listed textures. '@' types are user macros, whose
    // textures come from each object's cached macro in a second pass.
    bool anyUserMacro = false;
    for (int n = 1; n <= doc.count(ObjectKind::P3d); ++n) {
        const QString type = doc.cell(ObjectKind::P3d, n, rows::p3d::TYPE, 1).text().trimmed();
        if (type.startsWith(u'@'))
            anyUserMacro = true;
        if (!type.startsWith(u'&'))
            continue;
        if (const std::optional<int> entry = FindCatalogueEntry(type))
            for (const QString &t : CatalogueTextureFiles(*entry))
                addOnce(TextureGroup::Objects, t);
    }

    if (anyUserMacro) {
        for (int n = 1; n <= doc.count(ObjectKind::P3d); ++n) {
            const DesignObject *o = doc.object(ObjectKind::P3d, n);
            // Objects without a loaded macro add nothing.
            if (!o || !o->cache.macro
                || !doc.cell(ObjectKind::P3d, n, rows::p3d::TYPE, 1).text().trimmed().startsWith(u'@'))
                continue;
            for (const QString &t : o->cache.macro->textures)
                addOnce(TextureGroup::UserApi, t);
        }
    }
    return out;
}

QString FindInstalledTexture(const QString &name, const Preferences &prefs)
{
    // Only the file name counts; any folder written in the texture name is ignored.
    const QString file = fileNamePart(name);
    if (file.isEmpty())
        return {};
    const QString relative = QStringLiteral("Texture/") + file;
    // The folder beside the scenery folder wins over the simulator's own.
    if (!prefs.BGLDirectory.isEmpty()) {
        const QString parent = folderOf(QDir::cleanPath(QFileInfo(prefs.BGLDirectory).absoluteFilePath()));
        const QString found = FindFileNoCase(parent, relative);
        if (!found.isEmpty())
            return found;
    }
    return FindFileNoCase(prefs.FSDirectory, relative);
}

QStringList CheckTextures(const SceneryDocument &doc, const Preferences &prefs, Prompter &prompter)
{
    QStringList missing;
    // Each missing texture is asked about in turn. A No stops the check, leaving later textures
    // unchecked and unlisted.
    for (const DesignTexture &t : DistributionTextures(doc)) {
        const QString name = t.name.trimmed();
        if (name.isEmpty() || !FindInstalledTexture(name, prefs).isEmpty())
            continue;
        missing << name;
        Message q;
        q.icon = MessageIcon::Information;
        q.title = QuestionTitle();
        q.text = QStringLiteral("WARNING - Texture File: ") + name
                 + QStringLiteral(" Not Found in FlightSim Directory, Scenery Will Not Show Correctly.\r\n"
                                  "Continue Checking Textures?");
        if (prompter.ask(q, Buttons::YesNo) == Answer::No)
            break;
    }
    return missing;
}

QString DistributionListTitle(int language)
{
    return french(language) ? QStringLiteral("Scenery Distribution") : QStringLiteral("Scenery distribution");
}

std::array<QString, 2> DistributionListButtons(int language)
{
    return {QStringLiteral("&Ok"), french(language) ? QStringLiteral("A&ide") : QStringLiteral("&Help")};
}

QStringList DistributionList(const SceneryDocument &doc, const QString &designTitle, const Preferences &prefs)
{
    const QString stem = designStem(designTitle);
    // The BGL name comes from the design title. Each texture line is its padded label plus the
    // name, marked **MISSING** when FindInstalledTexture finds nothing.
    QStringList lines{QStringLiteral(" Files to be distributed :"), QStringLiteral(" "),
                      QStringLiteral("   Bgl                  : ") + stem + QStringLiteral(".bgl")};
    // Listed when generation writes the exclusion, so that the list names the
    // files a build makes.
    if (exclusionSet(doc))
        lines << QStringLiteral("   Bgl (exclude)        : ") + ExclusionFileName(designTitle);
    // The .xcl entries file is listed when either the exclusion flag or the flatten flag is
    // non-zero.
    if (doc.fs2000.excludeFlag != 0 || doc.fs2000.flattenFlag != 0)
        lines << QStringLiteral("   Scenery.cfg Entries  : ") + stem + QStringLiteral(".xcl");
    lines << QStringLiteral(" ");
    for (const DesignTexture &t : DistributionTextures(doc)) {
        QString line = textureLabel(t.group) + t.name;
        if (FindInstalledTexture(t.name, prefs).isEmpty())
            line += QStringLiteral("  **MISSING**");
        lines << line;
    }
    return lines;
}

// ---------------------------------------------------------------------------
// The whole build

BuildOutcome GenerateCompileAndCopy(SceneryDocument &doc, GenerationState &state,
                                    const GenerationSettings &settings, BuildContext &ctx)
{
    BuildOutcome outcome;
    // Quiet, so the copy step does not announce the copied files.
    state.quietBuild = true;
    outcome.generated = GenerateSourceFile(doc, state, settings, ctx.sink, ctx.progress);
    if (!outcome.generated)
        return outcome;
    outcome.compile = CompileScenery(state, ctx);
    // Called even after a failed compile; CopySceneryToSim then returns at once with ran false.
    outcome.copy = CopySceneryToSim(doc, state, settings.designTitle, ctx);
    return outcome;
}

// ---------------------------------------------------------------------------
// The simulator and the text editor

QString SimulatorProgram(int fsVersion, const QString &fsDirectory)
{
    const SimulatorEntry *entry = simulatorOf(fsVersion);
    if (!entry)
        return {};
    const QString name = QString::fromLatin1(entry->program);
    // The bare name is tried with .com, .exe, then .bat, in that order. When none is found, .exe
    // is assumed.
    if (fsVersion == kFs51) {
        // "fs" as the command interpreter finds it in its folder.
        for (const char *ext : {".com", ".exe", ".bat"}) {
            const QString found = FindFileNoCase(fsDirectory, name + QLatin1String(ext));
            if (!found.isEmpty())
                return found;
        }
        return joinPath(fsDirectory, name + QStringLiteral(".exe"));
    }
    const QString found = FindFileNoCase(fsDirectory, name);
    return found.isEmpty() ? joinPath(fsDirectory, name) : found;
}

bool LaunchSimulator(BuildContext &ctx)
{
    const Preferences &prefs = ctx.prefs;
    const SimulatorEntry *entry = simulatorOf(prefs.FSVersion);
    const QString program = SimulatorProgram(prefs.FSVersion, prefs.FSDirectory);
    ProcessResult started;
    // With no known version or no simulator folder, nothing is started, and the launch is reported
    // as a missing file.
    if (entry && !prefs.FSDirectory.isEmpty()) {
        // The simulator is started alone, in its folder: it is handed no paths.
        ProcessRequest request;
        request.program = program;
        request.workingFolder = prefs.FSDirectory;
        started = ctx.runner.StartDetached(request);
        if (started.started())
            return true;
    } else {
        started.problem = StartProblem::Missing;
        started.problemFile = program;
        started.errorText = QStringLiteral("File not found");
    }
    // The file named is the one missing: the runner's when the runner is not there.
    QString text;
    // The "Cannot run" text is used only for a missing file of an entry that has one. Every other
    // failure gets the general text, numbered 53 for a missing file and 75 otherwise.
    if (entry && entry->cannotRun && started.fileMissing()) {
        text = QString::fromLatin1(entry->cannotRun) + started.problemFile + QStringLiteral(" doesn't exist.")
               + StartProblemAdvice(started);
    } else {
        text = generalErrorText(started.fileMissing() ? 53 : 75, StartProblemText(started));
    }
    Tell(ctx.sink, MessageIcon::Error, ErrorTitle(), text, started.problemFile);
    return false;
}

ProcessRequest TextEditorRequest(const Preferences &prefs, const QStringList &files)
{
    // The first word of the TextEditor preference is the program, and its other words go before
    // the files. An empty preference uses the default editor.
    QStringList editor = SplitProgramText(prefs.TextEditor);
    if (editor.isEmpty())
        editor = {DefaultTextEditor()};
    ProcessRequest request;
    request.program = editor.first();
    request.arguments = editor.mid(1) + files;
    request.throughRunner = false;
    return request;
}

bool StartTextEditor(BuildContext &ctx, const QStringList &files)
{
    return startEditor(ctx, files);
}

bool ViewSourceCode(SceneryDocument &doc, GenerationState &state, const GenerationSettings &settings,
                    BuildContext &ctx)
{
    // Without a source yet, one is generated quietly first; a failed generation opens nothing.
    if (state.sourcePath.isEmpty()) {
        state.quietBuild = true;
        if (!GenerateSourceFile(doc, state, settings, ctx.sink, ctx.progress))
            return false;
    }
    return startEditor(ctx, {state.sourcePath});
}

bool ViewCompilationLog(const GenerationState &state, BuildContext &ctx)
{
    const QString log = CompileLogPath(state);
    // A log that is not an existing file is told as information, and no editor starts.
    if (log.isEmpty() || !QFileInfo(log).isFile()) {
        Tell(ctx.sink, MessageIcon::Information, ErrorTitle(), QString::fromLatin1(kNoCompileLogText));
        return false;
    }
    return startEditor(ctx, {log});
}

bool ViewSceneryCfg(BuildContext &ctx)
{
    return startEditor(ctx, {simulatorFile(ctx.prefs, QStringLiteral("Scenery.CFG"))});
}

bool ViewSimulatorReadme(BuildContext &ctx)
{
    return startEditor(ctx, {simulatorFile(ctx.prefs, QStringLiteral("Readme.txt"))});
}

// ---------------------------------------------------------------------------
// The progress window

ProgressWindowTexts ProgressTexts(const QString &mode, const QString &name, int language)
{
    ProgressWindowTexts t;
    // Only the cancel caption is translated; the other texts stay in English.
    if (french(language))
        t.cancelCaption = QStringLiteral("Annuler");
    // An unknown mode leaves upper and lower empty. comp and unpack hide the bar and show "in
    // progress..." below.
    if (mode == u"load") {
        t.upper = QStringLiteral("Loading VDN : ") + name;
    } else if (mode == u"gen") {
        t.upper = QStringLiteral("Creating Source Code File ") + name;
    } else if (mode == u"comp") {
        t.upper = QStringLiteral("Compiling : ") + name;
        t.lower = QStringLiteral("in progress...");
        t.barVisible = false;
    } else if (mode == u"unpack") {
        t.upper = QStringLiteral("Unpacking texture file.");
        t.lower = QStringLiteral("in progress...");
        t.barVisible = false;
    }
    return t;
}

} // namespace veldrin
