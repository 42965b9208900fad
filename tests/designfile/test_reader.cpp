#include "DesignTestSupport.h"
#include "TestSupport.h"

#include "designfile/VdnFormat.h"

#include <QFile>

using namespace veldrin;
using designtest::DesignTest;
using designtest::vdn;

namespace {

using ReaderTest = DesignTest;

const QString LineError = QString::fromLatin1(LineErrorText);

} // namespace

TEST_F(ReaderTest, KeyLinesNeedBlanksAroundTheEqualsSign)
{
    load("BATIMENT 1\n-POSX=5\n-POSY 7\n-LONGUEUR =  40\n");
    EXPECT_TRUE(doc.cell(ObjectKind::Bat, 1, rows::POSX, 1).isEmpty());
    EXPECT_TRUE(doc.cell(ObjectKind::Bat, 1, rows::POSY, 1).isEmpty());
    EXPECT_EQ(cell(ObjectKind::Bat, 1, rows::bat::LONGUEUR, 1), u"40");
    ASSERT_EQ(messagesAt(2).size(), 1);
    EXPECT_TRUE(messagesAt(2)[0].startsWith(LineError));
    EXPECT_EQ(messagesAt(3).size(), 1);
    EXPECT_EQ(sink.messages[0].title, u"Veldrin Error");
    EXPECT_EQ(sink.messages[0].icon, MessageIcon::Warning);
    EXPECT_EQ(sink.messages[0].file, design().path);
}

TEST_F(ReaderTest, ObjectsAreNumberedByTheOrderOfTheirHeaders)
{
    load("PISTE 7\n-POSX =  12\nPISTE 3\n-POSX =  5\n");
    ASSERT_EQ(doc.count(ObjectKind::Pis), 2);
    EXPECT_EQ(doc.cell(ObjectKind::Pis, 1, rows::POSX, 1).number(), 12);
    EXPECT_EQ(doc.cell(ObjectKind::Pis, 2, rows::POSX, 1).number(), 5);
}

TEST_F(ReaderTest, CommentsEndTheLineAndNumbersTakeEitherSeparator)
{
    load("BATIMENT 1\n-POSX =  12 ; the west gate\n-POSY =  -3,5;no blank before\n");
    EXPECT_EQ(doc.cell(ObjectKind::Bat, 1, rows::POSX, 1).number(), 12);
    EXPECT_EQ(doc.cell(ObjectKind::Bat, 1, rows::POSY, 1).number(), -3.5);
    EXPECT_TRUE(sink.messages.empty());
}

TEST_F(ReaderTest, KeyLinesBeforeTheFirstSectionOrAfterAnUnknownOneAreIgnored)
{
    load("; header\n-AUTEUR =  early\nGENERAL\n-AUTEUR =  Jean_Dupont\nBATIMENT 1\n-POSX =  5\nLEGENDE\n-POSY =  9\n"
         "FIN\n-HAUTEUR =  3\n");
    EXPECT_EQ(cell(Section::General, rows::general::AUTEUR, 1), u"Jean Dupont");
    EXPECT_EQ(doc.cell(ObjectKind::Bat, 1, rows::POSX, 1).number(), 5);
    EXPECT_TRUE(doc.cell(ObjectKind::Bat, 1, rows::POSY, 1).isEmpty());
    EXPECT_NE(cell(ObjectKind::Bat, 1, rows::bat::HAUTEUR, 1), u"3");
    EXPECT_TRUE(sink.messages.empty());
}

TEST_F(ReaderTest, PolygonPointsComeFromTheFileAndTheLastSetsTheCount)
{
    load("POLYGONE 1\n-MAX =  3\n-POINT =  1  10  20  T\n-POINT =  2  30.5  40  1\n-POINT =  5  50  60  0\n"
         "ROUTE 1\n-POINT =  1  1  2  T\n");
    EXPECT_EQ(doc.pointCount(ObjectKind::Pol, 1), 5);
    EXPECT_EQ(doc.point(ObjectKind::Pol, 1, 1), (LocalPoint{10, 20, 1}));
    EXPECT_EQ(doc.point(ObjectKind::Pol, 1, 2), (LocalPoint{30.5, 40, 1}));
    EXPECT_EQ(doc.point(ObjectKind::Pol, 1, 3), LocalPoint{});
    EXPECT_EQ(doc.point(ObjectKind::Pol, 1, 4), LocalPoint{});
    EXPECT_EQ(doc.point(ObjectKind::Pol, 1, 5), (LocalPoint{50, 60, 0}));
    EXPECT_EQ(doc.point(ObjectKind::Rte, 1, 1), (LocalPoint{1, 2, 0}));  // roads have no edge flag
}

