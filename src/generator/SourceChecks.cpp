/*
 * Decides whether each kind of object can be written and returns a Problem with its message when
 * it cannot, or nullopt when it can; writers call these checks before writing an object. Most
 * refusals come from a design scale (ECHELLE) of 0, missing points, unnamable files or types, or
 * spacings that would produce more than 100000 repeats. It also computes shared placement values:
 * a polygon's centre and unit, the count of edge lights on a side, the pairing of mountain bases
 * with their tops, and the grid of synthetic scenery blocks around the reference point.
 * SyntheticAreaOf finds the centre block, and holds then uses that area to test any point against
 * it.
 */
#include "SourceChecks.h"

#include "MacroObjects.h"
#include "SectionWriters.h"
#include "ShapeGeometry.h"
#include "SourceText.h"

#include "model/Geo.h"
#include "model/Numbers.h"
#include "model/PropertyRows.h"
#include "model/SceneryDocument.h"
#include "model/SyntheticGrid.h"
#include "model/Units.h"

#include <QFileInfo>

#include <cmath>

namespace veldrin {

namespace {

constexpr ObjectKind kPol = ObjectKind::Pol;
constexpr ObjectKind kRte = ObjectKind::Rte;
constexpr ObjectKind kP3d = ObjectKind::P3d;

// More repeated lights on one side, or objects on one line, than these are
// refused: such a spacing is an input error and would write a source of
// unbounded size.
constexpr double kMaxRepeats = 100000;
constexpr double kMaxLineObjects = 100000;

// Builds an object-level Problem with Error severity; most checks here use it.
Problem error(ObjectKind kind, int i, const QString &text)
{
    return Problem::object(Severity::Error, kind, i, text);
}

} // namespace

// An empty ECHELLE counts as scale 1. Any number, including 0, is used as it stands, and a 0 makes
// the checks below refuse objects.
double DesignScale(const SceneryDocument &doc)
{
    const Cell &scale = doc.general().cell(rows::general::ECHELLE, 1);
    return scale.isEmpty() ? 1.0 : scale.number();
}

// ---- polygons

std::optional<Problem> PolygonLeftOut(const SceneryDocument &doc, int i, double scale)
{
    // The missing-points check comes first, so a polygon with no points and a zero scale reports
    // only its missing points.
    if (doc.pointCount(kPol, i) == 0)
        return error(kPol, i, QStringLiteral("Polygon %1 has no points and is not written.").arg(i));
    if (scale == 0)
        return error(kPol, i, QStringLiteral("Polygon %1 is not written: the design scale (ECHELLE) is 0.").arg(i));
    return std::nullopt;
}

// The unit s is the TEXTURE resolution from cell 2, or 1 when that cell is 0. The centre is the
// mean of the points, rounded half to even; for example x values of 0 and 11 give 5.5, which
// rounds to 6. If any scaled coordinate then exceeds 32765 in magnitude, the unit is multiplied by
// ten, and this happens only once.
PolygonPlacement PlacePolygon(const SceneryDocument &doc, int i, double scale)
{
    PolygonPlacement f;
    const PropertyTable &t = doc.object(kPol, i)->rows;
    const int n = doc.pointCount(kPol, i);
    const double resolution = t.number(rows::pol::TEXTURE, 2);
    f.s = resolution != 0 ? resolution : 1;
    double sx = 0, sy = 0;
    for (int p = 1; p <= n; ++p) {
        const LocalPoint pt = doc.point(kPol, i, p);
        sx += pt.x;
        sy += pt.y;
    }
    // With no points there is nothing to divide by, and cx and cy keep their defaults.
    if (n > 0) {
        f.cx = RoundHalfEven(sx / n);
        f.cy = RoundHalfEven(sy / n);
    }
    double maxX = 0, maxZ = 0;
    for (int p = 1; p <= n; ++p) {
        const LocalPoint pt = doc.point(kPol, i, p);
        maxX = std::max(maxX, std::fabs(f.scaledX(pt, scale)));
        maxZ = std::max(maxZ, std::fabs(f.scaledZ(pt, scale)));
    }
    if (maxX > 32765 || maxZ > 32765)
        f.s *= 10;
    return f;
}

// The count is the side length measured in steps, rounded half to even, plus one, and never less
// than 2. For example, a length of 100 with step 20 gives 5 + 1 = 6 lights, and a length of 10
// gives 0.5, which rounds to 0, so the count is 1 and is raised to 2. A result of 0 means the side
// is refused.
double EdgeLightCount(double x0, double z0, double x1, double z1, double step)
{
    const double length = std::sqrt((x1 - x0) * (x1 - x0) + (z1 - z0) * (z1 - z0)) / step;
    double count = 1 + RoundHalfEven(length);
    if (count < 2)
        count = 2;
    return count > kMaxRepeats ? 0 : count;
}

// A SPACING of 0 (including an empty cell) defaults to 20 metres.
double EdgeLightSpacing(const SceneryDocument &doc, int i)
{
    const PropertyTable &t = doc.object(kPol, i)->rows;
    const double spacing = ToMetres(t.cell(rows::pol::SPACING, 1), t.cell(rows::pol::SPACING, 2));
    return spacing == 0 ? 20 : spacing;
}

// Uses the same placement and unit as PlacePolygon, so the step is the spacing expressed in that
// unit.
std::vector<RefusedSide> PolygonLightSidesRefused(const SceneryDocument &doc, int i, double scale)
{
    std::vector<RefusedSide> out;
    const int n = doc.pointCount(kPol, i);
    // With no points or a zero scale the whole polygon is already refused by PolygonLeftOut, so no
    // sides are listed.
    if (n == 0 || scale == 0)
        return out;
    const PolygonPlacement f = PlacePolygon(doc, i, scale);
    const double step = EdgeLightSpacing(doc, i) / f.s;
    auto scaled = [&](int p, double &x, double &z) {
        const LocalPoint pt = doc.point(kPol, i, p);
        x = RoundHalfEven(f.scaledX(pt, scale));
        z = RoundHalfEven(f.scaledZ(pt, scale));
    };
    auto side = [&](int from, int to) {
        double x0, z0, x1, z1;
        scaled(from, x0, z0);
        scaled(to, x1, z1);
        if (EdgeLightCount(x0, z0, x1, z1, step) == 0)
            out.push_back({from, to,
                           error(kPol, i, QStringLiteral("Polygon %1: the side from point %2 to point %3 would get "
                                                         "more than %4 edge lights; its lights are not written.")
                                              .arg(i).arg(from).arg(to).arg(qint64(kMaxRepeats)))});
    };
    // A point whose z equals 1 marks the side that ends at it; point 1's flag marks the closing
    // side from point n back to point 1.
    for (int p = 2; p <= n; ++p)
        if (doc.point(kPol, i, p).z == 1)
            side(p - 1, p);
    if (doc.point(kPol, i, 1).z == 1)
        side(n, 1);
    return out;
}

// Both arrays are indexed by polygon number from 1, and index 0 is unused.
MountainTops::MountainTops(const SceneryDocument &doc)
{
    const int count = doc.count(kPol);
    topOfBase.assign(size_t(count + 1), 0);
    isTop.assign(size_t(count + 1), false);
    for (int t = 1; t <= count; ++t) {
        const Cell &c = doc.cell(kPol, t, rows::pol::ALTITUDE, 3);
        // A polygon is a mountain top when its ALTITUDE cell 3 names another polygon by number,
        // its base.
        if (c.isEmpty() || !c.isNumeric())
            continue;
        const double b = c.number();
        // Fractional numbers, numbers outside 1..count and a polygon naming itself are ignored.
        if (b != std::floor(b) || b < 1 || b > count || int(b) == t)
            continue;
        isTop[size_t(t)] = true;
        // When several tops name the same base, the base keeps the lowest-numbered top, while each
        // of them is still marked as a top.
        if (topOfBase[size_t(b)] == 0)
            topOfBase[size_t(b)] = t;
    }
}

std::vector<Problem> MountainMismatches(const SceneryDocument &doc)
{
    std::vector<Problem> out;
    const MountainTops mountains(doc);
    for (int b = 1; b <= doc.count(kPol); ++b) {
        const int t = mountains.topOfBase[size_t(b)];
        // Reports at most one error per base, attached to its top, when the two point counts
        // differ.
        if (t == 0 || doc.pointCount(kPol, t) == doc.pointCount(kPol, b))
            continue;
        out.push_back(error(kPol, t,
                            QStringLiteral("Mountain polygons %1 and %2 must have the same amount of points.")
                                .arg(b)
                                .arg(t)));
    }
    return out;
}

// ---- roads

std::optional<Problem> RoadLeftOut(const SceneryDocument &doc, int i, double scale)
{
    if (doc.pointCount(kRte, i) == 0)
        return error(kRte, i, QStringLiteral("Road %1 has no points and is not written.").arg(i));
    if (scale == 0)
        return error(kRte, i, QStringLiteral("Road %1 is not written: the design scale (ECHELLE) is 0.").arg(i));
    return std::nullopt;
}

std::optional<Problem> ObjectLineLeftOut(const SceneryDocument &doc, int i, double scale)
{
    const PropertyTable &t = doc.object(kRte, i)->rows;
    // Only roads that have points and a POLY3D type carry a line of objects; every other road
    // passes this check.
    if (t.text(rows::rte::POLY3D, 1).trimmed().isEmpty() || doc.pointCount(kRte, i) == 0)
        return std::nullopt;
    if (scale == 0)
        return error(kRte, i, QStringLiteral("Road %1 is not written: the design scale (ECHELLE) is 0.").arg(i));
    // The spacing is converted to metres, multiplied by the design scale and taken as an absolute
    // value.
    const double spacing =
        std::fabs(ToMetres(t.cell(rows::rte::DISTANCE, 1), t.cell(rows::rte::DISTANCE, 2)) * scale);
    // Written as !(spacing > 0) so that NaN is refused along with 0.
    if (!(spacing > 0) || !std::isfinite(spacing))
        return error(kRte, i,
                     QStringLiteral("Road %1: the spacing of its 3D objects is 0; the line of objects is not written.")
                         .arg(i));
    double length = 0;
    // The length is the sum of the side lengths in the plane of x and y; for example a length of
    // 1000 with spacing 5 gives 200 objects, well under the limit.
    for (int j = 1; j < doc.pointCount(kRte, i); ++j) {
        const LocalPoint a = doc.point(kRte, i, j), b = doc.point(kRte, i, j + 1);
        length += std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y));
    }
    if (length / spacing > kMaxLineObjects)
        return error(kRte, i,
                     QStringLiteral("Road %1: its spacing would place more than %2 3D objects; the line of objects "
                                    "is not written.")
                         .arg(i)
                         .arg(qint64(kMaxLineObjects)));
    return std::nullopt;
}

