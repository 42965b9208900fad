#pragma once

// The decisions the source writers take on objects that cannot be written as
// they stand: each function decides one case and words its problem. A writer
// warns with the problem's text and leaves the object out (or writes it
// changed); the design check lists the same problems before any source is
// written.

#include "model/Geo.h"
#include "model/LocalPoint.h"
#include "model/Problem.h"
#include "model/SyntheticGrid.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace veldrin {

class SceneryDocument;

// GENERAL ECHELLE, 1 when the cell is empty.
double DesignScale(const SceneryDocument &doc);

// A polygon without points, or any polygon when the scale is 0.
std::optional<Problem> PolygonLeftOut(const SceneryDocument &doc, int i, double scale);

// Where the source places a polygon: its centre in design units (the mean of
// its points, rounded) and the RefPoint scale (the texture resolution, or 1;
// ten times more when a point would lie beyond the source's range).
struct PolygonPlacement
{
    double cx = 0, cy = 0;
    double s = 1;

    double scaledX(const LocalPoint &p, double scale) const { return (p.x - cx) / scale / s; }
    double scaledZ(const LocalPoint &p, double scale) const { return (p.y - cy) / scale / s; }
};
PolygonPlacement PlacePolygon(const SceneryDocument &doc, int i, double scale);

// The spacing of a polygon's edge lights in metres: SPACING, 20 when 0.
double EdgeLightSpacing(const SceneryDocument &doc, int i);
// The lit sides of a polygon whose edge lights are refused: more than the
// limit on one side (a spacing near 0). `from` and `to` are point numbers.
struct RefusedSide
{
    int from = 0;
    int to = 0;
    Problem problem;
};
std::vector<RefusedSide> PolygonLightSidesRefused(const SceneryDocument &doc, int i, double scale);
// The number of edge lights of a lit side between two points given in the
// source's units (`step` apart), at least 2; 0 when it passes the limit.
double EdgeLightCount(double x0, double z0, double x1, double z1, double step);

// Which polygons are mountain bases and tops. A polygon is a top when its
// ALTITUDE c3 names another existing polygon; the first top of a base in table
// order is the one that counts.
struct MountainTops
{
    std::vector<int> topOfBase;  // index by base number: its first top, or 0
    std::vector<bool> isTop;

    explicit MountainTops(const SceneryDocument &doc);
};

// Mountain bases whose top has another number of points (the build stops).
std::vector<Problem> MountainMismatches(const SceneryDocument &doc);

// A road without points, or any road when the scale is 0.
std::optional<Problem> RoadLeftOut(const SceneryDocument &doc, int i, double scale);
// The line of 3D objects along a road (a road with an OBJET): left out when
// the scale is 0, the spacing is 0 or it would place more than the limit.
std::optional<Problem> ObjectLineLeftOut(const SceneryDocument &doc, int i, double scale);
// A side of a line of objects of length 0: it gets no objects (a warning).
std::optional<Problem> ObjectLineEmptySide(const SceneryDocument &doc, int i, int from);

// Buildings: all of them when the scale is 0.
std::optional<Problem> BuildingLeftOut(const SceneryDocument &doc, int i, double scale);

// 3D objects of size 0 (built-in shapes): left out when the scale is 0; an
// unknown shape is written as an area without a shape.
std::optional<Problem> ShapeLeftOut(const SceneryDocument &doc, int i, double scale);
std::optional<Problem> ShapeWithoutShape(const SceneryDocument &doc, int i);

// 3D objects of a macro: a user macro ("@file") whose path the source cannot
// name or whose file does not exist, or a catalogue type the source cannot
// name. `fileExists` tells whether a file exists (unset: the file system).
std::optional<Problem> MacroObjectLeftOut(const SceneryDocument &doc, int i, const QString &designFolder,
                                          const std::function<bool(const QString &)> &fileExists = {});
// The path of a user macro ("@file") of a 3D object: relative names lie in
// the design's folder.
QString UserMacroPath(const QString &type, const QString &designFolder);

// The circuit aircraft: a type without circuit, or no runway to fly around.
std::optional<Problem> CircuitLeftOut(const SceneryDocument &doc);
// A dynamic object whose type the source does not know.
std::optional<Problem> DynamicLeftOut(const SceneryDocument &doc, int i);

// A macro line of the includes that names no file (`line` from 1).
std::optional<Problem> MacroLineLeftOut(const SceneryDocument &doc, int line);

// The synthetic scenery blocks the source writes around the reference point:
// a square of (2 radius + 1) blocks of one level, centred on the block of the
// reference. None for a latitude beyond the last band.
struct SyntheticArea
{
    int level = 5;
    qint64 row = 0;        // of the centre block; rows south of the equator are negative
    qint64 column = 0;     // of the centre block, 0 .. columns - 1
    qint64 columns = 0;    // around the earth at this level
    int radius = 0;
    // The latitude bands around the centre's (in order), so that testing a
    // point near the reference needs no walk through the bands.
    std::vector<LatitudeBand> nearBands;

    // The column `offset` blocks east (positive) or west of the centre as the
    // source names it: western neighbours wrap, eastern ones are not wrapped.
    qint64 columnAt(int offset) const;
    // Whether the blocks hold a point (degrees; west and south negative).
    bool holds(double latitude, double longitude) const;
};
std::optional<SyntheticArea> SyntheticAreaOf(const SceneryDocument &doc);
// The same around a reference point already computed from the design.
std::optional<SyntheticArea> SyntheticAreaOf(const SceneryDocument &doc, const ReferencePoint &ref);
// The row and column of the block at `level` that holds a point; false beyond
// the last band.
// `nearBands` (in order of their numbers) are taken for a latitude they hold
// before the bands are walked.
bool SyntheticBlockAt(double latitude, double longitude, int level, qint64 &row, qint64 &column,
                      const std::vector<LatitudeBand> &nearBands = {});

// The synthetic scenery blocks: left out for a reference latitude beyond the
// last band.
std::optional<Problem> SyntheticBlocksLeftOut(const SceneryDocument &doc);
// The same for the area SyntheticAreaOf gave.
std::optional<Problem> SyntheticBlocksLeftOut(const std::optional<SyntheticArea> &area);

} // namespace veldrin