TEST_F(ReaderTest, PointNumbersOutsideTheTableAreRefused)
{
    for (const char *number : {"0", "201", "-1", "2.5", "abc", "99999999999999999999"}) {
        sink.messages.clear();
        load(QStringLiteral("POLYGONE 1\n-POINT =  1  1  1  0\n-POINT =  %1  7  7  0\n").arg(QLatin1String(number)));
        EXPECT_EQ(doc.pointCount(ObjectKind::Pol, 1), 1) << number;
        ASSERT_EQ(messagesAt(3).size(), 1) << number;
        EXPECT_TRUE(messagesAt(3)[0].startsWith(LineError));
    }
    load("POLYGONE 1\n-POINT =  200  7  8  1\n");
    EXPECT_EQ(doc.pointCount(ObjectKind::Pol, 1), 200);
    EXPECT_EQ(doc.point(ObjectKind::Pol, 1, 200), (LocalPoint{7, 8, 1}));
}

TEST_F(ReaderTest, ACountOrLengthThatDoesNotFitIsRefusedAndTheRestLoads)
{
    load("POLYGONE 1\n-MAX =  500\nPISTE 1\n-LONGUEUR =  99999999999999999999 M\n-LARGEUR =  45 M\n");
    EXPECT_EQ(doc.pointCount(ObjectKind::Pol, 1), 0);
    EXPECT_EQ(messagesAt(2).size(), 1);
    EXPECT_EQ(messagesAt(4).size(), 1);
    EXPECT_EQ(cell(ObjectKind::Pis, 1, rows::pis::LARGEUR, 1), u"45");
    EXPECT_NE(doc.cell(ObjectKind::Pis, 1, rows::pis::LONGUEUR, 1).number(), 1e20);
}

TEST_F(ReaderTest, EveryProblemOfALoadIsCollectedWithItsLine)
{
    const LoadResult r = load("BATIMENT 1\n-POSX=1\nPOLYGONE 1\n-POINT =  0  1  1\n-POINT =  1  1  1\n"
                              "-MAX =  x\nBATIMENT 2\n-POSX =  4\n");
    EXPECT_TRUE(r.success);
    ASSERT_EQ(sink.messages.size(), 3u);
    EXPECT_EQ(sink.messages[0].line, 2);
    EXPECT_EQ(sink.messages[1].line, 4);
    EXPECT_EQ(sink.messages[2].line, 6);
    EXPECT_EQ(doc.count(ObjectKind::Bat), 2);
    EXPECT_EQ(doc.cell(ObjectKind::Bat, 2, rows::POSX, 1).number(), 4);
}

TEST_F(ReaderTest, TwentyRunwaysLoadAndTheTwentyFirstIsRefusedOnce)
{
    QString text;
    for (int i = 1; i <= 20; ++i)
        text += QStringLiteral("PISTE %1\n-POSX =  %1\n").arg(i);
    EXPECT_TRUE(load(text).success);
    EXPECT_TRUE(sink.messages.empty());

    text += "PISTE 21\n-POSX =  21\n-POSY =  21\nPISTE 22\n-POSX =  22\nDYN2\n-TYPE =  CESSNA\n";
    const LoadResult r = load(text);
    EXPECT_FALSE(r.success);
    EXPECT_TRUE(r.fileRead);
    EXPECT_EQ(doc.count(ObjectKind::Pis), 20);
    EXPECT_EQ(doc.cell(ObjectKind::Pis, 20, rows::POSX, 1).number(), 20);
    EXPECT_TRUE(doc.dyn2Present);  // what follows is still read
    ASSERT_EQ(sink.messages.size(), 2u);
    EXPECT_EQ(sink.messages[0].text, u"Max amount of runways already reached.");
    EXPECT_EQ(sink.messages[0].line, 41);
    EXPECT_EQ(sink.messages[1].text, u"Loading VDN File Failed In LectureFileVdn..Max amount of runways already reached.");
    EXPECT_EQ(sink.messages[1].icon, MessageIcon::Error);
}

