/*
 * Draws the design with a QPainter in pixels: background, grid and exclusion areas first, then
 * every shown object in a fixed order, so later kinds cover earlier ones. Each primitive drops
 * non-finite points, clips or skips geometry beyond SafeLimit, rounds to whole pixels, widens
 * m_drawn by the area it touches and adds to m_primitives. With m_measureOnly set, it records all
 * of this without painting. Drawing a runway, building or 3D object stores its pixel outline in
 * the shared OutlineStore. Each draw entry point finishes with restore(), so pen, brush and
 * composition mode do not carry over between objects.
 */
#include "ScenePainter.h"

#include "SceneGeometry.h"

#include "model/Units.h"

#include <QPainter>
#include <QPolygon>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

namespace veldrin {

namespace {

// Geometry beyond this many pixels is cut at this limit before it reaches the
// painter, so that no coordinate grows without bound.
constexpr double SafeLimit = 65000.0;

bool isFinite(QPointF p)
{
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

bool withinSafe(QPointF p)
{
    return std::fabs(p.x()) <= SafeLimit && std::fabs(p.y()) <= SafeLimit;
}

QPoint whole(QPointF p)
{
    // Rounds to the nearest pixel under the current rounding mode, which is ties-to-even by
    // default, so 2.5 becomes 2 and 3.5 becomes 4.
    return {int(std::nearbyint(p.x())), int(std::nearbyint(p.y()))};
}

// The part of a segment inside the safe square (Liang-Barsky), if any.
std::optional<QLineF> clipToSafe(QPointF a, QPointF b)
{
    // t0 and t1 bound the part of a to b that is kept. For a = (0, 0) and b = (100000, 0), the
    // right edge gives t1 = 0.65, so b becomes (65000, 0).
    double t0 = 0, t1 = 1;
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x() + SafeLimit, SafeLimit - a.x(), a.y() + SafeLimit, SafeLimit - a.y()};
    for (int i = 0; i < 4; ++i) {
        // A segment parallel to one side of the square lies wholly outside it when q < 0 for that
        // side.
        if (p[i] == 0) {
            if (q[i] < 0)
                return std::nullopt;
            continue;
        }
        const double r = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, r);
        else
            t1 = std::min(t1, r);
        if (t0 > t1)
            return std::nullopt;
    }
    return QLineF(a + QPointF(dx, dy) * t0, a + QPointF(dx, dy) * t1);
}

} // namespace

// ---------------------------------------------------------------------------
// Outlines

int OutlineStore::slotOf(ObjectKind kind)
{
    // Only buildings, runways and 3D objects have outlines. Every other kind maps to -1, which
    // set() and outline() ignore.
    switch (kind) {
    case ObjectKind::Bat: return 0;
    case ObjectKind::Pis: return 1;
    case ObjectKind::P3d: return 2;
    default: return -1;
    }
}

const PixelOutline *OutlineStore::outline(ObjectKind kind, int n) const
{
    const int s = slotOf(kind);
    // Numbers are 1-based. An out-of-range number, or an entry that was never set and so is not
    // valid(), gives null.
    if (s < 0 || n < 1 || n > int(m_outlines[size_t(s)].size()))
        return nullptr;
    const PixelOutline &o = m_outlines[size_t(s)][size_t(n - 1)];
    return o.valid() ? &o : nullptr;
}

void OutlineStore::set(ObjectKind kind, int n, PixelOutline outline)
{
    const int s = slotOf(kind);
    if (s < 0 || n < 1)
        return;
    auto &list = m_outlines[size_t(s)];
    // The list grows to hold n. Numbers that were skipped get default outlines, which outline()
    // reports as absent.
    if (int(list.size()) < n)
        list.resize(size_t(n));
    list[size_t(n - 1)] = std::move(outline);
}

void OutlineStore::prepare(const SceneryDocument &doc)
{
    // prepare() only grows the lists to the document's counts. It never shrinks them and never
    // clears existing outlines.
    for (ObjectKind kind : {ObjectKind::Bat, ObjectKind::Pis, ObjectKind::P3d}) {
        auto &list = m_outlines[size_t(slotOf(kind))];
        if (int(list.size()) < doc.count(kind))
            list.resize(size_t(doc.count(kind)));
    }
}

void OutlineStore::clear()
{
    for (auto &list : m_outlines)
        list.clear();
}

PixelOutline ComputeOutline(const SceneryDocument &doc, const ViewState &view, ObjectKind kind, int n)
{
    PixelOutline o;
    // A missing object returns an empty outline.
    if (!doc.object(kind, n))
        return o;
    std::vector<QPointF> local;
    switch (kind) {
    case ObjectKind::Bat: {
        const PropertyTable &t = doc.object(kind, n)->rows;
        // Buildings read column 1 of LONGUEUR and LARGEUR as plain numbers, with no unit
        // conversion and no document scale.
        const auto r = OrientedRectangle(ObjectPosition(doc, kind, n), t.number(rows::bat::LONGUEUR, 1),
                                         t.number(rows::bat::LARGEUR, 1), t.number(rows::bat::ORIENTATION, 1));
        local.assign(r.begin(), r.end());
        break;
    }
    case ObjectKind::Pis: {
        const auto r = ComputeRunwayGeometry(doc, n).corners;
        local.assign(r.begin(), r.end());
        break;
    }
    // For a 3D object this is the catalogue rectangle, the macro outline, the footprint hull or
    // the 20 m square.
    case ObjectKind::P3d: local = ComputeObjectShape(doc, n).outline; break;
    default: return o;
    }
    return PixelOutlineOf(view, local);
}

PixelOutline PixelOutlineOf(const ViewState &view, const std::vector<QPointF> &local)
{
    PixelOutline o;
    // The bounds start at the first pixel. Empty input gives empty corners and bounds from (0, 0)
    // to (0, 0).
    int minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (const QPointF &p : local) {
        const QPoint px = LocalToPixel(view, p);
        if (o.corners.empty()) {
            minX = maxX = px.x();
            minY = maxY = px.y();
        }
        minX = std::min(minX, px.x());
        maxX = std::max(maxX, px.x());
        minY = std::min(minY, px.y());
        maxY = std::max(maxY, px.y());
        o.corners.push_back(px);
    }
    o.bounds = QRect(QPoint(minX, minY), QPoint(maxX, maxY));
    // Records the zoom the pixels were computed at.
    o.zoom = view.ZoomFactor;
    return o;
}

