// The menu of initial positions, the ATIS, VOR and NDB stations with their 3D
// models, and the refuelling zone, checked against texts written by hand from
// their templates.

#include "GenTestSupport.h"

using namespace gentest;

namespace {

// The field lies at 100.4 m; the magnetic variation is -1.5.
void field(Design &d)
{
    // The altitude shows as 100.4 in the menu but as 100 in the VOR and NDB lines. The magnetic
    // variation is written into each VOR line.
    setRow(d.scene(), rows::scene::ALTITUDE, {"100.4", "M"});
    setRow(d.scene(), rows::scene::CORMAG, {"-1.5", "D"});
}

// The name is set as a single cell in column 1. The other rows give the frequencies and headings
// that the menu entry writes with two decimals, so 118.3 becomes 118.30.
int addPosition(Design &d, const char *name)
{
    const int n = d.add(ObjectKind::Pos);
    PropertyTable &t = d.rows(ObjectKind::Pos, n);
    t.set(rows::pos::NOM, 1, Cell(QString::fromUtf8(name)));
    setRow(t, rows::pos::CAP, {"270"});
    setRow(t, rows::pos::COM, {"118.3"});
    setRow(t, rows::pos::NAV1, {"110.5"});
    setRow(t, rows::pos::OBI1, {"265"});
    setRow(t, rows::pos::NAV2, {"108"});
    setRow(t, rows::pos::OBI2, {"0"});
    return n;
}

int addStation(Design &d, ObjectKind kind)
{
    const int n = d.add(kind);
    PropertyTable &t = d.rows(kind, n);
    WriteCreationDefaults(t, KindTableOf(kind).rows);
    return n;
}

} // namespace

TEST(Positions, MenuOfThePositions)
{
    Design d;
    field(d);
    // The menu title is cut to 20 characters, with its blanks turned into underscores.
    d.scene().set(rows::scene::NOM, 1, Cell(QStringLiteral("Veldrin Example Field Long Name")));
    addPosition(d, "Holding point 27");
    // In the entry, the double quotes become single quotes, CRLF becomes one tilde and the blank
    // becomes an underscore.
    const int second = addPosition(d, "Grass \"strip\"\r\nstart");
    PropertyTable &t = d.rows(ObjectKind::Pos, second);
    setRow(t, rows::pos::COM, {"122.475"});   // 122.48 (halves away from zero)
    // A frequency of 0 is still written with two decimals as 000.00. A heading of 90.5 keeps its
    // decimal.
    setRow(t, rows::pos::NAV1, {"0"});
    setRow(t, rows::pos::CAP, {"90.5"});
    expectLines(d.run(WritePositionsMenu), {
        "Menu(         Veldrin_Example_Fiel  )",
        "MenuEntry(    10:0.0 020:0.0 100.4 270 118.30 110.50 265 108.00 0 \"Holding_point_27\"  )",
        "MenuEntry(    10:0.0 020:0.0 100.4 90.5 122.48 000.00 265 108.00 0 \"Grass_'strip'~start\"  )",
    });
}

TEST(Positions, NoPositionsNoMenu)
{
    Design d;
    EXPECT_TRUE(d.run(WritePositionsMenu).isEmpty());
}

TEST(Positions, EmptyCellsOfTheMenuStillGiveEveryField)
{
    Design d;
    field(d);
    const int n = addPosition(d, "");
    // Empty heading cells are written as 0. An empty name still gives a pair of quotes.
    setRow(d.rows(ObjectKind::Pos, n), rows::pos::CAP, {""});
    setRow(d.rows(ObjectKind::Pos, n), rows::pos::OBI1, {""});
    EXPECT_EQ(d.run(WritePositionsMenu).at(1),
              QStringLiteral("MenuEntry(    10:0.0 020:0.0 100.4 0 118.30 110.50 0 108.00 0 \"\"  )"));
}

