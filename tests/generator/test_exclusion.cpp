// The GenExcl command of the SCENE EXCLUSION rectangle, alone and at its place
// right after the header of a generated source.

#include "GenTestSupport.h"

#include "TestSupport.h"

#include "model/Geo.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTimeZone>

using namespace gentest;

namespace {

// Gives the expected position text of a local point, in design units at the given scale, through
// the writer's own reference point computation.
SourceWriter::Position positionOf(Design &d, double x, double y, double scale = 1)
{
    const GeoPosition p = LocalToGeo(x, y, ComputeReferencePoint(d.doc.reference(), scale));
    return {p.latitudeSigned, p.longitudeSigned};
}

// Builds the four lines of the exclusion. First comes the GenExcl command with the quoted BGL path
// and the mask. Then the rectangle follows twice, as north-east latitude, south-west latitude,
// north-east longitude and south-west longitude: once ending in two blanks and once closed by a
// parenthesis. A blank line comes last. hx and hy are the half sizes, since the corners lie at
// plus and minus each.
QStringList exclusionLines(Design &d, double hx, double hy, const QString &path, const char *mask, double scale = 1)
{
    const SourceWriter::Position ne = positionOf(d, hx, hy, scale), sw = positionOf(d, -hx, -hy, scale);
    const QString rectangle = QStringLiteral("          ") + ne.latitude + QStringLiteral("  ") + sw.latitude
                              + QStringLiteral("  ") + ne.longitude + QStringLiteral("  ") + sw.longitude;
    return {
        QStringLiteral("GenExcl(  \"") + path + QStringLiteral("\"  ") + QLatin1String(mask),
        rectangle + QStringLiteral("  "),
        rectangle + QStringLiteral("   )"),
        QStringLiteral(" "),
    };
}

} // namespace

TEST(Exclusion, RectangleWrittenTwice)
{
    Design d;
    // The last cell, the mask 15, is written as the hex digit F. The default title gives the file
    // name test_exc.bgl.
    setRow(d.scene(), rows::scene::EXCLUSION, {"2", "KM", "1", "KM", "15"});
    // NameOutputs must run before the writer, since it decides the exclusion BGL path that GenExcl
    // quotes.
    NameOutputs(d.doc, d.settings, d.state);
    // Half sizes 1000 m east-west and 500 m north-south; all categories: F.
    expectLines(d.run(WriteExclusion), exclusionLines(d, 1000, 500, QStringLiteral("/data/design/test_exc.bgl"), "F"));
    EXPECT_TRUE(d.sink.messages.empty());
}

TEST(Exclusion, MaskAndUnitsAndScale)
{
    struct Case { const char *mask; const char *hex; };
    // The decimal mask is written as one hex digit, so 12 becomes C. An empty mask becomes 0.
    const Case cases[] = {{"1", "1"}, {"3", "3"}, {"8", "8"}, {"12", "C"}, {"", "0"}};
    for (const Case &c : cases) {
        Design d;
        setRow(d.general(), rows::general::ECHELLE, {"2", "CM"});
        setRow(d.scene(), rows::scene::EXCLUSION, {"1", "NM", "3000", "FT", c.mask});
        // Only the first four characters of the title stem are used, so LFPG.VDN gives
        // LFPG_exc.bgl.
        d.settings.designTitle = QStringLiteral("LFPG.VDN");
        NameOutputs(d.doc, d.settings, d.state);
        // 926 m and 457.2 m, in design units at the scale 2.
        expectLines(d.run(WriteExclusion),
                    exclusionLines(d, 1852, 914.4, QStringLiteral("/data/design/LFPG_exc.bgl"), c.hex, 2));
    }
}

TEST(Exclusion, FolderTheSourceCannotNameFailsTheGeneration)
{
    Design d;
    // A double quote in the folder would end the quoted path. The writer then writes nothing,
    // marks the generation failed and names the folder in its only message.
    d.settings.designFolder = QStringLiteral("/data/my \"design\"");
    setRow(d.scene(), rows::scene::EXCLUSION, {"2", "KM", "2", "KM", "1"});
    NameOutputs(d.doc, d.settings, d.state);
    EXPECT_TRUE(d.run(WriteExclusion).isEmpty());
    EXPECT_TRUE(d.failed);
    ASSERT_EQ(d.sink.messages.size(), 1u);
    EXPECT_TRUE(d.sink.messages[0].text.contains(QStringLiteral("/data/my \"design\"")));
}

