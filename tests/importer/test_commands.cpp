// Each command of a source, read into a design.

#include "ImportFixture.h"

#include "importer/ImportAngle.h"
#include "model/Catalogue.h"
#include "model/Numbers.h"
#include "model/Version.h"

#include <cmath>

using namespace veldrin;
using namespace importtest;
namespace r = veldrin::rows;

namespace {

// Reference of the fixture: N48:30 E002:00.
constexpr double kNorthMinute = 1852.0;  // trunc(60 x 30.8696)

// Adds helpers that turn a local offset in metres into the latitude and longitude texts LocalToGeo
// gives for the fixture's reference (N48:30 E002:00). Tests use them to place runways, ILS and
// markers at known distances instead of writing angles by hand.
class Commands : public ImportTest
{
protected:
    // Latitude and longitude texts of a local position, as the generator writes them.
    QString latAt(double y) const { return LocalToGeo(0, y, doc.derived.reference).latitudeSigned; }
    // y defaults to 0, the reference latitude. Tests that place a point north or south of it pass
    // the same y they give to latAt, as in lonAt(20000, 20000) beside latAt(20000).
    QString lonAt(double x, double y = 0) const { return LocalToGeo(x, y, doc.derived.reference).longitudeSigned; }
};

} // namespace

TEST_F(Commands, AnEmptySourceImportsNothing)
{
    // An empty list makes importMore send no bytes, because the closing CR LF is added only when
    // there are lines; the import must still complete.
    EXPECT_EQ(import({}), ImportOutcome::Completed);
    // The first comment row records the file name importMore passes, so it appears even when
    // nothing is read.
    EXPECT_EQ(doc.general().text(r::general::COMMENT1, 1), "Import of TORVEX file: test.tvx");
    // Checking every kind in AllObjectKinds proves no object of any kind was created, not only the
    // common ones.
    for (ObjectKind kind : AllObjectKinds)
        EXPECT_EQ(count(kind), 0);
    EXPECT_TRUE(sink.messages.empty());
    // The progress text names the file, and the range ends at 3000. The last value reported must
    // reach that end even for an empty source.
    EXPECT_EQ(progress.text, "Loading TORVEX: test.tvx");
    EXPECT_EQ(progress.maximum, 3000);
    ASSERT_FALSE(progress.values.empty());
    EXPECT_EQ(progress.values.back(), 3000);
}

TEST_F(Commands, MagneticVariationOfACommentLine)
{
    // The magnetic variation is taken from a comment line, which starts with ';', not from a
    // command.
    EXPECT_EQ(import({";  MagVar = -2"}, ImportTarget::NewDesign), ImportOutcome::Completed);
    // The scene table keeps the number in column 1 and the unit letter in column 2.
    EXPECT_EQ(doc.scene().number(r::scene::CORMAG, 1), -2.0);
    EXPECT_EQ(doc.scene().text(r::scene::CORMAG, 2), "d");
    // The state keeps the variation for later commands. Runway headings are corrected by it, for
    // example 87 + (-2) = 85 in the RunwayData test.
    EXPECT_EQ(state.magneticVariation, -2.0);
}

// Points spans several lines up to a closing ')' on a line of its own. Each triple is x, a middle
// value, then y: "10 0 20" becomes LocalPoint{10, 20, 0}.
TEST_F(Commands, AreaWithAPointListGivesAPolygon)
{
    import({"Area( 5 48:30.0 002:00.0 22 )", "    Points( 1", "      10 0 20", "      30 0 40", "     -50 0 60",
            "             )", "EndA"});
    ASSERT_EQ(count(ObjectKind::Pol), 1);
    EXPECT_EQ(doc.pointCount(ObjectKind::Pol, 1), 3);
    // The Area's last argument, 22, becomes the polygon's range, with the unit KM.
    EXPECT_EQ(text(ObjectKind::Pol, 1, r::pol::RANGE, 1), "22");
    EXPECT_EQ(text(ObjectKind::Pol, 1, r::pol::RANGE, 2), "KM");
    // With no RefPoint, source units are taken one to one. The Area lies on the reference itself,
    // so the triple's values land unchanged as metres.
    EXPECT_EQ(doc.point(ObjectKind::Pol, 1, 1), (LocalPoint{10, 20, 0}));
    EXPECT_EQ(doc.point(ObjectKind::Pol, 1, 3), (LocalPoint{-50, 60, 0}));
    // The rows below are what a polygon gets when the Area sets no colour, bitmap, layer or detail
    // range.
    EXPECT_EQ(text(ObjectKind::Pol, 1, r::pol::COULEUR), "0");
    EXPECT_EQ(text(ObjectKind::Pol, 1, r::pol::TEXTURE, 1), "");
    EXPECT_EQ(text(ObjectKind::Pol, 1, r::pol::TEXTURE, 2), "1");
    EXPECT_EQ(text(ObjectKind::Pol, 1, r::pol::CLTAXI, 1), "02");
    EXPECT_EQ(text(ObjectKind::Pol, 1, r::pol::CLTAXI, 2), "11");
    EXPECT_EQ(text(ObjectKind::Pol, 1, r::pol::ALTITUDE, 2), "KM");
    EXPECT_EQ(text(ObjectKind::Pol, 1, r::pol::LAYER), "0");
    EXPECT_EQ(text(ObjectKind::Pol, 1, r::pol::DETAIL), "VERYSPARSE");
    EXPECT_EQ(text(ObjectKind::Pol, 1, r::pol::SPACING), "");
    // Any import that adds objects marks the design as modified.
    EXPECT_TRUE(doc.modified);
}

