// Runways, their lights, VASI, PAPI, ILS and markers, checked against texts
// written by hand from the runway templates.

#include "GenTestSupport.h"

#include "generator/NumberForms.h"

using namespace gentest;
namespace pis = veldrin::rows::pis;

namespace {

// Runway 1 of the tests: 2000 m x 45 m at the reference point, heading 90,
// runway 09L with a displaced near threshold of 100 m and a far stopway of
// 60 m, a 3-bar VASI and an ILS at the near end, a PAPI at the far end.
int addRunway(Design &d)
{
    // d.add creates a runway object and returns its index for rows().
    const int r = d.add(ObjectKind::Pis);
    PropertyTable &t = d.rows(ObjectKind::Pis, r);
    setRow(t, rows::POSX, {"0"});
    setRow(t, rows::POSY, {"0"});
    setRow(t, pis::LONGUEUR, {"2000", "M"});
    setRow(t, pis::LARGEUR, {"45", "M"});
    setRow(t, pis::CAP, {"90"});
    setRow(t, pis::ID, {"09", "L"});
    // The markings cell is read as binary: 0110110 is 54, written in hex as Markers 36.
    setRow(t, pis::TYPE, {"0110110", "2"});
    setRow(t, pis::SURFACE, {"1"});
    // The near threshold of 100 m becomes ThrOffN 328 ft (100 × 3.2808). The far stopway of 60 m
    // in the row below becomes ExtF 197.
    setRow(t, pis::SEUILDEBUT, {"1", "100", "M"});
    setRow(t, pis::SEUILFIN, {"2", "", "", "60", "M"});
    setRow(t, pis::SIGNALDEBUT, {"OUI", "MALSR", "0"});
    setRow(t, pis::SIGNALFIN, {"RG", "NON", "5"});
    setRow(t, pis::VASIDEBUT, {"3", "B", "3", "D"});
    // The name Main ILS is written as Main_ILS in the Ils row.
    setRow(t, pis::ILSDEBUT, {"110.3", "MHZ", "3", "D", "IABC", "Main ILS", "NODME", "", "NOGLIDE", ""});
    // 50 km is about 27.0 nautical miles (50 / 1.852), written as 27.
    setRow(t, pis::ILSDEBUTRANGE, {"50", "KM"});
    setRow(t, pis::MMDEBUT, {"1", "KM"});
    setRow(t, pis::PAPIFIN, {"1", "3"});
    return r;
}

// 30.48 m shows as Alt 30.48 and as the last number of the PAPI macro. Runways without this row
// write 0 there.
void fieldAt100Feet(Design &d)
{
    setRow(d.scene(), rows::scene::ALTITUDE, {"100", "FT"});   // 30.48 m
}

} // namespace

// Lengths are written in feet: 2000 m is 6562 and 45 m is 148. The PAPI of the far end faces 270,
// which is heading 90 turned round. Rows ending in N come from the near end's cells and rows
// ending in F from the far end's.
TEST(Runways, RunwayWithVasiPapiAndLights)
{
    Design d;
    fieldAt100Feet(d);
    addRunway(d);
    expectLines(d.run(WriteRunways), {
        " ",
        " ",
        "; runway  1",
        " ",
        " ",
        "Area( b  10:0.0  020:0.0  30 )",
        "    RefPoint(     7  :  1  10:0.0  020:0.0 )",
        "    SurfaceType(  0  3000 3000 30 )",
        "EndA",
        " ",
        "Area( b  10:0.0  020:0.0  30 )",
        "    LayerCall( :rwy  24 )",
        "    Jump( : )",
        ":rwy",
        "    RunwayData(   10:0.0 020:0.0 ",
        "      Alt        30.48",
        "      Heading     90",
        "      Length      6562",
        "      Width       148",
        "      Markers     36",
        "      Id          09L",
        "      Surface     1",
        "      Lights      3",
        "      ThrLightsN  04",
        "      VasiBarsN   2",
        "      VasiSlopeN  3",
        "      VasiSpaceN  400",
        "      VasiDistN   2480",
        "      VasiSideN   89",
        "      ThrLightsF  01",
        "      AprLN       3",
        "      StrobesF    5",
        "      ThrOffN     328",
        "      ExtF        197",
        "      )",
        "    Macro( /opt/veldrin/api/papi02.api 10:0.0 020:0.0 null null 270 700 -22 1 3 null 30.48 )",
        "    Return",
        "EndA",
    });
    // A complete runway with valid rows writes no message.
    EXPECT_TRUE(d.sink.messages.empty());
}

