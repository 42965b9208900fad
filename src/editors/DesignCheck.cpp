/*
 * Checks a scenery design for what the generator, the assembler or the simulator would trip on. It
 * covers refusals of the section and object editors, the generator's own decisions to leave things
 * out, texts the source rewrites, objects placed outside the scenery's area or synthetic blocks,
 * and clashes between objects such as twin navaids or overlapping runways of one ID.
 * CheckContextFor builds a context whose look-up functions share one cache until ForgetFiles
 * clears it. CheckDesign runs everything in one pass and sorts the result. ProblemTracker keeps
 * the same results in separate lists (sections alone, one list per object, sections with objects,
 * across objects) so that update re-runs only what a change can affect.
 */
#include "DesignCheck.h"

#include "RunwayRules.h"
#include "SectionEditorTables.h"
#include "TextureLookup.h"

#include "designfile/MacroPath.h"
#include "generator/BuildPipeline.h"
#include "generator/MacroObjects.h"
#include "generator/SourceChecks.h"
#include "generator/SourceText.h"
#include "model/DesignSnapshot.h"
#include "model/Geo.h"
#include "model/PropertyRows.h"
#include "model/SceneryDocument.h"
#include "model/Units.h"
#include "settings/Preferences.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace veldrin {

namespace {

// The remembered answers of the file and texture look-ups of a context.
struct LookupCache
{
    // Each map remembers one answer per key, so a path or name is looked up on disk once until the
    // context's forget clears them. Texture and installed keys are upper-cased so that spellings
    // differing only in case share an answer.
    QHash<QString, bool> files;
    QHash<QString, bool> filesAnyCase;
    QHash<QString, bool> textures;
    QHash<QString, bool> installed;
};

// A text the check words itself, in the context's language.
QString words(const CheckContext &context, const char *english, const char *french)
{
    // Both texts are UTF-8 literals, and the French one is chosen when the context asks for
    // French.
    return QString::fromUtf8(context.french ? french : english);
}

// Derives a row's key name from column 0: a leading "-" is dropped and everything from the first
// "=" is cut, so " -LONGUEUR=12 " gives "LONGUEUR".
QString keyOf(const PropertyTable &t, int row)
{
    QString key = t.text(row, 0).trimmed();
    if (key.startsWith(u'-'))
        key.remove(0, 1);
    const qsizetype eq = key.indexOf(u'=');
    if (eq >= 0)
        key.truncate(eq);
    return key.trimmed();
}

// The characters of a text that the source writes as others.
QString changedCharacters(QStringView text)
{
    QString out;
    // Each flagged character is kept once, in the order it first appears.
    for (QChar c : text)
        if (SourceTextReplaces(c) && !out.contains(c))
            out += c;
    return out;
}

// Texts of a table the source changes, as problems of `where`; `skipRow` (a
// path, checked as one) is left out.
void checkTexts(const PropertyTable &t, const Problem &where, int skipRow, const CheckContext &context,
                ProblemList &out)
{
    // The grid's cells in one run, row by row; column 0 holds the keys.
    const size_t width = size_t(t.lastColumn()) + 1;
    // Rows count from 1 and the cells lie in one flat array of lastColumn+1 cells per row, so with
    // lastColumn 3 the cell at row 2, column 1 is index 5. The cellCount bound stops at a table
    // stored shorter than its last row.
    for (int row = 1; row <= t.rowCount(); ++row) {
        if (row == skipRow)
            continue;
        const size_t rowStart = size_t(row - 1) * width;
        for (size_t column = 1; column < width && rowStart + column < t.cellCount(); ++column) {
            const Cell &cell = t.cellAt(rowStart + column);
            if (!cell.isText() || cell.isEmpty())
                continue;
            const QString text = cell.text();
            const QString changed = changedCharacters(text);
            // Numbers are written as numbers, not as texts.
            if (changed.isEmpty() || cell.isNumeric())
                continue;
            QStringList shown;
            for (QChar c : changed)
                shown << u'"' + QString(c) + u'"';
            // The copy keeps the place and severity of `where`, and only its message is filled in.
            Problem p = where;
            p.message = words(context, "%1 \"%2\" holds %3, which the TORVEX source cannot carry: it is written as "
                                       "\"%4\".",
                              "%1 \"%2\" contient %3, que le code source TORVEX ne peut pas porter : il est écrit "
                              "\"%4\".")
                            .arg(keyOf(t, row), text, shown.join(QStringLiteral(", ")), SourceText(text));
            out.push_back(p);
        }
    }
}

bool syntheticBlocksWritten(const SceneryDocument &doc)
{
    // Blocks count as written unless column 1 of SCENE PAYSAGE reads "NO" in any case, so an empty
    // cell counts as written.
    return doc.scene().text(rows::scene::PAYSAGE, 1).compare(QLatin1String("NO"), Qt::CaseInsensitive) != 0;
}

} // namespace

