/*
 * Exercises the scenery document model through its free functions: creating, deleting and cutting
 * objects, inserting and flagging points, copy and paste, default completion, 3D type
 * classification, catalogue footprints, row tables and derived values. The fixture holds one
 * document, a RecordingSink that collects every message shown, and two ScriptedPrompters that
 * answer each question Yes or No and keep the questions asked. Each test calls the functions and
 * then reads back cells, points, selection, clipboard and flags. Objects and the points reached
 * through the document's accessors are numbered from 1, while the raw points array is indexed from
 * 0.
 */
#include "Recorders.h"
#include "model/SceneryDocument.h"

#include <gtest/gtest.h>
#include <cmath>

using namespace veldrin;
using testsupport::RecordingSink;
using testsupport::ScriptedPrompter;

namespace {

// Shared state for the document tests; each test gets its own fixture, and SetUp still resets the
// document through ClearDocument.
struct DocumentTest : ::testing::Test
{
    SceneryDocument doc;
    RecordingSink sink;
    // Answers Yes to every question and records each one in questions, so a test can check that no
    // question was asked.
    ScriptedPrompter yes{Answer::Yes};
    ScriptedPrompter no{Answer::No};

    // ClearDocument empties the document; the paste test below shows it also empties the
    // clipboard.
    void SetUp() override { ClearDocument(doc); }

    // Creates an object at scale 1.0 and confirms it, so it stays put unlike the pending creation
    // that CancelCreation removes. Returns the new 1-based number, or 0 when CreateObject refuses.
    int create(ObjectKind kind, double x = 0, double y = 0)
    {
        const int n = CreateObject(doc, kind, x, y, 1.0, sink);
        ConfirmCreation(doc);
        return n;
    }

    // Builds a polygon whose first points are (p*10, p, 0): with 3 points they are (0,0,0),
    // (10,1,0) and (20,2,0). Every edge flag (z) starts at 0.
    int polygonWithPoints(int points)
    {
        const int n = create(ObjectKind::Pol);
        DesignObject *o = doc.object(ObjectKind::Pol, n);
        for (int p = 0; p < points; ++p)
            o->points[size_t(p)] = LocalPoint{double(p * 10), double(p), 0};
        // The point count lives in column 1 of the MAX row, and pointCount reads it from there, so
        // without this line the default count from creation would remain.
        o->rows.set(rows::pol::MAX, 1, Cell(qint64(points)));
        return n;
    }
};

} // namespace

// Runways stop at 20. The 21st is refused with return 0, the count stays the same, and exactly one
// error message is shown.
TEST_F(DocumentTest, CapacitiesRefuseWithTheKindsMessage)
{
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(create(ObjectKind::Pis), i + 1);
    EXPECT_EQ(CreateObject(doc, ObjectKind::Pis, 0, 0, 1, sink), 0);
    EXPECT_EQ(doc.count(ObjectKind::Pis), 20);
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].text, QStringLiteral("Max amount of runways already reached."));
    EXPECT_EQ(sink.messages[0].title, QStringLiteral("Veldrin Version 2.6 Build 82 Error"));
    EXPECT_EQ(sink.messages[0].icon, MessageIcon::Error);

    // A fuel area is limited to one, and a second one gets its own message.
    EXPECT_EQ(create(ObjectKind::Fue), 1);
    EXPECT_EQ(CreateObject(doc, ObjectKind::Fue, 0, 0, 1, sink), 0);
    EXPECT_EQ(sink.messages.back().text, QStringLiteral("Only one fuel area is allowed."));
    EXPECT_TRUE(doc.fuelPresent());
}

