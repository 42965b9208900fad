/*
 * Turns a document's rows into shapes in local metres, for drawing, fitting and hit testing. These
 * shapes are runway rectangles with per-end thresholds, lights and stations; 3D object outlines
 * taken from a catalogue size, a macro outline or footprint edges; dynamic and position symbols;
 * and exclusion and flatten boxes read from geographic text. Compass headings become vectors
 * through HeadingVector and RightOfHeading, and every rectangle and symbol is built from those two
 * vectors. Lengths read through ToMetres are multiplied by doc.derived.scale, while POSX and POSY
 * are used as they stand. Nothing is cached: each call recomputes from the document.
 */
#include "SceneGeometry.h"

#include "model/Numbers.h"
#include "model/Units.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace veldrin {

namespace {

double radians(double degrees)
{
    return degrees * kDegreesToRadians;
}

double scaleOf(const SceneryDocument &doc)
{
    return doc.derived.scale;
}

// Turns a point clockwise by a compass angle.
QPointF turnClockwise(QPointF p, double headingDegrees)
{
    // At heading 90, s = 1 and c = 0, so (x, y) becomes (y, -x): a point 1 north, (0, 1), ends up
    // at (1, 0), 1 east.
    const double s = std::sin(radians(headingDegrees));
    const double c = std::cos(radians(headingDegrees));
    return {p.x() * c + p.y() * s, -p.x() * s + p.y() * c};
}

bool cellSet(const Cell &c)
{
    // A cell counts as set unless its trimmed text is empty or exactly "0". So "0.0" or "00" still
    // count as set.
    const QString t = c.text().trimmed();
    return !t.isEmpty() && t != u"0";
}

// Convex hull of a point set (monotone chain), counter-clockwise.
std::vector<QPointF> convexHull(std::vector<QPointF> pts)
{
    // Sorting by x and then y puts equal points next to each other, so std::unique can remove the
    // duplicates.
    std::sort(pts.begin(), pts.end(), [](QPointF a, QPointF b) {
        return a.x() < b.x() || (a.x() == b.x() && a.y() < b.y());
    });
    pts.erase(std::unique(pts.begin(), pts.end()), pts.end());
    // With fewer than three distinct points there is no area, and the sorted points are returned
    // as they are.
    if (pts.size() < 3)
        return pts;
    // The z component of the cross product: positive when o to a to b turns counter-clockwise,
    // zero when the three points are collinear.
    auto cross = [](QPointF o, QPointF a, QPointF b) {
        return (a.x() - o.x()) * (b.y() - o.y()) - (a.y() - o.y()) * (b.x() - o.x());
    };
    // Sized for the lower and upper chains together. Each chain adds at most n points, and the
    // closing repeat is cut off afterwards.
    std::vector<QPointF> hull(2 * pts.size());
    size_t k = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        // Pops the last point while the turn is not counter-clockwise. Collinear points (cross 0)
        // are dropped as well, so only true corners remain.
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0)
            --k;
        hull[k++] = pts[i];
    }
    // The upper chain walks back from the rightmost point. Setting t = k + 1 stops its pops from
    // reaching into the finished lower chain.
    for (size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(hull[k - 2], hull[k - 1], pts[i - 1]) <= 0)
            --k;
        hull[k++] = pts[i - 1];
    }
    // Both chains end on the first point, so the repeat at the end is cut off.
    hull.resize(k - 1);
    return hull;
}

} // namespace

QPointF HeadingVector(double headingDegrees)
{
    // Heading 0 gives (0, 1), pointing north, and heading 90 gives (1, 0), pointing east, matching
    // x east and y north.
    return {std::sin(radians(headingDegrees)), std::cos(radians(headingDegrees))};
}

QPointF RightOfHeading(double headingDegrees)
{
    // Heading 0 gives (1, 0): east lies to the right of north. Heading 90 gives (0, -1): south
    // lies to the right of east.
    return {std::cos(radians(headingDegrees)), -std::sin(radians(headingDegrees))};
}

std::array<QPointF, 4> OrientedRectangle(QPointF centre, double length, double width, double headingDegrees)
{
    const QPointF u = HeadingVector(headingDegrees) * (length / 2.0);
    const QPointF v = RightOfHeading(headingDegrees) * (width / 2.0);
    // For centre (0, 0), length 10, width 4 and heading 0: u = (0, 5) and v = (2, 0), which gives
    // the corners (2, 5), (-2, 5), (-2, -5), (2, -5).
    return {centre + u + v, centre + u - v, centre - u - v, centre - u + v};
}

