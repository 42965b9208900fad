// Reading a source as commands and tokens, numbers and angles.

#include "importer/ImportAngle.h"
#include "model/Numbers.h"
#include "importer/ImportError.h"
#include "importer/SourceReader.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace veldrin;

namespace {

// Collects the command names in source order until the reader returns its end-of-file marker; each
// call builds a fresh reader, so no state carries over between inputs.
QStringList commandsOf(const QByteArray &text)
{
    SourceReader r(text);
    QStringList out;
    for (QString c = r.NextCommand(); c != SourceReader::endOfFile(); c = r.NextCommand())
        out << c;
    return out;
}

// Drains the arguments of the current command: an empty token marks the closing parenthesis, so
// the loop stops there and leaves the reader ready for NextCommand.
QStringList tokensOf(SourceReader &r)
{
    QStringList out;
    for (QString t = r.NextToken(); !t.isEmpty(); t = r.NextToken())
        out << t;
    return out;
}

} // namespace

TEST(SourceReader, CommandsSkipCommentsLabelsAndDirectives)
{
    // Of a comment line, a trailing note holding parentheses, a label line, a set directive, a
    // blank line with a tab, End15 and three real commands, only Area, endA and refpoint come
    // back, upper-cased and without surrounding blanks; the parentheses inside the note open no
    // arguments.
    const QByteArray text = ";----\r\n"
                            "  Area( 5 48:30.0 002:00.0 22 )  ; a note (with parentheses)\r\n"
                            ":TagPoly\r\n"
                            "set areamx 64\r\n"
                            "\t\r\n"
                            "  endA  \r\n"
                            "End15\r\n"
                            "refpoint( 7 :x 1 1 1 )";
    EXPECT_EQ(commandsOf(text), (QStringList{"AREA", "ENDA", "REFPOINT"}));
}

TEST(SourceReader, ArgumentsRunOverLinesUpToTheParenthesis)
{
    // Arguments spread over several lines: the trailing note, the comment-only line and the empty
    // line add no tokens, and reading goes on up to the lone closing parenthesis.
    SourceReader r("Points( 1\r\n   10 0 -20   ;  001\r\n; a comment line\r\n\r\n   30 0 40\r\n )\r\nEndA\r\n");
    EXPECT_EQ(r.NextCommand(), "POINTS");
    EXPECT_EQ(tokensOf(r), (QStringList{"1", "10", "0", "-20", "30", "0", "40"}));
    // argumentsEnded turns true once the closing parenthesis is consumed and goes back to false
    // when the next command is read.
    EXPECT_TRUE(r.argumentsEnded());
    EXPECT_EQ(r.NextToken(), "");  // stays at the end until the next command
    EXPECT_EQ(r.NextCommand(), "ENDA");
    EXPECT_FALSE(r.argumentsEnded());
}

TEST(SourceReader, TokensAreUpperCase)
{
    SourceReader r("Bitmap( veldr001.oav 0 0 0 0 )");
    r.NextCommand();
    EXPECT_EQ(r.NextToken(), "VELDR001.OAV");
}

TEST(SourceReader, TokenTouchingTheParenthesisIsKept)
{
    // A parenthesis glued to the last argument, as in "22)", still leaves 22 as a token, and an
    // argument starting with a colon is kept as it stands.
    SourceReader r("Area( 5 48 2 22)\nLayerCall( :T 8)");
    r.NextCommand();
    EXPECT_EQ(tokensOf(r), (QStringList{"5", "48", "2", "22"}));
    EXPECT_EQ(r.NextCommand(), "LAYERCALL");
    EXPECT_EQ(tokensOf(r), (QStringList{":T", "8"}));
}

TEST(SourceReader, MagneticVariationIsReadAnywhereOnALine)
{
    // MagVar is found in a comment with an equals sign, as an ordinary command and after other
    // words in a comment; in each case argumentText holds the rest of the line, whose leading
    // number is -2.
    for (const char *line : {";  MagVar = -2", "MagVar( -2 )", "   ; note MagVar = -2 degrees"}) {
        SourceReader r(line);
        EXPECT_EQ(r.NextCommand(), "MAGVAR") << line;
        EXPECT_EQ(LeadingNumber(r.argumentText().trimmed()), -2.0) << line;
    }
    // Only the exact spelling counts.
    SourceReader lower("; magvar = 3");
    EXPECT_EQ(lower.NextCommand(), SourceReader::endOfFile());
}

TEST(SourceReader, ASourceEndingInsideACommandIsAnError)
{
    // The source stops after two arguments with no closing parenthesis; the third NextToken must
    // throw ImportError rather than return an empty token, which would pass for a normal end of
    // arguments.
    SourceReader r("Vor( 113.5 40\r\n");
    r.NextCommand();
    r.NextToken();
    r.NextToken();
    try {
        r.NextToken();
        FAIL() << "no error at the end of the source";
    } catch (const ImportError &e) {
        EXPECT_EQ(e.text(), "Input past end of file62");
    }
}

