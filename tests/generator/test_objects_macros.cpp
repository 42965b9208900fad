// 3D objects drawn by macro files: catalogue macros with their scale factors,
// headings and parameters, and the user's macro files.

#include "GenTestSupport.h"

#include "generator/MacroObjects.h"
#include "TestSupport.h"

#include <QDir>
#include <QTemporaryDir>

using namespace gentest;
namespace p3d = veldrin::rows::p3d;

namespace {

// Adds one 3D object with the values the tests below start from: the type code, zero heights, the
// given scale, orientation 0, range 20 KM, altitude 0 MAGL and VERYSPARSE detail. It returns the
// object's index so callers can change single rows afterwards.
int addMacro(Design &d, const char *type, const char *size = "1")
{
    // The scene altitude of 100 M is what the MAGL cases below add to (10 MAGL is written as 110)
    // and what 100 MMSL is measured against to give 0. Each call sets the same value again.
    setRow(d.scene(), rows::scene::ALTITUDE, {"100", "M"});
    const int n = d.add(ObjectKind::P3d);
    PropertyTable &t = d.rows(ObjectKind::P3d, n);
    setRow(t, p3d::TYPE, {type});
    setRow(t, p3d::HAUTEUR, {"0", "M", "0", "M"});
    setRow(t, p3d::TAILLE, {size});
    setRow(t, p3d::ORIENTATION, {"0"});
    setRow(t, p3d::RANGE, {"20", "KM"});
    setRow(t, p3d::ALTITUDE, {"0", "MAGL"});
    setRow(t, p3d::DETAIL, {"VERYSPARSE"});
    return n;
}

// The fields of a Macro line, split at its runs of blanks.
QStringList fields(const QString &line)
{
    // Skipping empty parts drops the blank runs after "Macro(". In a catalogue line, index 1 is
    // then the file, 2 and 3 the position, 4 the visibility, 5 the scale, 6 the heading, 7 to 10
    // the four parameters, 11 the range in metres, 12 the altitude, 13 the density and 15 the V2
    // value, as the tests below read them.
    return line.split(QRegularExpression(QStringLiteral(" +")), Qt::SkipEmptyParts);
}

// Returns the first line that opens with "Macro(", so the blank and header lines are passed over.
QString macroLine(const QStringList &lines)
{
    for (const QString &l : lines)
        if (l.startsWith(QStringLiteral("Macro(")))
            return l;
    // With no Macro line, this text makes the startsWith, endsWith and contains checks fail on a
    // visible value.
    return QStringLiteral("<none>");
}

} // namespace

TEST(MacroObjects, CatalogueMacroLine)
{
    Design d;
    // The lower-case code still gives the upper-case HANGAR1 file name.
    const int n = addMacro(d, "&hangar1", "1.5");
    PropertyTable &t = d.rows(ObjectKind::P3d, n);
    setRow(t, p3d::ORIENTATION, {"45.7"});
    // The first cell "1e" comes out upper-cased as 1E, and "05" is kept as typed.
    setRow(t, p3d::COULEUR, {"1e", "05", "", "O"});
    // DENSE is written as density 3 near the end of the line, where the VERYSPARSE default of
    // addMacro writes 0.
    setRow(t, p3d::DETAIL, {"DENSE"});
    // scale 1.5 x 0.1; the heading's integer part; P3 empty: 00; P4 "O": 1;
    // range 20 km and general range 30 km: visibility 30; at the field: altitude 0;
    // V2 = 1.5 x 250.
    expectLines(d.run(WriteMacroObjects), {
        "  ",
        ";       poly3d  1",
        "Macro(  /opt/veldrin/API/HANGAR1.API  10:0.0  020:0.0   30  0.15  45  1E  05  00  1  20000  0  3   V2= 375"
        "       )",
    });
    // A well-formed catalogue object raises no message.
    EXPECT_TRUE(d.sink.messages.empty());
}

