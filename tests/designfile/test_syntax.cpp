/*
 * Tests the low-level pieces of the design file syntax. VdnLineSource cuts raw bytes into lines,
 * VdnWords splits one line into words, and VdnLineReader combines both, skipping lines without
 * words and reporting progress. The tests also cover the escapes used when a text or word value is
 * written and the Windows-1252 conversion. The two helpers drain a source or a word list into
 * plain containers, so each test can compare a whole result in one check.
 */
#include "designfile/Cp1252.h"
#include "designfile/VdnSyntax.h"
#include "model/Interaction.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <vector>

using namespace veldrin;

namespace {

// Calls nextLine until atEnd, so the result keeps every line, including the empty ones that the
// line reader would skip.
std::vector<QByteArray> lines(const QByteArray &bytes)
{
    std::vector<QByteArray> out;
    VdnLineSource source(bytes);
    while (!source.atEnd())
        out.push_back(source.nextLine().toByteArray());
    return out;
}

// Copies words 0 to count() - 1 as strings, in order.
QStringList words(const QString &line)
{
    VdnWords w;
    w.split(line);
    QStringList out;
    for (int i = 0; i < w.count(); ++i)
        out << w.word(i).toString();
    return out;
}

} // namespace

TEST(VdnLines, CarriageReturnEndsALineAndALineFeedAloneBelongsToIt)
{
    using L = std::vector<QByteArray>;
    EXPECT_EQ(lines("a\r\nb\r\n"), (L{"a", "b"}));
    EXPECT_EQ(lines("a\rb\r"), (L{"a", "b"}));
    EXPECT_EQ(lines("a\r\nlast"), (L{"a", "last"}));
    // In a file that has carriage returns, a line feed without one stays inside the line, so
    // "a\nb\r\n" gives the single line "a\nb".
    EXPECT_EQ(lines("a\nb\r\nc\r\n"), (L{"a\nb", "c"}));
    // Empty lines between "\r\n" pairs come back as empty lines and are not dropped.
    EXPECT_EQ(lines("\r\n\r\nx\r\n"), (L{"", "", "x"}));
}

TEST(VdnLines, AFileWithoutCarriageReturnsIsCutAtItsLineFeeds)
{
    using L = std::vector<QByteArray>;
    EXPECT_EQ(lines("GENERAL\n-AUTEUR =  me\n\nFIN\n"), (L{"GENERAL", "-AUTEUR =  me", "", "FIN"}));
    // A single carriage return anywhere is enough to switch the whole file to carriage-return line
    // ends.
    EXPECT_TRUE(VdnLineSource("a\nb").endsLinesWithLineFeed());
    EXPECT_FALSE(VdnLineSource("a\nb\r").endsLinesWithLineFeed());
}

TEST(VdnLines, LineNumbersAndProgressBytesCountEveryLine)
{
    VdnLineSource source("ab\r\n\r\ncde");
    source.nextLine();
    source.nextLine();
    EXPECT_EQ(source.lineNumber(), 2);
    // Progress counts the bytes of both lines with their ends: "ab\r\n" is 4 bytes and "\r\n" is
    // 2.
    EXPECT_EQ(source.progressBytes(), 4 + 2);
    source.nextLine();
    EXPECT_EQ(source.lineNumber(), 3);
    // The third line "cde" has no line end, yet it still counts as a line and ends the source.
    EXPECT_TRUE(source.atEnd());
}

TEST(VdnWordsTest, SplitsAtBlanksCutsAtSemicolonAndUpperCasesTheFirstWord)
{
    EXPECT_EQ(words("-posx =  12 ; note"), (QStringList{"-POSX", "=", "12"}));
    EXPECT_EQ(words("   piste   7  "), (QStringList{"PISTE", "7"}));
    EXPECT_EQ(words("-NOM = a;b c"), (QStringList{"-NOM", "=", "a"}));
    EXPECT_EQ(words("; only a comment"), QStringList());
    EXPECT_EQ(words("    "), QStringList());
    // A tab does not split words, so it stays in the first word and is upper-cased with it; the
    // second word keeps its case.
    EXPECT_EQ(words("a\tb c"), (QStringList{"A\tB", "c"}));  // only the blank separates
    EXPECT_EQ(words("-nom =  Gare_de_l'Est"), (QStringList{"-NOM", "=", "Gare_de_l'Est"}));
}

TEST(VdnWordsTest, AtMost200WordsOfALineAreUsed)
{
    QString line;
    // Builds 250 numbered words, "1 " to "250 ", with one blank after each.
    for (int i = 1; i <= 250; ++i)
        line += QString::number(i) + QLatin1Char(' ');
    VdnWords w;
    w.split(line);
    EXPECT_EQ(w.count(), 200);
    // Words are indexed from zero, so the 200th word "200" is word(199); word(200) is past the
    // kept words and comes back empty.
    EXPECT_EQ(w.word(199), u"200");
    EXPECT_TRUE(w.word(200).isEmpty());
    // In this line value(3) gives "3", the same text as word(2).
    EXPECT_EQ(w.value(3), u"3");
}

