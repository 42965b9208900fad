/*
 * Maps the simulator's two-hex-digit colour codes to display colours and to the text shown on
 * them. Two tables are built on first use: a 256-entry palette of RGB values, and a code table
 * naming the palette entry for each code. SimColour looks a code up in the code table, then in the
 * palette. ParseColourCode and ColourCodeText convert between code text and numbers.
 * PaddedColourCell normalises stored cells for display, and the two black-text lists pick the text
 * colour for colour boxes and for the palette dialog's boxes.
 */
#include "SimColours.h"

#include "model/Numbers.h"

#include <algorithm>

namespace veldrin {

namespace {

std::array<QRgb, 256> buildPalette()
{
    std::array<QRgb, 256> p;
    // Filling with black first is what leaves 128..159, which no loop touches, black.
    p.fill(qRgb(0, 0, 0));
    auto put = [&p](int index, int r, int g, int b) { p[std::size_t(index)] = qRgb(r, g, b); };

    // 0..31: grey ramp from black to white.
    static constexpr int greys[32] = {0,   8,   16,  24,  32,  40,  48,  56,  65,  73,  81,
                                      89,  97,  105, 113, 121, 130, 138, 146, 154, 162, 170,
                                      178, 186, 195, 203, 211, 219, 227, 235, 247, 255};
    for (int i = 0; i < 32; ++i)
        put(i, greys[i], greys[i], greys[i]);
    // 32..43 red, 44..55 green: twelve steps each.
    for (int k = 1; k <= 12; ++k) {
        // k runs 1..12, so index 32 gets (21, 5, 5) and index 43 gets (252, 60, 60); the green
        // ramp swaps red and green.
        put(31 + k, 21 * k, 5 * k, 5 * k);
        put(43 + k, 5 * k, 21 * k, 5 * k);
    }
    // 56..67: water blues.
    static constexpr int blues[12][3] = {{0, 7, 23},    {0, 15, 40},   {0, 23, 58},   {0, 40, 84},
                                         {0, 64, 104},  {0, 71, 122},  {0, 87, 143},  {0, 99, 156},
                                         {0, 112, 179}, {0, 128, 199}, {0, 143, 215}, {0, 153, 230}};
    for (int i = 0; i < 12; ++i)
        put(56 + i, blues[i][0], blues[i][1], blues[i][2]);
    // 68..112: orange, yellow, brown, red-brown and olive, nine steps each.
    for (int k = 1; k <= 9; ++k) {
        // For k = 9 the five ramps end at 76 (252, 126, 0), 85 (252, 252, 0), 94 (225, 189, 144),
        // 103 (252, 99, 63) and 112 (153, 198, 81).
        put(67 + k, 28 * k, 14 * k, 0);
        put(76 + k, 28 * k, 28 * k, 0);
        put(85 + k, 25 * k, 21 * k, 16 * k);
        put(94 + k, 28 * k, 11 * k, 7 * k);
        put(103 + k, 17 * k, 22 * k, 9 * k);
    }
    // 113..127: the night-lit colours and the light greys.
    static constexpr int lit[15][3] = {{0, 58, 104},    {0, 87, 112},    {43, 112, 128}, {255, 0, 0},
                                       {64, 255, 64},   {0, 0, 192},     {0, 105, 105},  {255, 128, 0},
                                       {255, 255, 0},   {81, 81, 81},    {121, 121, 121}, {146, 146, 146},
                                       {170, 170, 170}, {195, 195, 195}, {227, 227, 227}};
    for (int i = 0; i < 15; ++i)
        put(113 + i, lit[i][0], lit[i][1], lit[i][2]);
    // 128..159 stay black.
    for (int k = 0; k < 8; ++k) {
        // k runs 0..7: pale blues go from 160 (192, 192, 255) to 167 (248, 248, 255), white fills
        // 168..175 and mid grey 184..191; 176..183 come from the greens table below.
        put(160 + k, 192 + 8 * k, 192 + 8 * k, 255);   // pale blues
        put(168 + k, 255, 255, 255);                   // white
        put(184 + k, 128, 128, 128);                   // mid grey
    }
    static constexpr int greens[8][3] = {{16, 72, 16}, {32, 80, 32},   {48, 88, 48},   {64, 96, 64},
                                         {80, 104, 80}, {96, 112, 96}, {112, 120, 112}, {120, 124, 120}};
    for (int i = 0; i < 8; ++i)
        put(176 + i, greens[i][0], greens[i][1], greens[i][2]);

    // 192..255: sky, earth and vegetation tones. The two ends are fixed; in
    // between, 20 sky blues fading towards haze, 21 earth tones from sand to
    // dark soil and 21 vegetation greens from bright grass to dark forest.
    put(192, 33, 140, 189);
    // From 193 (40, 148, 196) to 212 (173, 224, 234); the earth ramp then runs from 213 (214, 190,
    // 140) to 233 (74, 50, 40).
    for (int i = 0; i < 20; ++i)                                   // 193..212
        put(193 + i, 40 + 7 * i, 148 + 4 * i, 196 + 2 * i);
    for (int i = 0; i < 21; ++i)                                   // 213..233
        put(213 + i, 214 - 7 * i, 190 - 7 * i, 140 - 5 * i);
    // From 234 (120, 176, 72) to 254 (40, 76, 32).
    for (int i = 0; i < 21; ++i)                                   // 234..254
        put(234 + i, 120 - 4 * i, 176 - 5 * i, 72 - 2 * i);
    put(255, 74, 115, 132);
    return p;
}

std::array<quint8, 256> buildCodeTable()
{
    static constexpr quint8 low[128] = {
        3,   7,   15,  25,  31,  43,  55,  67,  76,  85,  90,  94,  103, 112, 113, 116,
        117, 118, 119, 120, 121, 127, 127, 34,  46,  58,  69,  78,  87,  87,  96,  105,
        37,  49,  61,  71,  80,  88,  89,  98,  107, 40,  52,  64,  73,  82,  89,  90,
        100, 109, 10,  18,  24,  0,   243, 246, 249, 252, 24,  242, 245, 248, 251, 254,
        0,   0,   7,   15,  23,  31,  39,  47,  55,  64,  72,  80,  88,  96,  104, 112,
        128, 129, 137, 145, 153, 161, 31,  177, 184, 194, 202, 218, 218, 226, 236, 246,
        254, 4,   9,   14,  19,  24,  29,  34,  39,  44,  49,  54,  59,  3,   8,   13,
        18,  23,  28,  33,  39,  44,  49,  54,  59,  22,  39,  57,  83,  103, 121, 142};
    std::array<quint8, 256> t{};
    for (int i = 0; i < 128; ++i)
        t[std::size_t(i)] = low[i];
    // For codes 128..255, SimColour(c) is therefore SimPalette()[c].
    for (int i = 128; i < 256; ++i)
        t[std::size_t(i)] = quint8(i);
    return t;
}

// These are indexes of palette-dialog boxes, not colour codes.
constexpr int kPaletteBlackText[] = {3, 4, 6, 9, 16, 20, 21, 22, 69, 72, 85, 86, 102, 107, 114, 126};
constexpr int kBoxBlackText[] = {0x03, 0x04, 0x06, 0x09, 0x10, 0x14, 0x15, 0x16};

} // namespace

const std::array<QRgb, 256> &SimPalette()
{
    // A function-local static: built on the first call only, and the same array is returned to
    // every caller afterwards.
    static const std::array<QRgb, 256> palette = buildPalette();
    return palette;
}

const std::array<quint8, 256> &ColourCodeTable()
{
    static const std::array<quint8, 256> table = buildCodeTable();
    return table;
}

QRgb SimColour(int code)
{
    // Out-of-range codes fall back to 0 rather than index past the tables. Code 200 reads table
    // entry 200, which is 200, and returns palette entry 200.
    if (code < 0 || code > 255)
        code = 0;
    return SimPalette()[ColourCodeTable()[std::size_t(code)]];
}

std::optional<int> ParseColourCode(const QString &text)
{
    const QString t = text.trimmed();
    // Trimming comes first, so " 7f " passes. More than two characters is refused before any digit
    // is read, which keeps the value within 0..255.
    if (t.isEmpty() || t.size() > 2)
        return std::nullopt;
    int value = 0;
    for (QChar c : t) {
        const int d = HexDigitValue(c);
        if (d < 0)
            return std::nullopt;
        // Digits accumulate most significant first: "7f" gives 7 x 16 + 15 = 127.
        value = value * 16 + d;
    }
    return value;
}

QString ColourCodeText(int code)
{
    if (code < 0 || code > 255)
        return {};
    // Width 2, base 16, padded with "0", then upper-cased: 15 gives "f", then "0f", then "0F".
    return QStringLiteral("%1").arg(code, 2, 16, QLatin1Char('0')).toUpper();
}

QColor ContrastColour(const QString &codeText)
{
    const std::optional<int> code = ParseColourCode(codeText);
    // A text that does not parse gives white. "0f" parses to 15, which is not in the list, so it
    // also gets white.
    const bool black = code && std::ranges::find(kBoxBlackText, *code) != std::end(kBoxBlackText);
    return black ? QColor(Qt::black) : QColor(Qt::white);
}

std::span<const int> PaletteBlackTextIndices()
{
    return kPaletteBlackText;
}

bool PaletteTextIsBlack(int index)
{
    return std::ranges::find(kPaletteBlackText, index) != std::end(kPaletteBlackText);
}

QString PaddedColourCell(const QString &cell)
{
    // rightJustified only pads: "" gives "00" and "7" gives "07". A longer text such as "1FF" is
    // kept whole rather than cut to two characters.
    return cell.trimmed().rightJustified(2, QLatin1Char('0'));
}

} // namespace veldrin
