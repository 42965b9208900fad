/*
 * Drives a MapView with built mouse and key events over a Design, then checks the document cells,
 * the selection, the toolbar and menu state, the status texts and the drawn image. The Editing
 * fixture holds the Design, builds a Map on it with open() and records every request to open an
 * object editor. Objects are added to the design before open(); one added later is on the map only
 * after a redraw. Many tests compare the image left by an operation with freshImage(), a full
 * redraw of the same state, to show that no feedback drawing is left behind.
 */
#include "MapTestSupport.h"
#include "SampleAirfield.h"

#include <gtest/gtest.h>

using namespace veldrin;
using namespace maptest;

namespace {

// The button field carries the pressed button for press and release, and the held buttons for a
// move, as moveTo passes them.
MapMouseEvent mouse(int button, QPointF pos, int modifiers = NoModifier)
{
    MapMouseEvent e;
    e.button = button;
    e.pos = pos;
    e.modifiers = modifiers;
    return e;
}

MapKeyEvent key(MapKey k, int modifiers = NoModifier)
{
    MapKeyEvent e;
    e.key = k;
    e.modifiers = modifiers;
    return e;
}

// Only the text is set, so the key stays at its default; used for the character commands such as
// "9", "t", "+" and "c".
MapKeyEvent typed(const char *text)
{
    MapKeyEvent e;
    e.text = QString::fromLatin1(text);
    return e;
}

// d must hold every object before open() is called; editors keeps each (kind, number) passed to
// openEditor, in call order.
struct Editing : ::testing::Test
{
    Design d;
    std::unique_ptr<Map> m;
    std::vector<std::pair<ObjectKind, int>> editors;

    // The default view puts local (0, 0) at pixel (400, 300) at 1 m per pixel on an 800 x 600 map;
    // each call replaces the map and its openEditor hook.
    void open(const ViewState &v = viewAt(400, 300, 1.0), int width = 800, int height = 600)
    {
        m = std::make_unique<Map>(d, width, height, v);
        m->map.openEditor = [this](ObjectKind kind, int n) { editors.emplace_back(kind, n); };
    }
    MapView &map() { return m->map; }
    QPointF at(double x, double y) { return m->at(x, y); }
    void press(QPointF p, int button = LeftButton, int modifiers = NoModifier)
    {
        map().mousePress(mouse(button, p, modifiers));
    }
    void moveTo(QPointF p, int buttons = LeftButton) { map().mouseMove(mouse(buttons, p)); }
    void release(QPointF p, int button = LeftButton) { map().mouseRelease(mouse(button, p)); }
    void clickAt(QPointF p)
    {
        press(p);
        release(p);
    }
    // Reads the POSX and POSY cells of row 1 as numbers, so the result is in local metres, not
    // pixels.
    QPointF position(ObjectKind kind, int n)
    {
        return {d.doc.cell(kind, n, rows::POSX, 1).number(), d.doc.cell(kind, n, rows::POSY, 1).number()};
    }
    // The image a full redraw of the present state gives.
    QImage freshImage()
    {
        // The redraw replaces the map's image, so a caller copies the image it wants to compare
        // before calling this.
        map().redrawScene();
        return map().image().copy();
    }
};

} // namespace

