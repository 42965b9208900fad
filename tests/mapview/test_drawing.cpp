#include "MapTestSupport.h"
#include "SampleAirfield.h"

#include "mapview/RenderDesign.h"
#include "mapview/ScenePainter.h"

#include <QPainter>
#include <gtest/gtest.h>
#include <iostream>

using namespace veldrin;
using namespace maptest;

namespace {

// Draws a design with a fixed view onto a new image.
QImage draw(const SceneryDocument &doc, const ViewState &view, QSize size, const MapDisplay &display = {})
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    OutlineStore outlines;
    ScenePainter(painter, doc, view, display, size, outlines).redrawScene();
    return image;
}

ViewState noGrid(ViewState v)
{
    v.ShowGrid = false;
    return v;
}

// Every cell, point and cache value of the design, for comparing before and after.
QString snapshot(const SceneryDocument &doc)
{
    QString out;
    for (ObjectKind kind : AllObjectKinds)
        for (int n = 1; n <= doc.count(kind); ++n) {
            const DesignObject *o = doc.object(kind, n);
            for (int r = 1; r <= o->rows.rowCount(); ++r)
                for (int c = 0; c <= o->rows.lastColumn(); ++c)
                    out += o->rows.text(r, c) + u'|';
            for (const LocalPoint &p : o->points)
                out += QStringLiteral("%1,%2,%3;").arg(p.x).arg(p.y).arg(p.z);
            out += QStringLiteral("%1,%2,%3,%4,%5\n").arg(o->cache.posX).arg(o->cache.posY).arg(o->cache.length)
                       .arg(o->cache.width).arg(o->cache.heading);
        }
    const Selection &s = doc.selection;
    out += QStringLiteral("sel %1 %2 %3 %4 modified %5").arg(s.any).arg(int(s.kind)).arg(s.number).arg(s.currentPoint)
               .arg(doc.modified);
    return out;
}

} // namespace

TEST(Drawing, RunwayFillAndOutlineAtTheirPlace)
{
    Design d;
    d.runway(0, 0, 400, 40, 90);  // 200 x 20 pixels at 2 m/pixel, centred on (200, 150)
    const ViewState v = noGrid(viewAt(200, 150, 2.0));
    const QImage image = draw(d.doc, v, QSize(400, 300));
    keepImage(image, QStringLiteral("runway-pixels"));
    const MapPalette scheme0 = SetColorScheme(0);
    EXPECT_EQ(image.pixel(150, 145), mapcolour::RunwayFill.rgb());
    EXPECT_EQ(image.pixel(250, 155), mapcolour::RunwayFill.rgb());
    EXPECT_EQ(image.pixel(150, 140), scheme0.runway.rgb());   // long side
    EXPECT_EQ(image.pixel(150, 160), scheme0.runway.rgb());
    EXPECT_EQ(image.pixel(100, 150), scheme0.runway.rgb());   // short side
    EXPECT_EQ(image.pixel(300, 145), scheme0.runway.rgb());
    EXPECT_EQ(image.pixel(150, 138), scheme0.background.rgb());
    EXPECT_EQ(image.pixel(90, 145), scheme0.background.rgb());
    // The centre circle: radius round(40 / 2 / 2) - 1 = 9.
    EXPECT_EQ(image.pixel(209, 150), scheme0.runway.rgb());

    MapDisplay noColour;
    noColour.showColor = false;
    EXPECT_EQ(draw(d.doc, v, QSize(400, 300), noColour).pixel(150, 145), scheme0.background.rgb());

    // Scheme 1: black runways on white.
    MapDisplay scheme1;
    scheme1.colorScheme = 1;
    const QImage white = draw(d.doc, v, QSize(400, 300), scheme1);
    EXPECT_EQ(white.pixel(150, 140), qRgb(0, 0, 0));
    EXPECT_EQ(white.pixel(150, 130), qRgb(255, 255, 255));
}

