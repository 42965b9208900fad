// Coordinates from arbitrary numbers: LocalToGeo, GeoToLocal and the text forms
// must never misbehave and must keep their parts in range.
#include "model/Cell.h"
#include "model/Geo.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

using namespace veldrin;

namespace {

// Hands out the input bytes in order; once too few remain it gives defaults instead of failing, so
// every input, however short, still runs the whole test.
struct Reader
{
    const uint8_t *data;
    size_t size;
    // Takes the next eight bytes as a double in host byte order; with fewer than eight left it
    // returns 0 and consumes nothing, so every later read also gives 0.
    double next()
    {
        double v = 0;
        if (size >= sizeof v) {
            std::memcpy(&v, data, sizeof v);
            data += sizeof v;
            size -= sizeof v;
        }
        return v;
    }
    const char *hemisphere(const char *a, const char *b)
    {
        if (!size)
            return a;
        // Only bit 0 of the byte counts: an even byte picks a, an odd one b; an exhausted input
        // picks a.
        const bool first = (*data & 1) == 0;
        ++data;
        --size;
        return first ? a : b;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Reader r{data, size};
    const char *latH = r.hemisphere("N", "S");
    const char *lonH = r.hemisphere("E", "W");
    // Degrees, minutes and seconds are raw doubles from the input, so NaN, infinities, negatives
    // and huge values all reach the reference point.
    const ReferenceRow lat = {Cell(latH), Cell(r.next()), Cell("D"), Cell(r.next()), Cell("M"), Cell(r.next()), Cell("S")};
    const ReferenceRow lon = {Cell(lonH), Cell(r.next()), Cell("D"), Cell(r.next()), Cell("M"), Cell(r.next()), Cell("S")};
    const ReferencePoint ref = ComputeReferencePoint(lat, lon, r.next());
    const double x = r.next();
    const double y = r.next();
    const GeoPosition p = LocalToGeo(x, y, ref);
    for (const GeoAngle *a : {&p.latitude, &p.longitude}) {
        // Non-finite parts are let through; only finite minutes or seconds outside [0, 60) fail.
        if (std::isfinite(a->minutes) && (a->minutes < 0 || a->minutes >= 60))
            std::abort();
        if (std::isfinite(a->seconds) && (a->seconds < 0 || a->seconds >= 60))
            std::abort();
    }
    if (!p.latitudeLetter.startsWith(u'N') && !p.latitudeLetter.startsWith(u'S'))
        std::abort();
    if (!p.longitudeLetter.startsWith(u'E') && !p.longitudeLetter.startsWith(u'W'))
        std::abort();
    if (std::isfinite(p.longitude.decimal) && std::fabs(p.longitude.decimal) > 180)
        std::abort();
    // The remaining calls are checked only for not crashing; their results are dropped.
    GeoToLocal(p.latitude, p.longitude, ref);
    SignedForm(GeoAxis::Latitude, false, r.next(), r.next());
    LetterForm(GeoAxis::Longitude, true, r.next(), r.next());
    BearingDistanceToLocal(r.next(), r.next(), r.next());
    return 0;
}
