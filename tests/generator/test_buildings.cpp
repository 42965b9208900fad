// Buildings: the parametric Building command in its perspective, shadow and
// rotation frame, checked against texts written by hand from the building
// template.

#include "GenTestSupport.h"

using namespace gentest;
namespace bat = veldrin::rows::bat;

namespace {

// A building at the reference point of the design (N 10, E 20), whose field
// lies at 100 m.
int addBuilding(Design &d, const char *type = "00000", const char *orientation = "0")
{
    // Sets the scene altitude to 100 M on each call, the field height the altitude cases count
    // from; the building gets length 100, width 50, height 5 and altitude 0 MAGL unless a test
    // overwrites those rows.
    setRow(d.scene(), rows::scene::ALTITUDE, {"100", "M"});
    const int n = d.add(ObjectKind::Bat);
    PropertyTable &t = d.rows(ObjectKind::Bat, n);
    setRow(t, bat::LONGUEUR, {"100"});
    setRow(t, bat::LARGEUR, {"50"});
    setRow(t, bat::HAUTEUR, {"5"});
    setRow(t, bat::TYPE, {type});
    setRow(t, bat::ORIENTATION, {orientation});
    setRow(t, bat::ALTITUDE, {"0", "MAGL"});
    setRow(t, bat::DETAIL, {"VERYSPARSE"});
    return n;
}

QString lineStarting(const QStringList &lines, const QString &start)
{
    for (const QString &l : lines)
        if (l.startsWith(start))
            return l;
    return QStringLiteral("<none>");
}

} // namespace

TEST(Buildings, WholeTemplate)
{
    Design d;
    setRow(d.general(), rows::general::RANGE, {"8", "KM"});
    const int n = addBuilding(d, "11101", "300");
    PropertyTable &t = d.rows(ObjectKind::Bat, n);
    setRow(t, bat::LONGUEUR, {"40.4"});
    setRow(t, bat::LARGEUR, {"20.5"});   // halves to the even 20
    setRow(t, bat::HAUTEUR, {"2.5"});    // 2 floors
    setRow(t, bat::DETAIL, {"NORMAL"});
    // l = 40, w = 20, d = round(44.72) = 45; rotation 390 - 360 = 30; flags
    // 16 + 8 + 4 + 1 = 1D with the mask of inclined walls and roof.
    expectLines(d.run(WriteBuildings), {
        "  ",
        "  ",
        ";       building 1",
        "  ",
        "Area(  5  10:0.0  020:0.0  8  )",
        "    IfVarRange(  :  0346  2  4  )",
        "    PerspectiveCall(  :P0  )",
        "    ShadowCall(       :S0  )",
        "    Jump(  :  )",
        ":P0",
        "    Perspective",
        ":S0",
        "    RefPoint(  7  :S1  1  10:0.0  020:0.0 V1= 10000  V2=  45  )",
        "    RotatedCall(  :R0  000 000 30   )",
        ":S1",
        "    Return",
        ":R0",
        "    Building(    0  0  0  2  40  20  1D 01FF  )",
        "    Return",
        "EndA",
    });
    EXPECT_TRUE(d.sink.messages.empty());
}

TEST(Buildings, FlagsAndMasksOfTheType)
{
    // The expected values read the type digits as a binary number written in hex, worth 16, 8, 4,
    // 2, 1 from the left: 01011 gives 8 + 2 + 1 = B, and a short type is padded on the right, so 1
    // gives 10 and an empty one 0. The mask is 01FF only where the first two digits are both 1.
    struct Case { const char *type; const char *flagsAndMask; };
    const Case cases[] = {
        {"00000", "0 FFFF"}, {"11101", "1D 01FF"}, {"01011", "B FFFF"}, {"10111", "17 FFFF"},
        {"11000", "18 01FF"}, {"01111", "F FFFF"}, {"1", "10 FFFF"}, {"", "0 FFFF"},
    };
    for (const Case &c : cases) {
        Design d;
        addBuilding(d, c.type);
        const QString line = lineStarting(d.run(WriteBuildings), QStringLiteral("    Building("));
        EXPECT_EQ(line, QStringLiteral("    Building(    0  0  0  5  100  50  ") + QLatin1String(c.flagsAndMask)
                            + QStringLiteral("  )"))
            << c.type;
    }
}

TEST(Buildings, RotationFromTheOrientation)
{
    struct Case { const char *orientation; const char *rotation; };
    // The expected rotation is the orientation plus 90, less 360 when that reaches 360: 269 gives
    // 359 and 270 gives 0; 45.5 keeps its fraction as 135.5, but the wrapped 290.75 keeps only its
    // integer part, and -100 gives -10 unwrapped.
    const Case cases[] = {
        {"0", "90"}, {"300", "30"}, {"269", "359"}, {"270", "0"}, {"45.5", "135.5"},
        {"290.75", "20"},   // 380.75 - 360, its integer part
        {"-100", "-10"},
    };
    for (const Case &c : cases) {
        Design d;
        addBuilding(d, "00000", c.orientation);
        EXPECT_EQ(lineStarting(d.run(WriteBuildings), QStringLiteral("    RotatedCall(")),
                  QStringLiteral("    RotatedCall(  :R0  000 000 ") + QLatin1String(c.rotation) + QStringLiteral("   )"))
            << c.orientation;
    }
}