TEST(Drawing, FlaggedPolygonEdgesTakeTheTaxiColour)
{
    Design d;
    // Point 3 flagged: edge 2-3; point 1 flagged: the closing edge 3-1.
    d.shape(ObjectKind::Pol, {{0, 0, 1}, {100, 0, 0}, {100, 100, 1}});
    const ViewState v = noGrid(viewAt(50, 200, 1.0));
    for (int scheme = 0; scheme < 3; ++scheme) {
        MapDisplay display;
        display.colorScheme = scheme;
        const QImage image = draw(d.doc, v, QSize(300, 300), display);
        const QColor taxi = SetColorScheme(scheme).taxi;
        EXPECT_EQ(image.pixel(100, 200), mapcolour::PolygonEdge.rgb()) << scheme;  // edge 1-2
        EXPECT_EQ(image.pixel(150, 150), taxi.rgb()) << scheme;                  // edge 2-3
        EXPECT_EQ(image.pixel(100, 150), taxi.rgb()) << scheme;                  // closing edge
        // The point dots.
        EXPECT_EQ(image.pixel(151, 200), mapcolour::PolygonPoint.rgb()) << scheme;
    }
    MapDisplay noPoints;
    noPoints.showPoints = false;
    EXPECT_NE(draw(d.doc, v, QSize(300, 300), noPoints).pixel(151, 200), mapcolour::PolygonPoint.rgb());
}

TEST(Drawing, SelectedObjectsTakeTheSelectionColour)
{
    Design d;
    // 100 m long to the north, 50 m wide: 25 x 50 pixels at 2 m/pixel.
    const int b = d.building(0, 0, 100, 50, 0);
    const ViewState v = noGrid(viewAt(100, 100, 2.0));
    QImage image = draw(d.doc, v, QSize(200, 200));
    EXPECT_EQ(image.pixel(88, 110), mapcolour::Building.rgb());   // left side, x = 100 - 12.5
    EXPECT_EQ(image.pixel(95, 75), mapcolour::Building.rgb());    // north side
    SelectObject(d.doc, ObjectKind::Bat, b);
    image = draw(d.doc, v, QSize(200, 200));
    EXPECT_EQ(image.pixel(88, 110), mapcolour::Selection.rgb());
    EXPECT_GT(countColour(image, QRect(88, 76, 24, 48), mapcolour::Selection), 50);   // the hatching
    EXPECT_GT(countColour(image, QRect(88, 76, 24, 48), QColor(0, 0, 0)), 300);       // transparent between
}

TEST(Drawing, SelectedPolygonKeepsItsColoursAndMarksItsCurrentPoint)
{
    Design d;
    const int p = d.shape(ObjectKind::Pol, {{0, 50, 0}, {100, 50, 0}, {100, 150, 0}});
    const ViewState v = noGrid(viewAt(50, 250, 1.0));
    SelectObject(d.doc, ObjectKind::Pol, p);
    d.doc.selection.currentPoint = 2;
    QImage image = draw(d.doc, v, QSize(300, 300));
    EXPECT_EQ(image.pixel(100, 200), mapcolour::PolygonEdge.rgb());
    EXPECT_EQ(image.pixel(158, 200), mapcolour::Selection.rgb());   // the mark, radius 8 around (150, 200)
    // With polygons hidden the mark stays.
    MapDisplay hidden;
    hidden.showPolygons = false;
    image = draw(d.doc, v, QSize(300, 300), hidden);
    EXPECT_NE(image.pixel(100, 200), mapcolour::PolygonEdge.rgb());
    EXPECT_EQ(image.pixel(158, 200), mapcolour::Selection.rgb());
}

TEST(Drawing, GridLinesAndAxes)
{
    Design d;
    ViewState v = viewAt(100, 80, 10.0);  // grid every 1000 m = 100 pixels
    const QImage image = draw(d.doc, v, QSize(400, 300));
    const MapPalette p = SetColorScheme(0);
    EXPECT_GT(countColour(image, QRect(100, 0, 1, 300), p.gridAxisA), 100);
    EXPECT_GT(countColour(image, QRect(0, 80, 400, 1), p.gridAxisB), 100);
    for (int x : {0, 200, 300}) {
        const int n = countColour(image, QRect(x, 0, 1, 300), mapcolour::VerticalGrid);
        EXPECT_GT(n, 50) << x;
        EXPECT_LT(n, 300) << x;   // dotted
    }
    EXPECT_EQ(countColour(image, QRect(150, 0, 1, 300), mapcolour::VerticalGrid), 0);
    EXPECT_GT(countColour(image, QRect(0, 180, 400, 1), mapcolour::HorizontalGrid), 100);
    EXPECT_GT(countColour(image, QRect(0, 280, 400, 1), mapcolour::HorizontalGrid), 100);

    // Without the grid only the two axes, dotted in the grid colours.
    v.ShowGrid = false;
    const QImage axes = draw(d.doc, v, QSize(400, 300));
    EXPECT_GT(countColour(axes, QRect(100, 0, 1, 300), mapcolour::VerticalGrid), 50);
    EXPECT_EQ(countColour(axes, QRect(200, 0, 1, 300), mapcolour::VerticalGrid), 0);
    EXPECT_GT(countColour(axes, QRect(0, 80, 400, 1), mapcolour::HorizontalGrid), 50);
}