// In this case the detail comes from the IfVarRange limits (1 4 gives SPARSE), the layer from
// LayerCall, and the scale and origin from RefPoint.
TEST_F(Commands, PolygonAreaSettingsAndReferencePoint)
{
    import({"Area( 5 48:31.0 002:00.0 30 )", "IfVarRange( : 0346 1 4 )", "    LayerCall(  :Taglayer  8  )",
            "    Jump( : )", ":Taglayer", "    RefPoint( 7 :TagPoly 0.1 48:31.0 002:00.0 V1= 30000 )",
            "    Bitmap( grass.bmp  0 0 0 0  )", "    SurfaceColor( 03 F0 )", "    Points( 1",
            "  100 0 200", "  -100 0 200", "  0 0 -300 )", "EndA"});
    ASSERT_EQ(count(ObjectKind::Pol), 1);
    // The second argument of LayerCall, 8, becomes the polygon's layer.
    EXPECT_EQ(text(ObjectKind::Pol, 1, r::pol::LAYER), "8");
    EXPECT_EQ(text(ObjectKind::Pol, 1, r::pol::DETAIL), "SPARSE");
    // The bitmap name is stored in upper case.
    EXPECT_EQ(text(ObjectKind::Pol, 1, r::pol::TEXTURE), "GRASS.BMP");
    // The SurfaceColor value 03 is stored without its leading zero.
    EXPECT_EQ(text(ObjectKind::Pol, 1, r::pol::COULEUR), "3");
    // Source units times the reference point's scale, around the reference point.
    EXPECT_EQ(doc.point(ObjectKind::Pol, 1, 1), (LocalPoint{10, kNorthMinute + 20, 0}));
    // Negative source y works the same way: -300 x 0.1 = -30 metres south of the reference point.
    EXPECT_EQ(doc.point(ObjectKind::Pol, 1, 3), (LocalPoint{0, kNorthMinute - 30, 0}));
}

// A point list whose middle values are not all zero (0 and 80 here) is read as a 3D object. This
// area produces no polygon.
TEST_F(Commands, APointListWithHeightsGivesA3DObject)
{
    import({"Area(  b  48:30.5  002:00.0  30   )", "    RefPoint(  7  :S1  0.1 48:30.5  002:00.0  V1= 20000  V2= 250  )",
            "    RotatedCall(  :R0  000 000 120  )", "    Points(  0", "       -100  0  50", "       -100  80  50",
            "        100  80 -50", "     )", "EndA"});
    ASSERT_EQ(count(ObjectKind::Pol), 0);
    ASSERT_EQ(count(ObjectKind::P3d), 1);
    EXPECT_EQ(text(ObjectKind::P3d, 1, r::p3d::TYPE), "&hangar1");
    EXPECT_EQ(number(ObjectKind::P3d, 1, r::POSX), 0);
    // 48:30.5 lies 30 arc-seconds north of the reference. The position is those seconds in metres,
    // truncated to whole metres.
    EXPECT_EQ(number(ObjectKind::P3d, 1, r::POSY), std::trunc(30 * kMetresPerLatitudeSecond));
    EXPECT_EQ(number(ObjectKind::P3d, 1, r::p3d::LONGUEUR), 10);
    EXPECT_EQ(number(ObjectKind::P3d, 1, r::p3d::LARGEUR), 5);
    EXPECT_EQ(text(ObjectKind::P3d, 1, r::p3d::HAUTEUR, 1), "20");
    EXPECT_EQ(text(ObjectKind::P3d, 1, r::p3d::HAUTEUR, 3), "40");
    EXPECT_EQ(text(ObjectKind::P3d, 1, r::p3d::TAILLE), "1");
    EXPECT_EQ(text(ObjectKind::P3d, 1, r::p3d::ORIENTATION), "30");
    EXPECT_EQ(text(ObjectKind::P3d, 1, r::p3d::RANGE, 1), "20");
    EXPECT_EQ(text(ObjectKind::P3d, 1, r::p3d::ALTITUDE, 2), "M");
    EXPECT_EQ(text(ObjectKind::P3d, 1, r::p3d::DETAIL), "VERYSPARSE");
    // The object is matched to a catalogue macro, and its cached class says so.
    EXPECT_EQ(doc.object(ObjectKind::P3d, 1)->cache.typeClass, kCatalogueClassMacro);
}

// RoadMoveTo opens a road at (0,0). Each RoadLineTo triple, including ones continued on the next
// line, adds a point: (0,0), (10,10), (20,20), (30,30) gives 4 points.
TEST_F(Commands, RoadLineToCommandsMakeOneRoad)
{
    import({"Area( 5 48:30.0 002:00.0 10 )", "RoadMoveTo( 12 0 0 0 )", "RoadLineTo( 10 0 10 )",
            "RoadLineTo( 20 0 20", "   30 0 30 )", "EndA"});
    ASSERT_EQ(count(ObjectKind::Rte), 1);
    EXPECT_EQ(doc.pointCount(ObjectKind::Rte, 1), 4);
    EXPECT_EQ(doc.point(ObjectKind::Rte, 1, 4), (LocalPoint{30, 30, 0}));
    EXPECT_EQ(text(ObjectKind::Rte, 1, r::rte::LARGEUR, 1), "10");
    EXPECT_EQ(text(ObjectKind::Rte, 1, r::rte::LARGEUR, 2), "M");
    EXPECT_EQ(text(ObjectKind::Rte, 1, r::rte::TYPE), "ROUTE");
    EXPECT_EQ(text(ObjectKind::Rte, 1, r::rte::DISTANCE), "100");
    EXPECT_EQ(text(ObjectKind::Rte, 1, r::rte::ESPACEMENT, 6), "M");
    EXPECT_EQ(text(ObjectKind::Rte, 1, r::rte::RANGE), "40");
    EXPECT_EQ(text(ObjectKind::Rte, 1, r::rte::COULEUR), "");
    EXPECT_EQ(text(ObjectKind::Rte, 1, r::rte::DETAIL), "VERYSPARSE");
}