int PointMarkerRadius(const SceneryDocument &doc, const ViewState &view, ObjectKind kind, int n)
{
    // Every kind except roads gets a marker radius of 8 pixels.
    constexpr int radius = 8;
    if (kind != ObjectKind::Rte)
        return radius;
    const Cell &width = doc.cell(kind, n, rows::rte::LARGEUR, 1);
    const CheckedMetres m = ToMetresChecked(width, doc.cell(kind, n, rows::rte::LARGEUR, 2).text());
    // With a scale of 1, a road width of 20 m and a zoom of 2, this gives 10 pixels and a radius
    // of 11. A 6 m road gives 3 pixels, below 7, so the radius stays 8.
    const double pixels = std::max(2.0, doc.derived.scale * m.metres / view.ZoomFactor);
    // A zoom of 0 gives infinity, and the pixels may also exceed SafeLimit; either case falls back
    // to the default radius.
    if (!std::isfinite(pixels) || pixels > SafeLimit)
        return radius;
    const int w = int(pixels);
    return w >= 7 ? w + 1 : radius;
}

// ---------------------------------------------------------------------------
// Painter set-up

ScenePainter::ScenePainter(QPainter &painter, const SceneryDocument &doc, const ViewState &view,
                           const MapDisplay &display, QSize surface, OutlineStore &outlines)
    : m_painter(painter), m_doc(doc), m_view(view), m_display(display),
      m_palette(SetColorScheme(display.colorScheme)), m_surface(surface), m_outlines(outlines)
{
    // Antialiasing off makes the whole-pixel rounding exact. restore() then sets the starting
    // mode, pen and brush.
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    restore();
}

void ScenePainter::setPen(const QColor &colour, double width, Qt::PenStyle style)
{
    const QPen &now = m_painter.pen();
    // Returns without building a new pen when colour, style and width already match.
    if (now.color() == colour && now.style() == style
        && (width <= 1 ? now.isCosmetic() && now.width() == 1 : !now.isCosmetic() && now.widthF() == width))
        return;
    QPen pen(colour);
    pen.setStyle(style);
    if (width <= 1) {
        // Any width up to 1, including 0.5, becomes a cosmetic pen of one pixel.
        pen.setWidth(1);
        pen.setCosmetic(true);
    } else {
        pen.setWidthF(width);
        pen.setCapStyle(Qt::RoundCap);
        // A round join on a pen of up to 3 pixels covers the same pixels as a bevel
        // to within one, and costs the painter far more.
        pen.setJoinStyle(width <= 3 ? Qt::BevelJoin : Qt::RoundJoin);
    }
    m_painter.setPen(pen);
}

void ScenePainter::setMode(DrawMode mode)
{
    // Invert XORs the source onto the destination, so drawing the same thing twice in this mode
    // brings back the pixels underneath.
    m_painter.setCompositionMode(mode == DrawMode::Invert ? QPainter::RasterOp_SourceXorDestination
                                                          : QPainter::CompositionMode_SourceOver);
}

void ScenePainter::restore()
{
    m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    setPen(Qt::black);
    m_painter.setBrush(Qt::NoBrush);
}

bool ScenePainter::nearSurface(QPointF px, double extent) const
{
    if (!isFinite(px) || !std::isfinite(extent))
        return false;
    // True when the square of half-side extent around px meets the surface, edges included.
    return px.x() + extent >= 0 && px.x() - extent <= m_surface.width() && px.y() + extent >= 0
           && px.y() - extent <= m_surface.height();
}

bool ScenePainter::boxNearSurface(std::initializer_list<QPointF> points, double margin) const
{
    return boxNearSurface(points.begin(), points.end(), margin);
}

bool ScenePainter::boxNearSurface(const std::vector<QPointF> &points, double margin) const
{
    return boxNearSurface(points.data(), points.data() + points.size(), margin);
}

bool ScenePainter::boxNearSurface(const QPointF *first, const QPointF *last, double margin) const
{
    // An empty range, a non-finite margin or any non-finite point all count as not near.
    if (first == last || !std::isfinite(margin))
        return false;
    double left = first->x(), right = left, top = first->y(), bottom = top;
    for (const QPointF *p = first; p != last; ++p) {
        if (!isFinite(*p))
            return false;
        left = std::min(left, p->x());
        right = std::max(right, p->x());
        top = std::min(top, p->y());
        bottom = std::max(bottom, p->y());
    }
    return right + margin >= 0 && left - margin <= m_surface.width() && bottom + margin >= 0
           && top - margin <= m_surface.height();
}

bool ScenePainter::boxInsideSurface(QPointF a, QPointF b) const
{
    // Both corners must be finite and lie within the surface, edges included.
    return isFinite(a) && isFinite(b) && std::min(a.x(), b.x()) >= 0 && std::max(a.x(), b.x()) <= m_surface.width()
           && std::min(a.y(), b.y()) >= 0 && std::max(a.y(), b.y()) <= m_surface.height();
}

std::pair<QPointF, QPointF> ScenePainter::pointsBox(const DesignObject &o, int count) const
{
    // The box of the points in local metres, turned into pixels at its corners:
    // the view only scales and shifts, so the box stays a box.
    double left = INFINITY, right = -INFINITY, bottom = INFINITY, top = -INFINITY;
    for (int i = 0; i < count; ++i) {
        const LocalPoint &p = o.points[size_t(i)];
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        bottom = std::min(bottom, p.y);
        top = std::max(top, p.y);
    }
    return {toScreen(left, top), toScreen(right, bottom)};
}

// ---------------------------------------------------------------------------
// Primitives

void ScenePainter::note(const QRect &area)
{
    // Round caps reach half the pen's width beyond the ends; a pixel more on
    // each side covers the rounding of the rasteriser.
    const int margin = int(std::ceil(std::max(1.0, m_painter.pen().widthF()) / 2.0)) + 2;
    // m_drawn grows to the union of every area touched since it was last reset.
    m_drawn |= area.normalized().adjusted(-margin, -margin, margin, margin);
}

void ScenePainter::line(QPointF a, QPointF b)
{
    if (!isFinite(a) || !isFinite(b))
        return;
    // Clipping runs only when an end lies beyond SafeLimit. A segment wholly outside the square
    // draws nothing.
    if (!withinSafe(a) || !withinSafe(b)) {
        const auto clipped = clipToSafe(a, b);
        if (!clipped)
            return;
        a = clipped->p1();
        b = clipped->p2();
    }
    // note() runs before the paint check, so a measuring pass records the same area as a painting
    // pass.
    note(QRect(whole(a), whole(b)));
    ++m_primitives;
    if (!m_measureOnly)
        m_painter.drawLine(whole(a), whole(b));
}

void ScenePainter::lines(const std::vector<QLineF> &segments)
{
    QList<QLine> batch;
    batch.reserve(qsizetype(segments.size()));
    for (const QLineF &l : segments) {
        // A segment needing clipping goes through line() on its own. All the others collect into
        // one drawLines call.
        if (!isFinite(l.p1()) || !isFinite(l.p2()) || !withinSafe(l.p1()) || !withinSafe(l.p2())) {
            line(l.p1(), l.p2());
            continue;
        }
        const QLine w(whole(l.p1()), whole(l.p2()));
        note(QRect(w.p1(), w.p2()));
        batch << w;
    }
    m_primitives += batch.size();
    if (!m_measureOnly && !batch.isEmpty())
        m_painter.drawLines(batch);
}