TEST_F(ReaderTest, LoadingStartsFromAnEmptyDocumentAndTheSameFileGivesTheSameDocument)
{
    const QString text = "BATIMENT 1\n-POSX =  1\nPOLYGONE 1\n-POINT =  1  2  3  0\nINCLURE\n-VISUEL =  a.api 1\n";
    load(text);
    const QByteArray first = written();
    doc.modified = true;
    load(text);
    EXPECT_EQ(written(), first);
    EXPECT_EQ(doc.count(ObjectKind::Bat), 1);
    EXPECT_EQ(doc.macroLineCount(), 1);
    EXPECT_FALSE(doc.modified);
    EXPECT_FALSE(doc.selection.any);
}

TEST_F(ReaderTest, ReferenceSecondsJoinTheMinutes)
{
    load("REFERENCE\n-LATITUDE =  N 47 D 30 M 15 S\n-LONGITUDE =  W 8 D 59.5 M 60 S\n");
    const PropertyTable &ref = doc.reference();
    EXPECT_EQ(ref.number(rows::reference::LATITUDE, 2), 47);
    EXPECT_EQ(ref.number(rows::reference::LATITUDE, 4), 30.25);
    EXPECT_EQ(ref.number(rows::reference::LATITUDE, 6), 0);
    EXPECT_EQ(ref.number(rows::reference::LONGITUDE, 2), 9);      // 60.5 minutes carry a degree
    EXPECT_EQ(ref.number(rows::reference::LONGITUDE, 4), 0.5);
    EXPECT_EQ(ref.text(rows::reference::LONGITUDE, 1), u"W");
    load("REFERENCE\n-LATITUDE =  N 10 D 150 M 0 S\n-LONGITUDE =  E 1 D 120 M 0 S\n");
    EXPECT_EQ(doc.reference().number(rows::reference::LATITUDE, 2), 12);  // every whole degree carries
    EXPECT_EQ(doc.reference().number(rows::reference::LATITUDE, 4), 30);
    EXPECT_EQ(doc.reference().number(rows::reference::LONGITUDE, 2), 2);
    EXPECT_EQ(doc.reference().number(rows::reference::LONGITUDE, 4), 60);
    load("REFERENCE\n-LATITUDE =  N 47 D 30 M 15 S\nPOSITION 1\n-POSX =  0\n-LATITUDE =  N 47 D 30 M 15 S\n");
    // Positions keep their seconds.
    EXPECT_EQ(doc.cell(ObjectKind::Pos, 1, rows::pos::LATITUDE, 4).number(), 30);
    EXPECT_EQ(doc.cell(ObjectKind::Pos, 1, rows::pos::LATITUDE, 6).number(), 15);
}

