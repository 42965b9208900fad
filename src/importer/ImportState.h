#pragma once

#include "model/Geo.h"

#include <QString>
#include <array>
#include <vector>

namespace veldrin {

// Highest point number of the point buffer; numbers 0 to 800 are held (sources
// number their point lists from 0 or 1).
inline constexpr int kImportPointSlots = 800;
// Dotted-line segments buffered before they are turned into polygon edges.
inline constexpr int kDottedSegmentSlots = 200;

// One point of a source's point list: x east, y up, z north, in source units.
struct ImportPoint
{
    int x = 0;
    int y = 0;
    int z = 0;
    bool operator==(const ImportPoint &) const = default;
};

struct DottedSegment
{
    ImportPoint start;
    ImportPoint end;
    int n = 0;  // the dot count, read and not used
};

// Which design a source goes into.
enum class ImportTarget {
    NewDesign,   // a just-cleared design: it takes the source's reference point and magnetic variation
    OpenDesign,  // merged into the open design, which keeps its own
};

// What the source import remembers while it reads: the current area, the current
// reference point, colours, bitmap, heading and the point buffers. One lives for
// the whole program run; the commands reset the parts they start.
struct ImportState
{
    // ---- the current area
    bool insideArea = false;
    int areaRange = 0;
    int areaLayer = 0;
    QString areaDensity;      // a density word, empty outside an area
    int surfaceColour = 0;
    QString bitmapName;       // upper case, at most 255 characters
    int heading = 0;          // of the last rotated call, degrees

    // ---- design-wide values
    double magneticVariation = 0;
    // The point imported positions are measured from: the design's reference point.
    GeoAngle importLatitude;
    GeoAngle importLongitude;
    // The current reference point of the area (REFPOINT): position and scale
    // (0 counts as 1).
    GeoAngle referenceLatitude;
    GeoAngle referenceLongitude;
    double referenceScale = 0;

    // ---- pending points
    std::array<ImportPoint, kImportPointSlots + 1> points{};  // index = point number
    int pointCount = 0;       // the last point number in use
    QString pendingKind;      // "", "TAXI", "ROAD", "POLY" or "PO3D"
    bool pendingLine = false; // a line-to command added points to a road or taxiway

    std::vector<DottedSegment> dotted;  // at most kDottedSegmentSlots
    bool dottedPending = false;

    // While set, the source's HEADER and magnetic variation become the design's
    // own; it is cleared by the first object the import creates.
    bool adoptDesignValues = false;

    // Prepares the next import for a new design or for a merge.
    void begin(ImportTarget target) { adoptDesignValues = target == ImportTarget::NewDesign; }
};

} // namespace veldrin
