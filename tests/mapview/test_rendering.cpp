#include "MapTestSupport.h"
#include "SampleAirfield.h"

#include "mapview/RenderDesign.h"
#include "designfile/DesignReader.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <QFileInfo>

#include <vector>
#include <cmath>
#include <numbers>
#include <iostream>

using namespace veldrin;
using namespace maptest;

TEST(Rendering, SampleAirfieldInEverySchemeIsKeptForViewing)
{
    Design d;
    fillSampleAirfield(d);
    for (int scheme = 0; scheme < ColorSchemeCount; ++scheme) {
        MapDisplay display;
        display.colorScheme = scheme;
        const QImage image = RenderDesign(d.doc, QSize(1280, 960), display);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.pixel(2, 2), SetColorScheme(scheme).background.rgb());
        std::cout << "rendered: " << keepImage(image, QStringLiteral("sample-airfield-scheme%1").arg(scheme)).toStdString()
                  << "\n";
    }
}

namespace {

// The smallest rectangle of whole pixels around the screen points of local points.
QRect pixelBounds(const Map &m, const std::vector<QPointF> &local)
{
    double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
    for (const QPointF &p : local) {
        const QPointF s = m.at(p.x(), p.y());
        left = std::min(left, s.x());
        right = std::max(right, s.x());
        top = std::min(top, s.y());
        bottom = std::max(bottom, s.y());
    }
    return QRect(QPoint(int(std::lround(left)), int(std::lround(top))),
                 QPoint(int(std::lround(right)), int(std::lround(bottom))));
}

// The corners of a building's outline in local metres (length along the
// compass heading).
std::vector<QPointF> buildingCorners(double x, double y, double length, double width, double heading)
{
    const double h = heading * std::numbers::pi / 180;
    const QPointF u(std::sin(h) * length / 2, std::cos(h) * length / 2);
    const QPointF v(std::cos(h) * width / 2, -std::sin(h) * width / 2);
    const QPointF c(x, y);
    return {c + u + v, c + u - v, c - u - v, c - u + v};
}

// The bounds of a colour's pixels inside a rectangle of the image.
QRect boundsWithin(const QImage &image, const QRect &area, const QColor &colour)
{
    return colourBounds(image.copy(area), colour).translated(area.topLeft());
}

bool near(const QRect &a, const QRect &b, int slack)
{
    return std::abs(a.left() - b.left()) <= slack && std::abs(a.top() - b.top()) <= slack
           && std::abs(a.right() - b.right()) <= slack && std::abs(a.bottom() - b.bottom()) <= slack;
}

std::string describe(const QRect &r)
{
    return QStringLiteral("(%1, %2) to (%3, %4)").arg(r.left()).arg(r.top()).arg(r.right()).arg(r.bottom()).toStdString();
}

} // namespace