// Along heading 90 only the second coordinate changes, by about 0.000547 per metre. 950 m east is
// 020:0.51994, 675 m west is 019:59.63057, and 1900 m west is 019:58.96012.
TEST(Runways, IlsAndMarkers)
{
    Design d;
    fieldAt100Feet(d);
    addRunway(d);
    // Glide slope 675 m before the centre towards the near end ((1000 - 100) x 0.75),
    // localizer 950 m beyond it (1000 x 0.95), middle marker 1900 m before it.
    expectLines(d.run({WriteIls, WriteMarkers}), {
        " ",
        " ",
        "; ILS rwy 1",
        "Ils( 110.3 27 92 000 IABC Main_ILS 10:0.0 020:0.51994 30 90 10:0.0 019:59.63057 30 3  )",
        " ",
        " ",
        "Mm( 10:0.0 019:58.96012 30 )",
    });
}

// Under kFs2000 the RefPoint is kind 2, with V1, E and V2 fields. The far-end ILS faces 270. With
// no name its Ils row has two spaces after the ident, and with no field altitude the heights are
// 0.
TEST(Runways, FarEndIlsMarkersAndFs2000ReferencePoint)
{
    Design d;
    d.settings.fsVersion = kFs2000;
    const int r = addRunway(d);
    PropertyTable &t = d.rows(ObjectKind::Pis, r);
    setRow(t, pis::ILSDEBUT, {"0"});   // 0 is no ILS, and is cleared
    setRow(t, pis::ILSFIN, {"109.5", "MHZ", "2.5", "D", "IXY", "", "", "NOLOC", "", "DMELOC"});
    setRow(t, pis::ILSFINRANGE, {"0", "NM"});
    setRow(t, pis::MMDEBUT, {"0", "KM"});
    setRow(t, pis::IMFIN, {"300", "M"});
    const QStringList lines = d.run({WriteRunways, WriteIls, WriteMarkers});
    EXPECT_TRUE(lines.contains(QStringLiteral(
        "    RefPoint(     2  :  1  10:0.0  020:0.0  V1= 10000  E= 0  V2= 250  )")));
    // An ILS row of 0 means no ILS, and the run clears the rest of that row in the design itself.
    EXPECT_TRUE(d.rows(ObjectKind::Pis, r).cell(pis::ILSDEBUT, 1).isEmpty());
    // Far end: glide slope (1000 - 0) x 0.75 = 750 m beyond the centre, localizer
    // (1000 - 100) x 0.95 = 855 m before it; flags 211 - 128 - 16 = 67; range 0 gives 10.
    const qsizetype ils = lines.indexOf(QStringLiteral("; ILS rwy 1"));
    ASSERT_GE(ils, 0);
    EXPECT_EQ(lines[ils + 1], QStringLiteral("Ils( 109.5 10 43 000 IXY  10:0.0 019:59.53205 0 270 10:0.0 "
                                             "020:0.41048 0 2.5  )"));
    // Inner marker of the far end: 300 + 1000 - 0 = 1300 m beyond the centre.
    EXPECT_EQ(lines.last(), QStringLiteral("Im( 10:0.0 020:0.7115 0 )"));
}

// Markers 1111111 is 127, hex 7F, and 0000000 is written as 0 without padding. An id of 9 is
// padded to 09, and an empty side adds nothing. A VASI bar count is written one lower, 3 as 2 and
// 2 as 1. The distance factor on the usable length is 0.84 for three bars and 0.87 for two.
TEST(Runways, EdgeCasesOfTheRunwayData)
{
    struct Case {
        const char *markings;
        const char *id;
        const char *side;
        const char *vasiBars;
        const char *expected;
    };
    const Case cases[] = {
        {"1111111", "09", "L", "", "      Markers     7F"},
        {"0000000", "09", "L", "", "      Markers     0"},
        {"0000000", "9", "L", "", "      Id          09L"},
        {"0000000", "27", "", "", "      Id          27"},
        {"0000000", "09", "", "3", "      VasiBarsN   2"},
        {"0000000", "09", "", "3", "      VasiDistN   2480"},   // 0.84 with 1800 m usable
        {"0000000", "09", "", "2", "      VasiBarsN   1"},
        {"0000000", "09", "", "2", "      VasiDistN   2569"},   // 1800 x 3.2808 / 2 x 0.87
    };
    // Each case starts from the full runway and replaces only TYPE, ID and VASIDEBUT.
    for (const Case &c : cases) {
        Design d;
        const int r = addRunway(d);
        PropertyTable &t = d.rows(ObjectKind::Pis, r);
        setRow(t, pis::TYPE, {c.markings, "0"});
        setRow(t, pis::ID, {c.id, c.side});
        setRow(t, pis::VASIDEBUT, {c.vasiBars, "B", "3", "D"});
        const QStringList lines = d.run(WriteRunways);
        EXPECT_TRUE(lines.contains(QString::fromLatin1(c.expected))) << c.expected;
    }
}

