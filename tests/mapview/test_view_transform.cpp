/*
 * Checks the view transform between local metres and screen pixels, one function at a time. Each
 * test builds a ViewState with viewAt, changes it with ViewTransform functions such as zoom steps,
 * fitting, recentring, panning and grid computation, and compares the resulting position, origin,
 * zoom or text with numbers worked out by hand. FitZoom and InitialiseView are checked against
 * hand-built designs and surfaces, and the readout texts are checked in fixed locales so the
 * separators are predictable.
 */
#include "MapTestSupport.h"

#include "mapview/ViewTransform.h"

#include <gtest/gtest.h>
#include <cmath>
#include <limits>

using namespace veldrin;
using namespace maptest;

namespace {

// Toolbar and status bar heights default to 0, so the whole surface counts as map.
MapSurface surfaceOf(int w, int h, int toolbar = 0, int status = 0)
{
    MapSurface s;
    s.width = w;
    s.height = h;
    s.toolbarHeight = toolbar;
    s.statusBarHeight = status;
    return s;
}

} // namespace

TEST(ViewTransform, PixelsAndMetres)
{
    // The cases follow px = cx + x / zoom and py = cy - y / zoom, so a positive local y moves up
    // the screen. For example, at zoom 2 the point (-40, -60) maps to 500 - 20 = 480 and 400 + 30
    // = 430.
    struct Case { int cx, cy; double zoom; double x, y; double px, py; };
    const Case cases[] = {
        {500, 400, 5.0, 0, 0, 500, 400},
        {500, 400, 5.0, 100, 50, 520, 390},
        {500, 400, 2.0, -40, -60, 480, 430},
        {-300, 7000, 0.5, 10, 10, -280, 6980},
    };
    for (const Case &c : cases) {
        const ViewState v = viewAt(c.cx, c.cy, c.zoom);
        const QPointF px = LocalToScreen(v, c.x, c.y);
        EXPECT_DOUBLE_EQ(px.x(), c.px);
        EXPECT_DOUBLE_EQ(px.y(), c.py);
        const QPointF back = ScreenToLocal(v, px);
        // Going back through ScreenToLocal must return the local point to within 1e-9 m.
        EXPECT_NEAR(back.x(), c.x, 1e-9);
        EXPECT_NEAR(back.y(), c.y, 1e-9);
    }
    // Kept pixel positions are whole pixels.
    EXPECT_EQ(LocalToPixel(viewAt(0, 0, 2.0), QPointF(3, -3)), QPoint(2, 2));
}

TEST(ViewTransform, ZoomStepsRoundToHundredths)
{
    // A zoom in divides by 1.5 and a zoom out multiplies by 1.5, rounded to hundredths: 5 / 1.5 =
    // 3.333 gives 3.33, and 3.33 * 1.5 = 4.995 gives 5.00. A step is refused, and false returned,
    // when the result would reach 1000 or more, or 0.05 or less, before rounding.
    struct Case { double from; bool in; double to; bool changes; };
    const Case cases[] = {
        {5.00, true, 3.33, true},
        {3.33, true, 2.22, true},
        {3.33, false, 5.00, true},
        {900, false, 900, false},   // 1350 is not below 1000
        {0.07, true, 0.07, false},  // 0.0467 is not above 0.05
        {0.08, true, 0.05, true},
        {600, false, 900, true},
    };
    for (const Case &c : cases) {
        ViewState v = viewAt(500, 400, c.from);
        // The origin is placed on the view position itself.
        v.OriginX = 500;
        v.OriginY = 400;
        EXPECT_EQ(c.in ? ZoomIn(v) : ZoomOut(v), c.changes) << c.from;
        EXPECT_DOUBLE_EQ(v.ZoomFactor, c.to) << c.from;
    }
}

TEST(ViewTransform, ZoomKeepsThePointUnderTheCentre)
{
    ViewState v = viewAt(123, 777, 5.0);
    v.OriginX = 630;
    v.OriginY = 470;
    for (int step = 0; step < 12; ++step) {
        const QPointF before = ScreenToLocal(v, QPointF(v.OriginX, v.OriginY));
        // Every third step zooms out and the others zoom in.
        step % 3 == 2 ? ZoomOut(v) : ZoomIn(v);
        const QPointF after = LocalToScreen(v, before);
        // A step may leave the point up to a pixel off the origin.
        EXPECT_LE(std::fabs(after.x() - v.OriginX), 1.0);
        EXPECT_LE(std::fabs(after.y() - v.OriginY), 1.0);
    }
}