namespace {

// The points in whole pixels with every point that falls on the pixel of the
// one before it left out: they add nothing to the line.
QPolygon mergedPixels(const std::vector<QPointF> &points, bool closed)
{
    QPolygon poly;
    poly.reserve(qsizetype(points.size()));
    for (const QPointF &p : points) {
        const QPoint w = whole(p);
        // Consecutive points rounding to the same pixel collapse: (1.2, 1.4) and (0.8, 0.6) both
        // become (1, 1).
        if (poly.isEmpty() || poly.constLast() != w)
            poly << w;
    }
    // A closing point that repeats the first is removed, since drawPolygon closes the ring itself.
    if (closed && poly.size() > 2 && poly.constLast() == poly.constFirst())
        poly.removeLast();
    return poly;
}

// Leaves out the points of a line that lie within half a pixel of the line
// drawn without them: they change no more than a pixel here and there, and
// every point saved is a join the painter need not build. Each left-out point
// is checked against the segment that replaces it, and a segment replaces at
// most 8 points, so the work stays linear.
QPolygon simplified(const QPolygon &poly)
{
    const qsizetype n = poly.size();
    if (n < 3)
        return poly;
    // True when p projects within the segment and lies at most half a pixel from it: cross² ≤ 0.25
    // × length² means |cross| / length ≤ 0.5.
    auto within = [](QPoint a, QPoint b, QPoint p) {
        const double dx = b.x() - a.x(), dy = b.y() - a.y();
        const double px = p.x() - a.x(), py = p.y() - a.y();
        const double length2 = dx * dx + dy * dy;
        const double t = length2 > 0 ? (px * dx + py * dy) / length2 : 0;
        if (t < 0 || t > 1)
            return false;  // beyond an end: the point shapes the line
        const double cross = px * dy - py * dx;
        return cross * cross <= 0.25 * length2;
    };
    QPolygon out;
    out.reserve(n);
    out << poly[0];
    qsizetype anchor = 0;
    // Greedy pass: point i is dropped when the segment from the anchor to point i + 1 passes
    // within half a pixel of every point from the anchor onward.
    for (qsizetype i = 1; i + 1 < n; ++i) {
        // Once eight points follow the anchor, point i is kept, which starts a new anchor.
        bool drop = i - anchor < 8;
        for (qsizetype j = anchor + 1; drop && j <= i; ++j)
            drop = within(poly[anchor], poly[i + 1], poly[j]);
        if (!drop) {
            out << poly[i];
            anchor = i;
        }
    }
    // The first and last points are always kept, so the ends of the line never move.
    out << poly[n - 1];
    return out;
}

} // namespace

void ScenePainter::polyline(const std::vector<QPointF> &points, bool closed)
{
    if (points.empty())
        return;
    // If any point is non-finite or beyond SafeLimit, the points go out segment by segment through
    // line() and are clipped, without merging or simplifying.
    const bool safe = std::all_of(points.begin(), points.end(), [](QPointF p) { return isFinite(p) && withinSafe(p); });
    if (!safe) {
        for (size_t i = 0; i + 1 < points.size(); ++i)
            line(points[i], points[i + 1]);
        if (closed && points.size() > 2)
            line(points.back(), points.front());
        return;
    }
    QPolygon poly = mergedPixels(points, closed);
    if (poly.size() == 1 && points.size() > 1)
        poly << poly.constFirst();  // a line within one pixel still marks it
    // A closed ring of four or more pixels gets its first point repeated, so simplification sees
    // the closing edge. The repeat is removed again afterwards.
    if (closed && poly.size() > 3) {
        poly << poly.constFirst();
        poly = simplified(poly);
        poly.removeLast();
    } else if (!closed) {
        poly = simplified(poly);
    }
    note(poly.boundingRect());
    // Counts segments: a closed ring of n points has n edges, and an open line has n - 1.
    m_primitives += long(poly.size()) - (closed ? 0 : 1);
    if (m_measureOnly)
        return;
    if (closed) {
        // The brush is cleared so that drawPolygon draws the outline only.
        m_painter.setBrush(Qt::NoBrush);
        m_painter.drawPolygon(poly);
    } else {
        m_painter.drawPolyline(poly);
    }
}

void ScenePainter::pixelRun(const QPolygon &run, const QColor &colour)
{
    setPen(colour);
    // Runs of one or two points are drawn as they are; only longer runs are simplified.
    pixelLine(run.size() > 2 ? simplified(run) : run);
}

void ScenePainter::pixelLine(const QPolygon &poly)
{
    if (poly.isEmpty())
        return;
    note(poly.boundingRect());
    m_primitives += long(poly.size()) - 1;
    if (!m_measureOnly)
        m_painter.drawPolyline(poly);
}

void ScenePainter::polygon(const std::vector<QPointF> &points, const QBrush &brush)
{
    if (points.size() < 3)
        return;
    // A polygon with any non-finite point is not drawn at all.
    if (!std::all_of(points.begin(), points.end(), isFinite))
        return;
    QPolygon pixels;
    if (std::all_of(points.begin(), points.end(), withinSafe)) {
        pixels = mergedPixels(points, true);
    } else {
        QPolygonF poly;
        for (const QPointF &p : points)
            poly << p;
        // Intersecting with the safe square keeps the fill's shape inside the limit. The result is
        // rounded but not merged.
        poly = poly.intersected(QPolygonF(QRectF(-SafeLimit, -SafeLimit, 2 * SafeLimit, 2 * SafeLimit)));
        for (const QPointF &p : poly)
            pixels << whole(p);
    }
    note(pixels.boundingRect());
    m_primitives += long(pixels.size());
    if (m_measureOnly)
        return;
    // The brush is set only for this fill and cleared again, so later outlines stay hollow.
    m_painter.setBrush(brush);
    m_painter.drawPolygon(pixels);
    m_painter.setBrush(Qt::NoBrush);
}

void ScenePainter::circle(QPointF centre, double radius)
{
    // A NaN or negative radius fails the check, as does a centre beyond SafeLimit.
    if (!isFinite(centre) || !withinSafe(centre) || !(radius >= 0) || radius > SafeLimit)
        return;
    const QPoint c = whole(centre);
    // The radius is rounded to whole pixels, so a radius of 4.4 draws as 4.
    const int r = int(std::nearbyint(radius));
    note(QRect(c - QPoint(r, r), c + QPoint(r, r)));
    ++m_primitives;
    if (!m_measureOnly)
        m_painter.drawEllipse(c, r, r);
}

