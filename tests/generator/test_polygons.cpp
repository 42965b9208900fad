// Polygons: flat surfaces, edge lights and mountains, checked against texts
// written by hand from the polygon templates.

#include "GenTestSupport.h"

using namespace gentest;
namespace pol = veldrin::rows::pol;

TEST(Polygons, ConcavePolygonWithEdgeLights)
{
    Design d;
    // An arrow-head outline around the reference point: it turns both ways at
    // point 3. Lights on side 1 -> 2 (100 m) and on the closing side 4 -> 1.
    const int p = d.addPolygon({{-40, -40, 1}, {60, -40, 1}, {0, 0}, {-20, 80}});
    PropertyTable &t = d.rows(ObjectKind::Pol, p);
    // 0A is written as the plain surface colour, while 0B and 0C each follow their own IfVarAnd
    // test.
    setRow(t, pol::COULEUR, {"0a", "0b", "0c"});
    setRow(t, pol::DETAIL, {"DENSE"});
    // Dots are spread evenly along a side and rounded to whole units. The first side steps 16.67 m
    // from -40, giving -23, -7, 10, 27 and 43. The closing side steps by (-2.86, -17.14) from
    // (-20, 80), so its first dot, (-22.86, 62.86), is written as -23 0 63.
    expectLines(d.run(WritePolygons), {
        "  ",
        ";       polygon  1",
        "  ",
        "Area(  5   10:0.0 020:0.0    20  )",
        "IfVarRange( :  0346  3 4   )",
        "    LayerCall(  :Taglayer  8  )",
        "    Jump( : )",
        ":Taglayer  ",
        "    RefPoint( 7  :TagPoly   1   10:0.0 020:0.0 V1= 20000  )",
        "    SurfaceColor( 0A F0  )",
        "    IfVarAnd( :polyA1  028C  0002  )",
        "    SurfaceColor(  0B F0  )",
        ":polyA1",
        "    IfVarAnd( :polyB1  028C  0004  )",
        "    SurfaceColor( 0C F0 )",
        ":polyB1",
        "    Points( 1",
        "          -00040  0  -00040     ;  001",
        "          00060  0  -00040     ;  002",
        "          00000  0  00000     ;  003",
        "          -00020  0  00080     ;  004",
        "             )",
        "    ConcavePoly",
        "    StartSurface",
        "    MoveToPt( 1 )",
        "    DrawToPt( 2 3 4  )",
        "    EndSurface",
        "  ",
        ";       taxiway  1",
        "  ",
        "    LineColor( 02 F0  )",
        "    IfVarRange(  :Suite1  028c 0002 0004  )",
        "    LineColor( 11 F0  )",
        "    Brightness( 100  )",
        ":Suite1",
        // side 1 -> 2: 100 m / 20 m = 5, 6 parts, 5 lights
        "    Dot(  -23 0 -40 )  ; 2",
        "    Dot(  -7 0 -40 )  ; 2",
        "    Dot(  10 0 -40 )  ; 2",
        "    Dot(  27 0 -40 )  ; 2",
        "    Dot(  43 0 -40 )  ; 2",
        // closing side 4 -> 1: 121.7 m / 20 m = 6.08, 7 parts, 6 lights, numbered n + 1
        "    Dot(  -23 0 63 )  ; 5",
        "    Dot(  -26 0 46 )  ; 5",
        "    Dot(  -29 0 29 )  ; 5",
        "    Dot(  -31 0 11 )  ; 5",
        "    Dot(  -34 0 -6 )  ; 5",
        "    Dot(  -37 0 -23 )  ; 5",
        ":TagPoly",
        "    Return",
        "EndA",
    });
}

