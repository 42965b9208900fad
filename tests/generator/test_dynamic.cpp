// Dynamic scenery: moving objects parked at their place and the circuit of the
// DYN2 aircraft around runway 1, checked against texts written by hand from the
// dynamic scenery template.

#include "GenTestSupport.h"

#include "model/Geo.h"

using namespace gentest;
namespace dyn = veldrin::rows::dyn;

namespace {

// Comment-divider line of the dynamic section: a semicolon, 69 dashes and a trailing blank,
// written above and below the section title.
const QString kDashes = u';' + QString(69, u'-') + u' ';

// Reference N 10 30' 45", E 20 15' 0"; the field at 100 m.
void reference(Design &d)
{
    setRow(d.doc.reference(), rows::reference::LATITUDE, {"N", "10", "D", "30", "M", "45", "S"});
    setRow(d.doc.reference(), rows::reference::LONGITUDE, {"E", "20", "D", "15", "M", "0", "S"});
    RefreshDerivedValues(d.doc);
    setRow(d.scene(), rows::scene::ALTITUDE, {"100", "M"});
}

// Adds one dynamic object at local 0, 0, so its Setpos is the reference point itself. It gives the
// object five colours and returns its index. The default orientation 90.8 is written as heading
// 90, only the integer part being kept. The colour "0a" comes out as "0A".
int addDynamic(Design &d, const char *type, const char *orientation = "90.8")
{
    const int n = d.add(ObjectKind::Dyn);
    PropertyTable &t = d.rows(ObjectKind::Dyn, n);
    setRow(t, rows::POSX, {"0"});
    setRow(t, rows::POSY, {"0"});
    setRow(t, dyn::TYPE, {type});
    setRow(t, dyn::ORIENTATION, {orientation});
    setRow(t, dyn::COULEUR, {"0a", "11", "22", "33", "44"});
    setRow(t, dyn::DETAIL, {"SPARSE"});
    return n;
}

// Runway 1 at the reference point, 1000 m long.
void addRunway(Design &d, const char *heading, const char *threshold = "")
{
    // Creation defaults are written first, so that the rows set after them override those
    // defaults.
    const int n = d.add(ObjectKind::Pis);
    PropertyTable &t = d.rows(ObjectKind::Pis, n);
    WriteCreationDefaults(t, KindTableOf(ObjectKind::Pis).rows);
    setRow(t, rows::POSX, {"0"});
    setRow(t, rows::POSY, {"0"});
    setRow(t, rows::pis::CAP, {heading});
    // The start threshold row is only set when a threshold is given. It then moves the circuit's
    // start point, as traced in the Learjet test.
    if (*threshold)
        setRow(t, rows::pis::SEUILDEBUT, {"1", threshold, "M", "0", "M"});
}

void addCircuit(Design &d, const char *type)
{
    // The circuit is written only when dyn2Present is set. The type and colour rows alone are not
    // enough.
    d.doc.dyn2Present = true;
    setRow(d.doc.dyn2(), rows::dyn2::TYPE, {type});
    setRow(d.doc.dyn2(), rows::dyn2::COULEUR, {"01", "02", "03", "04", "05"});
    setRow(d.doc.dyn2(), rows::dyn2::DETAIL, {"NORMAL"});
}

// Turns local metres into the latitude and longitude text that Setpos uses, through the same
// reference point computation at scale 1. The expected lines therefore follow the writer's own
// formatting of coordinates.
SourceWriter::Position positionOf(Design &d, double x, double y)
{
    const GeoPosition p = LocalToGeo(x, y, ComputeReferencePoint(d.doc.reference(), 1));
    return {p.latitudeSigned, p.longitudeSigned};
}

} // namespace