// SurfaceColor closes road 1 after two points. The RoadLineTo that follows has no open road and
// adds nothing. The taxi pair makes road 2, and the last RoadLineTo is a different command, so it
// closes the taxi road instead of extending it.
TEST_F(Commands, AnyOtherCommandClosesTheRoad)
{
    import({"Area( 5 48:30.0 002:00.0 10 )", "RoadMoveTo( 12 0 0 0 )", "RoadLineTo( 10 0 10 )",
            "SurfaceColor( 03 F0 )", "RoadLineTo( 20 0 20 )", "TaxiMoveTo( 12 5 0 5 )", "TaxiLineTo( 6 0 6 )",
            "RoadLineTo( 7 0 7 )", "EndA"});
    ASSERT_EQ(count(ObjectKind::Rte), 2);
    EXPECT_EQ(doc.pointCount(ObjectKind::Rte, 1), 2);
    EXPECT_EQ(doc.pointCount(ObjectKind::Rte, 2), 2);
    // TaxiMoveTo's triple "5 0 5" gives the first point (5,5).
    EXPECT_EQ(doc.point(ObjectKind::Rte, 2, 1), (LocalPoint{5, 5, 0}));
}

TEST_F(Commands, RoadTypeFollowsTheBitmap)
{
    struct Case { const char *bitmap; const char *colour; const char *type; };
    const Case cases[] = {{"veldr001.oav", "03", "ROUTENUIT"}, {"veldr001.oav", "05", "ROUTE"},
                          {"veldr002.oav", "03", "FLEUVE"}, {"other.bmp", "03", "ROUTE"}};
    // Each case clears the design first, and import calls state.begin again, so each road is read
    // on its own.
    for (const Case &c : cases) {
        ClearDocument(doc);
        import({"Area( 5 48:30.0 002:00.0 10 )", QStringLiteral("SurfaceColor( %1 F0 )").arg(c.colour),
                 QStringLiteral("Bitmap( %1 0 0 0 0 )").arg(c.bitmap), "RoadMoveTo( 12 0 0 0 )",
                 "RoadLineTo( 10 0 10 )", "EndA"});
        ASSERT_EQ(count(ObjectKind::Rte), 1) << c.bitmap;
        // The road type depends on the bitmap and the colour together: the same veldr001.oav gives
        // ROUTENUIT with 03 but ROUTE with 05.
        EXPECT_EQ(text(ObjectKind::Rte, 1, r::rte::TYPE), c.type) << c.bitmap << " " << c.colour;
    }
}

TEST_F(Commands, BuildingFromItsFrame)
{
    import({"Area(  5  48:30.5  002:00.0  10  )", "    IfVarRange(  :  0346  2  4  )",
            "    RefPoint(  7  :S1  1  48:30.5  002:00.0 V1= 10000  V2=  112  )", "    RotatedCall(  :R0  000 000 30   )",
            "    Building(    0  0  0  3  100  50  1D 01FF  )", "EndA", "Area(  5  48:30.0  002:00.0  10  )",
            "    RotatedCall(  :R0  000 000 90   )", "    Building(    0  0  0  2  20  10  5 FFFF  )", "EndA"});
    // Each Area holding a Building gives one building.
    ASSERT_EQ(count(ObjectKind::Bat), 2);
    // The type is the building's hex code written as five binary digits. 1D is 29, which is 11101;
    // 5 gives 00101.
    EXPECT_EQ(text(ObjectKind::Bat, 1, r::bat::TYPE), "11101");
    EXPECT_EQ(text(ObjectKind::Bat, 1, r::bat::ORIENTATION), "300");
    EXPECT_EQ(text(ObjectKind::Bat, 1, r::bat::LONGUEUR), "100");
    EXPECT_EQ(text(ObjectKind::Bat, 1, r::bat::LARGEUR), "50");
    // The fourth Building argument, 3, becomes the height.
    EXPECT_EQ(text(ObjectKind::Bat, 1, r::bat::HAUTEUR), "3");
    EXPECT_EQ(text(ObjectKind::Bat, 1, r::bat::DETAIL), "NORMAL");
    EXPECT_EQ(text(ObjectKind::Bat, 1, r::bat::ALTITUDE, 2), "M");
    EXPECT_EQ(number(ObjectKind::Bat, 1, r::POSY), std::trunc(30 * kMetresPerLatitudeSecond));
    // The length is also held in the object's cache, not only in its row.
    EXPECT_EQ(doc.object(ObjectKind::Bat, 1)->cache.length, 100);
    EXPECT_EQ(text(ObjectKind::Bat, 2, r::bat::TYPE), "00101");
    EXPECT_EQ(text(ObjectKind::Bat, 2, r::bat::ORIENTATION), "0");
    // The area's reference point (no RefPoint in the second area: the last one read).
    EXPECT_EQ(number(ObjectKind::Bat, 2, r::POSY), std::trunc(30 * kMetresPerLatitudeSecond));
}