// Column 0 of a row holds its label and column 1 its value. Creation writes kind defaults and
// stores the given position as it is.
TEST_F(DocumentTest, CreationWritesDefaultsAndPlacesTheObject)
{
    const int r = create(ObjectKind::Pis, 120, -40);
    EXPECT_EQ(doc.cell(ObjectKind::Pis, r, rows::pis::SURFACE, 1).text(), QStringLiteral("BETON"));
    EXPECT_EQ(doc.cell(ObjectKind::Pis, r, rows::pis::SURFACE, 0).text(), QStringLiteral("-SURFACE = "));
    EXPECT_EQ(doc.cell(ObjectKind::Pis, r, rows::POSX, 1).number(), 120);
    EXPECT_EQ(doc.cell(ObjectKind::Pis, r, rows::POSY, 1).number(), -40);
    EXPECT_EQ(doc.cell(ObjectKind::Pis, r, rows::pis::LONGUEUR, 1).number(), 1000);

    // A polygon: three points at pixel offsets (0,-20), (20,20), (-20,20) at 2 m a pixel.
    const int p = CreateObject(doc, ObjectKind::Pol, 100, 100, 2.0, sink);
    EXPECT_EQ(doc.pointCount(ObjectKind::Pol, p), 3);
    // Pixel y grows downward while the stored y grows upward. At 2 m a pixel, offset (0,-20)
    // becomes (100+0, 100+40) = (100,140), and (20,20) becomes (100+40, 100-40) = (140,60).
    EXPECT_EQ(doc.point(ObjectKind::Pol, p, 1), (LocalPoint{100, 140, 0}));
    EXPECT_EQ(doc.point(ObjectKind::Pol, p, 2), (LocalPoint{140, 60, 0}));
    EXPECT_EQ(doc.point(ObjectKind::Pol, p, 3), (LocalPoint{60, 60, 0}));
    // A new polygon's altitude unit in column 2 defaults to KM.
    EXPECT_EQ(doc.cell(ObjectKind::Pol, p, rows::pol::ALTITUDE, 2).text(), QStringLiteral("KM"));
    // Creation selects the new object, puts it in the creating state with point 1 current, and
    // marks the document modified.
    EXPECT_TRUE(doc.selection.creating);
    EXPECT_EQ(doc.selection.selected(ObjectKind::Pol), p);
    EXPECT_EQ(doc.selection.currentPoint, 1);
    EXPECT_TRUE(doc.modified);

    // Cancelling the editor of a just-created object removes it again.
    CancelCreation(doc);
    EXPECT_EQ(doc.count(ObjectKind::Pol), 0);
    EXPECT_EQ(doc.selection.selected(ObjectKind::Pol), 0);

    // A new road at scale 1 gets two points, 20 to either side of the click in x.
    const int road = create(ObjectKind::Rte, 0, 0);
    EXPECT_EQ(doc.pointCount(ObjectKind::Rte, road), 2);
    EXPECT_EQ(doc.point(ObjectKind::Rte, road, 1).x, -20);
    EXPECT_EQ(doc.point(ObjectKind::Rte, road, 2).x, 20);
}

TEST_F(DocumentTest, DeletingPointsAndPolygons)
{
    const int n = polygonWithPoints(4);
    SelectObject(doc, ObjectKind::Pol, n);
    doc.selection.currentPoint = 1;
    // When a point is current, Delete removes only that point and asks nothing.
    EXPECT_EQ(DeleteSelection(doc, yes), DeleteResult::PointRemoved);
    EXPECT_TRUE(yes.questions.empty());
    EXPECT_EQ(doc.pointCount(ObjectKind::Pol, n), 3);
    EXPECT_EQ(doc.point(ObjectKind::Pol, n, 1).x, 10);  // the old point 2 moved down
    EXPECT_EQ(doc.selection.currentPoint, 3);           // from point 1 it wraps to the last

    // The polygon now has 3 points, and this delete asks about the whole polygon instead. The No
    // answer leaves it in place.
    EXPECT_EQ(DeleteSelection(doc, no), DeleteResult::Refused);
    ASSERT_EQ(no.questions.size(), 1u);
    EXPECT_EQ(no.questions[0].text, QStringLiteral("Remove polygon 1 ?"));
    EXPECT_EQ(doc.count(ObjectKind::Pol), 1);
    EXPECT_EQ(DeleteSelection(doc, yes), DeleteResult::ObjectRemoved);
    EXPECT_EQ(doc.count(ObjectKind::Pol), 0);
    EXPECT_EQ(doc.selection.selected(ObjectKind::Pol), 0);
}

// Column 3 of ALTITUDE names another polygon as base.
TEST_F(DocumentTest, DeletingAPolygonRenumbersAltitudeBases)
{
    for (int i = 0; i < 4; ++i)
        create(ObjectKind::Pol);
    doc.object(ObjectKind::Pol, 1)->rows.set(rows::pol::ALTITUDE, 3, Cell("2"));
    doc.object(ObjectKind::Pol, 3)->rows.set(rows::pol::ALTITUDE, 3, Cell("4"));
    SelectObject(doc, ObjectKind::Pol, 2);
    // Deleting polygon 2 clears polygon 1's base, which pointed at 2. Polygon 3 becomes polygon 2,
    // and its base 4 drops to 3.
    EXPECT_EQ(DeleteSelection(doc, yes), DeleteResult::ObjectRemoved);
    EXPECT_TRUE(doc.cell(ObjectKind::Pol, 1, rows::pol::ALTITUDE, 3).isEmpty());
    EXPECT_EQ(doc.cell(ObjectKind::Pol, 2, rows::pol::ALTITUDE, 3).number(), 3);
}