std::optional<Problem> ObjectLineEmptySide(const SceneryDocument &doc, int i, int from)
{
    // Reads point from + 1, so from must lie below the road's point count; z does not take part in
    // the comparison.
    const LocalPoint p0 = doc.point(kRte, i, from), p1 = doc.point(kRte, i, from + 1);
    if (p0.x != p1.x || p0.y != p1.y)
        return std::nullopt;
    return Problem::object(Severity::Warning, kRte, i,
                           QStringLiteral("Road %1: the side from point %2 to point %3 has length 0 and gets no 3D "
                                          "objects.")
                               .arg(i)
                               .arg(from)
                               .arg(from + 1));
}

// ---- buildings and 3D objects

std::optional<Problem> BuildingLeftOut(const SceneryDocument &, int i, double scale)
{
    if (scale != 0)
        return std::nullopt;
    return error(ObjectKind::Bat, i,
                 QStringLiteral("Building %1 is not written: the design scale (ECHELLE) is 0.").arg(i));
}

std::optional<Problem> ShapeLeftOut(const SceneryDocument &doc, int i, double scale)
{
    // Only TAILLE-0 objects depend on the design scale; objects at any other size always pass.
    if (doc.object(kP3d, i)->rows.number(rows::p3d::TAILLE, 1) != 0 || scale != 0)
        return std::nullopt;
    return error(kP3d, i, QStringLiteral("3D object %1 is not written: the design scale (ECHELLE) is 0.").arg(i));
}