// Each row gives the expected toolbar state once one object of that kind is selected: rotate, cut
// and copy, taxi, and the three point buttons.
TEST_F(Editing, AClickSelectsAndTheToolbarFollowsTheKind)
{
    struct Row { ObjectKind kind; bool rotate, cut, taxi, points; };
    const Row table[] = {
        {ObjectKind::Pol, false, true, true, true},   {ObjectKind::Rte, false, true, false, true},
        {ObjectKind::Bat, true, true, false, false},  {ObjectKind::P3d, true, true, false, false},
        {ObjectKind::Dyn, true, true, false, false},  {ObjectKind::Pos, true, true, false, false},
        {ObjectKind::Pis, false, true, false, false}, {ObjectKind::Fue, false, true, false, false},
        {ObjectKind::Ati, false, true, false, false}, {ObjectKind::Vor, false, true, false, false},
        {ObjectKind::Ndb, false, true, false, false},
    };
    for (const Row &row : table) {
        Design fresh;
        const int n = fresh.add(row.kind, 0, 0);
        ASSERT_EQ(n, 1);
        Map m(fresh, 800, 600, viewAt(400, 300, 1.0));
        // A kind with points is pressed on its first point; any other kind on its position, here
        // (0, 0).
        const QPointF p = HasPoints(row.kind) ? m.at(fresh.doc.point(row.kind, 1, 1).x, fresh.doc.point(row.kind, 1, 1).y)
                                              : m.at(0, 0);
        // A press alone selects; no release is sent.
        m.map.mousePress(mouse(LeftButton, p));
        ASSERT_EQ(fresh.doc.selection.selected(row.kind), 1) << int(row.kind);
        const ToolbarState &t = m.map.toolbar();
        EXPECT_EQ(t[ToolButton::RotateClockwise], row.rotate) << int(row.kind);
        EXPECT_EQ(t[ToolButton::RotateCounterclockwise], row.rotate);
        EXPECT_EQ(t[ToolButton::Cut], row.cut);
        EXPECT_EQ(t[ToolButton::Copy], row.cut);
        EXPECT_EQ(t[ToolButton::Taxi], row.taxi);
        EXPECT_EQ(t[ToolButton::InsertPoint], row.points);
        EXPECT_EQ(t[ToolButton::NextPoint], row.points);
        EXPECT_EQ(t[ToolButton::PreviousPoint], row.points);
        // The Cut menu entry is enabled for every kind in the table.
        EXPECT_EQ(m.map.menus().editCut, true);
        ASSERT_TRUE(m.map.lastPicked().has_value());
        EXPECT_EQ(PickKindCode(m.map.lastPicked()->kind), PickKindCode(row.kind));
    }
    // Space clears the selection and every selection button.
    Design one;
    one.add(ObjectKind::Bat, 0, 0);
    Map m(one, 800, 600, viewAt(400, 300, 1.0));
    m.map.mousePress(mouse(LeftButton, m.at(0, 0)));
    EXPECT_TRUE(m.map.keyPress(key(MapKey::Space)));
    EXPECT_FALSE(one.doc.selection.any);
    EXPECT_EQ(m.map.toolbar()[ToolButton::Cut], false);
    EXPECT_EQ(m.map.toolbar()[ToolButton::RotateClockwise], false);
    // Status field 3 is empty once nothing is selected.
    EXPECT_EQ(m.map.statusText(3), QString());
}

TEST_F(Editing, CopyEnablesPasteUntilABuildingIsClicked)
{
    const int b = d.building(0, 0, 40, 40);
    const int v = d.add(ObjectKind::Vor, 200, 0);
    open();
    // Clicking the VOR at (200, 0) selects it, so the copy holds the VOR; clicking the building at
    // (0, 0) then turns Paste off.
    clickAt(at(200, 0));
    map().copySelection();
    EXPECT_TRUE(map().toolbar()[ToolButton::Paste]);
    EXPECT_TRUE(map().menus().popupPasteHere);
    clickAt(at(0, 0));
    EXPECT_EQ(d.doc.selection.selected(ObjectKind::Bat), b);
    EXPECT_FALSE(map().toolbar()[ToolButton::Paste]);
    (void)v;
}

