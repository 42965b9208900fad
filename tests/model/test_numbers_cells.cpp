#include "model/Cell.h"
#include "model/Numbers.h"
#include "model/PropertyTable.h"

#include <gtest/gtest.h>

using namespace veldrin;

TEST(Numbers, ParseNumberCases)
{
    struct Case { const char *text; double value; };
    const Case cases[] = {
        {"12,5", 12.5}, {"12.5", 12.5}, {"", 0}, {"3 KM", 3}, {"  -4.25 ", -4.25},
        {"abc", 0}, {"1 000", 1000}, {"7x", 7}, {".5", 0.5}, {"-", 0}, {"1e5", 1},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(ParseNumber(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST(Numbers, FormatNumberIsShortestWithPoint)
{
    struct Case { double value; const char *text; };
    const Case cases[] = {
        {0.1 + 0.2, "0.3"}, {-0.0, "0"}, {12.5, "12.5"}, {1e20, "100000000000000000000"},
        {1e-7, "0.0000001"}, {-3.0, "-3"}, {30.922067, "30.922067"}, {-1e-20, "-0.00000000000000000001"},
        {123456789012345.6, "123456789012346"}, {2.0 / 3.0, "0.666666666666667"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormatNumber(c.value).toStdString(), c.text);
}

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
    PropertyTable t(3, 2);
    EXPECT_TRUE(t.cell(1, 0).isEmpty());
    EXPECT_TRUE(t.set(3, 2, Cell(2.5)));
    EXPECT_EQ(t.text(3, 2), QStringLiteral("2.5"));
    EXPECT_FALSE(t.set(4, 0, Cell("x")));
    EXPECT_FALSE(t.set(0, 1, Cell("x")));
    EXPECT_FALSE(t.set(1, 3, Cell("x")));
    EXPECT_TRUE(t.cell(99, 99).isEmpty());
    t.set(1, 1, Cell("BETON"));
    EXPECT_DOUBLE_EQ(t.number(1, 1), 0);
    EXPECT_EQ(Cell(qint64(7)).text(), QStringLiteral("7"));
    EXPECT_EQ(Cell("12.7").integer(), 12);
    EXPECT_EQ(KeyText(u"POSX"), QStringLiteral("-POSX = "));
}