TEST_F(Commands, MacroOfACatalogueObject)
{
    import({"Macro(  C:\\VELDRIN\\API\\HANGAR1.API  48:31.0  002:00.0   30  0.1  45  03  00  00  00  20000  0  3   V2= 250  1  )",
            "Macro( /opt/veldrin/api/hangar1.api 48:30.0 002:00.0 )"});
    ASSERT_EQ(count(ObjectKind::P3d), 2);
    // The type is the macro's file name without folder and extension, upper-cased and marked with
    // '&'. This works for a Windows path like this one.
    EXPECT_EQ(text(ObjectKind::P3d, 1, r::p3d::TYPE), "&HANGAR1");
    EXPECT_EQ(number(ObjectKind::P3d, 1, r::POSY), kNorthMinute);
    // V2= 250 gives the same scale of 1 as the 3D object test.
    EXPECT_EQ(text(ObjectKind::P3d, 1, r::p3d::TAILLE), "1");  // V2= 250 is a scale of 1
    EXPECT_EQ(text(ObjectKind::P3d, 1, r::p3d::ORIENTATION), "45");
    EXPECT_EQ(text(ObjectKind::P3d, 1, r::p3d::COULEUR), "3");
    EXPECT_EQ(text(ObjectKind::P3d, 1, r::p3d::RANGE, 1), "30");
    EXPECT_EQ(text(ObjectKind::P3d, 1, r::p3d::RANGE, 2), "KM");
    EXPECT_EQ(text(ObjectKind::P3d, 1, r::p3d::HAUTEUR), "0");
    EXPECT_EQ(text(ObjectKind::P3d, 1, r::p3d::DETAIL), "DENSE");
    const auto footprint = CatalogueFootprint(u"&HANGAR1");
    ASSERT_TRUE(footprint);
    // The length comes from the catalogue footprint of &HANGAR1, not from the source.
    EXPECT_EQ(number(ObjectKind::P3d, 1, r::p3d::LONGUEUR), footprint->length);
    // Defaults of the optional values.
    EXPECT_EQ(text(ObjectKind::P3d, 2, r::p3d::RANGE), "6");
    EXPECT_EQ(text(ObjectKind::P3d, 2, r::p3d::TAILLE), "1");
    EXPECT_EQ(text(ObjectKind::P3d, 2, r::p3d::ORIENTATION), "0");
    EXPECT_EQ(text(ObjectKind::P3d, 2, r::p3d::DETAIL), "NORMAL");
}

// A .BGL file, an unknown .API and a name absent from the catalogue are all dropped without any
// message.
TEST_F(Commands, MacrosOutsideTheCatalogueAreSkipped)
{
    import({"Macro( C:\\SCENERY\\HOUSE.BGL 48:30 002:00 )", "Macro( C:\\SCENERY\\NOSUCH.API 48:30 002:00 )",
            "Macro( veldrati.api 48:30 002:00 )"});
    EXPECT_EQ(count(ObjectKind::P3d), 0);
    EXPECT_TRUE(sink.messages.empty());
}

// Each RunwayData key sits on its own line until ')'. The key Unknown is ignored, and because the
// target is a new design, Alt sets the scene altitude.
TEST_F(Commands, RunwayData)
{
    import({";  MagVar = -2", "RunwayData(   48:30.0 002:00.0", "      Alt        100", "      Heading     87",
            "      Length      6562", "      Width       148", "      Markers     7F", "      Id          09L",
            "      Surface     1", "      Lights      3", "      ThrLightsN  04", "      VasiBarsN   2",
            "      VasiSlopeN  3", "      VasiSpaceN  40", "      VasiDistN   2000", "      VasiSideN   R60",
            "      AprLN       3", "      StrobesN    2", "      ThrOffN     328", "      ExtF        164",
            "      Unknown     5", "      )"},
           ImportTarget::NewDesign);
    ASSERT_EQ(count(ObjectKind::Pis), 1);
    using namespace r::pis;
    EXPECT_EQ(doc.scene().text(r::scene::ALTITUDE, 1), "100");
    EXPECT_EQ(doc.scene().text(r::scene::ALTITUDE, 2), "M");
    EXPECT_EQ(number(ObjectKind::Pis, 1, r::POSX), 0);
    // Length and width are in feet and stored in metres: 6562 x 0.3048 = 2000.1.
    EXPECT_NEAR(number(ObjectKind::Pis, 1, LONGUEUR), 6562 * 0.3048, 1e-9);
    EXPECT_EQ(text(ObjectKind::Pis, 1, LONGUEUR, 2), "M");
    EXPECT_NEAR(number(ObjectKind::Pis, 1, LARGEUR), 148 * 0.3048, 1e-9);
    // The heading is corrected by the magnetic variation read earlier: 87 + (-2) = 85.
    EXPECT_EQ(number(ObjectKind::Pis, 1, CAP), 85);
    // The Id 09L splits into the number without its leading zero and the side letter.
    EXPECT_EQ(text(ObjectKind::Pis, 1, ID, 1), "9");
    EXPECT_EQ(text(ObjectKind::Pis, 1, ID, 2), "L");
    // Markers 7F is written as seven binary digits, 1111111. Lights, 3, goes to the second column.
    EXPECT_EQ(text(ObjectKind::Pis, 1, TYPE, 1), "1111111");
    EXPECT_EQ(text(ObjectKind::Pis, 1, TYPE, 2), "3");
    EXPECT_EQ(text(ObjectKind::Pis, 1, SURFACE), "BETON");
    EXPECT_EQ(text(ObjectKind::Pis, 1, SEUILDEBUT, 1), "1");
    // The threshold offsets ThrOffN 328 and ExtF 164 are also feet converted to metres.
    EXPECT_NEAR(number(ObjectKind::Pis, 1, SEUILDEBUT, 2), 328 * 0.3048, 1e-9);
    EXPECT_EQ(text(ObjectKind::Pis, 1, SEUILDEBUT, 3), "M");
    EXPECT_EQ(text(ObjectKind::Pis, 1, SEUILFIN, 1), "2");
    EXPECT_NEAR(number(ObjectKind::Pis, 1, SEUILFIN, 4), 164 * 0.3048, 1e-9);
    EXPECT_EQ(text(ObjectKind::Pis, 1, SEUILFIN, 5), "M");
    EXPECT_EQ(text(ObjectKind::Pis, 1, SIGNALDEBUT, 1), "O");
    EXPECT_EQ(text(ObjectKind::Pis, 1, SIGNALDEBUT, 2), "MALSR");
    EXPECT_EQ(text(ObjectKind::Pis, 1, SIGNALDEBUT, 3), "2");
    EXPECT_EQ(text(ObjectKind::Pis, 1, SIGNALFIN, 2), "NON");
    EXPECT_EQ(text(ObjectKind::Pis, 1, VASIDEBUT, 1), "3");
    EXPECT_EQ(text(ObjectKind::Pis, 1, VASIDEBUT, 2), "40");
    EXPECT_EQ(text(ObjectKind::Pis, 1, VASIDEBUT, 3), "3");
    EXPECT_EQ(text(ObjectKind::Pis, 1, VASIFIN, 1), "");
    // A runway with no navaid imported keeps "0" in every row from VOR to outer marker.
    for (int row = VORDEBUT; row <= OMFIN; ++row)
        EXPECT_EQ(text(ObjectKind::Pis, 1, row), "0") << row;
    EXPECT_EQ(text(ObjectKind::Pis, 1, ILSDEBUT), "");
    EXPECT_NEAR(doc.object(ObjectKind::Pis, 1)->cache.length, 6562 * 0.3048, 1e-9);
}

