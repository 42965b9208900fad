#include "editors/RunwayRules.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace veldrin;

TEST(RunwayRules, HeadingGivesTheRunwayNumber)
{
    const struct { double heading; int id; } cases[] = {
        {0, 36}, {3, 36}, {5, 36}, {6, 1}, {15, 2}, {25, 2}, {184.9, 18}, {185, 18}, {355, 36},
        {359.9, 36}, {-20, 34}, {400, 4}, {NAN, 36},
        // Headings read from a file that no compass shows.
        {1e300, 36}, {-1e300, 36}, {3e10, 36}, {INFINITY, 36},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RunwayIdForHeading(c.heading), c.id) << c.heading;
}

TEST(RunwayRules, EndNumbers)
{
    const struct { const char *id; const char *end1; const char *end2; } cases[] = {
        {"9", "09", "27"}, {"36", "36", "18"}, {"18", "18", "36"}, {"19", "19", "01"}, {"", "00", "18"},
        {"04L", "04", "22"},
    };
    for (const auto &c : cases) {
        const RunwayEnds ends = RunwayEndsOf(QString::fromLatin1(c.id));
        EXPECT_EQ(ends.end1, QLatin1String(c.end1)) << c.id;
        EXPECT_EQ(ends.end2, QLatin1String(c.end2)) << c.id;
    }
}
