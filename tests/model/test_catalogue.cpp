// Audit of the built-in object catalogue: every entry of the table, the sort, the
// footprint table and the lookups.

#include "model/Catalogue.h"
#include "model/CatalogueData.h"

#include "TestSupport.h"

#include <QDir>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

using namespace veldrin;

namespace {

// Tests the built-in object catalogue against fixed expected data. The built table must hold 8
// built-in shapes followed by 152 macros, with the macros in the stable order of their English
// names. Each entry's macro file, texture numbers, nominal size, names and parameter labels must
// match. Further tests cover the ordered footprint table and its prefix or whole-code lookup, and
// lookup of entries by code from a start index. Others cover display names and labels per
// language, case-insensitive search for macro and preview files under a program folder, and the
// size text built from object fields.
QString U(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// Finds the code from index 0 and returns its index. On a miss it records a non-fatal failure
// naming the code and returns -1, so the test keeps running and later checks fail on values rather
// than aborting.
int entryOf(const char *code)
{
    const std::optional<int> e = FindCatalogueEntry(U(code));
    if (!e) {
        ADD_FAILURE() << "no catalogue entry " << code;
        return -1;
    }
    return *e;
}

// Gives the entry for a code, or a default-constructed entry when CatalogueEntryAt returns null
// (as after a failed lookup). Field checks then fail on empty values instead of dereferencing a
// null pointer.
const CatalogueEntry &entry(const char *code)
{
    // Static so the reference returned on a miss stays valid after the function returns.
    static const CatalogueEntry empty;
    const CatalogueEntry *e = CatalogueEntryAt(entryOf(code));
    return e ? *e : empty;
}

// The macro codes and English names in the order the catalogue is filled.
struct Macro
{
    // Macro code exactly as stored: leading '&' and the original letter case, which matters for
    // the airliner codes.
    const char *code;
    // English name the entry must carry; the sort test orders the macros by this text.
    const char *english;
};
// The macros in raw table order, which is not alphabetical (e.g. "&HANGAR3" comes after
// "&HANGAR6", "&PYLONE3" before "&PYLONE2"). "&PLOT1" and "&PLOT2" share the name "Sign for grass
// runway", which is what the stability check relies on.
const Macro kFillOrder[] = {
    {"&AIRESIGN", "Signal area"},
    {"&ANTEN1", "Antenna 1"}, {"&ANTEN2", "Antenna 2"}, {"&ANTEN3", "Antenna 3"},
    {"&ANTEN4", "Antenna 4"}, {"&ANTEN5", "Antenna 5"}, {"&ANTEN6", "Antenna 6"},
    {"&BRIDGE0", "Bridge 0"}, {"&BRIDGE1", "Bridge 1"}, {"&BRIDGE2", "Bridge 2"}, {"&BRIDGE3", "Bridge 3"},
    {"&BRIDGE4", "Bridge 4"}, {"&BRIDGE5", "Bridge 5"}, {"&BRIDGE6", "Bridge 6"}, {"&BRIDGE7", "Bridge 7"},
    {"&BUILDNG1", "Building 1"}, {"&BUILDNG2", "Building 2"},
    {"&CAR1", "Car 1"}, {"&CAR2", "Car 2 (w/ lights)"}, {"&CAR3", "Car 3 (w/ flashing lights)"},
    {"&CHATEAU2", "Water tower 2"}, {"&CHEMINEE1", "Chimney 1"}, {"&CHEMINEE2", "Chimney 2"},
    {"&COLLINE1", "Hill 1"}, {"&COLLINE2", "Hill 2"}, {"&EGLISE2", "Church 2"}, {"&EGLISE3", "Church 3"},
    {"&FLAGAUS", "Flag : Austria"}, {"&FLAGBEL", "Flag : Belgium"}, {"&FLAGCAN", "Flag : Canada"},
    {"&FLAGEUR", "Flag : Europ. Comunity"}, {"&FLAGFR", "Flag : France"}, {"&FLAGGER", "Flag : Germany"},
    {"&FLAGITA", "Flag : Italy"}, {"&FLAGJAP", "Flag : Japan"}, {"&FLAGRSA", "Flag : South Africa Rep."},
    {"&FLAGUK", "Flag : Great Britain"}, {"&FLAGUSA", "Flag : USA"}, {"&GRUE1", "Crane"},
    {"&HANGAR1", "Hangar 01"}, {"&HANGAR2", "Hangar 02"}, {"&HANGAR4", "Hangar 04"},
    {"&HANGAR5", "Hangar 05"}, {"&HANGAR6", "Hangar 06"}, {"&HANGAR3", "Hangar 03"},
    {"&HANGAR7", "Hangar 07"}, {"&HANGAR8", "Hangar 08"}, {"&HELICO", "Helicopter"},
    {"&ILSGLI1", "ILS glide antenna 1"}, {"&ILSGLI2", "ILS glide antenna 2"}, {"&ILSGLI3", "ILS glide antenna 3"},
    {"&ILSLOC1", "Approach ramp 1"}, {"&ILSLOC2", "Approach ramp 2"}, {"&ILSLOC3", "Approach ramp 3"},
    {"&ILSLOC4", "Approach ramp 4"}, {"&ILSLOC5", "Approach ramp 5"}, {"&ILSLOC6", "Approach ramp 6"},
    {"&LAMPAD1", "Spotlight pylon 1"}, {"&LAMPAD2", "Spotlight pylon 2"}, {"&LAMPAD3", "Spotlight pylon 3"},
    {"&LAMPAD4", "Spotlight pylon 4"}, {"&LIGHTS1", "Night lightning rays"}, {"&MONTGOLF", "Hot air balloon"},
    {"&MOULIN1", "Windmill"}, {"&PHARE1", "Lighthouse"},
    {"&PLOT1", "Sign for grass runway"}, {"&PLOT2", "Sign for grass runway"}, {"&POMPES1", "Fuel station"},
    {"&PYLONE1", "Pylon 1"}, {"&PYLONE3", "Pylon 3"}, {"&PYLONE2", "Pylon 2 (tranform. stat.)"},
    {"&PYLONE4", "Pylon 4 (high voltage)"}, {"&PYLONE5", "Pylon 5 (telecom)"},
    {"&RADAR1", "Radar antenna 1"}, {"&RADAR2", "Radar antenna 2"}, {"&RADAR3", "Radar antenna 3"},
    {"&SHIP1", "Yacht"}, {"&SHIP2", "Small sailboat"}, {"&SHIP3", "Medium sailboat"},
    {"&SHIP4", "Merchant ship"}, {"&STADE1", "Sports field"}, {"&STOP", "Stop sign"},
    {"&T", "T landing sign (1)"}, {"&TANK1", "Fuel tank"}, {"&TENNIS", "Tennis court 1"},
    {"&TENNIS2", "Tennis court 2"}, {"&TENNIS3", "Tennis court 3"},
    {"&TRANSALL", "Plane 01 (Transall C-160)"}, {"&TRANSFO1", "Tranformer station"},
    {"&TRIBUNE1", "Covered sport stadium"}, {"&TRIBUNE2", "Open air sport stadium"},
    {"&TRIBUNE3", "Corner sport stadium"}, {"&VOR1", "VOR antenna 1"}, {"&VOR2", "VOR antenna 2"},
    {"&VILLA1", "Villa 1"}, {"&VILLA2", "Villa 2"}, {"&VILLA3", "Villa 3"}, {"&VILLA4", "Villa 4"},
    {"&WINDSAIL", "Windsail 1"}, {"&WINDSAI2", "Windsail 2"}, {"&FERRIS", "Ferris wheel"},
    {"&ROLLER", "Roller coaster"},
    {"&ARBRE1", "Tree : generic 1"}, {"&ARBRE2", "Tree : generic 2"}, {"&ARBRE3", "Tree : generic 3"},
    {"&ARBRE4", "Tree : generic 4"}, {"&ARBRE5", "Tree : generic 5"},
    {"&AULNE", "Tree : alder"}, {"&BOULEAU", "Tree : birch"}, {"&CHARME", "Tree : hornbeam"},
    {"&CHENE", "Tree : oak"}, {"&CYPRES", "Tree : cypress"}, {"&HETRE", "Tree : beech"},
    {"&PALM", "Tree : palm"}, {"&PEUPLIER", "Tree : poplar"}, {"&PLATANE", "Tree : plane"},
    {"&SAPIN", "Tree : pine"}, {"&TILLEUL", "Tree : lime"},
    {"&LISBOUL1", "Selvedge : birch trees 1"}, {"&LISBOUL2", "Selvedge : birch trees 2"},
    {"&LISBUIS1", "Selvedge : bush 1"}, {"&LISBUIS2", "Selvedge : bush 2"},
    {"&LISCADU1", "Selvedge : leaf 1"}, {"&LISCADU2", "Selvedge : leaf 2"},
    {"&LISSAPIN", "Selvedge : resinous"},
    {"&WINDTEE", "T landing sign (2)"}, {"&TETRA01", "Tetrahedron wind indicator"},
    {"&CHATEAU3", "Water tower 3"}, {"&TOURTLCM", "Pylon 6 (telecom)"},
    {"&HANGAR10", "Hangar 10 (Noble Air)"}, {"&HANGAR20", "Hangar 20 (FedEx)"},
    {"&RWYSIGN", "Runway sign 01"}, {"&CATS", "Runway sign 02"}, {"&RWYS", "Runway sign 03"},
    {"&RAMP", "Runway sign 04"}, {"&RAMPL", "Runway sign 05"}, {"&RAMPR", "Runway sign 06"},
    {"&SILO", "Silo (farming)"}, {"&PLANE1", "Plane 02"}, {"&PLANE2", "Plane 03"},
    {"&PLANE3", "Plane 04"}, {"&PLANE4", "Plane 05"}, {"&PLANE5", "Plane 06"}, {"&PLANE6", "Plane 07"},
    {"&PLANE7", "Plane 08"},
    {"&Co7572", "Boeing 757-200"}, {"&dal7272", "Boeing 727-200"}, {"&ua7372", "Boeing 737-200"},
    {"&aa7673", "Boeing 767-300"}, {"&Mcdmd90", "MD-90"}, {"&memd88", "MD-88"}, {"&Usadc93", "DC9-30"},
};

// The shape codes have no '&' and keep the same positions, 0 to 7, in both the raw table and the
// built catalogue.
const char *const kShapes[] = {"CHATEAU1", "EGLISE1", "HANGAR1", "HANGAR2",
                               "HANGAR3",  "HANGAR4", "TOURCT1", "TOURCT2"};

// The airliner macros have neither a nominal size nor a footprint row, and their macro files keep
// the code's mixed case.
const char *const kAirliners[] = {"&Co7572", "&dal7272", "&ua7372", "&aa7673",
                                  "&Mcdmd90", "&memd88", "&Usadc93"};

} // namespace

// Entries 0 to 7 must be class 1 shapes equal to kShapes, and all later entries class 2 macros
// starting with '&' and longer than the '&' alone. Codes are inserted upper-cased, so two codes
// differing only in letter case would collapse into one set member and fail the count.
TEST(CatalogueAudit, ClassesAndCodes)
{
    // A fatal check on the helper table, so a mis-edited fill list stops the test at once instead
    // of producing a cascade of mismatches below.
    ASSERT_EQ(std::size(kFillOrder), 152u);
    const auto &entries = Catalogue().entries;
    int shapes = 0;
    int macros = 0;
    QSet<QString> codes;
    for (int i = 0; i < kCatalogueSize; ++i) {
        const CatalogueEntry &e = entries[i];
        SCOPED_TRACE(e.code.toStdString());
        // Position alone decides the expected class: shapes first, then macros.
        if (i < 8) {
            EXPECT_EQ(e.objectClass, 1);
            EXPECT_FALSE(e.code.startsWith(u'&'));
            EXPECT_EQ(e.code, U(kShapes[i]));
            ++shapes;
        } else {
            EXPECT_EQ(e.objectClass, 2);
            EXPECT_TRUE(e.code.startsWith(u'&'));
            EXPECT_GT(e.code.size(), 1);
            ++macros;
        }
        // Both names must be filled for every entry; the name tests below rely on neither ever
        // being empty.
        EXPECT_FALSE(e.englishName.isEmpty());
        EXPECT_FALSE(e.frenchName.isEmpty());
        codes.insert(e.code.toUpper());
    }
    EXPECT_EQ(shapes, 8);
    EXPECT_EQ(macros, 152);
    EXPECT_EQ(codes.size(), kCatalogueSize) << "codes must be unique without regard to case";

    // The same 152 macro codes as the fill list, each once.
    QSet<QString> expected;
    // Set comparison checks that the same codes are present with none missing or extra; their
    // order is checked separately in SortedByEnglishName.
    for (const Macro &m : kFillOrder)
        expected.insert(U(m.code));
    QSet<QString> actual;
    for (int i = 8; i < kCatalogueSize; ++i)
        actual.insert(entries[i].code);
    EXPECT_EQ(actual, expected);
}

// Reads the raw catalogue_data::kEntries rather than the built catalogue, to pin the order before
// sorting. Raw position 8 must be "&AIRESIGN", and position 8 + 151 = 159 must be "&Usadc93".
// Codes and English names are compared as C strings.
TEST(CatalogueAudit, FillOrderBeforeSorting)
{
    for (int i = 0; i < 8; ++i)
        EXPECT_STREQ(catalogue_data::kEntries[i].code, kShapes[i]);
    for (int i = 0; i < 152; ++i) {
        // The streamed position makes a failure name the raw index, e.g. "fill position 53" for
        // the eighth antenna-to-hangar row.
        EXPECT_STREQ(catalogue_data::kEntries[8 + i].code, kFillOrder[i].code) << "fill position " << 8 + i;
        EXPECT_STREQ(catalogue_data::kEntries[8 + i].englishName, kFillOrder[i].english) << kFillOrder[i].code;
    }
}

// The default macro file is the code without '&', lower-cased, plus ".api", e.g. "&HANGAR1" gives
// "hangar1.api". The map lists the only codes that differ. The chimneys and "&LIGHTS1" use
// shortened names ("chemine1.api", "lights.api"), and the airliners keep their mixed case. Shapes
// must have no macro file at all.
TEST(CatalogueAudit, MacroFileRuleAndExceptions)
{
    const std::map<std::string, QString> exceptions = {
        {"&CHEMINEE1", "chemine1.api"}, {"&CHEMINEE2", "chemine2.api"}, {"&LIGHTS1", "lights.api"},
        {"&Co7572", "Co7572.api"},      {"&dal7272", "dal7272.api"},    {"&ua7372", "ua7372.api"},
        {"&aa7673", "aa7673.api"},      {"&Mcdmd90", "Mcdmd90.api"},    {"&memd88", "memd88.api"},
        {"&Usadc93", "Usadc93.api"},
    };
    for (const CatalogueEntry &e : Catalogue().entries) {
        SCOPED_TRACE(e.code.toStdString());
        if (e.objectClass == 1) {
            EXPECT_TRUE(e.macroFile.isEmpty());
            continue;
        }
        // The map is keyed by std::string, so the lookup is case-sensitive and matches only the
        // exact stored code.
        const auto it = exceptions.find(e.code.toStdString());
        const QString expected =
            it != exceptions.end() ? it->second : e.code.mid(1).toLower() + QStringLiteral(".api");
        EXPECT_EQ(e.macroFile, expected);
    }
    EXPECT_EQ(entry("&HANGAR1").macroFile, u"hangar1.api");
    EXPECT_EQ(entry("&T").macroFile, u"t.api");
}

// Texture numbers 1 to 20 map to file names through names[n - 1]; 0 and 21, just outside the
// range, give empty text. An entry's textureNumbers is a string of two-digit numbers, so "0616"
// means textures 6 and 16. Codes not in the map below must have an empty string.
TEST(CatalogueAudit, TextureNumbers)
{
    const QStringList names = {"veldr001.oav", "veldr002.oav", "veldr003.oav", "veldr004.oav", "veldr005.oav",
                               "veldr006.oav", "veldr007.oav", "veldr008.oav", "veldr0a4.oav", "veldr0p4.oav",
                               "veldr0w4.oav", "flag.oav",     "flag2.oav",    "pan_dist.oav", "runway03.oav",
                               "tennis.oav",   "nblhngr.r8",   "vodvdn7.pat",  "vodvdn8.pat",  "vodvdn9.pat"};
    for (int n = 1; n <= 20; ++n)
        EXPECT_EQ(CatalogueTextureName(n), names[n - 1]) << n;
    EXPECT_TRUE(CatalogueTextureName(0).isEmpty());
    EXPECT_TRUE(CatalogueTextureName(21).isEmpty());

    // Every entry with textures; all others have none.
    const std::map<std::string, const char *> textured = {
        {"&AIRESIGN", "03"}, {"&BUILDNG1", "06"}, {"&BUILDNG2", "06"}, {"&CHEMINEE1", "03"},
        {"&CHEMINEE2", "03"}, {"&FLAGAUS", "13"}, {"&FLAGBEL", "13"}, {"&FLAGCAN", "12"},
        {"&FLAGEUR", "13"}, {"&FLAGFR", "12"}, {"&FLAGGER", "12"}, {"&FLAGITA", "13"},
        {"&FLAGJAP", "13"}, {"&FLAGRSA", "12"}, {"&FLAGUK", "12"}, {"&FLAGUSA", "12"},
        {"&HANGAR7", "03"}, {"&HANGAR8", "03"}, {"&POMPES1", "03"}, {"&RADAR1", "03"},
        {"&SHIP1", "06"}, {"&STOP", "14"}, {"&TENNIS", "06"}, {"&TENNIS2", "0616"},
        {"&TENNIS3", "0616"}, {"&VILLA1", "05"}, {"&WINDSAIL", "03"}, {"&WINDSAI2", "03"},
        {"&ARBRE1", "03"}, {"&ARBRE2", "03"}, {"&ARBRE3", "03"}, {"&ARBRE4", "03"}, {"&ARBRE5", "03"},
        {"&AULNE", "04091011"}, {"&BOULEAU", "04091011"}, {"&CHARME", "04091011"},
        {"&CHENE", "04091011"}, {"&CYPRES", "04091011"}, {"&HETRE", "04091011"}, {"&PALM", "04"},
        {"&PEUPLIER", "04091011"}, {"&PLATANE", "04091011"}, {"&SAPIN", "04091011"},
        {"&TILLEUL", "04091011"}, {"&LISBOUL1", "05"}, {"&LISBOUL2", "05"}, {"&LISBUIS1", "05"},
        {"&LISBUIS2", "05"}, {"&LISCADU1", "05"}, {"&LISCADU2", "05"}, {"&LISSAPIN", "05"},
        {"&HANGAR10", "17"}, {"&HANGAR20", "17"}, {"&RWYSIGN", "18"}, {"&CATS", "18"},
        {"&RWYS", "18"}, {"&RAMP", "18"}, {"&RAMPL", "18"}, {"&RAMPR", "18"},
    };
    for (int i = 0; i < kCatalogueSize; ++i) {
        const CatalogueEntry &e = Catalogue().entries[i];
        SCOPED_TRACE(e.code.toStdString());
        const auto it = textured.find(e.code.toStdString());
        // Entries missing from the map are compared against a null QString, so any stored texture
        // text for them fails.
        EXPECT_EQ(e.textureNumbers, it == textured.end() ? QString() : U(it->second));
        // Well formed: whole pairs, each 1 to 20.
        EXPECT_EQ(e.textureNumbers.size() % 2, 0);
        // The parsed list must keep every pair. For example, "04091011" must give four numbers, so
        // no stored pair may be out of range or unreadable.
        EXPECT_EQ(CatalogueTextureNumbers(i).size(), e.textureNumbers.size() / 2);
        for (int n : CatalogueTextureNumbers(i)) {
            EXPECT_GE(n, 1);
            EXPECT_LE(n, 20);
        }
    }

    EXPECT_EQ(CatalogueTextureFiles(entryOf("&TENNIS2")), QStringList({"veldr006.oav", "tennis.oav"}));
    // The lower-case code shows the lookup ignores case. "04091011" gives textures 4, 9, 10 and
    // 11, which are the four files listed in the same order.
    EXPECT_EQ(CatalogueTextureFiles(entryOf("&chene")),
              QStringList({"veldr004.oav", "veldr0a4.oav", "veldr0p4.oav", "veldr0w4.oav"}));
    EXPECT_EQ(CatalogueTextureFiles(entryOf("&HANGAR10")), QStringList({"nblhngr.r8"}));
    EXPECT_EQ(CatalogueTextureFiles(entryOf("&FLAGUK")), QStringList({"flag.oav"}));
    EXPECT_EQ(CatalogueTextureFiles(entryOf("&FLAGJAP")), QStringList({"flag2.oav"}));
    EXPECT_TRUE(CatalogueTextureFiles(entryOf("&HANGAR1")).isEmpty());
    // Index 0 is the shape CHATEAU1, which has no textures; -1 is outside the table and must also
    // give an empty list.
    EXPECT_TRUE(CatalogueTextureFiles(0).isEmpty());
    EXPECT_TRUE(CatalogueTextureFiles(-1).isEmpty());
}

// The text is read two digits at a time from the left, and only numbers 1 to 20 are kept. For
// example, "061" gives 6 and drops the lone trailing '1'. "00" and "21" are outside the range.
// "x103" splits into "x1", which is not a number, and "03", so only 3 survives.
TEST(CatalogueAudit, ParseTextureNumbers)
{
    struct Case { const char *text; QList<int> numbers; };
    const Case cases[] = {
        {"04091011", {4, 9, 10, 11}}, {"", {}}, {"0", {}}, {"061", {6}}, {"00", {}},
        {"21", {}}, {"20", {20}}, {"x103", {3}}, {"0616", {6, 16}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ParseTextureNumbers(U(c.text)), c.numbers) << c.text;
}

// Shapes and airliners have no nominal size. Every other entry must have one: 160 entries minus 8
// shapes minus 7 airliners gives 145. A zero component, such as the width of "&ANTEN1", is a
// stored value, not a missing size, since hasNominalSize must still be true for those codes.
TEST(CatalogueAudit, NominalSizes)
{
    for (const char *code : kShapes)
        EXPECT_FALSE(entry(code).hasNominalSize) << code;
    for (const char *code : kAirliners)
        EXPECT_FALSE(entry(code).hasNominalSize) << code;
    int sized = 0;
    for (const CatalogueEntry &e : Catalogue().entries)
        sized += e.hasNominalSize ? 1 : 0;
    EXPECT_EQ(sized, 145);

    // Values in the order width, length, height, matching the nominalWidth, nominalLength and
    // nominalHeight fields checked below.
    struct Size { const char *code; double w, l, h; };
    const Size sizes[] = {
        {"&AIRESIGN", 26, 26, 0},
        {"&ANTEN1", 0, 0, 5}, {"&ANTEN2", 0, 0, 5}, {"&ANTEN3", 0, 0, 42},
        {"&ANTEN4", 5, 4, 25}, {"&ANTEN5", 5, 4, 25}, {"&ANTEN6", 5, 4, 25},
        {"&BRIDGE0", 0, 80, 8}, {"&BRIDGE1", 0, 80, 8}, {"&BRIDGE2", 0, 80, 8}, {"&BRIDGE3", 0, 84, 8},
        {"&BRIDGE4", 22, 100, 40}, {"&BRIDGE7", 22, 100, 40},
        {"&BUILDNG1", 60, 20, 15}, {"&BUILDNG2", 60, 20, 15},
        {"&CAR1", 2, 6, 2}, {"&CAR3", 2, 6, 2}, {"&CHATEAU2", 20, 20, 54},
        {"&CHEMINEE1", 15, 15, 130}, {"&CHEMINEE2", 78, 78, 94},
        {"&COLLINE1", 750, 350, 50}, {"&COLLINE2", 750, 350, 150},
        {"&EGLISE2", 20, 50, 50}, {"&EGLISE3", 30, 75, 0},
        {"&FLAGAUS", 2, 2, 8}, {"&FLAGUSA", 2, 2, 8}, {"&GRUE1", 10, 58, 50},
        {"&HANGAR1", 16, 40, 10}, {"&HANGAR2", 34, 22, 10}, {"&HANGAR3", 40, 32, 13},
        {"&HANGAR4", 40, 32, 13}, {"&HANGAR5", 16, 40, 13}, {"&HANGAR6", 34, 22, 13},
        {"&HANGAR7", 16, 40, 13}, {"&HANGAR8", 34, 22, 13},
        {"&HELICO", 12, 3, 3}, {"&ILSGLI1", 3, 3, 12}, {"&ILSGLI3", 3, 3, 12},
        {"&ILSLOC1", 28, 2, 2}, {"&ILSLOC6", 28, 2, 2},
        {"&LAMPAD1", 2, 2, 11}, {"&LAMPAD2", 4, 4, 40}, {"&LAMPAD3", 2, 2, 21}, {"&LAMPAD4", 2, 2, 16},
        {"&LIGHTS1", 5, 5, 400}, {"&MONTGOLF", 16, 16, 40}, {"&MOULIN1", 5, 5, 10}, {"&PHARE1", 9, 9, 34},
        {"&PLOT1", 3, 0.5, 0.5}, {"&PLOT2", 0.25, 0.25, 0.25}, {"&POMPES1", 14, 6, 2},
        {"&PYLONE1", 2, 2, 24}, {"&PYLONE2", 3, 10, 28}, {"&PYLONE3", 2, 2, 12}, {"&PYLONE4", 9, 28, 37},
        {"&PYLONE5", 5, 5, 50},
        {"&RADAR1", 8, 8, 10}, {"&RADAR2", 6, 6, 20}, {"&RADAR3", 6, 6, 30},
        {"&SHIP1", 8, 40, 9}, {"&SHIP2", 5, 12, 10}, {"&SHIP3", 10, 24, 20}, {"&SHIP4", 12, 45, 16},
        {"&STADE1", 200, 80, 0}, {"&STOP", 8, 2, 2}, {"&T", 10, 15, 0}, {"&TANK1", 24, 24, 16},
        {"&TENNIS", 36, 72, 2}, {"&TENNIS3", 36, 72, 2}, {"&TRANSALL", 26, 34, 13}, {"&TRANSFO1", 4, 9, 4},
        {"&TRIBUNE1", 60, 20, 12}, {"&TRIBUNE2", 60, 20, 12}, {"&TRIBUNE3", 60, 60, 12},
        {"&VOR1", 35, 35, 5}, {"&VOR2", 35, 35, 5},
        {"&VILLA1", 50, 50, 4}, {"&VILLA2", 50, 50, 6}, {"&VILLA3", 38, 22, 15}, {"&VILLA4", 44, 16, 20},
        {"&WINDSAIL", 2, 2, 4}, {"&WINDSAI2", 2, 2, 4}, {"&FERRIS", 40, 10, 50}, {"&ROLLER", 180, 80, 76},
        {"&ARBRE1", 9, 9, 15}, {"&ARBRE2", 5, 5, 11}, {"&ARBRE3", 4, 37, 9}, {"&ARBRE4", 12, 12, 25},
        {"&ARBRE5", 4, 56, 16},
        {"&AULNE", 12, 12, 16}, {"&BOULEAU", 8, 8, 15}, {"&CHARME", 15, 16, 16}, {"&CHENE", 14, 14, 15},
        {"&CYPRES", 4, 4, 20}, {"&HETRE", 12, 12, 14}, {"&PALM", 7, 7, 10},
        {"&PEUPLIER", 6, 6, 20}, {"&PLATANE", 14, 14, 16}, {"&SAPIN", 13, 13, 17}, {"&TILLEUL", 7, 7, 10},
        {"&LISBOUL1", 0, 20, 29}, {"&LISBOUL2", 0, 20, 43}, {"&LISBUIS1", 0, 20, 20},
        {"&LISBUIS2", 0, 20, 13}, {"&LISCADU1", 0, 20, 33}, {"&LISCADU2", 0, 20, 45},
        {"&LISSAPIN", 0, 20, 33},
        {"&WINDTEE", 10, 58, 50}, {"&TETRA01", 10, 58, 50}, {"&CHATEAU3", 80, 80, 50},
        {"&TOURTLCM", 40, 40, 50}, {"&HANGAR10", 34, 22, 13}, {"&HANGAR20", 34, 22, 13},
        {"&RWYSIGN", 1, 1, 1}, {"&CATS", 3, 1, 1}, {"&RWYS", 3, 1, 1}, {"&RAMPR", 3, 1, 1},
        {"&SILO", 60, 50, 20}, {"&PLANE1", 13, 12, 4}, {"&PLANE2", 10, 9, 3}, {"&PLANE3", 10, 9, 3},
        {"&PLANE7", 10, 9, 3},
    };
    // EXPECT_EQ compares doubles exactly; fractions such as 0.5 and 0.25 are exact in binary, so
    // the table values must match to the bit.
    for (const Size &s : sizes) {
        const CatalogueEntry &e = entry(s.code);
        EXPECT_TRUE(e.hasNominalSize) << s.code;
        EXPECT_EQ(e.nominalWidth, s.w) << s.code;
        EXPECT_EQ(e.nominalLength, s.l) << s.code;
        EXPECT_EQ(e.nominalHeight, s.h) << s.code;
    }
}

// Spot checks of stored names in both languages. Trailing blanks such as "Grue " and "Hélicoptère
// " are expected, so the stored text must not be trimmed. The entries span shapes, macros and
// airliners.
TEST(CatalogueAudit, NamesAndLabels)
{
    struct Names { const char *code; const char *english; const char *french; };
    const Names names[] = {
        {"CHATEAU1", "Water tower 1", "Chateau d'eau 1"},
        {"TOURCT2", "Control tower 2", "Tour de contrôle 2"},
        {"HANGAR4", "Hangar 4", "Hangar 4"},
        {"&AIRESIGN", "Signal area", "Aire à signaux"},
        {"&BUILDNG2", "Building 2", "Immeuble 2"},
        {"&CAR3", "Car 3 (w/ flashing lights)", "Voiture 3 (avec gyrophare)"},
        {"&CHEMINEE1", "Chimney 1", "Cheminée 1"},
        {"&FLAGEUR", "Flag : Europ. Comunity", "Drapeau européen"},
        {"&FLAGUSA", "Flag : USA", "Drapeau américan"},
        {"&FLAGRSA", "Flag : South Africa Rep.", "Drapeau sud-africain"},
        {"&GRUE1", "Crane", "Grue "},
        {"&HANGAR6", "Hangar 06", "Hangar 06"},
        {"&HELICO", "Helicopter", "Hélicoptère "},
        {"&ILSGLI2", "ILS glide antenna 2", "ILS antenne glide 2"},
        {"&ILSLOC5", "Approach ramp 5", "Rampe lumineuse 5"},
        {"&LAMPAD3", "Spotlight pylon 3", "Pylone d'éclairage 3"},
        {"&LIGHTS1", "Night lightning rays", "Jeux de lumière"},
        {"&PYLONE2", "Pylon 2 (tranform. stat.)", "Pylone 2 (transformateur)"},
        {"&RADAR2", "Radar antenna 2", "Radar 2"},
        {"&SHIP2", "Small sailboat", "Dériveur"},
        {"&T", "T landing sign (1)", "Té d'atterrissage (1)"},
        {"&TRANSFO1", "Tranformer station", "Transformateur électrique"},
        {"&ARBRE4", "Tree : generic 4", "Arbre générique 4"},
        {"&CYPRES", "Tree : cypress", "Arbre : cyprès"},
        {"&LISSAPIN", "Selvedge : resinous", "Lisière : résineux "},
        {"&LISCADU2", "Selvedge : leaf 2", "Lisière : feuillus 2"},
        {"&TOURTLCM", "Pylon 6 (telecom)", "Pylone 6 (télécom)"},
        {"&HANGAR20", "Hangar 20 (FedEx)", "Hangar 20 (FedEx)"},
        {"&RAMPR", "Runway sign 06", "Panneau de piste 06"},
        {"&PLANE7", "Plane 08", "Avion 08"},
        {"&Mcdmd90", "MD-90", "MD-90"},
        {"&Usadc93", "DC9-30", "DC9-30"},
    };
    for (const Names &n : names) {
        EXPECT_EQ(entry(n.code).englishName, U(n.english)) << n.code;
        EXPECT_EQ(entry(n.code).frenchName, U(n.french)) << n.code;
    }

    // Four label slots per language, one per object parameter; an empty string marks an unused
    // slot. A leading '&' marks a colour parameter, and plain text a value parameter.
    struct Labels { const char *code; const char *english[4]; const char *french[4]; };
    const Labels labels[] = {
        {"CHATEAU1", {"&Walls", "&Roof", "&Last floor", ""}, {"&Murs", "&Toît", "&Dernier étage", ""}},
        {"HANGAR1", {"&Walls", "&Roof", "", ""}, {"&Murs", "&Toît", "", ""}},
        {"HANGAR2", {"&Walls", "&Roof", "&Door", ""}, {"&Murs", "&Toît", "&Porte", ""}},
        {"&BRIDGE3", {"&Road", "&Piles", "Width (m/2)", ""}, {"&Route", "&Piles", "Largeur (m/2)", ""}},
        {"&BRIDGE4", {"&Road", "&Piles", "&Cables", ""}, {"&Route", "&Piles", "&Tirants", ""}},
        {"&CHEMINEE2", {"&Body", "&Base", "&Venturi", ""}, {"&Corps", "Base", "&Orifice", ""}},
        {"&COLLINE2", {"Texture file ", "", "", ""}, {"File texture", "", "", ""}},
        {"&EGLISE3", {"&Walls", "&Roof", "Nave height (m)", "Total height (m)"},
         {"&Murs", "&Toît", "Hauteur nef (m)", "Hauteur totale. (m)"}},
        {"&HANGAR3", {"&Door", "&Walls", "Opened door (o/n)", ""}, {"&Porte", "&Murs", "Porte ouverte (o/n)", ""}},
        {"&HANGAR5", {"&Door", "&Walls", "&Roof", "Opened door (o/n)"},
         {"&Porte", "&Murs", "&Toît", "Porte ouverte (o/n)"}},
        {"&PHARE1", {"&Walls 1", "&Walls 2", "", ""}, {"&Murs 1", "&Murs", "", ""}},
        {"&PYLONE5", {"&Body 1", "&Body 2", "", ""}, {"&Structure 1", "&Structure 3", "", ""}},
        {"&MONTGOLF", {"&Color 1", "&Color 2", "&Color 3", "&Color 4"},
         {"&Couleur 1", "&Couleur 2", "&Couleur 3", "&Couleur 4"}},
        {"&T", {"&T color", "Runway ID", "", ""}, {"&Couleur Té", "Ident. piste  ", "", ""}},
        {"&TENNIS3", {"&Not used", "&Not used", "Wire fence (1=yes)", ""},
         {"&Non utilisé", "&Non utilisé", "Grillage (1=oui)", ""}},
        {"&CATS", {"Runway ID number", "0=CAT-II  1=CAT-I", "Colors (click on help)", ""},
         {"Numéro de piste", "0=CAT-II 1=CAT-I", "Couleurs (voir l'aide)", ""}},
        {"&RAMPL", {"0=RAMP 1=TERM", "Colors (click on help)", "", ""},
         {"0=RAMP 1=TERM", "Couleurs (voir l'aide)", "", ""}},
        {"&SILO", {"&Roof", "&Side tower", "", ""}, {"&Toit", "&Tour latérale", "", ""}},
        {"&LISBUIS1", {"Length (m/2)", "Width (m/2)", "", ""}, {"Longueur (m/2)", "Largeur (m/2)", "", ""}},
        {"&PLANE4", {"&Body", "&Cockpit", "&Tail/wings", ""}, {"&Fuselage", "&Cockpit", "&Queue/ailes", ""}},
        {"&STOP", {"", "", "", ""}, {"", "", "", ""}},
        {"&aa7673", {"", "", "", ""}, {"", "", "", ""}},
    };
    // The streamed slot number counts from 1, so a failure names the parameter as the user sees
    // it.
    for (const Labels &l : labels) {
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(entry(l.code).englishLabels[i], U(l.english[i])) << l.code << " " << i + 1;
            EXPECT_EQ(entry(l.code).frenchLabels[i], U(l.french[i])) << l.code << " " << i + 1;
        }
    }

    // English and French always use the same parameters, colour or not, except the
    // chimney top and base, which are value parameters in French.
    for (const CatalogueEntry &e : Catalogue().entries) {
        // The loop runs over every entry in the built catalogue and each of its four slots, not
        // only the spot-checked codes above.
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(e.code.toStdString() + " " + std::to_string(i + 1));
            // A slot used in one language must be used in the other, so no parameter has a label
            // in only one of them.
            EXPECT_EQ(e.englishLabels[i].isEmpty(), e.frenchLabels[i].isEmpty());
            // Only slot index 1 (parameter 2) of the chimneys is exempt. Its English label "&Top"
            // is a colour parameter, while the French "Sommet" is a value parameter, as
            // DisplayNamesAndLabels confirms.
            const bool chimneyException = e.code.startsWith(u"&CHEMINEE") && i == 1;
            if (!chimneyException) {
                EXPECT_EQ(IsColourParameterLabel(e.englishLabels[i]), IsColourParameterLabel(e.frenchLabels[i]));
            }
        }
    }
}

