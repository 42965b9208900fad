/*
 * Converts between local grid metres and latitude and longitude around a reference point, and
 * writes angles in the letter and signed text forms. ComputeReferencePoint turns REFERENCE rows
 * into a ReferencePoint with referenceAngle. LocalToGeo and LocalToGeoAngles go through localAxes,
 * which moves each axis of the reference by arc-seconds with moveAxis and folds the longitude with
 * wrapLongitude; angleOf then builds the GeoAngles. GeoToLocal goes back by subtracting signed
 * arc-seconds. Both text forms share textParts, which settles the sign, degree fractions and
 * out-of-range minutes, then rounds the minutes with roundFive from their decimal text.
 */
#include "Geo.h"

#include "Numbers.h"
#include "PropertyTable.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace veldrin {

namespace {

// 1,296,000 and 648,000 arc-seconds; longitudes and longitude differences are folded into the
// half-open range (-648000, 648000] with these.
constexpr double kSecondsPerTurn = 360.0 * 3600.0;
constexpr double kSecondsPerHalfTurn = 180.0 * 3600.0;

// Non-finite degrees, minutes, deltas and scales become 0 here, so the arithmetic and text below
// never meet NaN or infinity.
double finiteOr0(double v)
{
    return std::isfinite(v) ? v : 0.0;
}

QChar letterOf(GeoAxis axis, bool southOrWest)
{
    if (axis == GeoAxis::Latitude)
        return southOrWest ? u'S' : u'N';
    return southOrWest ? u'W' : u'E';
}

// Minutes rounded to five decimals, halves away from zero, from their decimal
// text of 15 significant digits (so 30.123455 rounds to 30.12346 as it reads).
struct FiveDecimals
{
    double whole = 0;
    int fraction = 0;  // 0 to 99999
};

// Reads the digits instead of scaling the double, so the rounding follows the printed decimals;
// minutes reach here never negative (textParts makes them so), so rounding half away from zero is
// rounding half up.
FiveDecimals roundFive(double value)
{
    const QByteArray text = FormatNumber(value).toLatin1();
    const char *begin = text.constData();
    const char *end = begin + text.size();
    const char *dot = std::find(begin, end, '.');
    FiveDecimals r;
    // The whole part is the text before the dot, or the whole text when it has no dot.
    std::from_chars(begin, dot, r.whole);
    // The first six decimals, padded with '0' when the text has fewer: 30.25 gives "250000",
    // fraction 25000, no round-up.
    char digits[6] = {'0', '0', '0', '0', '0', '0'};
    for (int i = 0; i < 6 && dot != end && dot + 1 + i < end; ++i)
        digits[i] = dot[1 + i];
    r.fraction = 0;
    for (int i = 0; i < 5; ++i)
        r.fraction = r.fraction * 10 + (digits[i] - '0');
    // 59.999995 gives fraction 99999 + 1 = 100000, so the fraction becomes 0 and whole becomes 60,
    // which textParts then carries into the degrees.
    if (digits[5] >= '5' && ++r.fraction == 100000) {
        r.fraction = 0;
        r.whole += 1;
    }
    return r;
}

// The parts shared by both text forms: hemisphere, whole degrees as text and the
// rounded minutes, with a fraction of the degrees moved into the minutes and
// minutes that round to 60 carried into the degrees.
struct TextParts
{
    bool southOrWest = false;
    QString degrees;
    FiveDecimals minutes;
};

TextParts textParts(GeoAxis axis, bool southOrWest, double degrees, double minutes)
{
    degrees = finiteOr0(degrees);
    minutes = finiteOr0(minutes);
    // Anything not already whole non-negative degrees with minutes in [0, 60) is rebuilt from
    // total minutes: W 8.5 degrees, 0 minutes gives 510 minutes, so 8 degrees 30 minutes; -1
    // degrees N gives -60, so the hemisphere flips to S and 1 degree 0 minutes.
    if (degrees != std::floor(degrees) || degrees < 0 || minutes < 0 || minutes >= 60) {
        double total = degrees * 60.0 + minutes;
        if (total < 0) {
            southOrWest = !southOrWest;
            total = -total;
        }
        degrees = std::floor(total / 60.0);
        // The max guards a difference that comes out just below 0 through rounding.
        minutes = std::max(0.0, total - 60.0 * degrees);
    }
    TextParts parts;
    parts.southOrWest = southOrWest;
    parts.minutes = roundFive(minutes);
    if (parts.minutes.whole >= 60) {
        parts.minutes.whole -= 60;
        degrees += 1;
    }
    const int width = axis == GeoAxis::Latitude ? 2 : 3;
    // Whole degrees padded with '0' to two digits for a latitude and three for a longitude: 8
    // becomes "008" for a longitude.
    parts.degrees = FormatNumber(degrees).rightJustified(width, u'0');
    return parts;
}

// Five digits with leading zeros kept, trailing zeros dropped down to `atLeast`: 25000 gives "25",
// and 0 with atLeast 1 gives "0".
QString fractionDigits(int fraction, int atLeast)
{
    QString digits = QString::number(fraction).rightJustified(5, u'0');
    while (digits.size() > atLeast && digits.endsWith(u'0'))
        digits.chop(1);
    return digits;
}

// One coordinate of a local point: the reference's hemisphere, whole minutes
// and seconds moved by delta arc-seconds toward the north or the east.
struct AxisValue
{
    bool southOrWest = false;
    double degrees = 0;
    double minutes = 0;
    double seconds = 0;
};

// A positive delta means north or east, so in the southern or western hemisphere it shrinks the
// seconds instead of growing them.
AxisValue moveAxis(const GeoAngle &ref, double delta)
{
    const bool refNegative = ref.isSouthOrWest();
    // Work in the reference's own hemisphere, in whole minutes plus seconds.
    double s = refNegative ? ref.seconds - delta : ref.seconds + delta;
    const double minutesOfRef = ref.degrees * 60.0 + ref.minutes;
    const double wholeMinutes = std::floor(minutesOfRef);
    // A fraction of the reference's minutes is moved into the seconds, so the whole-minute count
    // stays an integer.
    if (minutesOfRef != wholeMinutes)
        s += (minutesOfRef - wholeMinutes) * 60.0;

    // Carry the seconds into whole minutes; the remainder lies in [0, 60).
    double seconds = std::fmod(s, 60.0);
    // fmod keeps the sign of s, so a negative remainder is lifted into [0, 60) by borrowing one
    // minute.
    double carry = std::round((s - seconds) / 60.0);
    if (seconds < 0) {
        seconds += 60.0;
        carry -= 1;
    }
    // A tiny negative remainder plus 60 can round to exactly 60.0; this puts it back to 0 and
    // carries the minute.
    if (seconds >= 60.0) {
        seconds -= 60.0;
        carry += 1;
    }

    AxisValue v;
    v.southOrWest = refNegative;
    double total = wholeMinutes + carry;
    // Example: reference N 0 0' 10" with a delta of -15 gives s = -5, so seconds 55 and total -1;
    // the flip gives S 0 0' 5".
    if (total < 0) {
        // Across the equator or the prime meridian.
        v.southOrWest = !v.southOrWest;
        if (seconds > 0) {
            total = -total - 1;
            seconds = 60.0 - seconds;
            if (seconds >= 60.0) {  // a remainder too small to show in 60 - seconds
                seconds = 0;
                total += 1;
            }
        } else {
            total = -total;
        }
    }
    v.minutes = std::fmod(total, 60.0);
    v.degrees = std::round((total - v.minutes) / 60.0);
    v.seconds = seconds;
    return v;
}

// A longitude beyond 180 degrees continues on the other side of the 180th meridian.
AxisValue wrapLongitude(AxisValue v)
{
    // Example: E 181 0' 0" is 651,600 arc-seconds, beyond the half turn, so a becomes -644,400,
    // which is W 179 0' 0". Exactly 180 degrees is left as it is.
    const double magnitude = v.degrees * 3600.0 + v.minutes * 60.0 + v.seconds;
    if (magnitude <= kSecondsPerHalfTurn)
        return v;
    double a = std::fmod(v.southOrWest ? -magnitude : magnitude, kSecondsPerTurn);
    if (a > kSecondsPerHalfTurn)
        a -= kSecondsPerTurn;
    else if (a <= -kSecondsPerHalfTurn)
        a += kSecondsPerTurn;
    v.southOrWest = a < 0;
    a = std::fabs(a);
    v.seconds = std::fmod(a, 60.0);
    const double minutes = std::round((a - v.seconds) / 60.0);
    v.minutes = std::fmod(minutes, 60.0);
    v.degrees = std::round((minutes - v.minutes) / 60.0);
    return v;
}

// With withText false the text stays empty, which spares LetterForm for callers that only need the
// numbers.
GeoAngle angleOf(GeoAxis axis, const AxisValue &v, bool withText = true)
{
    GeoAngle a;
    a.hemisphere = QString(letterOf(axis, v.southOrWest));
    a.degrees = v.degrees;
    a.minutes = v.minutes;
    a.seconds = v.seconds;
    const double d = v.degrees + v.minutes / 60.0 + v.seconds / 3600.0;
    a.decimal = v.southOrWest ? -d : d;
    if (withText)
        a.text = LetterForm(axis, a);
    return a;
}

GeoAngle referenceAngle(GeoAxis axis, const ReferenceRow &row)
{
    GeoAngle a;
    // Upper-cased and trimmed because isSouthOrWest compares the exact texts "S" and "W".
    a.hemisphere = row[0].text().trimmed().toUpper();
    double degrees = finiteOr0(row[1].number());
    double minutes = finiteOr0(row[3].number());
    double seconds = finiteOr0(row[5].number());
    // When minutes or degrees carry a fraction, the stored seconds are dropped: minutes 30.5 give
    // 30 minutes and 30 seconds, and a fractional degree stays in the degrees.
    if (degrees != std::floor(degrees) || minutes != std::floor(minutes)) {
        const double whole = std::floor(minutes);
        seconds = (minutes - whole) * 60.0;
        minutes = whole;
    }
    a.degrees = degrees;
    a.minutes = minutes;
    a.seconds = seconds;
    const double d = degrees + (minutes + seconds / 60.0) / 60.0;
    a.decimal = a.isSouthOrWest() ? -d : d;
    a.text = LetterForm(axis, a);
    return a;
}

} // namespace