TEST_F(Editing, SelectionTexts)
{
    const int b = d.building(0, 0, 40, 40, 45);
    const int r = d.runway(0, -300, 800, 30, 270);
    const int o = d.add(ObjectKind::P3d, 200, 0);
    // Only the file name of the TYPE path, "tower.api", appears in the status text.
    d.set(ObjectKind::P3d, o, rows::p3d::TYPE, 1, Cell("@C:\\api\\tower.api"));
    const int p = d.add(ObjectKind::Pos, -200, 0);
    d.set(ObjectKind::Pos, p, rows::pos::CAP, 1, Cell("-5"));
    const int a = d.add(ObjectKind::Ati, 0, 200);
    // The road's second point is at (350, 100), so the click there reports "pt 2" followed by the
    // road's comment.
    const int line = d.road({{300, 100, 0}, {350, 100, 0}}, 0);
    d.set(ObjectKind::Rte, line, rows::rte::COMMENT, 1, Cell("fence"));
    open();
    struct Case { QPointF p; const char *text; };
    // The character before the heading is a space for 45, 270 and 0 and a minus sign for -5.
    const Case cases[] = {
        {at(0, 0), " Building 1, Heading  45 deg"},
        {at(0, -300), " Runway 1, Heading  270 deg"},
        {at(200, 0), " Poly3d 1 (tower.api), Heading  0 deg"},
        {at(-200, 0), " Initial location 1 , Heading -5 deg"},
        {at(0, 200), " Atis 1, Freq 118.0 Mhz"},
        {at(350, 100), " Line 1 pt 2 : fence"},
    };
    for (const Case &c : cases) {
        clickAt(c.p);
        EXPECT_EQ(map().statusText(3), QString::fromLatin1(c.text));
    }
    // A catalogue object is named from the catalogue; a name beginning with "&"
    // is written with a second "&".
    const int h = d.add(ObjectKind::P3d, -300, 300);
    (void)b; (void)r; (void)a;
    d.set(ObjectKind::P3d, h, rows::p3d::TYPE, 1, Cell("&hangar1"));
    // Classified before it is selected, so the text is built from the catalogue entry rather than
    // from the raw TYPE cell.
    ClassifyObjectType(d.doc, h, d.sink);
    SelectObject(d.doc, ObjectKind::P3d, h);
    const QString text = SelectionText(d.doc, {});
    EXPECT_TRUE(text.startsWith(QStringLiteral(" Poly3d 2 ("))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("(&hangar1)")));
    // With navigation aids hidden, a selected ATIS gives an empty selection text.
    MapDisplay noNav;
    noNav.showNav = false;
    SelectObject(d.doc, ObjectKind::Ati, 1);
    EXPECT_EQ(SelectionText(d.doc, noNav), QString());
}

TEST_F(Editing, DragStartsOnlyCloseToTheSelectedBuilding)
{
    const int b = d.building(0, 0, 20, 20);
    open();
    clickAt(at(0, 0));                 // selects
    press(at(0, 0));                   // arms
    EXPECT_TRUE(map().dragArmed());
    // A move 30 pixels from the press does not start the drag and leaves the building at (0, 0).
    moveTo(at(30, 0));                 // 30 pixels away: no drag
    EXPECT_FALSE(map().dragging());
    EXPECT_EQ(position(ObjectKind::Bat, b), QPointF(0, 0));
    release(at(30, 0));

    // Cleared so the check below shows that the drag itself marks the document modified.
    d.doc.modified = false;
    press(at(0, 0));
    moveTo(at(20, 0));                 // 20 pixels: the drag starts and follows
    EXPECT_TRUE(map().dragging());
    // Once started, the building follows the pointer: a 20-pixel move at 1 m per pixel puts it at
    // (20, 0).
    EXPECT_EQ(position(ObjectKind::Bat, b), QPointF(20, 0));
    EXPECT_EQ(map().statusText(3), QStringLiteral("Press the ESC key to cancel Drag Operation."));
    moveTo(at(150, -90));              // once started, at any distance
    EXPECT_EQ(position(ObjectKind::Bat, b), QPointF(150, -90));
    EXPECT_TRUE(d.doc.modified);
    release(at(150, -90));
    EXPECT_FALSE(map().dragging());
    // The release redraws the whole map: nothing of the feedback is left.
    const QImage after = map().image().copy();
    EXPECT_EQ(after, freshImage());
}

TEST_F(Editing, ARunwayDragsWithinHalfItsWidth)
{
    // 40 m wide at 2 m/pixel: 10 pixels either side of the centre.
    const int r = d.runway(0, 0, 1000, 40, 0);
    // At zoom 2.0 the half width of 20 m is 10 pixels.
    open(viewAt(400, 300, 2.0));
    clickAt(at(0, 0));
    ASSERT_EQ(d.doc.selection.selected(ObjectKind::Pis), r);
    press(at(0, 0));
    // 11 pixels is outside, so no drag; the following move at 10 pixels still starts one, showing
    // the failed move did not disarm the press.
    moveTo(at(0, 0) + QPointF(11, 0));
    EXPECT_FALSE(map().dragging());
    moveTo(at(0, 0) + QPointF(10, 0));
    EXPECT_TRUE(map().dragging());
    // A 10-pixel move at 2 m per pixel moves the runway by 20 m.
    EXPECT_EQ(position(ObjectKind::Pis, r), QPointF(20, 0));
}

