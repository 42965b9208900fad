// The map's frames composed from its cached layers against a full redraw of the
// same state, pixel for pixel: moving, turning and dragging objects of every
// kind over the largest design, where everything overlaps everything.

#include "MapTestSupport.h"
#include "../../bench/LargestMapDesign.h"

#include "mapview/SceneGeometry.h"
#include "mapview/ScenePainter.h"

#include <gtest/gtest.h>
#include <QPainter>

#include <optional>

using namespace veldrin;
using namespace maptest;

namespace {

// Three-letter labels for each object kind, looked up by KindIndex, so the table's order has to
// follow that index; they name the kind in failure messages and in the name passed with each
// comparison.
QString kindName(ObjectKind kind)
{
    static const char *names[] = {"pos", "ati", "ndb", "vor", "pis", "pol", "rte", "bat", "p3d", "dyn", "fue"};
    return QString::fromLatin1(names[KindIndex(kind)]);
}

// The map drawn whole, as before any cache: the same view and display.
QImage fullRedraw(const MapView &map, std::optional<ScenePainter::Omit> omit = {})
{
    const QSize size(map.surface().width, map.surface().height);
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    // A new, empty outline store, so nothing the map's own painter has kept goes into the
    // reference picture.
    OutlineStore outlines;
    // When omit is given, that one object is left out of the scene; the dragging test needs this
    // to build its expected frame.
    ScenePainter(painter, map.document(), map.view, map.display, size, outlines).redrawScene({}, omit);
    return image;
}

// Each comparison is labelled by its own name, after the fixed prefix cache-differences-.
int differences(const QImage &shown, const QImage &expected, const QString &name)
{
    return countDifferences(shown, expected, QStringLiteral("cache-differences-") + name);
}

// Each test starts from a freshly filled largest design; the Map is held in an optional because it
// can only be built once SetUp has filled the design it draws.
struct LargestMap : ::testing::Test
{
    Design design;
    std::optional<Map> m;

    void SetUp() override
    {
        // The design is filled before the Map is built from it on the next line.
        FillLargestMapDesign(design.doc);
        // Zoomed in on the middle of the design, where objects of every kind overlap.
        m.emplace(design, 640, 480, viewAt(320, 240, 4.0));
    }
    MapView &map() { return m->map; }
    SceneryDocument &doc() { return design.doc; }

    // The object of a kind nearest the centre of the view.
    int nearestToCentre(ObjectKind kind)
    {
        int best = 0;
        // Starts at 0, so a kind with no objects returns 0; callers assert the result is above 0.
        double bestDistance = INFINITY;
        for (int n = 1; n <= doc().count(kind); ++n) {
            QPointF p = ObjectPosition(doc(), kind, n);
            // Kinds made of points are placed by their first point, when they have one, instead of
            // by ObjectPosition.
            if (HasPoints(kind) && doc().pointCount(kind, n) > 0)
                p = QPointF(doc().point(kind, n, 1).x, doc().point(kind, n, 1).y);
            // The distance is measured from local (0, 0). Because the test below is strict, a tie
            // keeps the lower object number.
            const double d = std::hypot(p.x(), p.y());
            if (d < bestDistance) {
                bestDistance = d;
                best = n;
            }
        }
        return best;
    }
    void select(ObjectKind kind, int n)
    {
        // Clearing first leaves exactly one object selected.
        ClearSelection(doc());
        SelectObject(doc(), kind, n);
        // For kinds with points, point 1 is made the current point, so point keys such as insert
        // or next point act on it.
        if (HasPoints(kind))
            doc().selection.currentPoint = 1;
        map().selectionChangedElsewhere();
        // The scene is redrawn and one frame is taken, so the layers are already built before a
        // test records sceneDrawCount.
        map().redrawScene();
        (void)map().image();
    }
    // Sends a key with no text.
    void key(MapKey k, int modifiers = NoModifier) { map().keyPress(MapKeyEvent{.key = k, .modifiers = modifiers, .text = {}}); }
    // Sends typed text with MapKey::None, the way a character key arrives.
    void text(const QString &t) { map().keyPress(MapKeyEvent{.key = MapKey::None, .modifiers = NoModifier, .text = t}); }
};

} // namespace

