/*
 * Drives one source generation: GenerateSourceFile names the outputs, collects the input files,
 * refuses to run when an output path would overwrite an input or the mountain polygons fail their
 * check, and fills GenerationState with values the section writers read later, such as the range
 * and field altitude. It then writes the header and each step of kOrder through one SourceWriter
 * into a WholeFileWriter, advancing progress after the flagged steps. A failure or cancel from any
 * step stops the loop and cancels the file, and only a committed file sets sourceWritten. The
 * header, synthetic block and include writers live here too.
 */
#define QT_USE_QSTRINGBUILDER  // lines are built without temporary strings

#include "GenerateSource.h"

#include "settings/Preferences.h"

#include "BuildPipeline.h"
#include "NumberForms.h"
#include "SectionWriters.h"
#include "SourceChecks.h"
#include "SourceText.h"

#include "model/FileAccess.h"
#include "model/PropertyRows.h"
#include "model/SceneryDocument.h"
#include "model/SyntheticGrid.h"
#include "model/Units.h"
#include "model/Version.h"

#include <QDir>

#include <cmath>

namespace veldrin {

using namespace forms;

namespace {

// A semicolon and 75 dashes, 76 characters in all.
const QString kDashLine = u';' + QString(75, u'-');

QString fileNamePart(QStringView path)
{
    // Either slash kind ends the folder part; with neither, the index is -1 and the whole text is
    // kept, so "a/b\c.vdn" gives "c.vdn".
    const qsizetype slash = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return path.mid(slash + 1).toString();
}

QString joinFolder(const QString &folder, const QString &name)
{
    // An empty folder leaves the name as it is; otherwise one '/' is added unless the folder
    // already ends with '/'.
    if (folder.isEmpty())
        return name;
    return folder.endsWith(u'/') ? QString(folder + name) : QString(folder + u'/' + name);
}

Message errorMessage(const QString &text, const QString &file)
{
    Message m;
    m.icon = MessageIcon::Error;
    m.title = ErrorTitle();
    m.text = text;
    m.file = file;
    return m;
}

bool exclusionSet(const SceneryDocument &doc)
{
    // Only the first EXCLUSION cell decides; blank or whitespace means no exclusion.
    return !doc.scene().text(rows::scene::EXCLUSION, 1).trimmed().isEmpty();
}

// One step of the order of generation: a writer and whether the progress
// advances after it.
struct Step
{
    void (*write)(SourceWriter &);
    // When true, the caller advances the progress after write returns.
    bool advance;
};

void writeExclusionWhenSet(SourceWriter &w)
{
    if (exclusionSet(w.doc()))
        WriteExclusion(w);
}

void advanceWithLabel(SourceWriter &w)
{
    // Flagged false in kOrder because it advances by itself before changing the label.
    w.advance();
    w.setProgressText(QStringLiteral("Creating Source Code File: ") + w.state().sourceName);
}

void writeSyntheticWhenChosen(SourceWriter &w)
{
    const QString texture = w.doc().scene().text(rows::scene::PAYSAGE, 1);
    // Any case of "NO" turns synthetic blocks off; every other value, an empty one included,
    // writes them.
    if (texture.compare(QLatin1String("NO"), Qt::CaseInsensitive) != 0)
        WriteSyntheticBlocks(w);
}

void writeThreeBlankLines(SourceWriter &w)
{
    for (int i = 0; i < 3; ++i)
        w.line(" ");
}

void writeRefuelWhenPresent(SourceWriter &w)
{
    if (w.doc().fuelPresent())
        WriteRefuelZone(w);
}

// The order of the source, after the header.
const Step kOrder[] = {
    {writeExclusionWhenSet, true},
    {advanceWithLabel, false},
    {WritePositionsMenu, true},
    {WriteRunways, true},
    {WriteIls, true},
    {WriteAtis, true},
    {WriteVor, true},
    {WriteNdb, false},
    {WriteMarkers, false},
    {writeSyntheticWhenChosen, false},
    {writeThreeBlankLines, false},
    {writeRefuelWhenPresent, true},
    {WritePolygons, true},
    {WriteLines, false},
    {WriteColouredRoads, false},
    {WriteTexturedRoads, false},
    {WriteObjectLines, true},
    {WriteBuildings, false},
    {WriteShapes, true},
    {WriteStationModels, false},
    {WriteMacroObjects, true},
    {WriteDynamicScenery, false},
    {WriteIncludes, false},
};

} // namespace

QString ExclusionFileName(QStringView designFileName)
{
    // A trailing ".VDN" (upper case only) is dropped, then a name of five or more characters is
    // cut to four and its first point becomes '_': "Harbour.VDN" and "harbour.vdn" both give
    // "Harb"/"harb" plus "_exc.bgl", and "a.b" gives "a_b_exc.bgl".
    QString name = fileNamePart(designFileName);
    if (name.endsWith(QLatin1String(".VDN")))
        name.chop(4);
    if (name.size() >= 5)
        name.truncate(4);
    const qsizetype dot = name.indexOf(u'.');
    if (dot >= 0)
        name[dot] = u'_';
    return name + QStringLiteral("_exc.bgl");
}

void NameOutputs(const SceneryDocument &doc, const GenerationSettings &settings, GenerationState &state)
{
    const QString title = fileNamePart(settings.designTitle);
    // The last point splits the stem, which keeps that point: "Harbour.vdn" gives "Harbour.tvx",
    // "Harbour.bgl" and "Harbour.xcl".
    const qsizetype dot = title.lastIndexOf(u'.');
    // A name without a point still keeps its own stem ("design" -> "design.tvx").
    const QString stem = dot >= 0 ? title.left(dot + 1) : title + u'.';
    state.sourceName = stem + QStringLiteral("tvx");
    state.bglName = stem + QStringLiteral("bgl");
    state.xclName = stem + QStringLiteral("xcl");
    state.sourcePath = joinFolder(settings.designFolder, state.sourceName);
    state.bglPath = joinFolder(settings.designFolder, state.bglName);
    state.xclPath = joinFolder(settings.designFolder, state.xclName);
    // The exclusion names are cleared when EXCLUSION is blank, so CheckOutputsAreNotInputs skips
    // that empty path.
    if (exclusionSet(doc)) {
        state.exclusionFileName = ExclusionFileName(title);
        state.exclusionBglPath = joinFolder(settings.designFolder, state.exclusionFileName);
    } else {
        state.exclusionFileName.clear();
        state.exclusionBglPath.clear();
    }
}

QStringList GenerationInputs(const SceneryDocument &doc, const GenerationSettings &settings)
{
    // Absolute names are kept; relative ones are taken inside the design folder.
    const auto inFolder = [&](const QString &name) {
        return QDir::isAbsolutePath(name) ? name : joinFolder(settings.designFolder, name);
    };
    QStringList inputs{joinFolder(settings.designFolder, fileNamePart(settings.designTitle))};
    if (doc.inclurePresent) {
        const QString include = doc.inclure().text(rows::inclure::OAVI, 1).trimmed();
        if (!include.isEmpty())
            inputs << inFolder(include);
    }
    for (int i = 0; i < doc.macroLineCount(); ++i) {
        const QString file = doc.macroLines[size_t(i)].text(1, 1).trimmed();
        if (!file.isEmpty())
            inputs << inFolder(file);
    }
    for (int n = 1; n <= doc.count(ObjectKind::P3d); ++n) {
        const QString type = doc.object(ObjectKind::P3d, n)->rows.text(rows::p3d::TYPE, 1).trimmed();
        // A P3d TYPE starting with '@' names a file after the '@'; a bare '@' names none.
        if (type.startsWith(u'@') && type.size() > 1)
            inputs << inFolder(type.mid(1));
    }
    return inputs;
}

bool CheckOutputsAreNotInputs(const GenerationState &state, MessageSink &sink)
{
    bool ok = true;
    // Every colliding output gets its own error rather than stopping at the first, and an empty
    // path is never checked.
    for (const QString &output :
         {state.sourcePath, state.bglPath, state.xclPath, state.exclusionBglPath, CompileLogPath(state)}) {
        const QString input = output.isEmpty() ? QString() : OutputHitsInput(output, state.inputs);
        if (input.isEmpty())
            continue;
        sink.message(errorMessage(OutputIsInputText(output, input), output));
        ok = false;
    }
    return ok;
}

void ComputeDesignValues(const SceneryDocument &doc, GenerationState &state)
{
    const PropertyTable &general = doc.general();
    const PropertyTable &scene = doc.scene();
    // The range becomes whole kilometres, halves to even: 12500 m gives 12 and 13500 m gives 14.
    state.generalRangeKm = qint64(RoundHalfEven(
        ToMetres(general.cell(rows::general::RANGE, 1), general.cell(rows::general::RANGE, 2)) / 1000.0));
    // Half the third PAYSAGE cell, which WriteHeader adds to and subtracts from the reference
    // latitude and longitude.
    state.headerHalfSize = scene.number(rows::scene::PAYSAGE, 3) / 2.0;
    state.fieldAltitudeText = PlainNumber(
        ToMetres(scene.cell(rows::scene::ALTITUDE, 1), scene.cell(rows::scene::ALTITUDE, 2)));
}

void WriteHeader(SourceWriter &w)
{
    const SceneryDocument &doc = w.doc();
    const GenerationState &state = w.state();
    const GenerationSettings &settings = w.settings();
    const QString sourceName = SourceText(state.sourceName);

    // A valid timestamp in the settings replaces the current time, so the date and time lines can
    // be fixed.
    const QDateTime when = settings.timestamp.isValid() ? settings.timestamp : QDateTime::currentDateTime();
    const QString date = settings.locale.toString(when.date(), QLocale::LongFormat);
    const QString time = settings.locale.toString(when, settings.locale.timeFormat(QLocale::LongFormat));

    w.line(kDashLine);
    w.line(QStringLiteral(";  TORVEX file     '") + sourceName + QStringLiteral("' -  generated by ")
           + VersionText());
    // The date starts after 37 characters less the name's length, and never with fewer than zero
    // spaces.
    w.line(u';' + QString(std::max<qsizetype>(0, 37 - sourceName.size()), u' ') + date
           + QStringLiteral("  -  ") + time);
    w.line(kDashLine);
    w.line(QStringLiteral(";  MagVar = ") + PlainNumber(doc.scene().number(rows::scene::CORMAG, 1)));
    w.line(kDashLine);
    for (int i = 0; i < 3; ++i)
        w.line(" ");

    const double phi = w.reference().latitude.decimal;
    const double lambda = w.reference().longitude.decimal;
    const double half = state.headerHalfSize;
    const QStringView picture = u"###0.0000";
    const QString north = PictureNumber(phi + half, picture);
    const QString south = PictureNumber(phi - half, picture);
    const QString east = PictureNumber(lambda + half, picture);
    const QString west = PictureNumber(lambda - half, picture);
    w.line(QStringLiteral("Header(       1     ") + north + QStringLiteral("   ") + south + QStringLiteral("   ")
           + east + QStringLiteral("   ") + west + QStringLiteral("   )"));
    w.line(" ");
    w.line(QStringLiteral("LatRange(     ") + south + QStringLiteral("   ") + north + QStringLiteral("   )"));
    w.line(" ");
    w.line("set( areamx 64 )");
    w.line(" ");
    const QString author = SourceText(doc.general().text(rows::general::AUTEUR, 1));
    const QString copyright = QString(QStringLiteral("Copyright( \"") + author + QStringLiteral(" [")
                                      + VersionText() + u']')
                                  .left(76);
    w.line(copyright + QStringLiteral("\" )"));
    w.line(" ");
}

void WriteSyntheticBlocks(SourceWriter &w)
{
    const PropertyTable &scene = w.doc().scene();
    const std::optional<SyntheticArea> found = SyntheticAreaOf(w.doc());
    // Without a synthetic area the section is skipped, with a warning only when
    // SyntheticBlocksLeftOut reports a problem.
    if (!found) {
        if (const auto problem = SyntheticBlocksLeftOut(w.doc()))
            w.warn(problem->message);
        return;
    }
    const SyntheticArea &area = *found;
    const int level = area.level;
    const qint64 row = area.row;
    const int radius = area.radius;
    auto columnAt = [&](int offset) { return area.columnAt(offset); };

    const QString texture = SourceText(scene.text(rows::scene::PAYSAGE, 1));
    // A texture of "0000" writes a fixed texture part instead of the texture itself.
    const QString texturePart = texture == QLatin1String("0000")
                                    ? QStringLiteral(" 01   00  0000  ")
                                    : texture + QStringLiteral("  00  1111  ");
    const QString blockEnd = QStringLiteral("  ") + texturePart + w.state().fieldAltitudeText;

    w.line(" ");
    w.line(" ");
    w.line(";       synthetic scenery blocks");
    w.line(" ");
    // Rows run from row + radius down to row - radius, each with 2 × radius + 1 blocks: a radius
    // of 1 gives 3 Synth lines and 9 Block lines.
    for (int r = radius; r >= -radius; --r) {
        w.line(QStringLiteral("Synth  ") + QString::number(level) + u' '
               + PictureNumber(double(row + r), u"00000"));
        for (int c = -radius; c <= radius; ++c)
            w.line(QStringLiteral("Block    ") + PictureNumber(double(columnAt(c)), u"00000") + blockEnd);
    }
}

void WriteIncludes(SourceWriter &w)
{
    // This blank line is written even when no include table exists.
    w.line("  ");
    const SceneryDocument &doc = w.doc();
    if (!doc.inclurePresent)
        return;
    w.line(";");
    w.line(";       include and macro files");
    const QString include = doc.inclure().text(rows::inclure::OAVI, 1).trimmed();
    if (!include.isEmpty()) {
        const QString name = w.designFile(include);
        // An empty name from designFile ends the whole include section, so later macro lines are
        // not written either.
        if (name.isEmpty())
            return;
        w.line(QStringLiteral("Include(  ") + name + QStringLiteral("  )"));
    }
    for (int i = 0; i < doc.macroLineCount(); ++i) {
        const PropertyTable &macro = doc.macroLines[size_t(i)];
        const QString file = macro.text(1, 1).trimmed();
        // A macro line that MacroLineLeftOut rejects is warned about and skipped, and the next one
        // is still written.
        if (const auto problem = MacroLineLeftOut(doc, i + 1)) {
            w.warn(problem->message);
            continue;
        }
        const QString name = w.designFile(file);
        if (name.isEmpty())
            return;
        w.line(QStringLiteral("Macro(  ") + name + QStringLiteral("  ")
               + SourceText(macro.text(1, 2)) + QStringLiteral("  )"));
    }
}

bool GenerateSourceFile(SceneryDocument &doc, GenerationState &state, const GenerationSettings &settings,
                        MessageSink &sink, Progress &progress)
{
    // Both flags are cleared first, so any early return leaves them false.
    state.lastBuildOk = false;
    state.sourceWritten = false;
    // Saving happens before the output names and inputs are taken.
    if (settings.autoSave && settings.saveDesign)
        settings.saveDesign();
    NameOutputs(doc, settings, state);
    state.inputs = GenerationInputs(doc, settings);
    if (!CheckOutputsAreNotInputs(state, sink))
        return false;
    if (!CheckMountainPolygons(doc, sink))
        return false;

    state.progressMode = QStringLiteral("gen");
    state.progressPercent = 0;
    progress.setRange(0, 100);
    progress.setValue(0);
    progress.setText(QStringLiteral("Creating Source Code File ") + state.sourceName);
    // These values must be set before any writer runs, as the buildings and synthetic blocks read
    // them from state.
    ComputeDesignValues(doc, state);

    // The new source replaces the old one only when it is complete.
    WholeFileWriter file(state.sourcePath);
    if (!file.open()) {
        sink.message(errorMessage(
            QStringLiteral("Cannot create the source file %1: %2").arg(state.sourcePath, file.reason()),
            state.sourcePath));
        return false;
    }
    WholeFileDevice device(file);

    SourceWriter w(doc, state, settings, sink, progress);
    w.setOutput(&device);
    WriteHeader(w);
    for (const Step &step : kOrder) {
        step.write(w);
        // A failed or cancelled step stops the loop before its own progress step.
        if (w.failed() || w.cancelled())
            break;
        if (step.advance)
            w.advance();
    }
    // A failing flush is treated like a failed step and cancels the file.
    if (w.failed() || w.cancelled() || !w.flush()) {
        file.cancel();
        return false;
    }
    if (!file.commit()) {
        sink.message(errorMessage(
            QStringLiteral("Cannot write the source file %1: %2").arg(state.sourcePath, file.reason()),
            state.sourcePath));
        return false;
    }
    // sourceWritten is set only after a successful commit.
    state.sourceWritten = true;
    return true;
}

GenerationSettings GenerationSettingsFrom(const Preferences &prefs, const QString &designFolder,
                                          const QString &designTitle)
{
    // Only these fields come from the arguments and preferences; the rest keep their defaults.
    GenerationSettings settings;
    settings.designFolder = designFolder;
    settings.designTitle = designTitle;
    settings.programFolder = ProgramFolder();
    settings.fsVersion = prefs.FSVersion;
    settings.autoSave = prefs.AutoSaveFlag;
    settings.compilerPath = prefs.COMPILERDirectory;
    return settings;
}

} // namespace veldrin
