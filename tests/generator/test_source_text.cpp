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

TEST(SourceText, QuotedPathsCarryBlanksButNothingThatEndsTheStringOrTheCommand)
{
    struct Case { const char *path; bool safe; };
    const Case cases[] = {
        {"/home/pilot/designs/lfpg_exc.bgl", true},
        {"/home/pilot/My Sceneries/my f_exc.bgl", true},
        {" /leading and trailing blanks ", true},
        {"/home/pilot/caf\xc3\xa9/x_exc.bgl", true},      // é is in the code page
        {"/home/\xe2\x82\xac/x_exc.bgl", true},            // so is the euro sign
        {"/home/my \"design\"/x_exc.bgl", false},
        {"/home/a;b/x_exc.bgl", false},
        {"/home/Program Files (x86)/x_exc.bgl", false},
        {"/home/a)b/x_exc.bgl", false},
        {"/home/two\rlines/x_exc.bgl", false},
        {"/home/two\nlines/x_exc.bgl", false},
        {"/home/a\tb/x_exc.bgl", false},
        {"/home/a\x7f" "b/x_exc.bgl", false},
        {"/home/\xd0\x9c\xd0\xbe\xd1\x81/x_exc.bgl", false},  // Cyrillic would be written as "?"
        {"", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(IsQuotedSourceSafePath(QString::fromUtf8(c.path)), c.safe) << c.path;
    // The bare form still refuses blanks, and now also what the code page lacks.
    EXPECT_FALSE(IsSourceSafePath(u"/home/pilot/My Sceneries/x.api"));
    EXPECT_FALSE(IsSourceSafePath(QString::fromUtf8("/home/\xd0\x9c/x.api")));
    EXPECT_TRUE(IsSourceSafePath(QString::fromUtf8("/home/caf\xc3\xa9/x.api")));
    EXPECT_TRUE(UnsafeQuotedPathMessage(u"/a\"b/x_exc.bgl").contains(QStringLiteral("\"/a\"b/x_exc.bgl\"")));
}

TEST(SourceText, AFileIsNamedAbsoluteWhereItCanBeAndRelativeInsideABlankFolder)
{
    struct Case { const char *file; const char *folder; const char *named; };
    const Case cases[] = {
        // Ordinary folders: the absolute path, relative names joined to the folder.
        {"extra.tvx", "/data/design", "/data/design/extra.tvx"},
        {"extra.tvx", "/data/design/", "/data/design/extra.tvx"},
        {"sub/hangar.api", "/data/design", "/data/design/sub/hangar.api"},
        {"/data/design/tower.api", "/data/design", "/data/design/tower.api"},
        {"/opt/macros/tower.api", "/data/design", "/opt/macros/tower.api"},
        // A folder with a blank (or another character the bare form refuses):
        // files inside it are named from the folder the assembler runs in.
        {"extra.tvx", "/home/pilot/My Sceneries", "extra.tvx"},
        {"extra.tvx", "/home/pilot/My Sceneries/", "extra.tvx"},
        {"sub/hangar.api", "/home/pilot/My Sceneries", "sub/hangar.api"},
        {"/home/pilot/My Sceneries/tower.api", "/home/pilot/My Sceneries", "tower.api"},
        {"/home/pilot/My Sceneries/./api/tower.api", "/home/pilot/My Sceneries", "api/tower.api"},
        {"/home/pilot/field (v2)/tower.api", "/home/pilot/field (v2)", "tower.api"},
        // ... but files outside it keep their absolute path when it can be written,
        {"/opt/macros/tower.api", "/home/pilot/My Sceneries", "/opt/macros/tower.api"},
        // and cannot be named when it cannot.
        {"/home/pilot/Other Sceneries/tower.api", "/home/pilot/My Sceneries", ""},
        {"/home/pilot/My Sceneries2/tower.api", "/home/pilot/My Sceneries", ""},
        {"../tower.api", "/home/pilot/My Sceneries", ""},
        {"sub/../../tower.api", "/home/pilot/My Sceneries", ""},
        {"/home/pilot/My Sceneries", "/home/pilot/My Sceneries", ""},
        // A name the bare form cannot carry is refused wherever it lies.
        {"my tower.api", "/data/design", ""},
        {"my tower.api", "/home/pilot/My Sceneries", ""},
        {"sub dir/tower.api", "/home/pilot/My Sceneries", ""},
        {"t(1).api", "/data/design", ""},
        {"", "/data/design", ""},
        // A design not saved yet has no folder: the file as it is, when it can be written.
        {"/opt/macros/tower.api", "", "/opt/macros/tower.api"},
        {"/opt/my macros/tower.api", "", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SourceFileName(QString::fromUtf8(c.file), QString::fromUtf8(c.folder)).toStdString(), c.named)
            << c.file << " in " << c.folder;
}