void ScenePainter::dot(QPointF p)
{
    if (!isFinite(p) || !withinSafe(p))
        return;
    note(QRect(whole(p), QSize(1, 1)));
    ++m_primitives;
    if (!m_measureOnly)
        m_painter.drawPoint(whole(p));
}

void ScenePainter::dots(const QPolygon &points)
{
    if (points.isEmpty())
        return;
    note(points.boundingRect());
    // dots() does not add to m_primitives; drawPolygon adds the count after calling it.
    if (!m_measureOnly)
        m_painter.drawPoints(points);
}

// ---------------------------------------------------------------------------
// The whole map

QColor ScenePainter::colourOf(ObjectKind kind, int n) const
{
    // A selected object takes the selection colour. The check n > 0 stops a selection number of 0
    // from matching.
    if (m_doc.selection.selected(kind) == n && n > 0)
        return mapcolour::Selection;
    switch (kind) {
    case ObjectKind::Pis: return m_palette.runway;
    case ObjectKind::Bat: return mapcolour::Building;
    case ObjectKind::P3d:
        // 3D objects get one colour for a TYPE starting with '@' and another for catalogue
        // entries.
        return m_doc.cell(kind, n, rows::p3d::TYPE, 1).text().startsWith(u'@') ? mapcolour::MacroObject
                                                                                : mapcolour::CatalogueObject;
    case ObjectKind::Dyn: return mapcolour::DynamicObject;
    case ObjectKind::Pos: return mapcolour::Position;
    case ObjectKind::Ati: return mapcolour::Atis;
    case ObjectKind::Vor: return mapcolour::Vor;
    case ObjectKind::Ndb: return mapcolour::Ndb;
    case ObjectKind::Fue: return mapcolour::Fuel;
    case ObjectKind::Pol: return mapcolour::PolygonEdge;
    case ObjectKind::Rte: return mapcolour::WideRoad;
    }
    // Returned only for a kind the switch does not list.
    return mapcolour::Selection;
}

namespace {

bool kindShownOn(const SceneryDocument &doc, const MapDisplay &display, ObjectKind kind)
{
    switch (kind) {
    case ObjectKind::Pol: return display.showPolygons;
    case ObjectKind::Rte: return display.showRoads;
    case ObjectKind::Ati:
    case ObjectKind::Vor:
    case ObjectKind::Ndb: return display.showNav;
    // Fuel is shown whenever the document has a fuel area, not by a display switch.
    case ObjectKind::Fue: return doc.fuelPresent();
    default: return true;
    }
}

} // namespace

SceneOrder MapSceneOrder(const SceneryDocument &doc, const MapDisplay &display)
{
    // The fuel area, the runways, the polygons, the roads, the buildings, the 3D
    // and dynamic objects, the ATIS, VOR and NDB stations and last the initial
    // positions: later objects cover earlier ones.
    static constexpr ObjectKind kinds[] = {
        ObjectKind::Fue, ObjectKind::Pis, ObjectKind::Pol, ObjectKind::Rte, ObjectKind::Bat, ObjectKind::P3d,
        ObjectKind::Dyn, ObjectKind::Ati, ObjectKind::Vor, ObjectKind::Ndb, ObjectKind::Pos,
    };
    SceneOrder order;
    for (ObjectKind kind : kinds) {
        if (!kindShownOn(doc, display, kind))
            continue;
        // The fuel area is a single item, numbered 1.
        const int count = kind == ObjectKind::Fue ? 1 : doc.count(kind);
        for (int n = 1; n <= count; ++n)
            order.push_back({kind, n});
    }
    return order;
}

size_t BalancedSplit(const SceneryDocument &doc, const SceneOrder &order)
{
    // A polygon costs about one unit a point, a road (drawn wide) a quarter more;
    // any other object a few.
    auto weight = [&](const SceneItem &item) {
        // Integer arithmetic: a road of 1 point weighs 5/4 = 1, and one of 8 points weighs 10.
        return item.kind == ObjectKind::Rte ? 5 * std::max(1, doc.pointCount(item.kind, item.number)) / 4
               : item.kind == ObjectKind::Pol ? std::max(1, doc.pointCount(item.kind, item.number))
                                              : 8;
    };
    qint64 total = 0;
    for (const SceneItem &item : order)
        total += weight(item);
    qint64 sum = 0;
    for (size_t i = 0; i < order.size(); ++i) {
        // Returns the first index at which the weight before it reaches half. With four weights of
        // 8, the total is 32 and the function returns 2. An empty order returns 0.
        if (2 * sum >= total)
            return i;
        sum += weight(order[i]);
    }
    return order.size();
}

bool ScenePainter::kindShown(ObjectKind kind) const
{
    return kindShownOn(m_doc, m_display, kind);
}

void ScenePainter::drawAsInScene(ObjectKind kind, int n)
{
    if (!kindShown(kind))
        return;
    // The selected runway is inverted in the selection colour; polygons and
    // roads take their own colours.
    const bool invert = kind == ObjectKind::Pis && m_doc.selection.selected(ObjectKind::Pis) == n;
    drawObject(kind, n, colourOf(kind, n), invert ? DrawMode::Invert : DrawMode::Copy);
}

void ScenePainter::drawBase(const std::function<void(QPainter &)> &background)
{
    restore();
    // The palette background covers the whole surface before anything else is drawn.
    m_painter.fillRect(QRect(QPoint(0, 0), m_surface), m_palette.background);
    if (background) {
        // save() and restore() keep the callback's painter state away from the scene. The
        // following restore() puts back the scene's own pen, brush and mode.
        m_painter.save();
        background(m_painter);
        m_painter.restore();
        restore();
    }
    drawGrid();
    if (m_display.showExclude || m_display.showFlatten)
        drawExclusions();
}

void ScenePainter::drawObjects(const SceneOrder &order, size_t first, size_t last)
{
    for (size_t i = first; i < last && i < order.size(); ++i)
        drawAsInScene(order[i].kind, order[i].number);
    restore();
}

void ScenePainter::redrawScene(const std::function<void(QPainter &)> &background, std::optional<Omit> omit)
{
    // A dragged polygon or road stays drawn where it was; only its point mark goes.
    auto omitted = [&](ObjectKind kind, int n) { return omit && omit->kind == kind && omit->number == n; };
    drawBase(background);
    for (const SceneItem &item : MapSceneOrder(m_doc, m_display))
        if (!omitted(item.kind, item.number) || HasPoints(item.kind))
            drawAsInScene(item.kind, item.number);

    // The current point of a selected polygon or road is marked even when the
    // polygons or roads themselves are hidden. A current point of 0 is shown as 1.
    const Selection &sel = m_doc.selection;
    // The marker needs a selection of a kind with points, an existing object, and that object not
    // being omitted.
    if (sel.any && HasPoints(sel.kind) && m_doc.object(sel.kind, sel.number) && !omitted(sel.kind, sel.number))
        drawPointMarker(sel.kind, sel.number, std::max(1, sel.currentPoint));
    restore();
}