TEST(VdnLineReaderTest, SkipsLinesWithoutWordsAndReportsProgressOnA3000Scale)
{
    struct RecordingProgress : Progress
    {
        void setRange(int lo, int hi) override { range = {lo, hi}; }
        void setValue(int v) override { values.push_back(v); }
        std::pair<int, int> range;
        std::vector<int> values;
    } progress;
    const QByteArray bytes = "GENERAL\r\n \r\n; comment\r\n-AUTEUR =  me\r\n";
    VdnLineReader reader(bytes, &progress);
    VdnWords w;
    ASSERT_TRUE(reader.next(w));
    EXPECT_EQ(w.first(), u"GENERAL");
    EXPECT_EQ(w.lineNumber(), 1);
    ASSERT_TRUE(reader.next(w));
    EXPECT_EQ(w.first(), u"-AUTEUR");
    EXPECT_EQ(w.lineNumber(), 4);
    EXPECT_TRUE(w.isKeyLine());
    EXPECT_FALSE(reader.next(w));
    EXPECT_EQ(progress.range, std::make_pair(0, 3000));
    ASSERT_FALSE(progress.values.empty());
    EXPECT_EQ(progress.values.back(), 3000);
    // Each reported value must be strictly greater than the one before it.
    for (size_t i = 1; i < progress.values.size(); ++i)
        EXPECT_GT(progress.values[i], progress.values[i - 1]);
}

// ---- values -------------------------------------------------------------------

TEST(VdnValues, TextsUseUnderscoreAndTildeAndComeBackWithBlanksAndLineBreaks)
{
    // text is the document value, written is its form in the file, and readBack is what reading
    // that form gives.
    struct Case { const char16_t *text; const char16_t *written; const char16_t *readBack; };
    const Case cases[] = {
        {u"Main apron", u"Main_apron", u"Main apron"},
        {u"two\rlines", u"two~lines", u"two\rlines"},
        {u"keep\nfeed", u"keep\nfeed", u"keep\nfeed"},
        {u"snake_case", u"snake_case", u"snake case"},   // the format cannot tell them apart
        {u"tilde~here", u"tilde~here", u"tilde\rhere"},
        {u"a;b", u"a%3Bb", u"a;b"},                      // would end the line
        {u"100%", u"100%", u"100%"},
        {u"%3B", u"%253B", u"%3B"},
        {u"%", u"%25", u"%"},
        {u"", u"", u""},
    };
    // Each text is checked in its written form and then decoded again, so readBack shows what a
    // round trip loses.
    for (const Case &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(EncodeText(text), QString::fromUtf16(c.written)) << text.toStdString();
        EXPECT_EQ(DecodeText(EncodeText(text)), QString::fromUtf16(c.readBack)) << text.toStdString();
    }
}

TEST(VdnValues, PlainValuesKeepEverythingAndEscapeOnlyWhatWouldBreakTheWord)
{
    struct Case { const char16_t *value; const char16_t *written; };
    const Case cases[] = {
        {u"C:\\API\\my_macro.api", u"C:\\API\\my_macro.api"},
        {u"/home/me/My Designs/x.api", u"/home/me/My%20Designs/x.api"},
        {u"09 L", u"09%20L"},
        {u"a;b", u"a%3Bb"},
        {u"a\rb", u"a%0Db"},
        {u"50%", u"50%"},
        {u"%20", u"%2520"},
        {u"%", u"%25"},
        {u"~_", u"~_"},
    };
    // Besides the round trip, each encoded value is placed between "-ID =" and "next" to show that
    // it stays one word, four words in all.
    for (const Case &c : cases) {
        const QString value = QString::fromUtf16(c.value);
        EXPECT_EQ(EncodeWord(value), QString::fromUtf16(c.written)) << value.toStdString();
        EXPECT_EQ(DecodeWord(EncodeWord(value)), value) << value.toStdString();
        VdnWords w;
        w.split(QStringLiteral("-ID =  ") + EncodeWord(value) + QStringLiteral(" next"));
        EXPECT_EQ(w.count(), 4) << value.toStdString();
    }
}

TEST(VdnValues, SeveralWordValuesKeepTheirBlanks)
{
    // Blanks between words are kept as they are; only the semicolon and the lone percent word are
    // escaped.
    EXPECT_EQ(EncodeWords(u" 1 2.5 A"), u" 1 2.5 A");
    EXPECT_EQ(EncodeWords(u"a;b % c"), u"a%3Bb %25 c");
}

TEST(VdnValues, ThePercentWordStandsForAnEmptyValue)
{
    EXPECT_TRUE(IsEmptyValueWord(u"%"));
    EXPECT_EQ(DecodeWord(u"%"), QString());
    EXPECT_EQ(DecodeText(u"%"), QString());
    // Only escapes that the encoders produce are decoded.
    EXPECT_EQ(DecodeWord(u"%41"), u"%41");  // not an escape of the format
}

TEST(Cp1252Test, EveryByteDecodesAndEncodesBackToItself)
{
    QByteArray all;
    // Appends all 256 byte values in order, so text.at(b) is the character for byte b.
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = DecodeCp1252(all);
    EXPECT_EQ(text.size(), 256);
    // Byte 0x80 decodes to the euro sign U+20AC, while 0xE9 keeps the same code point.
    EXPECT_EQ(text.at(0x80), QChar(0x20AC));
    EXPECT_EQ(text.at(0xE9), QChar(0xE9));
    EXPECT_EQ(EncodeCp1252(text), all);
}

TEST(Cp1252Test, CharactersOutsideTheCodePageBecomeQuestionMarks)
{
    QByteArray out;
    // The return value counts the replaced characters: only U+4E2D has no byte, and the euro sign
    // becomes 0x80.
    EXPECT_EQ(AppendCp1252(u"a\u4E2Db\u20AC", out), 1);
    EXPECT_EQ(out, QByteArray("a?b\x80"));
}
