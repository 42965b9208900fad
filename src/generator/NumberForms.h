#pragma once

#include "model/Numbers.h"

#include <QString>
#include <QStringView>

namespace veldrin {

struct GeoAngle;

// Every text form of a number that the assembler source uses. Each writer takes
// its numbers from here so that a form is decided in one place. They live in
// their own namespace: other libraries keep rounding helpers of the same names.
namespace forms {

// Halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2); the model's rounding.
using veldrin::RoundHalfEven;
// Halves away from zero (2.5 -> 3, -2.5 -> -3). A value that is not finite gives 0.
double RoundHalfAway(double value);

// Shortest decimal form: "." as separator, "0" before the point, "-" for
// negatives, no blanks, no exponent ("5", "-2.5", "0.3048").
QString PlainNumber(double value);
// The plain form of a single-precision value: at most 7 significant digits, so
// that 88.7f reads "88.7" and not the digits of its double widening.
QString PlainSingle(float value);
// A blank before a non-negative value, "-" before a negative one, and no "0"
// before the point (" 5", " .5", " 12.25", "-5", "-.5").
QString SpacedNumber(double value);
// SpacedNumber followed by one blank (" 500 ", "-500 ").
QString PrintedNumber(double value);

// A fixed picture: "0" is a digit always written, "#" a digit written only when
// it is needed, "." the decimal point ("00000", "000", "00", "000.00",
// "###0.0000"). Halves round away from zero; a negative value gets "-" in front
// of its digits (-56 in "00000" gives "-00056"); a value that rounds to zero has
// no sign.
QString PictureNumber(double value, QStringView picture);

// The same forms of a whole number below 10^15, written into a buffer of
// kWholeChars characters for the lines that are written by the hundred
// thousand; the count of characters, or -1 when the value is not such a number
// (then the forms above apply).
inline constexpr int kWholeChars = 64;
int PlainWholeChars(double value, char *out);
int SpacedWholeChars(double value, char *out);
int PictureWholeChars(double value, QStringView picture, char *out);

// Upper-case hexadecimal without leading zeros ("0" for 0, "7F", "D3").
QString HexNumber(qint64 value);

// The assembler texts of a position: degrees ("00" for a latitude, "000" for a
// longitude) with "-" in front for south or west, ":", then the minutes and
// their fraction in "#0.0####" (48:59.12345, -33:5.0, 002:33.5, -122:22.75).
QString AssemblerLatitude(bool south, double degrees, double decimalMinutes);
QString AssemblerLongitude(bool west, double degrees, double decimalMinutes);
QString AssemblerLatitude(const GeoAngle &latitude);
QString AssemblerLongitude(const GeoAngle &longitude);

} // namespace forms
} // namespace veldrin