void ScenePainter::drawLifted(ObjectKind kind, int n, bool object, bool marker)
{
    // A missing object draws neither the object nor its marker.
    if (!m_doc.object(kind, n))
        return;
    if (object)
        drawAsInScene(kind, n);
    const Selection &sel = m_doc.selection;
    // The marker is drawn only when this object is the current selection.
    if (marker && HasPoints(kind) && sel.any && sel.kind == kind && sel.number == n)
        drawPointMarker(kind, n, std::max(1, sel.currentPoint));
    restore();
}

void ScenePainter::drawObject(ObjectKind kind, int n, const QColor &colour, DrawMode mode)
{
    if (!m_doc.object(kind, n))
        return;
    // The mode applies to everything the kind's draw method paints, unless that method sets its
    // own mode.
    setMode(mode);
    switch (kind) {
    case ObjectKind::Pis: drawRunway(n, colour); break;
    case ObjectKind::Pol: drawPolygon(n); break;
    case ObjectKind::Rte: drawRoad(n); break;
    case ObjectKind::Bat: drawBuilding(n, colour); break;
    case ObjectKind::P3d: drawObject3d(n, colour); break;
    case ObjectKind::Dyn: drawDynamic(n, colour); break;
    case ObjectKind::Pos: drawPosition(n, colour); break;
    case ObjectKind::Ati: drawAtis(n, colour); break;
    case ObjectKind::Vor: drawVor(n, colour); break;
    case ObjectKind::Ndb: drawNdb(n, colour); break;
    case ObjectKind::Fue: drawFuel(colour); break;
    }
    restore();
}

void ScenePainter::drawGrid()
{
    const int w = m_surface.width(), h = m_surface.height();
    const GridLines g = ComputeGridLines(m_view, m_doc.derived.scale, w, h);
    auto vertical = [&](int x) { return QLine(x, 0, x, h); };
    auto horizontal = [&](int y) { return QLine(0, y, w, y); };
    // With the grid shown, both axes are dash-dot lines in palette colours with dotted grid lines
    // between. Without it, only the two axes are drawn, dotted. These lines go straight to the
    // painter, bypassing note() and m_measureOnly.
    if (g.gridShown) {
        setPen(m_palette.gridAxisA, 1, Qt::DashDotLine);
        m_painter.drawLine(vertical(g.axisX));
        setPen(m_palette.gridAxisB, 1, Qt::DashDotLine);
        m_painter.drawLine(horizontal(g.axisY));
        QList<QLine> lines;
        for (int x : g.xs)
            lines << vertical(x);
        setPen(mapcolour::VerticalGrid, 1, Qt::DotLine);
        m_painter.drawLines(lines);
        m_primitives += lines.size();
        lines.clear();
        for (int y : g.ys)
            lines << horizontal(y);
        setPen(mapcolour::HorizontalGrid, 1, Qt::DotLine);
        m_painter.drawLines(lines);
        // The + 2 counts the two axis lines drawn before.
        m_primitives += lines.size() + 2;
    } else {
        setPen(mapcolour::VerticalGrid, 1, Qt::DotLine);
        m_painter.drawLine(vertical(g.axisX));
        setPen(mapcolour::HorizontalGrid, 1, Qt::DotLine);
        m_painter.drawLine(horizontal(g.axisY));
        m_primitives += 2;
    }
    restore();
}

void ScenePainter::drawPointMarker(ObjectKind kind, int n, int point)
{
    // Point numbers are 1-based and must lie within the object's point count.
    if (point < 1 || point > m_doc.pointCount(kind, n))
        return;
    const LocalPoint p = m_doc.point(kind, n, point);
    // The marker is inverted, so drawing it a second time at the same spot clears it.
    setMode(DrawMode::Invert);
    setPen(mapcolour::Selection);
    circle(toScreen(p.x, p.y), PointMarkerRadius(m_doc, m_view, kind, n));
    restore();
}

void ScenePainter::drawFeedbackLines(const std::vector<QLineF> &lines)
{
    // Feedback lines are inverted as well, so repeating the same lines clears them.
    setMode(DrawMode::Invert);
    setPen(mapcolour::Selection);
    for (const QLineF &l : lines)
        line(l.p1(), l.p2());
    restore();
}

// ---------------------------------------------------------------------------
// Exclusion and flatten areas

void ScenePainter::drawExclusions()
{
    auto thick = [&](QPointF a, QPointF b) {
        // A segment with either end beyond SafeLimit is skipped whole rather than clipped.
        if (withinSafe(a) && withinSafe(b))
            line(a, b);
    };
    auto ring = [&](const auto &corners) {
        for (size_t i = 0; i < corners.size(); ++i)
            thick(toScreen(corners[i]), toScreen(corners[(i + 1) % corners.size()]));
    };
    if (m_display.showExclude) {
        if (const auto c = ExclusionCorners(m_doc)) {
            const QPointF a = (*c)[0], b = (*c)[1];
            setPen(mapcolour::Fs2000Exclusion, 4);
            // An axis-aligned rectangle is built from the two opposite FS2000 corners.
            ring(std::array<QPointF, 4>{a, QPointF(b.x(), a.y()), b, QPointF(a.x(), b.y())});
        }
        if (const auto box = SceneExclusionBox(m_doc)) {
            setPen(mapcolour::SceneExclusion, 4);
            ring(*box);
        }
    }
    if (m_display.showFlatten)
        if (const auto c = FlattenCorners(m_doc)) {
            setPen(mapcolour::Flatten, 4);
            ring(*c);
        }
    restore();
}

// ---------------------------------------------------------------------------
// Runways

void ScenePainter::drawBar(QPointF middle, QPointF across, double width, const QColor &colour)
{
    // For a runway width of 40 m, the bar spans 20 m each side of the middle, with 12 m extensions
    // beyond each edge in the light-bar colour.
    const QPointF half = across * (width / 2.0);
    const QPointF outside = across * (width * 0.3);
    setPen(colour);
    line(toScreen(middle - half), toScreen(middle + half));
    setPen(mapcolour::LightBar);
    line(toScreen(middle + half), toScreen(middle + half + outside));
    line(toScreen(middle - half), toScreen(middle - half - outside));
}