TEST(MacroObjects, ObjectsWithoutScaleAreShapesNotMacros)
{
    Design d;
    // A scale of "0" and an empty scale both leave the writer with nothing to write, not even the
    // blank and poly3d header lines, so the whole result is empty.
    addMacro(d, "&HANGAR1", "0");
    addMacro(d, "&HANGAR1", "");
    EXPECT_TRUE(d.run(WriteMacroObjects).isEmpty());
}

TEST(MacroObjects, FileStemOfCatalogueCodes)
{
    // Each code maps to its file stem: the leading "&" is dropped and CHEMINEE is shortened to
    // CHEMINE, while HANGAR1, T and CO7572 keep their letters.
    struct Case { const char *code; const char *stem; };
    const Case cases[] = {
        {"&CHEMINEE1", "CHEMINE1"}, {"&CHEMINEE2", "CHEMINE2"}, {"&HANGAR1", "HANGAR1"}, {"&T", "T"},
        {"&CO7572", "CO7572"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CatalogueMacroStem(QString::fromLatin1(c.code)).toStdString(), c.stem) << c.code;
    Design d;
    // Run through the whole writer, the lower-case &cheminee2 gives the same CHEMINE2 stem in
    // upper case.
    addMacro(d, "&cheminee2");
    EXPECT_TRUE(macroLine(d.run(WriteMacroObjects)).startsWith(QStringLiteral("Macro(  /opt/veldrin/API/CHEMINE2.API  ")));
}

TEST(MacroObjects, ScaleFactorsOfTheCatalogue)
{
    // EXPECT_EQ compares doubles exactly, so each factor must come back as this very literal.
    // Factors run from 0.02 for &FLAG3 and &WINDSAI2 to 2 for &HELICO, and &ARBRE4, &HANGAR7, &TX,
    // &VOR and &OLDMAST take 1, which leaves the scale as typed.
    struct Case { const char *code; double factor; };
    const Case cases[] = {
        {"&CHEMINEE1", 0.5}, {"&VOR2", 0.5}, {"&RAMPL", 0.5}, {"&CHATEAU3", 0.1}, {"&HANGAR6", 0.1},
        {"&SHIP4", 0.1}, {"&ILSGLI2", 0.1}, {"&PYLONE5", 0.25}, {"&T", 0.25}, {"&PLOT12", 0.25},
        {"&LAMPAD1", 0.4}, {"&LAMPAD2", 0.4}, {"&ARBRE1", 0.23}, {"&ARBRE2", 0.45}, {"&ARBRE5", 0.35},
        {"&ARBRE4", 1}, {"&VILLA2", 0.2}, {"&ILSLOC1", 0.2}, {"&TENNIS2", 0.2}, {"&RADAR3", 0.2},
        {"&PALM", 0.2}, {"&TILLEUL", 0.2}, {"&FLAG3", 0.02}, {"&WINDSAI2", 0.02}, {"&HELICO", 2},
        {"&TRANSALL", 0.082}, {"&TANK1", 0.15}, {"&CAR3", 0.06}, {"&CATS", 0.5}, {"&HANGAR7", 1},
        {"&TX", 1}, {"&VOR", 1}, {"&OLDMAST", 1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CatalogueMacroFactor(QString::fromLatin1(c.code)), c.factor) << c.code;
    // The factor multiplies TAILLE, written in the plain form.
    Design d;
    // The lower-case code still gets the 0.23 of &ARBRE1, so 2 x 0.23 = 0.46 lands in field 5.
    addMacro(d, "&arbre1", "2");
    EXPECT_EQ(fields(macroLine(d.run(WriteMacroObjects)))[5], QStringLiteral("0.46"));
}

TEST(MacroObjects, HeadingsOfMacrosDrawnAnotherWay)
{
    // Each code turns the integer part of the orientation by a fixed amount. The turn is -90 for
    // &TRANSALL, &BRIDGE0, &BRIDGE3 and &ILSGLI1 (200 gives 110, 10.9 gives 280), +90 for &ILSGLI2
    // and &ILSGLI3 (300 gives 30), and 180 for &CAR1 and &CAR2. &HANGAR1 and &ILSGLI4 are not
    // turned.
    struct Case { const char *code; double orientation; double heading; };
    const Case cases[] = {
        {"&TRANSALL", 45, 315}, {"&TRANSALL", 90, 0}, {"&TRANSALL", 200, 110}, {"&BRIDGE0", 0, 270},
        {"&BRIDGE3", 180.9, 90}, {"&ILSGLI1", 10.9, 280}, {"&ILSGLI2", 100, 190}, {"&ILSGLI3", 269, 359},
        {"&ILSGLI3", 300, 30}, {"&CAR1", 90, 270}, {"&CAR2", 270, 90}, {"&CAR1", 180, 360},
        {"&HANGAR1", 359.9, 359}, {"&ILSGLI4", 100, 100},
    };
    // A turn that lands on a full circle comes out differently by code: &TRANSALL at 90 gives 0,
    // while &CAR1 at 180 gives 360. An orientation of 359.9 keeps only 359.
    for (const Case &c : cases)
        EXPECT_EQ(CatalogueMacroHeading(QString::fromLatin1(c.code), c.orientation), c.heading)
            << c.code << " " << c.orientation;
    Design d;
    const int n = addMacro(d, "&car1");
    setRow(d.rows(ObjectKind::P3d, n), p3d::ORIENTATION, {"90"});
    // In the written line the heading is field 6, so &car1 at 90 shows 270 there.
    EXPECT_EQ(fields(macroLine(d.run(WriteMacroObjects)))[6], QStringLiteral("270"));
}

TEST(MacroObjects, YesNoParametersOfTheHangars)
{
    // The cells are the four COULEUR entries, and the parameters are the expected fields 7 to 10
    // joined by single blanks.
    struct Case { const char *code; std::array<const char *, 4> cells; const char *parameters; };
    // Which cell is a yes/no depends on the code: the fourth for &HANGAR1, &HANGAR2 and &HANGAR6,
    // the third for &HANGAR3, and the first for &HANGAR7 and &HANGAR20. There "O" or "o" becomes
    // 1, while "N", "x" or an empty cell becomes 0. In any other cell "O" stays a letter, as for
    // &HANGAR9.
    const Case cases[] = {
        {"&HANGAR1", {"1e", "05", "02", "O"}, "1E 05 02 1"},
        {"&HANGAR2", {"1e", "05", "02", "N"}, "1E 05 02 0"},
        {"&HANGAR6", {"1e", "05", "02", ""}, "1E 05 02 0"},
        {"&HANGAR3", {"1e", "05", "o", "O"}, "1E 05 1 O"},
        {"&HANGAR7", {"O", "05", "", ""}, "1 05 00 00"},
        {"&HANGAR20", {"x", "05", "", ""}, "0 05 00 00"},
        {"&HANGAR9", {"O", "", "", ""}, "O 00 00 00"},
        {"&COLLINE2", {"", "5", "", ""}, "needle.r8 5 00 00"},
        {"&COLLINE2", {"ab", "5", "", ""}, "AB 5 00 00"},
    };
    // For &COLLINE2 an empty first cell is written as needle.r8 and a text is upper-cased. Other
    // empty cells give 00.
    for (const Case &c : cases) {
        Design d;
        const int n = addMacro(d, c.code);
        setRow(d.rows(ObjectKind::P3d, n), p3d::COULEUR, {c.cells[0], c.cells[1], c.cells[2], c.cells[3]});
        EXPECT_EQ(fields(macroLine(d.run(WriteMacroObjects))).mid(7, 4).join(u' ').toStdString(), c.parameters)
            << c.code;
    }
}

TEST(MacroObjects, TCodesOfTheSecondParameter)
{
    struct Case { double number; const char *code; };
    const Case cases[] = {
        {1, "471C  C71C 190 10"},   {19, "471C  C71C 190 10"},  {9, "7FFF  FFFF 270 90"},
        {10, "71C  871C 100 280"},  {28, "71C  871C 100 280"},  {11, "E38  8E38 110 290"},
        {18, "3FFF  BFFF 180 360"}, {36, "3FFF  BFFF 180 360"}, {0, ""}, {37, ""}, {2.5, ""}, {-1, ""},
    };
    // Numbers n and n + 18 share a code (1 and 19, 10 and 28, 18 and 36), while 0, 37, 2.5 and -1
    // all give an empty text.
    for (const Case &c : cases)
        EXPECT_EQ(TCode(c.number).toStdString(), c.code) << c.number;

    Design d;
    const int n = addMacro(d, "&t");
    // The second cell, 20, is written both as the second parameter and, through TCode, as the code
    // text after V2= 250.
    setRow(d.rows(ObjectKind::P3d, n), p3d::COULEUR, {"", "20"});
    // mid(2) drops the blank and header lines so that only the Macro line is compared. The &T
    // factor of 0.25 gives the 0.25 scale for a size of 1.
    expectLines(d.run(WriteMacroObjects).mid(2), {
        "Macro(  /opt/veldrin/API/T.API  10:0.0  020:0.0   30  0.25  0  00  20  00  00  20000  0  0   V2= 250    "
        "4E38  CE38 200 20   )",
    });
    // Only &T takes a code.
    Design e;
    const int m = addMacro(e, "&TANK1");
    setRow(e.rows(ObjectKind::P3d, m), p3d::COULEUR, {"", "20"});
    // The same cell on &TANK1 adds no code text after V2.
    EXPECT_FALSE(macroLine(e.run(WriteMacroObjects)).contains(QStringLiteral("4E38")));
}

TEST(MacroObjects, TreesFaceTheSunOfTheirHemisphere)
{
    // Each of these codes counts as a tree, but only as written with its "&": the plural &SAPINS,
    // SAPIN without "&", &PALM and &ARBRE1 do not count.
    for (const char *tree : {"&AULNE", "&BOULEAU", "&CHARME", "&CHENE", "&CYPRES", "&HETRE", "&PEUPLIER", "&PLATANE",
                             "&SAPIN", "&TILLEUL"})
        EXPECT_TRUE(IsTreeMacro(QString::fromLatin1(tree))) << tree;
    for (const char *other : {"&PALM", "&ARBRE1", "&SAPINS", "SAPIN"})
        EXPECT_FALSE(IsTreeMacro(QString::fromLatin1(other))) << other;

    Design north;
    addMacro(north, "&sapin");
    // Under the default reference position, a tree ends its line with 1 after the V2 value.
    EXPECT_TRUE(macroLine(north.run(WriteMacroObjects)).endsWith(QStringLiteral("V2= 250  1     )")));

    Design south;
    // A latitude of S 10 D 0 M 0 S, refreshed into the derived values before the object is added,
    // is written as -10:0.0 and turns that trailing 1 into 0.
    setRow(south.doc.reference(), rows::reference::LATITUDE, {"S", "10", "D", "0", "M", "0", "S"});
    RefreshDerivedValues(south.doc);
    addMacro(south, "&SAPIN");
    const QString line = macroLine(south.run(WriteMacroObjects));
    EXPECT_TRUE(line.contains(QStringLiteral("  -10:0.0  "))) << line.toStdString();
    EXPECT_TRUE(line.endsWith(QStringLiteral("V2= 250  0     )"))) << line.toStdString();
}

TEST(MacroObjects, VisibilityFromTheObjectOrTheDesign)
{
    // Each case gives the object's range and unit, the design's general range in KM, and the
    // expected field 4.
    struct Case { const char *range; const char *unit; const char *general; const char *visibility; };
    const Case cases[] = {
        {"20", "KM", "30", "30"},   // both at their defaults
        {"12", "KM", "30", "12"},   {"12.5", "KM", "30", "12.5"}, {"5", "KM", "30", "6"},
        {"20", "KM", "40", "40"},   {"20", "NM", "40", "40"},     // a stored 20 counts as the default
        {"20", "KM", "4", "6"},     {"10", "NM", "30", "18.52"},
    };
    // An object range other than 20 wins: 12 gives 12, and 10 NM gives 10 x 1.852 = 18.52. A
    // stored 20, in KM or NM, yields to the general range (40). Results below 6, from an object 5
    // or a general 4, come out as 6.
    for (const Case &c : cases) {
        Design d;
        setRow(d.general(), rows::general::RANGE, {c.general, "KM"});
        const int n = addMacro(d, "&VILLA1");
        setRow(d.rows(ObjectKind::P3d, n), p3d::RANGE, {c.range, c.unit});
        const QStringList f = fields(macroLine(d.run(WriteMacroObjects)));
        EXPECT_EQ(f[4].toStdString(), c.visibility) << c.range << " " << c.unit << " " << c.general;
    }
}

TEST(MacroObjects, AltitudeTextIsZeroAtTheField)
{
    struct Case { const char *value; const char *unit; const char *altitude; };
    const Case cases[] = {
        {"0", "MAGL", "0"},      {"10", "MAGL", "110"},  {"100", "MMSL", "0"},   {"150", "MMSL", "150"},
        {"10", "FTAGL", "103.048"}, {"1000", "FTMSL", "304.8"}, {"-4", "MAGL", "96"},
    };
    // MAGL values are added to the scene's 100 m (10 gives 110, -4 gives 96, and 10 FTAGL gives
    // 3.048 + 100 = 103.048). MMSL and FTMSL values are written as sea-level metres (1000 FT gives
    // 304.8). A value at the field itself, 0 MAGL or 100 MMSL, is written as 0.
    for (const Case &c : cases) {
        Design d;
        const int n = addMacro(d, "&VILLA1");
        setRow(d.rows(ObjectKind::P3d, n), p3d::ALTITUDE, {c.value, c.unit});
        EXPECT_EQ(fields(macroLine(d.run(WriteMacroObjects)))[12].toStdString(), c.altitude) << c.value << c.unit;
    }
}

TEST(MacroObjects, RangeInMetresAndDensity)
{
    Design d;
    const int n = addMacro(d, "&VILLA1", "0.3");
    // 2 NM is 2 x 1852 = 3704 m in field 11, in place of the 20000 from the default 20 KM.
    setRow(d.rows(ObjectKind::P3d, n), p3d::RANGE, {"2", "NM"});
    // The mixed-case veryDense is accepted and written as density 4 in field 13.
    setRow(d.rows(ObjectKind::P3d, n), p3d::DETAIL, {"veryDense"});
    const QStringList f = fields(macroLine(d.run(WriteMacroObjects)));
    EXPECT_EQ(f[11], QStringLiteral("3704"));
    EXPECT_EQ(f[13], QStringLiteral("4"));
    EXPECT_EQ(f[15], QStringLiteral("75"));   // V2 = 0.3 x 250 (halves to even: 75)
}

// ---- the user's macro files

class UserMacros : public ::testing::Test
{
protected:
    // Each test gets its own temporary folder holding tower.api and uses it as the design folder,
    // so names given with "@" resolve to a file that exists. A failed ASSERT here stops the test
    // before its body runs.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(testsupport::writeFileBytes(dir.filePath(QStringLiteral("tower.api")), "; a macro\r\n"));
        d.settings.designFolder = dir.path();
    }
    // Declared before d, so the folder outlives the design while the fixture is torn down.
    QTemporaryDir dir;
    Design d;
};

TEST_F(UserMacros, MacroLineWithItsParameters)
{
    const QString path = dir.filePath(QStringLiteral("tower.api"));
    // The "@" prefix marks a user file; here it is the absolute path of the file made in SetUp.
    const int n = addMacro(d, qPrintable(u'@' + path), "1.5");
    PropertyTable &t = d.rows(ObjectKind::P3d, n);
    // 270.9 keeps only its integer part, 270, and no catalogue turn is added.
    setRow(t, p3d::ORIENTATION, {"270.9"});
    // "a" comes out as A, and the empty fourth cell as 00, with no yes/no rule applied.
    setRow(t, p3d::COULEUR, {"3", "12.5", "a"});
    // The leading, trailing and repeated blanks of the PARAM cell do not reach the line; it is
    // written as 3 12.5 A.
    t.set(p3d::PARAM, 1, Cell(QStringLiteral("  3   12.5  A ")));
    // scale and heading as given; no extra factor; extra parameters each after a blank.
    expectLines(d.run(WriteMacroObjects), {
        "  ",
        ";       poly3d  1",
        QStringLiteral("Macro(  ") + path
            + QStringLiteral("  10:0.0  020:0.0   30  1.5  270  3  12.5  A  00  20000  0  0   V2= 375      3 12.5 A  )"),
    });
    EXPECT_TRUE(d.sink.messages.empty());
}

TEST_F(UserMacros, RelativePathLiesInTheDesignFolder)
{
    // A relative name is joined to the design folder, giving the same full path as the file
    // written in SetUp.
    addMacro(d, "@tower.api");
    EXPECT_TRUE(macroLine(d.run(WriteMacroObjects))
                    .startsWith(QStringLiteral("Macro(  ") + dir.filePath(QStringLiteral("tower.api")) + QStringLiteral("  ")));
}

TEST_F(UserMacros, ParametersCannotBreakTheLine)
{
    const int n = addMacro(d, "@tower.api");
    // Blanks and ")" in parameter cells would split or close the Macro( call, so "a b" is written
    // as A_B and "x)" as X}.
    setRow(d.rows(ObjectKind::P3d, n), p3d::COULEUR, {"a b", "x)"});
    // In the PARAM cell, double quotes become single quotes, the CR LF break becomes a blank,
    // parentheses become braces and ";" becomes ",".
    d.rows(ObjectKind::P3d, n).set(p3d::PARAM, 1, Cell(QStringLiteral("1 \"two\"\r\n(3);")));
    const QStringList lines = d.run(WriteMacroObjects);
    // Three lines in all shows that the line break in the cell produced no extra output line.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[2].contains(QStringLiteral("  A_B  X}  00  00  ")));
    EXPECT_TRUE(lines[2].endsWith(QStringLiteral(" 1 'two' {3},  )")));
}

TEST_F(UserMacros, MissingFileIsSkippedWithAWarningThatNamesIt)
{
    // gone.api is never created, so its name resolves to a missing file in the design folder.
    addMacro(d, "@gone.api");
    addMacro(d, "&VILLA1");
    const QStringList lines = d.run(WriteMacroObjects);
    EXPECT_FALSE(d.failed);
    ASSERT_EQ(d.sink.messages.size(), 1u);
    EXPECT_EQ(d.sink.messages[0].icon, MessageIcon::Warning);
    EXPECT_TRUE(d.sink.messages[0].text.contains(dir.filePath(QStringLiteral("gone.api"))));
    // Object numbers in messages count from 1 in the design's order.
    EXPECT_TRUE(d.sink.messages[0].text.contains(QStringLiteral("3D object 1")));
    // The other objects are written.
    EXPECT_EQ(lines, QStringList({"  ", ";       poly3d  2",
                                  "Macro(  /opt/veldrin/API/VILLA1.API  10:0.0  020:0.0   30  0.2  0  00  00  00  00  "
                                  "20000  0  0   V2= 250       )"}));
}

TEST_F(UserMacros, PathTheSourceCannotCarryIsSkippedWithAWarningThatNamesIt)
{
    // Both files exist, so the objects below are refused for their names, with a blank or
    // parentheses, and not as missing files.
    ASSERT_TRUE(testsupport::writeFileBytes(dir.filePath(QStringLiteral("my tower.api")), "; a macro\r\n"));
    ASSERT_TRUE(testsupport::writeFileBytes(dir.filePath(QStringLiteral("t(1).api")), "; a macro\r\n"));
    addMacro(d, "@my tower.api");
    addMacro(d, "@t(1).api");
    // A bare "@" carries no path, so its warning names the object number instead.
    addMacro(d, "@");
    // With every object skipped, the result is empty, header lines included, and the run is not
    // marked failed.
    EXPECT_TRUE(d.run(WriteMacroObjects).isEmpty());
    EXPECT_FALSE(d.failed);
    ASSERT_EQ(d.sink.messages.size(), 3u);
    EXPECT_TRUE(d.sink.messages[0].text.contains(dir.filePath(QStringLiteral("my tower.api"))));
    EXPECT_TRUE(d.sink.messages[1].text.contains(dir.filePath(QStringLiteral("t(1).api"))));
    EXPECT_TRUE(d.sink.messages[2].text.contains(QStringLiteral("3D object 3")));
}

TEST(UserMacroFolders, DesignFolderWithABlankNamesItsMacroFilesFromThere)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The design folder's name has a blank, and so has the outside folder's.
    const QString folder = dir.filePath(QStringLiteral("My Sceneries"));
    const QString outside = dir.filePath(QStringLiteral("shared macros"));
    for (const QString &f : {folder + QStringLiteral("/api"), outside})
        ASSERT_TRUE(QDir().mkpath(f));
    for (const QString &f : {folder + QStringLiteral("/tower.api"), folder + QStringLiteral("/api/mast.api"),
                             outside + QStringLiteral("/beacon.api")})
        ASSERT_TRUE(testsupport::writeFileBytes(f, "; a macro\r\n"));
    Design d;
    d.settings.designFolder = folder;
    // An absolute path inside the design folder is written relative to that folder, like the plain
    // relative "api/mast.api".
    addMacro(d, qPrintable(QStringLiteral("@") + folder + QStringLiteral("/tower.api")));  // as a load resolves it
    addMacro(d, "@api/mast.api");
    addMacro(d, qPrintable(QStringLiteral("@") + outside + QStringLiteral("/beacon.api")));
    const QStringList lines = d.run(WriteMacroObjects);
    EXPECT_FALSE(d.failed);
    QStringList files;
    for (const QString &l : lines)
        if (l.startsWith(QStringLiteral("Macro(")))
            files << fields(l).value(1);
    // Both written names are relative, so the blank in "My Sceneries" never reaches a line.
    EXPECT_EQ(files, (QStringList{"tower.api", "api/mast.api"}));
    // The file outside the design's folder is refused as before, by its whole path.
    ASSERT_EQ(d.sink.messages.size(), 1u);
    EXPECT_EQ(d.sink.messages[0].icon, MessageIcon::Warning);
    EXPECT_TRUE(d.sink.messages[0].text.contains(QStringLiteral("3D object 3")));
    EXPECT_TRUE(d.sink.messages[0].text.contains(outside + QStringLiteral("/beacon.api")));
}

