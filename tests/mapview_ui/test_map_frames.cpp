// The map in the real window draws from its cached layers: the picture on the
// screen after drags, key moves and every kind of change (an editor's OK, undo
// and redo, the view, the display switches, the colour scheme, the background
// map) is compared pixel for pixel with a full redraw of the same state.

#include "WindowFixture.h"

#include "../mapview/MapTestSupport.h"

#include "DialogTestSupport.h"
#include "GuiSupport.h"

#include "MapWidget.h"

#include "mapview/SceneGeometry.h"
#include "mapview/ScenePainter.h"
#include "mapview/session/DesignSession.h"

#include <QDialog>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QWheelEvent>

#include <optional>

using namespace windowtest;

namespace {

struct MapFrames : WindowFixture, ::testing::Test
{
    MapFrames() { open(example()); }

    DesignSession &session() { return window.session(); }
    SceneryDocument &doc() { return session().document(); }
    MapView &map() { return session().map(); }
    MapWidget &widget() { return *window.mapWidget(); }

    // What the screen shows once the events waiting now are handled.
    QImage shown()
    {
        QApplication::processEvents();
        return widget().grab(widget().mapArea()).toImage().convertToFormat(QImage::Format_RGB32);
    }
    // The map drawn whole, background picture included, with the object being
    // dragged left out and its inverted symbol on top.
    QImage fullRedraw(std::optional<ScenePainter::Omit> dragged = {})
    {
        const QSize size(map().surface().width, map().surface().height);
        QImage image(size, QImage::Format_RGB32);
        QPainter painter(&image);
        OutlineStore outlines;
        ScenePainter scene(painter, doc(), map().view, map().display, size, outlines);
        std::function<void(QPainter &)> background;
        if (map().drawBackgroundMap)
            background = [this](QPainter &p) { map().drawBackgroundMap(p, map().view); };
        scene.redrawScene(background, dragged);
        if (dragged)
            scene.drawObject(dragged->kind, dragged->number, mapcolour::Selection, DrawMode::Invert);
        return image;
    }
    // Pixels of the screen that differ from a full redraw; a picture of them is kept.
    int differences(const QString &name, std::optional<ScenePainter::Omit> dragged = {})
    {
        return maptest::countDifferences(shown(), fullRedraw(dragged), QStringLiteral("frame-differences-") + name);
    }
    QPoint pixelOf(ObjectKind kind, int n)
    {
        return LocalToScreen(map().view, ObjectPosition(doc(), kind, n)).toPoint();
    }
    void selectByClick(ObjectKind kind, int n)
    {
        QTest::mouseClick(&widget(), Qt::LeftButton, Qt::NoModifier, pixelOf(kind, n));
        ASSERT_EQ(doc().selection.selected(kind), n);
    }
    void wheel(int angle)
    {
        const QPointF p(200, 200);
        QWheelEvent e(p, widget().mapToGlobal(p), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&widget(), &e);
    }
    // A background picture: a drawn field under the airfield.
    void showBackground()
    {
        QImage picture(400, 300, QImage::Format_RGB32);
        picture.fill(qRgb(60, 90, 40));
        {
            QPainter p(&picture);
            p.fillRect(40, 40, 160, 90, qRgb(120, 110, 70));
            p.fillRect(220, 150, 140, 110, qRgb(40, 70, 120));
        }
        const QString path = dir.filePath(QStringLiteral("field.png"));
        ASSERT_TRUE(picture.save(path));
        BackgroundMapChoice choice;
        choice.picture = ReadBackgroundPicture(path);
        choice.scale = 10;
        choice.offsetX = -1500;
        choice.offsetY = -1000;
        session().backgroundMap().apply(choice);
    }
};

} // namespace