TEST(Polygons, EdgeLightsForFs2000AndTexturedPolygons)
{
    Design d;
    // With FS2000 and a texture, the taxiway block repeats RefPoint at the polygon's scale and
    // writes the dots inside the IfVarRange section, before :Suite1.
    d.settings.fsVersion = kFs2000;
    const int p = d.addPolygon({{0, 0}, {50, 0, 1}, {0, 50}});
    // The blanks around the texture name are trimmed, and its second cell, 2, is the scale that
    // appears in both RefPoint lines.
    setRow(d.rows(ObjectKind::Pol, p), pol::TEXTURE, {" grass.r8 ", "2"});
    const QStringList lines = d.run(WritePolygons);
    // Centre (17, 17); at scale 2 the side runs from (-8, -8) to (16, -8), 24
    // units, and 20 m are 10 units: 2.4 gives 1 + 2 = 3 parts.
    const qsizetype taxiway = lines.indexOf(QStringLiteral(";       taxiway  1"));
    ASSERT_GE(taxiway, 0);
    expectLines(lines.mid(taxiway - 1), {
        "  ",
        ";       taxiway  1",
        "  ",
        "    RefPoint( 7  :TagPoly   2   10:0.00918 020:0.0093 V1= 20000  )",
        "    IfVarRange(  :Suite1  028c 0002 0004  )",
        "    LineColor( 11 F0  )",
        "    Brightness( 100  )",
        "    Dot(  0 0 -8 )  ; 2",
        "    Dot(  8 0 -8 )  ; 2",
        ":Suite1",
        ":TagPoly",
        "    Return",
        "EndA",
    });
    // Bitmap and Smoothing(0) lie outside the compared block, so they are checked only for
    // presence.
    EXPECT_TRUE(lines.contains(QStringLiteral("    Bitmap( grass.r8  0 0 0 0  )")));
    EXPECT_TRUE(lines.contains(QStringLiteral("    Smoothing( 0 )")));
}

TEST(Polygons, MountainTopOnItsBase)
{
    Design d;
    // The third ALTITUDE cell, 1, set on the second polygon makes it the top of the first. The
    // ASSERT pins the base to number 1, which the header text names.
    const int base = d.addPolygon({{-100, -100}, {100, -100}, {100, 100}, {-100, 100}});
    const int top = d.addPolygon({{-50, -50}, {50, -50}, {50, 50}, {-50, 50}});
    // The 50 M becomes the Y column of the top's points, which are numbered from 101.
    setRow(d.rows(ObjectKind::Pol, top), pol::ALTITUDE, {"50", "M", "1"});
    setRow(d.rows(ObjectKind::Pol, top), pol::COULEUR, {"0b"});
    ASSERT_EQ(base, 1);
    // Side 1 -> 2 has its middle at (0, -100), equally near 101 and 102, so 101 is taken.
    expectLines(d.run(WritePolygons), {
        "  ",
        ";       polygon (mountain 1)",
        "  ",
        "Area(  5   10:0.0 020:0.0    20  )",
        "    PerspectiveCall(  :P0  )",
        "    Jump( : )",
        ":P0  ",
        "    Perspective",
        "    RefPoint( 7  :TagPoly   1   10:0.0 020:0.0 V1= 20000  )",
        "    VecPoints( a 1",
        "          -00100  0  -00100     ;  001",
        "          00100  0  -00100     ;  002",
        "          00100  0  00100     ;  003",
        "          -00100  0  00100     ;  004",
        "             )",
        "    VecPoints( a 101",
        "          -00050 50 -00050     ;  001",
        "          00050 50 -00050     ;  002",
        "          00050 50 00050     ;  003",
        "          -00050 50 00050     ;  004",
        "             )",
        ";       base faces ",
        "    ShadedColor(  0A F0  )",
        // each side with the top point nearest its middle (ties: the first)
        "    ShadedPoly( a   1  2  101 )",
        "    ShadedPoly( a   2  3  102 )",
        "    ShadedPoly( a   3  4  103 )",
        "    ShadedPoly( a  4 1  101 )",
        " ",
        // faces 101 102 103 101: two rises, one fall; the fall walks up past 104
        "    ShadedPoly( a   102  101  2 )",
        "    ShadedPoly( a   103  102  3 )",
        "    ShadedPoly( a   104  103  4 )",
        "    ShadedPoly( a   101  104  4 )",
        " ",
        ";       top face  1",
        "    ShadedColor(  0B F0  )",
        "    ShadedPoly( au   101  102  103  104  )",
        ":TagPoly",
        "    Return",
        "EndA",
    });
}