// Any hemisphere text other than exactly "S" or "W", an empty one included, counts as north or
// east.
bool GeoAngle::isSouthOrWest() const
{
    return hemisphere == u"S" || hemisphere == u"W";
}

double GeoAngle::signedArcSeconds() const
{
    const double s = degrees * 3600.0 + minutes * 60.0 + seconds;
    return isSouthOrWest() ? -s : s;
}

double MetresPerLongitudeSecond(double latitudeDegrees)
{
    return kMetresPerLongitudeSecondAtEquator * std::cos(latitudeDegrees * kDegreesToRadians);
}

QString LetterForm(GeoAxis axis, bool southOrWest, double degrees, double decimalMinutes)
{
    const TextParts p = textParts(axis, southOrWest, degrees, decimalMinutes);
    QString text = QString(letterOf(axis, p.southOrWest)) + p.degrees + u' ';
    if (p.minutes.whole != 0)
        text += FormatNumber(p.minutes.whole);
    text += u'.';
    if (p.minutes.fraction != 0)
        text += fractionDigits(p.minutes.fraction, 0);
    return text;
}

QString SignedForm(GeoAxis axis, bool southOrWest, double degrees, double decimalMinutes)
{
    const TextParts p = textParts(axis, southOrWest, degrees, decimalMinutes);
    QString text = p.southOrWest ? QStringLiteral("-") : QString();
    text += p.degrees + u':' + FormatNumber(p.minutes.whole) + u'.'
            + fractionDigits(p.minutes.fraction, 1);
    return text;
}