TEST_F(DocumentTest, DeleteQuestionsNameTheKind)
{
    // RemoveQuestion names the kind, a road of width 0 counts as a line, and the single fuel area
    // takes no number.
    const int road = create(ObjectKind::Rte);
    EXPECT_EQ(RemoveQuestion(doc, ObjectKind::Rte, road), QStringLiteral("Remove road 1 ?"));
    doc.setCell(ObjectKind::Rte, road, rows::rte::LARGEUR, 1, Cell("0"));
    EXPECT_EQ(RemoveQuestion(doc, ObjectKind::Rte, road), QStringLiteral("Remove line 1 ?"));
    EXPECT_EQ(RemoveQuestion(doc, ObjectKind::Fue, 1), QStringLiteral("Remove fuel area ?"));
    EXPECT_EQ(RemoveQuestion(doc, ObjectKind::Pos, 7), QStringLiteral("Remove initial location 7 ?"));
}

// Only deleting runway 1 drops dyn2Present; deleting runway 2 leaves it set.
TEST_F(DocumentTest, DeletingRunwayOneDiscardsTheDyn2Plane)
{
    create(ObjectKind::Pis);
    create(ObjectKind::Pis);
    doc.dyn2Present = true;
    SelectObject(doc, ObjectKind::Pis, 2);
    DeleteSelection(doc, yes);
    EXPECT_TRUE(doc.dyn2Present);
    SelectObject(doc, ObjectKind::Pis, 1);
    DeleteSelection(doc, yes);
    EXPECT_FALSE(doc.dyn2Present);
}

TEST_F(DocumentTest, InsertingPoints)
{
    const int n = polygonWithPoints(3);
    // Points 1 and 3 get edge flag 1, and point 2 keeps 0.
    doc.object(ObjectKind::Pol, n)->points[0].z = 1;
    doc.object(ObjectKind::Pol, n)->points[2].z = 1;
    SelectObject(doc, ObjectKind::Pol, n);
    doc.selection.currentPoint = 3;  // the last point: the new point becomes point 1
    // The new point goes midway between the current point and the next one, wrapping from the last
    // to the first. Here (20,2,1) and (0,0,1) give (10,1,1), and the new point becomes current.
    ASSERT_TRUE(InsertPoint(doc));
    EXPECT_EQ(doc.pointCount(ObjectKind::Pol, n), 4);
    EXPECT_EQ(doc.point(ObjectKind::Pol, n, 1), (LocalPoint{10, 1, 1}));  // midway of (20,2) and (0,0)
    EXPECT_EQ(doc.point(ObjectKind::Pol, n, 2).x, 0);
    EXPECT_EQ(doc.selection.currentPoint, 1);

    ASSERT_TRUE(InsertPoint(doc));  // between point 1 (flag 1) and point 2 (flag 1)
    // Midway between (10,1,1) and (0,0,1) is (5,0.5,1), and both flags are 1 so the new point
    // keeps 1.
    EXPECT_EQ(doc.point(ObjectKind::Pol, n, 2), (LocalPoint{5, 0.5, 1}));
    // Points now: (10,1,1) (5,0.5,1) (0,0,1) (10,1,0) (20,2,1); a neighbour with flag 0
    // gives the new point flag 0.
    doc.selection.currentPoint = 4;
    // Between point 4 (10,1,0) and point 5 (20,2,1): (15,1.5) with flag 0, because one neighbour
    // has 0.
    ASSERT_TRUE(InsertPoint(doc));
    EXPECT_EQ(doc.point(ObjectKind::Pol, n, 5), (LocalPoint{15, 1.5, 0}));
    EXPECT_EQ(doc.selection.currentPoint, 5);

    // A polygon with 200 points takes no more.
    const int full = polygonWithPoints(200);
    SelectObject(doc, ObjectKind::Pol, full);
    EXPECT_FALSE(InsertPoint(doc));
    EXPECT_EQ(doc.pointCount(ObjectKind::Pol, full), 200);
}

