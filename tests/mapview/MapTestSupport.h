#pragma once

// Designs filled in code for the map view tests, and helpers to look at pixels.

#include "Recorders.h"
#include "mapview/MapView.h"
#include "model/SceneryDocument.h"

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QRect>
#include <QString>

namespace maptest {

using namespace veldrin;

// A cleared design whose objects are added by the helpers below; each helper
// returns the object's number.
struct Design
{
    SceneryDocument doc;
    testsupport::RecordingSink sink;

    Design() { ClearDocument(doc); }

    int add(ObjectKind kind, double x, double y)
    {
        const int n = CreateObject(doc, kind, x, y, 1.0, sink);
        ConfirmCreation(doc);
        ClearSelection(doc);
        return n;
    }
    void set(ObjectKind kind, int n, int row, int column, const Cell &value)
    {
        doc.setCell(kind, n, row, column, value);
        RefreshObjectCache(doc, kind, n);
    }
    int runway(double x, double y, double length, double width, double heading)
    {
        const int n = add(ObjectKind::Pis, x, y);
        set(ObjectKind::Pis, n, rows::pis::LONGUEUR, 1, Cell(length));
        set(ObjectKind::Pis, n, rows::pis::LARGEUR, 1, Cell(width));
        set(ObjectKind::Pis, n, rows::pis::CAP, 1, Cell(heading));
        return n;
    }
    int building(double x, double y, double length, double width, double heading = 0)
    {
        const int n = add(ObjectKind::Bat, x, y);
        set(ObjectKind::Bat, n, rows::bat::LONGUEUR, 1, Cell(length));
        set(ObjectKind::Bat, n, rows::bat::LARGEUR, 1, Cell(width));
        set(ObjectKind::Bat, n, rows::bat::ORIENTATION, 1, Cell(heading));
        return n;
    }
    // A polygon or road through the given points (edge flags in z).
    int shape(ObjectKind kind, std::initializer_list<LocalPoint> points)
    {
        const int n = add(kind, 0, 0);
        DesignObject *o = doc.object(kind, n);
        int i = 0;
        for (const LocalPoint &p : points)
            o->points[size_t(i++)] = p;
        o->rows.set(kind == ObjectKind::Pol ? rows::pol::MAX : rows::rte::MAX, 1, Cell(qint64(i)));
        return n;
    }
    int road(std::initializer_list<LocalPoint> points, double width, const QString &type = QString())
    {
        const int n = shape(ObjectKind::Rte, points);
        set(ObjectKind::Rte, n, rows::rte::LARGEUR, 1, Cell(width));
        set(ObjectKind::Rte, n, rows::rte::TYPE, 1, Cell(type));
        return n;
    }
};

// A view with the origin at a pixel and a zoom.
inline ViewState viewAt(int currentX, int currentY, double zoom)
{
    ViewState v;
    v.CurrentX = currentX;
    v.CurrentY = currentY;
    v.ZoomFactor = zoom;
    return v;
}

// A map on a surface of the given size showing the design with this view.
struct Map
{
    Design &design;
    testsupport::ScriptedPrompter prompter{Answer::Yes};
    MapView map;
    int saves = 0;

    Map(Design &d, int width, int height, const ViewState &v) : design(d), map(d.doc, d.sink, prompter)
    {
        MapSurface s;
        s.width = width;
        s.height = height;
        map.setSurface(s);
        map.view = v;
        map.view.PanArrowFlag = false;
        map.saveViewState = [this] { ++saves; };
        map.graphMain();  // keeps the given zoom and position (the zoom is not 0)
    }
    QRgb pixel(QPointF p) const { return map.image().pixel(p.toPoint()); }
    QPointF at(double x, double y) const { return LocalToScreen(map.view, x, y); }
};

inline QRgb rgb(const QColor &c)
{
    return c.rgb();
}

// Counts the pixels of a colour inside a rectangle of an image.
inline int countColour(const QImage &image, const QRect &area, const QColor &colour)
{
    int n = 0;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (image.pixel(x, y) == colour.rgb())
                ++n;
    return n;
}

// The bounding rectangle of every pixel of a colour, or an empty rectangle.
inline QRect colourBounds(const QImage &image, const QColor &colour)
{
    QRect r;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == colour.rgb())
                r = r.united(QRect(x, y, 1, 1));
    return r;
}

// Saves an image beside the test program for a person to open; returns its path.
inline QString keepImage(const QImage &image, const QString &name);

// How many pixels of two pictures differ (-1 when their sizes do); when some do,
// the first picture with those pixels in magenta is kept under the name.
inline int countDifferences(const QImage &shown, const QImage &expected, const QString &keepAs)
{
    const QImage a = shown.convertToFormat(QImage::Format_RGB32);
    const QImage b = expected.convertToFormat(QImage::Format_RGB32);
    if (a.size() != b.size())
        return -1;
    int n = 0;
    QImage marked = a;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) {
                ++n;
                marked.setPixel(x, y, qRgb(255, 0, 255));
            }
    if (n > 0)
        keepImage(marked, keepAs);
    return n;
}

// Saves an image beside the test program for a person to open; returns its path.
inline QString keepImage(const QImage &image, const QString &name)
{
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/mapview-images");
    QDir().mkpath(dir);
    const QString path = dir + u'/' + name + QStringLiteral(".png");
    image.save(path);
    if (qEnvironmentVariableIsSet("MAPVIEW_PPM"))
        image.save(dir + u'/' + name + QStringLiteral(".ppm"));
    return path;
}

} // namespace maptest