// Returns an Error, but WriteShapes only warns with its message and still writes the empty area.
std::optional<Problem> ShapeWithoutShape(const SceneryDocument &doc, int i)
{
    const PropertyTable &t = doc.object(kP3d, i)->rows;
    if (t.number(rows::p3d::TAILLE, 1) != 0)
        return std::nullopt;
    const QString type = t.text(rows::p3d::TYPE, 1).trimmed();
    if (FindBuiltInShape(type))
        return std::nullopt;
    return error(kP3d, i,
                 QStringLiteral("3D object %1 has the scale 0 but its type \"%2\" is not a built-in shape: "
                                "its area is written without a shape.")
                     .arg(i)
                     .arg(type));
}

QString UserMacroPath(const QString &type, const QString &designFolder)
{
    // Drops the first character (the '@') and trims the rest before resolving it against the
    // design folder.
    return DesignFilePath(type.mid(1).trimmed(), designFolder);
}

std::optional<Problem> MacroObjectLeftOut(const SceneryDocument &doc, int i, const QString &designFolder,
                                          const std::function<bool(const QString &)> &fileExists)
{
    const PropertyTable &t = doc.object(kP3d, i)->rows;
    if (t.number(rows::p3d::TAILLE, 1) == 0)
        return std::nullopt;
    const QString type = t.text(rows::p3d::TYPE, 1).trimmed();
    const QString code = type.toUpper();
    // The '@' test uses the upper-case code, but the path is built from the original text so its
    // case is kept.
    if (code.startsWith(u'@')) {
        const QString file = UserMacroPath(type, designFolder);
        if (SourceFileName(file, designFolder).isEmpty())
            return error(kP3d, i,
                         QStringLiteral("3D object %1 is not written: the path of its macro file \"%2\" cannot be "
                                        "named in the TORVEX source (it may not be empty nor hold a blank, \";\", a "
                                        "parenthesis or a quote).")
                             .arg(i)
                             .arg(file));
        // A fileExists function, when given, replaces the check on disk.
        if (fileExists ? !fileExists(file) : !QFileInfo(file).isFile())
            return error(kP3d, i,
                         QStringLiteral("3D object %1 is not written: its macro file \"%2\" does not exist.")
                             .arg(i)
                             .arg(file));
        return std::nullopt;
    }
    // Any other type must map to a catalogue macro stem that can be written as a source path.
    if (!IsSourceSafePath(CatalogueMacroStem(code)))
        return error(kP3d, i,
                     QStringLiteral("3D object %1 is not written: its type \"%2\" cannot be named in the TORVEX "
                                    "source.")
                         .arg(i)
                         .arg(type));
    return std::nullopt;
}

