// The map widget: toolkit events reach the map, and the map's image, pointer,
// scroll ranges and pop-up menu reach the screen.

#include "GuiSupport.h"

#include "../mapview/SampleAirfield.h"

#include "MapCursors.h"
#include "MapWidget.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <cmath>
#include <memory>

using namespace veldrin;
using namespace maptest;

namespace {

struct MapWidgetTest : ::testing::Test
{
    Design d;
    testsupport::ScriptedPrompter prompter{Answer::Yes};
    std::unique_ptr<MapView> view;
    std::unique_ptr<MapWidget> widget;
    std::vector<std::pair<ObjectKind, int>> editors;

    void SetUp() override
    {
        fillSampleAirfield(d);
        view = std::make_unique<MapView>(d.doc, d.sink, prompter);
        view->view.ZoomFactor = 0;   // fit the whole airfield
        view->openEditor = [this](ObjectKind kind, int n) { editors.emplace_back(kind, n); };
        widget = std::make_unique<MapWidget>(*view);
        widget->resize(800, 600);
        widget->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(widget.get()));
        view->graphMain();
    }
    void TearDown() override
    {
        widget.reset();
        view.reset();
    }

    // Converts a map point to a widget pixel through LocalToScreen with the view's current state,
    // rounding with toPoint, so the result follows any later pan or zoom.
    QPoint at(double x, double y) const { return LocalToScreen(view->view, x, y).toPoint(); }
    // Reads column 1 of the POSX and POSY rows of object n as numbers; tests compare it against
    // ScreenToLocal of the pixel where a drag ended.
    QPointF position(ObjectKind kind, int n) const
    {
        return {d.doc.cell(kind, n, rows::POSX, 1).number(), d.doc.cell(kind, n, rows::POSY, 1).number()};
    }
    // A pointer move with no button held (QTest only moves the system pointer then).
    void hover(QPoint p)
    {
        // The event is built by hand with Qt::NoButton for both button arguments, and its global
        // position comes from mapToGlobal, so the widget sees a genuine hover at p.
        QMouseEvent e(QEvent::MouseMove, QPointF(p), widget->mapToGlobal(QPointF(p)), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
        // sendEvent delivers the event synchronously, so view->pointer() and the widget's cursor
        // can be checked on the next line.
        QCoreApplication::sendEvent(widget.get(), &e);
    }
    void wheel(int angle)
    {
        // The fixed point (400, 300) is the middle of the 800x600 widget, so every wheel turn
        // lands on the map area.
        const QPointF p(400, 300);
        // The angle goes in the vertical angleDelta, where 120 is one standard notch in Qt's
        // eighths of a degree; pixelDelta stays empty.
        QWheelEvent e(p, widget->mapToGlobal(p), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(widget.get(), &e);
    }
    // Sends a key press; true when the widget took it.
    bool press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString &text = QString(),
               QEvent::Type type = QEvent::KeyPress)
    {
        QKeyEvent e(type, key, modifiers, text);
        // A QEvent is constructed accepted, so it is ignored first; isAccepted then reports only
        // whether the widget's handler took the key.
        e.ignore();
        QCoreApplication::sendEvent(widget.get(), &e);
        return e.isAccepted();
    }
};

TEST_F(MapWidgetTest, ShowsTheMapImageOnTheMapAreaAndNothingOnceTheMapIsHidden)
{
    ASSERT_TRUE(view->isShown());
    const QRect area = widget->mapArea();
    EXPECT_EQ(QSize(view->surface().width, view->surface().height), area.size());
    EXPECT_LT(area.width(), widget->width());   // the scroll bars take the rest
    EXPECT_LT(area.height(), widget->height());
    testsupport::saveScreenshot(widget.get(), QStringLiteral("map_widget_sample"));

    // Both images are converted to Format_RGB32 so the comparison is of pixel values and not of
    // storage formats.
    const QImage shown = widget->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage image = view->image().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), image.size());
    EXPECT_EQ(shown, image);

    view->hide();
    // The widget picks up the hidden state through syncWithView before the area is grabbed again.
    widget->syncWithView();
    const QImage hidden = widget->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_NE(hidden, image);
    // The centre pixel equals the palette's window colour, so nothing is painted over the
    // background once the map is hidden.
    EXPECT_EQ(hidden.pixel(area.center()), widget->palette().window().color().rgb());
}

