// Roads and lines: plain and dotted lines, coloured and textured roads,
// taxiways with their lights and lines of 3D objects, checked against texts
// written by hand from the road templates.

#include "GenTestSupport.h"

using namespace gentest;
namespace rte = veldrin::rows::rte;

namespace {

// Runs the four writers in a fixed order (lines, coloured roads, textured roads, lines of
// objects), so the output groups blocks by writer and not by road. WriterChoice depends on this
// order when it lists the titles.
void writeAllRoads(SourceWriter &w)
{
    WriteLines(w);
    WriteColouredRoads(w);
    WriteTexturedRoads(w);
    WriteObjectLines(w);
}

} // namespace

// A road of type taxi is written twice under the title Taxiway Road. The first block has Taxiway
// rows and an empty surface. The second is at scale .1, where offsets are in tenths of a metre
// (-133 becomes -1330), and each side gets a DotLine of lights. The centre lies 33 m north and 133
// m east of the first point. At about 0.00054 per metre north and 0.000547 per metre east, that
// gives 10:0.01782 and 020:0.07279.
TEST(Roads, TaxiwayWithItsLights)
{
    Design d;
    // addRoad takes points in metres and returns the road's index, which rows() needs to reach
    // that road's property table.
    const int r = d.addRoad({{0, 0}, {200, 0}, {200, 100}});
    PropertyTable &t = d.rows(ObjectKind::Rte, r);
    // The type matches without regard to letter case: WriterChoice gets the same taxiway with
    // TAXI.
    setRow(t, rte::TYPE, {"taxi"});
    setRow(t, rte::LARGEUR, {"20", "M"});
    // The spacing of the lights, from which the DotLine counts below are derived.
    setRow(t, rte::DISTANCE, {"30", "M"});
    // Centre (133, 33); offsets (-133, -33), (67, -33), (67, 67); the box with
    // the centre is 200 x 100, its diagonal 223.6.
    expectLines(d.run(writeAllRoads), {
        "  ",
        ";       Taxiway Road 1",
        "  ",
        "Area(  5   10:0.01782 020:0.07279    20  )",
        "    LayerCall(  :Taglayer  12  )",
        "    Jump( : )",
        ":Taglayer  ",
        "    RefPoint( 7  :TagPoly   1   10:0.01782 020:0.07279 V1= 20000  V2= 224  )",
        "    LoadBitmap( 0 5 EF 0 0 0 asphalt.r8 )",
        "    TaxiwayStart(  10  -133  0  -33  ) ; 1",
        "    TaxiwayCont(  67  0  -33  ) ; 2",
        "    TaxiwayCont(  67  0  67  ) ; 3",
        "    StartSurface",
        "    MoveTo( 0 0 0 )",
        "    EndSurface",
        ":TagPoly",
        "    Return",
        "EndA",
        ";       Taxiway Road 1",
        "  ",
        "Area(  5   10:0.01782 020:0.07279    20  )",
        "    LayerCall(  :Taglayer  12  )",
        "    Jump( : )",
        ":Taglayer  ",
        "    RefPoint( 7  :TagPoly   .1   10:0.01782 020:0.07279 V1= 20000  V2= 224  )",
        "    IfVarAnd(  :TagPoly1  028c  0001  )",
        ":TagRoad",
        "    SurfaceColor(  09 F0 )",
        "    RoadStart(  1  -1330  0  -330  ) ; 1",
        "    RoadCont(  670  0  -330  ) ; 2",
        "    RoadCont(  670  0  670  ) ; 3",
        "    Jump( :TagPoly )",
        ":TagPoly1",
        "    LineColor( 10 F0  )",
        // 200 m / 30 m = 6.67 -> 1 + 7; 100 m / 30 m = 3.33 -> 1 + 3
        "    DotLine(  -1330 0 -330 670 0 -330   8 )  ; 1 / 2",
        "    DotLine(  670 0 -330 670 0 670   4 )  ; 2 / 3",
        ":TagPoly",
        "    Return",
        "EndA",
    });
}