// The lower-case "cessna" is written as CESSNA, and HELI gets a pattern name that differs from its
// type. Each object gets its own pair of labels: :OBJ_n in the Pattern block and :DYN_n in its
// script.
TEST(Dynamic, ObjectsOfEveryType)
{
    Design d;
    reference(d);
    addDynamic(d, "cessna");
    addDynamic(d, "HELI");
    addDynamic(d, "LEARJET");
    addDynamic(d, "BIGJET");
    addDynamic(d, "MILJET");
    addDynamic(d, "BOAT");
    addDynamic(d, "TRUCK", "-45.5");
    // The LatRef keeps the seconds as minutes, 30 + 45 / 60 = 30.75. The Area15 box lies 0.05
    // either side of 10.5 and 20.25.
    QStringList expected = {
        " ",
        " ",
        kDashes,
        ";  Dynamic scenery",
        kDashes,
        " ",
        // 10.5 and 20.25: the seconds of the reference are not used.
        "Area15(      10.55   10.45   20.3   20.2  &   )",
        "    LatRef(  10:30.75  )",
        ":OBJ_1",
        "   Pattern(   :DYN_1  CESSNA  3  1  )",
        ":OBJ_2",
        "   Pattern(   :DYN_2  FE10  7  1  )",
        ":OBJ_3",
        "   Pattern(   :DYN_3  LEARJET  3  1  )",
        ":OBJ_4",
        "   Pattern(   :DYN_4  BIGJET  3  1  )",
        ":OBJ_5",
        "   Pattern(   :DYN_5  MILJET  3  1  )",
        ":OBJ_6",
        "   Pattern(   :DYN_6  BOAT  7  1  )",
        ":OBJ_7",
        "   Pattern(   :DYN_7  TRUCK  7  1  )",
        "   Exit",
    };
    // All objects stand at 0, 0, so one Setpos prefix serves all seven. Only the height differs.
    const SourceWriter::Position at = positionOf(d, 0, 0);
    const QString setpos = QStringLiteral("    Setpos(   ") + at.latitude + QStringLiteral("  ") + at.longitude
                           + QStringLiteral("  ");
    const char *colours[] = {"    SetColor(   0  0A  )", "    SetColor(   1  11  )", "    SetColor(   2  22  )",
                             "    SetColor(   3  33  )", "    SetColor(   4  44  )"};
    // colours counts how many of the five SetColor lines come before Setpos. It runs from 5 down
    // to 0, since MILJET and TRUCK write none. The height is the 100 m field plus an offset per
    // type; BOAT sits at exactly 100. The heading is the integer part of the orientation, so -45.5
    // gives -45.
    struct Parked { int colours; const char *height; const char *heading; };
    const Parked parked[] = {{5, "101.221", "90"}, {5, "101.221", "90"}, {4, "101.186", "90"}, {5, "102.637", "90"},
                             {0, "101.582", "90"}, {3, "100", "90"},     {0, "101.102", "-45"}};
    // Each script is a blank line, its label, the colours, Setpos, Heading and Sleep. It ends with
    // a Jump back to its own label.
    for (int i = 1; i <= 7; ++i) {
        const Parked &p = parked[i - 1];
        expected << " " << QStringLiteral(":DYN_%1").arg(i);
        for (int c = 0; c < p.colours; ++c)
            expected << QLatin1String(colours[c]);
        expected << setpos + QLatin1String(p.height) + QStringLiteral("  )")
                 << QStringLiteral("    Heading(   ") + QLatin1String(p.heading) + QStringLiteral("  )")
                 << "    Sleep" << QStringLiteral("    Jump(      :DYN_%1  )").arg(i);
    }
    // The Pattern block and the scripts are followed by the End15 trailer and a blank line.
    expected << " " << "End15 " << " ";
    expectLines(d.run(WriteDynamicScenery), expected);
    EXPECT_TRUE(d.sink.messages.empty());
}

