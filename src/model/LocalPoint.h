#pragma once

namespace veldrin {

// A position of the local grid: X metres east and Y metres north of the reference
// point, and a third value (an altitude, or the edge flag of a polygon point).
struct LocalPoint
{
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    bool operator==(const LocalPoint &) const = default;
};

} // namespace veldrin
