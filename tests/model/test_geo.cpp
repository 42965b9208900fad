/*
 * Checks the conversions between a local metre grid and latitude and longitude around a reference
 * point, along with how reference cells are read and how angles are written as text. The local
 * carryModel and localToGeoModel restate the step-by-step degree, minute and second carrying.
 * LocalToGeo must match that carrying exactly for ordinary offsets. Later tests compare against
 * plain signed decimal offsets across the equator, the prime meridian and the 180th meridian. In
 * every case y is divided by the scale and by 30.8696 metres per latitude arc-second, and x by the
 * scale and a factor from the cosine of the resulting latitude.
 */
#include "model/Cell.h"
#include "model/Geo.h"
#include "model/PropertyTable.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace veldrin;

namespace {

// Equal to kDegreesToRadians, as the first test asserts; the models use this literal so their
// arithmetic matches the code under test bit for bit.
constexpr double k = 0.017453292522222223;

// Seven cells in the order ComputeReferencePoint reads: hemisphere, degrees, "D", minutes, "M",
// seconds, "S".
ReferenceRow row(const char *hemisphere, double degrees, double minutes, double seconds)
{
    return {Cell(hemisphere), Cell(degrees), Cell("D"), Cell(minutes), Cell("M"), Cell(seconds), Cell("S")};
}

ReferencePoint reference(const char *latH, double latD, double latM, double latS, const char *lonH,
                         double lonD, double lonM, double lonS, double scale = 1)
{
    return ComputeReferencePoint(row(latH, latD, latM, latS), row(lonH, lonD, lonM, lonS), scale);
}

// The step-by-step carry rules of the original program, kept here as the model
// that LocalToGeo must reproduce for points that stay within a degree of their
// hemisphere boundary.
struct Carried
{
    // Set when carrying crossed into the other hemisphere; the parts are then measured from that
    // boundary.
    bool flipped = false;
    double degrees = 0, minutes = 0, seconds = 0;
};

// Normalises seconds s against minutes M and degrees D. For s of 60 or more: D=8, M=59, s=130
// gives c=2, seconds 10, minutes 61, then a one-minute carry gives 9°1'10".
Carried carryModel(bool longitude, double D, double M, double s)
{
    Carried r;
    if (s >= 60) {
        const double c = std::floor(s / 60);
        r.seconds = s - 60 * c;
        r.minutes = M + c;
        r.degrees = D;
        if (r.minutes >= 60) {
            const double c2 = std::floor(r.minutes / 60);
            r.degrees = D + c2;
            r.minutes -= 60 * c2;
        }
    } else if (s >= 0) {
        r.degrees = D;
        r.minutes = M;
        r.seconds = s;
    } else {
        // Negative seconds borrow whole minutes: M=5, s=-70 gives c=1, seconds -70+60+60=50 and
        // minutes 5-1-1=3, so 3'50".
        const double c = std::floor(std::fabs(s / 60));
        r.seconds = s + 60 * c + 60;
        r.minutes = M - c - 1;
        r.degrees = D;
        if (r.minutes < 0) {
            // A latitude at 0 degrees dropping below 0 minutes crosses the equator: N0°0'10" minus
            // 20 seconds gives seconds 50 and minutes -1, which flips to 0'10" south.
            if (!longitude && D == 0) {
                r.flipped = true;
                r.seconds = std::fabs(60 - r.seconds);
                r.minutes = std::fabs(r.minutes) - 1;
            } else {
                // Otherwise a degree is borrowed; a longitude going below 0 degrees mirrors across
                // the prime meridian: E0°0'0" minus 5 seconds gives 55", 59', -1°, which becomes
                // W0°0'5".
                const double c2 = std::floor(std::fabs(r.minutes / 60));
                r.degrees = D - c2 - 1;
                r.minutes = r.minutes + 60 * c2 + 60;
                if (longitude && r.degrees < 0) {
                    r.flipped = true;
                    r.degrees = 0;
                    r.minutes = 60 - std::fabs(r.minutes) - 1;
                    r.seconds = std::fabs(60 - r.seconds);
                    if (r.minutes >= 60) {
                        const double c3 = std::floor(r.minutes / 60);
                        r.degrees = D + c3;
                        r.minutes -= 60 * c3;
                    }
                }
            }
        }
    }
    return r;
}

struct ModelResult
{
    Carried lat, lon;
    bool latSouth = false, lonWest = false;
};

// dy and dx are offsets in arc-seconds, subtracted for south and west references because y grows
// north and x east; each hemisphere is the reference one, toggled when carrying flipped.
ModelResult localToGeoModel(double x, double y, const ReferencePoint &ref)
{
    ModelResult m;
    const GeoAngle &rl = ref.latitude;
    const double dy = y / ref.scale / 30.8696;
    const bool south = rl.hemisphere == u"S";
    m.lat = carryModel(false, rl.degrees, rl.minutes, south ? rl.seconds - dy : rl.seconds + dy);
    m.latSouth = south != m.lat.flipped;
    // The longitude factor uses the carried latitude parts without their hemisphere, which the
    // cosine does not need.
    const double metres =
        30.922067 * std::cos((m.lat.degrees + (m.lat.minutes + m.lat.seconds / 60) / 60) * k);
    const GeoAngle &ro = ref.longitude;
    const double dx = x / ref.scale / metres;
    const bool west = ro.hemisphere == u"W";
    m.lon = carryModel(true, ro.degrees, ro.minutes, west ? ro.seconds - dx : ro.seconds + dx);
    m.lonWest = west != m.lon.flipped;
    return m;
}

} // namespace

