#pragma once

// Which object a click on the map picks.

#include "MapTypes.h"
#include "ScenePainter.h"

#include "model/SceneryDocument.h"

#include <QPoint>
#include <QPointF>
#include <optional>

namespace veldrin {

struct MapHit
{
    ObjectKind kind = ObjectKind::Pos;
    int number = 0;
    int point = 0;   // polygons and roads: the picked point

    bool operator==(const MapHit &) const = default;
};

// Two segments cross when the ends of each lie on different sides of the other;
// a point exactly on a line counts as lying on one fixed side.
bool SegmentsCross(QPointF a1, QPointF a2, QPointF b1, QPointF b2);

// The pixel lies inside the outline: within its bounding rectangle, and a ray to
// the point 200 pixels right of the rectangle crosses its edges (the closing edge
// included) an odd number of times.
bool InsideOutline(const PixelOutline &outline, QPoint pixel);

// The object a click at `local` (metres; `pixel` on the surface) picks, tried in a
// fixed order: polygon points (a point within 7 m ends the search), road points,
// buildings and 3D objects (inside their outline first, then by distance), dynamic
// objects, initial positions, runways (only inside their outline), ATIS, VOR and
// NDB stations, the fuel area. Distances are |dX| + |dY| in whole metres; an
// earlier candidate wins a tie. There is no maximum distance.
std::optional<MapHit> HitTest(const SceneryDocument &doc, const OutlineStore &outlines, const MapDisplay &display,
                              QPointF local, QPoint pixel);

} // namespace veldrin
