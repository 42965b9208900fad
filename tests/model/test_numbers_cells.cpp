/*
 * Tests the number helpers and the property table. ParseNumber reads a leading number from free
 * text: it accepts a comma or a point as decimal mark, joins blank-separated digit groups and
 * stops at letters or an exponent. FormatNumber writes the shortest plain decimal with at most 15
 * significant digits, never with an exponent or comma. PropertyTable is a bounded grid of Cells
 * with rows from 1 and columns from 0, and a copy of it is independent of the original.
 */
#include "model/Cell.h"
#include "model/Numbers.h"
#include "model/PropertyTable.h"

#include <gtest/gtest.h>

#include <limits>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>

using namespace veldrin;

TEST(Numbers, ParseNumberCases)
{
    struct Case { const char *text; double value; };
    // "1e5" gives 1, so an exponent is not read. "1 000" gives 1000 while "3 KM" gives 3, and text
    // with no leading digits gives 0.
    const Case cases[] = {
        {"12,5", 12.5}, {"12.5", 12.5}, {"", 0}, {"3 KM", 3}, {"  -4.25 ", -4.25},
        {"abc", 0}, {"1 000", 1000}, {"7x", 7}, {".5", 0.5}, {"-", 0}, {"1e5", 1},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(ParseNumber(QString::fromUtf8(c.text)), c.value) << c.text;
}

// Random values are checked against printf's %.15g as the reference for 15-digit rounding.
TEST(Numbers, FormatNumberIsTheShortestFifteenDigitTextOfAnyValue)
{
    // For values of every size: the text reads back as the value rounded to 15
    // significant digits and has at most 15 of them, the last not a trailing 0
    // (so it is that rounding itself, in its shortest form).
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> mantissa(-10, 10);
    // Exponents from -30 to 14 give magnitudes from about 1e-30 up to just under 1e15.
    std::uniform_int_distribution<int> exponent(-30, 14);
    for (int i = 0; i < 20000; ++i) {
        double v = mantissa(random) * std::pow(10.0, exponent(random));
        // Every third value is cut to three decimals, so short texts with trailing zeros to drop
        // are tried too.
        if (i % 3 == 0)
            v = std::round(v * 1000) / 1000;
        const std::string text = FormatNumber(v).toStdString();
        char ref[64];
        std::snprintf(ref, sizeof ref, "%.15g", v);
        // Compared after reading both texts back, so only the numeric value must match, not the
        // written form.
        ASSERT_EQ(std::strtod(text.c_str(), nullptr), std::strtod(ref, nullptr)) << text;
        ASSERT_EQ(text.find_first_of("e,"), std::string::npos) << text;
        if (text.find('.') != std::string::npos) {
            ASSERT_NE(text.back(), '0') << text;
        }
        // Significant digits are counted from the first nonzero digit, so leading zeros of small
        // values are not counted.
        const size_t first = text.find_first_of("123456789");
        int significant = 0;
        for (size_t c = first; first != std::string::npos && c < text.size(); ++c)
            significant += text[c] >= '0' && text[c] <= '9';
        ASSERT_LE(significant, 15) << text;
    }
}

TEST(Numbers, FormatNumberIsShortestWithPoint)
{
    struct Case { double value; const char *text; };
    // 0.1 + 0.2 shows binary error removed by the 15-digit rounding. -0.0 loses its sign.
    // 123456789012345.6 rounds to 15 digits at the units place.
    const Case cases[] = {
        {0.1 + 0.2, "0.3"}, {-0.0, "0"}, {12.5, "12.5"}, {1e20, "100000000000000000000"},
        {-2.5e17, "-250000000000000000"},
        {1e-7, "0.0000001"}, {-3.0, "-3"}, {30.922067, "30.922067"}, {-1e-20, "-0.00000000000000000001"},
        {123456789012345.6, "123456789012346"}, {2.0 / 3.0, "0.666666666666667"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormatNumber(c.value).toStdString(), c.text);
    // Beyond whole numbers of 15 digits: the significant digits, then zeros, so
    // that the text reads back to the same text.
    const QString huge = FormatNumber(1.2111111111111111e62);
    EXPECT_EQ(huge.toStdString(), "121111111111111" + std::string(48, '0'));
    EXPECT_EQ(FormatNumber(ParseNumber(huge)), huge);
    // Near the largest double, fewer digits would round up beyond it.
    for (const double largest : {std::numeric_limits<double>::max(), -std::numeric_limits<double>::max()}) {
        const std::string text = FormatNumber(largest).toStdString();
        EXPECT_EQ(std::strtod(text.c_str(), nullptr), largest) << text;
    }
}

// Blanks around a number are allowed, but the whole text must be the number: "3 KM" is false even
// though ParseNumber reads 3 from it.
TEST(Numbers, IsNumericText)
{
    EXPECT_TRUE(IsNumericText(u"12"));
    EXPECT_TRUE(IsNumericText(u" -3,5 "));
    EXPECT_FALSE(IsNumericText(u""));
    EXPECT_FALSE(IsNumericText(u"3 KM"));
    EXPECT_FALSE(IsNumericText(u"abc"));
}

TEST(PropertyTable, CellsAndBounds)
{
    // Three rows and two as the last column. The calls below show rows run 1 to 3 and columns 0 to
    // 2.
    PropertyTable t(3, 2);
    EXPECT_TRUE(t.cell(1, 0).isEmpty());
    EXPECT_TRUE(t.set(3, 2, Cell(2.5)));
    EXPECT_EQ(t.text(3, 2), QStringLiteral("2.5"));
    // Row 4, row 0 and column 3 lie outside the table, so set refuses them and returns false.
    EXPECT_FALSE(t.set(4, 0, Cell("x")));
    EXPECT_FALSE(t.set(0, 1, Cell("x")));
    EXPECT_FALSE(t.set(1, 3, Cell("x")));
    // Reading outside the table gives an empty cell, not a failure.
    EXPECT_TRUE(t.cell(99, 99).isEmpty());
    t.set(1, 1, Cell("BETON"));
    // A text cell reads as number 0.
    EXPECT_DOUBLE_EQ(t.number(1, 1), 0);
    EXPECT_EQ(Cell(qint64(7)).text(), QStringLiteral("7"));
    EXPECT_EQ(Cell("12.7").integer(), 12);
    EXPECT_EQ(KeyText(u"POSX"), QStringLiteral("-POSX = "));
}

TEST(PropertyTable, ClearEmptiesEveryWrittenCellOfTheTableAndOfNoCopy)
{
    PropertyTable t(4, 3);
    t.set(1, 0, Cell("-KEY = "));
    t.set(4, 3, Cell(qint64(9)));
    t.set(2, 1, Cell("x"));
    // The copy is taken before the clear and must keep its values afterwards.
    const PropertyTable copy = t;
    t.clear();
    for (int row = 1; row <= 4; ++row)
        for (int column = 0; column <= 3; ++column)
            EXPECT_TRUE(t.cell(row, column).isEmpty()) << row << "," << column;
    EXPECT_EQ(copy.text(4, 3), QStringLiteral("9"));
    EXPECT_EQ(copy.text(1, 0), QStringLiteral("-KEY = "));

    // Cells written after a clear are cleared by the next one, wherever they lie.
    t.set(3, 2, Cell(1.5));
    // A copy of a cleared table, written again at both a new and an old position, must be fully
    // emptied by its own clear while t keeps its cell.
    PropertyTable second = t;
    second.set(4, 3, Cell("y"));
    second.clear();
    EXPECT_TRUE(second.cell(3, 2).isEmpty());
    EXPECT_TRUE(second.cell(4, 3).isEmpty());
    EXPECT_EQ(t.text(3, 2), QStringLiteral("1.5"));
}