// Esc puts the item back exactly where it was picked, not at a rounded position.
TEST_F(Editing, EscapeRestoresTheExactPickedPosition)
{
    // The fractional position (10.4, 20.6) is what Escape must restore, both in the cells and in
    // the object's cache.
    const int b = d.building(10.4, 20.6, 20, 20);
    open();
    clickAt(at(10.4, 20.6));
    press(at(10.4, 20.6));
    moveTo(at(30, 20));
    release(at(30, 20));
    EXPECT_EQ(position(ObjectKind::Bat, b), QPointF(30, 20));
    // A second drag without selecting again, cancelled.
    press(at(30, 20));
    moveTo(at(50, 25));
    ASSERT_TRUE(map().dragging());
    EXPECT_TRUE(map().keyPress(key(MapKey::Escape)));
    EXPECT_FALSE(map().dragging());
    EXPECT_EQ(position(ObjectKind::Bat, b), QPointF(10.4, 20.6));
    EXPECT_EQ(d.doc.object(ObjectKind::Bat, b)->cache.posX, 10.4);

    // A polygon point likewise.
    Design poly;
    const int p = poly.shape(ObjectKind::Pol, {{0.25, 0.75, 1}, {100, 0, 0}, {100, 100, 0}});
    Map pm(poly, 800, 600, viewAt(400, 300, 1.0));
    // The first press selects the polygon's first point and the second, with no release between
    // them, arms the drag.
    pm.map.mousePress(mouse(LeftButton, pm.at(0.25, 0.75)));
    pm.map.mousePress(mouse(LeftButton, pm.at(0.25, 0.75)));
    // The pointer is about 6.4 pixels from the point, which starts the drag; the next move carries
    // the point to (30, 30).
    pm.map.mouseMove(mouse(LeftButton, pm.at(5, 5)));
    pm.map.mouseMove(mouse(LeftButton, pm.at(30, 30)));
    EXPECT_EQ(poly.doc.point(ObjectKind::Pol, p, 1).x, 30);
    pm.map.keyPress(key(MapKey::Escape));
    // Escape restores the z flag 1 as well as the fractional x and y.
    EXPECT_EQ(poly.doc.point(ObjectKind::Pol, p, 1), (LocalPoint{0.25, 0.75, 1}));
}

TEST_F(Editing, DraggingAPolygonPointLeavesNoTrace)
{
    const int p = d.shape(ObjectKind::Pol, {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}});
    open();
    // The click on the second point makes it the current point, which the drag then moves.
    clickAt(at(100, 0));
    ASSERT_EQ(d.doc.selection.currentPoint, 2);
    press(at(100, 0));
    // The offset (4, 3) is 5 pixels from the point.
    moveTo(at(104, 3));   // within 8 pixels
    ASSERT_TRUE(map().dragging());
    moveTo(at(150, -40));
    moveTo(at(160, -50));
    EXPECT_EQ(d.doc.point(ObjectKind::Pol, p, 2), (LocalPoint{160, -50, 0}));
    // The feedback edges run from both neighbours to the pointer.
    EXPECT_EQ(map().image().pixel(at(80, -25).toPoint()), mapcolour::Selection.rgb());
    EXPECT_EQ(map().image().pixel(at(130, 25).toPoint()), mapcolour::Selection.rgb());
    release(at(160, -50));
    EXPECT_EQ(map().image(), freshImage());
}

