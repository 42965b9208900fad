#pragma once

// Values shared by the writers of buildings and 3D objects: their altitude and
// their rotation.

#include <QString>
#include <QStringView>

namespace veldrin {

class PropertyTable;
class SourceWriter;

// True when an altitude unit word ends in "MSL" (the altitude is above mean sea
// level, not above the field).
bool IsSeaLevelUnit(QStringView unit);

// The altitude of a building or 3D object from its ALTITUDE row: the value (c1)
// in metres, with the first two characters of the unit word (c2) as its unit;
// above the field unless the unit ends in "MSL".
struct ObjectAltitude
{
    bool seaLevel = false;   // the unit ends in "MSL"
    double value = 0;        // c1 as stored
    double metres = 0;       // field altitude + value in metres, or the value alone above sea level
    QString text;            // metres in the plain form
};
ObjectAltitude ObjectAltitudeOf(const SourceWriter &w, const PropertyTable &rows, int altitudeRow);

// The rotation of a building or shape: 90 + the orientation; 360 or more gives
// the integer part of the rotation less 360.
double ObjectRotation(double orientation);

} // namespace veldrin
