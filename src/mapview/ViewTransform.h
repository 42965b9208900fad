#pragma once

// The map's single transform between surface pixels and local metres (a uniform
// scale in metres per pixel and a pixel offset), and every operation that changes
// it: zoom steps, the fit of a whole design, re-centring, panning, scroll ranges;
// plus the grid lines and the pointer read-outs of the status bar.

#include "MapTypes.h"

#include "model/SceneryDocument.h"

#include <QLocale>
#include <QPoint>
#include <QPointF>
#include <optional>
#include <vector>

namespace veldrin {

// ---- transform

// px = CurrentX + X / ZoomFactor; py = CurrentY - Y / ZoomFactor.
QPointF LocalToScreen(const ViewState &view, double x, double y);
inline QPointF LocalToScreen(const ViewState &view, QPointF p) { return LocalToScreen(view, p.x(), p.y()); }
// The same, rounded to whole pixels (halves to even); far-away points saturate.
QPoint LocalToPixel(const ViewState &view, QPointF p);
// X = (px - CurrentX) x ZoomFactor; Y = (CurrentY - py) x ZoomFactor.
QPointF ScreenToLocal(const ViewState &view, QPointF pixel);

// ---- view position limits

// The scroll bars hold signed 16-bit values, so the pixel position of the origin
// is kept within -32767 ... 32767 by every operation that moves it.
inline constexpr int ViewCoordinateLimit = 32767;
void ClampView(ViewState &view);

// ---- zoom

inline constexpr double ZoomStep = 1.5;
inline constexpr double MaximumZoom = 1000.0;   // a step must stay below this
inline constexpr double MinimumZoom = 0.05;     // a step must stay above this
inline constexpr double FallbackZoom = 5.0;

// A value rounded to the nearest hundredth, halves to even.
double RoundToHundredths(double value);

// One step each, keeping the map point under the view centre fixed. Return true
// when the zoom changed (a step beyond the limits changes nothing).
bool ZoomIn(ViewState &view);
bool ZoomOut(ViewState &view);

// ---- fit and set-up

// Metres per pixel that make the whole design fit the surface, or none when it
// cannot be computed (an empty surface, a view centre at 0, or extents that do
// not make a finite number).
std::optional<double> FitZoom(const SceneryDocument &doc, const MapDisplay &display,
                              const ViewState &view, const MapSurface &surface);

// OriginX = round(width / 2 - 10), OriginY = round(height / 2 - 10).
void SetViewOrigin(ViewState &view, const MapSurface &surface);

// The view part of GraphInit: the origin from the surface and, when the zoom is 0,
// the fit with the reference point centred. A failed fit is tried once more with a
// zoom of 1 and the reference point centred; if that fails too, the view takes the
// fallback zoom of 5 m/pixel. Returns how many fit attempts failed (0 to 2).
int InitialiseView(ViewState &view, const SceneryDocument &doc, const MapDisplay &display,
                   const MapSurface &surface);

// ---- moving the view

// CurrentX = OriginX, CurrentY = OriginY.
void CenterView(ViewState &view);
// Moves the pixel to the view centre: Current += Origin - pixel (rounded).
void RecentreOn(ViewState &view, QPointF pixel);
// Shifts the origin's pixel position (clamped).
void PanView(ViewState &view, int dx, int dy);

inline constexpr int PanStep = 20;
inline constexpr int PanZoneSize = 50;

enum class PanZone { None, NorthWest, Up, NorthEast, Left, Right, SouthWest, Down, SouthEast };

// The pan zone under a pixel: bands 50 pixels inside the visible edges; none when
// the pan arrows are switched off.
PanZone PanZoneAt(const ViewState &view, const MapSurface &surface, QPointF pixel);
MapPointer PointerOfZone(PanZone zone);
// Pans 20 pixels towards a zone ("up" shows more of the north: CurrentY += 20).
void PanTowards(ViewState &view, PanZone zone);
// Arrow keys without modifiers: Left CurrentX += 20, Up CurrentY += 20, Right
// CurrentX -= 20, Down CurrentY -= 20. False for any other key.
bool PanForArrowKey(ViewState &view, MapKey key);

// ---- scroll bars

// A scroll bar whose minimum is its left (top) end: the minimum is the larger
// number. Small step 10, large step 100.
struct ScrollBarRange
{
    int minimum = 10000;
    int maximum = -10000;
    int value = 0;
    int smallStep = 10;
    int largeStep = 100;

    bool operator==(const ScrollBarRange &) const = default;
};

// Before every redraw: a position beyond either end widens the range to it, and the
// value follows the position.
void WidenScrollRange(ScrollBarRange &bar, int current);

// ---- grid

struct GridLines
{
    bool gridShown = true;  // dash-dot axes and dotted lines; else dotted axes only
    int axisX = 0;          // the vertical axis through the reference point
    int axisY = 0;          // the horizontal axis
    int step = 0;           // pixels between grid lines (0: lines are skipped)
    std::vector<int> xs;    // vertical grid lines
    std::vector<int> ys;    // horizontal grid lines
};

// The axes and grid lines of a surface. The step is (GridSpace, or 1000 when
// GridSpace is 10 or less) x S / ZoomFactor pixels, rounded half away from zero;
// lines run outwards from each axis and one line beyond each edge is included.
// A step below one pixel leaves the grid lines out.
GridLines ComputeGridLines(const ViewState &view, double mapScale, int width, int height);

// ---- status bar texts

// A number with grouped thousands and a fixed number of decimals, in the locale's
// separators ("##,##0.0" is decimals 1).
QString FormatGrouped(double value, int decimals, const QLocale &locale = QLocale());

struct Readout
{
    QString panel1;
    QString panel2;
};

// The texts of the first two panels for the pointer at a pixel.
Readout PointerReadout(const ViewState &view, const SceneryDocument &doc, QPointF pixel,
                       const QLocale &locale = QLocale());
// The texts after a keyboard move of the selection to (x, y) in local metres.
Readout PointReadout(const ViewState &view, const SceneryDocument &doc, QPointF local,
                     const QLocale &locale = QLocale());
// Panel 2 while measuring: " X= dx m  Y= dy m  Distance = d m".
QString MeasureReadout(double dx, double dy, const QLocale &locale = QLocale());
// The diagnostic line written by a click on the status bar.
QString ViewDiagnosticText(const ViewState &view);

} // namespace veldrin