TEST(Dynamic, FreeScCompilerWantsAQuotedAmpersand)
{
    // quoted tells whether the compiler path makes the writer put the ampersand of Area15 in
    // double quotes. The table fixes, among other cases, that a bare FSC.EXE gives no quotes while
    // xfsc.exe does, and that an empty path gives none.
    struct Case { const char *compiler; bool quoted; };
    const Case cases[] = {
        {"C:\\FSC\\FSC.EXE", true}, {"/opt/fsc/fsc.exe", true}, {"xfsc.exe", true}, {"FSC.EXE", false},
        {"/opt/torvex/torvex.exe", false}, {"", false},
    };
    for (const Case &c : cases) {
        Design d;
        reference(d);
        addDynamic(d, "CESSNA");
        d.settings.compilerPath = QString::fromLatin1(c.compiler);
        // Index 6 is the Area15 line, after the two blanks, the titled divider and one more blank.
        EXPECT_EQ(d.run(WriteDynamicScenery).at(6),
                  c.quoted ? QStringLiteral("Area15(      10.55   10.45   20.3   20.2  \"&\"   )")
                           : QStringLiteral("Area15(      10.55   10.45   20.3   20.2  &   )"))
            << c.compiler;
    }
}

TEST(Dynamic, SouthAndWestOfTheEquatorAndMeridian)
{
    Design d;
    // South and west are written as negative values. The seconds again stay out of the box but are
    // kept in the LatRef: 54 + 30 / 60 = 54.5 minutes.
    setRow(d.doc.reference(), rows::reference::LATITUDE, {"S", "33", "D", "54", "M", "30", "S"});
    setRow(d.doc.reference(), rows::reference::LONGITUDE, {"W", "0", "D", "3", "M", "0", "S"});
    RefreshDerivedValues(d.doc);
    addDynamic(d, "BOAT");
    const QStringList lines = d.run(WriteDynamicScenery);
    // -33.9 and -0.05
    EXPECT_EQ(lines[6], QStringLiteral("Area15(      -33.85   -33.95   0   -0.1  &   )"));
    EXPECT_EQ(lines[7], QStringLiteral("    LatRef(  -33:54.5  )"));
}

// An empty design gives no lines at all, not even the divider and title.
TEST(Dynamic, NothingWithoutObjectsOrCircuit)
{
    Design d;
    EXPECT_TRUE(d.run(WriteDynamicScenery).isEmpty());
}

// The unknown type is skipped with a single warning that names object 1 and its type. The next
// object keeps its own number, so the boat is still :DYN_2.
TEST(Dynamic, UnknownTypeIsSkippedWithAWarning)
{
    Design d;
    reference(d);
    addDynamic(d, "ZEPPELIN");
    addDynamic(d, "BOAT");
    const QStringList lines = d.run(WriteDynamicScenery);
    ASSERT_EQ(d.sink.messages.size(), 1u);
    EXPECT_TRUE(d.sink.messages[0].text.contains(QStringLiteral("Dynamic object 1")));
    EXPECT_TRUE(d.sink.messages[0].text.contains(QStringLiteral("ZEPPELIN")));
    EXPECT_FALSE(lines.contains(QStringLiteral(":OBJ_1")));
    EXPECT_TRUE(lines.contains(QStringLiteral("   Pattern(   :DYN_2  BOAT  7  1  )")));
    // A design whose only object has an empty type writes nothing at all.
    Design e;
    addDynamic(e, "");
    EXPECT_TRUE(e.run(WriteDynamicScenery).isEmpty());
}