// The second coordinate grows by 0.01642 for every 30 m east: 0, 0.01642, 0.03284, 0.04926. After
// the corner it stays at 0.05473, which is 100 m. The first coordinate then grows by 0.00054 per
// metre: 0.0108 at 20 m, 0.027 at 50 m and 0.04319 at 80 m. That makes seven Macro rows in all.
TEST(Roads, LineOfObjectsAroundACorner)
{
    Design d;
    const int r = d.addRoad({{0, 0}, {100, 0}, {100, 100}});
    PropertyTable &t = d.rows(ObjectKind::Rte, r);
    // With '&', the object name is looked up as an upper-case .API file in the program's API
    // folder, as the file string shows. The cell 0a comes back as 0A in the tail.
    setRow(t, rte::POLY3D, {"&arbre1", "2", "", "0a", "", "", ""});
    setRow(t, rte::DISTANCE, {"30", "M"});
    // 0, 30, 60, 90 along the first side; the step of 30 m passes the corner by
    // 20 m, so the second side starts 20 m up and goes on every 30 m.
    const QString tail = QStringLiteral("   10   0.46   90   0A  00  00  00  0   0     0  V2= 250    )");
    const QString tail2 = QStringLiteral("   10   0.46   180   0A  00  00  00  0   0     0  V2= 250    )");
    const QString file = QStringLiteral("Macro(  /opt/veldrin/API/ARBRE1.API  ");
    expectLines(d.run(writeAllRoads), {
        QStringLiteral("  "),
        QStringLiteral(";       line (of poly3d)  1"),
        QStringLiteral("  "),
        file + QStringLiteral("10:0.0  020:0.0") + tail,
        file + QStringLiteral("10:0.0  020:0.01642") + tail,
        file + QStringLiteral("10:0.0  020:0.03284") + tail,
        file + QStringLiteral("10:0.0  020:0.04926") + tail,
        file + QStringLiteral("10:0.0108  020:0.05473") + tail2,
        file + QStringLiteral("10:0.027  020:0.05473") + tail2,
        file + QStringLiteral("10:0.04319  020:0.05473") + tail2,
    });
}

// Each case writes a road with one 10 m side going east, so there is exactly one Macro row,
// compared whole. The third cell turns the orientation away from 90, wrapped into 0 to 359: 300
// gives 390, written 30, and -100 gives -10, written 350. The third cell also changes the scale
// text. A name starting with '@' is used as the path as written.
TEST(Roads, ObjectLineNamesAndOrientation)
{
    struct Case {
        const char *object;
        const char *scale;
        const char *offset;
        const char *start;   // the Macro line up to its position
        const char *scaleText;
        const char *orientation;
        const char *end;     // the tree flag and the closing
    };
    // CHEMINEE2 becomes CHEMINE2, so the .API name is not always the object name upper-cased. Of
    // these five objects, only sapin ends with the flag 1.
    const Case cases[] = {
        {"&CHEMINEE2", "1", "", "Macro(  /opt/veldrin/API/CHEMINE2.API  ", "1", " 90 ", "    )"},
        {"&sapin", "3", "", "Macro(  /opt/veldrin/API/SAPIN.API  ", "3", " 90 ", "  1  )"},
        {"&flag12", "2", "300", "Macro(  /opt/veldrin/API/FLAG12.API  ", "0.032", " 30 ", "    )"},
        {"&car5", "1", "-100", "Macro(  /opt/veldrin/API/CAR5.API  ", "0.09", " 350 ", "    )"},
        {"@/home/pilot/Macros/Tower.api", "1.5", "", "Macro(  /home/pilot/Macros/Tower.api  ", "1.5", " 90 ", "    )"},
    };
    // A fresh Design per case keeps the rows and messages of one case out of the next.
    for (const Case &c : cases) {
        Design d;
        const int r = d.addRoad({{0, 0}, {10, 0}});
        setRow(d.rows(ObjectKind::Rte, r), rte::POLY3D, {c.object, c.scale, c.offset});
        // The filter keeps only rows containing "Macro(", dropping titles and blank rows.
        const QStringList macros = d.run(WriteObjectLines).filter(QStringLiteral("Macro("));
        ASSERT_EQ(macros.size(), 1) << c.object;
        EXPECT_EQ(macros[0].toStdString(),
                  (QLatin1String(c.start) + QStringLiteral("10:0.0  020:0.0   10   ") + QLatin1String(c.scaleText)
                   + QStringLiteral("  ") + QLatin1String(c.orientation)
                   + QStringLiteral("  00  00  00  00  0   0     0  V2= 250") + QLatin1String(c.end))
                      .toStdString());
    }
}

