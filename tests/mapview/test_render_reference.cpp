// The map's drawing against pictures kept in tests/mapview/reference: the
// examples, the sample airfield and the largest design at the fitted zoom and
// close up. Culling and merging of detail finer than a pixel may change a few
// pixels; how many is printed for each picture and bounded.
//
// VELDRIN_WRITE_REFERENCE=1 writes the pictures anew in place of comparing.

#include "MapTestSupport.h"
#include "SampleAirfield.h"
#include "../../bench/LargestMapDesign.h"

#include "designfile/DesignReader.h"
#include "mapview/RenderDesign.h"
#include "mapview/ScenePainter.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <QPainter>

#include <functional>
#include <iostream>

using namespace veldrin;
using namespace maptest;

namespace {

QString referencePath(const QString &name)
{
    return testsupport::sourcePath(QStringLiteral("tests/mapview/reference/%1.png").arg(name));
}

void loadExample(SceneryDocument &doc, const QString &name)
{
    testsupport::RecordingSink sink;
    LoadOptions options;
    options.autoBackup = false;
    const LoadResult r = LectureFileVdn(
        doc, DesignLocation::ofFile(testsupport::sourcePath(QStringLiteral("examples/") + name)), options, sink);
    ASSERT_TRUE(r.fileRead) << name.toStdString();
}

// The design drawn at a zoom with the design's centre (as fitted) in the middle.
QImage renderCloseUp(const SceneryDocument &doc, QSize size, double zoom)
{
    ViewState fitted;
    const QImage unused = RenderDesign(doc, size, {}, &fitted);
    const QPointF centre = ScreenToLocal(fitted, QPointF(size.width() / 2.0, size.height() / 2.0));
    ViewState view = fitted;
    view.ZoomFactor = zoom;
    view.CurrentX = int(std::lround(size.width() / 2.0 - centre.x() / zoom));
    view.CurrentY = int(std::lround(size.height() / 2.0 + centre.y() / zoom));
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    OutlineStore outlines;
    ScenePainter(painter, doc, view, MapDisplay{}, size, outlines).redrawScene();
    return image;
}

struct Picture
{
    const char *name;
    // Differing pixels allowed: points merged within a pixel, lines straightened
    // within half a pixel and thin roads joined with bevels move single pixels
    // at the edges of lines (the differences are kept as pictures to look at).
    int allowed;
    std::function<QImage()> draw;
};

} // namespace

TEST(RenderReference, PicturesMatchTheKeptOnes)
{
    SceneryDocument airfield, everyKind, largest;
    loadExample(airfield, QStringLiteral("airfield.vdn"));
    loadExample(everyKind, QStringLiteral("every_kind.vdn"));
    FillLargestMapDesign(largest);
    Design sample;
    fillSampleAirfield(sample);
    MapDisplay lightScheme;
    lightScheme.colorScheme = 1;
    lightScheme.showExclude = lightScheme.showFlatten = true;

    const QSize size(1024, 768);
    const std::vector<Picture> pictures = {
        {"airfield", 16, [&] { return RenderDesign(airfield, size); }},
        {"airfield-light", 16, [&] { return RenderDesign(airfield, size, lightScheme); }},
        {"every-kind-light", 16, [&] { return RenderDesign(everyKind, size, lightScheme); }},
        {"sample-airfield", 16, [&] { return RenderDesign(sample.doc, size); }},
        {"sample-airfield-close-up", 16, [&] { return renderCloseUp(sample.doc, size, 0.5); }},
        {"largest-fitted", 10000, [&] { return RenderDesign(largest, QSize(960, 540)); }},
        {"largest-1m", 800, [&] { return renderCloseUp(largest, QSize(960, 540), 1.0); }},
        {"largest-far", 6000, [&] { return renderCloseUp(largest, QSize(960, 540), 40.0); }},
    };
    const bool write = qEnvironmentVariableIsSet("VELDRIN_WRITE_REFERENCE");
    for (const Picture &p : pictures) {
        const QString name = QString::fromLatin1(p.name);
        const QImage drawn = p.draw().convertToFormat(QImage::Format_RGB32);
        if (write) {
            ASSERT_TRUE(drawn.save(referencePath(name))) << p.name;
            continue;
        }
        const QImage kept = QImage(referencePath(name)).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(kept.size(), drawn.size()) << p.name;
        const int differing = countDifferences(drawn, kept, QStringLiteral("reference-differences-") + name);
        std::cout << p.name << ": " << differing << " of " << drawn.width() * drawn.height()
                  << " pixels differ from the kept picture\n";
        EXPECT_LE(differing, p.allowed) << p.name;
    }
}