TEST(ViewTransform, FitZoomTakesTheLargerSideAndItsMargin)
{
    Design d;
    const MapSurface s = surfaceOf(1000, 800);
    ViewState v = viewAt(0, 0, 1.0);
    // On a 1000 x 800 surface, the origin is half of each side minus 10: 490 and 390.
    SetViewOrigin(v, s);
    EXPECT_EQ(v.OriginX, 490);
    EXPECT_EQ(v.OriginY, 390);

    // An empty design finds no extent: below 1, so 5 m/pixel.
    EXPECT_EQ(FitZoom(d.doc, {}, v, s), 5.0);

    // The extent reaches 2000 m from the origin in x and 700 m in y. Then 2000 / 490 = 4.08 beats
    // 700 / 390 = 1.79, and the 1.25 margin is applied to the larger value.
    d.shape(ObjectKind::Pol, {{-2000, 100, 0}, {1000, 300, 0}, {0, -700, 0}});
    EXPECT_DOUBLE_EQ(*FitZoom(d.doc, {}, v, s), 2000.0 / 490 * 1.25);
    // A taller extent decides by height.
    d.road({{0, 0, 0}, {0, 3000, 0}}, 0);
    // A y of 3000 m gives 3000 / 390 = 7.69, which now beats x.
    EXPECT_DOUBLE_EQ(*FitZoom(d.doc, {}, v, s), 3000.0 / 390 * 1.25);
}

TEST(ViewTransform, FitZoomCoversRunwaysWithMarginAndStationsOnlyWithNav)
{
    Design d;
    const MapSurface s = surfaceOf(1000, 1000);
    ViewState v;
    SetViewOrigin(v, s);
    // 1000 m runway heading 90: 1000 + 300 + two 100 m stopways = 1500 m long.
    const int r = d.runway(0, 0, 1000, 40, 90);
    // Columns 4 and 5 of both threshold rows get "100" and "M", which gives the two 100 m stopways
    // counted above.
    for (int row : {rows::pis::SEUILDEBUT, rows::pis::SEUILFIN}) {
        d.set(ObjectKind::Pis, r, row, 4, Cell("100"));
        d.set(ObjectKind::Pis, r, row, 5, Cell("M"));
    }
    // Half of 1500 m is 750 m from the centre, and the square surface has an origin of 490 on both
    // axes.
    EXPECT_NEAR(*FitZoom(d.doc, {}, v, s), 750.0 / 490 * 1.25, 1e-9);
    // An ILS counts at its threshold, not at the far end of its 10 NM feather.
    d.set(ObjectKind::Pis, r, rows::pis::ILSDEBUT, 1, Cell("110.3"));
    d.set(ObjectKind::Pis, r, rows::pis::ILSDEBUTRANGE, 1, Cell("10"));
    d.set(ObjectKind::Pis, r, rows::pis::ILSDEBUTRANGE, 2, Cell("NM"));
    EXPECT_NEAR(*FitZoom(d.doc, {}, v, s), 750.0 / 490 * 1.25, 1e-9);
    // An NDB at (0, 2000) lies farther out than the runway, so it now decides the zoom.
    const int n = d.add(ObjectKind::Ndb, 0, 2000);
    (void)n;
    EXPECT_NEAR(*FitZoom(d.doc, {}, v, s), 2000.0 / 490 * 1.25, 1e-9);
    MapDisplay noNav;
    noNav.showNav = false;
    // With showNav off, stations no longer count, and the runway decides the zoom again.
    EXPECT_NEAR(*FitZoom(d.doc, noNav, v, s), 750.0 / 490 * 1.25, 1e-9);
}