TEST_F(ReaderTest, OlderRunwayFormsAreRead)
{
    struct Case { const char *line; int row; QStringList cells; };
    const Case cases[] = {
        {"-SURFACE =  TERRE", rows::pis::SURFACE, {"0"}},
        {"-SURFACE =  Goudron", rows::pis::SURFACE, {"2"}},
        {"-SURFACE =  HERBE", rows::pis::SURFACE, {"3"}},
        {"-SURFACE =  5", rows::pis::SURFACE, {"5"}},
        {"-SURFACE =  SAND", rows::pis::SURFACE, {"SAND"}},
        {"-SEUILDEBUT =  X 100 M 0 M", rows::pis::SEUILDEBUT, {"", "", "", "", ""}},
        {"-SEUILDEBUT =  3 100 M 50 M", rows::pis::SEUILDEBUT, {"3", "100", "M", "50", "M"}},
        {"-SIGNALFIN =  RG NONE 0", rows::pis::SIGNALFIN, {"RG", "NON", "0"}},
        {"-VASIDEBUT =  0 0", rows::pis::VASIDEBUT, {"", "", "", ""}},
        {"-VASIDEBUT =  2 B 3,5 D", rows::pis::VASIDEBUT, {"2", "B", "3.5", "D"}},
        {"-ILSFIN =  0 MHZ 3 D", rows::pis::ILSFIN, {"", "MHZ", "3", "D"}},
        {"-ILSFIN =  110,3 MHZ 3 D IX My_ILS NODME", rows::pis::ILSFIN, {"110.3", "MHZ", "3", "D", "IX", "My ILS", "NODME"}},
        {"-LONGUEUR =  1800.9 FT", rows::pis::LONGUEUR, {"1800", "FT"}},
    };
    for (const Case &c : cases) {
        load(QStringLiteral("PISTE 1\n") + QLatin1String(c.line) + QLatin1Char('\n'));
        for (int i = 0; i < c.cells.size(); ++i)
            EXPECT_EQ(cell(ObjectKind::Pis, 1, c.row, i + 1), c.cells[i]) << c.line << " column " << i + 1;
    }
}

TEST_F(ReaderTest, AltitudeUnitsOfBuildingsAndObjectsGetAboveGround)
{
    struct Case { const char *unit; const char *building; const char *object; };
    const Case cases[] = {
        {"", "MAGL", "MAGL"},     {"M", "MAGL", "MAGL"},       {"AGL", "MAGL", "AGLAGL"},
        {"FT", "FTAGL", "FTAGL"}, {"FTMSL", "FTMSL", "FTMSL"}, {"MAGL", "MAGL", "MAGL"},
    };
    for (const Case &c : cases) {
        load(QStringLiteral("BATIMENT 1\n-ALTITUDE =  12.5 %1\nPOLY3D 1\n-TYPE =  &HANGAR1\n-ALTITUDE =  7.9 %1\n")
                 .arg(QLatin1String(c.unit)));
        EXPECT_EQ(cell(ObjectKind::Bat, 1, rows::bat::ALTITUDE, 2), QLatin1String(c.building)) << c.unit;
        EXPECT_EQ(cell(ObjectKind::P3d, 1, rows::p3d::ALTITUDE, 2), QLatin1String(c.object)) << c.unit;
        EXPECT_EQ(cell(ObjectKind::Bat, 1, rows::bat::ALTITUDE, 1), u"12");  // halves to even
        EXPECT_EQ(cell(ObjectKind::P3d, 1, rows::p3d::ALTITUDE, 1), u"7");   // rounded down
    }
}

TEST_F(ReaderTest, AltitudeUnitsFilledInAreCompletedLikeThoseRead)
{
    load("BATIMENT 1\n-POSX =  1\nPOLY3D 1\n-TYPE =  &HANGAR1\n");
    EXPECT_EQ(cell(ObjectKind::Bat, 1, rows::bat::ALTITUDE, 2), u"MAGL");
    EXPECT_EQ(cell(ObjectKind::P3d, 1, rows::p3d::ALTITUDE, 2), u"MAGL");
    const QByteArray first = written();
    ReadDesignBytes(doc, first, design(), options, sink);
    EXPECT_EQ(written(), first);
}

TEST_F(ReaderTest, AnObjectWithAScaleReadsBackWithoutLengthAndWidth)
{
    // The row as the writer leaves it: the key text alone.
    VdnReadState state;
    state.sink = &sink;
    state.section = &SectionFormatOf(ObjectKind::P3d);
    state.object = doc.appendObject(ObjectKind::P3d);
    VdnWords words;
    words.split(QStringLiteral("-LONGUEUR = "));
    MemoLigneVdn(doc, words, state);
    EXPECT_EQ(doc.cell(ObjectKind::P3d, 1, rows::p3d::LONGUEUR, 1).number(), 0);
    EXPECT_TRUE(sink.messages.empty());
}

TEST_F(ReaderTest, AtisTextsLoseTheirAccents)
{
    load(QString::fromUtf8("ATIS 1\n-TEXTE =  M\u00e9t\u00e9o_\u00e0_l'a\u00e9roport_d'\u00cele\n"));
    EXPECT_EQ(cell(ObjectKind::Ati, 1, rows::ati::TEXTE, 1), QString::fromUtf8("Meteo a l'aeroport d'\u00cele"));
}

