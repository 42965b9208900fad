/*
 * Tests the number-to-text functions used when writing design files: two rounding rules, the plain
 * text of doubles and floats, the spaced and printed forms, picture formats, hexadecimal, and
 * degree-and-minute text for latitude and longitude. Most tests run a table of value and expected
 * text through one function and print the value on failure. One test checks PlainNumber against
 * FormatNumber over many random values. The last checks that the whole-number buffer variants give
 * the same text as the string forms, or return -1 when they decline a value.
 */
#include "generator/NumberForms.h"

#include "model/Geo.h"
#include "model/Numbers.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>

using namespace veldrin;
using namespace veldrin::forms;

// Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. NaN and infinity give 0. The value
// 1e15 + 0.5 is exactly representable, so it is a true tie and rounds to even 1e15.
TEST(NumberForms, RoundHalfEven)
{
    struct Case { double value, rounded; };
    const Case cases[] = {
        {2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {0.5, 0}, {1.5, 2}, {-0.5, 0}, {2.4999, 2},
        {2.5001, 3}, {-2.6, -3}, {7, 7}, {1e15 + 0.5, 1e15}, {std::numeric_limits<double>::quiet_NaN(), 0},
        {std::numeric_limits<double>::infinity(), 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RoundHalfEven(c.value), c.rounded) << c.value;
    // The sign bit must be clear: -0.4 rounds to positive zero, not negative zero.
    EXPECT_FALSE(std::signbit(RoundHalfEven(-0.4)));
}

// Ties go away from zero on both sides (2.5 gives 3, -0.5 gives -1), and NaN gives 0.
TEST(NumberForms, RoundHalfAway)
{
    struct Case { double value, rounded; };
    const Case cases[] = {
        {2.5, 3}, {-2.5, -3}, {0.5, 1}, {-0.5, -1}, {2.4999, 2}, {1.5, 2}, {-1.49, -1}, {0, 0},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RoundHalfAway(c.value), c.rounded) << c.value;
}

// Negative zero prints as "0". The sum 0.1 + 0.2 prints as "0.3", so the text carries fewer digits
// than an exact round trip of that double would need. 1e20 is written out in full, with no
// exponent.
TEST(NumberForms, PlainNumber)
{
    struct Case { double value; const char *text; };
    const Case cases[] = {
        {5, "5"}, {-2.5, "-2.5"}, {0.3048, "0.3048"}, {-0.5, "-0.5"}, {0, "0"}, {-0.0, "0"},
        {30.48, "30.48"}, {0.1 + 0.2, "0.3"}, {20000, "20000"}, {1e20, "100000000000000000000"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PlainNumber(c.value).toStdString(), c.text) << c.value;
}

TEST(NumberForms, PlainNumberIsTheDesignFilesNumberText)
{
    // The plain form is the text that design files use for numbers, of every size.
    std::mt19937_64 random(42);
    std::uniform_real_distribution<double> mantissa(-10, 10);
    std::uniform_int_distribution<int> exponent(-20, 20);
    for (int i = 0; i < 20000; ++i) {
        // Magnitudes run from about 1e-20 to 1e21, with both signs.
        double v = mantissa(random) * std::pow(10.0, exponent(random));
        // Every third value is cut to thousandths, so short decimal texts are tested as well as
        // full-precision ones.
        if (i % 3 == 0)
            v = std::round(v * 1000) / 1000;
        // ASSERT stops at the first mismatch rather than reporting thousands of failures.
        ASSERT_EQ(PlainNumber(v).toStdString(), FormatNumber(v).toStdString()) << v;
    }
    // Fixed edge cases: the 15- and 16-digit boundary near 1e15, a repeating fraction, a huge
    // negative value and a value near 1e-16.
    for (double v : {1e15, 1e15 + 1, 123456789012345.6, 2.0 / 3.0, -1e300, 0.5, 4e-16})
        EXPECT_EQ(PlainNumber(v).toStdString(), FormatNumber(v).toStdString()) << v;
}

// Floats print with at most seven significant digits. So the float error in 90 - 1.3 still gives
// "88.7", 123456.78 gives "123456.8", and one third gives "0.3333333".
TEST(NumberForms, PlainSingleKeepsSevenDigits)
{
    struct Case { float value; const char *text; };
    const Case cases[] = {
        {88.7f, "88.7"}, {90.0f - 1.3f, "88.7"}, {270.0f, "270"}, {0.1f, "0.1"}, {-12.25f, "-12.25"},
        {123456.78f, "123456.8"}, {1.0f / 3.0f, "0.3333333"}, {0.0f, "0"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PlainSingle(c.value).toStdString(), c.text) << c.value;
}

// SpacedNumber puts a blank where the sign would go for values of zero or more. It drops the zero
// before the point, so 0.5 gives " .5" and -0.5 gives "-.5". PrintedNumber is the same text with
// one trailing blank.
TEST(NumberForms, SpacedAndPrintedNumber)
{
    struct Case { double value; const char *spaced; };
    const Case cases[] = {
        {5, " 5"}, {0.5, " .5"}, {12.25, " 12.25"}, {-5, "-5"}, {-0.5, "-.5"}, {0, " 0"}, {10, " 10"},
        {0.1, " .1"}, {-12.75, "-12.75"}, {101, " 101"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(SpacedNumber(c.value).toStdString(), c.spaced) << c.value;
        EXPECT_EQ(PrintedNumber(c.value).toStdString(), std::string(c.spaced) + " ") << c.value;
    }
    EXPECT_EQ(PrintedNumber(500), QStringLiteral(" 500 "));
    EXPECT_EQ(PrintedNumber(-500), QStringLiteral("-500 "));
}

// Each 0 in a picture is a digit that is always shown, and each # is one shown only when needed.
// Values round halves away from zero to the picture's decimals: 2.5 gives 00003 and 121.125 gives
// 121.13. 2.675 gives 002.68 although its double lies just below the tie. Wider values overflow
// the picture (123456 gives 123456), and "-" goes before the padded digits. A result that rounds
// to zero loses its sign (-0.4, -0.00004).
TEST(NumberForms, FixedPictures)
{
    struct Case { double value; const char *picture; const char *text; };
    const Case cases[] = {
        {123, "00000", "00123"}, {-56, "00000", "-00056"}, {0, "00000", "00000"}, {123456, "00000", "123456"},
        {2.5, "00000", "00003"}, {-2.5, "00000", "-00003"}, {0.4, "00000", "00000"}, {-0.4, "00000", "00000"},
        {7, "000", "007"}, {1, "000", "001"}, {1000, "000", "1000"},
        {9, "00", "09"}, {36, "00", "36"}, {-3, "00", "-03"},
        {118.5, "000.00", "118.50"}, {108, "000.00", "108.00"}, {9.999, "000.00", "010.00"},
        {121.125, "000.00", "121.13"}, {2.675, "000.00", "002.68"},
        {48.45805, "###0.0000", "48.4581"}, {-0.3125, "###0.0000", "-0.3125"}, {0, "###0.0000", "0.0000"},
        {-0.00004, "###0.0000", "0.0000"}, {-122.5, "###0.0000", "-122.5000"}, {1234.5, "###0.0000", "1234.5000"},
        {0.99999, "###0.0000", "1.0000"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PictureNumber(c.value, QString::fromLatin1(c.picture)).toStdString(), c.text)
            << c.value << " in " << c.picture;
}

// Digits are upper case, with no prefix or padding.
TEST(NumberForms, Hexadecimal)
{
    struct Case { qint64 value; const char *text; };
    const Case cases[] = {{0, "0"}, {127, "7F"}, {211, "D3"}, {146, "92"}, {54, "36"}, {29, "1D"}};
    for (const Case &c : cases)
        EXPECT_EQ(HexNumber(c.value).toStdString(), c.text);
}

// Latitude degrees are padded to two digits and longitude degrees to three, and the negative flag
// adds a leading "-". Minutes round to at most five decimals but keep at least one. Minutes that
// round to 60 carry into the degrees, so 10° 59.999996' gives 11:0.0.
TEST(NumberForms, AssemblerLatitudeAndLongitude)
{
    struct Case { bool negative; double degrees, minutes; const char *latitude; const char *longitude; };
    const Case cases[] = {
        {false, 48, 59.12345, "48:59.12345", "048:59.12345"},
        {true, 33, 5, "-33:5.0", "-033:5.0"},
        {false, 2, 33.5, "02:33.5", "002:33.5"},
        {true, 122, 22.75, "-122:22.75", "-122:22.75"},
        {false, 0, 0, "00:0.0", "000:0.0"},
        {false, 10, 59.999996, "11:0.0", "011:0.0"},   // minutes that round to 60 carry
        {false, 45, 0.123456, "45:0.12346", "045:0.12346"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(AssemblerLatitude(c.negative, c.degrees, c.minutes).toStdString(), c.latitude);
        EXPECT_EQ(AssemblerLongitude(c.negative, c.degrees, c.minutes).toStdString(), c.longitude);
    }
    // The GeoAngle overloads take the sign from the hemisphere letter and fold seconds into
    // minutes: 22 minutes 45 seconds gives 22.75.
    GeoAngle south;
    south.hemisphere = QStringLiteral("S");
    south.degrees = 33;
    south.minutes = 5;
    EXPECT_EQ(AssemblerLatitude(south), QStringLiteral("-33:5.0"));
    GeoAngle west;
    west.hemisphere = QStringLiteral("W");
    west.degrees = 122;
    west.minutes = 22;
    west.seconds = 45;
    EXPECT_EQ(AssemblerLongitude(west), QStringLiteral("-122:22.75"));
}

// The whole-number variants write into a caller buffer of kWholeChars characters and return the
// count written. The text is read back using that count.
TEST(NumberForms, WholeNumberBuffersGiveTheSameForms)
{
    const double wholes[] = {0, 5, -5, 7, 123, -56, 4096, 99999, 123456, -1234567, 999999999999999.0};
    for (double v : wholes) {
        char buf[kWholeChars];
        int n = PlainWholeChars(v, buf);
        EXPECT_EQ(QString::fromLatin1(buf, n), PlainNumber(v)) << v;
        n = SpacedWholeChars(v, buf);
        EXPECT_EQ(QString::fromLatin1(buf, n), SpacedNumber(v)) << v;
        for (const char *picture : {"00000", "000", "00", "000.00", "###0.0000"}) {
            n = PictureWholeChars(v, QString::fromLatin1(picture), buf);
            ASSERT_GE(n, 0) << v << picture;
            EXPECT_EQ(QString::fromLatin1(buf, n), PictureNumber(v, QString::fromLatin1(picture))) << v << picture;
        }
    }
    char buf[kWholeChars];
    // A return of -1 means the value is declined: fractions, 1e15 (while 999999999999999 is
    // accepted) and NaN. Such values are left to the general forms.
    for (double v : {0.5, -2.25, 1e15, std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_EQ(PlainWholeChars(v, buf), -1) << v;
        EXPECT_EQ(SpacedWholeChars(v, buf), -1) << v;
        EXPECT_EQ(PictureWholeChars(v, u"00000", buf), -1) << v;
    }
    EXPECT_EQ(PictureWholeChars(3, u"0.##", buf), -1);   // optional decimals take the general form
}
