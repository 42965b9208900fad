#include "MapTestSupport.h"

#include "mapview/HitTest.h"

#include <gtest/gtest.h>

using namespace veldrin;
using namespace maptest;

namespace {

// The outlines the drawing would keep for this view.
OutlineStore outlinesOf(const SceneryDocument &doc, const ViewState &view)
{
    OutlineStore store;
    for (ObjectKind kind : {ObjectKind::Bat, ObjectKind::Pis, ObjectKind::P3d})
        for (int n = 1; n <= doc.count(kind); ++n)
            store.set(kind, n, ComputeOutline(doc, view, kind, n));
    return store;
}

// The hit of a click at a local position, with 1 m/pixel around (500, 500).
std::optional<MapHit> click(const SceneryDocument &doc, double x, double y, const MapDisplay &display = {})
{
    const ViewState view = viewAt(500, 500, 1.0);
    const QPointF pixel = LocalToScreen(view, x, y);
    return HitTest(doc, outlinesOf(doc, view), display, QPointF(x, y), pixel.toPoint());
}

PixelOutline square(int left, int top, int size)
{
    PixelOutline o;
    o.corners = {QPoint(left, top), QPoint(left + size, top), QPoint(left + size, top + size), QPoint(left, top + size)};
    o.bounds = QRect(QPoint(left, top), QPoint(left + size, top + size));
    return o;
}

} // namespace