TEST(Buildings, ReferencePointByAltitude)
{
    // l 100, w 50: d = round(111.8) = 112.
    struct Case { const char *value; const char *unit; const char *refPoint; };
    // At or below 0 MAGL the point is written with type 7 and no E; otherwise it gets type 2 with
    // E in metres: 10 MAGL gives 100 + 10 = 110, 10 FTAGL gives 100 + 3.048 = 103.048, 12.5 FTMSL
    // gives 3.81 with no field added, and a bare M counts from the field, so 3 gives 103.
    const Case cases[] = {
        {"0", "MAGL", "    RefPoint(  7  :S1  1  10:0.0  020:0.0 V1= 10000  V2=  112  )"},
        {"-5", "MAGL", "    RefPoint(  7  :S1  1  10:0.0  020:0.0 V1= 10000  V2=  112  )"},
        {"10", "MAGL", "    RefPoint(  2  :S1  1  10:0.0  020:0.0 E= 110 V1= 10000  V2=  112  )"},
        {"10", "FTAGL", "    RefPoint(  2  :S1  1  10:0.0  020:0.0 E= 103.048 V1= 10000  V2=  112  )"},
        {"12.5", "FTMSL", "    RefPoint(  2  :S1  1  10:0.0  020:0.0 E= 3.81 V1= 10000  V2=  112  )"},
        {"0", "MMSL", "    RefPoint(  2  :S1  1  10:0.0  020:0.0 E= 0 V1= 10000  V2=  112  )"},
        {"3", "M", "    RefPoint(  2  :S1  1  10:0.0  020:0.0 E= 103 V1= 10000  V2=  112  )"},
    };
    for (const Case &c : cases) {
        Design d;
        const int n = addBuilding(d);
        setRow(d.rows(ObjectKind::Bat, n), bat::ALTITUDE, {c.value, c.unit});
        EXPECT_EQ(lineStarting(d.run(WriteBuildings), QStringLiteral("    RefPoint(")), QLatin1String(c.refPoint))
            << c.value << " " << c.unit;
    }
}

TEST(Buildings, AreaSizeFromTheGeneralRange)
{
    struct Case { const char *range; const char *area; };
    // The expected sizes follow the general range up to 10: 9.4 KM gives 9, while 30 KM is held at
    // 10.
    const Case cases[] = {
        {"8", "Area(  5  10:0.0  020:0.0  8  )"},
        {"9.4", "Area(  5  10:0.0  020:0.0  9  )"},
        {"10", "Area(  5  10:0.0  020:0.0  10  )"},
        {"30", "Area(  5  10:0.0  020:0.0  10  )"},
    };
    for (const Case &c : cases) {
        Design d;
        setRow(d.general(), rows::general::RANGE, {c.range, "KM"});
        addBuilding(d);
        EXPECT_EQ(lineStarting(d.run(WriteBuildings), QStringLiteral("Area(")), QLatin1String(c.area)) << c.range;
    }
}

TEST(Buildings, SizesFollowTheDesignScale)
{
    Design d;
    // A 2 CM scale halves the sizes, and a half of .5 rounds to the even whole number: 40.5 gives
    // 40, 21.5 gives 22.
    setRow(d.general(), rows::general::ECHELLE, {"2", "CM"});
    const int n = addBuilding(d);
    setRow(d.rows(ObjectKind::Bat, n), bat::LONGUEUR, {"81"});   // 40.5 -> 40
    setRow(d.rows(ObjectKind::Bat, n), bat::LARGEUR, {"43"});    // 21.5 -> 22
    const QStringList lines = d.run(WriteBuildings);
    EXPECT_EQ(lineStarting(lines, QStringLiteral("    Building(")),
              QStringLiteral("    Building(    0  0  0  5  40  22  0 FFFF  )"));
    // d = round(45.65) = 46
    EXPECT_TRUE(lineStarting(lines, QStringLiteral("    RefPoint(")).endsWith(QStringLiteral(" V2=  46  )")));
}

TEST(Buildings, ScaleZeroSkipsEachBuildingWithAWarningThatNamesIt)
{
    Design d;
    addBuilding(d);
    addBuilding(d);
    setRow(d.general(), rows::general::ECHELLE, {"0", "CM"});
    // With a zero scale nothing is written, each building gets its own warning, and the run is not
    // marked failed.
    EXPECT_TRUE(d.run(WriteBuildings).isEmpty());
    ASSERT_EQ(d.sink.messages.size(), 2u);
    EXPECT_TRUE(d.sink.messages[1].text.contains(QStringLiteral("Building 2")));
    EXPECT_FALSE(d.failed);
}

TEST(Buildings, EachBuildingIsNumberedInTableOrder)
{
    Design d;
    addBuilding(d);
    addBuilding(d);
    addBuilding(d);
    const QStringList lines = d.run(WriteBuildings);
    // The pattern allows a single digit, which is enough for three buildings.
    EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^;       building \\d$"))),
              QStringList({";       building 1", ";       building 2", ";       building 3"}));
    EXPECT_EQ(lines.size(), 3 * 19);
}
