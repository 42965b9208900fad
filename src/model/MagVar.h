#pragma once

#include <QString>

class QIODevice;

namespace veldrin {

// The simulator's magnetic variation in whole degrees (east negative) at a
// whole-degree position (south and west negative), read from the grid file
// "scenery/magdec.bgl" of the simulator folder. The folder and file names are
// matched without regard to letter case. Gives 0 when the file is missing, is
// not a regular file, or is too short for the position, and for a latitude
// outside -90..90. Longitudes are taken modulo 360.
int SimMagneticVariation(const QString &simulatorFolder, int latitude, int longitude);

// The same value read from an open grid (a file or bytes in memory, from its
// start). Gives 0 for a latitude outside -90..90 and when the grid is too short
// for the position or cannot be read there.
int GridMagneticVariation(QIODevice &grid, int latitude, int longitude);

// The grid file's path inside a simulator folder, empty when there is none.
QString FindMagneticGridFile(const QString &simulatorFolder);

} // namespace veldrin
