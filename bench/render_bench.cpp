// The map of the largest design (every table full, see LargestMapDesign.h) at
// 1920x1080, timed side by side in one run:
//   (a) a full redraw at the fitted zoom,
//   (b) a full redraw zoomed in to 1 m per pixel at the design's centre,
//   (c) one frame of dragging a 3D object,
//   (d) one frame of a key move of a polygon point,
//   (e) a blit of a finished 1920x1080 image (the floor of any frame),
// each with its ratio to (e). Goals: (a) and (b) within 100 times (e), (c) and
// (d) within 10 times (e). A frame is what the window does for one mouse move
// or key press: the map's work, then copying its picture to the screen.

#include "LargestMapDesign.h"

#include "mapview/MapView.h"
#include "mapview/SceneGeometry.h"
#include "mapview/ScenePainter.h"
#include "mapview/ViewTransform.h"
#include "model/SceneryDocument.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>
#include <vector>

using namespace veldrin;

namespace {

double millisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The median time of several runs.
template <typename F> double medianMs(int runs, F &&f)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        f();
        times.push_back(millisecondsSince(start));
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The 3D object nearest the pixel, by its position.
int objectNear(const SceneryDocument &doc, const ViewState &view, QPointF pixel)
{
    int best = 1;
    double bestDistance = INFINITY;
    for (int n = 1; n <= doc.count(ObjectKind::P3d); ++n) {
        const QPointF p = LocalToScreen(view, ObjectPosition(doc, ObjectKind::P3d, n));
        const double d = std::hypot(p.x() - pixel.x(), p.y() - pixel.y());
        if (d < bestDistance) {
            bestDistance = d;
            best = n;
        }
    }
    return best;
}

QPointF objectPixel(const SceneryDocument &doc, const ViewState &view, int n)
{
    return LocalToScreen(view, ObjectPosition(doc, ObjectKind::P3d, n));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    SceneryDocument doc;
    FillLargestMapDesign(doc);

    const QSize size(1920, 1080);
    MapSurface surface;
    surface.width = size.width();
    surface.height = size.height();
    const MapDisplay display;
    const int runs = 9;

    // (a) and (b): the whole map drawn onto an image, as after a zoom or scroll.
    ViewState fitted;
    fitted.ZoomFactor = 0;
    InitialiseView(fitted, doc, display, surface);
    const QPointF centre = ScreenToLocal(fitted, QPointF(size.width() / 2.0, size.height() / 2.0));
    ViewState close = fitted;
    close.ZoomFactor = 1.0;
    close.CurrentX = int(std::lround(size.width() / 2.0 - centre.x()));
    close.CurrentY = int(std::lround(size.height() / 2.0 + centre.y()));

    // The primitives one painter issues for the whole map.
    QImage image(size, QImage::Format_RGB32);
    OutlineStore outlines;
    auto primitivesAt = [&](const ViewState &view) {
        QPainter painter(&image);
        ScenePainter scene(painter, doc, view, display, size, outlines);
        scene.redrawScene();
        return scene.primitiveCount();
    };
    const long fittedPrimitives = primitivesAt(fitted);
    const long closePrimitives = primitivesAt(close);

    // The map's own full redraw after a view change: both layers (on two
    // threads where the machine has them) and the frame composed from them.
    NullMessageSink sink;
    FixedPrompter prompter(Answer::Yes);
    MapView map(doc, sink, prompter);
    map.view.ZoomFactor = 0;
    map.setSurface(surface);
    map.graphMain();
    auto redrawAt = [&](const ViewState &view) {
        map.view = view;
        map.redrawScene();
        (void)map.image();
    };
    redrawAt(fitted);
    const double fullFitted = medianMs(runs, [&] { redrawAt(fitted); });
    redrawAt(close);
    const double fullClose = medianMs(runs, [&] { redrawAt(close); });
    redrawAt(fitted);

    // (e): the window copying a finished picture to the screen.
    QImage screen(size, QImage::Format_RGB32);
    auto blit = [&](const QImage &picture) {
        QPainter painter(&screen);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, 0, picture);
    };
    blit(map.image());
    const double blitMs = medianMs(51, [&] { blit(map.image()); });