// Shapes stay at 0 to 7 in fill order. Among the macros, "Antenna 1" to "Antenna 6" sort first at
// 8 to 13, because 'n' comes before 'p' in "Approach ramp", which fills 14 to 19. "Yacht" ends the
// table at 159, since every name starts with a capital and 'Y' is the highest used.
TEST(CatalogueAudit, SortedByEnglishName)
{
    const auto &entries = Catalogue().entries;
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(entries[i].code, U(kShapes[i]));
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(entries[8 + i].code, QStringLiteral("&ANTEN%1").arg(i + 1));
        EXPECT_EQ(entries[8 + i].englishName, QStringLiteral("Antenna %1").arg(i + 1));
        EXPECT_EQ(entries[14 + i].code, QStringLiteral("&ILSLOC%1").arg(i + 1));
    }
    EXPECT_EQ(entries[159].code, u"&SHIP1");
    EXPECT_EQ(entries[159].englishName, u"Yacht");

    // The result is the stable sort of the fill order by character codes.
    std::vector<Macro> sorted(std::begin(kFillOrder), std::end(kFillOrder));
    // std::string comparison runs byte by byte over the UTF-8 text. Upper-case letters (65 to 90)
    // therefore sort before lower-case ones (97 to 122), and a blank (32) sorts before digits and
    // letters. stable_sort keeps fill order among equal names.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Macro &a, const Macro &b) {
        return std::string(a.english) < std::string(b.english);
    });
    // Sorted position i - 8 corresponds to catalogue entry i, because the shapes are not part of
    // the sorted copy.
    for (int i = 8; i < kCatalogueSize; ++i) {
        EXPECT_EQ(entries[i].code, U(sorted[i - 8].code)) << "entry " << i;
        EXPECT_EQ(entries[i].englishName, U(sorted[i - 8].english)) << "entry " << i;
    }

    // Character codes: upper case before lower case, a blank before letters and digits,
    // equal names in fill order.
    EXPECT_LT(entryOf("&memd88"), entryOf("&SHIP3"));     // "MD-88" < "Medium sailboat"
    EXPECT_LT(entryOf("&VOR2"), entryOf("&VILLA1"));      // "VOR antenna 2" < "Villa 1"
    EXPECT_LT(entryOf("&AULNE"), entryOf("&ARBRE1"));     // "Tree : alder" < "Tree : generic 1"
    EXPECT_LT(entryOf("&HANGAR8"), entryOf("&HANGAR10")); // "Hangar 08" < "Hangar 10 (Noble Air)"
    // Adding 1 holds only because the two grass-runway signs are adjacent in fill order and no
    // other name equals theirs.
    EXPECT_EQ(entryOf("&PLOT1") + 1, entryOf("&PLOT2"));  // equal names keep their order

    // The built catalogue does not change between calls.
    EXPECT_EQ(&Catalogue(), &Catalogue());
    // A freshly built copy must list the same codes in the same order as the one Catalogue()
    // returns, so the build, sort included, must give the same result on every call.
    const ObjectCatalogue again = BuildCatalogue();
    for (int i = 0; i < kCatalogueSize; ++i)
        EXPECT_EQ(again.entries[i].code, entries[i].code);
}