// With no VASI, the first cell of SIGNALDEBUT sets the near threshold lights: NON gives 00, rg
// gives 01 regardless of letter case, and OUI gives 04. N is none of these words and writes no
// ThrLightsN row.
TEST(Runways, ThresholdLightsWithoutVasi)
{
    struct Case { const char *cell; const char *line; };
    const Case cases[] = {
        {"NON", "      ThrLightsN  00"}, {"rg", "      ThrLightsN  01"}, {"OUI", "      ThrLightsN  04"},
        {"N", nullptr},
    };
    for (const Case &c : cases) {
        Design d;
        const int r = addRunway(d);
        PropertyTable &t = d.rows(ObjectKind::Pis, r);
        setRow(t, pis::VASIDEBUT, {"0"});
        setRow(t, pis::SIGNALDEBUT, {c.cell, "NON", "0"});
        const QStringList lines = d.run(WriteRunways);
        const QStringList near = lines.filter(QStringLiteral("ThrLightsN"));
        if (c.line)
            EXPECT_EQ(near, QStringList{QString::fromLatin1(c.line)}) << c.cell;
        else
            EXPECT_TRUE(near.isEmpty()) << c.cell;
    }
}

// With heading 270, the near PAPI comes first, then the far PAPI, then the far T-VASI. The far
// end's heading is written as 270 + 180 = 450, not wrapped. The near T-VASI, with angle 0, is left
// out. The number before each angle is the first cell of its row (0, 2, 1).
TEST(Runways, PapiAndTVasiOrderAndHeadings)
{
    Design d;
    const int r = addRunway(d);
    PropertyTable &t = d.rows(ObjectKind::Pis, r);
    setRow(t, pis::CAP, {"270"});
    setRow(t, pis::PAPIDEBUT, {"0", "3.5"});
    setRow(t, pis::PAPIFIN, {"2", "3"});
    setRow(t, pis::TVASIDEBUT, {"3", "0"});   // angle 0: not written
    setRow(t, pis::TVASIFIN, {"1", "3"});
    const QStringList macros = d.run(WriteRunways).filter(QStringLiteral("Macro("));
    expectLines(macros, {
        "    Macro( /opt/veldrin/api/papi02.api 10:0.0 020:0.0 null null 270 700 -22 0 3.5 null 0 )",
        "    Macro( /opt/veldrin/api/papi02.api 10:0.0 020:0.0 null null 450 700 -22 2 3 null 0 )",
        "    Macro( /opt/veldrin/api/tvasi.api 10:0.0 020:0.0 null null 450 720 -22 1 3 null 0 )",
    });
}

// CORMAG 1.3 D is subtracted from the heading: 90 - 1.3 is written 88.7, with no trailing digits.
TEST(Runways, HeadingIsSinglePrecision)
{
    Design d;
    setRow(d.scene(), rows::scene::CORMAG, {"1.3", "D"});
    addRunway(d);
    EXPECT_TRUE(d.run(WriteRunways).contains(QStringLiteral("      Heading     88.7")));
}

TEST(Runways, IlsRangeInNauticalMiles)
{
    struct Case { const char *value; const char *unit; const char *range; };
    // A range of 0 km, a range of 10 NM and an empty row all give 10. Only 50 km gives a value of
    // its own, 27.
    const Case cases[] = {{"50", "KM", "27"}, {"0", "KM", "10"}, {"10", "NM", "10"}, {"", "", "10"}};
    for (const Case &c : cases) {
        Design d;
        const int r = addRunway(d);
        setRow(d.rows(ObjectKind::Pis, r), pis::ILSDEBUTRANGE, {c.value, c.unit});
        const QStringList ils = d.run(WriteIls).filter(QStringLiteral("Ils( "));
        ASSERT_EQ(ils.size(), 1);
        // The range must follow the frequency directly in the Ils row.
        EXPECT_TRUE(ils[0].startsWith(QStringLiteral("Ils( 110.3 ") + QLatin1String(c.range) + u' ')) << c.value;
    }
}

// A program folder with a space fails the run with one message that quotes the folder.
TEST(Runways, ProgramFolderThatTheSourceCannotNameIsRefused)
{
    Design d;
    d.settings.programFolder = QStringLiteral("/opt/my veldrin");
    addRunway(d);
    d.run(WriteRunways);
    EXPECT_TRUE(d.failed);
    ASSERT_EQ(d.sink.messages.size(), 1u);
    EXPECT_TRUE(d.sink.messages[0].text.contains(QStringLiteral("\"/opt/my veldrin\"")));
}