TEST_F(Editing, RotationStopsAtZeroAndThreeHundredFiftyNine)
{
    const int b = d.building(0, 0, 40, 20, 359);
    open();
    clickAt(at(0, 0));
    d.doc.modified = false;
    // At 359 F7 is handled but changes nothing, and the document stays unmodified.
    EXPECT_TRUE(map().keyPress(key(MapKey::F7)));
    EXPECT_EQ(d.doc.cell(ObjectKind::Bat, b, rows::bat::ORIENTATION, 1).number(), 359);
    EXPECT_FALSE(d.doc.modified);
    // F8 turns the other way, 359 to 358, and marks the document modified.
    map().keyPress(key(MapKey::F8));
    EXPECT_EQ(d.doc.cell(ObjectKind::Bat, b, rows::bat::ORIENTATION, 1).number(), 358);
    EXPECT_TRUE(d.doc.modified);
    EXPECT_EQ(map().statusText(3), QStringLiteral(" Building 1, Heading  358 deg"));

    d.set(ObjectKind::Bat, b, rows::bat::ORIENTATION, 1, Cell(0.0));
    // At 0 a turn in this direction returns false and the heading stays 0.
    EXPECT_FALSE(map().rotateSelection(false));
    EXPECT_EQ(d.doc.cell(ObjectKind::Bat, b, rows::bat::ORIENTATION, 1).number(), 0);

    // A 3D object's cache heading follows as an integer; a runway does not turn.
    const int o = d.add(ObjectKind::P3d, 200, 0);
    d.set(ObjectKind::P3d, o, rows::p3d::ORIENTATION, 1, Cell(10.5));
    clickAt(at(200, 0));
    EXPECT_TRUE(map().rotateSelection(true));
    // The cache heading holds the integer 11 after the turn of the object set to 10.5.
    EXPECT_EQ(d.doc.object(ObjectKind::P3d, o)->cache.heading, 11);
    d.runway(0, -200, 500, 30, 90);
    map().redrawScene();   // a new object is on the map after the next redraw
    clickAt(at(0, -200));
    ASSERT_EQ(d.doc.selection.selected(ObjectKind::Pis), 1);
    // A selected runway is not turned: rotateSelection returns false.
    EXPECT_FALSE(map().rotateSelection(true));
}

// Moving or turning an object draws the map again, so that whatever lay under
// its old place stays on the map.
TEST_F(Editing, MovedAndTurnedObjectsLeaveTheMapWhole)
{
    // The polygon edge along y = 0 runs under the building, so moving the building uncovers part
    // of it.
    d.shape(ObjectKind::Pol, {{-100, 0, 0}, {100, 0, 0}, {0, 100, 0}});
    const int b = d.building(0, 0, 60, 60);
    const int o = d.add(ObjectKind::P3d, 150, 0);
    d.set(ObjectKind::P3d, o, rows::p3d::TYPE, 1, Cell("@mast.api"));
    ClassifyObjectType(d.doc, o, d.sink);
    open();
    clickAt(at(0, 0));
    ASSERT_EQ(d.doc.selection.selected(ObjectKind::Bat), b);
    // The building, 60 m wide, first covered x -30 to 30; at (20, 0) it covers -10 to 50, so the
    // pixel at (-20, 0) shows only the polygon edge.
    map().keyPress(key(MapKey::Right, AltModifier));   // 20 m east
    EXPECT_EQ(position(ObjectKind::Bat, b), QPointF(20, 0));
    // The polygon edge under the old place of the building is intact.
    EXPECT_EQ(map().image().pixel(at(-20, 0).toPoint()), mapcolour::PolygonEdge.rgb());
    EXPECT_EQ(map().image(), freshImage());

    clickAt(at(150, 0));
    ASSERT_EQ(d.doc.selection.selected(ObjectKind::P3d), o);
    // F7 turns the selected 3D object; the image must match a full redraw.
    map().keyPress(key(MapKey::F7));
    EXPECT_EQ(map().image(), freshImage());
}

TEST_F(Editing, ArrowKeysWithOneModifierMoveBySteps)
{
    const int b = d.building(0, 0, 20, 20);
    open();
    // shiftIncr 150 makes a Shift step 1.5 m; the Ctrl step is 5 m and the Alt step 20 m.
    map().display.shiftIncr = 150;
    clickAt(at(0, 0));
    struct Case { MapKey key; int modifiers; QPointF to; };
    // Traced: Shift+Up 0 to 1.5 in y, Ctrl+Right 0 to 5 in x, Alt+Down 1.5 to -18.5, Shift+Left 5
    // to 3.5.
    const Case cases[] = {
        {MapKey::Up, ShiftModifier, {0, 1.5}},
        {MapKey::Right, CtrlModifier, {5, 1.5}},
        {MapKey::Down, AltModifier, {5, -18.5}},
        {MapKey::Left, ShiftModifier, {3.5, -18.5}},
    };
    const int savesBefore = m->saves;
    for (const Case &c : cases) {
        EXPECT_TRUE(map().keyPress(key(c.key, c.modifiers)));
        EXPECT_EQ(position(ObjectKind::Bat, b), c.to);
    }
    // Each of the four steps saves once.
    EXPECT_EQ(m->saves - savesBefore, 4);
    // Status field 1 reports the new position with two decimals.
    EXPECT_TRUE(map().statusText(1).startsWith(QStringLiteral(" Map scale : X= 3.50  Y= -18.50")))
        << map().statusText(1).toStdString();
    // Without a modifier the arrows pan the view instead.
    const int x = map().view.CurrentX;
    map().keyPress(key(MapKey::Left));
    // Left alone pans the view by 20 pixels and leaves the building in place.
    EXPECT_EQ(map().view.CurrentX, x + 20);
    EXPECT_EQ(position(ObjectKind::Bat, b), QPointF(3.5, -18.5));
    // Two modifiers belong to the background map.
    std::vector<int> slid;
    // With two modifiers the key goes to slideBackgroundMap with the combined mask, and keyPress
    // returns its result.
    map().slideBackgroundMap = [&](MapKey, int mods) {
        slid.push_back(mods);
        return true;
    };
    EXPECT_TRUE(map().keyPress(key(MapKey::Left, ShiftModifier | CtrlModifier)));
    EXPECT_EQ(slid, std::vector<int>{ShiftModifier | CtrlModifier});
}