// The footprint table is compared row by row, order included. A row matches either a whole code
// or, when startsWith is set, every code with that prefix. Fixed rows give length and width
// directly. For example, the bridge rows with WidthFromHalfWidth3 carry length 80 and width 0, and
// the selvedge rows with SizeFromHalfSizes1And2 carry zeros.
TEST(CatalogueAudit, FootprintTableInOrder)
{
    struct Row { const char *match; bool startsWith; double l, w; FootprintRule rule; };
    constexpr FootprintRule F = FootprintRule::Fixed;
    constexpr FootprintRule B = FootprintRule::WidthFromHalfWidth3;
    constexpr FootprintRule S = FootprintRule::SizeFromHalfSizes1And2;
    const Row expected[] = {
        {"&AIRESIGN", false, 26, 26, F}, {"&ANTEN", true, 2, 2, F},
        {"&ARBRE1", false, 9, 9, F}, {"&ARBRE2", false, 5, 5, F}, {"&ARBRE3", false, 4, 37, F},
        {"&ARBRE4", false, 12, 12, F}, {"&ARBRE5", false, 4, 56, F},
        {"&AULNE", false, 12, 12, F}, {"&BOULEAU", false, 8, 8, F}, {"&CHARME", false, 15, 15, F},
        {"&CHENE", false, 14, 14, F}, {"&CYPRES", false, 4, 4, F}, {"&HETRE", false, 12, 12, F},
        {"&BRIDGE0", false, 80, 0, B}, {"&BRIDGE1", false, 80, 0, B}, {"&BRIDGE2", false, 80, 0, B},
        {"&BRIDGE3", false, 80, 0, B},
        {"&BRIDGE4", false, 100, 22, F}, {"&BRIDGE5", false, 100, 22, F}, {"&BRIDGE6", false, 100, 22, F},
        {"&BRIDGE7", false, 200, 22, F},
        {"&BUILDNG", true, 20, 60, F}, {"&CAR", true, 6, 2, F}, {"&CHATEAU2", false, 20, 20, F},
        {"&CHATEAU3", false, 50, 50, F}, {"&TOURTLCM", false, 50, 50, F},
        {"&CHEMINEE1", false, 15, 15, F}, {"&CHEMINEE2", false, 78, 78, F},
        {"&COLLINE1", false, 750, 350, F}, {"&COLLINE2", false, 750, 350, F},
        {"&EGLISE2", false, 50, 20, F}, {"&EGLISE3", false, 75, 30, F},
        {"&FERRIS", false, 10, 40, F}, {"&FLAG", true, 2, 2, F}, {"&GRUE1", false, 58, 10, F},
        {"&HANGAR1", false, 40, 16, F}, {"&HANGAR5", false, 40, 16, F}, {"&HANGAR7", false, 40, 16, F},
        {"&HANGAR2", false, 22, 34, F}, {"&HANGAR6", false, 22, 34, F}, {"&HANGAR8", false, 22, 34, F},
        {"&HANGAR10", false, 22, 34, F}, {"&HANGAR20", false, 22, 34, F},
        {"&HANGAR3", false, 32, 40, F}, {"&HANGAR4", false, 32, 40, F},
        {"&RWYSIGN", false, 2, 2, F},
        {"&RWYS", false, 2, 6, F}, {"&RAMP", false, 2, 6, F}, {"&RAMPL", false, 2, 6, F},
        {"&RAMPR", false, 2, 6, F}, {"&CATS", false, 2, 6, F},
        {"&SILO", false, 50, 60, F}, {"&HELICO", false, 12, 4, F},
        {"&ILSGLI", true, 3, 3, F}, {"&ILSLOC", true, 3, 28, F}, {"&LAMPAD", true, 2, 2, F},
        {"&LIGHTS1", false, 10, 10, F},
        {"&LISBOUL1", false, 0, 0, S}, {"&LISBOUL2", false, 0, 0, S}, {"&LISBUIS1", false, 0, 0, S},
        {"&LISBUIS2", false, 0, 0, S}, {"&LISCADU1", false, 0, 0, S}, {"&LISCADU2", false, 0, 0, S},
        {"&LISSAPIN", false, 0, 0, S},
        {"&MONTGOLF", false, 16, 16, F}, {"&MOULIN1", false, 5, 5, F}, {"&PALM", false, 7, 7, F},
        {"&PEUPLIER", false, 6, 6, F}, {"&PHARE1", false, 9, 9, F}, {"&PLATANE", false, 14, 14, F},
        {"&PLOT1", false, 2, 4, F}, {"&PLOT2", false, 2, 2, F}, {"&POMPES1", false, 6, 14, F},
        {"&PYLONE1", false, 2, 2, F}, {"&PYLONE3", false, 2, 2, F}, {"&PYLONE5", false, 5, 5, F},
        {"&PYLONE2", false, 3, 10, F}, {"&PYLONE4", false, 28, 9, F},
        {"&RADAR1", false, 8, 8, F}, {"&RADAR2", false, 6, 6, F}, {"&RADAR3", false, 6, 6, F},
        {"&ROLLER", false, 80, 180, F}, {"&SAPIN", false, 13, 13, F},
        {"&SHIP1", false, 45, 11, F}, {"&SHIP2", false, 12, 4, F}, {"&SHIP3", false, 28, 7, F},
        {"&SHIP4", false, 50, 12, F},
        {"&STADE1", false, 80, 200, F}, {"&STOP", false, 2, 8, F},
        {"&T", false, 10, 15, F}, {"&TETRA01", false, 10, 15, F}, {"&WINDTEE", false, 10, 15, F},
        {"&TANK1", false, 24, 24, F}, {"&TENNIS", true, 72, 36, F}, {"&TILLEUL", false, 7, 7, F},
        {"&TRANSALL", false, 30, 30, F}, {"&PLANE1", false, 12, 10, F},
        {"&PLANE2", false, 10, 8, F}, {"&PLANE3", false, 10, 8, F}, {"&PLANE4", false, 10, 8, F},
        {"&PLANE5", false, 10, 8, F}, {"&PLANE6", false, 10, 8, F}, {"&PLANE7", false, 10, 8, F},
        {"&TRANSFO1", false, 9, 4, F}, {"&TRIBUNE1", false, 20, 60, F}, {"&TRIBUNE2", false, 20, 60, F},
        {"&TRIBUNE3", false, 60, 60, F}, {"&VILLA1", false, 50, 50, F}, {"&VILLA2", false, 50, 50, F},
        {"&VILLA3", false, 22, 32, F}, {"&VILLA4", false, 16, 50, F},
        {"&VOR1", false, 35, 35, F}, {"&VOR2", false, 35, 35, F},
        {"&WINDSAIL", false, 3, 3, F}, {"&WINDSAI2", false, 3, 3, F},
    };
    // The fatal size check keeps expected[i] in bounds for the loop below.
    const QList<FootprintRow> &rows = CatalogueFootprintRows();
    ASSERT_EQ(rows.size(), qsizetype(std::size(expected)));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const Row &e = expected[i];
        SCOPED_TRACE(e.match);
        EXPECT_STREQ(rows[i].match, e.match);
        EXPECT_EQ(rows[i].startsWith, e.startsWith);
        EXPECT_EQ(rows[i].length, e.l);
        EXPECT_EQ(rows[i].width, e.w);
        EXPECT_EQ(rows[i].rule, e.rule);
    }

    // Every catalogue macro but the seven airliners has a footprint row.
    for (int i = 8; i < kCatalogueSize; ++i) {
        // Only macro entries are checked. The footprint lookup must succeed for each, except for
        // the seven airliners, which must have no row.
        const QString &code = Catalogue().entries[i].code;
        const bool airliner = std::any_of(std::begin(kAirliners), std::end(kAirliners),
                                          [&](const char *a) { return code == U(a); });
        EXPECT_EQ(CatalogueFootprint(code).has_value(), !airliner) << code.toStdString();
    }
}