// The toggle acts on the point after the current one, so from point 3 of 3 it flips point 1.
// Calling it twice restores the flag.
TEST_F(DocumentTest, ToggleEdgeFlagSwitchesTheNextPoint)
{
    const int n = polygonWithPoints(3);
    SelectObject(doc, ObjectKind::Pol, n);
    doc.selection.currentPoint = 3;
    ASSERT_TRUE(ToggleEdgeFlag(doc));
    EXPECT_EQ(doc.point(ObjectKind::Pol, n, 1).z, 1);
    ASSERT_TRUE(ToggleEdgeFlag(doc));
    EXPECT_EQ(doc.point(ObjectKind::Pol, n, 1).z, 0);
}

TEST_F(DocumentTest, CopyPasteAndCut)
{
    const int b = create(ObjectKind::Bat, 10, 20);
    doc.setCell(ObjectKind::Bat, b, rows::bat::HAUTEUR, 1, Cell("9"));
    SelectObject(doc, ObjectKind::Bat, b);
    ASSERT_TRUE(CopySelection(doc));
    // Paste copies the source's cells into a new object at the given position. It updates both the
    // POSX/POSY rows and the cached position, and selects the new object.
    const int pasted = PasteObject(doc, 300, -5, sink);
    EXPECT_EQ(pasted, 2);
    EXPECT_EQ(doc.cell(ObjectKind::Bat, pasted, rows::bat::HAUTEUR, 1).text(), QStringLiteral("9"));
    EXPECT_EQ(doc.cell(ObjectKind::Bat, pasted, rows::POSX, 1).number(), 300);
    EXPECT_EQ(doc.object(ObjectKind::Bat, pasted)->cache.posY, -5);
    EXPECT_EQ(doc.selection.selected(ObjectKind::Bat), pasted);

    // Polygons cannot be copied.
    SelectObject(doc, ObjectKind::Pol, polygonWithPoints(3));
    EXPECT_FALSE(CopySelection(doc));

    // A cut that deletes the object leaves nothing to paste.
    SelectObject(doc, ObjectKind::Bat, 1);
    EXPECT_EQ(CutSelection(doc, yes), DeleteResult::ObjectRemoved);
    EXPECT_EQ(PasteObject(doc, 0, 0, sink), 0);
    EXPECT_EQ(doc.count(ObjectKind::Bat), 1);

    // A refused cut keeps the object and Paste stays available for it.
    const int v = create(ObjectKind::Vor);
    SelectObject(doc, ObjectKind::Vor, v);
    // A refused cut keeps the VOR and leaves the clipboard on it, so Paste adds VOR 2.
    EXPECT_EQ(CutSelection(doc, no), DeleteResult::Refused);
    EXPECT_EQ(PasteObject(doc, 1, 1, sink), 2);
}

TEST_F(DocumentTest, PasteChecksTheReferredObjectAndTheCapacity)
{
    const int b = create(ObjectKind::Bat);
    SelectObject(doc, ObjectKind::Bat, b);
    CopySelection(doc);
    // The referred building disappears behind the clipboard's back.
    doc.removeObject(ObjectKind::Bat, b);
    // Paste checks that the referred object still exists and creates nothing when it does not.
    EXPECT_EQ(PasteObject(doc, 0, 0, sink), 0);
    EXPECT_EQ(doc.count(ObjectKind::Bat), 0);

    // appendObject adds empty objects until the kind's capacity is reached.
    while (!doc.isFull(ObjectKind::Bat))
        doc.appendObject(ObjectKind::Bat);
    SelectObject(doc, ObjectKind::Bat, 1);
    CopySelection(doc);
    // A paste into a full kind is refused with a WARNING-titled message, while the refused
    // creation above uses an Error title.
    EXPECT_EQ(PasteObject(doc, 0, 0, sink), 0);
    ASSERT_FALSE(sink.messages.empty());
    EXPECT_EQ(sink.messages.back().title, QStringLiteral("Veldrin Version 2.6 Build 82 WARNING"));
    EXPECT_EQ(sink.messages.back().text, QStringLiteral("Max amount of buildings already reached."));

    ClearDocument(doc);
    EXPECT_FALSE(doc.clipboard.full);
}

