/*
 * Turns numbers into the text forms the source uses: plain, spaced (a blank where a minus would
 * go), picture-formatted and upper-case hexadecimal, plus latitude and longitude. Whole numbers
 * below 10^15 take a fast path that writes their digits into a char buffer. Every other value goes
 * through FormatNumber. PictureNumber rounds on the decimal text of the value rather than on its
 * binary value, so 2.675 rounds up as it reads. The *Chars functions write into a caller's buffer
 * of kWholeChars and return the length, or -1 when the value needs the slow path.
 */
#include "NumberForms.h"

#include "model/Geo.h"
#include "model/Numbers.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace veldrin::forms {

double RoundHalfAway(double value)
{
    if (!std::isfinite(value))
        return 0.0;
    // Adding 0.0 turns a negative zero into a positive one, so -0.4 rounds to 0 and not -0. NaN
    // and infinities give 0.
    return std::round(value) + 0.0;
}

QString PlainSingle(float value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    char buf[64];
    // Printing the float with 7 significant digits and parsing it back passes FormatNumber the
    // short decimal the float stands for. For example 0.1f gives 0.1, not its longer double
    // expansion.
    std::snprintf(buf, sizeof buf, "%.7g", double(value));
    return FormatNumber(std::strtod(buf, nullptr));
}

namespace {

// Writes the digits of a whole number below 10^15 at p (no sign); returns the
// end. The hot path of the forms below: one string per number.
char *wholeDigits(char *p, double magnitude)
{
    // Digits are gathered lowest first and then copied out in reverse. A magnitude below 10^15 has
    // at most 15 digits, so 20 places are enough. The do-while writes "0" for zero.
    char rev[20];
    int n = 0;
    qint64 v = qint64(magnitude);
    do {
        rev[n++] = char('0' + v % 10);
        v /= 10;
    } while (v > 0);
    while (n > 0)
        *p++ = rev[--n];
    return p;
}

bool isSmallWhole(double value)
{
    // NaN fails the first comparison and infinities fail the second, so neither takes the fast
    // path.
    return value == std::trunc(value) && std::fabs(value) < 1e15;
}

} // namespace

int PlainWholeChars(double value, char *out)
{
    if (!isSmallWhole(value))
        return -1;
    char *p = out;
    if (value < 0)
        *p++ = '-';
    return int(wholeDigits(p, std::fabs(value)) - out);
}

int SpacedWholeChars(double value, char *out)
{
    if (!isSmallWhole(value))
        return -1;
    // The first character is a blank for zero and positive values, so 12 gives " 12" and -3 gives
    // "-3".
    out[0] = value < 0 ? '-' : ' ';
    return int(wholeDigits(out + 1, std::fabs(value)) - out);
}

QString PlainNumber(double value)
{
    char buf[kWholeChars];
    const int n = PlainWholeChars(value, buf);
    return n >= 0 ? QString::fromLatin1(buf, n) : FormatNumber(value);
}

QString SpacedNumber(double value)
{
    char buf[kWholeChars];
    const int n = SpacedWholeChars(value, buf);
    if (n >= 0)
        return QString::fromLatin1(buf, n);
    QString text = PlainNumber(value);
    // A leading zero before the point is dropped: 0.5 gives " .5" and -0.25 gives "-.25".
    if (text.startsWith(QLatin1String("0.")))
        text.remove(0, 1);
    else if (text.startsWith(QLatin1String("-0.")))
        text.remove(1, 1);
    if (!text.startsWith(u'-'))
        text.prepend(u' ');
    return text;
}

QString PrintedNumber(double value)
{
    return SpacedNumber(value) + u' ';
}

namespace {

// Adds one to the last digit of a digit string, carrying leftwards; returns
// true when the carry runs out of the string.
bool incrementDigits(QString &digits)
{
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] == u'9') {
            digits[i] = u'0';
        } else {
            digits[i] = QChar(digits[i].unicode() + 1);
            return false;
        }
    }
    return true;
}

} // namespace

namespace {

// Each '0' before the point is a minimum integer digit. Each '0' after it is a decimal that is
// always written. Every character after the point counts toward the most decimals. "000.00" gives
// 3, 2 and 2.
struct Picture
{
    qsizetype dot = -1;
    int minIntDigits = 0;
    int mandatoryDecimals = 0;
    int maxDecimals = 0;

    explicit Picture(QStringView picture)
    {
        dot = picture.indexOf(u'.');
        const QStringView intPicture = dot < 0 ? picture : picture.left(dot);
        const QStringView fracPicture = dot < 0 ? QStringView() : picture.mid(dot + 1);
        minIntDigits = int(intPicture.count(u'0'));
        mandatoryDecimals = int(fracPicture.count(u'0'));
        maxDecimals = int(fracPicture.size());
    }
};

} // namespace