// With the reference latitude set to S 10 D 0 M 0 S, the first coordinate is written with a minus
// sign, -10:0.0. For CHENE the flag after V2= 250 becomes 0.
TEST(Roads, TreeFlagIsZeroSouthOfTheEquator)
{
    Design d;
    setRow(d.doc.reference(), rows::reference::LATITUDE, {"S", "10", "D", "0", "M", "0", "S"});
    const int r = d.addRoad({{0, 0}, {10, 0}});
    setRow(d.rows(ObjectKind::Rte, r), rte::POLY3D, {"&CHENE", "1"});
    const QStringList macros = d.run(WriteObjectLines).filter(QStringLiteral("Macro("));
    ASSERT_EQ(macros.size(), 1);
    EXPECT_TRUE(macros[0].endsWith(QStringLiteral("V2= 250  0  )")));
    EXPECT_TRUE(macros[0].contains(QStringLiteral("  -10:0.0  ")));
}

TEST(Roads, SlopedSideSpacing)
{
    Design d;
    const int r = d.addRoad({{0, 0}, {30, 40}});
    setRow(d.rows(ObjectKind::Rte, r), rte::POLY3D, {"&T", "1"});
    setRow(d.rows(ObjectKind::Rte, r), rte::DISTANCE, {"10", "M"});
    // A side of 50 m at a slope of 4/3: objects every 10 m, at (6, 8), (12, 16)
    // ... (30, 40) itself; the orientation is |270 - atan(4/3)| = 217.
    const QStringList macros = d.run(WriteObjectLines).filter(QStringLiteral("Macro("));
    // Six rows: one at the start, then five 10 m steps along the 50 m side, a 3-4-5 triangle
    // scaled by ten.
    ASSERT_EQ(macros.size(), 6);
    // The side is straight, so every row carries the same scale text and orientation.
    for (const QString &m : macros)
        EXPECT_TRUE(m.contains(QStringLiteral("   0.25   217   "))) << m.toStdString();
}

// Three colours and three spacings make three variants, each chosen by a bit of variable 028C. Bit
// 0001 draws the plain MoveTo/DrawTo line for spacing 0; bits 0002 and 0004 draw DotLines. Over
// the 100 m line that is 10 dots at 10 m and 5 at 20 m. Colour 05 is set first, unguarded, then
// replaced by 06 or 07 when bit 0002 or 0004 is on. VRANGE 500 M appears as the 500 in Monitor3d.
TEST(Roads, PlainLineWithDottedVariants)
{
    Design d;
    const int r = d.addRoad({{-50, 0}, {50, 0}});
    PropertyTable &t = d.rows(ObjectKind::Rte, r);
    setRow(t, rte::COULEUR, {"05", "06", "07"});
    setRow(t, rte::ESPACEMENT, {"0", "M", "10", "M", "20", "M"});
    setRow(t, rte::VRANGE, {"500", "M"});
    expectLines(d.run(writeAllRoads), {
        "  ",
        ";       line  1",
        "  ",
        "Area(  5   10:0.0 020:0.0    20  )",
        "    RefPoint( 7  :TagPoly   1   10:0.0 020:0.0 V1= 20000  )",
        "Monitor3d( :TagPoly  -20000  20000  0  500 -20000  20000  )",
        "    LineColor(  05 F0  )",
        "    IfVarAnd(  :polyC1  028C  0002  )",
        "    LineColor(  06 F0  )",
        ":polyC1",
        "    IfVarAnd(  :polyD1  028C  0004  )",
        "    LineColor(  07 F0  )",
        ":polyD1",
        "    IfVarAnd(  :ligneA1  028C  0001  )",
        "    MoveTo(  -50 0 0  )  ; 1",
        "    DrawTo(  50 0 0  )  ; 2",
        ":ligneA1",
        "    IfVarAnd(  :ligneB1  028C  0002  )",
        "    DotLine(  -50 0 0   ; 1",
        "        50 0 0  10  ) ; 2",
        ":ligneB1",
        "    IfVarAnd(  :ligneC1  028C  0004  )",
        "    DotLine(  -50 0 0   ; 1",
        "        50 0 0  5  ) ; 2",
        ":ligneC1",
        ":TagPoly",
        "EndA",
    });
}