QPointF ObjectPosition(const SceneryDocument &doc, ObjectKind kind, int n)
{
    // Only column 1 of the POSX and POSY rows is read, and the values are used without the
    // document scale.
    return {doc.cell(kind, n, rows::POSX, 1).number(), doc.cell(kind, n, rows::POSY, 1).number()};
}

// ---------------------------------------------------------------------------
// Runways

QPointF RunwayGeometry::towardsThreshold(int end, double fraction) const
{
    // A fraction of 0 gives the centre and 1 gives the threshold. The VASI and PAPI bars use
    // fractions between 0.8 and 0.96.
    return centre + (ends[size_t(end)].threshold - centre) * fraction;
}

RunwayGeometry ComputeRunwayGeometry(const SceneryDocument &doc, int n)
{
    using namespace rows::pis;
    // A missing runway returns the default geometry: zero length and width, with every point at
    // the origin.
    RunwayGeometry g;
    const DesignObject *o = doc.object(ObjectKind::Pis, n);
    if (!o)
        return g;
    const PropertyTable &t = o->rows;
    const double s = scaleOf(doc);
    g.centre = ObjectPosition(doc, ObjectKind::Pis, n);
    // Columns 1 and 2 are converted by ToMetres and then multiplied by the document scale. The
    // same applies to the width, displacement, stopway and ILS range.
    g.length = s * ToMetres(t.cell(LONGUEUR, 1), t.cell(LONGUEUR, 2));
    g.width = s * ToMetres(t.cell(LARGEUR, 1), t.cell(LARGEUR, 2));
    // CAP minus the magnetic variation: for example, CAP 270 with a variation of 5 gives a heading
    // of 265.
    g.heading = t.number(CAP, 1) - doc.derived.magneticVariation;
    g.along = HeadingVector(g.heading);
    g.across = RightOfHeading(g.heading);
    g.corners = OrientedRectangle(g.centre, g.length, g.width, g.heading);

    // Maps each end to its own DEBUT or FIN row ids, so a single loop body can fill both ends.
    struct EndRows { int seuil, signal, vasi, papi, tvasi, ils, ilsRange; int vor[3]; int ndb[3]; int markers[3]; };
    static constexpr EndRows endRows[2] = {
        {SEUILDEBUT, SIGNALDEBUT, VASIDEBUT, PAPIDEBUT, TVASIDEBUT, ILSDEBUT, ILSDEBUTRANGE,
         {VORDEBUT, VORDEBUT2, VORDEBUT3}, {NDBDEBUT, NDBDEBUT2, NDBDEBUT3}, {IMDEBUT, MMDEBUT, OMDEBUT}},
        {SEUILFIN, SIGNALFIN, VASIFIN, PAPIFIN, TVASIFIN, ILSFIN, ILSFINRANGE,
         {VORFIN, VORFIN2, VORFIN3}, {NDBFIN, NDBFIN2, NDBFIN3}, {IMFIN, MMFIN, OMFIN}},
    };

    for (int e = 0; e < 2; ++e) {
        const EndRows &r = endRows[e];
        RunwayEnd &end = g.ends[size_t(e)];
        // End 1 is where an aircraft landing on heading CAP touches down first.
        end.outward = e == 0 ? -g.along : g.along;
        // The end lies half the length out from the centre: for a 3000 m runway, 1500 m along
        // `outward`.
        end.end = g.centre + end.outward * (g.length / 2.0);
        end.displaced = s * ToMetres(t.cell(r.seuil, 2), t.cell(r.seuil, 3));
        end.stopway = s * ToMetres(t.cell(r.seuil, 4), t.cell(r.seuil, 5));
        // The threshold moves back from the end towards the centre by the displaced length.
        end.threshold = end.end - end.outward * end.displaced;
        const QString kind = t.text(r.seuil, 1).trimmed();
        // Only a threshold kind of "1" or "3" counts station and marker distances from the
        // threshold. Any other kind counts them from the runway end.
        end.distanceOrigin = (kind == u"1" || kind == u"3") ? end.threshold : end.end;

        // A set, positive value is truncated to a bar count, so 2.7 gives 2. Anything else means
        // no VASI.
        end.vasiBars = cellSet(t.cell(r.vasi, 1)) && t.number(r.vasi, 1) > 0 ? int(t.number(r.vasi, 1)) : 0;
        // PAPI needs a non-empty column 1, and column 2 must not be "0". An empty column 2 still
        // counts as PAPI.
        end.papi = !t.cell(r.papi, 1).text().trimmed().isEmpty() && t.text(r.papi, 2).trimmed() != u"0";
        end.tvasi = cellSet(t.cell(r.tvasi, 1));
        const QString approach = t.text(r.signal, 2).trimmed().toUpper();
        // Any non-empty column 2 except NON, N or NONE, compared after upper-casing, turns
        // approach lights on.
        end.approachLights = !approach.isEmpty() && approach != u"NON" && approach != u"N" && approach != u"NONE";
        end.ils = cellSet(t.cell(r.ils, 1));
        end.ilsRange = s * ToMetres(t.cell(r.ilsRange, 1), t.cell(r.ilsRange, 2));

        // Places a station the given distance out from distanceOrigin along `outward`. A distance
        // of zero, a negative one or NaN places nothing.
        auto beyond = [&](int row) -> std::optional<QPointF> {
            const double d = ToMetres(t.cell(row, 1), t.cell(row, 2));
            if (!(d > 0))
                return std::nullopt;
            return end.distanceOrigin + end.outward * (d * s);
        };
        for (int row : r.vor)
            if (auto p = beyond(row))
                end.vors.push_back(*p);
        for (int row : r.ndb)
            if (auto p = beyond(row))
                end.ndbs.push_back(*p);
        // The markers rows hold IM, MM and OM in that order, and this table lines their kinds up
        // by index.
        static constexpr MarkerKind kinds[3] = {MarkerKind::Inner, MarkerKind::Middle, MarkerKind::Outer};
        for (int i = 0; i < 3; ++i)
            if (auto p = beyond(r.markers[i]))
                end.markers.emplace_back(*p, kinds[i]);
    }
    return g;
}