TEST_F(Editing, SteppingThroughPointsWraps)
{
    const int r = d.road({{0, 0, 0}, {50, 0, 0}, {100, 0, 0}}, 0);
    const int p = d.shape(ObjectKind::Pol, {{0, 100, 0}, {50, 100, 0}, {100, 150, 0}, {0, 150, 0}});
    open();
    // The click lands on the road's third and last point.
    clickAt(at(100, 0));
    ASSERT_EQ(d.doc.selection.selected(ObjectKind::Rte), r);
    ASSERT_EQ(d.doc.selection.currentPoint, 3);
    // F11 from the last point wraps to point 1; the text after the colon is empty, as the road has
    // no comment.
    EXPECT_TRUE(map().keyPress(key(MapKey::F11)));
    EXPECT_EQ(d.doc.selection.currentPoint, 1);
    EXPECT_EQ(map().statusText(3), QStringLiteral(" Line 1 pt 1 : "));

    clickAt(at(0, 100));
    ASSERT_EQ(d.doc.selection.selected(ObjectKind::Pol), p);
    ASSERT_EQ(d.doc.selection.currentPoint, 1);
    // From point 1, "9" makes the polygon's last point, 4, current.
    map().keyPress(typed("9"));
    EXPECT_EQ(d.doc.selection.currentPoint, 4);
    map().keyPress(typed("0"));
    map().keyPress(key(MapKey::F12));
    // After "0" and F12 the current point is again 4.
    EXPECT_EQ(d.doc.selection.currentPoint, 4);
    // The mark moved with the steps: the image is that of a fresh redraw.
    EXPECT_EQ(map().image(), freshImage());
}

TEST_F(Editing, InsertDeleteAndEdgeFlag)
{
    const int p = d.shape(ObjectKind::Pol, {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}});
    open();
    clickAt(at(100, 0));
    // Insert after point 2, (100, 0), adds the midpoint with point 3, (100, 100): (100, 50)
    // becomes point 3 and the count 4.
    map().keyPress(key(MapKey::Insert));
    EXPECT_EQ(d.doc.pointCount(ObjectKind::Pol, p), 4);
    EXPECT_EQ(d.doc.point(ObjectKind::Pol, p, 3), (LocalPoint{100, 50, 0}));
    // The flag for the edge after current point 3 lands as z = 1 on point 4.
    map().keyPress(typed("t"));   // the edge after the current point (3 -> 4)
    EXPECT_EQ(d.doc.point(ObjectKind::Pol, p, 4).z, 1);
    // With a point current, Delete removes that point only, and the polygon stays selected.
    map().keyPress(key(MapKey::Delete));
    EXPECT_EQ(d.doc.pointCount(ObjectKind::Pol, p), 3);
    EXPECT_TRUE(d.doc.selection.any);

    // The whole building goes after the question, and the toolbar shows nothing.
    const int b = d.building(-200, 0, 30, 30);
    clickAt(at(-200, 0));
    ASSERT_EQ(d.doc.selection.selected(ObjectKind::Bat), b);
    // The queued No makes Delete ask and keep the building; cutSelection then removes it, and
    // back() is the last question asked.
    m->prompter.answers.push_back(Answer::No);
    map().keyPress(key(MapKey::Delete));
    EXPECT_EQ(d.doc.count(ObjectKind::Bat), 1);
    map().cutSelection();
    EXPECT_EQ(d.doc.count(ObjectKind::Bat), 0);
    EXPECT_EQ(m->prompter.questions.back().text, QStringLiteral("Remove building 1 ?"));
    EXPECT_FALSE(map().toolbar()[ToolButton::Cut]);
    EXPECT_FALSE(map().toolbar()[ToolButton::Paste]);
    EXPECT_FALSE(map().lastPicked().has_value());
}