// The runway heading 0 gives Heading 0. The turns add up in steps of -90 to -360. In the climb-out
// and the final, Move3D holds the runway distance in its last field and the climb of c = 145 in
// the middle one.
TEST(Dynamic, CessnaCircuitNorthbound)
{
    Design d;
    reference(d);
    addRunway(d, "0");
    addCircuit(d, "Cessna");
    // h = 0; start 0.75 x 500 m south of the centre; c = round(2000 / 35 / 60 x
    // 500 x 0.3048) = round(145.14) = 145; legs of 1000 m west, 5200 m south,
    // 1000 m east and the final 2600 m north.
    const SourceWriter::Position start = positionOf(d, 0, -375);
    // The start height 101.221 is the same as for a parked Cessna.
    QStringList expected = {
        " ",
        " ",
        kDashes,
        ";  Dynamic scenery",
        kDashes,
        " ",
        "Area15(      10.55   10.45   20.3   20.2  &   )",
        "    LatRef(  10:30.75  )",
        ":OBJ_DYN2",
        "   Pattern(   :DYN_OBJ_DYN2  CESSNA  3  2  )",
        "   Exit",
        " ",
        ":DYN_OBJ_DYN2",
        "    SetColor(   0  01  )",
        "    SetColor(   1  02  )",
        "    SetColor(   2  03  )",
        "    SetColor(   3  04  )",
        "    SetColor(   4  05  )",
        QStringLiteral("    Setpos(        ") + start.latitude + QStringLiteral("  ") + start.longitude
            + QStringLiteral("  101.221  )"),
        "    Heading(       0  )",
        "    Hold(          3 )",
        "    AccelerateXY(  35  2.0   0    600   )",
        "    PitchTo(       -10  -4.5  )",
        "    Move3D(         57    0   145   2000   )",
        "    Gear(          up  )",
        "    PitchTo(       0  2.5  )",
        "    BankTo(        30  6  )",
        "    Turn(          15   -90  200  )",
        "    BankTo(        0  -6  )",
        "    MoveXY(         29   -1000    0   )",
        "    BankTo(        30  6  )",
        "    Turn(          15   -180  200  )",
        "    BankTo(        0  -6  )",
        "    MoveXY(         149    0   -5200   )",
        "    BankTo(        30  6  )",
        "    Turn(          15   -270  200  )",
        "    BankTo(        0  -6  )",
        "    MoveXY(         29    1000    0   )",
        "    Gear(          down  )",
        "    BankTo(        30  6  )",
        "    Turn(          15   -360  200  )",
        "    BankTo(        0  -6  )",
        "    PitchTo(       -4  -4.5  )",
        "    Move3D(        93    0   -145    2600   )",
        "    PitchTo(       0  4  )",
        "    AccelerateXY(  35  0.5   0    600   )",
        "    Hold(          2 )",
        "    Jump(          :DYN_OBJ_DYN2  )",
        " ",
        "End15 ",
        " ",
    };
    expectLines(d.run(WriteDynamicScenery), expected);
    EXPECT_TRUE(d.sink.messages.empty());
}

TEST(Dynamic, LearjetCircuitEastboundFromADisplacedThreshold)
{
    Design d;
    reference(d);
    // The runway heading 88.5 minus the magnetic correction -2 gives 90.5.
    setRow(d.scene(), rows::scene::CORMAG, {"-2", "D"});
    addRunway(d, "88.5", "100");   // h = integer part of 90.5 = 90
    addCircuit(d, "LEARJET");
    addDynamic(d, "TRUCK");
    // The runway is 1000 m long, so the start lies 0.75 x (1000 / 2 - 100) = 300 m before the
    // centre, the displaced threshold being taken off first.
    const QStringList lines = d.run(WriteDynamicScenery);
    // The start lies 0.75 x (500 - 100) m west of the centre.
    const SourceWriter::Position start = positionOf(d, -300, 0);
    const qsizetype at = lines.indexOf(QStringLiteral(":DYN_OBJ_DYN2"));
    ASSERT_GE(at, 0);
    // Learjet: four colours, D 900, Lg 2500, v 70, A 1500: c = round(2500 / 70 / 60
    // x 1500 x 0.3048) = round(272.14) = 272; times 36, 18, 97, 18 and 61.
    expectLines(lines.mid(at), {
        ":DYN_OBJ_DYN2",
        "    SetColor(   0  01  )",
        "    SetColor(   1  02  )",
        "    SetColor(   2  03  )",
        "    SetColor(   3  04  )",
        QStringLiteral("    Setpos(        ") + start.latitude + QStringLiteral("  ") + start.longitude
            + QStringLiteral("  101.186  )"),
        "    Heading(       90  )",
        "    Hold(          3 )",
        "    AccelerateXY(  35  2.0   900    0   )",
        "    PitchTo(       -10  -4.5  )",
        "    Move3D(         36    2500   272   0   )",
        "    Gear(          up  )",
        "    PitchTo(       0  2.5  )",
        "    BankTo(        30  6  )",
        "    Turn(          15   0  200  )",
        "    BankTo(        0  -6  )",
        "    MoveXY(         18    0    1250   )",
        "    BankTo(        30  6  )",
        "    Turn(          15   -90  200  )",
        "    BankTo(        0  -6  )",
        "    MoveXY(         97   -6800    0   )",
        "    BankTo(        30  6  )",
        "    Turn(          15   -180  200  )",
        "    BankTo(        0  -6  )",
        "    MoveXY(         18    0   -1250   )",
        "    Gear(          down  )",
        "    BankTo(        30  6  )",
        "    Turn(          15   -270  200  )",
        "    BankTo(        0  -6  )",
        "    PitchTo(       -4  -4.5  )",
        "    Move3D(        61    3400   -272    0   )",
        "    PitchTo(       0  4  )",
        "    AccelerateXY(  35  0.5   900    0   )",
        "    Hold(          2 )",
        "    Jump(          :DYN_OBJ_DYN2  )",
        " ",
        "End15 ",
        " ",
    });
    // The truck comes first, the circuit aircraft after it.
    EXPECT_EQ(lines.mid(8, 5), QStringList({":OBJ_1", "   Pattern(   :DYN_1  TRUCK  7  1  )", ":OBJ_DYN2",
                                           "   Pattern(   :DYN_OBJ_DYN2  LEARJET  3  2  )", "   Exit"}));
}