// ---------------------------------------------------------------------------
// 3D objects

ObjectShape ComputeObjectShape(const SceneryDocument &doc, int n)
{
    using namespace rows::p3d;
    // A missing object gets an empty outline and no segments.
    ObjectShape shape;
    const DesignObject *o = doc.object(ObjectKind::P3d, n);
    if (!o)
        return shape;
    const QPointF pos = ObjectPosition(doc, ObjectKind::P3d, n);
    const double heading = o->rows.number(ORIENTATION, 1);
    // A TYPE that starts with '@' names a macro file. Any other TYPE is a catalogue object.
    const bool macroFile = o->rows.text(TYPE, 1).startsWith(u'@');
    if (!macroFile) {
        // Catalogue objects use the cached length and width as they are, without the document
        // scale.
        const auto r = OrientedRectangle(pos, o->cache.length, o->cache.width, heading);
        shape.outline.assign(r.begin(), r.end());
        return shape;
    }
    shape.macroFile = true;
    double size = o->rows.number(TAILLE, 1);
    // A TAILLE of zero, a negative one, NaN or infinity all become 1.
    if (!(size > 0) || !std::isfinite(size))
        size = 1.0;  // an unset scale draws the macro at its own size
    // Macro coordinates are scaled by TAILLE, turned clockwise by ORIENTATION, and then moved to
    // the object's position.
    auto place = [&](double x, double y) { return pos + turnClockwise(QPointF(x, y) * size, heading); };

    if (o->cache.macro && o->cache.macro->outlinePresent) {
        const auto &v = o->cache.macro->outline;
        // The outline is stored as x, y pairs, and a trailing odd value is ignored. The first pair
        // is kept even when it is (0, 0).
        for (size_t i = 0; i + 1 < v.size(); i += 2) {
            if (i > 0 && v[i] == 0 && v[i + 1] == 0)
                break;  // unused points of the outline are left at 0
            shape.outline.push_back(place(v[i], v[i + 1]));
        }
        return shape;
    }
    // Column 2 of TYPE picks a footprint slot. A value of 0 or below means there is no footprint.
    const int slotNumber = int(o->rows.number(TYPE, 2));
    if (const FootprintSlot *slot = slotNumber > 0 ? doc.footprints.slot(slotNumber) : nullptr) {
        std::vector<QPointF> ends;
        for (const auto &[a, b] : slot->edges) {
            // An edge whose point index falls outside the slot's points is skipped and adds no
            // segment.
            if (a < 0 || b < 0 || a >= int(slot->points.size()) || b >= int(slot->points.size()))
                continue;
            const auto &pa = slot->points[size_t(a)];
            const auto &pb = slot->points[size_t(b)];
            const QLineF line(place(pa.x, pa.y), place(pb.x, pb.y));
            shape.segments.push_back(line);
            ends.push_back(line.p1());
            ends.push_back(line.p2());
        }
        if (!shape.segments.empty()) {
            // The outline used for hit testing is the convex hull of all segment ends,
            // counter-clockwise.
            shape.outline = convexHull(std::move(ends));
            return shape;
        }
    }
    // The fallback is a 20 by 20 m square, turned by ORIENTATION and not scaled by TAILLE.
    const auto r = OrientedRectangle(pos, 20.0, 20.0, heading);
    shape.outline.assign(r.begin(), r.end());
    return shape;
}