TEST(Exclusion, WrittenRightAfterTheHeaderOfTheSource)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Design d;
    d.settings.designFolder = dir.path();
    // The fixed timestamp and the C locale keep the header of the file the same on every run.
    d.settings.timestamp = QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9), QTimeZone::utc());
    d.settings.locale = QLocale::c();
    setRow(d.scene(), rows::scene::PAYSAGE, {"NO", "5", "0.25"});
    setRow(d.scene(), rows::scene::EXCLUSION, {"2", "KM", "2", "KM", "3"});
    NullProgress progress;
    ASSERT_TRUE(GenerateSourceFile(d.doc, d.state, d.settings, d.sink, progress));
    // The source is read as Latin-1 and split on CRLF, the line end the file uses.
    const QStringList lines = QString::fromLatin1(testsupport::readFileBytes(dir.filePath(QStringLiteral("test.tvx"))))
                                  .split(QStringLiteral("\r\n"));
    // The header has 17 lines; the exclusion follows, then the three blank lines.
    const QStringList expected = exclusionLines(d, 1000, 1000, dir.filePath(QStringLiteral("test_exc.bgl")), "3");
    EXPECT_EQ(lines.mid(17, 4), expected);
    EXPECT_EQ(lines.mid(21, 3), QStringList({" ", " ", " "}));
    // exclusionFileName holds the bare name, whereas exclusionBglPath holds the full path.
    EXPECT_EQ(d.state.exclusionFileName, QStringLiteral("test_exc.bgl"));
}

TEST(Exclusion, QuotedPathCarriesBlanksButRefusesWhatEndsTheStringOrTheCommand)
{
    struct Case { const char *folder; const char *title; const char *path; };
    // The stem is cut or padded with underscores to four characters. So "my field" gives "my f",
    // and "a b" gives "a b_" before _exc. A trailing slash on the folder is not doubled. Blanks
    // stay inside the quotes. A parenthesis, a semicolon, a line break or a double quote makes the
    // path refused.
    const Case cases[] = {
        {"/home/pilot/My Sceneries", "test.vdn", "/home/pilot/My Sceneries/test_exc.bgl"},
        {"/data/design", "my field.vdn", "/data/design/my f_exc.bgl"},
        {"/home/pilot/My Sceneries/", "a b.vdn", "/home/pilot/My Sceneries/a b__exc.bgl"},
        // refused:
        {"/data/my (old) designs", "test.vdn", nullptr},
        {"/data/a;b", "test.vdn", nullptr},
        {"/data/two\nlines", "test.vdn", nullptr},
        {"/data/design", "a\"b.vdn", nullptr},
    };
    for (const Case &c : cases) {
        Design d;
        d.settings.designFolder = QString::fromUtf8(c.folder);
        d.settings.designTitle = QString::fromUtf8(c.title);
        setRow(d.scene(), rows::scene::EXCLUSION, {"2", "KM", "1", "KM", "15"});
        NameOutputs(d.doc, d.settings, d.state);
        const QStringList lines = d.run(WriteExclusion);
        if (c.path) {
            expectLines(lines, exclusionLines(d, 1000, 500, QString::fromUtf8(c.path), "F"));
            EXPECT_FALSE(d.failed) << c.folder << " " << c.title;
            EXPECT_TRUE(d.sink.messages.empty()) << d.sink.texts().join(u'\n').toStdString();
        } else {
            EXPECT_TRUE(lines.isEmpty()) << c.folder << " " << c.title;
            EXPECT_TRUE(d.failed);
            ASSERT_EQ(d.sink.messages.size(), 1u);
            // The failure message names the full BGL path that was refused.
            EXPECT_TRUE(d.sink.messages[0].text.contains(d.state.exclusionBglPath))
                << d.sink.messages[0].text.toStdString();
        }
    }
}

TEST(Exclusion, DesignWithABlankInItsNameAndFolderGetsItsSource)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("My Sceneries"));
    ASSERT_TRUE(QDir().mkpath(folder));
    Design d;
    d.settings.designFolder = folder;
    d.settings.designTitle = QStringLiteral("my field.vdn");
    d.settings.locale = QLocale::c();
    setRow(d.scene(), rows::scene::PAYSAGE, {"NO", "5", "0.25"});
    setRow(d.scene(), rows::scene::EXCLUSION, {"2", "KM", "2", "KM", "1"});
    NullProgress progress;
    ASSERT_TRUE(GenerateSourceFile(d.doc, d.state, d.settings, d.sink, progress))
        << d.sink.texts().join(u'\n').toStdString();
    const QStringList lines =
        QString::fromLatin1(testsupport::readFileBytes(folder + QStringLiteral("/my field.tvx"))).split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.mid(17, 4), exclusionLines(d, 1000, 1000, folder + QStringLiteral("/my f_exc.bgl"), "1"));
    EXPECT_EQ(d.state.exclusionBglPath, folder + QStringLiteral("/my f_exc.bgl"));
}