// With no row set, the road is a plain line. There is one MoveTo for the first point and one
// DrawTo for each of the other two points. No IfVarAnd guards are written, and with no VRANGE row
// there is no Monitor3d.
TEST(Roads, LineWithoutNightSpacingIsDrawnOnce)
{
    Design d;
    d.addRoad({{0, 0}, {10, 0}, {10, 10}});
    const QStringList lines = d.run(WriteLines);
    EXPECT_TRUE(lines.filter(QStringLiteral("IfVarAnd")).isEmpty());
    EXPECT_EQ(lines.filter(QStringLiteral("MoveTo(")).size(), 1);
    EXPECT_EQ(lines.filter(QStringLiteral("DrawTo(")).size(), 2);
    EXPECT_TRUE(lines.filter(QStringLiteral("Monitor3d")).isEmpty());
}

// A width of 1 m puts the road at scale .1 in RefPoint. The 10 m side is therefore written from
// -50 to 50 tenths around its centre, which lies 5 m east of the first point (020:0.00274, about
// 0.000547 per metre). V2= 10 matches the 10 m box.
TEST(Roads, NarrowColouredRoadIsWrittenAtScaleOneTenth)
{
    Design d;
    const int r = d.addRoad({{0, 0}, {10, 0}});
    setRow(d.rows(ObjectKind::Rte, r), rte::LARGEUR, {"1", "M"});
    expectLines(d.run(writeAllRoads), {
        "  ",
        ";       colored road 1",
        "  ",
        "Area(  5   10:0.0 020:0.00274    20  )",
        "    RefPoint( 7  :TagPoly   .1   10:0.0 020:0.00274 V1= 20000  V2= 10  )",
        "    IfVarAnd(  :TagPoly  028c  0001  )",
        ":TagRoad",
        "    SurfaceColor(  05 F0 )",
        "    SetVar(  033b  0  )",
        "    RoadStart(  5  -50  0  0  ) ; 1",
        "    RoadCont(  50  0  0  ) ; 2",
        ":TagPoly",
        "EndA",
    });
}

TEST(Roads, ColouredRoadForFs2000)
{
    Design d;
    // kFs2000 turns the start row into RRStart and the RefPoint kind from 7 into 2.
    d.settings.fsVersion = kFs2000;
    const int r = d.addRoad({{0, 0}, {10, 0}});
    setRow(d.rows(ObjectKind::Rte, r), rte::LARGEUR, {"8", "M"});
    setRow(d.rows(ObjectKind::Rte, r), rte::VRANGE, {"40", "KM"});
    const QStringList lines = d.run(WriteColouredRoads);
    // RRStart begins with kind 0, then 4, which is half of the 8 m width. The offsets follow at
    // scale 1: -5 0 0.
    EXPECT_TRUE(lines.contains(QStringLiteral("    RRStart( 0 4 -5 0 0 ) ; 1")));
    EXPECT_TRUE(lines.contains(QStringLiteral("    RoadCont(  5  0  0  ) ; 2")));
    // Both ranges are capped at 32767 in the vertical range line.
    EXPECT_TRUE(lines.contains(QStringLiteral("    Monitor3d( :TagPoly  -20000  20000  0  32767 -20000  20000  )")));
    // Only one RefPoint is written, of kind 2 at scale 1.
    EXPECT_TRUE(lines.filter(QStringLiteral("RefPoint( 2  :TagPoly   1  ")).size() == 1);
}

