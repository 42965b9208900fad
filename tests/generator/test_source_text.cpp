#include "generator/SourceText.h"

#include <gtest/gtest.h>

using namespace veldrin;

TEST(SourceText, FreeTextCannotBreakTheSource)
{
    struct Case { const char *text; const char *clean; };
    const Case cases[] = {
        {"Jean Dupont", "Jean Dupont"},
        {"say \"hi\"", "say 'hi'"},
        {"a;b", "a,b"},
        {"(c) 2001", "{c} 2001"},
        {"two\rlines", "two lines"},
        {"two\r\nlines", "two  lines"},
        {"tab\there", "tab here"},
        {"\" )\rInclude( evil )", "' } Include{ evil }"},
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SourceText(QString::fromUtf8(c.text)).toStdString(), c.clean) << c.text;
    EXPECT_EQ(SourceText(QString::fromUtf8("Jörg")), QString::fromUtf8("Jörg"));
}

TEST(SourceText, WordsEncodeBlanksAndLineBreaks)
{
    struct Case { const char *text; const char *word; };
    const Case cases[] = {
        {"Main ILS", "Main_ILS"}, {"two\rlines", "two~lines"}, {"two\r\nlines", "two~lines"},
        {"a\nb", "a~b"}, {"x;(y)", "x,{y}"}, {"IABC", "IABC"}, {"q\"q", "q'q"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SourceWord(QString::fromUtf8(c.text)).toStdString(), c.word) << c.text;
}

TEST(SourceText, PathsThatCannotBeNamedAreRefused)
{
    struct Case { const char *path; bool safe; };
    const Case cases[] = {
        {"/home/pilot/designs", true}, {"C:\\FS\\SCENERY", true}, {"grass.r8", true}, {"my_tex-2.bmp", true},
        {"/home/pilot/my designs", false}, {"/a;b", false}, {"/a(b", false}, {"/a)b", false},
        {"/a\"b", false}, {"/a\rb", false}, {"/a\tb", false}, {"", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(IsSourceSafePath(QString::fromUtf8(c.path)), c.safe) << c.path;
    EXPECT_TRUE(UnsafeFolderMessage(u"/home/my designs").contains(QStringLiteral("\"/home/my designs\"")));
    EXPECT_TRUE(UnsafeFileMessage(u"a b.r8").contains(QStringLiteral("\"a b.r8\"")));
}