// The apron area at 0.8 m a pixel, building 2 selected: every object where the
// view puts it, in its colour.
TEST(Rendering, SampleAirfieldCloseUp)
{
    Design d;
    fillSampleAirfield(d);
    Map m(d, 1280, 960, viewAt(640 + 0, 480 + 250, 0.8));
    SelectObject(d.doc, ObjectKind::Bat, 2);
    m.map.redrawScene();
    const QImage image = m.map.image();
    std::cout << "rendered: " << keepImage(image, QStringLiteral("sample-airfield-close-up")).toStdString() << "\n";
    ASSERT_EQ(image.size(), QSize(1280, 960));
    const MapPalette palette = SetColorScheme(0);
    auto at = [&](double x, double y) { return image.pixel(m.at(x, y).toPoint()); };

    EXPECT_EQ(image.pixel(2, 2), palette.background.rgb());
    // The runway along y = 0, 45 m wide, filled on both sides of its centre line.
    EXPECT_EQ(at(-400, -15), mapcolour::RunwayFill.rgb());
    EXPECT_EQ(at(400, 15), mapcolour::RunwayFill.rgb());
    EXPECT_EQ(at(-400, -40), palette.background.rgb());
    // The two taxiways, 20 m wide, from the runway to the apron.
    EXPECT_EQ(at(-195, 70), palette.taxi.rgb());
    EXPECT_EQ(at(205, 70), palette.taxi.rgb());
    EXPECT_EQ(at(-220, 70), palette.background.rgb());
    // The apron's edges: those ending at a flagged point in the taxi colour.
    EXPECT_EQ(at(-100, 400), mapcolour::PolygonEdge.rgb());   // to point 4, not flagged
    EXPECT_EQ(at(-300, 250), mapcolour::PolygonEdge.rgb());   // closing edge, point 1 not flagged
    EXPECT_EQ(at(-100, 120), palette.taxi.rgb());            // to point 2, flagged
    EXPECT_EQ(at(300, 250), palette.taxi.rgb());             // to point 3, flagged
    // The dotted line and the dotted line of 3D objects above the apron.
    EXPECT_GT(countColour(image, pixelBounds(m, {{-300, 452}, {300, 448}}), mapcolour::Line), 100);
    EXPECT_GT(countColour(image, pixelBounds(m, {{-300, 502}, {300, 498}}), mapcolour::ObjectLine), 100);

    // Building 1, unselected: its outline where the transform puts it, hatched.
    const QRect building1 = pixelBounds(m, buildingCorners(-150, 300, 120, 60, 0));
    const QRect drawn1 = colourBounds(image, mapcolour::Building);
    EXPECT_TRUE(near(drawn1, building1, 1)) << describe(drawn1) << " instead of " << describe(building1);
    EXPECT_GT(countColour(image, building1, mapcolour::Building), 400);   // the outline and its hatching
    EXPECT_GT(countColour(image, building1, palette.background), 2000);  // transparent between the hatches
    // Building 2, selected: turned 30 degrees, in the selection colour and nothing else.
    const QRect building2 = pixelBounds(m, buildingCorners(150, 300, 80, 40, 30));
    const QRect drawn2 = colourBounds(image, mapcolour::Selection);
    EXPECT_TRUE(near(drawn2, building2, 1)) << describe(drawn2) << " instead of " << describe(building2);
    EXPECT_GT(countColour(image, building2, mapcolour::Selection), 300);
    EXPECT_EQ(countColour(image, building2, mapcolour::Building), 0);
    // A turned rectangle leaves the corners of its bounding box empty.
    EXPECT_EQ(image.pixel(building2.topLeft() + QPoint(2, 2)), palette.background.rgb());

    // The catalogue 3D object at (0, 250), hatched in its colour; the macro object
    // (its file is not there) a square of 10 m around its pixel.
    EXPECT_GT(countColour(image, pixelBounds(m, {{-40, 210}, {40, 290}}), mapcolour::CatalogueObject), 50);
    EXPECT_EQ(at(400, 300), mapcolour::MacroObject.rgb());
    EXPECT_EQ(at(395, 305), palette.background.rgb());
    const QRect square = pixelBounds(m, {{390, 310}, {410, 290}});
    const QRect drawnSquare = boundsWithin(image, square.adjusted(-10, -10, 10, 10), mapcolour::MacroObject);
    EXPECT_TRUE(near(drawnSquare, square, 1)) << describe(drawnSquare) << " instead of " << describe(square);
    EXPECT_GT(countColour(image, square, mapcolour::MacroObject), 70);   // four sides of 25 pixels
    // The three dynamic objects and the fuel area.
    for (const QPointF &dyn : {QPointF(-100, 200), QPointF(0, 180), QPointF(100, 200)})
        EXPECT_GT(countColour(image, pixelBounds(m, {dyn - QPointF(12, 12), dyn + QPointF(12, 12)}),
                              mapcolour::DynamicObject), 3)
            << dyn.x();
    EXPECT_GT(countColour(image, pixelBounds(m, {{249, 201}, {251, 199}}), mapcolour::Fuel), 0);   // its centre
    // Its box, 100 m a side (the apron's edge covers part of its east side).
    const QRect fuel = pixelBounds(m, {{200, 250}, {300, 150}});
    const QRect drawnFuel = boundsWithin(image, fuel.adjusted(-20, -20, 20, 20), mapcolour::Fuel);
    EXPECT_TRUE(near(drawnFuel, fuel, 1)) << describe(drawnFuel) << " instead of " << describe(fuel);
    EXPECT_GT(countColour(image, fuel, mapcolour::Fuel), 300);
}