// ---------------------------------------------------------------------------
// Dynamic objects and positions

double DynamicSizeFactor(const QString &type)
{
    // The type is compared after trimming and upper-casing. An unknown type gets 0, which
    // collapses its symbol onto the position.
    const QString t = type.trimmed().toUpper();
    if (t == u"CESSNA" || t == u"MILJET" || t == u"TRUCK")
        return 0.8;
    if (t == u"LEARJET")
        return 1.6;
    if (t == u"BIGJET")
        return 3.2;
    return 0.0;
}

namespace {

// (a, b): a to the right, b backwards from the nose.
constexpr std::array<std::array<double, 2>, 13> AircraftSymbol{{
    {0, -4}, {1, -1}, {5, 0}, {5, 1}, {1, 1}, {0, 3}, {2, 4}, {-2, 4}, {0, 3}, {-1, 1}, {-5, 1}, {-5, 0}, {-1, -1},
}};
// Six points drawn as a closed outline, nose end first, with the same axes as AircraftSymbol.
constexpr std::array<std::array<double, 2>, 6> TruckSymbol{{
    {1, -5}, {2, -4}, {2, 4}, {-2, 4}, {-2, -4}, {-1, -5},
}};

QPointF symbolPoint(QPointF position, double a, double b, double factor, double headingDegrees)
{
    // At heading 0 with factor 1, the point (0, -4) lands 4 north of the position: the nose.
    return position + RightOfHeading(headingDegrees) * (a * factor) - HeadingVector(headingDegrees) * (b * factor);
}

} // namespace

std::vector<QPointF> DynamicSymbol(QPointF position, const QString &type, double headingDegrees)
{
    // The same type string chooses both the size and the table: TRUCK gets the truck outline, and
    // every other type gets the aircraft.
    const double f = DynamicSizeFactor(type);
    std::vector<QPointF> out;
    auto add = [&](const auto &table) {
        for (const auto &ab : table)
            out.push_back(symbolPoint(position, ab[0], ab[1], f, headingDegrees));
    };
    if (type.trimmed().toUpper() == u"TRUCK")
        add(TruckSymbol);
    else
        add(AircraftSymbol);
    return out;
}

std::array<QLineF, 4> PositionSymbol(QPointF position, double headingDegrees)
{
    // Uses a factor of 2. The tip (0, -5) lies 10 ahead, the shaft runs back to 8 behind, and (-2,
    // 0) to (2, 0) is the cross bar.
    auto p = [&](double a, double b) { return symbolPoint(position, a, b, 2.0, headingDegrees); };
    return {QLineF(p(-2, -3), p(0, -5)), QLineF(p(0, -5), p(2, -3)), QLineF(p(0, -5), p(0, 4)),
            QLineF(p(-2, 0), p(2, 0))};
}

// ---------------------------------------------------------------------------
// Exclusion and flatten areas

