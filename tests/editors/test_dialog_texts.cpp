/*
 * Checks the unit boxes: FT and NM select item 1, while M, KM or an unknown word select item 0.
 * Item numbers give back the stored words, and true selects the French item texts.
 */
#include "editors/DialogTexts.h"

#include <gtest/gtest.h>

using namespace veldrin;

TEST(UnitBoxes, StoredWordsSelectTheirItemAndWriteBack)
{
    EXPECT_EQ(LengthUnitIndex(QStringLiteral("FT")), 1);
    EXPECT_EQ(LengthUnitIndex(QStringLiteral("M")), 0);
    EXPECT_EQ(LengthUnitIndex(QStringLiteral("yards")), 0);
    EXPECT_EQ(RangeUnitIndex(QStringLiteral("NM")), 1);
    EXPECT_EQ(RangeUnitIndex(QStringLiteral("KM")), 0);
    EXPECT_EQ(LengthUnitWord(1), QStringLiteral("FT"));
    EXPECT_EQ(RangeUnitWord(0), QStringLiteral("KM"));
    EXPECT_EQ(LengthUnitItems(true).at(0), QStringLiteral("Mètres"));
    EXPECT_EQ(RangeUnitItems(false).at(1), QStringLiteral("Nautical miles"));
}