TEST_F(ReaderTest, KeyLinesOfFuelDyn2AndIncludesMarkThemPresent)
{
    load("FUEL\nDYN2\nINCLURE\n");
    EXPECT_FALSE(doc.fuelPresent());
    EXPECT_FALSE(doc.dyn2Present);
    EXPECT_FALSE(doc.inclurePresent);
    load("FUEL\n-LARGEUR =  30.9 M\nDYN2\n-DETAIL =  SPARSE\nINCLURE\n-OAVI =  extra.tvx\n");
    EXPECT_TRUE(doc.fuelPresent());
    EXPECT_EQ(cell(ObjectKind::Fue, 1, rows::fue::LARGEUR, 1), u"30");
    EXPECT_TRUE(doc.dyn2Present);
    EXPECT_TRUE(doc.inclurePresent);
    EXPECT_EQ(cell(Section::Inclure, rows::inclure::OAVI, 1), u"extra.tvx");
}

TEST_F(ReaderTest, MacroLinesOfOlderFilesWithTheKeyTwiceAreRead)
{
    load("INCLURE\n-MAX =  9\n-VISUEL =  windsock.api 1 % 2\n-VISUEL = -VISUEL =  beacon.api 5\n"
         "-VISUEL = -VISUEL = -VISUEL =  mast.api 7\n");   // the key repeated more than once too
    ASSERT_EQ(doc.macroLineCount(), 3);  // MAX counts the lines read
    EXPECT_EQ(doc.macroLines[2].text(1, 1), u"mast.api");
    EXPECT_EQ(doc.macroLines[2].text(1, 2), u"7   ");
    EXPECT_EQ(doc.macroLines[0].text(1, 1), u"windsock.api");
    EXPECT_EQ(doc.macroLines[0].text(1, 2), u"1   2   ");
    EXPECT_EQ(doc.macroLines[1].text(1, 1), u"beacon.api");
    EXPECT_EQ(doc.macroLines[1].text(1, 2), u"5   ");
}

TEST_F(ReaderTest, MoreThanFortyMacroLinesAreRefused)
{
    QString text = "INCLURE\n";
    for (int i = 1; i <= 41; ++i)
        text += QStringLiteral("-VISUEL =  m%1.api\n").arg(i);
    load(text);
    EXPECT_EQ(doc.macroLineCount(), 40);
    EXPECT_EQ(doc.inclure().number(rows::inclure::MAX, 1), 40);
    EXPECT_EQ(doc.macroLines[39].text(1, 1), u"m40.api");
    ASSERT_EQ(messagesAt(42).size(), 1);
    EXPECT_TRUE(messagesAt(42)[0].startsWith(LineError));
}

TEST_F(ReaderTest, AFileWhoseLinesEndWithLineFeedsIsReadLineByLine)
{
    const QByteArray bytes = "GENERAL\n-AUTEUR =  Unix_author\n \nBATIMENT 1\n-POSX =  10\n-POSY =  20\n \nFIN\n";
    const LoadResult r = ReadDesignBytes(doc, bytes, design(), options, sink);
    EXPECT_TRUE(r.success);
    EXPECT_EQ(r.lines, 8);
    EXPECT_EQ(cell(Section::General, rows::general::AUTEUR, 1), u"Unix author");
    EXPECT_EQ(doc.count(ObjectKind::Bat), 1);
    EXPECT_EQ(doc.cell(ObjectKind::Bat, 1, rows::POSY, 1).number(), 20);
}