TEST(MacroObjects, ProgramFolderTheSourceCannotNameFailsTheGeneration)
{
    Design d;
    // A program folder with a blank fails the whole run: no lines at all, and a single message
    // naming the folder rather than one per object.
    d.settings.programFolder = QStringLiteral("/opt/my veldrin");
    addMacro(d, "&VILLA1");
    addMacro(d, "&VILLA2");
    EXPECT_TRUE(d.run(WriteMacroObjects).isEmpty());
    EXPECT_TRUE(d.failed);
    ASSERT_EQ(d.sink.messages.size(), 1u);
    EXPECT_TRUE(d.sink.messages[0].text.contains(QStringLiteral("/opt/my veldrin")));
}

TEST(MacroObjects, CatalogueCodeTheSourceCannotCarryIsSkippedWithAWarning)
{
    Design d;
    // "(" in a catalogue code refuses that object alone: one warning quotes the code, the run is
    // not marked failed, and &VILLA1 is still written after a poly3d count of 2.
    addMacro(d, "&A(B");
    addMacro(d, "&VILLA1");
    const QStringList lines = d.run(WriteMacroObjects);
    EXPECT_FALSE(d.failed);
    ASSERT_EQ(d.sink.messages.size(), 1u);
    EXPECT_TRUE(d.sink.messages[0].text.contains(QStringLiteral("&A(B")));
    EXPECT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[1], QStringLiteral(";       poly3d  2"));
}
