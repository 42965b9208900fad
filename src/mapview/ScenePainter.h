#pragma once

// Drawing the design onto any QPainter: the whole map in its fixed order
// (RedrawScene), one object in a colour and mode (DrawObject), and the pixel
// outlines of buildings, runways and 3D objects that the hit test reads
// (ComputeOutline). The same code paints the window's buffer and an image.

#include "MapPalette.h"
#include "MapTypes.h"
#include "ViewTransform.h"

#include "model/SceneryDocument.h"

#include <QColor>
#include <QPoint>
#include <QPolygon>
#include <QRect>
#include <QSize>
#include <array>
#include <functional>
#include <optional>
#include <vector>

class QPainter;

namespace veldrin {

// Copy paints over; invert combines each drawn pixel with the colour by exclusive
// or, so that drawing the same thing twice removes it.
enum class DrawMode { Copy, Invert };

// The outline of an object as last drawn: its corners in whole pixels, their
// bounding rectangle (smallest x and y up to largest x and y, inclusive) and the
// zoom it was drawn at.
struct PixelOutline
{
    std::vector<QPoint> corners;
    QRect bounds;
    double zoom = 0;

    bool valid() const { return !corners.empty(); }
};

// The outlines of the buildings, runways and 3D objects of the design, by number.
class OutlineStore
{
public:
    const PixelOutline *outline(ObjectKind kind, int n) const;
    void set(ObjectKind kind, int n, PixelOutline outline);
    // Makes room for every outline of the design, so that painters drawing
    // different objects at once never resize a list under each other.
    void prepare(const SceneryDocument &doc);
    void clear();

private:
    static int slotOf(ObjectKind kind);
    std::array<std::vector<PixelOutline>, 3> m_outlines;
};

// The objects of the map in its drawing order: the kinds the display shows, each
// table in number order.
struct SceneItem
{
    ObjectKind kind;
    int number;
};
using SceneOrder = std::vector<SceneItem>;
SceneOrder MapSceneOrder(const SceneryDocument &doc, const MapDisplay &display);
// The place in an order that splits the drawing work about in half.
size_t BalancedSplit(const SceneryDocument &doc, const SceneOrder &order);

// The pixel outline of a building, runway or 3D object at the current view; an
// empty outline for any other kind.
PixelOutline ComputeOutline(const SceneryDocument &doc, const ViewState &view, ObjectKind kind, int n);
// The pixel outline of a closed outline in local metres.
PixelOutline PixelOutlineOf(const ViewState &view, const std::vector<QPointF> &local);

// Radius in pixels of the mark around the current point of a polygon (8) or road
// (8, or w + 1 when the road is w >= 7 pixels wide).
int PointMarkerRadius(const SceneryDocument &doc, const ViewState &view, ObjectKind kind, int n);

// Pixels beyond which far-away geometry is not drawn (see the clipping rules).
inline constexpr double FarPixelLimit = 4000.0;

class ScenePainter
{
public:
    ScenePainter(QPainter &painter, const SceneryDocument &doc, const ViewState &view,
                 const MapDisplay &display, QSize surface, OutlineStore &outlines);

    // Clears and draws the whole map. `background` paints the background bitmap
    // (it runs right after clearing); `omit` leaves one object out (the object a
    // drag is moving, whose feedback is drawn on top).
    struct Omit { ObjectKind kind; int number; };
    void redrawScene(const std::function<void(QPainter &)> &background = {}, std::optional<Omit> omit = {});

    // Clears the surface and draws the background, the grid and the areas.
    void drawBase(const std::function<void(QPainter &)> &background = {});
    // Draws the objects first to last (not included) of a drawing order as the
    // whole map draws them. Two painters may draw two parts of one order at the
    // same time, each on its own image (outlines prepared first).
    void drawObjects(const SceneOrder &order, size_t first, size_t last);
    // Draws an object as the whole map draws it (nothing when its kind is
    // hidden) and, when it is the selection, the mark of its current point.
    void drawLifted(ObjectKind kind, int n, bool object = true, bool marker = true);
    // Draws one object in a colour (polygons and roads take their own colours).
    void drawObject(ObjectKind kind, int n, const QColor &colour, DrawMode mode);
    // The object's normal colour, or the selection colour when selected.
    QColor colourOf(ObjectKind kind, int n) const;