TEST_F(MapWidgetTest, AClickSelectsAndADragMovesTheBuilding)
{
    QSignalSpy status(widget.get(), &MapWidget::statusChanged);
    QSignalSpy toolbar(widget.get(), &MapWidget::toolbarChanged);
    // Building 1 lies under the map point (-150, 300) of the sample airfield, as the status text
    // after the click confirms.
    const QPoint building = at(-150, 300);
    // Status slot 3 holds the selection text; it must start empty so the click is what fills it.
    ASSERT_TRUE(view->statusText(3).isEmpty());

    QTest::mouseClick(widget.get(), Qt::LeftButton, Qt::NoModifier, building);
    EXPECT_EQ(view->statusText(3), QStringLiteral(" Building 1, Heading  0 deg"));
    EXPECT_GE(status.count(), 2);
    EXPECT_EQ(toolbar.count(), 1);   // rotate, cut and copy came on
    EXPECT_TRUE(view->toolbar()[ToolButton::RotateClockwise]);
    // The click also gives the widget keyboard focus, which the key test relies on when it sends
    // keys after a click.
    EXPECT_TRUE(widget->hasFocus());
    testsupport::saveScreenshot(widget.get(), QStringLiteral("map_widget_selection"));

    // A press on the selection arms the drag; moves with the button held carry it.
    const QPoint to = building + QPoint(40, 25);
    QTest::mousePress(widget.get(), Qt::LeftButton, Qt::NoModifier, building);
    // The first small move with the button held is enough for the view to report a drag and to
    // show its cancel hint in slot 3.
    QTest::mouseMove(widget.get(), building + QPoint(10, 6));
    EXPECT_TRUE(view->dragging());
    EXPECT_EQ(view->statusText(3), QStringLiteral("Press the ESC key to cancel Drag Operation."));
    QTest::mouseMove(widget.get(), to);
    QTest::mouseRelease(widget.get(), Qt::LeftButton, Qt::NoModifier, to);
    EXPECT_FALSE(view->dragging());
    // The building's position ends at the map point under the release pixel itself, with no offset
    // from the pixel where it was grabbed.
    const QPointF expected = ScreenToLocal(view->view, QPointF(to));
    EXPECT_DOUBLE_EQ(position(ObjectKind::Bat, 1).x(), expected.x());
    EXPECT_DOUBLE_EQ(position(ObjectKind::Bat, 1).y(), expected.y());

    // A double click on it opens its editor.
    QTest::mouseDClick(widget.get(), Qt::LeftButton, Qt::NoModifier, to);
    ASSERT_EQ(editors.size(), 1u);
    EXPECT_EQ(editors[0], std::make_pair(ObjectKind::Bat, 1));
}

TEST_F(MapWidgetTest, TheWheelZoomsOneStepPerNotch)
{
    struct Case
    {
        // Wheel angles sent one after another within the same case.
        std::vector<int> angles;
        int steps;   // > 0 in, < 0 out
    };
    // Part notches add up: {60, 60} makes one step in, a single 60 makes none, and {-60, -90, 30}
    // sums to -120, which is one step out.
    const Case cases[] = {
        {{120}, 1}, {{240}, 2}, {{-120}, -1}, {{60, 60}, 1}, {{60}, 0}, {{-60, -90, 30}, -1},
    };
    for (const Case &c : cases) {
        // Every case starts from zoom 5.0, and the expected zoom is found by applying ZoomIn or
        // ZoomOut to a copy of the view state |steps| times.
        view->view.ZoomFactor = 5.0;
        ViewState expected = view->view;
        for (int i = 0; i < std::abs(c.steps); ++i)
            c.steps > 0 ? ZoomIn(expected) : ZoomOut(expected);
        for (int angle : c.angles)
            wheel(angle);
        EXPECT_DOUBLE_EQ(view->view.ZoomFactor, expected.ZoomFactor) << c.angles.size() << " turns, " << c.steps;
        // The remainder is the summed angle minus 120 per step taken: for {60} it is 60, so
        // wheel(-60) is sent to clear it; for {-60, -90, 30} it is 120 + (-120) = 0 and nothing is
        // sent.
        int left = -120 * c.steps;   // take back the part-notch left over
        for (int angle : c.angles)
            left += angle;
        if (left != 0)
            wheel(-left);
    }
}