TEST(Dynamic, MiljetCircuitHasNoColours)
{
    Design d;
    reference(d);
    addRunway(d, "0");
    addCircuit(d, "MILJET");
    // With no colours, Setpos follows the label straight away. Its height 101.582 matches the
    // parked MILJET.
    const QStringList lines = d.run(WriteDynamicScenery);
    const qsizetype at = lines.indexOf(QStringLiteral(":DYN_OBJ_DYN2"));
    ASSERT_GE(at, 0);
    EXPECT_TRUE(lines[at + 1].startsWith(QStringLiteral("    Setpos(        ")));
    EXPECT_TRUE(lines[at + 1].endsWith(QStringLiteral("  101.582  )")));
}

TEST(Dynamic, CircuitWithoutRunwayOneIsSkippedWithAWarning)
{
    // Without runway 1 the circuit is dropped with a warning. The generation does not fail. With
    // nothing else to write the result is empty.
    Design d;
    reference(d);
    addCircuit(d, "CESSNA");
    EXPECT_TRUE(d.run(WriteDynamicScenery).isEmpty());
    ASSERT_EQ(d.sink.messages.size(), 1u);
    EXPECT_EQ(d.sink.messages[0].icon, MessageIcon::Warning);
    EXPECT_TRUE(d.sink.messages[0].text.contains(QStringLiteral("runway")));
    EXPECT_FALSE(d.failed);

    // The other dynamic objects are still written.
    Design e;
    reference(e);
    addCircuit(e, "CESSNA");
    addDynamic(e, "BOAT");
    const QStringList lines = e.run(WriteDynamicScenery);
    EXPECT_TRUE(lines.contains(QStringLiteral(":DYN_1")));
    EXPECT_FALSE(lines.contains(QStringLiteral(":OBJ_DYN2")));
    EXPECT_FALSE(lines.contains(QStringLiteral(":DYN_OBJ_DYN2")));
    EXPECT_EQ(e.sink.messages.size(), 1u);
}

TEST(Dynamic, CircuitOfATypeWithoutOneIsSkippedWithAWarning)
{
    // Each of these types, the empty one included, has no circuit. Each gives an empty result and
    // one warning that names DYN2.
    for (const char *type : {"TRUCK", "", "BOAT"}) {
        Design d;
        reference(d);
        addRunway(d, "0");
        addCircuit(d, type);
        EXPECT_TRUE(d.run(WriteDynamicScenery).isEmpty()) << type;
        ASSERT_EQ(d.sink.messages.size(), 1u) << type;
        EXPECT_TRUE(d.sink.messages[0].text.contains(QStringLiteral("DYN2")));
    }
}