// ---- dynamic scenery

std::optional<Problem> CircuitLeftOut(const SceneryDocument &doc)
{
    if (!doc.dyn2Present)
        return std::nullopt;
    const QString type = doc.dyn2().text(rows::dyn2::TYPE, 1).trimmed();
    // The type is compared in upper case, so a lower-case name of a circuit type passes.
    if (!HasCircuit(type.toUpper()))
        return Problem::ofSection(
            Severity::Error, Section::Dyn2,
            QStringLiteral("The circuit aircraft (DYN2) is not written: its type \"%1\" has no circuit; the "
                           "types that fly one are CESSNA, LEARJET, BIGJET and MILJET.")
                .arg(type));
    // The circuit needs runway 1, so any design with at least one runway passes.
    if (doc.count(ObjectKind::Pis) == 0)
        return Problem::ofSection(Severity::Error, Section::Dyn2,
                                  QStringLiteral("The circuit aircraft (DYN2) is not written: it flies around "
                                                 "runway 1, and the design has no runway."));
    return std::nullopt;
}

std::optional<Problem> DynamicLeftOut(const SceneryDocument &doc, int i)
{
    const QString type = doc.object(ObjectKind::Dyn, i)->rows.text(rows::dyn::TYPE, 1).trimmed();
    if (IsDynamicType(type.toUpper()))
        return std::nullopt;
    return error(ObjectKind::Dyn, i,
                 QStringLiteral("Dynamic object %1 is not written: its type \"%2\" is not one of CESSNA, HELI, "
                                "LEARJET, BIGJET, MILJET, BOAT and TRUCK.")
                     .arg(i)
                     .arg(type));
}