// Lookup ignores case ("&hangar1"). Prefix rows match codes that are not in the catalogue at all
// ("&CARAVAN", "&FLAGXYZ", "&ANTENNA"). Whole-code rows do not, so "&T2" misses even though an
// "&T" row exists. Shapes, file paths, the empty string and a lone "&" find nothing. When nothing
// is found the expected sizes are not read.
TEST(CatalogueAudit, FootprintLookup)
{
    struct Case { const char *type; bool found; double l, w; FootprintRule rule; };
    constexpr FootprintRule F = FootprintRule::Fixed;
    const Case cases[] = {
        {"&hangar1", true, 40, 16, F},
        {"&HANGAR10", true, 22, 34, F},
        {"&anten4", true, 2, 2, F},               // starts with &ANTEN
        {"&ANTENNA", true, 2, 2, F},
        {"&TENNIS", true, 72, 36, F},             // starts with &TENNIS: all three courts
        {"&tennis3", true, 72, 36, F},
        {"&CARAVAN", true, 6, 2, F},              // any type starting with &CAR
        {"&CATS", true, 2, 6, F},
        {"&T", true, 10, 15, F},
        {"&T2", false, 0, 0, F},                  // &T matches the whole code only
        {"&FLAGXYZ", true, 2, 2, F},
        {"&BRIDGE2", true, 80, 0, FootprintRule::WidthFromHalfWidth3},
        {"&lisboul1", true, 0, 0, FootprintRule::SizeFromHalfSizes1And2},
        {"&LISXYZ", false, 0, 0, F},              // the selvedge rows match whole codes
        {"&PLOT1", true, 2, 4, F},
        {"&ARBRE5", true, 4, 56, F},
        {"&Co7572", false, 0, 0, F},              // airliners keep the starting 25 x 25
        {"HANGAR1", false, 0, 0, F},              // built-in shapes are not in the table
        {"@c:\\api\\myshape.api", false, 0, 0, F},
        {"", false, 0, 0, F},
        {"&", false, 0, 0, F},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        const std::optional<CatalogueFootprintSize> f = CatalogueFootprint(U(c.type));
        // Fatal, so the optional is never dereferenced when presence differs from what is
        // expected.
        ASSERT_EQ(f.has_value(), c.found);
        if (f) {
            EXPECT_EQ(f->length, c.l);
            EXPECT_EQ(f->width, c.w);
            EXPECT_EQ(f->rule, c.rule);
        }
    }
}

