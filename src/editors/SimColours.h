#pragma once

// The simulator's colour codes and the colours the designer shows them in.
//
// A colour in the design is a code of the simulator written as two
// hexadecimal digits ("00" to "FF"). Its display colour is the palette entry
// that the colour code table names for it. A colour box shows its code text
// on that colour, in black or white for contrast.

#include <QColor>
#include <QRgb>
#include <QString>

#include <array>
#include <optional>
#include <span>

namespace veldrin {

// The 256 colours of the simulator's palette, built once.
const std::array<QRgb, 256> &SimPalette();

// The palette entry shown for each of the 256 colour codes.
const std::array<quint8, 256> &ColourCodeTable();

// The display colour of a colour code; a code outside 0..255 shows as code 0.
QRgb SimColour(int code);

// The code of a colour text: one or two hexadecimal digits in either case,
// blanks around them ignored ("0F", "f", " 7f "). Anything else ("1FF", "G0",
// "", "-1") is no code.
std::optional<int> ParseColourCode(const QString &text);

// "0F": the code as two upper-case hexadecimal digits; empty for a code
// outside 0..255.
QString ColourCodeText(int code);

// A stored colour cell as a colour box shows it: blanks around it dropped,
// left-padded with "0" to two characters ("" -> "00", "7" -> "07").
QString PaddedColourCell(const QString &cell);

// The text colour of a colour box: black on the light codes 03, 04, 06, 09,
// 10, 14, 15 and 16, white on every other text (unreadable texts included).
QColor ContrastColour(const QString &codeText);

// The palette dialog's boxes 0..127 whose text is black (the others are white).
std::span<const int> PaletteBlackTextIndices();
bool PaletteTextIsBlack(int index);

// Codes 0F to 16: the colours lit at night.
inline constexpr int FirstNightColour = 0x0F;
inline constexpr int LastNightColour = 0x16;

} // namespace veldrin