void ScenePainter::drawRunway(int n, const QColor &colour)
{
    // The outline is stored before the visibility check, so a runway off the surface can still be
    // hit-tested.
    m_outlines.set(ObjectKind::Pis, n, ComputeOutline(m_doc, m_view, ObjectKind::Pis, n));
    const RunwayGeometry g = ComputeRunwayGeometry(m_doc, n);
    const QPointF centre = toScreen(g.centre);
    const double s = m_doc.derived.scale;
    std::vector<QPointF> corners;
    for (const QPointF &c : g.corners)
        corners.push_back(toScreen(c));
    // The runway, its approach lights and its symbols reach beyond its corners
    // by at most its own length; whatever meets the surface is drawn.
    double reach = 0;
    // reach is the largest pixel distance from the centre to any corner.
    for (const QPointF &c : corners)
        reach = std::max(reach, std::hypot(c.x() - centre.x(), c.y() - centre.y()));
    if (!boxNearSurface(corners, reach + 20.0))
        return;

    setPen(colour);
    if (m_display.showColor) {
        // The fill without its own outline: in invert mode a second outline
        // would take the first one away.
        const QPen pen = m_painter.pen();
        m_painter.setPen(Qt::NoPen);
        polygon(corners, QBrush(mapcolour::RunwayFill));
        m_painter.setPen(pen);
    }
    polyline(corners, true);
    setPen(colour, 1, Qt::DashLine);
    // The dashed centreline runs from end to end, not from threshold to threshold.
    line(toScreen(g.ends[0].end), toScreen(g.ends[1].end));
    setPen(colour);
    // Half the width in pixels, minus 1, and at least 1: a 40 m runway at zoom 2 gives a radius of
    // 9.
    circle(centre, std::max(1.0, std::nearbyint(g.width / m_view.ZoomFactor / 2.0) - 1.0));

    const QPointF halfWidth = g.across * (g.width / 2.0);
    for (int e = 0; e < 2; ++e) {
        const RunwayEnd &end = g.ends[size_t(e)];
        // A displaced threshold gets a bar across the full width.
        if (end.displaced > 0) {
            setPen(colour);
            line(toScreen(end.threshold - halfWidth), toScreen(end.threshold + halfWidth));
        }
        if (end.stopway > 0) {
            // The stopway is drawn as a box extending outward from the end by its length.
            const QPointF far = end.end + end.outward * end.stopway;
            setPen(colour);
            line(toScreen(end.end - halfWidth), toScreen(end.end + halfWidth));
            setPen(mapcolour::Stopway);
            line(toScreen(end.end - halfWidth), toScreen(far - halfWidth));
            line(toScreen(end.end + halfWidth), toScreen(far + halfWidth));
            line(toScreen(far - halfWidth), toScreen(far + halfWidth));
        }
        std::vector<double> bars;
        if (end.vasiBars > 0) {
            // The bars sit at 0.90 and 0.93 of the way from the centre to the threshold, with a
            // third at 0.96 when there are more than two VASI bars.
            bars = {0.93, 0.90};
            if (end.vasiBars > 2)
                bars.push_back(0.96);
        }
        // PAPI or T-VASI add bars at 0.80 and 0.85; both together add them only once.
        if (end.papi || end.tvasi) {
            bars.push_back(0.80);
            bars.push_back(0.85);
        }
        for (double f : bars)
            drawBar(g.towardsThreshold(e, f), g.across, g.width, colour);
        if (end.approachLights) {
            // A centre row of 300 m with a cross bar every 60 m.
            setPen(mapcolour::LightBar);
            line(toScreen(end.end), toScreen(end.end + end.outward * (300.0 * s)));
            for (int k = 1; k <= 5; ++k) {
                // Five cross bars sit at 60, 120, 180, 240 and 300 m, each times the scale.
                const QPointF at = end.end + end.outward * (60.0 * k * s);
                line(toScreen(at - halfWidth), toScreen(at + halfWidth));
            }
        }
        if (m_display.showNav) {
            if (end.ils && end.ilsRange > 0) {
                const QPointF far = end.threshold + end.outward * end.ilsRange;
                // The half-angle is 2.5 degrees, with tan ≈ 0.0437, so a range of 10000 spreads
                // about 437 either side.
                const QPointF spread = g.across * (end.ilsRange * std::tan(2.5 * kDegreesToRadians));
                setPen(mapcolour::Ils);
                line(toScreen(end.threshold), toScreen(far + spread));
                line(toScreen(end.threshold), toScreen(far - spread));
                line(toScreen(end.threshold), toScreen(far));
            }
            setPen(mapcolour::Vor);
            for (const QPointF &p : end.vors)
                drawVorSymbol(toScreen(p), 0.5);
            setPen(mapcolour::Ndb);
            for (const QPointF &p : end.ndbs)
                circle(toScreen(p), 4);
            for (const auto &[p, kind] : end.markers) {
                setPen(kind == MarkerKind::Inner    ? mapcolour::InnerMarker
                       : kind == MarkerKind::Middle ? mapcolour::MiddleMarker
                                                    : mapcolour::OuterMarker);
                // Each marker beacon is drawn as two rings, of radius 3 and 5 pixels.
                circle(toScreen(p), 3);
                circle(toScreen(p), 5);
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Polygons and roads

void ScenePainter::drawPolygon(int n)
{
    const int count = m_doc.pointCount(ObjectKind::Pol, n);
    if (count < 1)
        return;
    const DesignObject *o = m_doc.object(ObjectKind::Pol, n);
    // Polygons whose point box misses the surface by more than 2 pixels are skipped before any
    // point is converted.
    const auto [topLeft, bottomRight] = pointsBox(*o, count);
    if (!boxNearSurface({topLeft, bottomRight}, 2.0))
        return;
    // Every edge of a polygon wholly on the surface is drawn without a look.
    const bool inside = boxInsideSurface(topLeft, bottomRight);
    std::vector<QPointF> px(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        px[size_t(i)] = toScreen(o->points[size_t(i)].x, o->points[size_t(i)].y);
    auto edgeColour = [&](int next) {
        // An edge takes the taxi colour when its end point has z exactly 1.
        return o->points[size_t(next)].z == 1.0 ? m_palette.taxi : mapcolour::PolygonEdge;
    };

    QPolygon marks;
    if (m_display.showPoints)
        marks.reserve(4 * count);
    auto mark = [&](QPointF a) {
        if (!m_display.showPoints || !withinSafe(a))
            return;
        const QPoint c = whole(a);
        // The last mark pushed is the point above its centre, so this catches a repeated centre
        // pixel.
        if (!marks.isEmpty() && marks.constLast() == c + QPoint(0, -1))
            return;  // the point before fell on the same pixel
        marks << c + QPoint(1, 0) << c + QPoint(-1, 0) << c + QPoint(0, 1) << c + QPoint(0, -1);
    };

    if (inside) {
        // Runs of consecutive edges of one colour go out as one polyline, in
        // whole pixels. An edge within one pixel adds nothing but its colour on
        // that pixel: it neither starts nor ends a run.
        std::vector<QPoint> pixels(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
            pixels[size_t(i)] = whole(px[size_t(i)]);
        QPolygon run;
        run.reserve(count + 1);
        QColor runColour;
        auto flush = [&] {
            if (run.size() >= 2)
                pixelRun(run, runColour);
            run.clear();
        };
        for (int i = 0; i < count; ++i) {
            const int next = (i + 1) % count;
            const QPoint a = pixels[size_t(i)], b = pixels[size_t(next)];
            mark(px[size_t(i)]);
            // An edge of zero length after a run has started is skipped. Before a run starts it
            // still opens one, so a one-pixel polygon is marked.
            if (a == b && !run.isEmpty())
                continue;
            const QColor colour = edgeColour(next);
            // A change of colour ends the run and starts a new one at the edge's first pixel.
            if (run.isEmpty() || colour != runColour) {
                flush();
                runColour = colour;
                run << a;
            }
            if (b != run.constLast())
                run << b;
            else if (run.size() == 1)
                run << b;  // a polygon within one pixel still marks it
        }
        flush();
    } else {
        std::vector<QPointF> run;
        QColor runColour;
        auto flush = [&] {
            if (run.size() >= 2) {
                setPen(runColour);
                polyline(run, false);
            }
            run.clear();
        };
        for (int i = 0; i < count; ++i) {
            const int next = (i + 1) % count;
            const QPointF a = px[size_t(i)];
            // An edge off the surface ends the current run, so runs never cross the gap it leaves.
            if (!boxNearSurface({a, px[size_t(next)]}, 2.0)) {
                flush();
                continue;
            }
            const QColor colour = edgeColour(next);
            if (run.empty() || colour != runColour) {
                flush();
                runColour = colour;
                run.push_back(a);
            }
            run.push_back(px[size_t(next)]);
            mark(a);
        }
        flush();
    }
    if (!marks.isEmpty()) {
        // Marks of points a pixel apart share pixels: on a small polygon each
        // pixel is drawn once.
        const QRect box = marks.boundingRect();
        // Duplicates are removed only within a box of up to 128 by 128 pixels, 16384 flags. Larger
        // boxes draw their marks as they are.
        if (qint64(box.width()) * box.height() <= 128 * 128) {
            std::vector<bool> seen(size_t(box.width()) * size_t(box.height()));
            QPolygon once;
            once.reserve(marks.size());
            for (const QPoint &p : std::as_const(marks)) {
                const size_t at = size_t(p.y() - box.top()) * size_t(box.width()) + size_t(p.x() - box.left());
                if (!seen[at]) {
                    seen[at] = true;
                    once << p;
                }
            }
            marks = std::move(once);
        }
        setPen(mapcolour::PolygonPoint);
        dots(marks);
        m_primitives += marks.size();
    }
}

void ScenePainter::drawRoad(int n)
{
    using namespace rows::rte;
    const int count = m_doc.pointCount(ObjectKind::Rte, n);
    if (count < 1)
        return;
    const DesignObject *o = m_doc.object(ObjectKind::Rte, n);
    const PropertyTable &t = o->rows;
    const QString type = t.text(TYPE, 1).trimmed().toUpper();
    // A road is wide when column 1 of LARGEUR holds any non-zero number.
    const bool wide = t.number(LARGEUR, 1) != 0.0;
    double pixels = 1;
    if (wide) {
        const CheckedMetres m = ToMetresChecked(t.cell(LARGEUR, 1), t.text(LARGEUR, 2));
        // A width whose unit cannot be converted is drawn at the narrowest width.
        pixels = m.ok() ? std::nearbyint(m_doc.derived.scale * m.metres / m_view.ZoomFactor) : 2.0;
        if (!std::isfinite(pixels))
            pixels = 2.0;
        // A wide road is never thinner than 2 pixels or wider than SafeLimit.
        pixels = std::clamp(pixels, 2.0, SafeLimit);
    }
    // A road whose points and pen all miss the surface is not built at all.
    const auto [topLeft, bottomRight] = pointsBox(*o, count);
    if (!boxNearSurface({topLeft, bottomRight}, pixels + 2.0))
        return;
    const bool inside = boxInsideSurface(topLeft, bottomRight);
    std::vector<QPointF> px(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        px[size_t(i)] = toScreen(o->points[size_t(i)].x, o->points[size_t(i)].y);

    // Segments that meet the surface are drawn, wherever their points lie.
    auto drawRuns = [&] {
        std::vector<QPointF> run;
        for (int i = 0; i + 1 < count; ++i) {
            // Culling uses the current pen's width, so the wide pass and the dotted pass each test
            // their own reach.
            if (!inside && !boxNearSurface({px[size_t(i)], px[size_t(i + 1)]}, m_painter.pen().widthF() + 2.0)) {
                // Empty runs return from polyline at once, so breaking on two gaps in a row draws
                // nothing extra.
                polyline(run, false);
                run.clear();
                continue;
            }
            if (run.empty())
                run.push_back(px[size_t(i)]);
            run.push_back(px[size_t(i + 1)]);
        }
        if (run.size() >= 2)
            polyline(run, false);
    };

    // A road wholly on the surface goes out as one line in whole pixels, made
    // once for both its passes.
    QPolygon line;
    if (inside) {
        line = mergedPixels(px, false);
        if (line.size() == 1)
            line << line.constFirst();  // a road within one pixel still marks it
        line = simplified(line);
    }
    auto draw = [&] {
        if (inside)
            pixelLine(line);
        else
            drawRuns();
    };
    if (wide) {
        // FLEUVE draws as a river, TAXI in the palette's taxi colour, and anything else as a wide
        // road.
        const QColor colour = type == u"FLEUVE" ? mapcolour::River : type == u"TAXI" ? m_palette.taxi : mapcolour::WideRoad;
        setPen(colour, pixels);
        draw();
    }
    // A wide TAXI also gets a dotted centre line, and narrow roads get only the dotted line. An
    // empty POLY3D cell chooses the plain line colour.
    if (type == u"TAXI" || !wide) {
        setPen(t.cell(POLY3D, 1).isEmpty() ? mapcolour::Line : mapcolour::ObjectLine, 1, Qt::DotLine);
        draw();
    }
}

// ---------------------------------------------------------------------------
// Buildings and 3D objects

namespace {

std::vector<QPointF> cornersOf(const PixelOutline &o)
{
    std::vector<QPointF> out;
    for (const QPoint &p : o.corners)
        out.emplace_back(p);
    return out;
}

} // namespace

void ScenePainter::drawBuilding(int n, const QColor &colour)
{
    // The outline is stored even when the building lies off the surface.
    PixelOutline o = ComputeOutline(m_doc, m_view, ObjectKind::Bat, n);
    const bool visible = o.bounds.intersects(QRect(QPoint(0, 0), m_surface));
    const std::vector<QPointF> corners = cornersOf(o);
    m_outlines.set(ObjectKind::Bat, n, std::move(o));
    if (!visible)
        return;
    setPen(colour);
    // Buildings are drawn as an outline filled with a backward-diagonal hatch.
    polygon(corners, QBrush(colour, Qt::BDiagPattern));
}

void ScenePainter::drawObject3d(int n, const QColor &colour)
{
    const ObjectShape shape = ComputeObjectShape(m_doc, n);
    PixelOutline o = PixelOutlineOf(m_view, shape.outline);
    const QPointF position = toScreen(ObjectPosition(m_doc, ObjectKind::P3d, n));
    QRect area = o.bounds;
    // The position pixel counts towards visibility, since a macro's outline need not cover it.
    if (isFinite(position) && withinSafe(position))
        area = area.united(QRect(whole(position), QSize(1, 1)));
    const bool visible = area.intersects(QRect(QPoint(0, 0), m_surface));
    const std::vector<QPointF> corners = cornersOf(o);
    m_outlines.set(ObjectKind::P3d, n, std::move(o));
    if (!visible)
        return;
    setPen(colour);
    if (!shape.macroFile) {
        // Catalogue objects are drawn as an outline filled with a forward-diagonal hatch.
        polygon(corners, QBrush(colour, Qt::FDiagPattern));
        return;
    }
    if (!shape.segments.empty()) {
        std::vector<QLineF> segments;
        segments.reserve(shape.segments.size());
        for (const QLineF &l : shape.segments)
            segments.emplace_back(toScreen(l.p1()), toScreen(l.p2()));
        lines(segments);
    } else {
        polyline(corners, true);
    }
    dot(position);
}

// ---------------------------------------------------------------------------
// Point-like objects

void ScenePainter::drawDynamic(int n, const QColor &colour)
{
    const QPointF position = ObjectPosition(m_doc, ObjectKind::Dyn, n);
    const QString type = m_doc.cell(ObjectKind::Dyn, n, rows::dyn::TYPE, 1).text();
    const QPointF px = toScreen(position);
    // The symbol's points lie within 6.5 of its units of the position: one far
    // off the surface is not built.
    if (!nearSurface(px, 6.5 * DynamicSizeFactor(type) / m_view.ZoomFactor + 3.0))
        return;
    std::vector<QPointF> symbol;
    // The symbol is built in local metres and converted point by point.
    for (const QPointF &p :
         DynamicSymbol(position, type, m_doc.cell(ObjectKind::Dyn, n, rows::dyn::ORIENTATION, 1).number()))
        symbol.push_back(toScreen(p));
    // The symbol's own extent decides, however large the aircraft.
    symbol.push_back(px);
    if (!boxNearSurface(symbol, 2.0))
        return;
    // The position was added only for the test above and is not part of the outline.
    symbol.pop_back();
    setPen(colour);
    polyline(symbol, true);
    dot(px);
}

void ScenePainter::drawPosition(int n, const QColor &colour)
{
    const QPointF position = ObjectPosition(m_doc, ObjectKind::Pos, n);
    const QPointF px = toScreen(position);
    // The symbol reaches 10 units from the position (5 times the factor of 2), and one pixel is
    // added for rounding.
    if (!nearSurface(px, 10.0 / m_view.ZoomFactor + 1.0))
        return;
    setPen(colour);
    for (const QLineF &l : PositionSymbol(position, m_doc.cell(ObjectKind::Pos, n, rows::pos::CAP, 1).number()))
        line(toScreen(l.p1()), toScreen(l.p2()));
}

void ScenePainter::drawAtis(int n, const QColor &colour)
{
    const QPointF px = toScreen(ObjectPosition(m_doc, ObjectKind::Ati, n));
    const double s = m_doc.derived.scale;
    // The radius is 15 m, scaled, with a minimum of 3 pixels. At a scale of 1 and zoom 1, r = 15
    // and the cross arms reach d = 13.
    const double r = std::max(3.0, 15.0 * s / m_view.ZoomFactor);
    if (!nearSurface(px, r))
        return;
    const double d = r - 2.0 * s / m_view.ZoomFactor;
    setPen(colour);
    circle(px, r);
    line(px + QPointF(-d, -d), px + QPointF(d, d));
    line(px + QPointF(-d, d), px + QPointF(d, -d));
    dot(px);
}

void ScenePainter::drawVorSymbol(QPointF px, double size)
{
    // At size 1 the hexagon is 28 pixels wide and 24 tall. VORs on a runway are drawn at half that
    // size.
    static constexpr double hexagon[6][2] = {{-6, 12}, {6, 12}, {14, 0}, {6, -12}, {-6, -12}, {-14, 0}};
    std::vector<QPointF> points;
    for (const auto &xy : hexagon)
        points.push_back(px + QPointF(xy[0], xy[1]) * size);
    polyline(points, true);
}

void ScenePainter::drawVor(int n, const QColor &colour)
{
    const QPointF px = toScreen(ObjectPosition(m_doc, ObjectKind::Vor, n));
    if (!nearSurface(px, 15))
        return;
    setPen(colour);
    drawVorSymbol(px, 1.0);
    dot(px);
    // A DME cell starting with 'O' or 'o' adds a 30 by 26 pixel box around the hexagon.
    if (m_doc.cell(ObjectKind::Vor, n, rows::vor::DME, 1).text().trimmed().startsWith(u'O', Qt::CaseInsensitive))
        polyline({px + QPointF(-15, -13), px + QPointF(15, -13), px + QPointF(15, 13), px + QPointF(-15, 13)}, true);
}

void ScenePainter::drawNdb(int n, const QColor &colour)
{
    const QPointF px = toScreen(ObjectPosition(m_doc, ObjectKind::Ndb, n));
    if (!nearSurface(px, 13))
        return;
    setPen(colour);
    circle(px, 4);
    setPen(colour, 1, Qt::DotLine);
    // One solid ring of radius 4 and three dotted rings at 7, 10 and 13 pixels. The outermost ring
    // matches the culling extent.
    for (double r : {7.0, 10.0, 13.0})
        circle(px, r);
    setPen(colour);
    dot(px);
}

void ScenePainter::drawFuel(const QColor &colour)
{
    const QPointF position = ObjectPosition(m_doc, ObjectKind::Fue, 1);
    const double side = ToMetres(m_doc.cell(ObjectKind::Fue, 1, rows::fue::LARGEUR, 1),
                                 m_doc.cell(ObjectKind::Fue, 1, rows::fue::LARGEUR, 2))
                        * m_doc.derived.scale;
    const QPointF px = toScreen(position);
    // The side may be negative, so its absolute value gives the extent. A negative h still traces
    // the same square.
    if (!nearSurface(px, std::fabs(side) / 2.0 / m_view.ZoomFactor + 1.0))
        return;
    const double h = side / 2.0;
    setPen(colour);
    polyline({toScreen(position + QPointF(-h, h)), toScreen(position + QPointF(h, h)),
              toScreen(position + QPointF(h, -h)), toScreen(position + QPointF(-h, -h))},
             true);
    dot(px);
}

} // namespace veldrin