TEST_F(Editing, RightButtonShowsThePopUpMenuAndCreatesAtThatPlace)
{
    d.building(0, 0, 30, 30);
    open();
    std::vector<PopupItem> shown;
    // The hook receives the items instead of a menu being shown; releasing the right button at
    // (100, 50) opens it.
    map().showPopupMenu = [&](QPointF, const std::vector<PopupItem> &items) { shown = items; };
    release(at(100, 50), RightButton);
    ASSERT_EQ(shown.size(), 20u);
    EXPECT_EQ(shown[0].caption, QStringLiteral("Edit &Selected Object"));
    // With nothing selected the first two items are disabled.
    EXPECT_FALSE(shown[0].enabled);
    EXPECT_FALSE(shown[1].enabled);   // Delete Object...
    std::vector<int> separators;
    for (size_t i = 0; i < shown.size(); ++i)
        if (shown[i].separatorAfter)
            separators.push_back(int(i) + 1);
    // Positions are 1-based: the separators follow items 1, 4, 8 and 19.
    EXPECT_EQ(separators, (std::vector<int>{1, 4, 8, 19}));

    // The VOR is created at the right-release point, opened in the editor and selected, so Cut
    // turns on.
    map().runPopupCommand(PopupCommand::CreateVor);
    ASSERT_EQ(d.doc.count(ObjectKind::Vor), 1);
    EXPECT_EQ(position(ObjectKind::Vor, 1), QPointF(100, 50));
    ASSERT_EQ(editors.size(), 1u);
    EXPECT_EQ(editors[0], std::make_pair(ObjectKind::Vor, 1));
    EXPECT_TRUE(map().toolbar()[ToolButton::Cut]);
    ConfirmCreation(d.doc);

    clickAt(at(0, 0));
    release(at(-60, -60), RightButton);
    // With the building selected, the first and last items are enabled.
    EXPECT_TRUE(shown[0].enabled);
    EXPECT_TRUE(shown[19].enabled);
    map().runPopupCommand(PopupCommand::CopyObject);
    // PasteHere puts the copy at the latest right-release point, (-60, -60), as building 2.
    map().runPopupCommand(PopupCommand::PasteHere);
    ASSERT_EQ(d.doc.count(ObjectKind::Bat), 2);
    EXPECT_EQ(position(ObjectKind::Bat, 2), QPointF(-60, -60));
    map().runPopupCommand(PopupCommand::CenterHere);
    // (390, 290) is the view origin, the same point the status text at the end of the zoom test
    // reports.
    EXPECT_EQ(at(-60, -60), QPointF(390, 290));   // the released point is now the centre
}

TEST_F(Editing, DoubleClickOpensTheEditorOnlyCloseToTheSelection)
{
    d.building(0, 0, 100, 100);
    open();
    clickAt(at(0, 0));
    // Over a 100 m building, a double click 28 pixels from the selection opens the editor and 29
    // pixels does not.
    map().mouseDoubleClick(mouse(LeftButton, at(28, 0)));
    EXPECT_EQ(editors.size(), 1u);
    map().mouseDoubleClick(mouse(LeftButton, at(29, 0)));
    EXPECT_EQ(editors.size(), 1u);
    // Enter opens the editor for the selection without any distance check.
    map().keyPress(key(MapKey::Enter));
    EXPECT_EQ(editors.size(), 2u);
}

TEST_F(Editing, MeasuringSelectsNothing)
{
    d.building(0, 0, 30, 30);
    open();
    // The United States locale fixes the decimal point in the measured text.
    map().setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    map().toggleMeasure();
    EXPECT_EQ(map().pointer(), MapPointer::Pencil);
    // While measuring, a press starts a measure and selects nothing.
    press(at(10.3, 0.4));
    EXPECT_FALSE(d.doc.selection.any);
    moveTo(at(40.3, -39.6), NoButton);
    EXPECT_EQ(map().statusText(1), QString());
    // From the start in whole metres (10, 0).
    EXPECT_EQ(map().statusText(2), QStringLiteral(" X= 30.3 m  Y= -39.6 m  Distance = 49.86 m"));
    // The rubber band is drawn by inverting: turning measuring off redraws.
    map().toggleMeasure();
    EXPECT_EQ(map().pointer(), MapPointer::Crosshair);
    EXPECT_EQ(map().image(), freshImage());
}

