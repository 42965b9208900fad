#include "editors/SimColours.h"

#include <gtest/gtest.h>

using namespace veldrin;

namespace {

QRgb rgb(int r, int g, int b)
{
    return qRgb(r, g, b);
}

} // namespace

// Entries at the edges of each band of the palette.
TEST(SimPalette, BandsHoldTheirColours)
{
    const auto &p = SimPalette();
    const std::pair<int, QRgb> cases[] = {
        {0, rgb(0, 0, 0)},        {8, rgb(65, 65, 65)},       {30, rgb(247, 247, 247)}, {31, rgb(255, 255, 255)},
        {32, rgb(21, 5, 5)},      {43, rgb(252, 60, 60)},     {44, rgb(5, 21, 5)},      {55, rgb(60, 252, 60)},
        {56, rgb(0, 7, 23)},      {67, rgb(0, 153, 230)},     {68, rgb(28, 14, 0)},     {76, rgb(252, 126, 0)},
        {77, rgb(28, 28, 0)},     {85, rgb(252, 252, 0)},     {86, rgb(25, 21, 16)},    {94, rgb(225, 189, 144)},
        {95, rgb(28, 11, 7)},     {103, rgb(252, 99, 63)},    {104, rgb(17, 22, 9)},    {112, rgb(153, 198, 81)},
        {113, rgb(0, 58, 104)},   {116, rgb(255, 0, 0)},      {121, rgb(255, 255, 0)},  {127, rgb(227, 227, 227)},
        {128, rgb(0, 0, 0)},      {159, rgb(0, 0, 0)},        {160, rgb(192, 192, 255)}, {167, rgb(248, 248, 255)},
        {168, rgb(255, 255, 255)}, {175, rgb(255, 255, 255)}, {176, rgb(16, 72, 16)},   {183, rgb(120, 124, 120)},
        {184, rgb(128, 128, 128)}, {191, rgb(128, 128, 128)}, {192, rgb(33, 140, 189)}, {255, rgb(74, 115, 132)},
    };
    for (const auto &[index, colour] : cases)
        EXPECT_EQ(p[std::size_t(index)], colour) << "entry " << index;
    for (int i = 193; i < 255; ++i)
        EXPECT_EQ(qAlpha(p[std::size_t(i)]), 255) << "entry " << i;
}

TEST(SimColour, CodesGoThroughTheCodeTable)
{
    const auto &p = SimPalette();
    const std::pair<int, int> cases[] = {
        {0x00, 3},   {0x0F, 116}, {0x10, 117}, {0x16, 127}, {0x35, 0},   {0x36, 243},
        {0x50, 128}, {0x7F, 142}, {0x80, 128}, {0xC1, 193}, {0xFF, 255},
    };
    for (const auto &[code, entry] : cases)
        EXPECT_EQ(SimColour(code), p[std::size_t(entry)]) << "code " << code;
    // Codes 0F to 16 are the colours lit at night: red, green, blue, teal,
    // orange, yellow and two light greys.
    EXPECT_EQ(SimColour(FirstNightColour), rgb(255, 0, 0));
    EXPECT_EQ(SimColour(0x14), rgb(255, 255, 0));
    EXPECT_EQ(SimColour(LastNightColour), rgb(227, 227, 227));
    // No code reads past the tables.
    EXPECT_EQ(SimColour(-1), SimColour(0));
    EXPECT_EQ(SimColour(256), SimColour(0));
    EXPECT_EQ(SimColour(100000), SimColour(0));
}

TEST(ColourCodes, TextsParseOnlyWithinTheTable)
{
    const std::pair<const char *, std::optional<int>> cases[] = {
        {"00", 0},   {"0F", 15},  {"0f", 15},  {"7F", 127}, {"FF", 255}, {" 1a ", 26}, {"F", 15},
        {"1FF", {}}, {"100", {}}, {"G0", {}},  {"", {}},    {"  ", {}},  {"-1", {}},   {"+F", {}},
        {"0x", {}},  {"１２", {}},
    };
    for (const auto &[text, code] : cases)
        EXPECT_EQ(ParseColourCode(QString::fromUtf8(text)), code) << text;

    EXPECT_EQ(ColourCodeText(15), QStringLiteral("0F"));
    EXPECT_EQ(ColourCodeText(0), QStringLiteral("00"));
    EXPECT_EQ(ColourCodeText(171), QStringLiteral("AB"));
    EXPECT_EQ(ColourCodeText(256), QString());
    EXPECT_EQ(ColourCodeText(-1), QString());
    for (int code = 0; code < 256; ++code)
        EXPECT_EQ(ParseColourCode(ColourCodeText(code)), code);
}

TEST(ColourCodes, ContrastIsBlackOnTheLightCodesOnly)
{
    const QColor black(Qt::black), white(Qt::white);
    for (const char *light : {"03", "04", "06", "09", "10", "14", "15", "16"})
        EXPECT_EQ(ContrastColour(QString::fromLatin1(light)), black) << light;
    for (const char *dark : {"00", "05", "0F", "11", "13", "17", "45", "FF", "1FF", "", "zz"})
        EXPECT_EQ(ContrastColour(QString::fromLatin1(dark)), white) << dark;
}

TEST(ColourCodes, PaletteBlackTextList)
{
    const std::vector<int> expected{3, 4, 6, 9, 16, 20, 21, 22, 69, 72, 85, 86, 102, 107, 114, 126};
    const auto list = PaletteBlackTextIndices();
    EXPECT_EQ(std::vector<int>(list.begin(), list.end()), expected);
    EXPECT_TRUE(PaletteTextIsBlack(126));
    EXPECT_FALSE(PaletteTextIsBlack(15));
}