// Lookup compares whole codes without regard to case and returns the sorted index. The '&' is part
// of the code, so "HANGAR1" finds the shape at 2 while "&hangar1" finds the macro. A leading blank
// is not trimmed, so " &HANGAR1" misses. The mixed-case airliner code is found from "&CO7572".
TEST(CatalogueLookup, FindCatalogueEntry)
{
    const std::optional<int> macro = FindCatalogueEntry(u"&hangar1");
    ASSERT_TRUE(macro.has_value());
    EXPECT_EQ(Catalogue().entries[*macro].code, u"&HANGAR1");
    EXPECT_EQ(Catalogue().entries[*macro].objectClass, 2);
    EXPECT_EQ(FindCatalogueEntry(u"HANGAR1"), 2);
    EXPECT_EQ(FindCatalogueEntry(u"hangar1"), 2);
    EXPECT_FALSE(FindCatalogueEntry(u"&hangar9").has_value());
    EXPECT_FALSE(FindCatalogueEntry(u"").has_value());
    EXPECT_FALSE(FindCatalogueEntry(u"&").has_value());
    EXPECT_FALSE(FindCatalogueEntry(u" &HANGAR1").has_value());
    EXPECT_EQ(FindCatalogueEntry(u"chateau1"), 0);
    EXPECT_EQ(Catalogue().entries[*FindCatalogueEntry(u"&CO7572")].code, u"&Co7572");

    // Searching from entry 1 skips CHATEAU1 only.
    EXPECT_FALSE(FindCatalogueEntry(u"CHATEAU1", 1).has_value());
    EXPECT_EQ(FindCatalogueEntry(u"EGLISE1", 1), 1);
    // Antennas fill 8 to 13 after sorting, so "&ANTEN3" sits at 8 + 2 = 10.
    EXPECT_EQ(FindCatalogueEntry(u"&anten3", 1), 10);
    EXPECT_EQ(FindCatalogueEntry(u"&SHIP1", 159), 159);
    // 160 is one past the last entry, so the search has nothing left to look at.
    EXPECT_FALSE(FindCatalogueEntry(u"&SHIP1", 160).has_value());
    // A negative start behaves like 0 and still finds index 0.
    EXPECT_EQ(FindCatalogueEntry(u"CHATEAU1", -5), 0);
}