    // The axes and grid lines.
    void drawGrid();
    // The inverted circle around the current point of a polygon or road.
    void drawPointMarker(ObjectKind kind, int n, int point);
    // Inverted lines in the selection colour (drag and move feedback).
    void drawFeedbackLines(const std::vector<QLineF> &lines);

    // Line segments, circles and dots issued since construction.
    long primitiveCount() const { return m_primitives; }
    // The rectangle holding every pixel drawn since construction or the last
    // reset (it may reach beyond the surface).
    QRect drawnBounds() const { return m_drawn; }
    void resetDrawnBounds() { m_drawn = QRect(); }
    // While set, nothing is painted: the drawing only widens drawnBounds.
    void setMeasureOnly(bool on) { m_measureOnly = on; }

private:
    // LocalToScreen, inline: it runs for every point drawn.
    QPointF toScreen(double x, double y) const
    {
        return {m_view.CurrentX + x / m_view.ZoomFactor, m_view.CurrentY - y / m_view.ZoomFactor};
    }
    QPointF toScreen(QPointF local) const { return toScreen(local.x(), local.y()); }
    bool nearSurface(QPointF px, double extent) const;
    // Whether the box around the points, widened by `margin` pixels, meets the surface.
    bool boxNearSurface(std::initializer_list<QPointF> points, double margin) const;
    bool boxNearSurface(const std::vector<QPointF> &points, double margin) const;
    bool boxNearSurface(const QPointF *first, const QPointF *last, double margin) const;
    // Whether the box with these corners lies wholly on the surface.
    bool boxInsideSurface(QPointF a, QPointF b) const;
    // The pixel corners (top left, bottom right) of the box around the first
    // `count` points of a polygon or road.
    std::pair<QPointF, QPointF> pointsBox(const DesignObject &o, int count) const;

    bool kindShown(ObjectKind kind) const;
    void drawAsInScene(ObjectKind kind, int n);

    void setPen(const QColor &colour, double width = 1, Qt::PenStyle style = Qt::SolidLine);
    void setMode(DrawMode mode);
    void restore();

    // Primitives that stay safe with far-away coordinates. Each widens the drawn
    // bounds; points that fall on the pixel of the one before are merged.
    void note(const QRect &area);
    void line(QPointF a, QPointF b);
    void lines(const std::vector<QLineF> &segments);
    // An open line through whole pixels on the surface, with no point on the
    // pixel of the one before, in one colour.
    void pixelRun(const QPolygon &run, const QColor &colour);
    // An open line through whole pixels, as it stands, in the current pen.
    void pixelLine(const QPolygon &poly);
    void polyline(const std::vector<QPointF> &points, bool closed);
    void polygon(const std::vector<QPointF> &points, const QBrush &brush);
    void circle(QPointF centre, double radius);
    void dot(QPointF p);
    void dots(const QPolygon &points);

    void drawExclusions();
    void drawRunway(int n, const QColor &colour);
    void drawPolygon(int n);
    void drawRoad(int n);
    void drawBuilding(int n, const QColor &colour);
    void drawObject3d(int n, const QColor &colour);
    void drawDynamic(int n, const QColor &colour);
    void drawPosition(int n, const QColor &colour);
    void drawAtis(int n, const QColor &colour);
    void drawVor(int n, const QColor &colour);
    void drawNdb(int n, const QColor &colour);
    void drawFuel(const QColor &colour);
    void drawBar(QPointF middle, QPointF across, double width, const QColor &colour);
    void drawVorSymbol(QPointF px, double size);

    QPainter &m_painter;
    const SceneryDocument &m_doc;
    ViewState m_view;        // copies: the painter may outlive the caller's values
    MapDisplay m_display;
    MapPalette m_palette;
    QSize m_surface;
    OutlineStore &m_outlines;
    long m_primitives = 0;
    QRect m_drawn;
    bool m_measureOnly = false;
};

} // namespace veldrin