// Point symbols are clipped at the edges of the surface, not at 1000 pixels, so
// wide surfaces show all of them.
TEST(Drawing, PointSymbolsNearTheEdgeOfAWideSurface)
{
    Design d;
    d.add(ObjectKind::Ndb, 1200, 0);   // 1200 pixels right of the left edge at 1 m/pixel
    d.add(ObjectKind::Vor, 1580, 100);
    d.add(ObjectKind::Ati, -3, 200);   // centre just left of the surface
    const ViewState v = noGrid(viewAt(0, 300, 1.0));
    const QImage image = draw(d.doc, v, QSize(1600, 400));
    EXPECT_GT(countColour(image, QRect(1180, 280, 40, 40), mapcolour::Ndb), 10);
    EXPECT_GT(countColour(image, QRect(1560, 180, 40, 40), mapcolour::Vor), 10);
    EXPECT_GT(countColour(image, QRect(0, 80, 20, 40), mapcolour::Atis), 5);
    std::cout << "rendered: " << keepImage(image, QStringLiteral("wide-surface-symbols")).toStdString() << "\n";
    // Far outside the surface nothing is drawn.
    Design far;
    far.add(ObjectKind::Ndb, 2000, 0);
    EXPECT_EQ(colourBounds(draw(far.doc, v, QSize(1600, 400)), mapcolour::Ndb), QRect());
}

TEST(Drawing, RoadStyles)
{
    Design d;
    const int line = d.road({{-100, 40, 0}, {100, 40, 0}}, 0);
    const int objects = d.road({{-100, 20, 0}, {100, 20, 0}}, 0);
    d.set(ObjectKind::Rte, objects, rows::rte::POLY3D, 1, Cell("HANGAR1"));
    d.road({{-100, -40, 0}, {100, -40, 0}}, 20, QStringLiteral("taxi"));   // 10 pixels at 2 m/pixel
    d.road({{-100, -80, 0}, {100, -80, 0}}, 8, QStringLiteral("FLEUVE"));
    d.road({{-100, -110, 0}, {100, -110, 0}}, 8, QStringLiteral("ROUTE"));
    (void)line;
    const ViewState v = noGrid(viewAt(100, 100, 2.0));
    const QImage image = draw(d.doc, v, QSize(200, 200));
    keepImage(image, QStringLiteral("road-styles"));
    const MapPalette p = SetColorScheme(0);

    // A line: yellow dots of width 1; a line of 3D objects: green.
    const int yellow = countColour(image, QRect(60, 80, 80, 1), mapcolour::Line);
    EXPECT_GT(yellow, 10);
    EXPECT_LT(yellow, 80);
    EXPECT_EQ(countColour(image, QRect(60, 79, 80, 1), mapcolour::Line), 0);
    EXPECT_GT(countColour(image, QRect(60, 90, 80, 1), mapcolour::ObjectLine), 10);

    // The taxiway: 10 pixels of colour T across, a yellow dotted line along.
    int across = 0;
    for (int y = 100; y < 140; ++y)
        if (image.pixel(75, y) == p.taxi.rgb())
            ++across;
    int dots = 0;
    for (int x = 60; x < 140; ++x)
        if (image.pixel(x, 120) == mapcolour::Line.rgb())
            ++dots;
    EXPECT_EQ(across + (image.pixel(75, 120) == mapcolour::Line.rgb() ? 1 : 0), 10);
    EXPECT_GT(dots, 10);

    // A river and another wide road: 4 pixels, no dotted line.
    EXPECT_EQ(image.pixel(75, 140), mapcolour::River.rgb());
    EXPECT_EQ(countColour(image, QRect(60, 136, 80, 8), mapcolour::Line), 0);
    EXPECT_EQ(image.pixel(75, 155), mapcolour::WideRoad.rgb());
}

