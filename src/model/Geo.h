#pragma once

#include "Cell.h"
#include "LocalPoint.h"

#include <QString>
#include <array>

namespace veldrin {

class PropertyTable;

// Degrees to radians: pi taken as 3.141592654, divided by 180. Every angle of the
// program becomes radians with this value.
inline constexpr double kDegreesToRadians = 0.017453292522222223;
// Metres per arc-second of latitude, and of longitude at the equator.
inline constexpr double kMetresPerLatitudeSecond = 30.8696;
inline constexpr double kMetresPerLongitudeSecondAtEquator = 30.922067;


enum class GeoAxis { Latitude, Longitude };

// One latitude or longitude.
struct GeoAngle
{
    QString hemisphere;  // "N" or "S" for a latitude, "E" or "W" for a longitude
    double degrees = 0;  // may carry a fraction when read from a file
    double minutes = 0;
    double seconds = 0;
    double decimal = 0;  // decimal degrees, negative for "S" and "W"
    QString text;        // one of the text forms

    // The hemisphere is "S" or "W".
    bool isSouthOrWest() const;
    double decimalMinutes() const { return minutes + seconds / 60.0; }
    // degrees x 3600 + minutes x 60 + seconds, negative for "S" and "W".
    double signedArcSeconds() const;
};

// 30.922067 x cos(latitude x k).
double MetresPerLongitudeSecond(double latitudeDegrees);

// Letter form: hemisphere letter, degrees with at least 2 digits (3 for a
// longitude), a blank, decimal minutes as "##.#####" ("N47 30.25", "W008 30.",
// "S00 .16667"). Signed form: "-" for south or west, degrees as above, ":",
// minutes as "#0.0####" ("-008:5.5", "48:59.12345", "-33:5.0"). Minutes are rounded
// to five decimals, halves away from zero; minutes that round to 60 carry into
// the degrees. A fraction of the degrees moves into the minutes.
QString LetterForm(GeoAxis axis, bool southOrWest, double degrees, double decimalMinutes);
QString SignedForm(GeoAxis axis, bool southOrWest, double degrees, double decimalMinutes);
QString LetterForm(GeoAxis axis, const GeoAngle &angle);
QString SignedForm(GeoAxis axis, const GeoAngle &angle);

// The reference point of the local grid as numbers, with the map scale S
// (a local distance of d metres stands for d / S metres of the real world).
struct ReferencePoint
{
    GeoAngle latitude;   // hemisphere in upper case, degrees, minutes, seconds
    GeoAngle longitude;
    double metresPerLongitudeSecond = kMetresPerLongitudeSecondAtEquator;
    double scale = 1;
};

// Columns 1 to 7 of a REFERENCE row: hemisphere, degrees, "D", minutes, "M",
// seconds, "S" (index 0 is column 1).
using ReferenceRow = std::array<Cell, 7>;

// The reference values of the REFERENCE rows. When the stored minutes or degrees
// carry a fraction, the minutes are the integer part of the stored minutes and the
// seconds the minutes' fraction x 60; otherwise both are taken as stored.
ReferencePoint ComputeReferencePoint(const ReferenceRow &latitude, const ReferenceRow &longitude,
                                     double scale);
// The same from the REFERENCE table (row 1 LATITUDE, row 2 LONGITUDE).
ReferencePoint ComputeReferencePoint(const PropertyTable &reference, double scale);

// A local point as latitude and longitude.
struct GeoPosition
{
    GeoAngle latitude;   // "N"/"S", whole degrees, whole minutes, seconds; text: letter form
    GeoAngle longitude;  // "E"/"W", likewise
    QString latitudeSigned;
    QString longitudeSigned;
    QString latitudeLetter;
    QString longitudeLetter;
};

// Local metres (x east, y north) to latitude and longitude around the reference.
// Points across the equator, the prime meridian or the 180th meridian come out in
// the right hemisphere. A scale of 0 counts as 1.
GeoPosition LocalToGeo(double x, double y, const ReferencePoint &reference);

// The same position as angles alone: the angles of LocalToGeo with their text
// left empty, for callers that write their own text forms of many points.
struct GeoAngles
{
    GeoAngle latitude;
    GeoAngle longitude;
};
GeoAngles LocalToGeoAngles(double x, double y, const ReferencePoint &reference);

// Latitude and longitude to local metres (z is 0). The longitude difference is
// taken the short way round the globe.
LocalPoint GeoToLocal(const GeoAngle &latitude, const GeoAngle &longitude,
                      const ReferencePoint &reference);

// The offset of a point at a bearing (degrees clockwise from north) and a distance
// in metres: x = -sin((A + 180) k) D S, y = -cos((A + 180) k) D S.
LocalPoint BearingDistanceToLocal(double bearingDegrees, double distanceMetres, double scale);

} // namespace veldrin