// Language 1 selects French text; the other tested values, 0 and 2 to 5, give English. Index -1
// and 160 fall outside the table and give empty text. Parameter numbers run 1 to 4, so 0 and 5
// give empty labels, as does an invalid entry index.
TEST(CatalogueLookup, DisplayNamesAndLabels)
{
    const int church = entryOf("EGLISE1");
    // Indexed by language number, so position 1 is the only French name.
    const char *const expected[] = {"Church 1", "Eglise 1", "Church 1", "Church 1", "Church 1", "Eglise 1"};
    for (int language = 0; language <= 5; ++language)
        EXPECT_EQ(CatalogueDisplayName(church, language), U(expected[language])) << language;
    EXPECT_TRUE(CatalogueDisplayName(-1, 0).isEmpty());
    EXPECT_TRUE(CatalogueDisplayName(160, 1).isEmpty());

    const int chimney = entryOf("&CHEMINEE1");
    // Parameter 2 of the chimney is the one slot whose colour flag differs between languages:
    // "&Top" in English, "Sommet" in French.
    EXPECT_EQ(CatalogueParameterLabel(chimney, 2, 0), u"&Top");
    EXPECT_EQ(CatalogueParameterLabel(chimney, 2, 1), u"Sommet");
    EXPECT_EQ(CatalogueParameterLabel(chimney, 2, 5), u"&Top");  // Portuguese: English labels
    EXPECT_EQ(CatalogueParameterLabel(chimney, 1, 1), u"&Corps");
    EXPECT_TRUE(CatalogueParameterLabel(chimney, 4, 0).isEmpty());
    EXPECT_TRUE(CatalogueParameterLabel(chimney, 0, 0).isEmpty());
    EXPECT_TRUE(CatalogueParameterLabel(chimney, 5, 0).isEmpty());
    EXPECT_TRUE(CatalogueParameterLabel(-1, 1, 0).isEmpty());

    // A leading '&' alone decides the colour flag; empty text is never a colour parameter.
    EXPECT_TRUE(IsColourParameterLabel(u"&Top"));
    EXPECT_FALSE(IsColourParameterLabel(u"Sommet"));
    EXPECT_FALSE(IsColourParameterLabel(u""));
    // The caption drops the leading '&' and leaves other text unchanged; a lone "&" leaves
    // nothing.
    EXPECT_EQ(ParameterLabelCaption(u"&Top"), u"Top");
    EXPECT_EQ(ParameterLabelCaption(u"Width (m/2)"), u"Width (m/2)");
    EXPECT_EQ(ParameterLabelCaption(u"&"), u"");
    EXPECT_EQ(ParameterLabelCaption(u""), u"");
}