TEST_F(Commands, RunwayMarkingsAndSurfaces)
{
    struct Case { const char *markers; const char *type; const char *surface; const char *word; };
    // Each case gives Markers as hex written in seven binary digits (40 gives 1000000) and maps a
    // surface code to a word. Surface 9 gives an empty word, and the word BETON is kept as it is.
    const Case cases[] = {{"0", "0000000", "0", "TERRE"}, {"40", "1000000", "2", "GOUDRON"},
                          {"5", "0000101", "3", "HERBE"}, {"7F", "1111111", "9", ""},
                          {"1", "0000001", "BETON", "BETON"}};
    for (const Case &c : cases) {
        ClearDocument(doc);
        import({QStringLiteral("RunwayData( 48:30 002:00 Markers %1 Surface %2 Id 27 )").arg(c.markers, c.surface)});
        ASSERT_EQ(count(ObjectKind::Pis), 1);
        EXPECT_EQ(text(ObjectKind::Pis, 1, r::pis::TYPE), c.type) << c.markers;
        EXPECT_EQ(text(ObjectKind::Pis, 1, r::pis::SURFACE), c.word) << c.surface;
        // An Id without a side letter, here 27, leaves the letter column empty.
        EXPECT_EQ(text(ObjectKind::Pis, 1, r::pis::ID, 2), "");
    }
}

TEST_F(Commands, TheTwentyFirstRunwayIsRefusedAndTheRestImported)
{
    QStringList source;
    // One more runway than the 20 the design accepts.
    for (int i = 0; i < 21; ++i)
        source << "RunwayData( 48:30 002:00 Heading 90 Length 3000 )";
    source << "Vor( 113.5 40 1 0 ABC ABC 48:30 002:00 100 0 )";
    EXPECT_EQ(import(source), ImportOutcome::Completed);
    EXPECT_EQ(count(ObjectKind::Pis), 20);
    EXPECT_EQ(count(ObjectKind::Vor), 1);
    // Only the 21st runway is refused. The import goes on, so the Vor after it is still read.
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].text, "Max amount of runways already reached.");
    EXPECT_EQ(sink.messages[0].title, ErrorTitle());
    EXPECT_EQ(sink.messages[0].icon, MessageIcon::Error);
    // The message carries the 1-based source line of the refused command.
    EXPECT_EQ(sink.messages[0].line, 21);
}

