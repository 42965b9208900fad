#include "Numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace veldrin {

namespace {

// Collects the leading number of a text into plain ASCII ("-12.5"), skipping blanks
// inside it and reading "," as ".". Returns the count of characters consumed
// from the trimmed text, so callers can tell whether the whole text was a number.
int scanNumber(QStringView text, std::string &out)
{
    int i = 0;
    const int n = int(text.size());
    auto skipBlanks = [&] {
        while (i < n && (text[i] == u' ' || text[i] == u'\t'))
            ++i;
    };
    skipBlanks();
    if (i < n && (text[i] == u'-' || text[i] == u'+')) {
        if (text[i] == u'-')
            out.push_back('-');
        ++i;
        skipBlanks();
    }
    bool digits = false;
    bool point = false;
    int lastGood = 0;
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9') {
            out.push_back(char(c.unicode()));
            digits = true;
            lastGood = i + 1;
        } else if ((c == u'.' || c == u',') && !point) {
            out.push_back('.');
            point = true;
            if (digits)
                lastGood = i + 1;
        } else if (c == u' ') {
            continue;
        } else {
            break;
        }
    }
    if (!digits) {
        out.clear();
        return 0;
    }
    return lastGood;
}

} // namespace

double ParseNumber(QStringView text)
{
    std::string s;
    scanNumber(text.trimmed(), s);
    if (s.empty() || s == "-")
        return 0.0;
    const double v = std::strtod(s.c_str(), nullptr);
    return std::isfinite(v) ? v : 0.0;
}

bool IsNumericText(QStringView text)
{
    const QStringView t = text.trimmed();
    if (t.isEmpty())
        return false;
    std::string s;
    const int used = scanNumber(t, s);
    return !s.empty() && used == t.size();
}

namespace {

// The text FormatNumber gives for a value of at least 1e-40 and below 1e15,
// written without trial conversions: the value rounded to 15 significant digits
// with its trailing zeros dropped is already the shortest form, since two
// different 15-digit decimals never read back as the same double.
QString fifteenDigitText(double value)
{
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14);
    const char *end = res.ptr;
    const char *e = std::find(static_cast<const char *>(buf), end, 'e');
    const bool negative = buf[0] == '-';
    char digits[16];
    int n = 0;
    for (const char *c = buf + (negative ? 1 : 0); c < e; ++c)
        if (*c != '.')
            digits[n++] = *c;
    while (n > 1 && digits[n - 1] == '0')
        --n;
    int exponent = 0;
    std::from_chars(e + 1 + (e[1] == '+' ? 1 : 0), end, exponent);
    char out[96];
    int k = 0;
    if (negative)
        out[k++] = '-';
    if (exponent < 0) {
        out[k++] = '0';
        out[k++] = '.';
        for (int z = 1; z < -exponent; ++z)
            out[k++] = '0';
        for (int i = 0; i < n; ++i)
            out[k++] = digits[i];
    } else {
        for (int i = 0; i <= exponent; ++i)
            out[k++] = i < n ? digits[i] : '0';
        if (n > exponent + 1) {
            out[k++] = '.';
            for (int i = exponent + 1; i < n; ++i)
                out[k++] = digits[i];
        }
    }
    return QString::fromLatin1(out, k);
}

} // namespace

double RoundHalfEven(double value)
{
    if (!std::isfinite(value))
        return 0.0;
    const double down = std::floor(value);
    const double rest = value - down;
    double r;
    if (rest < 0.5)
        r = down;
    else if (rest > 0.5)
        r = down + 1.0;
    else
        r = std::fmod(down, 2.0) == 0.0 ? down : down + 1.0;
    return r + 0.0;  // no negative zero
}

QString FormatNumber(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    // Most numbers of a design are whole: they print as integers.
    if (value == std::trunc(value) && std::fabs(value) < 1e15)
        return value == 0 ? QStringLiteral("0") : QString::number(qint64(value));
    if (std::fabs(value) >= 1e-40 && std::fabs(value) < 1e15)
        return fifteenDigitText(value);
    // Shortest text of up to 15 significant digits that reads back as the same
    // 15-digit value; printed in plain positional form.
    char buf[64];
    int precision = 1;
    for (; precision < 15; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, value);
        char ref[64];
        std::snprintf(ref, sizeof ref, "%.15g", value);
        if (std::strtod(buf, nullptr) == std::strtod(ref, nullptr))
            break;
    }
    double rounded = std::strtod([&] {
        std::snprintf(buf, sizeof buf, "%.*g", precision, value);
        return buf;
    }(), nullptr);
    if (rounded == 0.0)
        return QStringLiteral("0");
    if (!std::isfinite(rounded)) {
        // Near the largest double, rounding to fewer digits overflows: keep
        // the digits that read back as the value itself.
        precision = 17;
        rounded = value;
    }
    // Positional form: the number of decimals needed for `precision` significant digits.
    const int exponent = int(std::floor(std::log10(std::fabs(rounded))));
    if (exponent >= 15) {
        // The significant digits and then zeros: the exact expansion of the
        // double would carry digits that do not read back the same.
        std::snprintf(buf, sizeof buf, "%.*e", precision - 1, rounded);
        QString digits;
        for (const char *p = buf; *p && *p != 'e'; ++p)
            if (*p == '-' || (*p >= '0' && *p <= '9'))
                digits += QLatin1Char(*p);
        const int mantissaDigits = int(digits.size()) - (digits.startsWith(u'-') ? 1 : 0);
        return digits + QString(std::max(0, exponent + 1 - mantissaDigits), u'0');
    }
    int decimals = precision - 1 - exponent;
    if (decimals < 0)
        decimals = 0;
    std::snprintf(buf, sizeof buf, "%.*f", decimals, rounded);
    QString out = QString::fromLatin1(buf);
    if (out.contains(u'.')) {
        while (out.endsWith(u'0'))
            out.chop(1);
        if (out.endsWith(u'.'))
            out.chop(1);
    }
    if (out == QLatin1String("-0"))
        out = QStringLiteral("0");
    return out;
}

int HexDigitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    return -1;
}

} // namespace veldrin
