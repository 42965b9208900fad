/*
 * Converts between local metres and map surface pixels through a ViewState's ZoomFactor (metres
 * per pixel) and CurrentX/CurrentY (the pixel position of the local origin), and carries out each
 * operation that changes them. Zoom steps, panning and re-centring write CurrentX/CurrentY through
 * toViewInt or ClampView, so the position stays within ViewCoordinateLimit. Zoom steps pivot on
 * OriginX/OriginY, which SetViewOrigin derives from the surface. InitialiseView sets that origin
 * and then, when no zoom is stored, uses FitZoom to measure the design's extent around the
 * reference point. The grid lines and status bar read-outs only read the view and never change it.
 */
#include "ViewTransform.h"

#include "SceneGeometry.h"

#include "model/Geo.h"
#include "model/Units.h"

#include <algorithm>
#include <cmath>

namespace veldrin {

namespace {

// A real pixel position as a view coordinate: rounded (halves to even) and kept
// within the scroll bars' range; NaN counts as 0.
int toViewInt(double v)
{
    // Converting NaN to int is undefined, so NaN maps to 0 first; infinities are caught by the
    // clamp.
    if (std::isnan(v))
        return 0;
    v = std::clamp(v, -double(ViewCoordinateLimit), double(ViewCoordinateLimit));
    // nearbyint follows the current rounding mode, which by default takes halves to even: 2.5
    // gives 2 and 3.5 gives 4.
    return int(std::nearbyint(v));
}

double roundHalfAway(double v)
{
    // std::round takes halves away from zero, unlike toViewInt: 2.5 gives 3 and -2.5 gives -3. The
    // grid step uses it.
    return std::round(v);
}

} // namespace

// ---------------------------------------------------------------------------
// Transform

QPointF LocalToScreen(const ViewState &view, double x, double y)
{
    // Y grows upwards in local metres but downwards in pixels, hence the minus. Example: CurrentX
    // 400, ZoomFactor 5 and X 100 give px 420.
    return {view.CurrentX + x / view.ZoomFactor, view.CurrentY - y / view.ZoomFactor};
}

QPoint LocalToPixel(const ViewState &view, QPointF p)
{
    const QPointF s = LocalToScreen(view, p);
    auto whole = [](double v) {
        if (std::isnan(v))
            return 0;
        // Saturating at 2^30 keeps the int conversion defined for points far off the surface. This
        // bound is separate from ViewCoordinateLimit, which only limits the view position.
        constexpr double limit = 1 << 30;
        return int(std::nearbyint(std::clamp(v, -limit, limit)));
    };
    return {whole(s.x()), whole(s.y())};
}

QPointF ScreenToLocal(const ViewState &view, QPointF pixel)
{
    // This is the inverse of LocalToScreen: with CurrentX 400 and ZoomFactor 5, px 420 gives X
    // 100.
    return {(pixel.x() - view.CurrentX) * view.ZoomFactor, (view.CurrentY - pixel.y()) * view.ZoomFactor};
}

void ClampView(ViewState &view)
{
    view.CurrentX = std::clamp(view.CurrentX, -ViewCoordinateLimit, ViewCoordinateLimit);
    view.CurrentY = std::clamp(view.CurrentY, -ViewCoordinateLimit, ViewCoordinateLimit);
}

// ---------------------------------------------------------------------------
// Zoom

double RoundToHundredths(double value)
{
    // Example: 7.594 becomes 759.4, which rounds to 759 and gives 7.59; 0.125 becomes 12.5, which
    // rounds to even 12 and gives 0.12.
    return std::nearbyint(value * 100.0) / 100.0;
}

namespace {

bool applyZoom(ViewState &view, double candidate)
{
    // Both callers have already checked that the old zoom is positive and finite, so the ratio
    // never divides by zero.
    const double old = view.ZoomFactor;
    const double zoom = RoundToHundredths(candidate);
    // A tiny candidate can round to 0; it is rejected here before the view is touched.
    if (!(zoom > 0) || !std::isfinite(zoom))
        return false;
    const double ratio = zoom / old;
    // The pixel distance from the origin pixel to the local origin shrinks by the ratio, which
    // keeps the map point under OriginX/OriginY fixed. Example: OriginX 390, CurrentX 300, zoom 2
    // to 3: the ratio is 1.5 and 90 / 1.5 = 60, so CurrentX becomes 330. The origin pixel shows X
    // = 90 x 2 = 60 x 3 = 180 both before and after.
    view.CurrentX = view.OriginX - toViewInt((view.OriginX - view.CurrentX) / ratio);
    view.CurrentY = view.OriginY - toViewInt((view.OriginY - view.CurrentY) / ratio);
    view.ZoomFactor = zoom;
    // toViewInt bounded only the distance, so subtracting it from the origin can still leave the
    // scroll range.
    ClampView(view);
    return true;
}

bool usableZoom(double zoom)
{
    return zoom > 0 && std::isfinite(zoom);
}

} // namespace

bool ZoomOut(ViewState &view)
{
    if (!usableZoom(view.ZoomFactor))
        return false;
    // ZoomFactor is metres per pixel, so multiplying by 1.5 shows more map: 10 becomes 15, while
    // 800 would become 1200 and is refused.
    const double candidate = view.ZoomFactor * ZoomStep;
    if (!(candidate < MaximumZoom))
        return false;
    return applyZoom(view, candidate);
}

bool ZoomIn(ViewState &view)
{
    if (!usableZoom(view.ZoomFactor))
        return false;
    // Dividing shows less map: 0.06 would become 0.04, which is below the limit, so nothing
    // changes.
    const double candidate = view.ZoomFactor / ZoomStep;
    if (!(candidate > MinimumZoom))
        return false;
    return applyZoom(view, candidate);
}

// ---------------------------------------------------------------------------
// Fit

namespace {

// Holds the half-extents of the design around the local origin, as the largest absolute X and Y
// seen, so a fit centred on the reference point covers both sides. Points (-300, 50) and (200,
// -800) give dx 300 and dy 800.
struct Extent
{
    double dx = 0;
    double dy = 0;
    // Any infinite or NaN point clears this for good, and FitZoom then returns none.
    bool finite = true;