TEST_F(Commands, IlsAndMarkersCompleteTheRunwayOnTheirAxis)
{
    // Runway heading 090 centred on the reference, 2000 metres long.
    QStringList source{"RunwayData( 48:30 002:00 Heading 90 Length 6562 Width 148 )"};
    // The runway spans 6562 ft, about 2000 m, so its thresholds lie at about -1000 m and +1000 m.
    // The ILSs are placed at +950 (heading 90) and -950 (heading 270); the third ILS lies 500 m
    // north of the axis.
    source << QStringLiteral("Ils( 110.3 18 92 000 IABC ABC_ILS 48:30 %1 100 90 48:30 %2 100 3 )").arg(lonAt(950), lonAt(-700))
           << QStringLiteral("Ils( 111.7 25 D3 000 ICBA CBA 48:30 %1 100 270 )").arg(lonAt(-950))
           << QStringLiteral("Ils( 109.1 25 D3 000 IXX XX %1 %2 100 90 )").arg(latAt(500), lonAt(950, 500))
           << QStringLiteral("Om( 48:30 %1 100 )").arg(lonAt(-5000))
           << QStringLiteral("Im( 48:30 %1 100 )").arg(lonAt(1300));
    import(source);
    ASSERT_EQ(count(ObjectKind::Pis), 1);
    using namespace r::pis;
    // The ILS found on the axis with the runway's heading fills the first end's rows.
    EXPECT_EQ(text(ObjectKind::Pis, 1, ILSDEBUT, 1), "110.3");
    EXPECT_EQ(text(ObjectKind::Pis, 1, ILSDEBUT, 2), "MHZ");
    EXPECT_EQ(text(ObjectKind::Pis, 1, ILSDEBUT, 3), "3");
    EXPECT_EQ(text(ObjectKind::Pis, 1, ILSDEBUT, 5), "IABC");
    EXPECT_EQ(text(ObjectKind::Pis, 1, ILSDEBUT, 6), "ABC_ILS");
    EXPECT_EQ(text(ObjectKind::Pis, 1, ILSDEBUT, 7), "NODME");
    EXPECT_EQ(text(ObjectKind::Pis, 1, ILSDEBUT, 8), "NOGLIDE");
    EXPECT_EQ(text(ObjectKind::Pis, 1, ILSDEBUT, 9), "");
    EXPECT_EQ(text(ObjectKind::Pis, 1, ILSDEBUTRANGE, 1), "18");
    EXPECT_EQ(text(ObjectKind::Pis, 1, ILSDEBUTRANGE, 2), "NM");
    // The ILS with the opposite heading fills the other end.
    EXPECT_EQ(text(ObjectKind::Pis, 1, ILSFIN, 1), "111.7");
    EXPECT_EQ(text(ObjectKind::Pis, 1, ILSFIN, 3), "0");
    EXPECT_EQ(text(ObjectKind::Pis, 1, ILSFIN, 7), "");
    EXPECT_EQ(text(ObjectKind::Pis, 1, ILSFINRANGE, 1), "25");
    // Markers: before the near threshold and beyond the far one.
    EXPECT_NEAR(number(ObjectKind::Pis, 1, OMDEBUT), (5000 - 1000.0) / 1000 * 0.5396, 0.002);
    EXPECT_EQ(text(ObjectKind::Pis, 1, OMDEBUT, 2), "NM");
    // The IM lies 300 m beyond the far threshold at 1000 m, giving 0.3 km x 0.5396 NM.
    EXPECT_NEAR(number(ObjectKind::Pis, 1, IMFIN), (1300 - 1000.0) / 1000 * 0.5396, 0.002);
    EXPECT_EQ(text(ObjectKind::Pis, 1, IMDEBUT), "0");
}

TEST_F(Commands, MarkersOfAWestboundAndANorthboundRunway)
{
    import({"RunwayData( 48:30 002:00 Heading 270 Length 6562 )",
            QStringLiteral("Im( 48:30 %1 100 )").arg(lonAt(-1300)),
            QStringLiteral("RunwayData( %1 %2 Heading 0 Length 6562 )").arg(latAt(20000), lonAt(20000, 20000)),
            QStringLiteral("Mm( %1 %2 100 )").arg(latAt(20000 - 1500), lonAt(20000, 20000 - 1500)),
            QStringLiteral("Ils( 110.3 18 D3 000 I I %1 %2 100 0 )").arg(latAt(20000 + 950), lonAt(20000, 20000 + 950))});
    ASSERT_EQ(count(ObjectKind::Pis), 2);
    using namespace r::pis;
    // West of the centre of a westbound runway lies its far end.
    EXPECT_NEAR(number(ObjectKind::Pis, 1, IMFIN), 0.3 * 0.5396, 0.002);
    EXPECT_EQ(text(ObjectKind::Pis, 1, IMDEBUT), "0");
    // A north-south runway takes the ILS and markers on its axis.
    EXPECT_NEAR(number(ObjectKind::Pis, 2, MMDEBUT), 0.5 * 0.5396, 0.002);
    EXPECT_EQ(text(ObjectKind::Pis, 2, ILSDEBUT), "110.3");
}