TEST_F(DocumentTest, CompleteDefaultsConvertsLegacyAndFillsRows)
{
    // ATIS placed by bearing and distance, and one placed by position.
    const int a1 = doc.appendObject(ObjectKind::Ati);
    // Legacy placement by bearing and distance: 45 degrees and 1 KM.
    doc.object(ObjectKind::Ati, a1)->rows.set(rows::ati::ANGLE, 1, Cell("45"));
    doc.object(ObjectKind::Ati, a1)->rows.set(rows::ati::DISTANCE, 1, Cell("1"));
    doc.object(ObjectKind::Ati, a1)->rows.set(rows::ati::DISTANCE, 2, Cell("KM"));
    const int a2 = doc.appendObject(ObjectKind::Ati);
    doc.object(ObjectKind::Ati, a2)->rows.set(rows::POSX, 1, Cell("5"));
    // With POSX already set, the bearing row of this ATIS is left as it is.
    doc.object(ObjectKind::Ati, a2)->rows.set(rows::ati::ANGLE, 1, Cell("45"));

    // A raised polygon without a base, and one that stays flat.
    const int p1 = doc.appendObject(ObjectKind::Pol);
    // Column 1 of the altitude is truncated, and column 3 (the base) is empty.
    doc.object(ObjectKind::Pol, p1)->rows.set(rows::pol::ALTITUDE, 1, Cell("10.7"));
    doc.object(ObjectKind::Pol, p1)->rows.set(rows::pol::ALTITUDE, 2, Cell("M"));
    doc.object(ObjectKind::Pol, p1)->rows.set(rows::pol::TEXTURE, 1, Cell("grass.r8"));
    // A texture flag of 0 becomes 1 once defaults are completed.
    doc.object(ObjectKind::Pol, p1)->rows.set(rows::pol::TEXTURE, 2, Cell("0"));
    const int p2 = doc.appendObject(ObjectKind::Pol);

    const int r = doc.appendObject(ObjectKind::Pis);
    doc.object(ObjectKind::Pis, r)->rows.set(rows::pis::LONGUEUR, 1, Cell("1234.9"));

    // CompleteDefaults converts the legacy rows, fills the missing rows of each object and
    // section, and refreshes derived values such as the scale.
    CompleteDefaults(doc, sink);

    const PropertyTable &t1 = doc.object(ObjectKind::Ati, a1)->rows;
    EXPECT_EQ(t1.number(rows::POSX, 1), 707);  // 1 km to the north-east, rounded down
    EXPECT_EQ(t1.number(rows::POSY, 1), 707);
    EXPECT_TRUE(t1.cell(rows::ati::ANGLE, 1).isEmpty());
    EXPECT_TRUE(t1.cell(rows::ati::DISTANCE, 2).isEmpty());
    EXPECT_EQ(t1.text(rows::ati::VISIBLE, 1), QStringLiteral("O"));
    EXPECT_EQ(doc.object(ObjectKind::Ati, a2)->rows.text(rows::ati::ANGLE, 1), QStringLiteral("45"));

    const PropertyTable &q1 = doc.object(ObjectKind::Pol, p1)->rows;
    EXPECT_EQ(q1.text(rows::pol::ALTITUDE, 1), QStringLiteral("10"));
    EXPECT_EQ(q1.text(rows::pol::ALTITUDE, 2), QStringLiteral("M"));
    // This raised polygon gets a base of 2 in column 3, while flat p2 keeps column 3 empty and
    // gets the KM default unit.
    EXPECT_EQ(q1.number(rows::pol::ALTITUDE, 3), 2);
    EXPECT_EQ(q1.number(rows::pol::TEXTURE, 2), 1);
    EXPECT_EQ(q1.text(rows::pol::RANGE, 1), QStringLiteral("20"));
    const PropertyTable &q2 = doc.object(ObjectKind::Pol, p2)->rows;
    EXPECT_EQ(q2.text(rows::pol::ALTITUDE, 2), QStringLiteral("KM"));
    EXPECT_TRUE(q2.cell(rows::pol::ALTITUDE, 3).isEmpty());

    const PropertyTable &rw = doc.object(ObjectKind::Pis, r)->rows;
    // The runway length 1234.9 is truncated to 1234, and the ILS and signal rows get their
    // defaults.
    EXPECT_EQ(rw.text(rows::pis::LONGUEUR, 1), QStringLiteral("1234"));
    EXPECT_EQ(rw.text(rows::pis::ILSDEBUTRANGE, 1), QStringLiteral("10"));
    EXPECT_EQ(rw.text(rows::pis::ILSFINRANGE, 2), QStringLiteral("NM"));
    EXPECT_EQ(rw.text(rows::pis::SIGNALFIN, 2), QStringLiteral("NON"));

    EXPECT_EQ(doc.reference().text(rows::reference::LONGITUDE, 1), QStringLiteral("W"));
    EXPECT_EQ(doc.scene().text(rows::scene::NOM, 1), QStringLiteral("New scenery"));
    EXPECT_EQ(doc.scene().text(rows::scene::PAYSAGE, 3), QStringLiteral("0.25"));
    EXPECT_EQ(doc.general().text(rows::general::ECHELLE, 1), QStringLiteral("1"));
    // derived.scale follows the default ECHELLE of 1, so CompleteDefaults refreshes derived values
    // too.
    EXPECT_EQ(doc.derived.scale, 1.0);
}

