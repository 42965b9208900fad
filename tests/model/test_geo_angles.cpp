/*
 * Checks that LocalToGeoAngles gives the same hemisphere, degrees, minutes, seconds and decimal
 * value as LocalToGeo for every pairing of reference point and local point tried, while leaving
 * each angle's text empty. It also checks that SignedForm, applied to those angles, rebuilds the
 * signed latitude and longitude that LocalToGeo returns.
 */
#include "model/Geo.h"

#include <gtest/gtest.h>

using namespace veldrin;

namespace {

// Lays out a reference row as seven cells: the hemisphere letter, then degrees, minutes and
// seconds, each followed by its unit letter D, M or S.
ReferenceRow angleRow(const char *hemisphere, double d, double m, double s)
{
    return {Cell(hemisphere), Cell(d), Cell("D"), Cell(m), Cell("M"), Cell(s), Cell("S")};
}

} // namespace

TEST(GeoAngles, SameAnglesAsLocalToGeoWithoutText)
{
    // Reference points near the equator and the 180th meridian, and near the north pole, with
    // differing third arguments.
    const ReferencePoint refs[] = {
        ComputeReferencePoint(angleRow("N", 48, 27, 29.4), angleRow("W", 0, 0, 10), 1),
        ComputeReferencePoint(angleRow("S", 0, 0, 5), angleRow("E", 179, 59, 50), 2.5),
        ComputeReferencePoint(angleRow("N", 89, 59, 0), angleRow("W", 122, 22, 45), 0),
    };
    const double points[][2] = {{0, 0}, {1234.5, -987.25}, {-5000, 3000}, {100000, -250000}, {-0.5, 0.5}};
    for (const ReferencePoint &ref : refs)
        for (const auto &pt : points) {
            const GeoPosition full = LocalToGeo(pt[0], pt[1], ref);
            const GeoAngles angles = LocalToGeoAngles(pt[0], pt[1], ref);
            // Pairs pointers to the matching fields of both results, so that one loop body checks
            // latitude and longitude alike.
            for (const auto &[a, b] : {std::pair{&angles.latitude, &full.latitude},
                                       std::pair{&angles.longitude, &full.longitude}}) {
                EXPECT_EQ(a->hemisphere, b->hemisphere);
                EXPECT_EQ(a->degrees, b->degrees);
                EXPECT_EQ(a->minutes, b->minutes);
                EXPECT_EQ(a->seconds, b->seconds);
                EXPECT_EQ(a->decimal, b->decimal);
                EXPECT_TRUE(a->text.isEmpty());
            }
            EXPECT_EQ(SignedForm(GeoAxis::Latitude, angles.latitude), full.latitudeSigned);
            EXPECT_EQ(SignedForm(GeoAxis::Longitude, angles.longitude), full.longitudeSigned);
        }
}