TEST_F(MapFrames, DraggingWithTheMouseOverTheAirfieldShowsWhatAFullRedrawShows)
{
    showBackground();
    map().zoomIn();
    const ObjectKind kind = ObjectKind::P3d;
    const int n = 1;
    selectByClick(kind, n);
    EXPECT_EQ(differences(QStringLiteral("selected")), 0);
    const int draws = map().sceneDrawCount();

    // Press on the selection and drag it over the runway, buildings and roads.
    QPoint at = pixelOf(kind, n);
    QTest::mousePress(&widget(), Qt::LeftButton, Qt::NoModifier, at);
    for (int step = 0; step < 10; ++step) {
        at += step == 0 ? QPoint(3, 2) : QPoint(-23, 11);
        QTest::mouseMove(&widget(), at);
        ASSERT_TRUE(map().dragging());
        EXPECT_EQ(differences(QStringLiteral("drag-%1").arg(step), ScenePainter::Omit{kind, n}), 0) << step;
    }
    testsupport::saveScreenshot(&window, QStringLiteral("map-frame-dragging"));
    QTest::mouseRelease(&widget(), Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_FALSE(map().dragging());
    EXPECT_EQ(differences(QStringLiteral("dropped")), 0);

    // Key moves and turns of the selection.
    for (int key : {Qt::Key_Right, Qt::Key_Up, Qt::Key_F7, Qt::Key_F8}) {
        const Qt::KeyboardModifiers modifiers =
            key == Qt::Key_F7 || key == Qt::Key_F8 ? Qt::NoModifier : Qt::ControlModifier;
        QTest::keyClick(&widget(), Qt::Key(key), modifiers);
        EXPECT_EQ(differences(QStringLiteral("key-%1").arg(key)), 0) << key;
    }
    EXPECT_EQ(map().sceneDrawCount(), draws);
    testsupport::saveScreenshot(&window, QStringLiteral("map-frame-after-moves"));
}

TEST_F(MapFrames, EveryKindOfChangeReachesThePicture)
{
    showBackground();
    selectByClick(ObjectKind::Bat, 1);
    QTest::keyClick(&widget(), Qt::Key_Right, Qt::ControlModifier);
    QTest::keyClick(&widget(), Qt::Key_Right, Qt::ControlModifier);
    ASSERT_EQ(differences(QStringLiteral("moved")), 0);

    struct Change
    {
        const char *name;
        std::function<void()> make;
    };
    const std::vector<Change> changes = {
        {"another-selection", [&] { selectByClick(ObjectKind::Pis, 1); }},
        {"undo-of-the-unselected-building", [&] { window.run(ActionId::EditUndo); }},
        {"redo", [&] { window.run(ActionId::EditRedo); }},
        {"editor-ok",
         [&] {
             selectByClick(ObjectKind::Bat, 2);
             testsupport::whenModalOpens([&](QWidget *w) {
                 auto *d = qobject_cast<QDialog *>(w);
                 ASSERT_NE(d, nullptr);
                 auto *length = d->findChild<QLineEdit *>(QStringLiteral("TextLongueur"));
                 ASSERT_NE(length, nullptr);
                 length->setText(QStringLiteral("180"));
                 for (QPushButton *b : d->findChildren<QPushButton *>())
                     if (b->text() == QStringLiteral("&Ok")) {
                         QTest::mouseClick(b, Qt::LeftButton);
                         break;
                     }
                 if (d->isVisible()) {
                     ADD_FAILURE() << "the building editor stayed open";
                     d->reject();
                 }
             });
             QTest::keyClick(&widget(), Qt::Key_Return);
         }},
        {"wheel-zoom", [&] { wheel(120); wheel(120); wheel(-120); }},
        {"scroll-bar", [&] {
             QScrollBar *bar = widget().horizontalScrollBar();
             bar->setValue(bar->value() + 3 * bar->singleStep());
         }},
        {"arrow-pan", [&] { QTest::keyClick(&widget(), Qt::Key_Left); }},
        {"display-switch", [&] {
             prefs.ShowRoads = false;
             prefs.ShowPolygons = false;
             session().preferencesChanged();
         }},
        {"colour-scheme", [&] {
             prefs.ColorScheme = 1;
             session().preferencesChanged();
         }},
        {"background-slide", [&] { QTest::keyClick(&widget(), Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier); }},
        {"background-hidden", [&] { session().backgroundMap().hide(); }},
        {"key-move-after-all", [&] { QTest::keyClick(&widget(), Qt::Key_Down, Qt::ShiftModifier); }},
    };
    for (const Change &c : changes) {
        const QImage before = shown();
        c.make();
        const QString name = QString::fromLatin1(c.name);
        EXPECT_EQ(differences(name), 0) << c.name;
        EXPECT_NE(shown(), before) << c.name << " changed nothing on the screen";
    }
    testsupport::saveScreenshot(&window, QStringLiteral("map-frame-after-changes"));
}

TEST_F(MapFrames, ABurstOfWheelNotchesIsDrawnOnceAtTheLastZoom)
{
    (void)shown();
    const int draws = map().sceneDrawCount();
    const double zoom = map().view.ZoomFactor;
    for (int i = 0; i < 4; ++i)
        wheel(120);
    EXPECT_EQ(map().sceneDrawCount(), draws);   // nothing drawn while the notches come
    EXPECT_EQ(differences(QStringLiteral("wheel-burst")), 0);
    EXPECT_EQ(map().sceneDrawCount(), draws + 1);
    EXPECT_LT(map().view.ZoomFactor, zoom);
}