TEST(ViewTransform, InitialiseViewFitsOnlyAZoomOfZero)
{
    Design d;
    d.shape(ObjectKind::Pol, {{-1000, 0, 0}, {1000, 0, 0}, {0, 100, 0}});
    const MapSurface s = surfaceOf(1000, 800);

    ViewState stored = viewAt(77, 88, 3.0);
    // A stored zoom that is not zero is kept, along with the view position; only the origin is
    // set.
    EXPECT_EQ(InitialiseView(stored, d.doc, {}, s), 0);
    EXPECT_EQ(stored.ZoomFactor, 3.0);
    EXPECT_EQ(stored.CurrentX, 77);
    EXPECT_EQ(stored.OriginX, 490);

    ViewState fresh = viewAt(77, 88, 0.0);
    EXPECT_EQ(InitialiseView(fresh, d.doc, {}, s), 0);
    // The polygon reaches 1000 m in x and 100 m in y, so 1000 / 490 * 1.25 decides. The view
    // position moves onto the origin.
    EXPECT_DOUBLE_EQ(fresh.ZoomFactor, 1000.0 / 490 * 1.25);
    EXPECT_EQ(fresh.CurrentX, 490);
    EXPECT_EQ(fresh.CurrentY, 390);

    // A new empty design: the fit finds nothing and the zoom becomes 5.
    Design empty;
    ViewState zero = viewAt(0, 0, 0.0);
    InitialiseView(zero, empty.doc, {}, s);
    EXPECT_EQ(zero.ZoomFactor, 5.0);
}

// A fit that cannot be computed is tried once more, then the view takes 5 m/pixel;
// an empty surface never gives a zoom of 0.
TEST(ViewTransform, FailedFitRetriesOnceThenFallsBack)
{
    Design d;
    const double huge = std::numeric_limits<double>::infinity();
    // An infinite coordinate makes the extent impossible to compute, so FitZoom returns no value.
    d.shape(ObjectKind::Pol, {{-huge, 0, 0}, {1000, 0, 0}, {0, 1, 0}});
    const MapSurface s = surfaceOf(1000, 800);
    ViewState v = viewAt(5, 5, 0.0);
    EXPECT_FALSE(FitZoom(d.doc, {}, v, s).has_value());
    // InitialiseView returns 2 here, and the view position still moves onto the origin at 490 and
    // 390.
    EXPECT_EQ(InitialiseView(v, d.doc, {}, s), 2);
    EXPECT_EQ(v.ZoomFactor, FallbackZoom);
    EXPECT_EQ(v.CurrentX, 490);
    EXPECT_EQ(v.CurrentY, 390);

    Design empty;
    // Surfaces with no width, no height, or a size of only 20 x 20 must still get FallbackZoom and
    // never a zoom of 0.
    for (const MapSurface &none : {surfaceOf(0, 0), surfaceOf(800, 0), surfaceOf(0, 600), surfaceOf(20, 20)}) {
        ViewState z = viewAt(0, 0, 0.0);
        InitialiseView(z, empty.doc, {}, none);
        EXPECT_EQ(z.ZoomFactor, FallbackZoom) << none.width << "x" << none.height;
    }
}

TEST(ViewTransform, RecentreAndCenterView)
{
    ViewState v = viewAt(100, 200, 2.0);
    v.OriginX = 500;
    v.OriginY = 300;
    // The position moves by the origin minus the point and is rounded: 100 + 500 - 600.4 = -0.4
    // becomes 0.
    RecentreOn(v, QPointF(600.4, 250.6));
    EXPECT_EQ(v.CurrentX, 0);    // 100 + 500 - 600.4
    EXPECT_EQ(v.CurrentY, 249);  // 200 + 300 - 250.6
    // CenterView puts the view position on the origin.
    CenterView(v);
    EXPECT_EQ(v.CurrentX, 500);
    EXPECT_EQ(v.CurrentY, 300);
}

TEST(ViewTransform, ViewPositionStaysWithinTheScrollBarsRange)
{
    ViewState v = viewAt(32760, -32760, 1.0);
    // Going past 32760 by 20 stops at ViewCoordinateLimit in both directions.
    PanView(v, 20, -20);
    EXPECT_EQ(v.CurrentX, ViewCoordinateLimit);
    EXPECT_EQ(v.CurrentY, -ViewCoordinateLimit);
    v.OriginX = 0;
    // A shift of 1e12 pixels is clamped to the limit instead of overflowing.
    RecentreOn(v, QPointF(-1e12, 0));
    EXPECT_EQ(v.CurrentX, ViewCoordinateLimit);
    // A zoom step far from the origin saturates instead of overflowing.
    ViewState far = viewAt(-32000, 0, 900);
    far.OriginX = 32000;
    ZoomIn(far);
    ZoomIn(far);
    EXPECT_GE(far.CurrentX, -ViewCoordinateLimit);
}