TEST_F(DocumentTest, Dyn2DefaultsOnlyWhilePresent)
{
    // Section rows stay empty until they are filled.
    EXPECT_TRUE(doc.dyn2().cell(rows::dyn2::DETAIL, 1).isEmpty());
    doc.dyn2Present = true;
    // CompleteDefaults fills the dyn2 section only while dyn2Present is set.
    CompleteDefaults(doc, sink);
    EXPECT_EQ(doc.dyn2().text(rows::dyn2::DETAIL, 1), QStringLiteral("VERYSPARSE"));
}

TEST_F(DocumentTest, UnknownThreeDTypesBecomeMacroFiles)
{
    const int n = doc.appendObject(ObjectKind::P3d);
    doc.object(ObjectKind::P3d, n)->rows.set(rows::p3d::TYPE, 1, Cell("&nosuch"));
    // An '&' type outside the catalogue is rewritten as '@name.api' and classed 3, with one
    // warning that names the object number.
    ClassifyObjectType(doc, n, sink);
    EXPECT_EQ(doc.cell(ObjectKind::P3d, n, rows::p3d::TYPE, 1).text(), QStringLiteral("@nosuch.api"));
    EXPECT_EQ(doc.object(ObjectKind::P3d, n)->cache.typeClass, 3);
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].text,
              QStringLiteral("Invalid type for 3D object 1 . It will be converted to '@nosuch.api'."));
    EXPECT_EQ(sink.messages[0].icon, MessageIcon::Warning);

    doc.object(ObjectKind::P3d, n)->rows.set(rows::p3d::TYPE, 1, Cell("&hangar1"));
    // A known '&' catalogue type is classed 2, and a plain name is classed 1.
    ClassifyObjectType(doc, n, sink);
    EXPECT_EQ(doc.object(ObjectKind::P3d, n)->cache.typeClass, 2);
    doc.object(ObjectKind::P3d, n)->rows.set(rows::p3d::TYPE, 1, Cell("hangar1"));
    ClassifyObjectType(doc, n, sink);
    EXPECT_EQ(doc.object(ObjectKind::P3d, n)->cache.typeClass, 1);
}

TEST_F(DocumentTest, CatalogueFootprints)
{
    struct Case { const char *type; const char *scale; const char *p1, *p2, *p3; double length, width; };
    // Each case gives type, TAILLE scale, three COULEUR parameters and the expected LONGUEUR and
    // LARGEUR. Rebuilding writes both rows and the cached length.
    const Case cases[] = {
        {"&BRIDGE2", "1", "", "", "", 80, 20},
        {"&lisboul1", "2", "30", "5", "", 120, 20},
        {"@mine.api", "2", "", "", "", 50, 50},
    };
    for (const Case &c : cases) {
        const int n = doc.appendObject(ObjectKind::P3d);
        PropertyTable &t = doc.object(ObjectKind::P3d, n)->rows;
        t.set(rows::p3d::TYPE, 1, Cell(c.type));
        t.set(rows::p3d::TAILLE, 1, Cell(c.scale));
        t.set(rows::p3d::COULEUR, 1, Cell(c.p1));
        t.set(rows::p3d::COULEUR, 2, Cell(c.p2));
        t.set(rows::p3d::COULEUR, 3, Cell(c.p3));
        RebuildCatalogueFootprint(doc, n);
        EXPECT_EQ(t.number(rows::p3d::LONGUEUR, 1), c.length) << c.type;
        EXPECT_EQ(t.number(rows::p3d::LARGEUR, 1), c.width) << c.type;
        EXPECT_EQ(doc.object(ObjectKind::P3d, n)->cache.length, c.length) << c.type;
    }
    // BRIDGE2 had an empty third parameter, and the rebuild filled it with 10.
    EXPECT_EQ(doc.object(ObjectKind::P3d, 1)->rows.number(rows::p3d::COULEUR, 3), 10);

    // A scale of 0 keeps the size.
    const int n = doc.appendObject(ObjectKind::P3d);
    PropertyTable &t = doc.object(ObjectKind::P3d, n)->rows;
    t.set(rows::p3d::TYPE, 1, Cell("&BRIDGE2"));
    t.set(rows::p3d::TAILLE, 1, Cell("0"));
    t.set(rows::p3d::LONGUEUR, 1, Cell("7"));
    // With TAILLE 0 the rebuild leaves the existing length of 7 untouched.
    RebuildCatalogueFootprint(doc, n);
    EXPECT_EQ(t.text(rows::p3d::LONGUEUR, 1), QStringLiteral("7"));
}

