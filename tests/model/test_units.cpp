/*
 * Tests the unit words and the conversions to metres and feet. ToMetres parses the value and
 * multiplies by the factor of an exactly matched unit word, giving 0 for unknown words.
 * ToMetresChecked also flags the metre words "MA", "MM" and "mA" as errors and needs the value to
 * be wholly numeric. ToFeet turns a non-numeric cell into 0 in place. SplitAltitudeUnit and
 * AltitudeToMetres handle altitude words that carry an above-ground or sea-level part.
 */
#include "model/Cell.h"
#include "model/Numbers.h"
#include "model/Units.h"

#include <gtest/gtest.h>

using namespace veldrin;

namespace {

// Converts UTF-8 literals, so accented words such as "Mètres" arrive intact.
QString q(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

// Every accepted spelling, each converting "2" by its factor.
TEST(Units, EveryWordOfTheTableConverts)
{
    struct Case { const char *word; double factor; };
    const Case cases[] = {
        {"m", 1}, {"mA", 1}, {"M", 1}, {"MM", 1}, {"MA", 1}, {"Mètres", 1}, {"Meters", 1},
        {"ft", 0.3048}, {"FT", 0.3048}, {"fT", 0.3048}, {"Ft", 0.3048}, {"Pieds", 0.3048}, {"Feet", 0.3048},
        {"km", 1000}, {"KM", 1000}, {"kM", 1000}, {"Km", 1000}, {"Kilomètres", 1000}, {"Kilometers", 1000},
        {"nm", 1852}, {"NM", 1852}, {"nM", 1852}, {"Nm", 1852}, {"Miles nautiques", 1852},
        {"Nautical miles", 1852},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(ToMetres("2", q(c.word)), 2 * c.factor) << c.word;
    // The word list has as many entries as the cases above, so it holds no word these cases leave
    // untried.
    EXPECT_EQ(UnitWords().size(), std::size(cases));
}

// "Pieds" 10 gives 3.048. "3 KM" against unit "M" reads only the leading 3. Text such as "abc" or
// an empty unit gives 0.
TEST(Units, ToMetresCases)
{
    struct Case { const char *value; const char *unit; double metres; };
    const Case cases[] = {
        {"2", "NM", 3704}, {"10", "Pieds", 3.048}, {"10", "miles", 0}, {"", "M", 0}, {"10", "", 0},
        {"10", "MA", 10}, {"12,5", "M", 12.5}, {"3 KM", "M", 3}, {"abc", "KM", 0},
        // words are matched exactly as written
        {"1", "Mi", 0}, {"1", "metres", 0}, {"1", " M", 0}, {"1", "nautical miles", 0},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(ToMetres(q(c.value), q(c.unit)), c.metres) << c.value << " " << c.unit;
    EXPECT_DOUBLE_EQ(ToMetres(Cell(2.5), "KM"), 2500);
    EXPECT_DOUBLE_EQ(ToMetres(Cell(), "KM"), 0);
    EXPECT_DOUBLE_EQ(ToMetres(Cell(7), Cell()), 0);
}

// The error flag, the metres and the text of the result agree: on error the metres are 0 and the
// text is the error message, otherwise the text is FormatNumber of the metres.
TEST(Units, ToMetresCheckedCases)
{
    struct Case { const char *value; const char *unit; double metres; bool error; };
    // "MA", "MM" and "mA" convert in ToMetres but count as errors here. An empty value gives 0
    // without error, even with an unknown unit.
    const Case cases[] = {
        {"10", "MA", 0, true}, {"10", "MM", 0, true}, {"10", "mA", 0, true}, {"10", "miles", 0, true},
        {"10", "m", 10, false}, {"10", "M", 10, false}, {"10", "Mètres", 10, false},
        {"10", "Meters", 10, false}, {"2", "NM", 3704, false}, {"10", "FT", 3.048, false},
        {"1.5", "km", 1500, false}, {"", "M", 0, false}, {"", "miles", 0, false}, {"10", "", 0, false},
        // the value must be a number as a whole
        {"3 KM", "M", 0, false},
    };
    for (const Case &c : cases) {
        const CheckedMetres r = ToMetresChecked(q(c.value), q(c.unit));
        EXPECT_EQ(!r.ok(), c.error) << c.value << " " << c.unit;
        EXPECT_DOUBLE_EQ(r.metres, c.metres) << c.value << " " << c.unit;
        EXPECT_EQ(r.text(), c.error ? QStringLiteral("Erreur ConverDistanceM") : FormatNumber(c.metres));
    }
    EXPECT_EQ(ToMetresChecked(Cell(12.5), "m").text(), QStringLiteral("12.5"));
}

// The feet per metre factor the cases show is 3.2808: 100 M gives 328.08, and 2 NM gives 3704 *
// 3.2808 = 12152.0832.
TEST(Units, ToFeetCases)
{
    struct Case { const char *value; const char *unit; double feet; };
    const Case cases[] = {
        {"100", "M", 328.08}, {"2", "NM", 12152.0832}, {"10", "MM", 32.808}, {"10", "MA", 32.808},
        {"10", "Mètres", 32.808}, {"10", "mA", 0}, {"10", "FT", 10}, {"10", "Pieds", 10},
        {"1", "KM", 3280.8}, {"10", "miles", 0}, {"1,5", "ft", 1.5},
    };
    for (const Case &c : cases) {
        Cell value{q(c.value)};
        EXPECT_NEAR(ToFeet(value, q(c.unit)), c.feet, 1e-9) << c.value << " " << c.unit;
        // Each value here parses, so the cell must be left unchanged.
        EXPECT_EQ(value, Cell(q(c.value))) << "a numeric cell is left as it is";
    }
}

// "3 KM" also counts as non-numeric here, so the cell becomes the number 0 and its text "0".
TEST(Units, ToFeetSetsANonNumericCellToZero)
{
    for (const char *text : {"abc", "", "3 KM"}) {
        Cell value{q(text)};
        EXPECT_EQ(ToFeet(value, "M"), 0) << text;
        EXPECT_TRUE(value.isNumeric()) << text;
        EXPECT_EQ(value.number(), 0) << text;
        EXPECT_EQ(value.text(), QStringLiteral("0")) << text;
    }
    Cell real(2.5);
    EXPECT_DOUBLE_EQ(ToFeet(real, "FT"), 2.5);
    EXPECT_EQ(real, Cell(2.5));
}

// The unit is the first two letters of the word: MAGL gives MA, KMAGL gives KM. The AGL words set
// aboveGround and the MSL words do not.
TEST(Units, AltitudeUnitSplit)
{
    struct Case { const char *word; const char *unit; bool agl; };
    const Case cases[] = {
        {"MAGL", "MA", true}, {"MMSL", "MM", false}, {"FTAGL", "FT", true}, {"FTMSL", "FT", false},
        {"KMAGL", "KM", true}, {"NMMSL", "NM", false}, {"M", "M", false}, {"", "", false},
    };
    // A word without a suffix, or an empty one, comes back as it is, not above ground.
    for (const Case &c : cases) {
        const AltitudeUnit u = SplitAltitudeUnit(q(c.word));
        EXPECT_EQ(u.unit, q(c.unit)) << c.word;
        EXPECT_EQ(u.aboveGround, c.agl) << c.word;
    }
}

// Only the above-ground words add the airport elevation, and ToMetres does the conversion: 100
// FTAGL is 100 * 0.3048 = 30.48 plus 0.
TEST(Units, AltitudeToMetresAddsTheAirportElevationAboveGround)
{
    EXPECT_DOUBLE_EQ(AltitudeToMetres(Cell("10"), "MAGL", 120), 130);
    EXPECT_DOUBLE_EQ(AltitudeToMetres(Cell("10"), "MMSL", 120), 10);
    EXPECT_DOUBLE_EQ(AltitudeToMetres(Cell("100"), "FTAGL", 0), 30.48);
    // XX is no unit word, so the result is 0 before any elevation could matter.
    EXPECT_DOUBLE_EQ(AltitudeToMetres(Cell("100"), "XXMSL", 5), 0);
}