TEST_F(ReaderTest, WithoutAnFs2000SectionGroupAndIdAreEmpty)
{
    load("GENERAL\n-AUTEUR =  x\nFIN\n");
    EXPECT_TRUE(doc.fs2000.group.isEmpty());
    EXPECT_TRUE(doc.fs2000.id.isEmpty());
    load("FS2000\n-GROUP = My_Group\n-ID = 42\n-EXCLUDEFLAG = 1\n-EXCLLAT1 = N47 31.00000\n-FLATELEV = 263,5\n"
         "-EXCLALL = 0.6\n");
    EXPECT_EQ(doc.fs2000.group, u"My_Group");  // not a text of the text encoding
    EXPECT_EQ(doc.fs2000.id, u"42");
    EXPECT_EQ(doc.fs2000.excludeFlag, 1);
    EXPECT_EQ(doc.fs2000.exclLat1, u"N47 31.00000");
    EXPECT_EQ(doc.fs2000.flatElev, 263.5);
    EXPECT_EQ(doc.fs2000.exclAll, 1);
}

TEST_F(ReaderTest, ADesignLoadedForAnOlderSimulatorHasNoSceneryArea)
{
    options.fsVersion = 2;
    load("FS2000\n-GROUP = Mine\n-ID = 7\n");
    EXPECT_EQ(doc.fs2000.group, u"NotUsed");
    EXPECT_EQ(doc.fs2000.id, u"NotUsed");
    EXPECT_EQ(doc.fs2000.layer, 0);
    const QByteArray bytes = written(3);
    EXPECT_EQ(writtenLine(bytes, "-GROUP"), "-GROUP = NotUsed");
    EXPECT_EQ(writtenLine(bytes, "-ID"), "-ID = NotUsed");
}

TEST_F(ReaderTest, TheLayerComesFromTheSimulatorsSceneryCfg)
{
    ASSERT_TRUE(testsupport::writeFileBytes(dir.filePath("fs/SCENERY.CFG"),
                                            "[General]\r\nTitle=FS2000 World\r\n\r\n"
                                            "[Area.001]\r\nTitle=Veldrin Field\r\nLocal=x\r\n"
                                            "[Area.002]\r\nLayer=7\r\nTitle = veldrin field\r\nActive=TRUE\r\n"
                                            "[Area.003]\r\nTitle=Veldrin Field\r\nLayer=9\r\n"));
    load("SCENE\n-NOM =  Veldrin_Field\n");
    EXPECT_EQ(doc.fs2000.layer, 7);
    load("SCENE\n-NOM =  Elsewhere\n");
    EXPECT_EQ(doc.fs2000.layer, 0);
    EXPECT_EQ(SceneryCfgLayer(dir.filePath("fs/none.cfg"), "x"), 0);
}

TEST_F(ReaderTest, MacroPathsAreMadeAbsolute)
{
    options.readMacroFiles = false;
    const QString d = dir.path();
    ASSERT_TRUE(testsupport::writeFileBytes(d + "/rel.api", ";x"));
    ASSERT_TRUE(testsupport::writeFileBytes(d + "/tower.api", ";x"));
    ASSERT_TRUE(testsupport::writeFileBytes(d + "/Sub/Deep.api", ";x"));
    ASSERT_TRUE(testsupport::writeFileBytes(d + "/api/only.api", ";x"));
    struct Case { QString type; QString expected; };
    const Case cases[] = {
        {"@rel.api", "@" + d + "/rel.api"},
        {"@REL.API", "@" + d + "/rel.api"},
        {"@sub\\deep.api", "@" + d + "/Sub/Deep.api"},
        {"@missing.api", "@" + d + "/missing.api"},
        {"@/opt/macros/x.api", "@/opt/macros/x.api"},
        {"@C:\\FS2000\\API\\Tower.API", "@" + d + "/tower.api"},
        {"@D:\\Macros\\ONLY.api", "@" + d + "/api/only.api"},
        {"@C:\\FS2000\\API\\gone.api", "@C:\\FS2000\\API\\gone.api"},
        {"&HANGAR1", "&HANGAR1"},
    };
    for (const Case &c : cases) {
        load("POLY3D 1\n-TYPE =  " + EncodeWord(c.type) + "\n");
        EXPECT_EQ(cell(ObjectKind::P3d, 1, rows::p3d::TYPE, 1), c.expected) << c.type.toStdString();
    }
}