// Paths are built under the given program folder, and a trailing slash on it is not doubled. With
// no files present, the macro path is the nominal "api/<macro file>". A shape has no macro path.
// Every preview, including that of index -1, falls back to "resource/no_pic.bmp". QTemporaryDir
// removes the folder when it goes out of scope.
TEST(CatalogueLookup, MacroAndPreviewPaths)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString program = dir.path();

    // Nominal paths when nothing exists.
    EXPECT_EQ(CatalogueMacroPath(entryOf("&HANGAR1"), program), program + "/api/hangar1.api");
    EXPECT_EQ(CatalogueMacroPath(entryOf("&CHEMINEE2"), program + "/"), program + "/api/chemine2.api");
    EXPECT_EQ(CatalogueMacroPath(entryOf("&Co7572"), program), program + "/api/Co7572.api");
    EXPECT_TRUE(CatalogueMacroPath(entryOf("HANGAR1"), program).isEmpty());
    EXPECT_EQ(CataloguePreviewPath(entryOf("CHATEAU1"), program), program + "/resource/no_pic.bmp");
    EXPECT_EQ(CataloguePreviewPath(-1, program), program + "/resource/no_pic.bmp");

    // Files shipped with other letter case are found.
    ASSERT_TRUE(testsupport::writeFileBytes(program + "/API/HANGAR1.API", "x"));
    ASSERT_TRUE(testsupport::writeFileBytes(program + "/Resource/_hateau1.BMP", "x"));
    // Macro previews use the macro file's stem, so "&CHEMINEE1" looks for "chemine1.bmp", not a
    // name built from the full code.
    ASSERT_TRUE(testsupport::writeFileBytes(program + "/Resource/chemine1.bmp", "x"));
    ASSERT_TRUE(testsupport::writeFileBytes(program + "/Resource/Co7572.bmp", "x"));
    ASSERT_TRUE(testsupport::writeFileBytes(program + "/Resource/_EGLISE1.bmp", "x"));
    ASSERT_TRUE(testsupport::writeFileBytes(program + "/Resource/NO_PIC.BMP", "x"));
    EXPECT_EQ(CatalogueMacroPath(entryOf("&HANGAR1"), program), program + "/API/HANGAR1.API");
    EXPECT_EQ(CataloguePreviewPath(entryOf("CHATEAU1"), program), program + "/Resource/_hateau1.BMP");
    EXPECT_EQ(CataloguePreviewPath(entryOf("EGLISE1"), program), program + "/Resource/_EGLISE1.bmp");
    EXPECT_EQ(CataloguePreviewPath(entryOf("&CHEMINEE1"), program), program + "/Resource/chemine1.bmp");
    EXPECT_EQ(CataloguePreviewPath(entryOf("&Co7572"), program), program + "/Resource/Co7572.bmp");
    // "&HANGAR2" has no picture, so the fallback is used, and it too is found in its on-disk case
    // as "NO_PIC.BMP".
    EXPECT_EQ(CataloguePreviewPath(entryOf("&HANGAR2"), program), program + "/Resource/NO_PIC.BMP");
    // A folder of the picture's name is not a picture.
    ASSERT_TRUE(QDir().mkpath(program + "/Resource/hangar3.bmp"));
    // Only a regular file counts; a folder named "hangar3.bmp" is passed over and the fallback is
    // returned.
    EXPECT_EQ(CataloguePreviewPath(entryOf("&HANGAR3"), program), program + "/Resource/NO_PIC.BMP");
}