TEST(PropertyRows, TablesMatchTheirGrids)
{
    // Each kind's row list must fit within the row count of its editing grid.
    for (ObjectKind kind : AllObjectKinds) {
        const KindTable &layout = KindTableOf(kind);
        EXPECT_LE(int(layout.rows.size()), layout.gridRows) << layout.code;
    }
    EXPECT_EQ(KindTableOf(ObjectKind::Pis).rows.size(), 41u);
    EXPECT_EQ(KindTableOf(ObjectKind::Ndb).rows.size(), 9u);
    EXPECT_EQ(KindTableOf(ObjectKind::Ndb).gridRows, 10);
    // RowOf looks up a row by name for a kind or a section, and matches the rows constants.
    EXPECT_EQ(RowOf(ObjectKind::Pis, u"TVASIFIN"), 41);
    EXPECT_EQ(RowOf(ObjectKind::Pis, u"OMFIN"), rows::pis::OMFIN);
    EXPECT_EQ(RowOf(ObjectKind::P3d, u"PARAM"), rows::p3d::PARAM);
    EXPECT_EQ(RowOf(ObjectKind::Rte, u"MAX"), rows::rte::MAX);
    EXPECT_EQ(RowOf(Section::Scene, u"EXCLUSION"), rows::scene::EXCLUSION);
    // Texture codes map to display labels, and an unknown code gives " ? ".
    EXPECT_EQ(SyntheticTextureLabel(u"no"), QStringLiteral("none"));
    EXPECT_EQ(SyntheticTextureLabel(u"0b"), QStringLiteral("0B - paris.r8"));
    EXPECT_EQ(SyntheticTextureLabel(u"03"), QStringLiteral("03- trop.r8"));
    EXPECT_EQ(SyntheticTextureLabel(u"0000"), QStringLiteral("0000 - transparent"));
    EXPECT_EQ(SyntheticTextureLabel(u"99"), QStringLiteral(" ? "));
    // Accented letters lose their accents, and the other characters stay as they are.
    EXPECT_EQ(StripAtisAccents(u"Arrivée à l'aéroport, fenêtre où"), QStringLiteral("Arrivee a l'aeroport, fenetre ou"));
}

TEST_F(DocumentTest, DerivedValuesFollowTheSections)
{
    doc.general().set(rows::general::ECHELLE, 1, Cell("2"));
    doc.scene().set(rows::scene::CORMAG, 1, Cell("-3.5"));
    doc.scene().set(rows::scene::ALTITUDE, 1, Cell("100"));
    doc.scene().set(rows::scene::ALTITUDE, 2, Cell("FT"));
    doc.reference().set(rows::reference::LATITUDE, 1, Cell("N"));
    doc.reference().set(rows::reference::LATITUDE, 2, Cell("47"));
    doc.reference().set(rows::reference::LATITUDE, 4, Cell("30.5"));
    // RefreshDerivedValues recomputes the cached values from the section rows.
    RefreshDerivedValues(doc);
    EXPECT_EQ(doc.derived.scale, 2);
    // inverseScale is 1/scale, so 1/2 = 0.5.
    EXPECT_EQ(doc.derived.inverseScale, 0.5);
    EXPECT_EQ(doc.derived.magneticVariation, -3.5);
    // 100 FT is converted to metres as 100 * 0.3048 = 30.48, kept as text.
    EXPECT_EQ(doc.derived.airportElevationMetres, QStringLiteral("30.48"));
    EXPECT_EQ(doc.derived.reference.latitude.degrees, 47);
    EXPECT_EQ(doc.derived.reference.latitude.minutes, 30);
    // Fractional minutes become seconds: 30.5' gives 30' 30".
    EXPECT_EQ(doc.derived.reference.latitude.seconds, 30);
    EXPECT_EQ(doc.derived.reference.scale, 2);
}

