#include "RunwayRules.h"

#include "model/Numbers.h"

#include <cmath>

namespace veldrin {

int RunwayIdForHeading(double heading)
{
    if (!std::isfinite(heading))
        return 36;
    double id = RoundHalfEven(heading / 10.0);
    if (id < 0)
        id += 36;
    if (id > 36)
        id -= 36;
    if (id == 0)
        id = 36;
    return int(id);
}

namespace {

QString twoDigits(long long n)
{
    return n < 0 ? QString::number(n) : QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

RunwayEnds RunwayEndsOf(QStringView idText)
{
    const double value = ParseNumber(idText);
    // Ids are small; anything else only has to stay printable.
    const long long end1 = std::isfinite(value) && std::abs(value) < 1e9 ? (long long)(RoundHalfEven(value)) : 0;
    long long end2 = end1 + 18;
    if (end2 > 36)
        end2 -= 36;
    return {twoDigits(end1), twoDigits(end2)};
}

} // namespace veldrin