TEST(Atis, StationLines)
{
    Design d;
    field(d);
    const int a = addStation(d, ObjectKind::Ati);
    PropertyTable &t = d.rows(ObjectKind::Ati, a);
    setRow(t, rows::ati::FREQUENCE, {"126.725"});
    setRow(t, rows::ati::PORTEE, {"40", "KM"});
    setRow(t, rows::ati::PISTES, {"27", "27", "09", "09"});
    // In the ATIS text, parentheses become braces, CRLF becomes a tilde, double quotes become
    // single quotes, the semicolon becomes a comma and the underscore becomes a blank.
    t.set(rows::ati::TEXTE, 1, Cell(QStringLiteral("Runway 27 (main) in use\r\nwind \"calm\"; QNH_1013")));
    // The second station keeps its creation defaults except for its range, and so shows the
    // default frequency and runways.
    const int b = addStation(d, ObjectKind::Ati);
    setRow(d.rows(ObjectKind::Ati, b), rows::ati::PORTEE, {"0.5", "KM"});   // 0.5 km rounds to 0
    expectLines(d.run(WriteAtis), {
        " ",
        " ",
        "Atis( 40 10:0.0 020:0.0 126.725 27 27 09 09 \"Runway 27 {main} in use~wind 'calm', QNH 1013\" )",
        "Atis( 0 10:0.0 020:0.0 118 18 27 00 09 \"\" )",
    });
}

TEST(Vor, StationLines)
{
    Design d;
    field(d);
    const int a = addStation(d, ObjectKind::Vor);
    PropertyTable &t = d.rows(ObjectKind::Vor, a);
    setRow(t, rows::vor::FREQUENCE, {"113.9"});
    setRow(t, rows::vor::PORTEE, {"100", "NM"});   // 0.5396 x 185.2 = 99.93 -> 100
    setRow(t, rows::vor::NOM, {"VDN", "Veldrin VOR"});
    // "oui" counts as yes. Together with the default DME this gives the flags 3.
    setRow(t, rows::vor::TACAN, {"oui"});
    // The defaults give frequency 108, range 11, DME on, and the placeholder identifier and name.
    addStation(d, ObjectKind::Vor);   // no identifier, no name, DME
    const int c = addStation(d, ObjectKind::Vor);
    setRow(d.rows(ObjectKind::Vor, c), rows::vor::DME, {"N"});
    // Outer blanks are trimmed. Inner blanks become underscores.
    setRow(d.rows(ObjectKind::Vor, c), rows::vor::NOM, {" VSE ", " South East "});
    expectLines(d.run(WriteVor), {
        " ",
        " ",
        "Vor( 113.9 100 3 -1.5 VDN Veldrin_VOR 10:0.0 020:0.0 100  0 )",
        "Vor( 108 11 1 -1.5 XXX NameOfXXX 10:0.0 020:0.0 100  0 )",
        "Vor( 108 11 0 -1.5 VSE South_East 10:0.0 020:0.0 100  0 )",
    });
}

TEST(Vor, FlagsOfDmeAndTacan)
{
    // DME adds 1 and TACAN adds 2. "O" and "oui" count as yes; "N", "non" and empty count as no.
    // Field 3 of the split line is the flags.
    struct Case { const char *dme; const char *tacan; char flags; };
    const Case cases[] = {{"O", "N", '1'}, {"N", "O", '2'}, {"O", "O", '3'}, {"N", "N", '0'},
                          {"oui", "non", '1'}, {"", "", '0'}};
    for (const Case &c : cases) {
        Design d;
        const int n = addStation(d, ObjectKind::Vor);
        setRow(d.rows(ObjectKind::Vor, n), rows::vor::DME, {c.dme});
        setRow(d.rows(ObjectKind::Vor, n), rows::vor::TACAN, {c.tacan});
        EXPECT_EQ(d.run(WriteVor).at(2).split(u' ').at(3), QString(QLatin1Char(c.flags))) << c.dme << c.tacan;
    }
}