// What the place of every object is tested against: the reference point,
// the scenery's area (the header's square around it) and the synthetic blocks
// when they are written (none for a reference beyond the last band, which the
// sections' check reports).
struct CheckFrame
{
    ReferencePoint ref;
    // Half the side of the area square in degrees: a PAYSAGE column 3 of 2 gives 1 degree on each
    // side of the reference.
    double half = 0;
    bool blocksWritten = false;
    std::optional<SyntheticArea> area;

    explicit CheckFrame(const SceneryDocument &doc)
        : ref(ComputeReferencePoint(doc.reference(), DesignScale(doc))),
          half(doc.scene().number(rows::scene::PAYSAGE, 3) / 2.0),
          blocksWritten(syntheticBlocksWritten(doc)),
          area(SyntheticAreaOf(doc, ref))
    {
    }

    // Whether a point lies in the area and in the blocks.
    void test(double x, double y, bool &inArea, bool &inBlocks) const
    {
        inArea = inBlocks = false;
        // A point with a non-finite coordinate counts as outside both the area and the blocks.
        if (!std::isfinite(x) || !std::isfinite(y))
            return;
        const GeoAngles at = LocalToGeoAngles(x, y, ref);
        const double north = at.latitude.decimal - ref.latitude.decimal;
        double east = at.longitude.decimal - ref.longitude.decimal;
        // The east difference is brought into -180..180 so that a point just across the 180th
        // meridian stays near: a reference at 179.5 and a point at -179.8 give -359.3, then 0.7.
        if (east > 180)
            east -= 360;
        else if (east < -180)
            east += 360;
        // A half of zero or less turns the area test off. The blocks test passes when no blocks
        // are written or there is no synthetic area.
        inArea = half <= 0 || (std::fabs(north) <= half && std::fabs(east) <= half);
        inBlocks = !blocksWritten || !area || area->holds(at.latitude.decimal, at.longitude.decimal);
    }
};