QString LetterForm(GeoAxis axis, const GeoAngle &angle)
{
    return LetterForm(axis, angle.isSouthOrWest(), angle.degrees, angle.decimalMinutes());
}

QString SignedForm(GeoAxis axis, const GeoAngle &angle)
{
    return SignedForm(axis, angle.isSouthOrWest(), angle.degrees, angle.decimalMinutes());
}

ReferencePoint ComputeReferencePoint(const ReferenceRow &latitude, const ReferenceRow &longitude,
                                     double scale)
{
    ReferencePoint r;
    r.latitude = referenceAngle(GeoAxis::Latitude, latitude);
    r.longitude = referenceAngle(GeoAxis::Longitude, longitude);
    const GeoAngle &lat = r.latitude;
    r.metresPerLongitudeSecond =
        MetresPerLongitudeSecond(lat.degrees + (lat.minutes + lat.seconds / 60.0) / 60.0);
    r.scale = finiteOr0(scale);
    return r;
}

ReferencePoint ComputeReferencePoint(const PropertyTable &reference, double scale)
{
    ReferenceRow lat, lon;
    // Columns 1 to 7 of table rows 1 and 2 fill indices 0 to 6 of each ReferenceRow.
    for (int c = 1; c <= 7; ++c) {
        lat[c - 1] = reference.cell(1, c);
        lon[c - 1] = reference.cell(2, c);
    }
    return ComputeReferencePoint(lat, lon, scale);
}