int PictureWholeChars(double value, QStringView picture, char *out)
{
    const Picture pic(picture);
    // The fast path is only taken when every decimal of the picture is mandatory and the padded
    // text fits in kWholeChars.
    if (!isSmallWhole(value) || pic.mandatoryDecimals != pic.maxDecimals
        || pic.minIntDigits + pic.mandatoryDecimals + 20 > kWholeChars)
        return -1;
    // A whole number: its digits, padded; nothing to round.
    char digits[20];
    // Zero yields no digits, so only the padding of the picture shows: 0 in "000.00" gives
    // "000.00".
    const int n = value == 0 ? 0 : int(wholeDigits(digits, std::fabs(value)) - digits);
    char *p = out;
    if (value < 0)
        *p++ = '-';
    for (int i = n; i < pic.minIntDigits; ++i)
        *p++ = '0';
    for (int i = 0; i < n; ++i)
        *p++ = digits[i];
    if (pic.dot >= 0) {
        *p++ = '.';
        for (int i = 0; i < pic.mandatoryDecimals; ++i)
            *p++ = '0';
    }
    return int(p - out);
}

QString PictureNumber(double value, QStringView picture)
{
    if (!std::isfinite(value))
        value = 0.0;
    char buf[kWholeChars];
    const int whole = PictureWholeChars(value, picture, buf);
    if (whole >= 0)
        return QString::fromLatin1(buf, whole);
    const Picture pic(picture);
    const qsizetype dot = pic.dot;
    const int minIntDigits = pic.minIntDigits;
    const int mandatoryDecimals = pic.mandatoryDecimals;
    const int maxDecimals = pic.maxDecimals;

    const bool negative = value < 0;
    // Round on the decimal text of the value (15 significant digits), so that a
    // value rounds as it reads: 2.675 in "0.00" gives 2.68.
    const QString text = FormatNumber(std::fabs(value));
    const qsizetype point = text.indexOf(u'.');
    QString intDigits = point < 0 ? text : text.left(point);
    QString fracDigits = point < 0 ? QString() : text.mid(point + 1);
    if (fracDigits.size() > maxDecimals) {
        const bool up = fracDigits.at(maxDecimals) >= u'5';
        fracDigits.truncate(maxDecimals);
        if (up) {
            QString all = intDigits + fracDigits;
            // A carry out of every digit adds a leading 1. Tracing 9.995 in "000.00": "99" plus
            // the up digit gives "999", which becomes "1000", then 10 and 00, padded to "010.00".
            if (incrementDigits(all))
                all.prepend(u'1');
            intDigits = all.left(all.size() - fracDigits.size());
            fracDigits = all.right(fracDigits.size());
        }
    }
    while (fracDigits.size() > mandatoryDecimals && fracDigits.endsWith(u'0'))
        fracDigits.chop(1);
    while (fracDigits.size() < mandatoryDecimals)
        fracDigits.append(u'0');
    while (intDigits.startsWith(u'0'))
        intDigits.remove(0, 1);
    while (intDigits.size() < minIntDigits)
        intDigits.prepend(u'0');

    bool zero = true;
    for (QChar c : intDigits + fracDigits)
        if (c != u'0')
            zero = false;
    // A value that rounds to all zeros loses its minus sign: -0.001 in "0.00" gives "0.00".
    QString out = negative && !zero ? QStringLiteral("-") : QString();
    out += intDigits;
    if (dot >= 0)
        out += u'.' + fracDigits;
    return out;
}

QString HexNumber(qint64 value)
{
    // A negative value is its magnitude in hexadecimal behind a minus: -26 gives "-1A".
    if (value < 0)
        return u'-' + QString::number(-value, 16).toUpper();
    return QString::number(value, 16).toUpper();
}

QString AssemblerLatitude(bool south, double degrees, double decimalMinutes)
{
    return SignedForm(GeoAxis::Latitude, south, degrees, decimalMinutes);
}

QString AssemblerLongitude(bool west, double degrees, double decimalMinutes)
{
    return SignedForm(GeoAxis::Longitude, west, degrees, decimalMinutes);
}

QString AssemblerLatitude(const GeoAngle &latitude)
{
    return SignedForm(GeoAxis::Latitude, latitude);
}

QString AssemblerLongitude(const GeoAngle &longitude)
{
    return SignedForm(GeoAxis::Longitude, longitude);
}

} // namespace veldrin::forms