TEST(Geo, ConstantsAreExact)
{
    EXPECT_EQ(kDegreesToRadians, 0.017453292522222223);
    EXPECT_EQ(kMetresPerLatitudeSecond, 30.8696);
    EXPECT_EQ(kMetresPerLongitudeSecondAtEquator, 30.922067);
    EXPECT_DOUBLE_EQ(MetresPerLongitudeSecond(60), 30.922067 * std::cos(60 * k));
}

TEST(Geo, LetterAndSignedForms)
{
    struct Case { GeoAxis axis; bool neg; double deg, min; const char *letter, *signedText; };
    // Letter form pads degrees to two digits for latitude and three for longitude and drops zeros
    // around the point, so 10/60 minutes prints .16667 and zero prints "."; signed form uses a
    // minus for south or west and keeps one decimal. In the last rows 47.5° and 10' become 47°40',
    // 46° and 90' become 47°30', and -30' turns the latitude south.
    const Case cases[] = {
        {GeoAxis::Latitude, false, 47, 30.25, "N47 30.25", "47:30.25"},
        {GeoAxis::Longitude, true, 8, 30, "W008 30.", "-008:30.0"},
        {GeoAxis::Longitude, true, 8, 5.5, "W008 5.5", "-008:5.5"},
        {GeoAxis::Latitude, true, 0, 10.0 / 60, "S00 .16667", "-00:0.16667"},
        {GeoAxis::Latitude, false, 48, 59.12345, "N48 59.12345", "48:59.12345"},
        {GeoAxis::Latitude, true, 33, 5, "S33 5.", "-33:5.0"},
        {GeoAxis::Longitude, false, 2, 33.5, "E002 33.5", "002:33.5"},
        {GeoAxis::Longitude, true, 122, 22.75, "W122 22.75", "-122:22.75"},
        {GeoAxis::Latitude, false, 0, 0, "N00 .", "00:0.0"},
        // five decimals, halves away from zero, as the decimal text reads
        {GeoAxis::Latitude, false, 1, 30.123455, "N01 30.12346", "01:30.12346"},
        {GeoAxis::Latitude, false, 1, 0.015625, "N01 .01563", "01:0.01563"},
        {GeoAxis::Latitude, false, 1, 12.000004, "N01 12.", "01:12.0"},
        // minutes that round to 60 carry into the degrees
        {GeoAxis::Latitude, false, 47, 59.999999, "N48 .", "48:0.0"},
        {GeoAxis::Longitude, true, 179, 59.999996, "W180 .", "-180:0.0"},
        {GeoAxis::Latitude, false, 47, 59.999994, "N47 59.99999", "47:59.99999"},
        // out-of-range parts are brought back to whole degrees and minutes
        {GeoAxis::Latitude, false, 47.5, 10, "N47 40.", "47:40.0"},
        {GeoAxis::Latitude, false, 46, 90, "N47 30.", "47:30.0"},
        {GeoAxis::Latitude, false, 0, -30, "S00 30.", "-00:30.0"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(LetterForm(c.axis, c.neg, c.deg, c.min).toStdString(), c.letter);
        EXPECT_EQ(SignedForm(c.axis, c.neg, c.deg, c.min).toStdString(), c.signedText);
    }
    // The GeoAngle overload folds seconds into minutes: 5' and 30" print as 5.5.
    GeoAngle a;
    a.hemisphere = "W";
    a.degrees = 8;
    a.minutes = 5;
    a.seconds = 30;
    EXPECT_EQ(LetterForm(GeoAxis::Longitude, a), QStringLiteral("W008 5.5"));
    EXPECT_EQ(SignedForm(GeoAxis::Longitude, a), QStringLiteral("-008:5.5"));
}

TEST(Geo, ReferencePointFromRows)
{
    // Lower-case hemispheres come back upper-case. The 30.5 latitude minutes split into 30 minutes
    // and 30 seconds, replacing the stored 12; whole longitude minutes keep their 30 seconds, and
    // west makes the decimal negative, about -8.09167.
    const ReferencePoint r = reference("n", 47, 30.5, 12, "w", 8, 5, 30, 2);
    EXPECT_EQ(r.latitude.hemisphere, QStringLiteral("N"));
    EXPECT_EQ(r.latitude.minutes, 30);
    EXPECT_DOUBLE_EQ(r.latitude.seconds, 30) << "fractional minutes replace the stored seconds";
    EXPECT_EQ(r.longitude.hemisphere, QStringLiteral("W"));
    EXPECT_EQ(r.longitude.minutes, 5);
    EXPECT_EQ(r.longitude.seconds, 30) << "whole minutes keep the stored seconds";
    EXPECT_DOUBLE_EQ(r.metresPerLongitudeSecond, 30.922067 * std::cos((47 + (30 + 30.0 / 60) / 60) * k));
    EXPECT_DOUBLE_EQ(r.longitude.decimal, -(8 + 5 / 60.0 + 30 / 3600.0));
    EXPECT_EQ(r.scale, 2);

    // A fractional degree stays as stored and the seconds become 0; only LocalToGeo folds the half
    // degree into 30 more minutes, printing 47°40'.
    const ReferencePoint f = reference("N", 47.5, 10, 20, "E", 0, 0, 0);
    EXPECT_EQ(f.latitude.degrees, 47.5);
    EXPECT_EQ(f.latitude.minutes, 10);
    EXPECT_EQ(f.latitude.seconds, 0);
    EXPECT_EQ(LocalToGeo(0, 0, f).latitudeLetter, QStringLiteral("N47 40."));

    // Cells as the design file stores them: texts, commas, garbage.
    const ReferenceRow lat = {Cell("S"), Cell("33"), Cell("D"), Cell("51,5"), Cell("M"), Cell("0"), Cell("S")};
    const ReferenceRow lon = {Cell("E"), Cell("abc"), Cell("D"), Cell(""), Cell("M"), Cell(""), Cell("S")};
    const ReferencePoint t = ComputeReferencePoint(lat, lon, 1);
    EXPECT_EQ(t.latitude.minutes, 51);
    EXPECT_DOUBLE_EQ(t.latitude.seconds, 30);
    EXPECT_EQ(t.longitude.degrees, 0);
    EXPECT_EQ(LocalToGeo(0, 0, t).latitudeSigned, QStringLiteral("-33:51.5"));
}

TEST(Geo, ReferencePointFromTheReferenceTable)
{
    PropertyTable table(3, 7);
    const ReferenceRow lat = row("N", 45, 12, 0), lon = row("E", 6, 7, 8);
    // Rows 1 and 2, columns 1 to 7, receive the latitude and longitude cells; 7 minutes 8 seconds
    // print as 7.13333 minutes.
    for (int c = 1; c <= 7; ++c) {
        table.set(1, c, lat[c - 1]);
        table.set(2, c, lon[c - 1]);
    }
    const ReferencePoint r = ComputeReferencePoint(table, 1);
    EXPECT_EQ(r.latitude.degrees, 45);
    EXPECT_EQ(r.longitude.seconds, 8);
    EXPECT_EQ(r.longitude.text, QStringLiteral("E006 7.13333"));
}

TEST(Geo, EquatorCrossingOfTenSeconds)
{
    const ReferencePoint r = reference("N", 0, 0, 10, "E", 0, 0, 0);
    // Twenty arc-seconds south of N0°0'10" lands 10 seconds south of the equator, shown as 0.16667
    // minutes.
    const GeoPosition p = LocalToGeo(0, -20 * 30.8696, r);
    EXPECT_EQ(p.latitudeLetter, QStringLiteral("S00 .16667"));
    EXPECT_EQ(p.latitudeSigned, QStringLiteral("-00:0.16667"));
    EXPECT_EQ(p.latitude.hemisphere, QStringLiteral("S"));
    EXPECT_NEAR(p.latitude.seconds, 10, 1e-9);
    EXPECT_EQ(p.longitudeLetter, QStringLiteral("E000 ."));
}

TEST(Geo, ALongitudeOfExactlyThirtyMinutesWest)
{
    // Exactly 30 minutes at offset zero must print unchanged, with the bare trailing point of a
    // whole minute value.
    const GeoPosition p = LocalToGeo(0, 0, reference("N", 45, 0, 0, "W", 8, 30, 0));
    EXPECT_EQ(p.longitudeLetter, QStringLiteral("W008 30."));
    EXPECT_EQ(p.longitudeSigned, QStringLiteral("-008:30.0"));
    EXPECT_EQ(p.latitudeLetter, QStringLiteral("N45 ."));
}

TEST(Geo, LocalToGeoMatchesTheCarryRulesInTheNormalRange)
{
    const ReferencePoint refs[] = {
        reference("N", 47, 30, 10.5, "W", 8, 5, 30),
        reference("S", 33, 51, 20, "E", 151, 12, 40.25),
        reference("N", 0, 0, 10, "E", 0, 10, 20),
        reference("S", 0, 2, 59.5, "W", 0, 0, 5),
        reference("N", 48, 59, 59.9, "E", 2, 59, 59.9, 2),
        reference("N", 64, 0, 0, "W", 122, 22, 45, 0.5),
        reference("N", 12, 30.75, 0, "W", 71, 0.4, 0),
    };
    // Offsets of both signs from tens of metres to tens of kilometres; with 7 references this
    // gives 7 × 8 × 8 = 448 checks.
    const double values[] = {-15000.3, -2500.7, -31.1, 0, 12.25, 777.7, 9876.5, 40000.1};
    int checked = 0;
    for (const ReferencePoint &ref : refs) {
        for (double x : values) {
            for (double y : values) {
                const GeoPosition p = LocalToGeo(x, y, ref);
                const ModelResult m = localToGeoModel(x, y, ref);
                SCOPED_TRACE(testing::Message() << ref.latitude.text.toStdString() << " "
                                                << ref.longitude.text.toStdString() << " x=" << x << " y=" << y);
                EXPECT_EQ(p.latitude.hemisphere, m.latSouth ? QStringLiteral("S") : QStringLiteral("N"));
                EXPECT_EQ(p.latitude.degrees, m.lat.degrees);
                EXPECT_EQ(p.latitude.minutes, m.lat.minutes);
                // Compared exactly: the model repeats the arithmetic step by step, so LocalToGeo
                // must produce the same doubles.
                EXPECT_EQ(p.latitude.seconds, m.lat.seconds);
                EXPECT_EQ(p.longitude.hemisphere, m.lonWest ? QStringLiteral("W") : QStringLiteral("E"));
                EXPECT_EQ(p.longitude.degrees, m.lon.degrees);
                EXPECT_EQ(p.longitude.minutes, m.lon.minutes);
                EXPECT_EQ(p.longitude.seconds, m.lon.seconds);
                EXPECT_EQ(p.latitudeLetter, LetterForm(GeoAxis::Latitude, m.latSouth, m.lat.degrees,
                                                       m.lat.minutes + m.lat.seconds / 60));
                EXPECT_EQ(p.longitudeSigned, SignedForm(GeoAxis::Longitude, m.lonWest, m.lon.degrees,
                                                        m.lon.minutes + m.lon.seconds / 60));
                ++checked;
            }
        }
    }
    EXPECT_EQ(checked, 7 * 64);
}

TEST(Geo, PointsFarAcrossTheEquatorAndThePrimeMeridian)
{
    const double lat1 = 30.8696;             // metres per arc-second of latitude
    const double lon1 = 30.922067;           // ... of longitude on the equator
    struct Case { ReferencePoint ref; double x, y; const char *lat, *lon; };
    // Each case crosses a boundary by a whole amount: N0°30' moved 2° south reads S1°30';
    // W0°20'30" moved 5° east reads E4°39.5'; E179°59' moved 2' east reads W179°59'; W179°30'
    // moved 1° west reads E179°30'.
    const Case cases[] = {
        {reference("N", 0, 30, 0, "E", 0, 0, 0), 0, -2 * 3600 * lat1, "S01 30.", "E000 ."},
        {reference("N", 1, 0, 0, "E", 0, 0, 0), 0, -1.5 * 3600 * lat1, "S00 30.", "E000 ."},
        {reference("S", 0, 10, 0, "E", 0, 0, 0), 0, 3 * 3600 * lat1, "N02 50.", "E000 ."},
        {reference("N", 0, 0, 0, "E", 0, 30, 0), -2 * 3600 * lon1, 0, "N00 .", "W001 30."},
        {reference("N", 0, 0, 0, "W", 0, 20, 30), 5 * 3600 * lon1, 0, "N00 .", "E004 39.5"},
        {reference("N", 0, 0, 0, "E", 1, 0, 0), -10.25 * 3600 * lon1, 0, "N00 .", "W009 15."},
        {reference("S", 2, 0, 0, "W", 0, 5, 0), 0, 4 * 3600 * lat1, "N02 .", "W000 5."},
        // the 180th meridian
        {reference("N", 0, 0, 0, "E", 179, 59, 0), 2 * 60 * lon1, 0, "N00 .", "W179 59."},
        {reference("N", 0, 0, 0, "W", 179, 30, 0), -3600 * lon1, 0, "N00 .", "E179 30."},
    };
    for (const Case &c : cases) {
        const GeoPosition p = LocalToGeo(c.x, c.y, c.ref);
        EXPECT_EQ(p.latitudeLetter.toStdString(), c.lat) << c.ref.latitude.text.toStdString();
        EXPECT_EQ(p.longitudeLetter.toStdString(), c.lon) << c.ref.longitude.text.toStdString();
    }
}

TEST(Geo, LocalToGeoIsTheSignedArcSecondOffsetEverywhere)
{
    const ReferencePoint refs[] = {
        reference("N", 0, 30, 0, "E", 0, 30, 0),
        reference("S", 1, 2, 3, "W", 0, 4, 5, 2),
        reference("N", 45, 0, 0, "W", 1, 0, 0, 0.5),
    };
    // Offsets reach 700 km, well past the range where the carry model is compared.
    const double values[] = {-400000, -123456.7, -1000, 0, 999.9, 250000, 700000};
    for (const ReferencePoint &ref : refs) {
        for (double x : values) {
            for (double y : values) {
                const GeoPosition p = LocalToGeo(x, y, ref);
                // The expected latitude adds y in arc-seconds over 3600; the longitude factor then
                // uses the cosine of the absolute new latitude.
                const double lat = ref.latitude.decimal + y / ref.scale / 30.8696 / 3600;
                EXPECT_NEAR(p.latitude.decimal, lat, 1e-9) << x << " " << y;
                const double m = 30.922067 * std::cos(std::fabs(lat) * k);
                const double lon = ref.longitude.decimal + x / ref.scale / m / 3600;
                EXPECT_NEAR(p.longitude.decimal, lon, 1e-9) << x << " " << y;
                // However far the point moved, minutes and seconds must stay in [0, 60) and
                // degrees must be whole.
                for (const GeoAngle *a : {&p.latitude, &p.longitude}) {
                    EXPECT_GE(a->minutes, 0);
                    EXPECT_LT(a->minutes, 60);
                    EXPECT_GE(a->seconds, 0);
                    EXPECT_LT(a->seconds, 60);
                    EXPECT_EQ(a->degrees, std::floor(a->degrees));
                }
            }
        }
    }
}

TEST(Geo, GeoToLocalInvertsLocalToGeoAtTheReferenceLatitude)
{
    const ReferencePoint refs[] = {
        reference("N", 47, 30, 10.5, "W", 8, 5, 30),
        reference("S", 0, 10, 0, "E", 0, 20, 0, 2),
    };
    // Each axis moves alone, so the other stays at the reference and the round trip must return
    // the offset within a micrometre.
    for (const ReferencePoint &ref : refs) {
        for (double v : {-90000.0, -1234.5, 0.0, 42.0, 77777.7}) {
            const GeoPosition p = LocalToGeo(v, 0, ref);
            const LocalPoint back = GeoToLocal(p.latitude, p.longitude, ref);
            EXPECT_NEAR(back.x, v, 1e-6);
            EXPECT_NEAR(back.y, 0, 1e-6);
            const GeoPosition q = LocalToGeo(0, v, ref);
            EXPECT_NEAR(GeoToLocal(q.latitude, q.longitude, ref).y, v, 1e-6);
        }
    }
}

TEST(Geo, GeoToLocalFormula)
{
    const ReferencePoint ref = reference("N", 47, 30, 0, "W", 8, 0, 0, 2);
    GeoAngle lat{"N", 47, 31, 0, 0, {}};
    GeoAngle lon{"W", 7, 59, 30, 0, {}};
    const LocalPoint p = GeoToLocal(lat, lon, ref);
    // One minute north is 60 arc-seconds times scale 2 times 30.8696 metres; W7°59'30" is 30
    // seconds east of W8°, so x is positive.
    EXPECT_DOUBLE_EQ(p.y, 60 * 2 * 30.8696);
    EXPECT_DOUBLE_EQ(p.x, 30 * 2 * ref.metresPerLongitudeSecond);

    // across the 180th meridian the short way round
    const ReferencePoint far = reference("N", 0, 0, 0, "E", 179, 59, 0);
    GeoAngle east{"W", 179, 59, 0, 0, {}};
    EXPECT_NEAR(GeoToLocal(GeoAngle{"N", 0, 0, 0, 0, {}}, east, far).x, 120 * 30.922067, 1e-6);
}

TEST(Geo, BearingAndDistance)
{
    struct Case { double bearing, distance, scale, x, y; };
    // Bearing 0 points along +y and 90 along +x; the distance is multiplied by scale, so 50 at 270
    // with scale 2 gives x = -100.
    const Case cases[] = {
        {0, 100, 1, 0, 100}, {90, 100, 1, 100, 0}, {180, 100, 1, 0, -100}, {270, 50, 2, -100, 0},
        {45, std::sqrt(2.0), 1, 1, 1},
    };
    for (const Case &c : cases) {
        const LocalPoint p = BearingDistanceToLocal(c.bearing, c.distance, c.scale);
        EXPECT_NEAR(p.x, c.x, 1e-6) << c.bearing;
        EXPECT_NEAR(p.y, c.y, 1e-6) << c.bearing;
    }
    const LocalPoint p = BearingDistanceToLocal(30, 1000, 1);
    // x must equal -sin((bearing + 180)·k)·distance·scale exactly, with no tolerance.
    EXPECT_EQ(p.x, -std::sin((30 + 180) * k) * 1000 * 1);
}

TEST(Geo, HostileValuesStayWellFormed)
{
    const ReferencePoint r = reference("N", 47, 30, 0, "E", 8, 0, 0, 0);
    // NaN, both infinities and ±1e300 as x must keep the latitude north and the longitude within
    // ±180 degrees; as y they must still give some latitude text.
    const double bad[] = {std::nan(""), INFINITY, -INFINITY, 1e300, -1e300};
    for (double v : bad) {
        const GeoPosition p = LocalToGeo(v, 0, r);
        EXPECT_TRUE(p.latitudeLetter.startsWith(u'N')) << v;
        EXPECT_TRUE(p.longitudeLetter.startsWith(u'E') || p.longitudeLetter.startsWith(u'W')) << v;
        EXPECT_LE(std::fabs(p.longitude.decimal), 180) << v;
        const GeoPosition q = LocalToGeo(0, v, r);
        EXPECT_FALSE(q.latitudeLetter.isEmpty());
    }
    // 30.8696 × 60 metres is one minute north of N47°30'.
    EXPECT_EQ(LocalToGeo(0, 30.8696 * 60, r).latitudeLetter, QStringLiteral("N47 31."))
        << "a scale of 0 counts as 1";
}
