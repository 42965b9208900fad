/*
 * Finds the design object under a map click. It compares the click's local position with object
 * points and positions, and the click pixel with the pixel outlines stored for objects. HitTest
 * visits kinds in a fixed order, and only a strictly smaller distance replaces the winner, so the
 * earlier kind wins ties. An outline hit, or a polygon point within 7 units, sets the plain
 * distance to 0; after that, later kinds can win only through an outline hit with a smaller region
 * distance.
 */
#include "HitTest.h"

#include "SceneGeometry.h"

#include <cmath>

namespace veldrin {

namespace {

// The side of q relative to the line through a and b; 0 counts as one side.
bool sideOf(QPointF a, QPointF b, QPointF q)
{
    const double cross = (b.x() - a.x()) * (q.y() - a.y()) - (b.y() - a.y()) * (q.x() - a.x());
    // A point on the line (cross product 0) counts on the non-negative side.
    return cross >= 0;
}

constexpr double NoDistance = 1000000.0;
constexpr double NearPolygonPoint = 7.0;

} // namespace

bool SegmentsCross(QPointF a1, QPointF a2, QPointF b1, QPointF b2)
{
    // Each segment's ends must lie on opposite sides of the other's line; an end touching a line
    // counts on the non-negative side.
    return sideOf(a1, a2, b1) != sideOf(a1, a2, b2) && sideOf(b1, b2, a1) != sideOf(b1, b2, a2);
}

bool InsideOutline(const PixelOutline &outline, QPoint pixel)
{
    if (!outline.valid() || !outline.bounds.contains(pixel))
        return false;
    const QPointF from(pixel);
    // A horizontal ray from the pixel to 200 pixels past the right edge of the bounds; an odd
    // number of edge crossings means inside. For example, a ray crossing one edge of a square
    // gives 1, so inside.
    const QPointF to(double(outline.bounds.right()) + 200.0, pixel.y());
    const auto &c = outline.corners;
    int crossings = 0;
    // The modulo closes the outline from the last corner back to the first.
    for (size_t i = 0; i < c.size(); ++i)
        if (SegmentsCross(from, to, QPointF(c[i]), QPointF(c[(i + 1) % c.size()])))
            ++crossings;
    return crossings % 2 == 1;
}

std::optional<MapHit> HitTest(const SceneryDocument &doc, const OutlineStore &outlines, const MapDisplay &display,
                              QPointF local, QPoint pixel)
{
    double best = NoDistance;        // B
    double bestRegion = NoDistance;  // R
    std::optional<MapHit> winner;
    auto distanceTo = [&](double x, double y) {
        // City-block distance rounded to the nearest integer.
        return std::nearbyint(std::fabs(local.x() - x) + std::fabs(local.y() - y));
    };
    auto positionDistance = [&](ObjectKind kind, int n) {
        const QPointF p = ObjectPosition(doc, kind, n);
        return distanceTo(p.x(), p.y());
    };
    auto pick = [&](ObjectKind kind, int n, int point = 0) { winner = MapHit{kind, n, point}; };

    auto points = [&](ObjectKind kind, bool nearEnds) {
        for (int n = 1; n <= doc.count(kind); ++n)
            for (int p = 1; p <= doc.pointCount(kind, n); ++p) {
                const LocalPoint lp = doc.point(kind, n, p);
                const double d = distanceTo(lp.x, lp.y);
                if (d < best) {
                    pick(kind, n, p);
                    best = d;
                    // A polygon point within 7 sets both distances to 0, and no later candidate
                    // can beat that, since each comparison needs a strictly smaller value.
                    if (nearEnds && d <= NearPolygonPoint)
                        best = bestRegion = 0;
                }
            }
    };
    // Inside the outline first (by region distance), then by distance while no
    // outline has been hit.
    auto outlined = [&](ObjectKind kind, bool byDistanceToo) {
        for (int n = 1; n <= doc.count(kind); ++n) {
            const PixelOutline *o = outlines.outline(kind, n);
            if (!o || !InsideOutline(*o, pixel))
                continue;
            const double d = positionDistance(kind, n);
            if (d < bestRegion) {
                pick(kind, n);
                bestRegion = d;
                best = 0;
            }
        }
        // The distance fallback runs only while no outline or close polygon point has set the
        // distance to 0.
        if (byDistanceToo && best > 0)
            for (int n = 1; n <= doc.count(kind); ++n) {
                const double d = positionDistance(kind, n);
                if (d < best) {
                    pick(kind, n);
                    best = d;
                }
            }
    };
    auto byDistance = [&](ObjectKind kind) {
        for (int n = 1; n <= doc.count(kind); ++n) {
            const double d = positionDistance(kind, n);
            if (d < best) {
                pick(kind, n);
                best = d;
            }
        }
    };

    if (display.showPolygons)
        points(ObjectKind::Pol, true);
    if (display.showRoads)
        points(ObjectKind::Rte, false);
    outlined(ObjectKind::Bat, true);
    outlined(ObjectKind::P3d, true);
    byDistance(ObjectKind::Dyn);
    byDistance(ObjectKind::Pos);
    // Pis objects are found only through their outlines.
    outlined(ObjectKind::Pis, false);
    if (display.showNav) {
        byDistance(ObjectKind::Ati);
        byDistance(ObjectKind::Vor);
        byDistance(ObjectKind::Ndb);
    }
    if (doc.fuelPresent())
        byDistance(ObjectKind::Fue);
    // Empty when no candidate came closer than 1000000.
    return winner;
}

} // namespace veldrin
