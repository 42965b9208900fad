#include "MapTestSupport.h"
#include "SampleAirfield.h"

#include "mapview/RenderDesign.h"
#include "designfile/DesignReader.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <QFileInfo>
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

TEST(Rendering, SampleAirfieldCloseUpIsKeptForViewing)
{
    Design d;
    fillSampleAirfield(d);
    Map m(d, 1280, 960, viewAt(640 + 0, 480 + 250, 0.8));
    SelectObject(d.doc, ObjectKind::Bat, 2);
    m.map.redrawScene();
    std::cout << "rendered: " << keepImage(m.map.image(), QStringLiteral("sample-airfield-close-up")).toStdString() << "\n";
}

TEST(Rendering, RunwayEndCloseUpIsKeptForViewing)
{
    Design d;
    fillSampleAirfield(d);
    Map m(d, 1280, 960, viewAt(640 + 1100, 480, 1.0));
    std::cout << "rendered: " << keepImage(m.map.image(), QStringLiteral("runway-end-close-up")).toStdString() << "\n";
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