// The western runway end at 1 m a pixel: stopway, displaced threshold, lights,
// the ILS feather and the inner and middle markers.
TEST(Rendering, RunwayEndCloseUp)
{
    Design d;
    fillSampleAirfield(d);
    Map m(d, 1280, 960, viewAt(640 + 1100, 480, 1.0));
    const QImage image = m.map.image();
    std::cout << "rendered: " << keepImage(image, QStringLiteral("runway-end-close-up")).toStdString() << "\n";
    ASSERT_EQ(image.size(), QSize(1280, 960));
    const MapPalette palette = SetColorScheme(0);
    auto at = [&](double x, double y) { return image.pixel(m.at(x, y).toPoint()); };

    // The runway ends at x = -1000: filled east of it, nothing filled west of it.
    EXPECT_EQ(at(-950, 15), mapcolour::RunwayFill.rgb());
    EXPECT_EQ(at(-500, -15), mapcolour::RunwayFill.rgb());
    const QRect westOfTheEnd = pixelBounds(m, {{-1740, 480}, {-1003, -480}});
    EXPECT_EQ(countColour(image, westOfTheEnd, mapcolour::RunwayFill), 0);
    // The 150 m stopway beyond it: its two long sides and its far side in the
    // stopway colour, not filled.
    EXPECT_GT(countColour(image, pixelBounds(m, {{-1140, 24}, {-1010, 21}}), mapcolour::Stopway), 100);
    EXPECT_GT(countColour(image, pixelBounds(m, {{-1140, -21}, {-1010, -24}}), mapcolour::Stopway), 100);
    EXPECT_GT(countColour(image, pixelBounds(m, {{-1152, 18}, {-1148, 5}}), mapcolour::Stopway), 10);
    EXPECT_EQ(at(-1075, 15), palette.background.rgb());
    // The displaced threshold 200 m inside the end: a line across the runway.
    EXPECT_EQ(at(-800, 15), palette.runway.rgb());
    EXPECT_EQ(at(-800, -15), palette.runway.rgb());
    // VASI bars near the threshold reach beyond the runway's sides; the approach
    // lights lie west of the end.
    EXPECT_GT(countColour(image, pixelBounds(m, {{-800, 40}, {-600, 23}}), mapcolour::LightBar), 10);
    EXPECT_GT(countColour(image, pixelBounds(m, {{-1740, 60}, {-1003, -60}}), mapcolour::LightBar), 150);
    // The ILS feather from the threshold outward.
    EXPECT_GT(countColour(image, pixelBounds(m, {{-1740, 40}, {-800, -40}}), mapcolour::Ils), 300);
    EXPECT_EQ(countColour(image, pixelBounds(m, {{-700, 40}, {-400, -40}}), mapcolour::Ils), 0);
    // The inner marker 100 m and the middle marker 926 m out from the displaced
    // threshold, as two rings of 3 and 5 pixels.
    EXPECT_GT(countColour(image, pixelBounds(m, {{-906, 6}, {-894, -6}}), mapcolour::InnerMarker), 10);
    EXPECT_GT(countColour(image, pixelBounds(m, {{-1732, 6}, {-1720, -6}}), mapcolour::MiddleMarker), 10);
    // The NDB at (-600, 300) and the edges of the grass polygon south of the runway.
    EXPECT_GT(countColour(image, pixelBounds(m, {{-614, 314}, {-586, 286}}), mapcolour::Ndb), 20);
    EXPECT_GT(countColour(image, pixelBounds(m, {{-900, -120}, {-450, -480}}), mapcolour::PolygonEdge), 300);
    EXPECT_EQ(countColour(image, pixelBounds(m, {{-1740, 480}, {-1003, 30}}), mapcolour::PolygonEdge), 0);
}

TEST(Rendering, ExampleDesignsAreKeptForViewing)
{
    const QDir examples(testsupport::sourcePath(QStringLiteral("examples")));
    const QStringList designs = examples.entryList({QStringLiteral("*.vdn")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(designs.isEmpty());
    for (const QString &name : designs) {
        SceneryDocument doc;
        testsupport::RecordingSink sink;
        LoadOptions options;
        options.autoBackup = false;
        const LoadResult r = LectureFileVdn(doc, DesignLocation::ofFile(examples.filePath(name)), options, sink);
        ASSERT_TRUE(r.fileRead) << name.toStdString();
        for (int scheme : {0, 1}) {
            MapDisplay display;
            display.colorScheme = scheme;
            display.showExclude = display.showFlatten = scheme == 1;
            ViewState view;
            const QImage image = RenderDesign(doc, QSize(1280, 960), display, &view);
            EXPECT_GT(view.ZoomFactor, 0);
            // Something besides the background and the grid was drawn.
            EXPECT_GT(countColour(image, image.rect(), mapcolour::RunwayFill) + countColour(image, image.rect(), mapcolour::PolygonEdge), 0);
            const QString kept = keepImage(image, QFileInfo(name).completeBaseName() + QStringLiteral("-scheme%1").arg(scheme));
            std::cout << "rendered: " << kept.toStdString() << "\n";
        }
    }
}
