// Fills every table of a design to its capacity (300 polygons and 300 roads of 200
// points, 300 buildings, 1000 3D objects, 20 runways with all their furniture and
// every station and dynamic object), then times a full redraw of the map at
// 1920x1080 beside a baseline: one QPainter::drawLines call with as many line
// segments as the redraw drew, of the same average length.

#include "mapview/ScenePainter.h"
#include "mapview/ViewTransform.h"
#include "model/SceneryDocument.h"

#include <QCoreApplication>
#include <QImage>
#include <QLine>
#include <QLineF>
#include <QPainter>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

using namespace veldrin;

namespace {

quint32 g_seed = 1987;
double rnd(double lo, double hi)
{
    g_seed = g_seed * 1664525u + 1013904223u;
    return lo + (hi - lo) * double(g_seed >> 8) / double(1u << 24);
}

void setRow(SceneryDocument &doc, ObjectKind kind, int n, int row, int column, const QString &value)
{
    doc.object(kind, n)->rows.set(row, column, Cell(value));
}

void fillLargestDesign(SceneryDocument &doc)
{
    NullMessageSink quiet;
    ClearDocument(doc);
    const double extent = 4000;
    auto create = [&](ObjectKind kind) {
        const int n = CreateObject(doc, kind, rnd(-extent, extent), rnd(-extent, extent), 1.0, quiet);
        ConfirmCreation(doc);
        return n;
    };
    for (int i = 0; i < doc.capacity(ObjectKind::Pol); ++i) {
        const int n = create(ObjectKind::Pol);
        DesignObject *o = doc.object(ObjectKind::Pol, n);
        const double cx = rnd(-extent, extent), cy = rnd(-extent, extent), r = rnd(40, 160);
        for (int p = 0; p < MaxPoints; ++p) {
            const double a = 2 * M_PI * p / MaxPoints;
            o->points[size_t(p)] = LocalPoint{cx + r * std::cos(a) * rnd(0.8, 1.2), cy + r * std::sin(a),
                                              p % 7 == 0 ? 1.0 : 0.0};
        }
        o->rows.set(rows::pol::MAX, 1, Cell(qint64(MaxPoints)));
    }
    const char *roadTypes[] = {"", "TAXI", "ROUTE", "FLEUVE"};
    for (int i = 0; i < doc.capacity(ObjectKind::Rte); ++i) {
        const int n = create(ObjectKind::Rte);
        DesignObject *o = doc.object(ObjectKind::Rte, n);
        double x = rnd(-extent, extent), y = rnd(-extent, extent), heading = rnd(0, 2 * M_PI);
        for (int p = 0; p < MaxPoints; ++p) {
            heading += rnd(-0.3, 0.3);
            x += 15 * std::cos(heading);
            y += 15 * std::sin(heading);
            o->points[size_t(p)] = LocalPoint{x, y, 0};
        }
        o->rows.set(rows::rte::MAX, 1, Cell(qint64(MaxPoints)));
        const char *type = roadTypes[i % 4];
        setRow(doc, ObjectKind::Rte, n, rows::rte::TYPE, 1, QString::fromLatin1(type));
        setRow(doc, ObjectKind::Rte, n, rows::rte::LARGEUR, 1, i % 4 == 0 ? QStringLiteral("0") : QStringLiteral("20"));
        if (i % 8 == 4)
            setRow(doc, ObjectKind::Rte, n, rows::rte::POLY3D, 1, QStringLiteral("HANGAR1"));
    }
    for (int i = 0; i < doc.capacity(ObjectKind::Bat); ++i) {
        const int n = create(ObjectKind::Bat);
        setRow(doc, ObjectKind::Bat, n, rows::bat::ORIENTATION, 1, QString::number(i % 360));
        RefreshObjectCache(doc, ObjectKind::Bat, n);
    }
    for (int i = 0; i < doc.capacity(ObjectKind::P3d); ++i) {
        const int n = create(ObjectKind::P3d);
        if (i % 2)
            setRow(doc, ObjectKind::P3d, n, rows::p3d::TYPE, 1, QStringLiteral("@object.api"));
        setRow(doc, ObjectKind::P3d, n, rows::p3d::ORIENTATION, 1, QString::number(i % 360));
        ClassifyObjectType(doc, n, quiet);
        RebuildCatalogueFootprint(doc, n);
        RefreshObjectCache(doc, ObjectKind::P3d, n);
    }
    for (int i = 0; i < doc.capacity(ObjectKind::Pis); ++i) {
        using namespace rows::pis;
        const int n = create(ObjectKind::Pis);
        const char *values[][3] = {
            {"9", "3", "200"}, {"10", "3", "200"}, {"11", "0", "MALSR"}, {"12", "0", "ALSF-1"},
        };
        (void)values;
        auto set = [&](int row, int column, const char *v) { setRow(doc, ObjectKind::Pis, n, row, column, QString::fromLatin1(v)); };
        set(CAP, 1, "45");
        set(SEUILDEBUT, 1, "3"); set(SEUILDEBUT, 2, "150"); set(SEUILDEBUT, 3, "M"); set(SEUILDEBUT, 4, "100"); set(SEUILDEBUT, 5, "M");
        set(SEUILFIN, 1, "2"); set(SEUILFIN, 4, "100"); set(SEUILFIN, 5, "M");
        set(SIGNALDEBUT, 2, "MALSR"); set(SIGNALFIN, 2, "ALSF-1");
        set(VASIDEBUT, 1, "3"); set(PAPIFIN, 1, "1"); set(PAPIFIN, 2, "3"); set(TVASIDEBUT, 1, "3");
        set(ILSDEBUT, 1, "110.3"); set(ILSDEBUTRANGE, 1, "1"); set(ILSDEBUTRANGE, 2, "NM");
        set(ILSFIN, 1, "109.5"); set(ILSFINRANGE, 1, "1"); set(ILSFINRANGE, 2, "NM");
        set(VORDEBUT, 1, "500"); set(VORDEBUT, 2, "M"); set(NDBFIN, 1, "600"); set(NDBFIN, 2, "M");
        set(IMDEBUT, 1, "0.1"); set(IMDEBUT, 2, "KM"); set(MMDEBUT, 1, "0.3"); set(MMDEBUT, 2, "NM");
        set(OMDEBUT, 1, "0.5"); set(OMDEBUT, 2, "NM");
        RefreshObjectCache(doc, ObjectKind::Pis, n);
    }
    const char *dynTypes[] = {"CESSNA", "MILJET", "LEARJET", "BIGJET", "TRUCK"};
    for (int i = 0; i < doc.capacity(ObjectKind::Dyn); ++i) {
        const int n = create(ObjectKind::Dyn);
        setRow(doc, ObjectKind::Dyn, n, rows::dyn::TYPE, 1, QString::fromLatin1(dynTypes[i % 5]));
    }
    for (ObjectKind kind : {ObjectKind::Pos, ObjectKind::Ati, ObjectKind::Ndb, ObjectKind::Vor, ObjectKind::Fue})
        while (!doc.isFull(kind))
            create(kind);
    ClearSelection(doc);
}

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

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    SceneryDocument doc;
    fillLargestDesign(doc);