TEST_F(Editing, PanZonesPanAndDoNothingElse)
{
    d.building(0, 0, 30, 30);
    open();
    // Pan zones act only with PanArrowFlag set.
    map().view.PanArrowFlag = true;
    const int y = map().view.CurrentY;
    moveTo(QPointF(400, 10), NoButton);
    EXPECT_EQ(map().pointer(), MapPointer::PanUp);
    // A press in the top zone pans CurrentY by 20, saves the view once and selects nothing.
    press(QPointF(400, 10));
    EXPECT_EQ(map().view.CurrentY, y + 20);
    EXPECT_EQ(m->saves, 1);
    EXPECT_FALSE(d.doc.selection.any);
    moveTo(QPointF(400, 300), NoButton);
    EXPECT_EQ(map().pointer(), MapPointer::Crosshair);
}

TEST_F(Editing, ShiftAndMiddlePressesRecentre)
{
    d.building(0, 0, 30, 30);
    open();
    press(at(0, 0) + QPointF(50, 40), MiddleButton);
    // A middle press re-centres without selecting.
    EXPECT_FALSE(d.doc.selection.any);
    EXPECT_EQ(map().view.CurrentX, 400 - 50 - 10 + 0);   // origin 390: 400 + 390 - 450
    // Shift with a left press selects first, then re-centres.
    const QPointF p = at(0, 0);
    // The press lands on the building, so it is selected before the view moves the press point to
    // the origin.
    press(p, LeftButton, ShiftModifier);
    EXPECT_TRUE(d.doc.selection.any);
    EXPECT_EQ(at(0, 0), QPointF(map().view.OriginX, map().view.OriginY));
}

TEST_F(Editing, AltPressMovesTheSelectionThere)
{
    const int b = d.building(0, 0, 30, 30);
    d.building(300, 0, 30, 30);
    open();
    clickAt(at(0, 0));
    // Alt with a left press moves the selected building to the press point; the other building, at
    // (300, 0), is not under the press.
    press(at(-100, 80), LeftButton, AltModifier);
    EXPECT_EQ(position(ObjectKind::Bat, b), QPointF(-100, 80));
    EXPECT_EQ(d.doc.selection.selected(ObjectKind::Bat), b);
}

TEST_F(Editing, ZoomScrollAndCentreSaveTheView)
{
    open(viewAt(400, 300, 900));
    // At zoom 900 zoomOut leaves the zoom unchanged but still saves the view.
    map().zoomOut();
    EXPECT_EQ(map().view.ZoomFactor, 900);
    EXPECT_EQ(m->saves, 1);
    // "+" zooms in, 900 to 600, and saves again.
    map().keyPress(typed("+"));
    EXPECT_EQ(map().view.ZoomFactor, 600);
    EXPECT_EQ(m->saves, 2);
    // Scrolling to the minimum puts CurrentX at 10000, and again after a redraw.
    map().scrollHorizontal(map().horizontalScroll().minimum);
    EXPECT_EQ(map().view.CurrentX, 10000);
    EXPECT_EQ(m->saves, 3);
    map().redrawScene();
    map().scrollHorizontal(map().horizontalScroll().minimum);
    EXPECT_EQ(map().view.CurrentX, 10000);
    // "c" moves CurrentX back to OriginX.
    map().keyPress(typed("c"));
    EXPECT_EQ(map().view.CurrentX, map().view.OriginX);
    map().statusBarClicked();
    EXPECT_EQ(map().statusText(3), QStringLiteral("origines: 390 290-- crax,y = 390 290"));
}

TEST_F(Editing, KeysAreIgnoredWhileTheMapIsHidden)
{
    d.building(0, 0, 30, 30);
    open();
    clickAt(at(0, 0));
    map().hide();
    // While hidden, keyPress returns false and Delete removes nothing.
    EXPECT_FALSE(map().keyPress(key(MapKey::Delete)));
    EXPECT_EQ(d.doc.count(ObjectKind::Bat), 1);
}