TEST_F(Commands, VorNdbAndAtis)
{
    import({"Vor( 113.5 40 3 -2 ABC ABC_VOR 48:31.0 002:00.0 100 0 )",
            "Ndb( 350 25 XY XY_BEACON 48:29.0 002:00.0 120 )",
            "Atis( 20 48:30.0 002:00.0 126.5 18 27 00 09 \"INFORMATION ALPHA  WIND CALM\" )"});
    ASSERT_EQ(count(ObjectKind::Vor), 1);
    using namespace r::vor;
    // The Vor at 48:31.0 lies one minute north of the reference, 1852 m.
    EXPECT_EQ(number(ObjectKind::Vor, 1, r::POSY), kNorthMinute);
    EXPECT_EQ(text(ObjectKind::Vor, 1, ANGLE), "2");
    EXPECT_EQ(text(ObjectKind::Vor, 1, DISTANCE), "");
    EXPECT_EQ(text(ObjectKind::Vor, 1, FREQUENCE), "113.5");
    EXPECT_EQ(text(ObjectKind::Vor, 1, DME), "O");
    EXPECT_EQ(text(ObjectKind::Vor, 1, TACAN), "O");
    // Range is given in nautical miles and stored in km: 40 x 1.852.
    EXPECT_NEAR(number(ObjectKind::Vor, 1, PORTEE), 40 * 1.852, 1e-9);
    EXPECT_EQ(text(ObjectKind::Vor, 1, PORTEE, 2), "KM");
    // The identifier is padded with blanks to five characters.
    EXPECT_EQ(text(ObjectKind::Vor, 1, NOM, 1), "ABC  ");
    EXPECT_EQ(text(ObjectKind::Vor, 1, NOM, 2), "ABC_VOR");
    EXPECT_EQ(text(ObjectKind::Vor, 1, VISIBLE), "O");

    ASSERT_EQ(count(ObjectKind::Ndb), 1);
    // The Ndb at 48:29.0 mirrors the Vor one minute south.
    EXPECT_EQ(number(ObjectKind::Ndb, 1, r::POSY), -kNorthMinute);
    // The Ndb frequency is written with one decimal.
    EXPECT_EQ(text(ObjectKind::Ndb, 1, r::ndb::FREQUENCE), "350.0");
    EXPECT_EQ(text(ObjectKind::Ndb, 1, r::ndb::DISTANCE), "0");
    EXPECT_EQ(text(ObjectKind::Ndb, 1, r::ndb::ANGLE), "");
    EXPECT_NEAR(number(ObjectKind::Ndb, 1, r::ndb::PORTEE), 25 * 1.852, 1e-9);
    EXPECT_EQ(text(ObjectKind::Ndb, 1, r::ndb::NOM, 1), "XY");
    EXPECT_EQ(text(ObjectKind::Ndb, 1, r::ndb::NOM, 2), "XY_BEACON");
    EXPECT_EQ(text(ObjectKind::Ndb, 1, r::ndb::VISIBLE), "0");
    // The Ndb's altitude, 120, becomes the scene altitude.
    EXPECT_EQ(doc.scene().text(r::scene::ALTITUDE, 1), "120");

    ASSERT_EQ(count(ObjectKind::Ati), 1);
    EXPECT_EQ(text(ObjectKind::Ati, 1, r::ati::FREQUENCE), "126.5");
    EXPECT_EQ(text(ObjectKind::Ati, 1, r::ati::PORTEE, 1), "20");
    // The runways given as 18 27 00 09 are stored in ascending order.
    EXPECT_EQ(text(ObjectKind::Ati, 1, r::ati::PISTES, 1), "00");
    EXPECT_EQ(text(ObjectKind::Ati, 1, r::ati::PISTES, 2), "09");
    EXPECT_EQ(text(ObjectKind::Ati, 1, r::ati::PISTES, 3), "18");
    EXPECT_EQ(text(ObjectKind::Ati, 1, r::ati::PISTES, 4), "27");
    // The double blank inside the quoted ATIS text is reduced to one.
    EXPECT_EQ(text(ObjectKind::Ati, 1, r::ati::TEXTE), "INFORMATION ALPHA WIND CALM");
    EXPECT_EQ(text(ObjectKind::Ati, 1, r::ati::VISIBLE), "O");
}

TEST_F(Commands, HeaderSetsTheReferencePointOfANewDesign)
{
    // The two Header forms, with and without the '*', must give the same reference.
    for (const char *header : {"Header(       1     48.6000   48.4000   2.3000   1.9000   )",
                               "Header( 1 * 48.6 48.4 2.3 1.9 )"}) {
        ClearDocument(doc);
        import({header}, ImportTarget::NewDesign);
        const PropertyTable &ref = doc.reference();
        EXPECT_EQ(ref.text(1, 1), "N") << header;
        EXPECT_EQ(ref.number(1, 2), 48);
        // The reference is the centre of the bounds: (48.6 + 48.4) / 2 = 48.5, which is N48 30'.
        EXPECT_NEAR(ref.number(1, 4), 30, 1e-9);
        EXPECT_EQ(ref.number(1, 6), 0);
        EXPECT_EQ(ref.text(2, 1), "E");
        EXPECT_EQ(ref.number(2, 2), 2);
        // The longitude centre is (2.3 + 1.9) / 2 = 2.1, which is E002 06'.
        EXPECT_NEAR(ref.number(2, 4), 6, 1e-9);
        // Column 0 of the reference table holds the row label.
        EXPECT_EQ(ref.text(1, 0), "-LATITUDE = ");
        EXPECT_EQ(doc.derived.reference.latitude.degrees, 48);
        EXPECT_NEAR(doc.derived.reference.longitude.minutes, 6, 1e-9);
    }
    ClearDocument(doc);
    import({"Header( 1 -33.5 -34.5 -70.5 -71.5 )"}, ImportTarget::NewDesign);
    EXPECT_EQ(doc.reference().text(1, 1), "S");
    EXPECT_EQ(doc.reference().text(2, 1), "W");
    EXPECT_EQ(doc.reference().number(2, 2), 71);
}

TEST_F(Commands, CopyrightGivesTheAuthor)
{
    import({"Copyright( \"Jean Dupont [Version 2.6 Build 82]\" )"});
    // The author is the text before '[', upper-cased, with its trailing blank kept.
    EXPECT_EQ(doc.general().text(r::general::AUTEUR, 1), "JEAN DUPONT ");
}

// The point list forms the square (0,0), (100,0), (100,100), (0,100). A DotLine along an edge sets
// z = 1 on that edge's end point. Comments after ';' inside the arguments are skipped across
// lines.
TEST_F(Commands, DottedLinesLightTheEdgesOfTheLastPolygon)
{
    import({"Area( 5 48:30.0 002:00.0 10 )", "Points( 1 0 0 0 100 0 0 100 0 100 0 0 100 )",
            "DotLine(  0 0 0   ; 1", "    100 0 0  3  ) ; 2", "DotLine( 100 0 100 0 0 100 3 )", "EndA"});
    ASSERT_EQ(count(ObjectKind::Pol), 1);
    EXPECT_EQ(doc.point(ObjectKind::Pol, 1, 1).z, 0);
    EXPECT_EQ(doc.point(ObjectKind::Pol, 1, 2).z, 1);
    EXPECT_EQ(doc.point(ObjectKind::Pol, 1, 3).z, 0);
    EXPECT_EQ(doc.point(ObjectKind::Pol, 1, 4).z, 1);
}