// ---- the frame

std::optional<Problem> MacroLineLeftOut(const SceneryDocument &doc, int line)
{
    // line is numbered from 1; the file name is read from the first cell of that macro line's
    // table.
    if (!doc.macroLines[size_t(line - 1)].text(1, 1).trimmed().isEmpty())
        return std::nullopt;
    return Problem::macroLine(
        Severity::Error, line,
        QStringLiteral("Macro line %1 of the includes names no file and is not written.").arg(line));
}

// Level n splits each latitude band into parts = 2^(n-1) rows and the circle into 256 × parts
// columns; for example level 3 gives 4 rows per band and 1024 columns. The function returns false
// for non-finite input and for latitudes that have no band.
bool SyntheticBlockAt(double latitude, double longitude, int level, qint64 &row, qint64 &column,
                      const std::vector<LatitudeBand> &nearBands)
{
    // A longitude beyond one turn names the same meridian as its remainder
    // (and keeps the column below within the range of whole numbers).
    if (!std::isfinite(longitude) || !std::isfinite(latitude))
        return false;
    // fmod keeps the sign, so 370 becomes 10 and -370 becomes -10, which later becomes 350.
    if (std::fabs(longitude) > 360)
        longitude = std::fmod(longitude, 360.0);
    const qint64 parts = qint64(1) << (level - 1);
    const double phiA = std::fabs(latitude);
    // The first band whose limits hold the latitude: one of the near bands
    // unless it lies on the lowest one's lower limit, which an earlier band
    // may hold too. Near the pole the bands shrink towards a limit just below
    // 90 degrees, and a latitude beyond it has no band.
    std::optional<LatitudeBand> found;
    for (const LatitudeBand &b : nearBands)
        if (phiA >= b.lower && phiA <= b.upper) {
            if (!(&b == &nearBands.front() && phiA == b.lower && b.number > 0))
                found = b;
            break;
        }
    // A latitude matched by none of the near bands is looked up directly.
    if (!found)
        found = SyntheticLatitudeBand(phiA);
    if (!found)
        return false;
    const double lower = found->lower, upper = found->upper;
    const double step = (upper - lower) / double(parts);
    // If rounding leaves a latitude outside every sub-row, it falls into the top one; on a
    // boundary between sub-rows, the lower sub-row wins.
    qint64 sub = parts - 1;
    for (qint64 k = 0; k < parts; ++k)
        if (lower + double(k) * step <= phiA && phiA <= lower + double(k + 1) * step) {
            sub = k;
            break;
        }
    // For example band 3 with 4 parts and sub-row 2 gives row 14; the same latitude south gives
    // -15, so southern rows start at -1 and mirror the northern ones.
    row = found->number * parts + sub;
    if (latitude < 0)
        row = -(1 + row);
    const double lambda360 = longitude < 0 ? longitude + 360.0 : longitude;
    const qint64 columns = 256 * parts;
    // Just west of 0 the column rounds up to `columns`, which is column 0.
    column = qint64(RoundHalfEven(lambda360 / 360.0 * double(columns))) % columns;
    return true;
}