TEST(Polygons, TexturedMountainRepeatsItsBitmapBeforeEachFace)
{
    Design d;
    // The base is polygon 1, so the rows of polygon 1 below address it directly.
    d.addPolygon({{-100, -100}, {100, -100}, {0, 100}});
    const int top = d.addPolygon({{-10, -10}, {10, -10}, {0, 10}});
    // With a texture, each base face is a Poly preceded by its own Bitmap line, in place of a
    // ShadedPoly.
    setRow(d.rows(ObjectKind::Pol, 1), pol::TEXTURE, {"rock.r8", "1"});
    setRow(d.rows(ObjectKind::Pol, top), pol::TEXTURE, {"snow.r8", "1"});
    setRow(d.rows(ObjectKind::Pol, top), pol::ALTITUDE, {"100", "FT", "1"});
    setRow(d.rows(ObjectKind::Pol, top), pol::COULEUR, {"0b", "0c", "0d"});
    const QStringList lines = d.run(WritePolygons);
    // The height is 30.48 m, rounded halves away: 30. Centre (0, -33).
    EXPECT_TRUE(lines.contains(QStringLiteral("          -00010 30 00023     ;  001")));
    const qsizetype faces = lines.indexOf(QStringLiteral(";       base faces "));
    ASSERT_GE(faces, 0);
    expectLines(lines.mid(faces + 1, 7), {
        "    Smoothing( 1 )",
        "    Bitmap(  rock.r8  0 0 0 0  )",
        "    Poly( a   1  2  101 )",
        "    Bitmap(  rock.r8  0 0 0 0  )",
        "    Poly( a   2  3  102 )",
        "    Bitmap(  rock.r8  0 0 0 0  )",
        "    Poly( a  3 1  101 )",
    });
    const qsizetype topFace = lines.indexOf(QStringLiteral(";       top face  1"));
    ASSERT_GE(topFace, 0);
    // The Smoothing(0) two lines above the top-face header closes the smoothing of the base faces.
    EXPECT_EQ(lines[topFace - 2], QStringLiteral("    Smoothing( 0 )"));
    expectLines(lines.mid(topFace + 1), {
        "    Smoothing( 1 )",
        "    Bitmap(  snow.r8  0 0 0 0  )",
        "    Poly( au   101  102  103  )",
        "    Smoothing(0) ",
        ":TagPoly",
        "    Return",
        "EndA",
    });
    // No separate polygon 2 block is written; the top appears only inside its mountain.
    EXPECT_FALSE(lines.contains(QStringLiteral(";       polygon  2")));
}

TEST(Polygons, MountainFillWhenTheTopRingRunsBackwards)
{
    Design d;
    // A pentagon base and a top whose nearest points give the faces 101, 104,
    // 103, 102, 102: the numbers mostly fall along the base, and the rise from
    // 101 to 104 is closed by walking down the ring through 105.
    d.addPolygon({{0, -100}, {95, -31}, {59, 81}, {-59, 81}, {-95, -31}});
    const int top = d.addPolygon({{25, -13}, {0, 8}, {16, 28}, {26, -6}, {15, 20}});
    // 20 M with the third cell 1 pairs the five-point top with the pentagon.
    setRow(d.rows(ObjectKind::Pol, top), pol::ALTITUDE, {"20", "M", "1"});
    const QStringList lines = d.run(WritePolygons);
    const qsizetype faces = lines.indexOf(QStringLiteral(";       base faces "));
    ASSERT_GE(faces, 0);
    // mid(faces + 2, 11) skips the header and the ShadedColor line, and covers five base faces,
    // the separator and five fill faces.
    expectLines(lines.mid(faces + 2, 11), {
        "    ShadedPoly( a   1  2  101 )",
        "    ShadedPoly( a   2  3  104 )",
        "    ShadedPoly( a   3  4  103 )",
        "    ShadedPoly( a   4  5  102 )",
        "    ShadedPoly( a  5 1  102 )",
        " ",
        "    ShadedPoly( a   105  101  2 )",
        "    ShadedPoly( a   104  105  2 )",
        "    ShadedPoly( a   103  104  3 )",
        "    ShadedPoly( a   102  103  4 )",
        "    ShadedPoly( a   101  102  1 )",
    });
    // The fill ends with the blank separator directly after its fifth face.
    EXPECT_EQ(lines[faces + 13], QStringLiteral(" "));
}