// With no point list, dot lines make a polygon of their own. A line that starts where the last one
// ended continues the run; any other line starts a new run, with z = 0 at its start.
// (0,0)-(10,0)-(10,10) then (50,50)-(60,60) gives 5 points.
TEST_F(Commands, DottedLinesOfTheirOwnBecomeALitPolygon)
{
    import({"Area( 5 48:30.0 002:00.0 10 )", "Bitmap( veldr001.oav 0 0 0 0 )", "DotLine( 0 0 0 10 0 0 2 )",
            "DotLine( 10 0 0 10 0 10 2 )", "DotLine( 50 0 50 60 0 60 2 )", "EndA"});
    ASSERT_EQ(count(ObjectKind::Pol), 1);
    using namespace r::pol;
    EXPECT_EQ(doc.pointCount(ObjectKind::Pol, 1), 5);
    const LocalPoint expected[] = {{0, 0, 0}, {10, 0, 1}, {10, 10, 1}, {50, 50, 0}, {60, 60, 1}};
    for (int p = 1; p <= 5; ++p)
        EXPECT_EQ(doc.point(ObjectKind::Pol, 1, p), expected[p - 1]) << p;
    // A polygon built from dot lines has its own defaults: colour "00", range 40, empty layer, and
    // the bitmap upper-cased.
    EXPECT_EQ(text(ObjectKind::Pol, 1, COULEUR), "00");
    EXPECT_EQ(text(ObjectKind::Pol, 1, RANGE), "40");
    EXPECT_EQ(text(ObjectKind::Pol, 1, LAYER), "");
    EXPECT_EQ(text(ObjectKind::Pol, 1, TEXTURE), "VELDR001.OAV");
}

TEST_F(Commands, UnknownCommandsAreSkippedWithTheirArguments)
{
    // Unknown commands are skipped with all their arguments, even ones continued on the next line
    // or followed by a comment. The command after them is still read, and no message is raised.
    EXPECT_EQ(import({"Menu( Airfield  )", "Monitor3d( :TagPoly  -20000  20000", "  0  5000 )",
                      "Dot(  5 0 5 )  ; 2", "Vor( 113.5 40 1 0 ABC ABC 48:30 002:00 100 0 )"}),
              ImportOutcome::Completed);
    EXPECT_EQ(count(ObjectKind::Vor), 1);
    EXPECT_TRUE(sink.messages.empty());
}

TEST_F(Commands, HeadingsKeepTheirFraction)
{
    import({";  MagVar = -1.5", "RunwayData( 48:30 002:00 Heading 271.5 Length 6562 )",
            QStringLiteral("Ils( 110.5 18 D3 000 I I %1 %2 263 271.5 )")
                .arg(latAt(950 * std::cos(271.5 * kDegreesToRadians)),
                     lonAt(950 * std::sin(271.5 * kDegreesToRadians), 950 * std::cos(271.5 * kDegreesToRadians)))},
           ImportTarget::NewDesign);
    ASSERT_EQ(count(ObjectKind::Pis), 1);
    // Fractions of heading survive the correction: 271.5 + (-1.5) = 270.
    EXPECT_EQ(number(ObjectKind::Pis, 1, r::pis::CAP), 270);
    // The ILS sits 950 m along the exact heading 271.5, so it matches the near end. The far end
    // keeps no ILS.
    EXPECT_EQ(text(ObjectKind::Pis, 1, r::pis::ILSDEBUT), "110.5");
    EXPECT_EQ(text(ObjectKind::Pis, 1, r::pis::ILSFIN), "");
}

TEST_F(Commands, PositionsFarFromTheReferenceComeBackWhereTheyWereWritten)
{
    // import calls state.begin again, so this earlier call only makes sure the state is prepared
    // before ImportOffset.
    state.begin(ImportTarget::OpenDesign);
    import({});
    // The points reach 45 km from the reference and include fractions of a metre. Each must come
    // back within 1.05 m after being written as an angle and parsed again.
    for (const LocalPoint p : {LocalPoint{30000, 40000, 0}, LocalPoint{-45000, -25000, 0}, LocalPoint{123.6, -987.2, 0}}) {
        const GeoPosition g = LocalToGeo(p.x, p.y, doc.derived.reference);
        const auto back = ImportOffset(doc, state, ParseImportAngle(g.latitudeSigned, GeoAxis::Latitude),
                                       ParseImportAngle(g.longitudeSigned, GeoAxis::Longitude));
        ASSERT_TRUE(back);
        EXPECT_NEAR(back->x, p.x, 1.05) << p.x;
        EXPECT_NEAR(back->y, p.y, 1.05) << p.y;
    }
    // A latitude of 300 nines cannot give an offset, so ImportOffset returns an empty result
    // instead of a position.
    EXPECT_FALSE(ImportOffset(doc, state, ParseImportAngle(QString(300, u'9'), GeoAxis::Latitude),
                              ParseImportAngle(u"2", GeoAxis::Longitude)));
}

TEST_F(Commands, ApproachLightCodesBeyondAnyWholeNumberAreNoLights)
{
    // Overflowing, huge negative and NaN approach-light codes must not stop the runway from being
    // imported.
    for (const char *code : {"1e300", "-1e300", "99999999999", "nan"}) {
        ClearDocument(doc);
        import({QStringLiteral("RunwayData( 48:30 002:00 Heading 90 Length 3000 AprlN %1 AprlF 2 )").arg(code)});
        ASSERT_EQ(count(ObjectKind::Pis), 1) << code;
    }
}