    const QSize size(1920, 1080);
    MapSurface surface;
    surface.width = size.width();
    surface.height = size.height();
    ViewState view;
    view.ZoomFactor = 0;
    InitialiseView(view, doc, {}, surface);
    const MapDisplay display;

    QImage image(size, QImage::Format_RGB32);
    OutlineStore outlines;
    long segments = 0;
    auto redraw = [&] {
        QPainter painter(&image);
        ScenePainter scene(painter, doc, view, display, size, outlines);
        scene.redrawScene();
        segments = scene.primitiveCount();
    };
    redraw();  // warm-up; counts the segments
    const int runs = 9;
    const double full = medianMs(runs, redraw);

    // As many segments, 12 pixels long on average, all over the image.
    QList<QLine> lines;
    lines.reserve(segments);
    for (long i = 0; i < segments; ++i) {
        const double x = rnd(0, size.width()), y = rnd(0, size.height()), a = rnd(0, 2 * M_PI), l = rnd(2, 22);
        lines << QLineF(x, y, x + l * std::cos(a), y + l * std::sin(a)).toLine();
    }
    QImage baseImage(size, QImage::Format_RGB32);
    auto baseline = [&] {
        QPainter painter(&baseImage);
        painter.fillRect(baseImage.rect(), Qt::black);
        QPen pen(Qt::white);
        pen.setCosmetic(true);
        painter.setPen(pen);
        painter.drawLines(lines);
    };
    baseline();
    const double base = medianMs(runs, baseline);

    std::printf("design: %d polygons, %d roads, %d buildings, %d 3D objects, %d runways, zoom %.2f m/pixel\n",
                doc.count(ObjectKind::Pol), doc.count(ObjectKind::Rte), doc.count(ObjectKind::Bat),
                doc.count(ObjectKind::P3d), doc.count(ObjectKind::Pis), view.ZoomFactor);
    std::printf("full redraw at %dx%d:        %8.2f ms (%ld segments, median of %d)\n", size.width(), size.height(),
                full, segments, runs);
    std::printf("baseline drawLines (same count): %8.2f ms\n", base);
    std::printf("ratio: %.2f (goal: within 3)\n", base > 0 ? full / base : 0.0);
    return 0;
}