TEST(HitTest, SegmentsCross)
{
    struct Case { QPointF a1, a2, b1, b2; bool cross; };
    const Case cases[] = {
        {{0, 0}, {10, 0}, {5, -5}, {5, 5}, true},
        {{0, 0}, {10, 0}, {5, 1}, {5, 5}, false},
        {{0, 0}, {10, 0}, {11, -5}, {11, 5}, false},
        // Ends exactly on the other line count as one fixed side: the upward
        // edge touching the ray crosses, the downward one from the same point does not.
        {{0, 0}, {10, 0}, {5, 0}, {5, 5}, false},
        {{0, 0}, {10, 0}, {5, -5}, {5, 0}, true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SegmentsCross(c.a1, c.a2, c.b1, c.b2), c.cross) << c.b1.x() << "," << c.b1.y();
}

TEST(HitTest, InsideOutline)
{
    const PixelOutline o = square(10, 10, 20);
    struct Case { QPoint p; bool inside; };
    const Case cases[] = {
        {{20, 20}, true}, {{11, 29}, true}, {{9, 20}, false}, {{31, 20}, false}, {{20, 40}, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(InsideOutline(o, c.p), c.inside) << c.p.x() << "," << c.p.y();
    // A turned outline: a diamond around (50, 50).
    PixelOutline diamond;
    diamond.corners = {QPoint(50, 30), QPoint(70, 50), QPoint(50, 70), QPoint(30, 50)};
    diamond.bounds = QRect(QPoint(30, 30), QPoint(70, 70));
    EXPECT_TRUE(InsideOutline(diamond, QPoint(50, 50)));
    EXPECT_FALSE(InsideOutline(diamond, QPoint(33, 33)));  // in the box, outside the diamond
    EXPECT_FALSE(InsideOutline(PixelOutline(), QPoint(0, 0)));
}

TEST(HitTest, FirstPolygonPointWithinSevenMetresWins)
{
    Design d;
    d.shape(ObjectKind::Pol, {{5, 0, 0}, {50, 50, 0}, {50, -50, 0}});   // 5 m away
    d.shape(ObjectKind::Pol, {{3, 0, 0}, {60, 60, 0}, {60, -60, 0}});   // 3 m away, later
    EXPECT_EQ(click(d.doc, 0, 0), (MapHit{ObjectKind::Pol, 1, 1}));

    // Within one polygon: point order.
    Design one;
    one.shape(ObjectKind::Pol, {{90, 90, 0}, {0, 6, 0}, {2, 2, 0}});
    EXPECT_EQ(click(one.doc, 0, 0), (MapHit{ObjectKind::Pol, 1, 2}));

    // Beyond 7 m the nearest point wins.
    Design far;
    far.shape(ObjectKind::Pol, {{9, 0, 0}, {90, 90, 0}, {90, -90, 0}});
    far.shape(ObjectKind::Pol, {{8, 0, 0}, {80, 80, 0}, {80, -80, 0}});
    EXPECT_EQ(click(far.doc, 0, 0), (MapHit{ObjectKind::Pol, 2, 1}));

    // A near polygon point ends the search: a road point closer still, or the
    // building the click lies in, cannot win.
    Design ends;
    ends.shape(ObjectKind::Pol, {{6, 0, 0}, {90, 90, 0}, {90, -90, 0}});
    ends.road({{1, 0, 0}, {200, 0, 0}}, 0);
    ends.building(0, 0, 40, 40);
    EXPECT_EQ(click(ends.doc, 0, 0), (MapHit{ObjectKind::Pol, 1, 1}));
}

TEST(HitTest, InsideABuildingBeatsANearerRoadPoint)
{
    Design d;
    d.road({{2, 2, 0}, {300, 300, 0}}, 10);
    const int b = d.building(40, 0, 100, 100);
    EXPECT_EQ(click(d.doc, 10, 0), (MapHit{ObjectKind::Bat, b, 0}));
    // Outside the building the road point is nearer.
    EXPECT_EQ(click(d.doc, -20, 0), (MapHit{ObjectKind::Rte, 1, 1}));
}

TEST(HitTest, RunwaysArePickedOnlyInsideTheirOutline)
{
    Design d;
    const int r = d.runway(0, 0, 1000, 40, 90);
    EXPECT_EQ(click(d.doc, 300, 10), (MapHit{ObjectKind::Pis, r, 0}));
    EXPECT_FALSE(click(d.doc, 300, 25).has_value());   // near, but outside
    // With any other candidate, that one is taken however far.
    d.add(ObjectKind::Dyn, 4000, 4000);
    EXPECT_EQ(click(d.doc, 300, 25), (MapHit{ObjectKind::Dyn, 1, 0}));
    // Inside the outline the runway wins over what was found by distance.
    EXPECT_EQ(click(d.doc, 300, 10), (MapHit{ObjectKind::Pis, r, 0}));
}

TEST(HitTest, OrderAndTies)
{
    // A building and a 3D object at the same place: the building, found first.
    Design same;
    same.building(0, 0, 50, 50);
    const int o = same.add(ObjectKind::P3d, 0, 0);
    RebuildCatalogueFootprint(same.doc, o);
    EXPECT_EQ(click(same.doc, 1, 1).value().kind, ObjectKind::Bat);
    // The 3D object whose centre is nearer wins among overlapping outlines.
    same.set(ObjectKind::P3d, o, rows::POSX, 1, Cell(2.0));
    EXPECT_EQ(click(same.doc, 2, 1).value().kind, ObjectKind::P3d);

    // Equal distances: dynamic objects come before positions, ATIS before VOR.
    Design tie;
    tie.add(ObjectKind::Pos, 10, 0);
    tie.add(ObjectKind::Dyn, -10, 0);
    EXPECT_EQ(click(tie.doc, 0, 0).value().kind, ObjectKind::Dyn);
    Design nav;
    nav.add(ObjectKind::Vor, 0, 10);
    nav.add(ObjectKind::Ati, 0, -10);
    EXPECT_EQ(click(nav.doc, 0, 0).value().kind, ObjectKind::Ati);
    // Distances are whole metres: 10.4 ties with 10.
    nav.add(ObjectKind::Ndb, 0, 10.4);
    EXPECT_EQ(click(nav.doc, 0, 0).value().kind, ObjectKind::Ati);
}

TEST(HitTest, DisplaySwitchesHideCandidates)
{
    Design d;
    d.shape(ObjectKind::Pol, {{1, 0, 0}, {90, 90, 0}, {90, -90, 0}});
    d.road({{2, 0, 0}, {200, 0, 0}}, 0);
    d.add(ObjectKind::Ati, 3, 0);
    d.add(ObjectKind::Fue, 50, 0);
    MapDisplay display;
    EXPECT_EQ(click(d.doc, 0, 0, display).value().kind, ObjectKind::Pol);
    display.showPolygons = false;
    EXPECT_EQ(click(d.doc, 0, 0, display).value().kind, ObjectKind::Rte);
    display.showRoads = false;
    EXPECT_EQ(click(d.doc, 0, 0, display).value().kind, ObjectKind::Ati);
    display.showNav = false;
    EXPECT_EQ(click(d.doc, 0, 0, display).value().kind, ObjectKind::Fue);
}