TEST(ViewTransform, PanZonesAndArrowKeys)
{
    // The visible map ends at 600 - 30 - 20 = 550. In these cases y 501 falls in the bottom band
    // and y 500 does not.
    const MapSurface s = surfaceOf(800, 600, 30, 20);  // visible bottom at 550
    ViewState v = viewAt(0, 0, 1.0);
    struct Case { double x, y; PanZone zone; int dx, dy; };
    const Case cases[] = {
        {10, 10, PanZone::NorthWest, 20, 20},  {400, 10, PanZone::Up, 0, 20},
        {790, 10, PanZone::NorthEast, -20, 20}, {10, 300, PanZone::Left, 20, 0},
        {790, 300, PanZone::Right, -20, 0},     {10, 520, PanZone::SouthWest, 20, -20},
        {400, 501, PanZone::Down, 0, -20},      {790, 540, PanZone::SouthEast, -20, -20},
        {400, 300, PanZone::None, 0, 0},        {400, 500, PanZone::None, 0, 0},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(PanZoneAt(v, s, QPointF(c.x, c.y)), c.zone) << c.x << "," << c.y;
        ViewState p = v;
        PanTowards(p, c.zone);
        // Panning moves 20 pixels against the pointer's side: a pointer at the left edge raises
        // CurrentX by 20, and one at the top raises CurrentY by 20.
        EXPECT_EQ(p.CurrentX, c.dx);
        EXPECT_EQ(p.CurrentY, c.dy);
    }
    // With PanArrowFlag off, even a corner position finds no zone.
    v.PanArrowFlag = false;
    EXPECT_EQ(PanZoneAt(v, s, QPointF(5, 5)), PanZone::None);
    EXPECT_EQ(PointerOfZone(PanZone::None), MapPointer::Crosshair);

    struct Key { MapKey key; int dx, dy; };
    for (const Key &k : {Key{MapKey::Left, 20, 0}, Key{MapKey::Up, 0, 20}, Key{MapKey::Right, -20, 0},
                         Key{MapKey::Down, 0, -20}}) {
        ViewState p = viewAt(0, 0, 1);
        // Each arrow key pans by 20 pixels, in the same direction as the pan zone on that side,
        // and reports that it handled the key.
        EXPECT_TRUE(PanForArrowKey(p, k.key));
        EXPECT_EQ(p.CurrentX, k.dx);
        EXPECT_EQ(p.CurrentY, k.dy);
    }
}

TEST(ViewTransform, ScrollRangesWidenAroundThePosition)
{
    struct Case { int current; int minimum, maximum; };
    // A new bar starts at minimum 10000 and maximum -10000. A position beyond either bound moves
    // that bound out to it, and the value always becomes the position.
    const Case cases[] = {
        {0, 10000, -10000}, {12000, 12000, -10000}, {-15000, 10000, -15000}, {10000, 10000, -10000},
    };
    for (const Case &c : cases) {
        ScrollBarRange bar;
        WidenScrollRange(bar, c.current);
        EXPECT_EQ(bar.minimum, c.minimum);
        EXPECT_EQ(bar.maximum, c.maximum);
        EXPECT_EQ(bar.value, c.current);
    }
    // A widened range stays widened.
    ScrollBarRange bar;
    WidenScrollRange(bar, 12000);
    // Widening to 0 afterwards leaves the earlier bound of 12000 where it was.
    WidenScrollRange(bar, 0);
    EXPECT_EQ(bar.minimum, 12000);
}