TEST(Polygons, MountainPairsMustHaveTheSameNumberOfPoints)
{
    Design d;
    d.addPolygon({{0, 0}, {10, 0}, {0, 10}, {5, 5}});
    const int top = d.addPolygon({{1, 1}, {2, 1}, {1, 2}});
    setRow(d.rows(ObjectKind::Pol, top), pol::ALTITUDE, {"10", "M", "1"});
    // A four-point base under a three-point top fails the check, with one Error message naming
    // both polygon numbers.
    EXPECT_FALSE(CheckMountainPolygons(d.doc, d.sink));
    ASSERT_EQ(d.sink.messages.size(), 1u);
    EXPECT_EQ(d.sink.messages[0].text, QStringLiteral("Mountain polygons 1 and 2 must have the same amount of points."));
    EXPECT_EQ(d.sink.messages[0].title, QStringLiteral("Veldrin Version 2.6 Build 82 Error"));
    EXPECT_EQ(d.sink.messages[0].icon, MessageIcon::Error);

    // Once the top also has four points, the pair passes.
    d.setPoints(ObjectKind::Pol, top, {{1, 1}, {2, 1}, {1, 2}, {2, 2}});
    EXPECT_TRUE(CheckMountainPolygons(d.doc, d.sink));
}

TEST(Polygons, TriangleAndSinglePointNeverConcave)
{
    Design d;
    d.addPolygon({{0, 0}, {100, 0}, {0, 100}});
    d.addPolygon({{5, 5}});
    d.addPolygon({{0, 0}, {100, 0}, {100, 100}, {0, 100}});   // a convex square
    // The triangle's DrawToPt lists points 2 and 3 and the single point's lists none; neither
    // polygon, nor the convex square, is written with ConcavePoly.
    const QStringList lines = d.run(WritePolygons);
    EXPECT_FALSE(lines.contains(QStringLiteral("    ConcavePoly")));
    EXPECT_TRUE(lines.contains(QStringLiteral("    DrawToPt( 2 3  )")));
    EXPECT_TRUE(lines.contains(QStringLiteral("    DrawToPt(  )")));
}

TEST(Polygons, LargeOutlineIsWrittenAtScaleTen)
{
    Design d;
    // The outline spans 80000 m, and at scale 10 every coordinate is divided by 10: x ±40000 gives
    // ±4000, and z 0 - 333.33 gives -33.
    d.addPolygon({{-40000, 0}, {40000, 0}, {0, 1000}});
    const QStringList lines = d.run(WritePolygons);
    EXPECT_TRUE(lines.filter(QStringLiteral("RefPoint( 7  :TagPoly   10  ")).size() == 1);
    EXPECT_TRUE(lines.contains(QStringLiteral("          -04000  0  -00033     ;  001")));
    EXPECT_TRUE(lines.contains(QStringLiteral("          04000  0  -00033     ;  002")));
}

TEST(Polygons, EdgeLightCounts)
{
    struct Case { double length; int dots; };
    // Lights are one fewer than the parts, and the parts are the whole part of length / 20 m plus
    // one: 50 m gives 2.5, so 3 parts and 2 lights; 100 m gives 6 parts and 5 lights. Sides of 5
    // m, and even of 0 m, still get one light.
    const Case cases[] = {{50, 2}, {5, 1}, {0, 1}, {100, 5}};
    for (const Case &c : cases) {
        Design d;
        d.addPolygon({{0, 0}, {c.length, 0, 1}, {0, 30}});
        EXPECT_EQ(d.run(WritePolygons).filter(QStringLiteral("    Dot(  ")).size(), c.dots) << c.length;
    }
    Design d;
    d.addPolygon({{0, 0}, {50, 0, 1}, {0, 30}});
    const QStringList dots = d.run(WritePolygons).filter(QStringLiteral("    Dot(  "));
    // centre (17, 10): the side runs from (-17, -10) to (33, -10); thirds at -0.33 and 16.33
    expectLines(dots, {"    Dot(  0 0 -10 )  ; 2", "    Dot(  16 0 -10 )  ; 2"});
}