TEST_F(LargestMap, MovingAndTurningEveryKindComposesTheSamePictureAsAFullRedraw)
{
    for (ObjectKind kind : AllObjectKinds) {
        // Fuel areas use object 1 rather than the object nearest the origin.
        const int n = kind == ObjectKind::Fue ? 1 : nearestToCentre(kind);
        ASSERT_GT(n, 0);
        const std::string what = kindName(kind).toStdString();
        select(kind, n);
        ASSERT_EQ(differences(map().image(), fullRedraw(map()), QStringLiteral("selected")), 0) << what;
        // Counted after the selection is drawn. None of the steps below may raise it, since they
        // move or edit only the selected object.
        const int draws = map().sceneDrawCount();

        // The name labels both the difference picture and the failure message of its step.
        struct Step { const char *name; std::function<void()> run; };
        const std::vector<Step> steps = {
            {"ctrl-right", [&] { key(MapKey::Right, CtrlModifier); }},
            {"alt-up", [&] { key(MapKey::Up, AltModifier); }},
            {"shift-left", [&] { key(MapKey::Left, ShiftModifier); }},
            {"turn", [&] { key(MapKey::F7); key(MapKey::F7); }},
            {"insert", [&] { key(MapKey::Insert); }},
            {"edge-flag", [&] { text(QStringLiteral("t")); }},
            {"next-point", [&] { key(MapKey::F11); }},
            {"measure", [&] {
                 // Measuring is switched on, a press at (10, 10) and a move to (600, 400) stretch
                 // the measure line, and then it is switched off again before the comparison.
                 map().toggleMeasure();
                 map().mousePress(MapMouseEvent{.button = LeftButton, .modifiers = NoModifier, .pos = QPointF(10, 10)});
                 map().mouseMove(MapMouseEvent{.button = NoButton, .modifiers = NoModifier, .pos = QPointF(600, 400)});
                 map().toggleMeasure();
             }},
        };
        for (const Step &s : steps) {
            s.run();
            EXPECT_EQ(differences(map().image(), fullRedraw(map()),
                                  QStringLiteral("%1-%2").arg(kindName(kind), QLatin1String(s.name))),
                      0)
                << what << " after " << s.name;
        }
        // The selection was the same throughout: the layers were never drawn again.
        EXPECT_EQ(map().sceneDrawCount(), draws) << what;

        // Alt+click brings the selection to the pointer (and may then select
        // what lies there).
        map().mousePress(MapMouseEvent{.button = LeftButton, .modifiers = AltModifier, .pos = QPointF(300, 260)});
        // Releasing where the press happened makes a click, not a drag.
        map().mouseRelease(MapMouseEvent{.button = LeftButton, .modifiers = AltModifier, .pos = QPointF(300, 260)});
        EXPECT_EQ(differences(map().image(), fullRedraw(map()), QStringLiteral("alt-click")), 0) << what;
    }
}

TEST_F(LargestMap, ADraggedObjectPassesOverOthersAndLeavesThemDrawn)
{
    for (ObjectKind kind : {ObjectKind::P3d, ObjectKind::Bat, ObjectKind::Pis, ObjectKind::Ati}) {
        // An object on the map that a press at its position picks.
        int n = 0;
        QPointF at;
        bool armed = false;
        // The loop stops at the first object whose press arms a drag. Objects whose screen
        // position lies outside the box are skipped without being selected.
        for (int k = 1; k <= doc().count(kind) && !armed; ++k) {
            at = LocalToScreen(map().view, ObjectPosition(doc(), kind, k));
            // The box keeps the press, and the drag that follows, away from the map's edges.
            if (!QRectF(20, 20, 440, 340).contains(at))
                continue;
            n = k;
            select(kind, n);
            map().mousePress(MapMouseEvent{.button = LeftButton, .modifiers = NoModifier, .pos = at});
            armed = map().dragArmed();
        }
        ASSERT_TRUE(armed) << kindName(kind).toStdString();
        const int draws = map().sceneDrawCount();
        for (int step = 0; step < 12; ++step) {
            // A small first move of (2, 1) starts the drag. Then eleven moves of 17 pixels go
            // right, down 9 on odd steps and up 5 on even ones, so the object ends 189 pixels
            // right and 30 down.
            at += step == 0 ? QPointF(2, 1) : QPointF(17, step % 2 ? 9 : -5);
            map().mouseMove(MapMouseEvent{.button = LeftButton, .modifiers = NoModifier, .pos = at});
            // The move has to turn the armed press into a drag.
            ASSERT_TRUE(map().dragging()) << kindName(kind).toStdString() << " step " << step;
            // The map without the object, its inverted symbol on top.
            QImage expected = fullRedraw(map(), ScenePainter::Omit{kind, n});
            {
                // Expected frame: the full redraw without the dragged object, with its symbol
                // drawn inverted in the selection colour on top.
                QPainter painter(&expected);
                OutlineStore outlines;
                ScenePainter(painter, doc(), map().view, map().display, expected.size(), outlines)
                    .drawObject(kind, n, mapcolour::Selection, DrawMode::Invert);
            }
            ASSERT_EQ(differences(map().image(), expected, QStringLiteral("dragging")), 0)
                << kindName(kind).toStdString() << " step " << step;
        }
        // After the drop, the frame has to match a full redraw of the new position.
        map().mouseRelease(MapMouseEvent{.button = LeftButton, .modifiers = NoModifier, .pos = at});
        EXPECT_EQ(differences(map().image(), fullRedraw(map()), QStringLiteral("dropped")), 0)
            << kindName(kind).toStdString();
        // The whole drag and drop composed its frames without drawing the layers again.
        EXPECT_EQ(map().sceneDrawCount(), draws) << kindName(kind).toStdString();
    }
}