TEST(Drawing, DynamicObjectSizesAndShapes)
{
    auto boundsOf = [](const QString &type, double heading) {
        Design d;
        const int n = d.add(ObjectKind::Dyn, 0, 0);
        d.set(ObjectKind::Dyn, n, rows::dyn::TYPE, 1, Cell(type));
        d.set(ObjectKind::Dyn, n, rows::dyn::ORIENTATION, 1, Cell(heading));
        return colourBounds(draw(d.doc, noGrid(viewAt(200, 200, 0.1)), QSize(400, 400)), mapcolour::DynamicObject);
    };
    const QRect cessna = boundsOf(QStringLiteral("CESSNA"), 0);
    const QRect learjet = boundsOf(QStringLiteral("LEARJET"), 0);
    // 10 units wide at 0.8 m: 80 pixels at 0.1 m/pixel; twice that for a Learjet.
    EXPECT_NEAR(cessna.width(), 81, 1);
    EXPECT_NEAR(learjet.width(), 2 * cessna.width() - 1, 2);
    EXPECT_NEAR(learjet.height(), 2 * cessna.height() - 1, 2);
    // Heading 90 turns the wings north-south.
    const QRect east = boundsOf(QStringLiteral("CESSNA"), 90);
    EXPECT_NEAR(east.height(), cessna.width(), 1);
    // A truck is a box of 4 by 9 units, longer than wide.
    const QRect truck = boundsOf(QStringLiteral("TRUCK"), 0);
    EXPECT_NEAR(truck.width(), 33, 1);
    EXPECT_NEAR(truck.height(), 73, 1);
    // Unknown types shrink to their centre.
    EXPECT_LE(boundsOf(QStringLiteral("UFO"), 0).width(), 1);
}

TEST(Drawing, VorDmeBox)
{
    for (const char *dme : {"O", "N"}) {
        Design d;
        const int n = d.add(ObjectKind::Vor, 0, 0);
        d.set(ObjectKind::Vor, n, rows::vor::DME, 1, Cell(dme));
        const QImage image = draw(d.doc, noGrid(viewAt(100, 100, 1.0)), QSize(200, 200));
        // The box's right side at x + 15; the hexagon reaches x + 14.
        const int box = countColour(image, QRect(115, 90, 1, 20), mapcolour::Vor);
        EXPECT_EQ(box > 0, QByteArray(dme) == "O") << dme;
        EXPECT_EQ(image.pixel(114, 100), mapcolour::Vor.rgb());
    }
}

TEST(Drawing, ExclusionAndFlattenAreasFollowTheirSwitches)
{
    Design d;
    d.doc.scene().set(rows::scene::EXCLUSION, 1, Cell("200"));
    d.doc.scene().set(rows::scene::EXCLUSION, 2, Cell("M"));
    d.doc.scene().set(rows::scene::EXCLUSION, 3, Cell("100"));
    d.doc.scene().set(rows::scene::EXCLUSION, 4, Cell("M"));
    d.doc.fs2000.flattenFlag = 1;
    const char *lat[] = {"N00 .05", "N00 .05", "S00 .05", "S00 .05"};
    const char *lon[] = {"W000 .05", "E000 .05", "E000 .05", "W000 .05"};
    for (int i = 0; i < 4; ++i) {
        d.doc.fs2000.flatLat[i] = QString::fromLatin1(lat[i]);
        d.doc.fs2000.flatLong[i] = QString::fromLatin1(lon[i]);
    }
    const ViewState v = noGrid(viewAt(200, 200, 1.0));
    EXPECT_EQ(colourBounds(draw(d.doc, v, QSize(400, 400)), mapcolour::SceneExclusion), QRect());
    MapDisplay shown;
    shown.showExclude = shown.showFlatten = true;
    const QImage image = draw(d.doc, v, QSize(400, 400), shown);
    keepImage(image, QStringLiteral("exclusion-and-flatten"));
    // The box of 200 by 100 m around the reference point, 4 pixels wide.
    const QRect box = colourBounds(image, mapcolour::SceneExclusion);
    EXPECT_NEAR(box.width(), 204, 2);
    EXPECT_NEAR(box.height(), 104, 2);
    EXPECT_NEAR(box.center().x(), 200, 1);
    // The flatten area: 0.05 minutes of latitude either side are about 92.6 m.
    const QRect flat = colourBounds(image, mapcolour::Flatten);
    EXPECT_NEAR(flat.height(), 2 * 92.6 + 4, 3);
}