    void add(QPointF p)
    {
        if (!std::isfinite(p.x()) || !std::isfinite(p.y())) {
            finite = false;
            return;
        }
        dx = std::max(dx, std::fabs(p.x()));
        dy = std::max(dy, std::fabs(p.y()));
    }
    template <typename Points> void addAll(const Points &points)
    {
        for (const QPointF &p : points)
            add(p);
    }
};

void addPointObjects(Extent &e, const SceneryDocument &doc, ObjectKind kind)
{
    // Objects are numbered from 1 to count inclusive.
    for (int n = 1; n <= doc.count(kind); ++n)
        e.add(ObjectPosition(doc, kind, n));
}

} // namespace

std::optional<double> FitZoom(const SceneryDocument &doc, const MapDisplay &display,
                              const ViewState &view, const MapSurface &surface)
{
    if (surface.isEmpty())
        return std::nullopt;
    Extent e;
    // Pol and Rte objects contribute every one of their points.
    for (ObjectKind kind : {ObjectKind::Pol, ObjectKind::Rte})
        for (int n = 1; n <= doc.count(kind); ++n)
            for (int p = 1; p <= doc.pointCount(kind, n); ++p) {
                const LocalPoint lp = doc.point(kind, n, p);
                e.add(QPointF(lp.x, lp.y));
            }

    const double s = doc.derived.scale;
    for (int n = 1; n <= doc.count(ObjectKind::Pis); ++n) {
        using namespace rows::pis;
        const PropertyTable &t = doc.object(ObjectKind::Pis, n)->rows;
        // The runway rectangle is lengthened by 300 m plus the SEUILDEBUT and SEUILFIN lengths,
        // all passed through ToMetres. The length is then scaled by doc.derived.scale, like the
        // width.
        const double length = (ToMetres(t.cell(LONGUEUR, 1), t.cell(LONGUEUR, 2)) + 300.0
                               + ToMetres(t.cell(SEUILDEBUT, 4), t.cell(SEUILDEBUT, 5))
                               + ToMetres(t.cell(SEUILFIN, 4), t.cell(SEUILFIN, 5)))
                              * s;
        const double width = ToMetres(t.cell(LARGEUR, 1), t.cell(LARGEUR, 2)) * s;
        // CAP less the document's magnetic variation orients the rectangle.
        const double heading = t.number(CAP, 1) - doc.derived.magneticVariation;
        e.addAll(OrientedRectangle(ObjectPosition(doc, ObjectKind::Pis, n), length, width, heading));
        if (display.showNav) {
            const RunwayGeometry g = ComputeRunwayGeometry(doc, n);
            for (const RunwayEnd &end : g.ends) {
                // The ILS is placed at its threshold; its feather runs out to its
                // range (often many kilometres) and is left out of the fit.
                if (end.ils)
                    e.add(end.threshold);
                e.addAll(end.vors);
                e.addAll(end.ndbs);
                for (const auto &m : end.markers)
                    e.add(m.first);
            }
        }
    }
    // Bat rectangles use their LONGUEUR, LARGEUR and ORIENTATION numbers as they stand, without
    // the scale that Pis runways get.
    for (int n = 1; n <= doc.count(ObjectKind::Bat); ++n) {
        const PropertyTable &t = doc.object(ObjectKind::Bat, n)->rows;
        e.addAll(OrientedRectangle(ObjectPosition(doc, ObjectKind::Bat, n), t.number(rows::bat::LONGUEUR, 1),
                                   t.number(rows::bat::LARGEUR, 1), t.number(rows::bat::ORIENTATION, 1)));
    }
    for (int n = 1; n <= doc.count(ObjectKind::P3d); ++n) {
        // P3d objects contribute their outline points and both ends of every segment.
        const ObjectShape shape = ComputeObjectShape(doc, n);
        e.addAll(shape.outline);
        for (const QLineF &l : shape.segments) {
            e.add(l.p1());
            e.add(l.p2());
        }
    }
    // Dyn objects always count; Ati, Ndb and Vor objects count only with navigation shown.
    addPointObjects(e, doc, ObjectKind::Dyn);
    if (display.showNav)
        for (ObjectKind kind : {ObjectKind::Ati, ObjectKind::Ndb, ObjectKind::Vor})
            addPointObjects(e, doc, kind);

    if (!e.finite)
        return std::nullopt;
    // The axis that fills more of the surface decides, since the halving on both sides cancels
    // out. Its half-extent is then divided by the origin's pixel distance on that axis. Example:
    // an 800 x 600 surface with origins 390 and 290, dx 2000 and dy 1000: 2.5 > 1.67, so the
    // result is 2000 / 390 = 5.13, and times 1.25 gives 6.41 m/pixel.
    double result = (e.dx / surface.width) / 2.0 > (e.dy / surface.height) / 2.0
                        ? std::fabs(e.dx / view.OriginX)
                        : std::fabs(e.dy / view.OriginY);
    result *= 1.25;
    // An origin of 0 makes the division infinite or NaN, which is caught here.
    if (!std::isfinite(result))
        return std::nullopt;
    // Results under 1 m/pixel fall back to 5 m/pixel, and so does an empty design, whose extents
    // are 0.
    if (result < 1.0)
        result = FallbackZoom;
    return result;
}

void SetViewOrigin(ViewState &view, const MapSurface &surface)
{
    // Example: an 800 x 600 surface gives 390 and 290; a width of 21 gives 0.5, which rounds to
    // even as 0.
    view.OriginX = toViewInt(surface.width / 2.0 - 10.0);
    view.OriginY = toViewInt(surface.height / 2.0 - 10.0);
}

int InitialiseView(ViewState &view, const SceneryDocument &doc, const MapDisplay &display,
                   const MapSurface &surface)
{
    SetViewOrigin(view, surface);
    // A stored zoom that is nonzero and finite keeps the view unchanged and returns 0; a zoom of 0
    // or a non-finite zoom starts a fit.
    if (view.ZoomFactor != 0 && std::isfinite(view.ZoomFactor))
        return 0;  // the stored zoom and position stay
    int failures = 0;
    // Each attempt starts from zoom 1 with the local origin at the origin pixel, so a successful
    // fit shows the reference point centred.
    for (int attempt = 0; attempt < 2; ++attempt) {
        view.ZoomFactor = 1.0;
        view.CurrentX = view.OriginX;
        view.CurrentY = view.OriginY;
        if (const std::optional<double> zoom = FitZoom(doc, display, view, surface)) {
            view.ZoomFactor = *zoom;
            return failures;
        }
        ++failures;
    }
    // Both fits failed: the position stays centred from the last attempt and the zoom becomes 5
    // m/pixel.
    view.ZoomFactor = FallbackZoom;
    return failures;
}

// ---------------------------------------------------------------------------
// Moving the view

void CenterView(ViewState &view)
{
    view.CurrentX = view.OriginX;
    view.CurrentY = view.OriginY;
    // Keeps CurrentX/CurrentY within the scroll range whatever OriginX/OriginY hold.
    ClampView(view);
}

void RecentreOn(ViewState &view, QPointF pixel)
{
    // Adding Origin minus pixel slides the chosen point onto the origin pixel. Example: CurrentX
    // 300, OriginX 390 and pixel x 500 give CurrentX 190, and the point that was at 500 now lies
    // at 390.
    view.CurrentX = toViewInt(double(view.CurrentX) + view.OriginX - pixel.x());
    view.CurrentY = toViewInt(double(view.CurrentY) + view.OriginY - pixel.y());
}

void PanView(ViewState &view, int dx, int dy)
{
    // The sums are taken in double, so toViewInt clamps them instead of the int overflowing.
    view.CurrentX = toViewInt(double(view.CurrentX) + dx);
    view.CurrentY = toViewInt(double(view.CurrentY) + dy);
}

PanZone PanZoneAt(const ViewState &view, const MapSurface &surface, QPointF pixel)
{
    if (!view.PanArrowFlag)
        return PanZone::None;
    const bool top = pixel.y() < PanZoneSize;
    // The bottom band is measured from the visible bottom, not from the full height.
    const bool bottom = pixel.y() > surface.visibleBottom() - PanZoneSize;
    const bool left = pixel.x() < PanZoneSize;
    const bool right = pixel.x() > surface.width - PanZoneSize;
    // Corners are tested first, so a pixel in both the top and left bands is NorthWest, never Up
    // or Left.
    if (top && left)
        return PanZone::NorthWest;
    if (top && right)
        return PanZone::NorthEast;
    if (bottom && left)
        return PanZone::SouthWest;
    if (bottom && right)
        return PanZone::SouthEast;
    if (top)
        return PanZone::Up;
    if (bottom)
        return PanZone::Down;
    if (left)
        return PanZone::Left;
    if (right)
        return PanZone::Right;
    return PanZone::None;
}

MapPointer PointerOfZone(PanZone zone)
{
    switch (zone) {
    case PanZone::NorthWest: return MapPointer::PanNW;
    case PanZone::Up: return MapPointer::PanUp;
    case PanZone::NorthEast: return MapPointer::PanNE;
    case PanZone::Left: return MapPointer::PanLeft;
    case PanZone::Right: return MapPointer::PanRight;
    case PanZone::SouthWest: return MapPointer::PanSW;
    case PanZone::Down: return MapPointer::PanDown;
    case PanZone::SouthEast: return MapPointer::PanSE;
    case PanZone::None: break;
    }
    // None, and any value the switch does not list, gives the ordinary crosshair.
    return MapPointer::Crosshair;
}

void PanTowards(ViewState &view, PanZone zone)
{
    int dx = 0, dy = 0;
    switch (zone) {
    // Raising CurrentX moves the map right and shows more of the west; raising CurrentY shows more
    // of the north.
    case PanZone::NorthWest: dx = PanStep; dy = PanStep; break;
    case PanZone::Up: dy = PanStep; break;
    case PanZone::NorthEast: dx = -PanStep; dy = PanStep; break;
    case PanZone::Left: dx = PanStep; break;
    case PanZone::Right: dx = -PanStep; break;
    case PanZone::SouthWest: dx = PanStep; dy = -PanStep; break;
    case PanZone::Down: dy = -PanStep; break;
    case PanZone::SouthEast: dx = -PanStep; dy = -PanStep; break;
    case PanZone::None: break;
    }
    PanView(view, dx, dy);
}

bool PanForArrowKey(ViewState &view, MapKey key)
{
    switch (key) {
    case MapKey::Left: PanView(view, PanStep, 0); return true;
    case MapKey::Up: PanView(view, 0, PanStep); return true;
    case MapKey::Right: PanView(view, -PanStep, 0); return true;
    case MapKey::Down: PanView(view, 0, -PanStep); return true;
    default: return false;
    }
}

// ---------------------------------------------------------------------------
// Scroll bars

void WidenScrollRange(ScrollBarRange &bar, int current)
{
    // The minimum is the larger number, so a position above it widens the left (top) end. Example:
    // minimum 10000 and current 12000 give minimum 12000; the range never narrows.
    if (current > bar.minimum)
        bar.minimum = current;
    if (current < bar.maximum)
        bar.maximum = current;
    bar.value = current;
}

// ---------------------------------------------------------------------------
// Grid

GridLines ComputeGridLines(const ViewState &view, double mapScale, int width, int height)
{
    GridLines g;
    g.gridShown = view.ShowGrid;
    g.axisX = view.CurrentX;
    g.axisY = view.CurrentY;
    if (!view.ShowGrid)
        return g;
    const double space = view.GridSpace <= 10 ? 1000.0 : double(view.GridSpace);
    // Example: GridSpace 500, mapScale 2 and ZoomFactor 5 give 200 pixels. ZoomFactor 2000 gives
    // 0.5, which rounds away from zero to 1, so the lines are still drawn.
    const double step = roundHalfAway(space * mapScale / view.ZoomFactor);
    if (!(step >= 1) || !std::isfinite(step) || step > 1e6)
        return g;  // lines closer than a pixel (or nonsense) are not drawn
    g.step = int(step);
    auto run = [&](int origin, int extent, std::vector<int> &out) {
        const double o = origin;
        // Outwards in both directions; each loop draws one line beyond its edge.
        long k = std::max(1L, long(std::floor(-o / step)));
        for (; o + double(k - 1) * step < extent; ++k)
            out.push_back(int(o + double(k) * step));
        k = std::max(1L, long(std::floor((o - extent) / step)));
        for (; o - double(k - 1) * step > 0; ++k)
            out.push_back(int(o - double(k) * step));
    };
    run(view.CurrentX, width, g.xs);
    run(view.CurrentY, height, g.ys);
    return g;
}

// ---------------------------------------------------------------------------
// Status bar texts

QString FormatGrouped(double value, int decimals, const QLocale &locale)
{
    QLocale l = locale;
    // Clearing OmitGroupSeparator forces thousands grouping even when the caller's locale omits
    // it.
    l.setNumberOptions(l.numberOptions() & ~QLocale::OmitGroupSeparator);
    const double factor = std::pow(10.0, decimals);
    // Halves go away from zero before the locale formats the number. Example: -0.04 with 1 decimal
    // rounds to -0.
    double rounded = std::round(value * factor) / factor;
    if (rounded == 0)
        rounded = 0.0;  // never "-0.0"
    return l.toString(rounded, 'f', decimals);
}

namespace {

QString zoomText(double zoom, const QLocale &locale)
{
    QLocale l = locale;
    // The zoom is shown without grouping and always with two decimals, so 1234.5 gives "1234.50".
    l.setNumberOptions(l.numberOptions() | QLocale::OmitGroupSeparator);
    return l.toString(zoom, 'f', 2);
}

Readout readout(const ViewState &view, const SceneryDocument &doc, QPointF local, bool point,
                const QLocale &locale)
{
    // A keyboard-moved point shows two decimals; the pointer shows one.
    const int xy = point ? 2 : 1;
    Readout r;
    r.panel1 = QStringLiteral(" Map scale : X= ") + FormatGrouped(local.x(), xy, locale) + QStringLiteral("  Y= ")
               + FormatGrouped(local.y(), xy, locale) + QStringLiteral("  Zoom = ") + zoomText(view.ZoomFactor, locale)
               + QStringLiteral(" m/pixel");
    if (view.ShowLatLong) {
        const GeoPosition g = LocalToGeo(local.x(), local.y(), DocumentReference(doc));
        r.panel2 = QStringLiteral(" Lat/Lon : ") + g.latitudeLetter + QStringLiteral("  ") + g.longitudeLetter;
    } else {
        // Real metres are local coordinates times the document's inverse scale; Dist is their
        // distance from the reference point.
        const double inverse = doc.derived.inverseScale;
        const double x = local.x() * inverse;
        const double y = local.y() * inverse;
        r.panel2 = QStringLiteral(" Real : X= ") + FormatGrouped(x, 1, locale) + QStringLiteral(" m  Y= ")
                   + FormatGrouped(y, point ? 2 : 1, locale) + QStringLiteral(" m  Dist= ")
                   + FormatGrouped(std::hypot(x, y), point ? 2 : 0, locale) + QStringLiteral(" m");
    }
    return r;
}

} // namespace

Readout PointerReadout(const ViewState &view, const SceneryDocument &doc, QPointF pixel, const QLocale &locale)
{
    // The pixel is first turned into local metres with the current view.
    return readout(view, doc, ScreenToLocal(view, pixel), false, locale);
}

Readout PointReadout(const ViewState &view, const SceneryDocument &doc, QPointF local, const QLocale &locale)
{
    return readout(view, doc, local, true, locale);
}

QString MeasureReadout(double dx, double dy, const QLocale &locale)
{
    return QStringLiteral(" X= ") + FormatGrouped(dx, 1, locale) + QStringLiteral(" m  Y= ")
           + FormatGrouped(dy, 1, locale) + QStringLiteral(" m  Distance = ")
           + FormatGrouped(std::hypot(dx, dy), 2, locale) + QStringLiteral(" m");
}

QString ViewDiagnosticText(const ViewState &view)
{
    // The origin pair comes first, then the current position pair, as plain integers.
    return QStringLiteral("origines: %1 %2-- crax,y = %3 %4")
        .arg(view.OriginX)
        .arg(view.OriginY)
        .arg(view.CurrentX)
        .arg(view.CurrentY);
}

} // namespace veldrin