TEST(SourceReader, LineEndsAndProgressCount)
{
    SourceReader r("A( 1 )\rB( 2 )\nC( 3 )\r\n");
    // Every line counts as its text plus two bytes whatever its ending: a lone CR, a lone LF and
    // CR LF each count as two, so three six-character lines give 24, not the 22 bytes of the
    // buffer, and reading the first command has taken 8.
    EXPECT_EQ(r.totalBytes(), 3 * (6 + 2));
    EXPECT_EQ(r.NextCommand(), "A");
    EXPECT_EQ(r.bytesRead(), 8);
    EXPECT_EQ(r.NextCommand(), "B");
    EXPECT_EQ(r.NextCommand(), "C");
    EXPECT_EQ(r.lineNumber(), 3);
    EXPECT_EQ(r.NextCommand(), SourceReader::endOfFile());
}

TEST(SourceReader, Latin1TextAndControlCharacters)
{
    // The bytes are taken as Latin-1, so each \xe9 becomes é and upper-cases to É, and the control
    // character splits tokens like a blank.
    SourceReader r("Atis( 1 \xe9t\xe9\x01x )");
    r.NextCommand();
    EXPECT_EQ(tokensOf(r), (QStringList{"1", QString::fromUtf8("ÉTÉ"), "X"}));
}

TEST(Numbers, LeadingNumbers)
{
    struct Case { const char *text; double value; };
    // The longest number prefix is read: a comma works as the decimal point, the integer part may
    // be missing, a plus sign and leading zeros are accepted, a second point or any other
    // character ends the number, and text without digits gives 0.
    const Case cases[] = {{"12", 12}, {"-0034", -34}, {".5", 0.5}, {"-.25", -0.25}, {"1,5", 1.5},
                          {"22)", 22}, {"12ABC", 12}, {"ABC", 0}, {"", 0}, {"+7", 7}, {"3.5.1", 3.5}};
    for (const Case &c : cases)
        EXPECT_EQ(LeadingNumber(QString::fromLatin1(c.text)), c.value) << c.text;
    bool overflow = false;
    // Four hundred nines exceed the range of a double, so the result is 0 and the flag reports the
    // overflow.
    EXPECT_EQ(LeadingNumber(QString(400, u'9'), &overflow), 0.0);
    EXPECT_TRUE(overflow);
}

TEST(Numbers, HexadecimalAndRounding)
{
    // Either case of hex digit is read, reading stops at the first non-hex character, and nine
    // digits are too many for the result, giving 0 with the overflow flag set.
    EXPECT_EQ(LeadingHex(u"D3"), 211);
    EXPECT_EQ(LeadingHex(u"ffff"), 65535);
    EXPECT_EQ(LeadingHex(u"7Fxyz"), 127);
    EXPECT_EQ(LeadingHex(u"G"), 0);
    bool overflow = false;
    EXPECT_EQ(LeadingHex(u"123456789", &overflow), 0);
    EXPECT_TRUE(overflow);
    // Exact halves go to the even neighbour (2.5 to 2, 3.5 to 4, -2.5 to -2); other fractions go
    // to the nearest integer.
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(3.5), 4);
    EXPECT_EQ(RoundHalfEven(-2.5), -2);
    EXPECT_EQ(RoundHalfEven(2.6), 3);
}

TEST(ImportAngle, TextForms)
{
    struct Case
    {
        const char *token;
        GeoAxis axis;
        const char *hemisphere;
        double degrees, minutes, seconds, decimal;
    };
    // Without a hemisphere letter the sign chooses it per axis, minus giving S or W. Worked case:
    // -122:22.75 keeps 22 whole minutes and 0.75 × 60 = 45 seconds, and its decimal is -(122 +
    // 22.75 / 60).
    const Case cases[] = {
        {"-47.5", GeoAxis::Latitude, "S", 47, 30, 0, -47.5},
        {"N47:30", GeoAxis::Latitude, "N", 47, 30, 0, 47.5},
        {"47:30:15.5", GeoAxis::Latitude, "N", 47, 30, 15.5, 47 + 30 / 60.0 + 15.5 / 3600},
        {"+2.25", GeoAxis::Longitude, "E", 2, 15, 0, 2.25},
        {"-122:22.75", GeoAxis::Longitude, "W", 122, 22, 45, -(122 + 22.75 / 60)},
        {"W8:30", GeoAxis::Longitude, "W", 8, 30, 0, -8.5},
        {"002:33.5", GeoAxis::Longitude, "E", 2, 33, 30, 2 + 33.5 / 60},
    };
    for (const Case &c : cases) {
        const GeoAngle a = ParseImportAngle(QString::fromLatin1(c.token), c.axis);
        EXPECT_EQ(a.hemisphere, c.hemisphere) << c.token;
        EXPECT_EQ(a.degrees, c.degrees) << c.token;
        EXPECT_EQ(a.minutes, c.minutes) << c.token;
        EXPECT_NEAR(a.seconds, c.seconds, 1e-9) << c.token;
        EXPECT_NEAR(a.decimal, c.decimal, 1e-12) << c.token;
    }
    // The text is rebuilt as hemisphere letter, degrees, minutes and seconds joined by colons:
    // -47.5 gives S47:30:0.
    EXPECT_EQ(ParseImportAngle(u"-47.5", GeoAxis::Latitude).text, "S47:30:0");
    // An empty token falls back to the positive hemisphere, E for a longitude.
    EXPECT_EQ(ParseImportAngle(u"", GeoAxis::Longitude).hemisphere, "E");
}