// For each road type and version, every row after RefPoint is compared. Under kFs98, ROUTE and
// FLEUVE are guarded by bit 0004 of 028c and use bitmaps veldr001 and veldr002; FLEUVE uses River
// rows. ROUTENUIT sets SurfaceColor 03 and has no guard. The FS2K types become RRStart with kinds
// 3, 2, 4 and 5 under kFs2000 or kCombatFs, and bitmap rows under kFs98 or kFs95. A type such as
// cobbles.bmp names its own bitmap.
TEST(Roads, TexturedRoadStarts)
{
    struct Case { const char *type; int fs; QStringList start; const char *next; };
    const Case cases[] = {
        {"ROUTE", kFs98, {"    IfVarAnd(  :TagRoad  028c  0004  )", "    Jump(  :TagPoly  )", ":TagRoad",
                          "    Bitmap(  veldr001.oav  0 0 0 0  )", "    RoadStart(  5  -5  0  0  ) ; 1"},
         "    RoadCont(  5  0  0  ) ; 2"},
        {"ROUTENUIT", kFs98, {"    SurfaceColor(  03 F0  )", "    Bitmap(  veldr001.oav  0 0 0 0  )",
                              "    RoadStart(  5  -5  0  0  ) ; 1"},
         "    RoadCont(  5  0  0  ) ; 2"},
        {"FLEUVE", kFs98, {"    IfVarAnd(  :TagRoad  028c  0004  )", "    Jump(  :TagPoly  )", ":TagRoad",
                           "    Bitmap(  veldr002.oav  0 0 0 0  )", "    RiverStart(  5  -5  0  0  ) ; 1"},
         "    RiverCont(  5  0  0  ) ; 2"},
        {"FS2KMINOR", kFs98, {"    Bitmap(  veldr001.oav  0 0 0 0  )", "    RoadStart(  5  -5  0  0  ) ; 1"},
         "    RoadCont(  5  0  0  ) ; 2"},
        {"FS2KMINOR", kFs2000, {"    RRStart( 3 5 -5 0 0 ) ; 1"}, "    RoadCont(  5  0  0  ) ; 2"},
        {"FS2KMAJOR", kCombatFs, {"    RRStart( 2 5 -5 0 0 ) ; 1"}, "    RoadCont(  5  0  0  ) ; 2"},
        {"FS2KRAIL", kFs2000, {"    RRStart( 4 5 -5 0 0 ) ; 1"}, "    RoadCont(  5  0  0  ) ; 2"},
        {"FS2KRIVER", kFs2000, {"    RRStart( 5 5 -5 0 0 ) ; 1"}, "    RoadCont(  5  0  0  ) ; 2"},
        {"FS2KRIVER", kFs95, {"    Bitmap(  veldr002.oav  0 0 0 0  )", "    RiverStart(  5  -5  0  0  ) ; 1"},
         "    RoadCont(  5  0  0  ) ; 2"},
        {"cobbles.bmp", kFs98, {"    Bitmap(  cobbles.bmp 0 0 0 0 )", "    RoadStart(  5  -5  0  0  ) ; 1"},
         "    RoadCont(  5  0  0  ) ; 2"},
    };
    for (const Case &c : cases) {
        Design d;
        d.settings.fsVersion = c.fs;
        const int r = d.addRoad({{0, 0}, {10, 0}});
        setRow(d.rows(ObjectKind::Rte, r), rte::LARGEUR, {"10", "M"});
        setRow(d.rows(ObjectKind::Rte, r), rte::TYPE, {c.type});
        // LAYER 16 goes into the rows before RefPoint, which are not compared here.
        setRow(d.rows(ObjectKind::Rte, r), rte::LAYER, {"16"});
        const QStringList lines = d.run(WriteTexturedRoads);
        // The comparison starts just after the first RefPoint, so the Area, LayerCall and Jump
        // rows before it are not checked.
        const qsizetype refPoint = lines.indexOf(lines.filter(QStringLiteral("RefPoint(")).value(0));
        ASSERT_GE(refPoint, 0) << c.type;
        QStringList expected = c.start;
        // Every case ends the same way: its continuation row, an empty surface, the TagPoly label,
        // Return and EndA.
        expected << QString::fromLatin1(c.next) << QStringLiteral("    StartSurface")
                 << QStringLiteral("    MoveTo( 0 0 0 )") << QStringLiteral("    EndSurface")
                 << QStringLiteral(":TagPoly") << QStringLiteral("    Return") << QStringLiteral("EndA");
        SCOPED_TRACE(c.type);
        expectLines(lines.mid(refPoint + 1), expected);
        EXPECT_TRUE(lines.contains(QStringLiteral(";       textured road 1")));
    }
}