TEST(CatalogueLookup, ObjectSizeText)
{
    // Builds fields for a macro object: only the scale text and the four parameter texts are set,
    // with the rest left at their defaults.
    auto macro = [](const char *scale, std::array<QString, 4> parameters = {}) {
        ObjectSizeFields f;
        f.scale = U(scale);
        f.parameters = parameters;
        return f;
    };
    struct Case { const char *code; ObjectSizeFields fields; int language; const char *text; };
    // Shape fields give length and width as text, which is divided by mapScale. For example, 200 /
    // 10 gives L=20, and 105 / 10 = 10.5 shows as W=10. The floor height of 5 is used as is. A
    // non-zero total height of 12.7 replaces it and shows as H=12.
    ObjectSizeFields shape;
    shape.length = "200";
    shape.width = "105";
    shape.floorHeight = "5";
    shape.totalHeight = "0";
    shape.mapScale = 10;
    ObjectSizeFields shapeTotal = shape;
    shapeTotal.totalHeight = "12.7";
    ObjectSizeFields shapeNoScale = shape;
    shapeNoScale.mapScale = 0;
    // For a macro, the nominal length, width and height are multiplied by the scale, with any
    // fraction dropped. "&HANGAR1" at scale 2 gives 40, 16, 10 times 2 = 80, 32, 20. A comma
    // decimal "1,5" is read as 1.5. "&PLOT1" at scale 3 gives 0.5 times 3 = 1.5, shown as 1, and
    // "&PLOT2" gives 0.75, shown as 0. French writes "l=" for the width.
    const Case cases[] = {
        {"&HANGAR1", macro("2"), 0, "L=80m, W=32m, H=20m"},
        {"&HANGAR1", macro("2"), 1, "L=80m, l=32m, H=20m"},
        {"&HANGAR1", macro("2"), 5, "L=80m, W=32m, H=20m"},
        {"&HANGAR1", macro("1,5"), 0, "L=60m, W=24m, H=15m"},
        {"&PLOT2", macro("3"), 0, "L=0m, W=0m, H=0m"},
        {"&PLOT1", macro("3"), 0, "L=1m, W=9m, H=1m"},
        {"&BRIDGE2", macro("1", {"", "", "7", ""}), 0, "L=80m, W=14m, H=8m"},
        {"&BRIDGE3", macro("2", {"", "", "", ""}), 0, "L=168m, W=0m, H=16m"},
        {"&lisboul1", macro("2", {"30", "5", "", ""}), 0, "L=120m, W=20m, H=58m"},
        {"&EGLISE3", macro("2", {"", "", "8", "12.5"}), 1, "L=150m, l=60m, H=25m"},
        {"&Co7572", macro("1"), 0, "L=0m, W=0m, H=0m"},
        {"&HANGAR1", macro(""), 0, ""},      // a scale that is not a number gives no line
        {"&HANGAR1", macro("2x"), 0, ""},
        {"CHATEAU1", shape, 0, "L=20m, W=10m, H=5m"},
        {"CHATEAU1", shapeTotal, 1, "L=20m, l=10m, H=12m"},
        {"CHATEAU1", shapeNoScale, 0, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CatalogueObjectSize(entryOf(c.code), c.fields, c.language), U(c.text))
            << c.code << " " << c.fields.scale.toStdString();
    // Index -1 and 160, one past the last entry, give empty text even with a valid scale.
    EXPECT_TRUE(CatalogueObjectSize(-1, macro("1"), 0).isEmpty());
    EXPECT_TRUE(CatalogueObjectSize(160, macro("1"), 0).isEmpty());
}