TEST_F(DocumentTest, CompleteDefaultsPlacesLegacyGeographicPositions)
{
    // Reference N45 0' 0", E5 0' 0"; a position one arc-minute north and east of it.
    doc.reference().set(rows::reference::LATITUDE, 1, Cell("N"));
    doc.reference().set(rows::reference::LATITUDE, 2, Cell("45"));
    doc.reference().set(rows::reference::LONGITUDE, 1, Cell("E"));
    doc.reference().set(rows::reference::LONGITUDE, 2, Cell("5"));
    const int legacy = doc.appendObject(ObjectKind::Pos);
    PropertyTable &t = doc.object(ObjectKind::Pos, legacy)->rows;
    // The seven columns hold the hemisphere, degrees, "D", minutes, "M", seconds and "S".
    const char *lat[] = {"N", "45", "D", "1", "M", "0", "S"};
    const char *lon[] = {"E", "5", "D", "1", "M", "0", "S"};
    for (int c = 1; c <= 7; ++c) {
        t.set(rows::pos::LATITUDE, c, Cell(lat[c - 1]));
        t.set(rows::pos::LONGITUDE, c, Cell(lon[c - 1]));
    }
    // One placed in metres keeps its legacy rows; one with neither stays unplaced.
    const int placed = doc.appendObject(ObjectKind::Pos);
    doc.object(ObjectKind::Pos, placed)->rows.set(rows::POSX, 1, Cell("12"));
    doc.object(ObjectKind::Pos, placed)->rows.set(rows::pos::LATITUDE, 1, Cell("N"));
    // An object with neither metres nor legacy rows is left without POSX.
    const int bare = doc.appendObject(ObjectKind::Pos);

    CompleteDefaults(doc, sink);

    const PropertyTable &c = doc.object(ObjectKind::Pos, legacy)->rows;
    // The legacy latitude and longitude are turned into metres north and east of the reference,
    // with the east offset scaled by the cosine of the reference latitude. All seven legacy
    // columns are then emptied.
    EXPECT_NEAR(c.number(rows::POSY, 1), 60 * 30.8696, 1e-6);
    EXPECT_NEAR(c.number(rows::POSX, 1), 60 * 30.922067 * std::cos(45 * 0.017453292522222223), 1e-6);
    for (int col = 1; col <= 7; ++col) {
        EXPECT_TRUE(c.cell(rows::pos::LATITUDE, col).isEmpty());
        EXPECT_TRUE(c.cell(rows::pos::LONGITUDE, col).isEmpty());
    }
    const PropertyTable &p = doc.object(ObjectKind::Pos, placed)->rows;
    // An object already placed in metres keeps both its position and its legacy rows.
    EXPECT_EQ(p.text(rows::POSX, 1), QStringLiteral("12"));
    EXPECT_EQ(p.text(rows::pos::LATITUDE, 1), QStringLiteral("N"));
    EXPECT_TRUE(doc.object(ObjectKind::Pos, bare)->rows.cell(rows::POSX, 1).isEmpty());
}

TEST_F(DocumentTest, CutDeletesPolygonPointsAndRoadsThatCannotBeCopied)
{
    const int p = polygonWithPoints(4);
    SelectObject(doc, ObjectKind::Pol, p);
    doc.selection.currentPoint = 2;
    // Cutting a polygon point removes just that point, and nothing goes to the clipboard.
    EXPECT_EQ(CutSelection(doc, yes), DeleteResult::PointRemoved);
    EXPECT_EQ(doc.pointCount(ObjectKind::Pol, p), 3);
    EXPECT_FALSE(doc.clipboard.full);

    const int r = create(ObjectKind::Rte);  // two points: the whole road goes after the question
    SelectObject(doc, ObjectKind::Rte, r);
    // A two-point road is removed whole after the question, and since roads cannot be copied the
    // clipboard stays empty.
    EXPECT_EQ(CutSelection(doc, yes), DeleteResult::ObjectRemoved);
    EXPECT_EQ(doc.count(ObjectKind::Rte), 0);
    EXPECT_FALSE(doc.clipboard.full);
}