// Drawing leaves the design exactly as it was: nothing is converted, completed or
// selected by it.
TEST(Drawing, DrawingDoesNotChangeTheDocument)
{
    Design d;
    fillSampleAirfield(d);
    const int p = d.shape(ObjectKind::Pol, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
    SelectObject(d.doc, ObjectKind::Pol, p);
    d.doc.selection.currentPoint = 0;
    d.doc.modified = false;
    const int pos = d.doc.appendObject(ObjectKind::Pos);  // a position without any placement
    (void)pos;
    const QString before = snapshot(d.doc);
    for (int scheme = 0; scheme < 3; ++scheme) {
        MapDisplay display;
        display.colorScheme = scheme;
        display.showExclude = display.showFlatten = true;
        RenderDesign(d.doc, QSize(800, 600), display);
        draw(d.doc, viewAt(400, 300, 0.5), QSize(800, 600), display);
    }
    EXPECT_EQ(snapshot(d.doc), before);
}

TEST(Drawing, InvertedDrawingTwiceRestoresThePixels)
{
    Design d;
    fillSampleAirfield(d);
    const ViewState v = viewAt(640, 480, 2.5);
    QImage image(1280, 960, QImage::Format_RGB32);
    QPainter painter(&image);
    OutlineStore outlines;
    ScenePainter scene(painter, d.doc, v, {}, image.size(), outlines);
    scene.redrawScene();
    const QImage before = image.copy();
    for (ObjectKind kind : {ObjectKind::Pis, ObjectKind::Bat, ObjectKind::P3d, ObjectKind::Dyn, ObjectKind::Fue,
                            ObjectKind::Vor, ObjectKind::Pos}) {
        scene.drawObject(kind, 1, mapcolour::Selection, DrawMode::Invert);
        EXPECT_NE(image, before) << int(kind);
        scene.drawObject(kind, 1, mapcolour::Selection, DrawMode::Invert);
        EXPECT_EQ(image, before) << int(kind);
    }
    scene.drawPointMarker(ObjectKind::Pol, 1, 2);
    scene.drawPointMarker(ObjectKind::Pol, 1, 2);
    EXPECT_EQ(image, before);
}

TEST(Drawing, FarAwayGeometryIsCutNotLost)
{
    Design d;
    // One point near, one absurdly far: the edge from the near point still shows.
    d.shape(ObjectKind::Pol, {{0, 0, 0}, {1e12, 0, 0}, {1e12, 1e9, 0}});
    const int f = d.add(ObjectKind::Fue, 0, 0);
    d.set(ObjectKind::Fue, f, rows::fue::LARGEUR, 1, Cell("1e300"));
    d.runway(0, 0, 1e15, 50, 45);
    const ViewState v = noGrid(viewAt(100, 100, 1.0));
    const QImage image = draw(d.doc, v, QSize(400, 200));
    EXPECT_GT(countColour(image, QRect(101, 100, 299, 1), mapcolour::PolygonEdge), 250);
}

// Zoomed in, an object whose centre or points lie far off the map still shows
// the part of it that crosses the map.
TEST(Drawing, WhatCrossesTheMapIsDrawnWhereverItsCentreAndPointsLie)
{
    auto nonBlack = [](const QImage &image) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += (image.pixel(x, y) & 0xFFFFFF) != 0;
        return n;
    };
    {
        Design d;
        d.runway(0, 0, 3000, 45, 90);
        // The runway's centre is 10,000 pixels left of the map.
        const QImage image = draw(d.doc, noGrid(viewAt(-10000, 200, 0.1)), QSize(400, 400));
        EXPECT_GT(countColour(image, image.rect(), mapcolour::RunwayFill), 1000);
    }
    {
        Design d;
        d.road({{-5000, 0, 0}, {5000, 0, 0}}, 20);
        EXPECT_GT(nonBlack(draw(d.doc, noGrid(viewAt(200, 200, 0.1)), QSize(400, 400))), 400);
    }
    {
        Design d;
        d.shape(ObjectKind::Pol, {{-5000, 0, 0}, {5000, 0, 0}, {5000, -5000, 0}});
        EXPECT_GT(nonBlack(draw(d.doc, noGrid(viewAt(200, 200, 0.1)), QSize(400, 400))), 300);
    }
    {
        // A large aircraft just below the map: its nose shows.
        Design d;
        const int n = d.add(ObjectKind::Dyn, 0, 0);
        d.set(ObjectKind::Dyn, n, rows::dyn::TYPE, 1, Cell("BIGJET"));
        const QRect whole = colourBounds(draw(d.doc, noGrid(viewAt(400, 400, 0.1)), QSize(800, 800)),
                                         mapcolour::DynamicObject);
        const int up = 400 - whole.top();
        const QImage image = draw(d.doc, noGrid(viewAt(400, 800 + up - 10, 0.1)), QSize(800, 800));
        EXPECT_GT(countColour(image, image.rect(), mapcolour::DynamicObject), 5);
    }
}