TEST_F(MapWidgetTest, KeysReachTheMapAndOnlyTheUsedOnesAreTaken)
{
    // Building 1 is selected first so that the arrow, F7 and Enter keys act on it.
    QTest::mouseClick(widget.get(), Qt::LeftButton, Qt::NoModifier, at(-150, 300));
    ASSERT_EQ(view->statusText(3), QStringLiteral(" Building 1, Heading  0 deg"));

    // Shift+Up moves the selection a metre north; a plain arrow pans.
    const QPointF before = position(ObjectKind::Bat, 1);
    QTest::keyClick(widget.get(), Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_DOUBLE_EQ(position(ObjectKind::Bat, 1).y(), before.y() + 1.0);
    EXPECT_DOUBLE_EQ(position(ObjectKind::Bat, 1).x(), before.x());
    const int x = view->view.CurrentX;
    // A plain Left arrow raises CurrentX by 20, which moves the drawing origin right.
    QTest::keyClick(widget.get(), Qt::Key_Left);
    EXPECT_EQ(view->view.CurrentX, x + 20);
    // F7 turns the building clockwise; the keypad's Enter opens its editor.
    QTest::keyClick(widget.get(), Qt::Key_F7);
    EXPECT_EQ(view->statusText(3), QStringLiteral(" Building 1, Heading  1 deg"));
    // KeypadModifier marks this as the keypad's Enter rather than Return.
    QTest::keyClick(widget.get(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(editors.size(), 1u);

    struct Case
    {
        int key;
        Qt::KeyboardModifiers modifiers;
        const char *text;
        bool taken;
    };
    // Each entry is a plain key press; press() reports whether the widget accepted it, so '+',
    // Shift+C, '9' and space are taken while x, q, F1 and Ctrl+Shift+Up pass on to the parent.
    const Case keys[] = {
        {Qt::Key_Plus, Qt::NoModifier, "+", true},  {Qt::Key_C, Qt::ShiftModifier, "C", true},
        {Qt::Key_9, Qt::NoModifier, "9", true},     {Qt::Key_Space, Qt::NoModifier, " ", true},
        {Qt::Key_X, Qt::NoModifier, "x", false},    {Qt::Key_Q, Qt::NoModifier, "q", false},
        {Qt::Key_F1, Qt::NoModifier, "", false},    {Qt::Key_Up, Qt::ShiftModifier | Qt::ControlModifier, "", false},
    };
    for (const Case &k : keys)
        EXPECT_EQ(press(k.key, k.modifiers, QString::fromLatin1(k.text)), k.taken) << k.text << " " << k.key;

    // Keys of the map win over the window's shortcuts, except with modifiers that
    // the window's menus use (Shift+F11, Ctrl+F12); typed characters never do.
    const Case overrides[] = {
        {Qt::Key_F11, Qt::NoModifier, "", true},     {Qt::Key_Delete, Qt::NoModifier, "", true},
        {Qt::Key_Escape, Qt::NoModifier, "", true},  {Qt::Key_Up, Qt::ShiftModifier | Qt::AltModifier, "", true},
        {Qt::Key_F11, Qt::ShiftModifier, "", false}, {Qt::Key_F12, Qt::ControlModifier, "", false},
        {Qt::Key_Plus, Qt::NoModifier, "+", false},  {Qt::Key_X, Qt::ControlModifier, "", false},
    };
    for (const Case &k : overrides)
        EXPECT_EQ(press(k.key, k.modifiers, QString::fromLatin1(k.text), QEvent::ShortcutOverride), k.taken)
            << k.key;

    // A hidden map takes no key at all.
    view->hide();
    // Neither a plain press nor a shortcut override is accepted while the map is hidden.
    EXPECT_FALSE(press(Qt::Key_Left));
    EXPECT_FALSE(press(Qt::Key_Left, Qt::NoModifier, QString(), QEvent::ShortcutOverride));
}

TEST(ToolkitScrollRange, AnInvertedRangeIsShownNegatedAndReadBack)
{
    struct Case
    {
        ScrollBarRange map;
        int minimum, maximum, value;
    };
    // When the map's first bound exceeds its second, the toolkit range is negated: {10000, -10000,
    // value 300} becomes -10000..10000 with value -300; an ordinary range such as -5..20 passes
    // through unchanged.
    const Case cases[] = {
        {{10000, -10000, 300, 10, 100}, -10000, 10000, -300},
        {{12000, -10000, 12000, 10, 100}, -12000, 10000, -12000},
        {{-5, 20, 7, 10, 100}, -5, 20, 7},
    };
    for (const Case &c : cases) {
        const ToolkitScrollRange r = ToolkitScrollRangeOf(c.map);
        EXPECT_EQ(r.minimum, c.minimum);
        EXPECT_EQ(r.maximum, c.maximum);
        EXPECT_EQ(r.value, c.value);
        // A QAbstractSlider range must not have its maximum below its minimum, which is why the
        // inverted map range is shown negated.
        EXPECT_LE(r.minimum, r.maximum);
        EXPECT_EQ(r.mapValue(r.value), c.map.value);
        // The toolkit minimum maps back to the map's first bound, so both ends of the range
        // correspond.
        EXPECT_EQ(r.mapValue(r.minimum), c.map.minimum);   // the left ends meet
    }
}

TEST_F(MapWidgetTest, TheScrollBarsMoveTheViewAndFollowItsRange)
{
    QScrollBar *h = widget->horizontalScrollBar();
    QScrollBar *v = widget->verticalScrollBar();
    ASSERT_TRUE(h->isVisible());
    ASSERT_TRUE(h->isEnabled());
    // The bar shows -10000..10000 with the value -CurrentX, so a thumb moving right lowers
    // CurrentX.
    EXPECT_EQ(h->minimum(), -10000);
    EXPECT_EQ(h->maximum(), 10000);
    EXPECT_EQ(h->value(), -view->view.CurrentX);
    EXPECT_EQ(v->value(), -view->view.CurrentY);

    // Moving the thumb right shows more of the east: the origin moves left.
    const int x = view->view.CurrentX;
    // One single step raises the bar's value by 10, which lowers CurrentX by 10.
    h->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(view->view.CurrentX, x - 10);
    // Setting the bar to -2500 sets CurrentX to 2500, and the view's own horizontal range reports
    // the same 2500.
    h->setValue(-2500);
    EXPECT_EQ(view->view.CurrentX, 2500);
    EXPECT_EQ(view->horizontalScroll().value, 2500);
    // Moving the vertical thumb down shows more of the south.
    const int y = view->view.CurrentY;
    v->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(view->view.CurrentY, y - 100);

    // Panning beyond an end widens the map's range; the bar follows.
    view->view.CurrentX = 12000;
    view->redrawScene();
    EXPECT_EQ(h->minimum(), -12000);
    EXPECT_EQ(h->value(), -12000);
    // The bar's maximum, 10000, maps back to CurrentX -10000, the far end of the widened range.
    h->setValue(h->maximum());
    EXPECT_EQ(view->view.CurrentX, -10000);

    // Without scroll bars the map takes the whole widget.
    view->view.ShowScrollBars = false;
    // syncWithView applies ShowScrollBars, hiding both bars and handing their space back to the
    // map surface.
    widget->syncWithView();
    EXPECT_FALSE(h->isVisible());
    EXPECT_FALSE(v->isVisible());
    EXPECT_EQ(view->surface().width, widget->width());
    EXPECT_EQ(view->surface().height, widget->height());
    view->view.ShowScrollBars = true;
    widget->syncWithView();
    EXPECT_TRUE(h->isVisible());
    EXPECT_EQ(QSize(view->surface().width, view->surface().height), widget->mapArea().size());
    EXPECT_LT(view->surface().width, widget->width());
}

TEST_F(MapWidgetTest, ThePointerFollowsTheMap)
{
    const QRect area = widget->mapArea();
    struct Case
    {
        QPoint at;
        MapPointer pointer;
    };
    // Points within a few pixels of an edge or corner of the map area choose the pan pointer for
    // that direction.
    const Case cases[] = {
        {{5, 5}, MapPointer::PanNW},
        {{area.center().x(), 10}, MapPointer::PanUp},
        {{area.right() - 5, area.center().y()}, MapPointer::PanRight},
        {{area.right() - 5, area.bottom() - 5}, MapPointer::PanSE},
        {{10, area.bottom() - 20}, MapPointer::PanSW},
    };
    for (const Case &c : cases) {
        hover(c.at);
        ASSERT_EQ(view->pointer(), c.pointer) << c.at.x() << "," << c.at.y();
        const QCursor shown = widget->mapCursor();
        const CursorPicture drawn = DrawPanCursor(c.pointer);
        // Each pan pointer is shown as a bitmap cursor whose hot spot and pixels match what
        // DrawPanCursor draws for it.
        EXPECT_EQ(shown.shape(), Qt::BitmapCursor);
        EXPECT_EQ(shown.hotSpot(), drawn.hotSpot);
        EXPECT_EQ(shown.pixmap().toImage(), drawn.pixmap.toImage());
    }
    // Away from the edges the pointer is the plain cross, and status slot 1 gets filled.
    hover(area.center());
    EXPECT_EQ(widget->mapCursor().shape(), Qt::CrossCursor);
    EXPECT_FALSE(view->statusText(1).isEmpty());
    // The scroll bars keep the ordinary pointer.
    EXPECT_EQ(widget->horizontalScrollBar()->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(MapWidgetTest, ThePopUpChooserGetsTheItemsAndTheChosenCommandRuns)
{
    std::vector<PopupItem> offered;
    QPoint offeredAt;
    std::optional<PopupCommand> answer = PopupCommand::CenterHere;
    // The chooser replaces the real pop-up menu: it records what was offered and returns the
    // answer, where an empty optional means the menu was dismissed.
    widget->choosePopup = [&](QPoint at, const std::vector<PopupItem> &items) {
        offeredAt = at;
        offered = items;
        return answer;
    };
    // The caption hook is applied to each item before it is offered; only CenterHere is renamed,
    // so offered[4] shows that the hook's text reached the chooser.
    widget->popupCaption = [](PopupCommand command, const QString &caption) {
        return command == PopupCommand::CenterHere ? QStringLiteral("Ici") : caption;
    };

    const QPoint p = widget->mapArea().center() + QPoint(60, -40);
    const int x = view->view.CurrentX;
    const int y = view->view.CurrentY;
    QTest::mouseClick(widget.get(), Qt::RightButton, Qt::NoModifier, p);
    // The items offered must match MapPopupMenu for the current menu state, item for item in count
    // and order.
    const std::vector<PopupItem> items = MapPopupMenu(view->menus(), false);
    ASSERT_EQ(offered.size(), items.size());
    EXPECT_EQ(offeredAt, p);
    EXPECT_EQ(offered[0].caption, items[0].caption);
    EXPECT_FALSE(offered[0].enabled);   // nothing is selected to edit
    EXPECT_EQ(offered[4].command, PopupCommand::CenterHere);
    EXPECT_EQ(offered[4].caption, QStringLiteral("Ici"));
    // CenterHere moves the clicked pixel to the origin: CurrentX changes by OriginX - p.x(), so if
    // p lies 60 pixels right of OriginX, CurrentX drops by 60.
    EXPECT_EQ(view->view.CurrentX, x + view->view.OriginX - p.x());
    EXPECT_EQ(view->view.CurrentY, y + view->view.OriginY - p.y());

    // Measuring shows the pencil; activating the window ends it.
    answer = PopupCommand::Measure;
    QTest::mouseClick(widget.get(), Qt::RightButton, Qt::NoModifier, p);
    ASSERT_TRUE(view->measuring());
    EXPECT_EQ(widget->mapCursor().hotSpot(), DrawPencilCursor().hotSpot);
    EXPECT_EQ(widget->mapCursor().pixmap().toImage(), DrawPencilCursor().pixmap.toImage());
    // A WindowActivate event sent straight to the widget ends measuring and brings back the cross
    // pointer.
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(widget.get(), &activate);
    EXPECT_FALSE(view->measuring());
    EXPECT_EQ(widget->mapCursor().shape(), Qt::CrossCursor);

    // Dismissing the menu runs nothing.
    answer.reset();
    const int before = view->view.CurrentX;
    QTest::mouseClick(widget.get(), Qt::RightButton, Qt::NoModifier, p);
    EXPECT_EQ(view->view.CurrentX, before);
    EXPECT_FALSE(view->measuring());
}

TEST_F(MapWidgetTest, AChosenItemThatWasDisabledRunsNothing)
{
    std::optional<PopupCommand> answer;
    bool pasteOffered = true;
    // The chooser records whether Paste Here was offered enabled, but returns its answer whatever
    // the item's state.
    widget->choosePopup = [&](QPoint, const std::vector<PopupItem> &items) {
        for (const PopupItem &item : items)
            if (item.command == PopupCommand::PasteHere)
                pasteOffered = item.enabled;
        return answer;
    };
    // The VOR goes to the clipboard; clicking a building then disables pasting.
    QTest::mouseClick(widget.get(), Qt::LeftButton, Qt::NoModifier, at(800, -300));
    ASSERT_EQ(d.doc.selection.selected(ObjectKind::Vor), 1);
    answer = PopupCommand::CopyObject;
    // Answering CopyObject puts the selected VOR on the clipboard, which turns the view's
    // popupPasteHere flag on.
    QTest::mouseClick(widget.get(), Qt::RightButton, Qt::NoModifier, at(800, -300));
    ASSERT_TRUE(view->menus().popupPasteHere);
    QTest::mouseClick(widget.get(), Qt::LeftButton, Qt::NoModifier, at(-150, 300));
    ASSERT_FALSE(view->menus().popupPasteHere);

    answer = PopupCommand::PasteHere;
    // Paste Here is answered while it is offered disabled; the VOR count staying at 1 shows that
    // nothing was pasted.
    QTest::mouseClick(widget.get(), Qt::RightButton, Qt::NoModifier, at(600, -300));
    EXPECT_FALSE(pasteOffered);
    EXPECT_EQ(d.doc.count(ObjectKind::Vor), 1);
}

TEST_F(MapWidgetTest, ActivatingTheWindowAroundTheMapEndsMeasuring)
{
    MapView inner(d.doc, d.sink, prompter);
    QWidget window;
    // The map is a child of window, which owns it and deletes it with itself.
    auto *map = new MapWidget(inner, &window);
    map->setGeometry(0, 0, 300, 200);
    window.resize(300, 200);
    inner.view.ZoomFactor = 0;
    inner.graphMain();
    // Another top-level window is made active first, so that activating window afterwards is a
    // real change of activation.
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    // Measuring starts while window is still inactive; only its later activation may end it.
    inner.toggleMeasure();
    ASSERT_TRUE(inner.measuring());

    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_FALSE(inner.measuring());
}

TEST_F(MapWidgetTest, AHookSetBeforeTheWidgetStillRuns)
{
    int calls = 0;
    MapView other(d.doc, d.sink, prompter);
    // The hook is set on the view before any widget exists for it; the widget built next must
    // leave it working.
    other.imageChanged = [&calls] { ++calls; };
    // second is declared after other, so it is destroyed before the view it was built on.
    MapWidget second(other);
    second.resize(300, 200);
    other.view.ZoomFactor = 0;
    other.graphMain();
    EXPECT_GE(calls, 1);
}

TEST(MapCursorPictures, EachPanArrowPointsTowardsItsEdgeWithTheHotSpotAtItsTip)
{
    struct Case
    {
        MapPointer pointer;
        int dx, dy;   // direction from the centre: -1, 0 or +1
    };
    const Case cases[] = {
        {MapPointer::PanNW, -1, -1},  {MapPointer::PanUp, 0, -1},  {MapPointer::PanNE, 1, -1},
        {MapPointer::PanLeft, -1, 0}, {MapPointer::PanRight, 1, 0}, {MapPointer::PanSW, -1, 1},
        {MapPointer::PanDown, 0, 1},  {MapPointer::PanSE, 1, 1},
    };
    // The middle pixel of the square cursor picture, from which each arrow's direction is
    // measured.
    const QPoint centre(MapCursorSize / 2, MapCursorSize / 2);
    // An offset of more than 2 pixels counts as a direction, anything within ±2 as centred: 3
    // gives 1, -1 gives 0, -5 gives -1.
    auto side = [](int d) { return d > 2 ? 1 : d < -2 ? -1 : 0; };
    for (const Case &c : cases) {
        const CursorPicture p = DrawPanCursor(c.pointer);
        ASSERT_EQ(p.pixmap.size(), QSize(MapCursorSize, MapCursorSize));
        const QPoint d = p.hotSpot - centre;
        EXPECT_EQ(side(d.x()), c.dx) << int(c.pointer);
        EXPECT_EQ(side(d.y()), c.dy) << int(c.pointer);
        // The hot spot sits at least 12 pixels from the centre, out at the arrow's tip.
        EXPECT_GE(std::hypot(d.x(), d.y()), 12.0) << int(c.pointer);   // out at the tip
        const QImage image = p.pixmap.toImage();
        // Both the hot spot and the centre pixel are opaque, so the arrow is drawn through them.
        EXPECT_GT(qAlpha(image.pixel(p.hotSpot)), 0) << int(c.pointer);
        EXPECT_GT(qAlpha(image.pixel(centre)), 0) << int(c.pointer);
        // The corner opposite the arrow stays clear.
        const QPoint far(c.dx > 0 ? 1 : c.dx < 0 ? MapCursorSize - 2 : centre.x(),
                         c.dy > 0 ? 1 : c.dy < 0 ? MapCursorSize - 2 : centre.y());
        if (c.dx != 0 && c.dy != 0) {
            EXPECT_EQ(qAlpha(image.pixel(far)), 0) << int(c.pointer);
        }
    }
    // Crosshair has no drawn picture; the widget shows Qt::CrossCursor for it, as the pointer test
    // checks.
    EXPECT_TRUE(DrawPanCursor(MapPointer::Crosshair).pixmap.isNull());

    const CursorPicture pencil = DrawPencilCursor();
    // The pencil's hot spot lies within 8 pixels of the left and bottom edges, at the pencil's
    // point.
    EXPECT_LT(pencil.hotSpot.x(), 8);
    EXPECT_GT(pencil.hotSpot.y(), MapCursorSize - 8);
    EXPECT_GT(qAlpha(pencil.pixmap.toImage().pixel(pencil.hotSpot)), 0);

    // A strip of the drawn pointers, hot spots marked in red, for a person to look at.
    QPixmap strip(10 * 40, 40);
    strip.fill(QColor(0, 0, 96));
    QPainter painter(&strip);
    int x = 4;
    for (const Case &c : cases) {
        const CursorPicture p = DrawPanCursor(c.pointer);
        painter.drawPixmap(x, 4, p.pixmap);
        painter.fillRect(x + p.hotSpot.x(), 4 + p.hotSpot.y(), 1, 1, Qt::red);
        x += 40;
    }
    painter.drawPixmap(x, 4, pencil.pixmap);
    painter.fillRect(x + pencil.hotSpot.x(), 4 + pencil.hotSpot.y(), 1, 1, Qt::red);
    painter.end();
    QLabel label;
    // Doubled in size so single pixels can be told apart in the saved screenshot.
    label.setPixmap(strip.scaled(strip.size() * 2));
    label.resize(label.sizeHint());
    testsupport::saveScreenshot(&label, QStringLiteral("map_widget_cursors"));
}

} // namespace
