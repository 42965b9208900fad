/*
 * Converts the stored integer latitude and longitude units to degrees and appends them as text: a
 * sign, degrees, minutes, seconds and, unless AngleNoFraction is set, four digits of a second.
 * FormatAngle peels each field off the absolute value with floor-and-times-60 steps, rounds, then
 * carries into seconds, minutes and degrees; FormatLatLon calls it per requested coordinate and
 * adds up the lengths.
 */
#include "Angles.h"

#include <cmath>
#include <cstdio>

namespace mervak {

double LatitudeDegrees(qint32 value)
{
    constexpr qint64 kLatitudeUnits = 1280224000 / 128; // 10001750
    return double(value) * 90.0 / double(kLatitudeUnits);
}

double LongitudeDegrees(qint32 value)
{
    // The largest qint32 maps to exactly 180 degrees.
    return double(value) / 2147483647.0 * 180.0;
}

int FormatAngle(int flags, double degrees, QByteArray &out)
{
    const char sign = degrees < 0 ? '-' : ' ';
    double rest = std::fabs(degrees);
    // NaN or infinity prints as zero degrees, keeping the long casts in range.
    if (!std::isfinite(rest))
        rest = 0;
    long deg = long(std::floor(rest));
    rest -= double(deg);
    rest *= 60.0;
    long min = long(std::floor(rest));
    rest -= double(min);
    rest *= 60.0;
    long sec = long(std::floor(rest));
    rest -= double(sec);
    double f = rest * 10000.0;
    if (!(flags & AngleNoRounding))
        f += 0.5;
    long fraction = long(f);

    char text[64];
    int n;
    if (!(flags & AngleNoFraction)) {
        // Rounding can reach a whole second: 59.99996 s gives 9999.6 + 0.5 = 10000, so seconds
        // become 60 and fraction 0, and the carries below turn that into the next minute.
        if (fraction >= 10000) {
            ++sec;
            fraction -= 10000;
        }
    } else if (fraction >= 5000) {
        ++sec;
    }
    if (sec >= 60) {
        sec -= 60;
        ++min;
    }
    if (min >= 60) {
        min -= 60;
        ++deg;
    }
    if (!(flags & AngleNoFraction))
        n = std::snprintf(text, sizeof text, " %c%02ld:%02ld:%02ld.%04ld ", sign, deg, min, sec, fraction);
    else
        n = std::snprintf(text, sizeof text, " %c%02ld:%02ld:%02ld ", sign, deg, min, sec);
    // On an encoding error nothing is appended and 0 is returned.
    if (n < 0)
        return 0;
    out.append(text, n);
    return n;
}

int FormatLatLon(int flags, qint32 latitude, qint32 longitude, QByteArray &out)
{
    int n = 0;
    if (flags & AngleLatitude)
        n += FormatAngle(flags, LatitudeDegrees(latitude), out);
    if (flags & AngleLongitude)
        n += FormatAngle(flags, LongitudeDegrees(longitude), out);
    return n;
}

} // namespace mervak