qint64 SyntheticArea::columnAt(int offset) const
{
    // Non-negative offsets are added without wrapping; negative ones wrap into 0..columns-1, so
    // column 1 with offset -3 over 256 columns gives 254.
    if (offset >= 0)
        return column + offset;
    return ((column + offset) % columns + columns) % columns;
}

bool SyntheticArea::holds(double latitude, double longitude) const
{
    qint64 r = 0, c = 0;
    if (!SyntheticBlockAt(latitude, longitude, level, r, c, nearBands))
        return false;
    // The column difference is wrapped into -columns/2..columns/2 so blocks across meridian 0
    // count as near: with 256 columns, centre 255 and point column 1 give (1 - 255) % 256 + 256 =
    // 2.
    qint64 east = ((c - column) % columns + columns) % columns;   // 0 .. columns - 1
    if (east > columns / 2)
        east -= columns;
    // The point is held when both its row and its wrapped column lie within radius blocks of the
    // centre.
    return std::llabs(r - row) <= radius && std::llabs(east) <= radius;
}

std::optional<SyntheticArea> SyntheticAreaOf(const SceneryDocument &doc)
{
    // The reference point is computed with the design scale before finding the area.
    return SyntheticAreaOf(doc, ComputeReferencePoint(doc.reference(), DesignScale(doc)));
}

std::optional<SyntheticArea> SyntheticAreaOf(const SceneryDocument &doc, const ReferencePoint &ref)
{
    SyntheticArea area;
    // The level is raised above 80 degrees and again above 85, based on the whole degrees of the
    // reference latitude.
    if (std::floor(ref.latitude.degrees) > 85)
        area.level = 3;
    else if (std::floor(ref.latitude.degrees) > 80)
        area.level = 4;
    area.columns = 256 * (qint64(1) << (area.level - 1));
    // The centre block is found before nearBands is filled, without the near bands.
    if (!SyntheticBlockAt(ref.latitude.decimal, ref.longitude.decimal, area.level, area.row, area.column))
        return std::nullopt;
    const double grid = doc.scene().number(rows::scene::PAYSAGE, 2);
    // PAYSAGE cell 2 sets the radius: above 3 gives 2 (a 5 × 5 area), above 1 gives 1 (3 × 3), and
    // anything else gives 0 (only the centre block).
    area.radius = grid > 3 ? 2 : grid > 1 ? 1 : 0;
    if (const std::optional<LatitudeBand> centre = SyntheticLatitudeBand(std::fabs(ref.latitude.decimal))) {
        // The band below is found from a latitude half a band width under the centre's lower
        // limit; band 0 has none below it.
        if (centre->number > 0)
            area.nearBands.push_back(*SyntheticLatitudeBand(centre->lower - (centre->upper - centre->lower) / 2));
        area.nearBands.push_back(*centre);
        // The band above is found just past the centre's upper limit, and kept only if it is a
        // higher band.
        if (const auto next = SyntheticLatitudeBand(std::nextafter(centre->upper, 90.0)); next && next->number > centre->number)
            area.nearBands.push_back(*next);
    }
    return area;
}

std::optional<Problem> SyntheticBlocksLeftOut(const SceneryDocument &doc)
{
    return SyntheticBlocksLeftOut(SyntheticAreaOf(doc));
}

std::optional<Problem> SyntheticBlocksLeftOut(const std::optional<SyntheticArea> &area)
{
    // The area is missing only when the reference latitude has no band.
    if (area)
        return std::nullopt;
    return Problem::ofSection(
        Severity::Error, Section::Reference,
        QStringLiteral(
            "The synthetic scenery blocks are not written: the reference latitude must lie below 90 degrees."));
}

} // namespace veldrin