TEST(Ndb, StationLines)
{
    Design d;
    field(d);
    const int a = addStation(d, ObjectKind::Ndb);
    PropertyTable &t = d.rows(ObjectKind::Ndb, a);
    setRow(t, rows::ndb::FREQUENCE, {"350"});
    setRow(t, rows::ndb::PORTEE, {"25", "NM"});   // 0.5396 x 46.3 = 24.98 -> 25
    setRow(t, rows::ndb::NOM, {"VE", "Veldrin Beacon"});
    // The NDB defaults are frequency 500 and range 11, with the same placeholder identifier and
    // name as the VOR.
    addStation(d, ObjectKind::Ndb);   // no identifier and no name
    expectLines(d.run(WriteNdb), {
        " ",
        " ",
        "Ndb( 350 25 VE Veldrin_Beacon 10:0.0 020:0.0 100  )",
        "Ndb( 500 11 XXX NameOfXXX 10:0.0 020:0.0 100  )",
    });
}

TEST(Stations, NoStationsWriteNothing)
{
    Design d;
    // Each station writer writes nothing when its kind has no stations, and so does the model
    // writer.
    EXPECT_TRUE(d.run({WriteAtis, WriteVor, WriteNdb, WriteStationModels}).isEmpty());
}

TEST(Stations, ModelsOfTheVisibleStations)
{
    Design d;
    const int a1 = addStation(d, ObjectKind::Ati);
    const int a2 = addStation(d, ObjectKind::Ati);
    const int v1 = addStation(d, ObjectKind::Vor);
    const int n1 = addStation(d, ObjectKind::Ndb);
    const int n2 = addStation(d, ObjectKind::Ndb);
    // Only OUI, O and an empty cell give a model here; NON and n give none. Each comment line
    // numbers the station by its index. The NDB model uses the same macro file as the VOR.
    setRow(d.rows(ObjectKind::Ati, a1), rows::ati::VISIBLE, {"NON"});
    setRow(d.rows(ObjectKind::Ati, a2), rows::ati::VISIBLE, {"OUI"});
    setRow(d.rows(ObjectKind::Vor, v1), rows::vor::VISIBLE, {""});
    setRow(d.rows(ObjectKind::Ndb, n1), rows::ndb::VISIBLE, {"n"});
    setRow(d.rows(ObjectKind::Ndb, n2), rows::ndb::VISIBLE, {"O"});
    expectLines(d.run(WriteStationModels), {
        "  ",
        ";       Atis 2",
        "Macro(  /opt/veldrin/API/veldrati.api  10:0.0  020:0.0  )",
        "  ",
        ";       Vor 1",
        "Macro(  /opt/veldrin/API/veldrvor.api  10:0.0  020:0.0  )",
        "  ",
        ";       Ndb 2",
        "Macro(  /opt/veldrin/API/veldrvor.api  10:0.0  020:0.0  )",
    });
}

TEST(Refuel, ZoneOfTheFuelSection)
{
    struct Case { const char *width; const char *unit; const char *tests; };
    // The width is turned into metres and rounded to a whole number, then written as minus and
    // plus that value for both variables. For example, 100 FT is 30.48 m, which gives 30, and 30.9
    // gives 31.
    const Case cases[] = {
        {"30", "M", "-30 30  )"}, {"30.9", "M", "-31 31  )"}, {"100", "FT", "-30 30  )"}, {"0", "M", "0 0  )"},
    };
    for (const Case &c : cases) {
        Design d;
        const int n = d.add(ObjectKind::Fue);
        PropertyTable &t = d.rows(ObjectKind::Fue, n);
        setRow(t, rows::POSX, {"0"});
        setRow(t, rows::POSY, {"0"});
        setRow(t, rows::fue::LARGEUR, {c.width, c.unit});
        expectLines(d.run(WriteRefuelZone), {
            " ",
            ";       refueling zone",
            "Area(  5   10:0.0 020:0.0    10 )",
            "    RefPoint( 7  :TagPoly  1  10:0.0 020:0.0   )",
            QStringLiteral("    IfVarRange(  :TagPoly 37E  ") + QLatin1String(c.tests),
            QStringLiteral("    IfVarRange(  :TagPoly 386  ") + QLatin1String(c.tests),
            "    SetVar(  288  1  )",
            ":TagPoly",
            "EndA",
        });
    }
}