TEST_F(LargestMap, ADraggedPointEndsAsAFullRedrawAndEscapePutsItBack)
{
    for (ObjectKind kind : {ObjectKind::Pol, ObjectKind::Rte}) {
        // The first object of the kind whose first point, once selected, is
        // what a press there picks (nothing else lies over it).
        QPointF at;
        QImage before;
        bool armed = false;
        for (int n = 1; n <= doc().count(kind) && !armed; ++n) {
            const LocalPoint p = doc().point(kind, n, 1);
            at = LocalToScreen(map().view, p.x, p.y);
            if (!QRectF(50, 50, 540, 380).contains(at))
                continue;
            select(kind, n);
            // copy() takes a deep copy of the frame, so later frames cannot change this reference
            // picture.
            before = map().image().copy();
            map().mousePress(MapMouseEvent{.button = LeftButton, .modifiers = NoModifier, .pos = at});
            armed = map().dragArmed();
        }
        ASSERT_TRUE(armed) << kindName(kind).toStdString();
        const QPointF picked = at;

        // A drag cancelled with Escape: the point goes back where it was picked.
        map().mouseMove(MapMouseEvent{.button = LeftButton, .modifiers = NoModifier, .pos = at + QPointF(3, 3)});
        // The first, small move starts the drag; this second one moves the point well away from
        // where it was picked.
        map().mouseMove(MapMouseEvent{.button = LeftButton, .modifiers = NoModifier, .pos = at + QPointF(30, 30)});
        ASSERT_TRUE(map().dragging()) << kindName(kind).toStdString();
        key(MapKey::Escape);
        EXPECT_EQ(differences(map().image(), fullRedraw(map()), QStringLiteral("point-cancelled")), 0);
        // Escape has to restore the exact picture from before the press, not just a consistent
        // one.
        EXPECT_EQ(differences(map().image(), before, QStringLiteral("point-back")), 0);
        // The release ends the cancelled press before a new press starts the second drag.
        map().mouseRelease(MapMouseEvent{.button = LeftButton, .modifiers = NoModifier, .pos = at});

        // Dragged and dropped.
        map().mousePress(MapMouseEvent{.button = LeftButton, .modifiers = NoModifier, .pos = picked});
        // The same screen spot must still pick the point, since Escape put it back there.
        ASSERT_TRUE(map().dragArmed()) << kindName(kind).toStdString();
        for (int step = 0; step < 6; ++step) {
            // (-2, 3) and then five moves of (-11, 13) take the point 57 pixels left and 68 down.
            at += step == 0 ? QPointF(-2, 3) : QPointF(-11, 13);
            map().mouseMove(MapMouseEvent{.button = LeftButton, .modifiers = NoModifier, .pos = at});
        }
        ASSERT_TRUE(map().dragging());
        map().mouseRelease(MapMouseEvent{.button = LeftButton, .modifiers = NoModifier, .pos = at});
        EXPECT_EQ(differences(map().image(), fullRedraw(map()), QStringLiteral("point-dropped")), 0);
        // The dropped point has moved, so the picture has to differ from the one before the drag.
        EXPECT_NE(differences(map().image(), before, QStringLiteral("point-moved")), 0);
    }
}

TEST_F(LargestMap, ViewChangesBetweenFramesCostOneDrawing)
{
    // The P3d object nearest the origin is selected before the view changes.
    select(ObjectKind::P3d, nearestToCentre(ObjectKind::P3d));
    (void)map().image();
    const int draws = map().sceneDrawCount();
    map().zoomIn();
    map().zoomIn();
    map().zoomOut();
    key(MapKey::Left);
    key(MapKey::Up);
    map().centerView();
    // Zooms, pans and centring only mark the view as changed; nothing is drawn until a frame is
    // asked for.
    EXPECT_EQ(map().sceneDrawCount(), draws);   // nothing drawn yet
    EXPECT_EQ(differences(map().image(), fullRedraw(map()), QStringLiteral("after-view-changes")), 0);
    // All six view changes together cost one drawing of the layers.
    EXPECT_EQ(map().sceneDrawCount(), draws + 1);

    // Display switches and a change of the design from outside are drawn too.
    map().display.showRoads = false;
    // Display fields are set directly, so redrawScene is called to take them up.
    map().display.colorScheme = 2;
    map().redrawScene();
    EXPECT_EQ(differences(map().image(), fullRedraw(map()), QStringLiteral("after-display")), 0);
    const int building = nearestToCentre(ObjectKind::Bat);
    // The building's LONGUEUR cell is set to 400 and its cache refreshed, and touch marks the
    // document as changed. The next frame has to show the longer building even though the
    // selection is a P3d object.
    doc().object(ObjectKind::Bat, building)->rows.set(rows::bat::LONGUEUR, 1, Cell(400.0));
    RefreshObjectCache(doc(), ObjectKind::Bat, building);
    doc().touch();
    key(MapKey::Right, CtrlModifier);   // a move of the selection right after
    EXPECT_EQ(differences(map().image(), fullRedraw(map()), QStringLiteral("after-outside-change")), 0);
}