TEST(Polygons, LayerAndCompatibilityDecideTheReturn)
{
    // layerCall is the single LayerCall line expected, or null for none, and returns tells whether
    // a Return line is written.
    struct Case { const char *layer; const char *compatible; const char *layerCall; bool returns; };
    const Case cases[] = {
        {"0", "", nullptr, false},
        {"", "", nullptr, false},
        {"0", "europe1", "    LayerCall(  :Taglayer  17  )", true},
        {"0", "33", "    LayerCall(  :Taglayer  33  )", true},
        {"8", "", "    LayerCall(  :Taglayer  8  )", true},
    };
    // Layer 0 or an empty layer with no compatibility gives no LayerCall and no Return.
    // Compatibility "europe1" calls layer 17, "33" calls 33, and layer 8 alone calls 8. Every case
    // still ends with EndA.
    for (const Case &c : cases) {
        Design d;
        setRow(d.general(), rows::general::COMPATIBLE, {c.compatible});
        const int p = d.addPolygon({{0, 0}, {10, 0}, {0, 10}});
        setRow(d.rows(ObjectKind::Pol, p), pol::LAYER, {c.layer});
        const QStringList lines = d.run(WritePolygons);
        const QStringList calls = lines.filter(QStringLiteral("LayerCall"));
        if (c.layerCall)
            EXPECT_EQ(calls, QStringList{QString::fromLatin1(c.layerCall)}) << c.layer << c.compatible;
        else
            EXPECT_TRUE(calls.isEmpty()) << c.layer;
        EXPECT_EQ(lines.contains(QStringLiteral("    Return")), c.returns) << c.layer << c.compatible;
        EXPECT_EQ(lines.last(), QStringLiteral("EndA"));
    }
}

TEST(Polygons, UnplaceableInputIsSkippedWithAWarning)
{
    Design d;
    // The empty polygon is skipped with a warning but keeps its number, so the next polygon is
    // still written as polygon 2.
    d.addPolygon({});
    d.addPolygon({{0, 0}, {10, 0}, {0, 10}});
    QStringList lines = d.run(WritePolygons);
    EXPECT_FALSE(lines.contains(QStringLiteral(";       polygon  1")));
    EXPECT_TRUE(lines.contains(QStringLiteral(";       polygon  2")));
    ASSERT_EQ(d.sink.messages.size(), 1u);
    EXPECT_EQ(d.sink.messages[0].text, QStringLiteral("Polygon 1 has no points and is not written."));

    Design zero;
    // A general scale of 0 CM leaves nothing to place: no lines are written and one warning is
    // raised.
    setRow(zero.general(), rows::general::ECHELLE, {"0", "CM"});
    zero.addPolygon({{0, 0}, {10, 0}, {0, 10}});
    EXPECT_TRUE(zero.run(WritePolygons).isEmpty());
    ASSERT_EQ(zero.sink.messages.size(), 1u);
    EXPECT_TRUE(zero.sink.messages[0].text.startsWith(QStringLiteral("Polygon 1 is not written")));
    EXPECT_EQ(zero.sink.messages[0].icon, MessageIcon::Warning);

    Design dense;   // a spacing of a millionth of a metre would write millions of lights
    const int p = dense.addPolygon({{0, 0}, {1000, 0, 1}, {0, 10}});
    // 1000 m at 0.000001 m spacing would make a thousand million parts. The side is refused with a
    // warning naming it, from point 1 to point 2, and no Dot is written.
    setRow(dense.rows(ObjectKind::Pol, p), pol::SPACING, {"0.000001", "M"});
    EXPECT_TRUE(dense.run(WritePolygons).filter(QStringLiteral("Dot(")).isEmpty());
    ASSERT_EQ(dense.sink.messages.size(), 1u);
    EXPECT_TRUE(dense.sink.messages[0].text.startsWith(QStringLiteral("Polygon 1: the side from point 1 to point 2")));
}

TEST(Polygons, TextureNameThatTheSourceCannotCarryIsRefused)
{
    Design d;
    const int p = d.addPolygon({{0, 0}, {10, 0}, {0, 10}});
    setRow(d.rows(ObjectKind::Pol, p), pol::TEXTURE, {"my grass.r8", "1"});
    // The returned lines are not checked; only the failure and its message are.
    d.run(WritePolygons);
    // Unlike the warnings above, a blank inside the texture name fails the whole run, and the
    // message quotes the name.
    EXPECT_TRUE(d.failed);
    ASSERT_EQ(d.sink.messages.size(), 1u);
    EXPECT_TRUE(d.sink.messages[0].text.contains(QStringLiteral("\"my grass.r8\"")));
}
