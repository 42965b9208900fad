/*
 * Turns one coordinate token into a GeoAngle. The first character sets the hemisphere and is
 * removed unless it is a digit. The rest is split on colons into one, two or three numeric fields.
 * The text and the signed decimal value are then rebuilt from the resulting degrees, minutes and
 * seconds.
 */
#include "ImportAngle.h"

#include "SourceReader.h"
#include "model/Numbers.h"

#include <QStringList>
#include <cmath>

namespace veldrin {

GeoAngle ParseImportAngle(QStringView token, GeoAxis axis)
{
    const bool latitude = axis == GeoAxis::Latitude;
    GeoAngle a;
    QStringView rest = token;
    if (token.isEmpty() || (token[0] >= u'0' && token[0] <= u'9')) {
        a.hemisphere = latitude ? QStringLiteral("N") : QStringLiteral("E");
    } else {
        const QChar first = token[0];
        if (first == u'+')
            a.hemisphere = latitude ? QStringLiteral("N") : QStringLiteral("E");
        else if (first == u'-')
            a.hemisphere = latitude ? QStringLiteral("S") : QStringLiteral("W");
        else
            a.hemisphere = QString(first);
        rest = token.mid(1);
    }

    const QList<QStringView> parts = rest.split(u':');
    if (parts.size() == 1) {
        // Decimal degrees are split up: 47.5 gives degrees 47, minutes trunc(0.5 * 60) = 30 and
        // seconds (47.5 - 47 - 0.5) * 3600 = 0.
        const double v = LeadingNumber(rest);
        a.degrees = std::trunc(v);
        a.minutes = std::trunc((v - a.degrees) * 60.0);
        a.seconds = (v - a.degrees - a.minutes / 60.0) * 3600.0;
    } else if (parts.size() == 2) {
        a.degrees = LeadingNumber(parts[0]);
        const double m = LeadingNumber(parts[1]);
        a.minutes = std::trunc(m);
        // Decimal minutes are split up: "47:30.25" gives minutes 30 and seconds 0.25 * 60 = 15.
        a.seconds = (m - a.minutes) * 60.0;
    } else {
        a.degrees = LeadingNumber(parts[0]);
        a.minutes = LeadingNumber(parts[1]);
        a.seconds = LeadingNumber(parts[2]);
    }
    a.text = a.hemisphere + FormatNumber(a.degrees) + u':' + FormatNumber(a.minutes) + u':'
             + FormatNumber(a.seconds);
    a.decimal = a.degrees + a.minutes / 60.0 + a.seconds / 3600.0;
    if (a.isSouthOrWest())
        a.decimal = -a.decimal;
    return a;
}

} // namespace veldrin