// With no LAYER row, LayerCall uses 12, where the cases above set 16. The centre of the 5000 m
// road lies 2500 m east, giving 020:1.36826, the same 0.000547 per metre as on shorter roads.
TEST(Roads, TexturedRoadWithoutLayerUsesLayerTwelve)
{
    Design d;
    const int r = d.addRoad({{0, 0}, {5000, 0}});
    setRow(d.rows(ObjectKind::Rte, r), rte::LARGEUR, {"10", "M"});
    setRow(d.rows(ObjectKind::Rte, r), rte::TYPE, {"ROUTE"});
    const QStringList lines = d.run(WriteTexturedRoads);
    EXPECT_TRUE(lines.contains(QStringLiteral("    LayerCall(  :Taglayer  12  )")));
    EXPECT_TRUE(lines.contains(QStringLiteral("    Return")));
    // The box of the road is 5000 m long: no V2.
    EXPECT_EQ(lines.filter(QStringLiteral("RefPoint(")),
              QStringList{QStringLiteral("    RefPoint( 7  :TagPoly   1   10:0.0 020:1.36826 V1= 20000  )")});
}

// Four roads show which writer takes which road. With no width, the road is a line; with a width,
// a coloured road; with a width and POLY3D, only a line of objects, so there is no coloured road
// 3. Type TAXI with no width gives both a line and a taxiway. Titles keep writer order, so road 4
// appears twice, far apart. The regular expression keeps the title rows, which start with a
// semicolon and seven spaces.
TEST(Roads, WriterChoice)
{
    Design d;
    d.addRoad({{0, 0}, {10, 0}});                    // 1: a line
    const int coloured = d.addRoad({{0, 0}, {10, 0}});
    setRow(d.rows(ObjectKind::Rte, coloured), rte::LARGEUR, {"6", "M"});
    const int objects = d.addRoad({{0, 0}, {10, 0}});
    setRow(d.rows(ObjectKind::Rte, objects), rte::LARGEUR, {"6", "M"});
    setRow(d.rows(ObjectKind::Rte, objects), rte::POLY3D, {"&T", "1"});
    const int thinTaxi = d.addRoad({{0, 0}, {10, 0}});   // zero width: a line, and taxiway lights
    setRow(d.rows(ObjectKind::Rte, thinTaxi), rte::TYPE, {"TAXI"});
    const QStringList lines = d.run(writeAllRoads);
    const QStringList titles = lines.filter(QRegularExpression(QStringLiteral("^;       ")));
    expectLines(titles, {
        ";       line  1",
        ";       line  4",
        ";       colored road 2",
        ";       Taxiway Road 4",
        ";       line (of poly3d)  3",
    });
}