TEST_F(ReaderTest, ATypeMissingFromTheCatalogueIsConvertedWhileReading)
{
    options.readMacroFiles = false;
    load("POLY3D 1\n-POSX =  5\n-TYPE =  &OLDMAST\n");
    EXPECT_EQ(cell(ObjectKind::P3d, 1, rows::p3d::TYPE, 1), "@" + dir.path() + "/OLDMAST.api");
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].text, u"Invalid type for 3D object 1 . It will be converted to '@OLDMAST.api'.");
    EXPECT_EQ(sink.messages[0].line, 3);
    EXPECT_EQ(sink.messages[0].file, design().path);
}

TEST_F(ReaderTest, TheMacroFileOfAnObjectIsReadWhenItsTypeIsRead)
{
    ASSERT_TRUE(testsupport::writeFileBytes(dir.filePath("box.api"), ";API_SIZE 20 10\r\n;MACRODESC, A box\r\n"));
    load("GENERAL\n-ECHELLE =  2 CM\nPOLY3D 1\n-TYPE =  @box.api\nPOLY3D 2\n-TYPE =  @nowhere.api\n");
    EXPECT_EQ(cell(ObjectKind::P3d, 1, rows::p3d::TYPE, 2), u"1");
    EXPECT_EQ(cell(ObjectKind::P3d, 1, rows::p3d::TYPE, 4), u"1");
    const DesignObject *o = doc.object(ObjectKind::P3d, 1);
    ASSERT_TRUE(o->cache.macro);
    EXPECT_EQ(o->cache.macro->description, u"A box");
    const FootprintSlot *slot = doc.footprints.slot(1);
    ASSERT_TRUE(slot);
    EXPECT_EQ(slot->points[3].x, 20);  // 10 metres at scale 2
    EXPECT_EQ(slot->points[3].y, 10);
    // The missing file is a message about the TYPE line; the object keeps its rows.
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].text, "Error - User API File Not Found: " + dir.path() + "/nowhere.api");
    EXPECT_EQ(sink.messages[0].line, 6);
    EXPECT_EQ(doc.count(ObjectKind::P3d), 2);
    EXPECT_EQ(cell(ObjectKind::P3d, 2, rows::p3d::TYPE, 2), u"2");
}

TEST_F(ReaderTest, FileErrorsAreReported)
{
    const LoadResult missing = LectureFileVdn(doc, design("none.vdn"), options, sink);
    EXPECT_FALSE(missing.fileRead);
    EXPECT_FALSE(missing.success);
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].text, "The file " + design("none.vdn").path + " doesn't exist.");
    EXPECT_EQ(sink.messages[0].icon, MessageIcon::Error);

    sink.messages.clear();
    QDir(dir.path()).mkdir("folder.vdn");
    EXPECT_FALSE(LectureFileVdn(doc, design("folder.vdn"), options, sink).fileRead);
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_TRUE(sink.messages[0].text.startsWith(u"Loading VDN File Failed In LectureFileVdn.."));
}

TEST_F(ReaderTest, APointCountIsKeptAsTheNumberItIsWhereverItStands)
{
    // Before or after its point lines, "02" is the count 2, so that the road
    // writes back the same whichever order it was read in.
    for (const char *text : {"ROUTE 1\n-POINT = 1 0 0\n-POINT = 2 5 5\n-MAX =  02\n",
                             "ROUTE 1\n-MAX =  02\n-POINT = 1 0 0\n-POINT = 2 5 5\n"}) {
        load(text);
        const Cell &max = doc.object(ObjectKind::Rte, 1)->rows.cell(rows::rte::MAX, 1);
        EXPECT_TRUE(max.isInteger()) << text;
        EXPECT_EQ(max.integer(), 2) << text;
    }
}

TEST_F(ReaderTest, AnEscapedBlankInAParameterSeparatesTwoParameters)
{
    load("INCLURE\n-VISUEL =  a.api 1 %200\nPOLY3D 1\n-TYPE =  &HANGAR1\n-PARAM =  1 %200 %25\n");
    EXPECT_EQ(cell(ObjectKind::P3d, 1, rows::p3d::PARAM, 1), u" 1 0 %");
    EXPECT_EQ(doc.macroLines[0].text(1, 2), u"1   0   ");
    const QByteArray first = written();
    ReadDesignBytes(doc, first, design(), options, sink);
    EXPECT_EQ(written(), first);
}