    // (c) and (d): the map driven as the window drives it.
    blit(map.image());

    // (c) Pick the 3D object nearest the centre, then drag it about in small steps.
    const int object = objectNear(doc, map.view, QPointF(size.width() / 2.0, size.height() / 2.0));
    QPointF at = objectPixel(doc, map.view, object);
    MapMouseEvent press{.button = LeftButton, .modifiers = NoModifier, .pos = at};
    map.mousePress(press);
    blit(map.image());
    map.mouseRelease(press);
    map.mousePress(press);  // armed: the selection is under the pointer
    const int drawsBeforeDrag = map.sceneDrawCount();
    int step = 0;
    const double dragFrame = medianMs(61, [&] {
        at += QPointF(step++ % 20 < 10 ? 1 : -1, 0.5);
        map.mouseMove(MapMouseEvent{.button = LeftButton, .modifiers = NoModifier, .pos = at});
        blit(map.image());
    });
    map.mouseRelease(MapMouseEvent{.button = LeftButton, .modifiers = NoModifier, .pos = at});
    blit(map.image());
    const int dragDraws = map.sceneDrawCount() - drawsBeforeDrag;

    // (d) Select the first point of the polygon nearest the centre and move it
    // with Ctrl+arrow keys.
    int polygon = 1;
    double nearest = INFINITY;
    for (int n = 1; n <= doc.count(ObjectKind::Pol); ++n) {
        const LocalPoint p = doc.point(ObjectKind::Pol, n, 1);
        const double d = std::hypot(p.x - centre.x(), p.y - centre.y());
        if (d < nearest) {
            nearest = d;
            polygon = n;
        }
    }
    ClearSelection(doc);
    SelectObject(doc, ObjectKind::Pol, polygon);
    doc.selection.currentPoint = 1;
    map.selectionChangedElsewhere();
    map.redrawScene();
    blit(map.image());
    const int drawsBeforeKeys = map.sceneDrawCount();
    step = 0;
    const double keyFrame = medianMs(61, [&] {
        const MapKey key = step++ % 20 < 10 ? MapKey::Right : MapKey::Left;
        map.keyPress(MapKeyEvent{.key = key, .modifiers = CtrlModifier, .text = {}});
        blit(map.image());
    });
    const int keyDraws = map.sceneDrawCount() - drawsBeforeKeys;

    auto ratio = [&](double ms) { return blitMs > 0 ? ms / blitMs : 0.0; };
    std::printf("design: %d polygons, %d roads, %d buildings, %d 3D objects, %d runways; map %dx%d\n",
                doc.count(ObjectKind::Pol), doc.count(ObjectKind::Rte), doc.count(ObjectKind::Bat),
                doc.count(ObjectKind::P3d), doc.count(ObjectKind::Pis), size.width(), size.height());
    std::printf("threads for the layers: %u\n", std::max(1u, std::min(2u, std::thread::hardware_concurrency())));
    std::printf("(a) full redraw, fitted zoom (%.2f m/pixel): %8.3f ms  %7.1f x (e)  goal 100 x  (%ld primitives)\n",
                fitted.ZoomFactor, fullFitted, ratio(fullFitted), fittedPrimitives);
    std::printf("(b) full redraw, 1 m/pixel at the centre:    %8.3f ms  %7.1f x (e)  goal 100 x  (%ld primitives)\n",
                fullClose, ratio(fullClose), closePrimitives);
    std::printf("(c) one frame dragging a 3D object:          %8.3f ms  %7.1f x (e)  goal  10 x  (%d layer drawings in 61 frames)\n",
                dragFrame, ratio(dragFrame), dragDraws);
    std::printf("(d) one frame of a key move of a point:      %8.3f ms  %7.1f x (e)  goal  10 x  (%d layer drawings in 61 frames)\n",
                keyFrame, ratio(keyFrame), keyDraws);
    std::printf("(e) blit of a finished %dx%d image:        %8.3f ms\n", size.width(), size.height(), blitMs);
    std::printf("cache: two images of %dx%d (%.1f MB)\n", size.width(), size.height(),
                2.0 * size.width() * size.height() * 4 / (1024.0 * 1024.0));
    return 0;
}