// Four lines of objects that could not end, or would be far too long, are each handled with a
// warning. The unit "miles" is reported like a spacing of 0. A spacing of 0.001 m over 1000 m
// would make 1,000,000 objects, past the limit of 100000.
TEST(Roads, ObjectLineInputThatWouldNeverEnd)
{
    Design d;
    const int zeroSpacing = d.addRoad({{0, 0}, {100, 0}});
    setRow(d.rows(ObjectKind::Rte, zeroSpacing), rte::POLY3D, {"&T", "1"});
    setRow(d.rows(ObjectKind::Rte, zeroSpacing), rte::DISTANCE, {"0", "M"});
    const int zeroSide = d.addRoad({{0, 0}, {0, 0}, {100, 0}});
    setRow(d.rows(ObjectKind::Rte, zeroSide), rte::POLY3D, {"&T", "1"});
    setRow(d.rows(ObjectKind::Rte, zeroSide), rte::DISTANCE, {"40", "M"});
    const int unknownUnit = d.addRoad({{0, 0}, {100, 0}});
    setRow(d.rows(ObjectKind::Rte, unknownUnit), rte::POLY3D, {"&T", "1"});
    setRow(d.rows(ObjectKind::Rte, unknownUnit), rte::DISTANCE, {"30", "miles"});
    const int tiny = d.addRoad({{0, 0}, {1000, 0}});
    setRow(d.rows(ObjectKind::Rte, tiny), rte::POLY3D, {"&T", "1"});
    setRow(d.rows(ObjectKind::Rte, tiny), rte::DISTANCE, {"0.001", "M"});

    const QStringList lines = d.run(WriteObjectLines);
    // Warnings alone leave failed unset.
    EXPECT_FALSE(d.failed);
    EXPECT_FALSE(lines.contains(QStringLiteral(";       line (of poly3d)  1")));
    EXPECT_FALSE(lines.contains(QStringLiteral(";       line (of poly3d)  3")));
    EXPECT_FALSE(lines.contains(QStringLiteral(";       line (of poly3d)  4")));
    // Road 2: the side of length 0 is skipped; the line still starts with an
    // object at its first point, then 40 and 80 m.
    EXPECT_EQ(lines.filter(QStringLiteral("Macro(")).size(), 3);
    // One message per road, in road order. Road 3, with its unknown unit, gets the same text as
    // road 1.
    expectLines(d.sink.texts(), {
        "Road 1: the spacing of its 3D objects is 0; the line of objects is not written.",
        "Road 2: the side from point 1 to point 2 has length 0 and gets no 3D objects.",
        "Road 3: the spacing of its 3D objects is 0; the line of objects is not written.",
        "Road 4: its spacing would place more than 100000 3D objects; the line of objects is not written.",
    });
    for (const Message &m : d.sink.messages)
        EXPECT_EQ(m.icon, MessageIcon::Warning);
}

// A design scale of 0 skips every road with exactly one message each, even though writeAllRoads
// runs four writers. Road 1, a line, and road 2, a line of objects, get the same text, and nothing
// at all is written.
TEST(Roads, ZeroDesignScaleSkipsEveryRoadWithAWarning)
{
    Design d;
    setRow(d.general(), rows::general::ECHELLE, {"0", "CM"});
    d.addRoad({{0, 0}, {10, 0}});
    const int objects = d.addRoad({{0, 0}, {10, 0}});
    setRow(d.rows(ObjectKind::Rte, objects), rte::POLY3D, {"&T", "1"});
    EXPECT_TRUE(d.run(writeAllRoads).isEmpty());
    expectLines(d.sink.texts(), {
        "Road 1 is not written: the design scale (ECHELLE) is 0.",
        "Road 2 is not written: the design scale (ECHELLE) is 0.",
    });
}

// A user macro path containing a space is refused as an error, unlike the warnings above. failed
// is set, and the only message carries the Error icon.
TEST(Roads, UserMacroPathThatTheSourceCannotCarryIsRefused)
{
    Design d;
    const int r = d.addRoad({{0, 0}, {10, 0}});
    setRow(d.rows(ObjectKind::Rte, r), rte::POLY3D, {"@/home/pilot/my macros/a.api", "1"});
    d.run(WriteObjectLines);
    EXPECT_TRUE(d.failed);
    ASSERT_EQ(d.sink.messages.size(), 1u);
    EXPECT_EQ(d.sink.messages[0].icon, MessageIcon::Error);
}
