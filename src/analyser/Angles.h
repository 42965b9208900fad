#pragma once

#include <QByteArray>

namespace mervak {

// Flags of FormatAngle / FormatLatLon.
enum AngleFlag : int {
    AngleLatitude = 1,  // FormatLatLon: format the latitude
    AngleLongitude = 2, // FormatLatLon: format the longitude
    AngleNoFraction = 4,
    AngleNoRounding = 64,
};

// Latitude units: v x 90 / 10001750 degrees; longitude units: v / 2147483647 x 180 degrees.
double LatitudeDegrees(qint32 value);
double LongitudeDegrees(qint32 value);

// Appends " -DD:MM:SS.FFFF " (or " -DD:MM:SS " with AngleNoFraction) to `out`;
// returns the number of characters written.
int FormatAngle(int flags, double degrees, QByteArray &out);
// Formats the latitude (flag 1), the longitude (flag 2) or both, one after the other.
int FormatLatLon(int flags, qint32 latitude, qint32 longitude, QByteArray &out);

} // namespace mervak
