// Objects made from the point buffers: roads and taxiways, polygons, 3D objects
// standing for 3D point lists, and the dotted lines.

#include "ImportContext.h"
#include "model/Numbers.h"

#include "model/PropertyRows.h"

#include <cmath>
#include <vector>

namespace veldrin {

namespace {

// Roads and 3D objects have fixed refusal texts here; every other kind takes the refusal stored in
// its kind table.
QString limitText(ObjectKind kind)
{
    switch (kind) {
    case ObjectKind::Rte: return QStringLiteral("Max amount of road/lines already reached.");
    case ObjectKind::P3d: return QStringLiteral("Max amount of 3D objects already reached.");
    default: return QString::fromLatin1(KindTableOf(kind).refusal);
    }
}

// Polygons have their own refusal text and title.
int createPolygon(ImportContext &ctx)
{
    return ctx.create(ObjectKind::Pol, QStringLiteral("ERROR - Max amount of polygones already reached."),
                      QStringLiteral("Veldrin ERROR Message"));
}

// Builds a road from buffer points 1 to `count`, which FlushPendingObject passes as pointCount. A
// count above MaxPoints throws outOfRange, which FlushPendingObject reports. All points are
// converted before the object is created, so an Overflow from toLocal leaves no half-filled road
// in the table.
void makeRoad(ImportContext &ctx, int count)
{
    using namespace rows::rte;
    if (count < 1)
        return;
    if (count > MaxPoints)
        throw ImportError::outOfRange();
    const ImportState &s = ctx.state;
    const LocalPoint origin = ctx.referenceOffset();
    std::vector<LocalPoint> points;
    for (int p = 1; p <= count; ++p) {
        LocalPoint q = ctx.toLocal(s.points[size_t(p)].x, s.points[size_t(p)].z, origin);
        // Coordinates are rounded half to even, so 2.5 gives 2 and 3.5 gives 4. Adding 0.0 turns a
        // rounded -0.0 into +0.0. The third coordinate starts at 0.
        points.push_back({RoundHalfEven(q.x) + 0.0, RoundHalfEven(q.y) + 0.0, 0});
    }
    // 0 means the table is full: create has already shown the refusal, and the converted points
    // are dropped.
    const int n = ctx.create(ObjectKind::Rte, limitText(ObjectKind::Rte));
    if (n == 0)
        return;
    PropertyTable &t = ctx.rows(ObjectKind::Rte, n);
    QString type = QStringLiteral("ROUTE");
    // The name is matched case-sensitively and anywhere in the name. VELDR001.OAV gives ROUTENUIT
    // only when the surface colour is 3, VELDR002.OAV gives FLEUVE, and any other bitmap keeps
    // ROUTE.
    if (s.bitmapName.contains(QLatin1String("VELDR001.OAV")))
        type = s.surfaceColour == 3 ? QStringLiteral("ROUTENUIT") : QStringLiteral("ROUTE");
    else if (s.bitmapName.contains(QLatin1String("VELDR002.OAV")))
        type = QStringLiteral("FLEUVE");
    SetCells(t, LARGEUR, {Cell(qint64(10)), Cell("M")});
    SetCells(t, TYPE, {Cell(type)});
    SetCells(t, DISTANCE, {Cell(qint64(100)), Cell("M")});
    SetCells(t, ESPACEMENT, {Cell(qint64(0)), Cell("M"), Cell(qint64(0)), Cell("M"), Cell(qint64(0)), Cell("M")});
    SetCells(t, RANGE, {Cell(qint64(40)), Cell("KM")});
    SetCells(t, DETAIL, {Cell(ctx.detailWord())});
    SetCells(t, MAX, {Cell(qint64(count))});
    DesignObject *o = ctx.doc.object(ObjectKind::Rte, n);
    // Buffer point p (counted from 1) goes into object slot p-1.
    for (int p = 0; p < count; ++p)
        o->points[size_t(p)] = points[size_t(p)];
    // Called only after all rows and points are set.
    ctx.finish(ObjectKind::Rte, n);
}

// Rows of a polygon made by the import; `colour` and `range` differ between
// point lists and dotted lines.
void writePolygon(ImportContext &ctx, int n, const Cell &colour, int range, const Cell &layer,
                  const std::vector<LocalPoint> &points)
{
    using namespace rows::pol;
    const ImportState &s = ctx.state;
    PropertyTable &t = ctx.rows(ObjectKind::Pol, n);
    SetCells(t, COULEUR, {colour});
    SetCells(t, TEXTURE, {Cell(s.bitmapName.trimmed()), Cell(qint64(1))});
    SetCells(t, RANGE, {Cell(qint64(range)), Cell("KM")});
    SetCells(t, CLTAXI, {Cell("02"), Cell("11")});
    SetCells(t, ALTITUDE, {Cell(qint64(0)), Cell("KM")});
    SetCells(t, LAYER, {layer});
    SetCells(t, DETAIL, {Cell(ctx.detailWord())});
    SetCells(t, MAX, {Cell(qint64(points.size()))});
    DesignObject *o = ctx.doc.object(ObjectKind::Pol, n);
    // Copies only as many points as both the list and the object's point array hold.
    for (size_t p = 0; p < points.size() && p < o->points.size(); ++p)
        o->points[p] = points[p];
    ctx.finish(ObjectKind::Pol, n);
}

// Works like makeRoad, except that points keep the fractions and third coordinate from toLocal,
// and the colour, range and layer come from the current area.
void makePolygon(ImportContext &ctx, int count)
{
    if (count < 1)
        return;
    if (count > MaxPoints)
        throw ImportError::outOfRange();
    const ImportState &s = ctx.state;
    const LocalPoint origin = ctx.referenceOffset();
    std::vector<LocalPoint> points;
    for (int p = 1; p <= count; ++p)
        points.push_back(ctx.toLocal(s.points[size_t(p)].x, s.points[size_t(p)].z, origin));
    const int n = createPolygon(ctx);
    if (n == 0)
        return;
    writePolygon(ctx, n, Cell(qint64(s.surfaceColour)), s.areaRange, Cell(qint64(s.areaLayer)), points);
}

// A 3D point list stands for a 3D object of the default type at the reference point.
void makePoly3D(ImportContext &ctx)
{
    using namespace rows::p3d;
    // Unlike roads and polygons, the object is created before anything that can throw. Only buffer
    // point 1 is used: the absolute values of its x and z, scaled by toLength, give the length and
    // width.
    const int n = ctx.create(ObjectKind::P3d, limitText(ObjectKind::P3d));
    if (n == 0)
        return;
    const ImportState &s = ctx.state;
    PropertyTable &t = ctx.rows(ObjectKind::P3d, n);
    // Each row is filled on its own: an error in one is reported and the next is filled.
    auto fill = [&](auto &&write) {
        try {
            write();
        } catch (const ImportError &e) {
            ctx.report(MessageIcon::Error, ErrorTitle(), QStringLiteral("Error in LoadVeldrinPoly3D, ") + e.text());
        }
    };
    // The buffer is read here, before any row is filled.
    const ImportPoint first = s.points[1];
    fill([&] { SetCells(t, TYPE, {Cell("&hangar1")}); });
    fill([&] {
        const LocalPoint at = ctx.referenceOffset();
        SetCells(t, rows::POSX, {Cell(at.x)});
        SetCells(t, rows::POSY, {Cell(at.y)});
    });
    fill([&] { SetCells(t, LONGUEUR, {Cell(ctx.toLength(std::abs(double(first.x))))}); });
    fill([&] { SetCells(t, LARGEUR, {Cell(ctx.toLength(std::abs(double(first.z))))}); });
    fill([&] { SetCells(t, HAUTEUR, {Cell(qint64(20)), Cell(), Cell(qint64(40))}); });
    fill([&] { SetCells(t, TAILLE, {Cell(qint64(1))}); });
    fill([&] {
        // Converts the heading, shifted by 90, back into 0..359 with one wrap: a heading of 30
        // gives -60, then 300; a heading of 100 gives 10.
        qint64 orientation = qint64(s.heading) - 90;
        if (orientation < 0)
            orientation += 360;
        SetCells(t, ORIENTATION, {Cell(orientation)});
    });
    fill([&] { SetCells(t, RANGE, {Cell(qint64(20)), Cell("KM")}); });
    fill([&] { SetCells(t, ALTITUDE, {Cell(qint64(0)), Cell("M")}); });
    fill([&] { SetCells(t, DETAIL, {Cell(ctx.detailWord())}); });
    ctx.finish(ObjectKind::P3d, n);
}

// Compares x and y after half-to-even rounding, so 9.6 and 10.4 both count as 10. The third
// coordinate is ignored.
bool sameWholePoint(const LocalPoint &a, const LocalPoint &b)
{
    return RoundHalfEven(a.x) == RoundHalfEven(b.x) && RoundHalfEven(a.y) == RoundHalfEven(b.y);
}

} // namespace

// The buffer is emptied before the object is built, so a builder that throws still leaves the next
// command a clean buffer. An empty or unknown kind only clears the buffer.
void FlushPendingObject(ImportContext &ctx)
{
    ImportState &s = ctx.state;
    const QString kind = s.pendingKind;
    const int count = s.pointCount;
    s.pointCount = 0;
    s.pendingKind.clear();
    s.pendingLine = false;
    try {
        if (kind == u"TAXI" || kind == u"ROAD")
            makeRoad(ctx, count);
        else if (kind == u"POLY")
            makePolygon(ctx, count);
        else if (kind == u"PO3D")
            makePoly3D(ctx);
    } catch (const ImportError &e) {
        // The report includes the kind, for example "Type=POLY", followed by the error text.
        ctx.report(MessageIcon::Error, ErrorTitle(),
                   QStringLiteral("Error in LoadVeldrinPoints, Type=") + kind + u' ' + e.text());
    }
}

void FlushDottedLines(ImportContext &ctx)
{
    ImportState &s = ctx.state;
    // The cleared buffer is left in a known empty state after the move, ready for the next dotted
    // command.
    const std::vector<DottedSegment> segments = std::move(s.dotted);
    s.dotted.clear();
    s.dottedPending = false;
    if (segments.empty())
        return;

    const LocalPoint origin = ctx.referenceOffset();
    struct Segment
    {
        LocalPoint start, end;
        bool used = false;
    };
    std::vector<Segment> list;
    list.reserve(segments.size());
    for (const DottedSegment &d : segments)
        list.push_back({ctx.toLocal(d.start.x, d.start.z, origin), ctx.toLocal(d.end.x, d.end.z, origin), false});

    // Segments that follow the edges of the last polygon light those edges.
    size_t next = 0;
    // When there is no last polygon, no edge is matched and every segment becomes a new polygon.
    if (DesignObject *polygon = ctx.doc.object(ObjectKind::Pol, ctx.doc.count(ObjectKind::Pol))) {
        const int last = ctx.doc.pointCount(ObjectKind::Pol, ctx.doc.count(ObjectKind::Pol));
        // Only the next unmatched segment is tried against each edge (point i-1 to i), so segments
        // light edges only in the polygon's own point order. A segment that matches no edge stops
        // all later matching. Setting z to 1 on an edge's end point marks that edge as lit.
        for (int i = 1; i < last && next < list.size(); ++i) {
            LocalPoint &a = polygon->points[size_t(i - 1)];
            LocalPoint &b = polygon->points[size_t(i)];
            if (sameWholePoint(a, list[next].start) && sameWholePoint(b, list[next].end)) {
                b.z = 1;
                list[next].used = true;
                ++next;
                ctx.doc.touch();
            }
        }
    }
    // Every segment lit an edge of the last polygon, so no new polygon is needed.
    if (next == list.size())
        return;

    // The others become polygons of their own, their segments lit.
    std::vector<LocalPoint> points;
    // Remaining segments are chained into one list. A start point is added only when it differs
    // from the previous end, and it is marked with z 0 (unlit). Each end point is marked 1 (lit).
    // For example, segments A→B, B→C and D→E give A0, B1, C1, D0, E1.
    for (size_t k = next; k < list.size(); ++k) {
        const Segment &seg = list[k];
        if (points.empty() || !sameWholePoint(points.back(), seg.start))
            points.push_back({seg.start.x, seg.start.y, 0});
        points.push_back({seg.end.x, seg.end.y, 1});
    }
    // A polygon holds at most MaxPoints points; a longer run goes on in the next one,
    // starting again at the point where the previous one stopped.
    size_t from = 0;
    while (from < points.size()) {
        // Consecutive parts share one point. If MaxPoints were 4, six points would give parts 0–3
        // and 3–5. The shared point's z is reset to 0 in the later part, so its first edge is not
        // lit. A part refused by a full table is dropped, and the loop goes on.
        const size_t to = std::min(points.size(), from + size_t(MaxPoints));
        std::vector<LocalPoint> part(points.begin() + qsizetype(from), points.begin() + qsizetype(to));
        if (from > 0)
            part.front().z = 0;
        const int n = createPolygon(ctx);
        if (n != 0)
            writePolygon(ctx, n, Cell("00"), 40, Cell(), part);
        if (to == points.size())
            break;
        from = to - 1;
    }
}

} // namespace veldrin