std::optional<GeoAngle> ParseGeoText(GeoAxis axis, const QString &text)
{
    // Accepts three forms: a hemisphere letter then degrees and optional minutes, signed
    // degrees:minutes, or signed decimal degrees.
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    GeoAngle a;
    const QChar positive = axis == GeoAxis::Latitude ? u'N' : u'E';
    const QChar negative = axis == GeoAxis::Latitude ? u'S' : u'W';
    double degrees = 0, minutes = 0;
    bool south = false;
    const QChar first = t.at(0).toUpper();
    // "N47 30.25" gives 47 degrees and 30.25 minutes, which is a decimal of about 47.5042.
    if (first == positive || first == negative) {
        south = first == negative;
        const QStringList parts = t.mid(1).trimmed().split(u' ', Qt::SkipEmptyParts);
        if (parts.isEmpty() || parts.size() > 2 || !IsNumericText(parts[0]))
            return std::nullopt;
        degrees = ParseNumber(parts[0]);
        if (parts.size() == 2) {
            // Minutes written as ".5" become "0.5". A trailing dot such as "30." is dropped only
            // for the numeric check.
            const QString m = parts[1].startsWith(u'.') ? QStringLiteral("0") + parts[1] : parts[1];
            if (!IsNumericText(m.endsWith(u'.') ? m.chopped(1) : m))
                return std::nullopt;
            minutes = ParseNumber(m);
        }
    } else if (t.contains(u':')) {
        QString body = t;
        if (body.startsWith(u'-')) {
            south = true;
            body.remove(0, 1);
        }
        const QStringList parts = body.split(u':');
        if (parts.size() != 2 || !IsNumericText(parts[0]) || !IsNumericText(parts[1]))
            return std::nullopt;
        degrees = ParseNumber(parts[0]);
        minutes = ParseNumber(parts[1]);
    } else if (IsNumericText(t)) {
        const double d = ParseNumber(t);
        south = d < 0;
        degrees = std::floor(std::fabs(d));
        minutes = (std::fabs(d) - degrees) * 60.0;
    } else {
        return std::nullopt;
    }
    // A sign is turned into a hemisphere letter. For longitude, the negative side is W.
    a.hemisphere = QString(south ? negative : positive);
    a.degrees = degrees;
    a.minutes = minutes;
    a.seconds = 0;
    const double d = degrees + minutes / 60.0;
    a.decimal = south ? -d : d;
    // The text is kept trimmed but otherwise as the user wrote it.
    a.text = t;
    return a;
}

ReferencePoint DocumentReference(const SceneryDocument &doc)
{
    return doc.derived.reference;
}

namespace {

std::optional<QPointF> geoCorner(const QString &lat, const QString &lon, const ReferencePoint &ref)
{
    // Both texts have to parse, and only then is the pair placed relative to the document's
    // reference point.
    const auto a = ParseGeoText(GeoAxis::Latitude, lat);
    const auto b = ParseGeoText(GeoAxis::Longitude, lon);
    if (!a || !b)
        return std::nullopt;
    const LocalPoint p = GeoToLocal(*a, *b, ref);
    return QPointF(p.x, p.y);
}

} // namespace

std::optional<std::array<QPointF, 2>> ExclusionCorners(const SceneryDocument &doc)
{
    const Fs2000Settings &f = doc.fs2000;
    // A flag of 0 means the FS2000 exclusion is off, so the texts are not read at all.
    if (f.excludeFlag == 0)
        return std::nullopt;
    const ReferencePoint ref = DocumentReference(doc);
    const auto a = geoCorner(f.exclLat1, f.exclLong1, ref);
    const auto b = geoCorner(f.exclLat2, f.exclLong2, ref);
    if (!a || !b)
        return std::nullopt;
    // The two corners are opposite each other. The painter builds the axis-aligned rectangle
    // between them.
    return std::array<QPointF, 2>{*a, *b};
}

std::optional<std::array<QPointF, 4>> FlattenCorners(const SceneryDocument &doc)
{
    const Fs2000Settings &f = doc.fs2000;
    if (f.flattenFlag == 0)
        return std::nullopt;
    const ReferencePoint ref = DocumentReference(doc);
    std::array<QPointF, 4> out;
    // If any one of the four corners fails to read, none of them is returned.
    for (size_t i = 0; i < 4; ++i) {
        const auto p = geoCorner(f.flatLat[i], f.flatLong[i], ref);
        if (!p)
            return std::nullopt;
        out[i] = *p;
    }
    return out;
}

std::optional<std::array<QPointF, 4>> SceneExclusionBox(const SceneryDocument &doc)
{
    using rows::scene::EXCLUSION;
    const PropertyTable &t = doc.scene();
    // A first value of 0, a negative one or NaN means there is no scene exclusion.
    if (!(t.number(EXCLUSION, 1) > 0))
        return std::nullopt;
    const double s = doc.derived.scale;
    // The box is centred on the origin, with its length along x and its width along y. It is not
    // turned.
    const double halfLength = ToMetres(t.cell(EXCLUSION, 1), t.cell(EXCLUSION, 2)) * s / 2.0;
    const double halfWidth = ToMetres(t.cell(EXCLUSION, 3), t.cell(EXCLUSION, 4)) * s / 2.0;
    return std::array<QPointF, 4>{QPointF(-halfLength, halfWidth), QPointF(halfLength, halfWidth),
                                  QPointF(halfLength, -halfWidth), QPointF(-halfLength, -halfWidth)};
}

} // namespace veldrin