TEST(ViewTransform, GridLinesFromTheAxesOutwards)
{
    ViewState v = viewAt(250, 100, 10.0);
    v.GridSpace = 0;  // means 1000 m
    // 1000 m at 10 m a pixel gives a 100-pixel step. Lines are listed outward from the axis at x =
    // 250: first the greater side, then the lesser one. The axis itself is not in the list.
    GridLines g = ComputeGridLines(v, 1.0, 500, 300);
    EXPECT_EQ(g.step, 100);
    EXPECT_EQ(g.xs, (std::vector<int>{350, 450, 550, 150, 50, -50}));
    EXPECT_EQ(g.ys, (std::vector<int>{200, 300, 0}));  // 300 and 0 lie on the edges

    // The map scale enters the step: 1000 m x 2 at 10 m/pixel.
    EXPECT_EQ(ComputeGridLines(v, 2.0, 500, 300).step, 200);
    // Spacings of 10 or less mean 1000; others are taken as they are.
    v.GridSpace = 10;
    EXPECT_EQ(ComputeGridLines(v, 1.0, 500, 300).step, 100);
    v.GridSpace = 250;
    // 250 m at 10 m a pixel gives a 25-pixel step.
    EXPECT_EQ(ComputeGridLines(v, 1.0, 500, 300).step, 25);
    // Halves away from zero: 1005 / 10 = 100.5 -> 101.
    v.GridSpace = 1005;
    EXPECT_EQ(ComputeGridLines(v, 1.0, 500, 300).step, 101);
    // Lines closer than a pixel are left out; the axes stay.
    v.GridSpace = 100;
    v.ZoomFactor = 500;
    // 100 m at 500 m a pixel is 0.2 pixels, so the step becomes 0 and no grid lines are listed.
    g = ComputeGridLines(v, 1.0, 500, 300);
    EXPECT_EQ(g.step, 0);
    EXPECT_TRUE(g.xs.empty());
    EXPECT_EQ(g.axisX, 250);
    // Without the grid only the axes.
    v.ShowGrid = false;
    v.ZoomFactor = 10;
    // With ShowGrid off, no grid lines are listed, and gridShown reports that the grid is off.
    g = ComputeGridLines(v, 1.0, 500, 300);
    EXPECT_FALSE(g.gridShown);
    EXPECT_TRUE(g.xs.empty());
}

TEST(ViewTransform, ReadoutTexts)
{
    Design d;
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    ViewState v = viewAt(100, 100, 2.5);
    v.ShowLatLong = false;
    // A map scale of 2: the real values below are the map values divided by 2.
    d.doc.general().set(rows::general::ECHELLE, 1, Cell("2"));
    RefreshDerivedValues(d.doc);

    // The pointer is 1000 pixels right of and 400 pixels below the view position, at 2.5 m a
    // pixel: X = 2500, Y = 1000. Real values are 1250 and 500, and the distance hypot(1250, 500) =
    // 1346.3 is shown as 1,346.
    Readout r = PointerReadout(v, d.doc, QPointF(1100, -300), english);  // X = 2500, Y = 1000
    EXPECT_EQ(r.panel1, QStringLiteral(" Map scale : X= 2,500.0  Y= 1,000.0  Zoom = 2.50 m/pixel"));
    EXPECT_EQ(r.panel2, QStringLiteral(" Real : X= 1,250.0 m  Y= 500.0 m  Dist= 1,346 m"));
    // A point readout shows two decimals for the map values and for the distance, but one for the
    // real X: 1250.0625 shows as 1,250.1.
    r = PointReadout(v, d.doc, QPointF(2500.125, -0.004), english);
    EXPECT_EQ(r.panel1, QStringLiteral(" Map scale : X= 2,500.13  Y= 0.00  Zoom = 2.50 m/pixel"));
    EXPECT_EQ(r.panel2, QStringLiteral(" Real : X= 1,250.1 m  Y= 0.00 m  Dist= 1,250.06 m"));

    v.ShowLatLong = true;
    r = PointerReadout(v, d.doc, QPointF(100, 100), english);
    EXPECT_EQ(r.panel2, QStringLiteral(" Lat/Lon : N00 .  W000 ."));

    // hypot(30, -40) = 50.
    EXPECT_EQ(MeasureReadout(30, -40, english), QStringLiteral(" X= 30.0 m  Y= -40.0 m  Distance = 50.00 m"));
    v.OriginX = 7;
    v.OriginY = 8;
    EXPECT_EQ(ViewDiagnosticText(v), QStringLiteral("origines: 7 8-- crax,y = 100 100"));
    // The user's separators are used.
    EXPECT_EQ(FormatGrouped(12345.25, 1, QLocale(QLocale::German, QLocale::Germany)), QStringLiteral("12.345,3"));
}