namespace {

void localAxes(double x, double y, const ReferencePoint &reference, AxisValue &lat, AxisValue &lon)
{
    // A scale of 0 or a non-finite scale counts as 1 here, so the divisions below never divide by
    // 0.
    const double scale = (reference.scale != 0 && std::isfinite(reference.scale)) ? reference.scale : 1.0;

    const double latDelta = finiteOr0(y / scale / kMetresPerLatitudeSecond);
    lat = moveAxis(reference.latitude, latDelta);

    // The latitude is moved first because the metres per longitude second use the cosine of the
    // new point's latitude, not the reference's.
    const double m = kMetresPerLongitudeSecondAtEquator
                     * std::cos((lat.degrees + (lat.minutes + lat.seconds / 60.0) / 60.0) * kDegreesToRadians);
    double lonDelta = finiteOr0(x / scale / m);
    // Whole turns are dropped first so the seconds stay small; wrapLongitude then folds the result
    // beyond 180 degrees.
    if (std::fabs(lonDelta) >= kSecondsPerTurn)
        lonDelta = std::fmod(lonDelta, kSecondsPerTurn);
    lon = wrapLongitude(moveAxis(reference.longitude, lonDelta));
}

} // namespace

GeoAngles LocalToGeoAngles(double x, double y, const ReferencePoint &reference)
{
    AxisValue lat, lon;
    localAxes(x, y, reference, lat, lon);
    return {angleOf(GeoAxis::Latitude, lat, false), angleOf(GeoAxis::Longitude, lon, false)};
}

GeoPosition LocalToGeo(double x, double y, const ReferencePoint &reference)
{
    AxisValue lat, lon;
    localAxes(x, y, reference, lat, lon);
    GeoPosition p;
    p.latitude = angleOf(GeoAxis::Latitude, lat);
    p.longitude = angleOf(GeoAxis::Longitude, lon);
    p.latitudeLetter = p.latitude.text;
    p.longitudeLetter = p.longitude.text;
    p.latitudeSigned = SignedForm(GeoAxis::Latitude, p.latitude);
    p.longitudeSigned = SignedForm(GeoAxis::Longitude, p.longitude);
    return p;
}

LocalPoint GeoToLocal(const GeoAngle &latitude, const GeoAngle &longitude,
                      const ReferencePoint &reference)
{
    const double latSeconds = latitude.signedArcSeconds() - reference.latitude.signedArcSeconds();
    double lonSeconds = longitude.signedArcSeconds() - reference.longitude.signedArcSeconds();
    // Example: reference E 179, point W 179 gives -1,288,800 arc-seconds; adding a turn gives
    // 7,200, that is 2 degrees east the short way.
    if (lonSeconds > kSecondsPerHalfTurn || lonSeconds <= -kSecondsPerHalfTurn) {
        lonSeconds = std::fmod(lonSeconds, kSecondsPerTurn);
        if (lonSeconds > kSecondsPerHalfTurn)
            lonSeconds -= kSecondsPerTurn;
        else if (lonSeconds <= -kSecondsPerHalfTurn)
            lonSeconds += kSecondsPerTurn;
    }
    LocalPoint p;
    p.y = latSeconds * reference.scale * kMetresPerLatitudeSecond;
    p.x = lonSeconds * reference.scale * reference.metresPerLongitudeSecond;
    return p;
}

LocalPoint BearingDistanceToLocal(double bearingDegrees, double distanceMetres, double scale)
{
    // Bearing 90 with 100 metres and scale 1 gives x = 100 and y close to 0, a point due east.
    const double a = (bearingDegrees + 180.0) * kDegreesToRadians;
    LocalPoint p;
    p.x = -std::sin(a) * distanceMetres * scale;
    p.y = -std::cos(a) * distanceMetres * scale;
    return p;
}

} // namespace veldrin