namespace {

// Whether the scenery's area and its synthetic blocks hold each point of a
// visible object.
void checkPlace(const SceneryDocument &doc, ObjectKind kind, int number, const CheckFrame &frame,
                const CheckContext &context, ProblemList &out)
{
    // Radio stations, positions and moving objects need no ground under them.
    if (kind != ObjectKind::Pis && kind != ObjectKind::Pol && kind != ObjectKind::Rte && kind != ObjectKind::Bat
        && kind != ObjectKind::P3d)
        return;
    // The points of polygons and roads, else POSX and POSY.
    const bool hasPoints = HasPoints(kind);
    // Objects without points are tested at their one POSX/POSY position. doc.point numbers points
    // from 1, hence i + 1.
    const int count = hasPoints ? doc.pointCount(kind, number) : 1;
    auto pointAt = [&](int i) {
        if (hasPoints)
            return doc.point(kind, number, i + 1);
        const PropertyTable &t = doc.object(kind, number)->rows;
        return LocalPoint{t.number(rows::POSX, 1), t.number(rows::POSY, 1), 0};
    };
    // A polygon or road with no points at all is not placed, so it is not tested.
    if (count == 0)
        return;
    bool outsideArea = false, outsideBlocks = false;
    auto test = [&](double x, double y) {
        bool inArea = false, inBlocks = false;
        frame.test(x, y, inArea, inBlocks);
        outsideArea = outsideArea || !inArea;
        outsideBlocks = outsideBlocks || !inBlocks;
    };
    if (count > 4) {
        // The corners of the points' box hold the points between them: when
        // all four lie inside, every point does.
        const LocalPoint first = pointAt(0);
        double x0 = first.x, x1 = x0, y0 = first.y, y1 = y0;
        for (int i = 1; i < count; ++i) {
            const LocalPoint p = pointAt(i);
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
        test(x0, y0);
        test(x1, y0);
        test(x0, y1);
        test(x1, y1);
        if (!outsideArea && !outsideBlocks)
            return;
        // A corner outside does not show that any point is, since the box's corners need not be
        // points, so the flags are cleared and every point is tested.
        outsideArea = outsideBlocks = false;
    }
    for (int i = 0; i < count; ++i) {
        const LocalPoint p = pointAt(i);
        test(p.x, p.y);
        // Once both flags are set no further point can change the result.
        if (outsideArea && outsideBlocks)
            break;
    }
    if (outsideArea)
        out.push_back(Problem::object(
            Severity::Warning, kind, number,
            words(context,
                  "It lies outside the scenery's area (%1 degrees around the reference point, SCENE PAYSAGE): the "
                  "simulator may not show it.",
                  "L'objet se trouve hors de la zone de la scène (%1 degrés autour du point de référence, SCENE "
                  "PAYSAGE) : le simulateur risque de ne pas l'afficher.")
                .arg(2 * frame.half)));
    if (outsideBlocks)
        out.push_back(Problem::object(
            Severity::Warning, kind, number,
            words(context, "It lies outside the synthetic scenery blocks written around the reference point.",
                  "L'objet se trouve hors des blocs de paysage synthétique écrits autour du point de référence.")));
}

// Polygons and roads the source writes with too few points to enclose or
// draw anything (none at all is the generator's decision).
void checkPointCount(const SceneryDocument &doc, ObjectKind kind, int number, const CheckContext &context,
                     ProblemList &out)
{
    // Kinds without points get 0, so only polygons and roads can warn. A polygon with 1 or 2
    // points and a road with exactly 1 point are reported, while 0 points is left to the
    // generator's own check.
    const int n = HasPoints(kind) ? doc.pointCount(kind, number) : 0;
    if (kind == ObjectKind::Pol && n > 0 && n < 3)
        out.push_back(Problem::object(
            Severity::Warning, kind, number,
            (n == 1 ? words(context,
                            "It has only 1 point: the area the source writes for it encloses nothing (a polygon "
                            "needs at least three).",
                            "Ce polygone n'a qu'un point : la surface que le code source écrit pour lui n'enferme "
                            "rien (il en faut au moins trois).")
                    : words(context,
                            "It has only %1 points: the area the source writes for it encloses nothing (a polygon "
                            "needs at least three).",
                            "Ce polygone n'a que %1 points : la surface que le code source écrit pour lui "
                            "n'enferme rien (il en faut au moins trois).")
                          .arg(n))));
    if (kind == ObjectKind::Rte && n == 1)
        out.push_back(Problem::object(
            Severity::Warning, kind, number,
            words(context,
                  "It has only 1 point: the line the source writes for it has no length (a road or line needs at "
                  "least two).",
                  "Elle n'a qu'un point : la ligne que le code source écrit pour elle n'a aucune longueur (une "
                  "route ou une ligne en demande au moins deux).")));
}

// The generator's decisions on an object; true when it leaves out a 3D
// object for its macro file.
bool checkSourceDecisions(const SceneryDocument &doc, ObjectKind kind, int i, const CheckContext &context,
                          ProblemList &out)
{
    const double scale = DesignScale(doc);
    // Stores a problem if there is one and reports whether there was, so each case stops at the
    // first reason the generator gives for leaving the object out.
    auto add = [&out](const std::optional<Problem> &p) {
        if (p)
            out.push_back(*p);
        return p.has_value();
    };
    switch (kind) {
    case ObjectKind::Pol:
        // The light sides of a polygon are checked only when the polygon itself is written.
        if (!add(PolygonLeftOut(doc, i, scale)))
            for (const RefusedSide &side : PolygonLightSidesRefused(doc, i, scale))
                out.push_back(side.problem);
        break;
    case ObjectKind::Rte: {
        if (add(RoadLeftOut(doc, i, scale)))
            break;
        if (add(ObjectLineLeftOut(doc, i, scale)))
            break;
        // The empty-side check runs only for roads with a POLY3D value. It checks side j between
        // points j and j+1, so n points give n-1 sides.
        if (doc.object(kind, i)->rows.text(rows::rte::POLY3D, 1).trimmed().isEmpty())
            break;
        for (int j = 1; j < doc.pointCount(kind, i); ++j)
            add(ObjectLineEmptySide(doc, i, j));
        break;
    }
    case ObjectKind::Bat:
        add(BuildingLeftOut(doc, i, scale));
        break;
    case ObjectKind::P3d: {
        if (add(ShapeLeftOut(doc, i, scale)))
            break;
        add(ShapeWithoutShape(doc, i));
        const auto exists = [&context](const QString &path) { return context.rules.exists(path); };
        // Returning true here lets checkObject drop the editor's Text1 refusal for the same file,
        // and it also skips the catalogue macro test below.
        if (add(MacroObjectLeftOut(doc, i, context.rules.designFolder, exists)))
            return true;
        const PropertyTable &t = doc.object(kind, i)->rows;
        const QString code = t.text(rows::p3d::TYPE, 1).trimmed().toUpper();
        // A non-zero TAILLE with a type not starting with "@" means a catalogue macro, whose file
        // must exist as <program folder>/API/<stem>.API. checkSectionsWithObjects uses the same
        // test for the program folder.
        if (t.number(rows::p3d::TAILLE, 1) != 0 && !code.startsWith(u'@')) {
            const QString file =
                context.programFolder + QStringLiteral("/API/") + CatalogueMacroStem(code) + QStringLiteral(".API");
            if (!context.rules.exists(file))
                out.push_back(Problem::object(
                    Severity::Error, kind, i,
                    words(context,
                          "The macro file \"%1\" of its type \"%2\" is missing from the program's data folder: "
                          "the assembler cannot build the scenery.",
                          "Le fichier macro \"%1\" de son type \"%2\" manque dans le dossier de données du "
                          "programme : l'assembleur ne peut pas construire la scène.")
                        .arg(file, t.text(rows::p3d::TYPE, 1).trimmed())));
        }
        break;
    }
    case ObjectKind::Dyn:
        add(DynamicLeftOut(doc, i));
        break;
    default:
        break;
    }
    return false;
}

// ---- between objects

QString navaidId(const PropertyTable &t, int row)
{
    // Identifiers are compared trimmed and upper-cased.
    return t.text(row, 1).trimmed().toUpper();
}

void checkNavaids(const SceneryDocument &doc, const CheckContext &context, ProblemList &out)
{
    struct Station
    {
        ObjectKind kind;
        int number;
        QString id;
        double frequency;
    };
    std::vector<Station> stations;
    for (int i = 1; i <= doc.count(ObjectKind::Vor); ++i) {
        const PropertyTable &t = doc.object(ObjectKind::Vor, i)->rows;
        stations.push_back({ObjectKind::Vor, i, navaidId(t, rows::vor::NOM), t.number(rows::vor::FREQUENCE, 1)});
    }
    for (int i = 1; i <= doc.count(ObjectKind::Ndb); ++i) {
        const PropertyTable &t = doc.object(ObjectKind::Ndb, i)->rows;
        stations.push_back({ObjectKind::Ndb, i, navaidId(t, rows::ndb::NOM), t.number(rows::ndb::FREQUENCE, 1)});
    }
    // VORs come before NDBs in the list. For each station, the earliest station listed before it
    // with the same non-empty identifier and a frequency within 0.0005 is named, and the warning
    // goes on the later one. For example, VOR 2 and NDB 1 both "ABC" on 113.9 put the warning on
    // NDB 1, naming VOR 2. The break keeps it to one warning per station.
    for (size_t b = 0; b < stations.size(); ++b)
        for (size_t a = 0; a < b; ++a) {
            const Station &first = stations[a], &second = stations[b];
            if (second.id.isEmpty() || first.id != second.id
                || std::fabs(first.frequency - second.frequency) > 0.0005)
                continue;
            out.push_back(Problem::object(
                Severity::Warning, second.kind, second.number,
                words(context,
                      "Its identifier %1 and frequency %2 are those of %3 %4: the simulator tunes only one of them.",
                      "Son identifiant %1 et sa fréquence %2 sont ceux du %3 %4 : le simulateur ne capte que l'un "
                      "des deux.")
                    .arg(second.id)
                    .arg(second.frequency)
                    .arg(first.kind == ObjectKind::Vor ? QStringLiteral("VOR") : QStringLiteral("NDB"))
                    .arg(first.number)));
            break;
        }
}

struct RunwayBox
{
    double cx, cy;       // centre
    double ux, uy;       // unit vector along the runway
    double halfLength, halfWidth;
};

RunwayBox runwayBox(const PropertyTable &t, double scale)
{
    using namespace rows::pis;
    // A zero scale is taken as 1 so the half sizes are not divided by zero. The heading's unit
    // vector is (sin, cos), so 0 degrees runs along +y and 90 along +x, and the half sizes are
    // metres in design units.
    const double unit = scale != 0 ? scale : 1;
    const double heading = t.number(CAP, 1) * kDegreesToRadians;
    return {t.number(rows::POSX, 1),
            t.number(rows::POSY, 1),
            std::sin(heading),
            std::cos(heading),
            ToMetres(t.cell(LONGUEUR, 1), t.cell(LONGUEUR, 2)) / unit / 2,
            ToMetres(t.cell(LARGEUR, 1), t.cell(LARGEUR, 2)) / unit / 2};
}

// Two rotated rectangles overlap unless one of their four axes separates them.
bool overlap(const RunwayBox &a, const RunwayBox &b)
{
    // Separating-axis test: each box reaches along an axis its half length and half width
    // projected onto it. Centres exactly as far apart as the two reaches count as not overlapping,
    // so two 2000 m runways on heading 0 with centres 2000 m apart along y do not overlap.
    const double dx = b.cx - a.cx, dy = b.cy - a.cy;
    const double axes[4][2] = {{a.ux, a.uy}, {-a.uy, a.ux}, {b.ux, b.uy}, {-b.uy, b.ux}};
    for (const auto &axis : axes) {
        auto reach = [&axis](const RunwayBox &r) {
            return r.halfLength * std::fabs(r.ux * axis[0] + r.uy * axis[1])
                   + r.halfWidth * std::fabs(-r.uy * axis[0] + r.ux * axis[1]);
        };
        if (std::fabs(dx * axis[0] + dy * axis[1]) >= reach(a) + reach(b))
            return false;
    }
    return true;
}

// The whole part of a runway ID as the key that runways of one ID share: any
// number a file holds, without a conversion that could leave the whole numbers.
QString runwayIdKey(double id)
{
    // Truncation runs toward zero (9.7 gives "9"), and a result of -0 is turned into 0 so that
    // -0.4 also gives "0". The 'f' format with no decimals prints large numbers without an
    // exponent.
    const double whole = std::trunc(id);
    return QString::number(whole == 0 ? 0.0 : whole, 'f', 0);
}

void checkRunways(const SceneryDocument &doc, const CheckContext &context, ProblemList &out)
{
    using namespace rows::pis;
    const int count = doc.count(ObjectKind::Pis);
    const double scale = DesignScale(doc);
    std::vector<RunwayBox> boxes;
    std::vector<QString> ids;
    for (int i = 1; i <= count; ++i) {
        const PropertyTable &t = doc.object(ObjectKind::Pis, i)->rows;
        boxes.push_back(runwayBox(t, scale));
        const QString side = t.text(ID, 2).trimmed().toUpper();
        // The side letter is appended only when it is C, L or R, so ID 9 with side "l" gives the
        // key "9L", while any other side is ignored.
        ids.push_back(runwayIdKey(t.number(ID, 1))
                      + (side == QLatin1String("C") || side == QLatin1String("L") || side == QLatin1String("R")
                             ? side
                             : QString()));
        const double id = t.number(ID, 1);
        const double heading = t.number(CAP, 1);
        // The heading test applies only to whole IDs 1 to 36 and headings from 0 to under 360. The
        // gap is taken round the circle of 36, so ID 36 against an expected 01 gives min(35, 1) =
        // 1, and a gap of one is tolerated.
        if (id >= 1 && id <= 36 && id == std::floor(id) && heading >= 0 && heading < 360) {
            const int expected = RunwayIdForHeading(heading);
            int apart = std::abs(int(id) - expected) % 36;
            apart = std::min(apart, 36 - apart);
            if (apart > 1)
                out.push_back(Problem::object(
                    Severity::Warning, ObjectKind::Pis, i,
                    words(context, "Its ID %1 does not match its heading %2 degrees, which gives runway %3.",
                          "Son ID %1 ne correspond pas à son orientation de %2 degrés, qui donne la piste %3.")
                        .arg(int(id), 2, 10, QLatin1Char('0'))
                        .arg(heading)
                        .arg(expected, 2, 10, QLatin1Char('0'))));
        }
    }
    // Each later runway is reported once, against the first earlier runway of the same key whose
    // box it overlaps. Indexes here are from 0, hence b + 1 and a + 1 in the problem.
    for (int b = 1; b < count; ++b)
        for (int a = 0; a < b; ++a)
            if (ids[size_t(a)] == ids[size_t(b)] && overlap(boxes[size_t(a)], boxes[size_t(b)])) {
                out.push_back(Problem::object(
                    Severity::Warning, ObjectKind::Pis, b + 1,
                    words(context, "It lies over runway %1, which has the same ID %2.",
                          "Elle recouvre la piste %1, qui a le même ID %2.")
                        .arg(a + 1)
                        .arg(ids[size_t(a)])));
                break;
            }
}

// A refusal of the design-wide editors as a problem of the section its field
// edits, or of the macro line ("Visuel0" is line 1).
Problem sectionProblem(const Refusal &r)
{
    if (r.control.startsWith(QLatin1String("Visuel")))
        return Problem::macroLine(Severity::Error, r.control.mid(6).toInt() + 1, r.message);
    Section section = Section::General;
    for (const std::span<const FieldEntry> table : {GeneralFields(), IncludeFields(), ExclusionLegacyFields()})
        for (const FieldEntry &field : table)
            if (r.control == QLatin1String(field.control) && field.section)
                section = *field.section;
    return Problem::ofSection(Severity::Error, section, r.message);
}

// Sets the order of the sorted list: design-wide problems first, then sections, macro lines and
// objects, with 5 for any other place.
int placeOrder(Problem::Place place)
{
    switch (place) {
    case Problem::Place::Design: return 1;
    case Problem::Place::Section: return 2;
    case Problem::Place::MacroLine: return 3;
    case Problem::Place::Object: return 4;
    }
    return 5;
}

} // namespace

CheckContext CheckContextFor(const Preferences &prefs, const QString &designFolder)
{
    CheckContext context;
    context.programFolder = ProgramFolder();
    // Trailing slashes are stripped, but a lone "/" is kept, so the "/API/" joined later gives
    // single slashes.
    while (context.programFolder.size() > 1 && context.programFolder.endsWith(u'/'))
        context.programFolder.chop(1);
    context.rules.designFolder = designFolder;
    context.rules.fsVersion = prefs.FSVersion;
    context.rules.checkTextures = prefs.ShowTexture;
    // The look-ups hold the cache by shared pointer, so every copy of this context shares one
    // cache and one forget clears it for all of them.
    auto cache = std::make_shared<LookupCache>();
    const TextureFolders folders = TextureFoldersOf(prefs);
    context.rules.textureFound = [cache, folders](const QString &name) {
        const QString key = TextureFileName(name).toUpper();
        auto it = cache->textures.constFind(key);
        if (it == cache->textures.constEnd())
            it = cache->textures.insert(key, !FindTexture(name, folders).isEmpty());
        return it.value();
    };
    context.rules.fileExists = [cache, designFolder](const QString &path) {
        auto it = cache->files.constFind(path);
        if (it == cache->files.constEnd()) {
            // Relative paths are resolved against the design folder, and absolute paths, or any
            // path when there is no folder, are taken as they are. The answer is cached under the
            // path as given, and a folder counts as missing because only files pass.
            const QString full = QDir::isAbsolutePath(path) || designFolder.isEmpty()
                                     ? path
                                     : QDir(designFolder).filePath(path);
            it = cache->files.insert(path, QFileInfo(full).isFile());
        }
        return it.value();
    };
    context.rules.fileFoundAnyCase = [cache, designFolder](const QString &name) {
        auto it = cache->filesAnyCase.constFind(name);
        if (it == cache->filesAnyCase.constEnd())
            it = cache->filesAnyCase.insert(name, !FindFileIgnoringCase(designFolder, name).isEmpty());
        return it.value();
    };
    context.textureInstalled = [cache, prefs](const QString &name) {
        const QString key = name.trimmed().toUpper();
        auto it = cache->installed.constFind(key);
        if (it == cache->installed.constEnd())
            it = cache->installed.insert(key, !FindInstalledTexture(name.trimmed(), prefs).isEmpty());
        return it.value();
    };
    context.forget = [cache] {
        cache->files.clear();
        cache->filesAnyCase.clear();
        cache->textures.clear();
        cache->installed.clear();
    };
    return context;
}

void ForgetFiles(CheckContext &context)
{
    // A context not made by CheckContextFor may have no forget, and then nothing happens.
    if (context.forget)
        context.forget();
}

namespace {

void checkObject(const SceneryDocument &doc, ObjectKind kind, int number, const CheckContext &context,
                 const RuleContext &rules, const CheckFrame &frame, ProblemList &out)
{
    // Marks where this object's problems begin, so that the editor refusals can be put before the
    // generator's decisions. The order is refusals, decisions, point count, texts, place.
    const size_t first = out.size();
    // A macro file the generator leaves out is not reported a second time as
    // the refusal of the editor's path box.
    const bool macroLeftOut = checkSourceDecisions(doc, kind, number, context, out);
    ProblemList refusals;
    for (const Refusal &r : ObjectRefusals(EditCopy::ofObject(doc, kind, number), rules))
        if (!(macroLeftOut && r.control == QLatin1String("Text1")))
            refusals.push_back(Problem::object(Severity::Error, kind, number, r.message));
    out.insert(out.begin() + qsizetype(first), refusals.begin(), refusals.end());
    checkPointCount(doc, kind, number, context, out);
    // Only a 3D object's TYPE row is left out of the text check. Row 0 leaves nothing out, since
    // rows count from 1.
    checkTexts(doc.object(kind, number)->rows, Problem::object(Severity::Warning, kind, number, QString()),
               kind == ObjectKind::P3d ? rows::p3d::TYPE : 0, context, out);
    checkPlace(doc, kind, number, frame, context, out);
}

RuleContext rulesFor(const SceneryDocument &doc, const CheckContext &context)
{
    // The copy points at `doc`, so it must not outlive the document.
    RuleContext rules = context.rules;
    rules.doc = &doc;
    return rules;
}

void checkKind(const SceneryDocument &doc, ObjectKind kind, const CheckContext &context, const RuleContext &rules,
               const CheckFrame &frame, std::vector<ProblemList> &lists)
{
    // Each kind gets one fresh list per object, and object i fills list i-1.
    lists.assign(size_t(doc.count(kind)), {});
    for (int i = 1; i <= doc.count(kind); ++i)
        checkObject(doc, kind, i, context, rules, frame, lists[size_t(i - 1)]);
}

// What the sections decide by themselves: the refusals of the design-wide
// editors, the include and macro lines, the texts of GENERAL and SCENE, the
// synthetic blocks.
void checkSectionsAlone(const SceneryDocument &doc, const CheckContext &context, const RuleContext &rules,
                        const CheckFrame &frame, ProblemList &out)
{
    for (const Refusal &r : SectionRefusals(EditCopy::ofSections(doc), rules))
        out.push_back(sectionProblem(r));
    if (frame.blocksWritten)
        if (const auto p = SyntheticBlocksLeftOut(frame.area))
            out.push_back(*p);

    // Files the source names: the build stops on one it cannot name.
    const QString &folder = context.rules.designFolder;
    auto checkNamed = [&](const QString &file, const Problem &where) {
        // With no design folder nothing is checked. Otherwise a file the source cannot name is an
        // error carrying the file's full design path.
        if (folder.isEmpty() || !SourceFileName(file, folder).isEmpty())
            return;
        Problem p = where;
        p.message = UnsafeFileMessage(DesignFilePath(file, folder));
        out.push_back(p);
    };
    if (doc.inclurePresent) {
        const QString include = doc.inclure().text(rows::inclure::OAVI, 1).trimmed();
        if (!include.isEmpty())
            checkNamed(include, Problem::ofSection(Severity::Error, Section::Inclure, QString()));
        for (int line = 1; line <= doc.macroLineCount(); ++line) {
            // A macro line the generator leaves out is reported for that instead of having its
            // file name checked.
            if (const auto p = MacroLineLeftOut(doc, line)) {
                out.push_back(*p);
                continue;
            }
            checkNamed(doc.macroLines[size_t(line - 1)].text(1, 1).trimmed(),
                       Problem::macroLine(Severity::Error, line, QString()));
        }
    }
    checkTexts(doc.general(), Problem::ofSection(Severity::Warning, Section::General, QString()), 0, context, out);
    checkTexts(doc.scene(), Problem::ofSection(Severity::Warning, Section::Scene, QString()), 0, context, out);
}

// What the sections decide with the objects: the circuit aircraft (it needs a
// runway), the textures of the objects, the folder of the catalogue's macros.
void checkSectionsWithObjects(const SceneryDocument &doc, const CheckContext &context, ProblemList &out)
{
    if (const auto p = CircuitLeftOut(doc))
        out.push_back(*p);
    const bool catalogueMacros = [&doc] {
        for (int i = 1; i <= doc.count(ObjectKind::P3d); ++i) {
            const PropertyTable &t = doc.object(ObjectKind::P3d, i)->rows;
            // The first 3D object using a catalogue macro is enough to require a program folder
            // the source can hold.
            if (t.number(rows::p3d::TAILLE, 1) != 0 && !t.text(rows::p3d::TYPE, 1).trimmed().startsWith(u'@'))
                return true;
        }
        return false;
    }();
    // The textures the build checks after copying the scenery.
    if (context.textureInstalled)
        for (const DesignTexture &t : DistributionTextures(doc)) {
            const QString name = t.name.trimmed();
            if (!name.isEmpty() && !context.textureInstalled(name))
                out.push_back(Problem::design(
                    Severity::Warning,
                    words(context,
                          "The texture file %1 is not found in the simulator's texture folders: the scenery will "
                          "not show correctly.",
                          "Le fichier de texture %1 est introuvable dans les dossiers de textures du simulateur : "
                          "la scène ne s'affichera pas correctement.")
                        .arg(name)));
        }
    if (catalogueMacros && !IsSourceSafePath(context.programFolder))
        out.push_back(Problem::design(Severity::Error, UnsafeFolderMessage(context.programFolder)));
}

} // namespace

void CheckObject(const SceneryDocument &doc, ObjectKind kind, int number, const CheckContext &context,
                 ProblemList &out)
{
    // Builds its own frame and rules on each call, whereas CheckDesign and the tracker share one
    // for all objects.
    checkObject(doc, kind, number, context, rulesFor(doc, context), CheckFrame(doc), out);
}

void CheckSections(const SceneryDocument &doc, const CheckContext &context, ProblemList &out)
{
    checkSectionsAlone(doc, context, rulesFor(doc, context), CheckFrame(doc), out);
    checkSectionsWithObjects(doc, context, out);
}

void CheckAcross(const SceneryDocument &doc, const CheckContext &context, ProblemList &out)
{
    const std::vector<Problem> mountains = MountainMismatches(doc);
    out.insert(out.end(), mountains.begin(), mountains.end());
    checkNavaids(doc, context, out);
    checkRunways(doc, context, out);
}

void SortProblems(ProblemList &problems)
{
    // The stable sort keeps the insertion order among equal keys, so within one object the
    // refusals stay ahead of the later checks. Problems are ordered by place, then by kind index
    // or section, then by number.
    std::stable_sort(problems.begin(), problems.end(), [](const Problem &a, const Problem &b) {
        const int pa = placeOrder(a.place), pb = placeOrder(b.place);
        if (pa != pb)
            return pa < pb;
        if (a.place == Problem::Place::Object && a.kind != b.kind)
            return KindIndex(a.kind) < KindIndex(b.kind);
        if (a.place == Problem::Place::Section && a.section != b.section)
            return int(a.section) < int(b.section);
        return a.number < b.number;
    });
}

// The sections are checked first, then every object kind in AllObjectKinds order, then the checks
// across objects, and finally the sort fixes the order shown.
ProblemList CheckDesign(const SceneryDocument &doc, const CheckContext &context)
{
    ProblemList out;
    const CheckFrame frame(doc);
    const RuleContext rules = rulesFor(doc, context);
    checkSectionsAlone(doc, context, rules, frame, out);
    checkSectionsWithObjects(doc, context, out);
    for (ObjectKind kind : AllObjectKinds)
        for (int i = 1; i <= doc.count(kind); ++i)
            checkObject(doc, kind, i, context, rules, frame, out);
    CheckAcross(doc, context, out);
    SortProblems(out);
    return out;
}

QString ProblemSubject(const Problem &p)
{
    switch (p.place) {
    case Problem::Place::Object:
        // An object problem is named by its kind's code and number, and a macro line by the
        // INCLURE section word and line number.
        return QString::fromLatin1(KindTableOf(p.kind).code) + u' ' + QString::number(p.number);
    case Problem::Place::Section:
        return QString::fromLatin1(KindTableOf(p.section).sectionWord);
    case Problem::Place::MacroLine:
        return QString::fromLatin1(KindTableOf(Section::Inclure).sectionWord) + u' ' + QString::number(p.number);
    case Problem::Place::Design:
        return QStringLiteral("design");
    }
    return {};
}

QString SeverityWord(Severity severity)
{
    return severity == Severity::Error ? QStringLiteral("error") : QStringLiteral("warning");
}

// ---- ProblemTracker

void ProblemTracker::reset(const SceneryDocument &doc, const CheckContext &context)
{
    // The frame depends on the reference and SCENE PAYSAGE, so it is rebuilt on each reset and
    // then held fixed until the next one.
    m_frame = std::make_shared<const CheckFrame>(doc);
    const RuleContext rules = rulesFor(doc, context);
    m_sectionsAlone.clear();
    checkSectionsAlone(doc, context, rules, *m_frame, m_sectionsAlone);
    for (ObjectKind kind : AllObjectKinds)
        veldrin::checkKind(doc, kind, context, rules, *m_frame, m_objects[size_t(KindIndex(kind))]);
    checkShared(doc, context);
}

void ProblemTracker::update(const SceneryDocument &doc, const CheckContext &context, const ChangeScope &scope)
{
    // A tracker that was never reset, or a change to the sections or to everything, leads to a
    // full reset, because the frame and the sections' own problems may have changed.
    if (!m_frame || scope.area == ChangeArea::Sections || scope.area == ChangeArea::Everything) {
        reset(doc, context);
        return;
    }
    // Objects alone changed: the sections' own problems and the frame stay.
    if (scope.area == ChangeArea::Object) {
        std::vector<ProblemList> &list = m_objects[size_t(KindIndex(scope.kind))];
        // When the stored list no longer matches the kind's count, or the number is out of range,
        // the whole kind is checked again rather than one object.
        if (int(list.size()) != doc.count(scope.kind) || scope.number < 1 || scope.number > doc.count(scope.kind)) {
            checkKind(doc, context, scope.kind);
        } else {
            ProblemList &mine = list[size_t(scope.number - 1)];
            mine.clear();
            checkObject(doc, scope.kind, scope.number, context, rulesFor(doc, context), *m_frame, mine);
        }
    } else {
        // Objects came or went: their numbers moved, and the polygons' count
        // decides which mountain bases they may name.
        checkKind(doc, context, scope.kind);
    }
    // What the sections decide with the objects (a runway more or less
    // decides the circuit) and the checks between objects follow every change.
    checkShared(doc, context);
}

void ProblemTracker::checkKind(const SceneryDocument &doc, const CheckContext &context, ObjectKind kind)
{
    veldrin::checkKind(doc, kind, context, rulesFor(doc, context), *m_frame, m_objects[size_t(KindIndex(kind))]);
}

void ProblemTracker::checkShared(const SceneryDocument &doc, const CheckContext &context)
{
    m_sections.clear();
    checkSectionsWithObjects(doc, context, m_sections);
    m_across.clear();
    CheckAcross(doc, context, m_across);
    // The error and warning counts are recounted after every reset or update.
    count();
}

void ProblemTracker::count()
{
    m_errors = m_warnings = 0;
    auto add = [this](const ProblemList &list) {
        for (const Problem &p : list)
            (p.severity == Severity::Error ? m_errors : m_warnings)++;
    };
    for (const auto &kind : m_objects)
        for (const ProblemList &list : kind)
            add(list);
    add(m_sectionsAlone);
    add(m_sections);
    add(m_across);
}

ProblemList ProblemTracker::problems() const
{
    // The lists are joined in any order and then sorted, which gives the same order CheckDesign
    // produces.
    ProblemList out = m_sectionsAlone;
    out.insert(out.end(), m_sections.begin(), m_sections.end());
    for (const auto &kind : m_objects)
        for (const ProblemList &list : kind)
            out.insert(out.end(), list.begin(), list.end());
    out.insert(out.end(), m_across.begin(), m_across.end());
    SortProblems(out);
    return out;
}

} // namespace veldrin
