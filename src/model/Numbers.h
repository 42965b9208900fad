#pragma once

#include <QString>
#include <QStringView>

namespace veldrin {

// Reads a number the way design files and dialogs write them: the empty text is 0,
// "," counts as ".", surrounding blanks are ignored, blanks inside the number are
// skipped, and the value is the longest leading decimal number (0 when there is none).
double ParseNumber(QStringView text);

// True when the whole text (after trimming) is a number that ParseNumber reads
// entirely, for example "12", "-3.5", "1,25". The empty text is not numeric.
bool IsNumericText(QStringView text);

// The nearest whole number, halves to the even one (2.5 -> 2, 3.5 -> 4, -2.5 -> -2);
// never "-0"; a value that is not finite gives 0.
double RoundHalfEven(double value);

// The value of a hexadecimal digit (either case), or -1.
int HexDigitValue(QChar c);

// The shortest decimal text of a value with at most 15 significant digits:
// "." as the decimal point, never an exponent and never "-0".
QString FormatNumber(double value);

} // namespace veldrin
