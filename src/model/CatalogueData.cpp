/*
 * Holds the fixed tables the catalogue is built from: 20 texture file names, 160 raw entries and
 * the map footprint rows. BuildCatalogue copies kEntries row by row through makeEntry, which
 * dereferences each row's label pointer and decodes its texts as UTF-8. It then sorts the macro
 * rows by English name, so a macro's entry number at run time can differ from its row here. Label
 * sets are shared: each row points at one set, and every row using the same set shows the same
 * labels. CatalogueFootprint reads the footprint rows on their own, matching upper-cased codes,
 * with no link to entry numbers.
 */
#include "model/CatalogueData.h"

#include <iterator>

namespace veldrin::catalogue_data {

namespace {

// Builds a present size. The arguments are width, length and height in that order, matching
// nominalWidth, nominalLength and nominalHeight in makeEntry: S(16, 40, 10) for &HANGAR1 means 16
// m wide and 40 m long.
constexpr NominalSize S(double width, double length, double height)
{
    return {true, width, length, height};
}
// Marks a row without a nominal size. Built-in shapes take their real size from the editor fields
// and ignore these zeros; the airliners, as macros, multiply the zeros by their scale and show
// zero sizes.
constexpr NominalSize kNoSize{false, 0, 0, 0};

// Parameter label sets, English then French. A leading "&" marks a colour parameter.
const LabelSet kNoLabels{{"", "", "", ""}, {"", "", "", ""}};

// Built-in shapes.
const LabelSet kShapeWallsRoofLastFloor{{"&Walls", "&Roof", "&Last floor", ""},
                                        {"&Murs", "&Toît", "&Dernier étage", ""}};
// Used by the built-in shapes EGLISE1 and HANGAR2 (entries 1 and 3, which the sort never moves).
// All three labels are colours, so CatalogueParameterLabel(1, 3, 1) returns "&Porte", shown as
// "Porte".
const LabelSet kShapeWallsRoofDoor{{"&Walls", "&Roof", "&Door", ""}, {"&Murs", "&Toît", "&Porte", ""}};
// Used by the shapes HANGAR1, HANGAR3 and HANGAR4 and by the macros &EGLISE2, &VILLA1, &VILLA2 and
// &VILLA4: two colour parameters, with parameters 3 and 4 unused because their labels are empty.
const LabelSet kWallsRoof{{"&Walls", "&Roof", "", ""}, {"&Murs", "&Toît", "", ""}};

// Catalogue macros, in the order of first use.
const LabelSet kAiresign{{"Landing", "Circuit", "Ops", "Movements"},
                         {"Atterrissage", "Circuit", "Operations", "Circulation"}};
// Used by &BRIDGE0 to &BRIDGE3. Parameter 3 has no "&", so it is a value, and CatalogueObjectSize
// reads it as a half-width: "6" at scale 1 gives a 12 m width in place of the nominal 0.
const LabelSet kBridgeWidth{{"&Road", "&Piles", "Width (m/2)", ""}, {"&Route", "&Piles", "Largeur (m/2)", ""}};
// Used by &BRIDGE4 to &BRIDGE7. All three parameters are colours, so none of them changes the
// size; the width stays at the nominal 22 m times the scale.
const LabelSet kBridgeCables{{"&Road", "&Piles", "&Cables", ""}, {"&Route", "&Piles", "&Tirants", ""}};
// Used by &BUILDNG1 and &BUILDNG2: a single colour parameter, with parameters 2 to 4 unused.
const LabelSet kRoof{{"&Roof", "", "", ""}, {"&Toît", "", "", ""}};
// Used by &CAR1 to &CAR3: one colour parameter for the body, shared by the three cars.
const LabelSet kCarBody{{"&Body", "", "", ""}, {"&Carosserie", "", "", ""}};
// Used by &CHEMINEE1, which also takes texture 3 (veldr003.oav).
const LabelSet kChimney1{{"&Body", "&Top", "&Venturi", ""}, {"&Corps", "Sommet", "&Orifice", ""}};
// Used by &CHEMINEE2; it differs from kChimney1 only in parameter 2 (base instead of top).
const LabelSet kChimney2{{"&Body", "&Base", "&Venturi", ""}, {"&Corps", "Base", "&Orifice", ""}};
// Used by &COLLINE1 and &COLLINE2. Parameter 1 has no "&", so it is a value parameter holding
// text.
const LabelSet kHill{{"Texture file ", "", "", ""}, {"File texture", "", "", ""}};
// Used by &EGLISE3. Parameters 3 and 4 are values in metres. Because the nominal height is 0,
// CatalogueObjectSize takes the height from parameter 4: "40" at scale 1 gives 40.
const LabelSet kChurch3{{"&Walls", "&Roof", "Nave height (m)", "Total height (m)"},
                        {"&Murs", "&Toît", "Hauteur nef (m)", "Hauteur totale. (m)"}};
// Used by all eleven flags and by &WINDSAIL and &WINDSAI2: a single colour parameter for the pole.
const LabelSet kPole{{"&Pole", "", "", ""}, {"&Mât", "", "", ""}};
// Used by &GRUE1: three colour parameters and an unused fourth.
const LabelSet kCrane{{"&Body", "&Counterweight", "&Base", ""}, {"&Structure", "&Contrepoids", "&Base", ""}};
// Used by &HANGAR1, &HANGAR2, &HANGAR4, &HANGAR5 and &HANGAR6: three colours, then a value
// parameter 4 for the door.
const LabelSet kHangarDoorWallsRoof{{"&Door", "&Walls", "&Roof", "Opened door (o/n)"},
                                    {"&Porte", "&Murs", "&Toît", "Porte ouverte (o/n)"}};
// Used by &HANGAR3. Without a roof colour, the door value becomes parameter 3.
const LabelSet kHangarDoorWalls{{"&Door", "&Walls", "Opened door (o/n)", ""},
                                {"&Porte", "&Murs", "Porte ouverte (o/n)", ""}};
// Used by &HANGAR7, &HANGAR8, &HANGAR10 and &HANGAR20: their only parameter is a value, so these
// hangars have no colour to choose.
const LabelSet kOpenedDoor{{"Opened door (o/n)", "", "", ""}, {"Porte ouverte (o/n)", "", "", ""}};
// Used by &HELICO. It is one of three sets here (with kBalloon and kVilla3) whose four labels are
// all colours.
const LabelSet kHelicopter{{"&Body", "&Cockpit", "&Engines", "&Fan"},
                           {"&Fuselage", "&Cockpit", "&Turbines", "&Pales"}};
// Used by &LAMPAD1 to &LAMPAD4: two colour parameters, for the bulb and the ground light.
const LabelSet kSpotlight{{"&Bulb light", "&Ground light", "", ""}, {"&Ampoule", "&Eclairage sol", "", ""}};
// Used by &MONTGOLF: four colour parameters, numbered 1 to 4 in both languages.
const LabelSet kBalloon{{"&Color 1", "&Color 2", "&Color 3", "&Color 4"},
                        {"&Couleur 1", "&Couleur 2", "&Couleur 3", "&Couleur 4"}};
// Used by &MOULIN1: two wall colours.
const LabelSet kWindmill{{"&Walls 1", "&Walls 2", "", ""}, {"&Murs 1", "&Murs 2", "", ""}};
// Used by &PHARE1: two colour parameters.
const LabelSet kLighthouse{{"&Walls 1", "&Walls 2", "", ""}, {"&Murs 1", "&Murs", "", ""}};
// Used by &PLOT2. &PLOT1 points at kNoLabels instead, so it has no parameter at all.
const LabelSet kColor{{"&Color", "", "", ""}, {"&Couleur", "", "", ""}};
// Used by &PYLONE2 and &TRANSFO1: two colour parameters.
const LabelSet kSidesMiddle{{"&Sides", "&Middle", "", ""}, {"&Côtés", "&Milieu", "", ""}};
// Used by &PYLONE4: a single colour parameter.
const LabelSet kPylonBody{{"&Body", "", "", ""}, {"&Structure", "", "", ""}};
// Used by &PYLONE5: two colour parameters.
const LabelSet kPylonBodies{{"&Body 1", "&Body 2", "", ""}, {"&Structure 1", "&Structure 3", "", ""}};
// Used by &SHIP1, which also takes texture 6 (veldr006.oav).
const LabelSet kYacht{{"&Hull", "&Bridge", "&Cabin", ""}, {"&Coque", "&Pont", "&Cabine", ""}};
// Used by &SHIP2: three colour parameters.
const LabelSet kSmallSailboat{{"&Hull", "&Front bridge", "&Rear bridge", ""},
                              {"&Coque", "&Pont avant", "&Pont arrière", ""}};
// Used by &SHIP3: three colour parameters, for the hull and the two sails.
const LabelSet kMediumSailboat{{"&Hull", "&Front sail", "&Rear sail", ""}, {"&Coque", "&Foc", "&Grand voile", ""}};
// Used by &SHIP4: three colour parameters.
const LabelSet kMerchantShip{{"&Bridge", "&Cabin", "&Roof", ""}, {"&Pont", "&Cabine", "&Toît", ""}};
// Used by &STADE1: three colour parameters.
const LabelSet kSportsField{{"&Field", "&Lines", "&Tracks", ""}, {"&Terrain", "&Lignes", "&Pistes", ""}};
// Used by &T: parameter 1 is a colour and parameter 2 a value, so the editor treats them
// differently within the same set.
const LabelSet kLandingT{{"&T color", "Runway ID", "", ""}, {"&Couleur Té", "Ident. piste  ", "", ""}};
// Used by &TENNIS. Parameter 3 is a value, and its label gives 1 as the yes value in both
// languages.
const LabelSet kTennis{{"&Surface", "&Lines", "Wire fence (1=yes)", ""},
                       {"&Surface", "&Lignes", "Grillage (1=oui)", ""}};
// Used by &TENNIS2 and &TENNIS3. Parameters 1 and 2 keep their "&", so they still count as colour
// parameters, shown with the caption "Not used".
const LabelSet kTennisUnused{{"&Not used", "&Not used", "Wire fence (1=yes)", ""},
                             {"&Non utilisé", "&Non utilisé", "Grillage (1=oui)", ""}};
// Used by &TRIBUNE1: three colour parameters.
const LabelSet kStadiumRoof{{"&Seats", "&Walls", "&Roof", ""}, {"&Sièges", "&Murs", "&Toît", ""}};
// Used by &TRIBUNE2 and &TRIBUNE3: the covered set without its roof colour.
const LabelSet kStadium{{"&Seats", "&Walls", "", ""}, {"&Sièges", "&Murs", "", ""}};
// Used by &VILLA3: four colour parameters.
const LabelSet kVilla3{{"&Walls", "&Roof", "&Terrace", "&Guardrail"}, {"&Murs", "&Toît", "&Terrasse", "&Rambarde"}};
// Used by the seven &LIS macros. Both parameters are half sizes with no "&". CatalogueObjectSize
// doubles them times the scale, and their footprint rows leave length and width at 0 for the
// caller to fill the same way.
const LabelSet kSelvedge{{"Length (m/2)", "Width (m/2)", "", ""}, {"Longueur (m/2)", "Largeur (m/2)", "", ""}};
// Used by &WINDTEE: three colour parameters, the third for night.
const LabelSet kWindTee{{"&Color 1", "&Color 2", "&Night color", ""},
                        {"&Couleur 1", "&Couleur 2", "&Couleur (nuit)", ""}};
// Used by &TETRA01: two colour parameters.
const LabelSet kTetrahedron{{"&Color (top)", "&Color (bottom)", "", ""},
                            {"&Couleur (haut)", "&Couleur (bas)", "", ""}};
// Used by &RWYSIGN: two value parameters and no colour.
const LabelSet kRunwaySign1{{"Front number", "Back number", "", ""},
                            {"Numéro (devant)", "Numéro (derrière)", "", ""}};
// Used by &CATS. All three labels lack "&", so even the colours entry is a value parameter.
const LabelSet kRunwaySign2{{"Runway ID number", "0=CAT-II  1=CAT-I", "Colors (click on help)", ""},
                            {"Numéro de piste", "0=CAT-II 1=CAT-I", "Couleurs (voir l'aide)", ""}};
// Used by &RWYS and &RAMP: two value parameters.
const LabelSet kRunwaySign34{{"Runway ID number", "Colors (click on help)", "", ""},
                             {"Numéro de piste", "Couleurs (voir l'aide)", "", ""}};
// Used by &RAMPL and &RAMPR. Parameter 1 reads the same in both languages.
const LabelSet kRunwaySign56{{"0=RAMP 1=TERM", "Colors (click on help)", "", ""},
                             {"0=RAMP 1=TERM", "Couleurs (voir l'aide)", "", ""}};
// Used by &SILO: two colour parameters.
const LabelSet kSilo{{"&Roof", "&Side tower", "", ""}, {"&Toit", "&Tour latérale", "", ""}};
// Used by &PLANE1: two colour parameters.
const LabelSet kPlaneBodyWings{{"&Body", "&Wings", "", ""}, {"&Fuselage", "&Ailes", "", ""}};
// Used by &PLANE2: one colour parameter.
const LabelSet kPlaneBody{{"&Body", "", "", ""}, {"&Fuselage", "", "", ""}};
// Used by &PLANE3 to &PLANE7: three colour parameters each.
const LabelSet kPlaneBodyCockpitTail{{"&Body", "&Cockpit", "&Tail/wings", ""},
                                     {"&Fuselage", "&Cockpit", "&Queue/ailes", ""}};

} // namespace

// Texture number n is element n - 1. The tree rows' "04091011" reads as textures 4, 9, 10 and 11,
// that is veldr004.oav, veldr0a4.oav, veldr0p4.oav and veldr0w4.oav; "0616" gives veldr006.oav and
// tennis.oav. kCatalogueTextureCount fixes the size, so a 21st name does not compile and a shorter
// list leaves null pointers at the end.
const char *const kTextures[kCatalogueTextureCount] = {
    "veldr001.oav", "veldr002.oav", "veldr003.oav", "veldr004.oav", "veldr005.oav",
    "veldr006.oav", "veldr007.oav", "veldr008.oav", "veldr0a4.oav", "veldr0p4.oav",
    "veldr0w4.oav", "flag.oav",     "flag2.oav",    "pan_dist.oav", "runway03.oav",
    "tennis.oav",   "nblhngr.r8",   "vodvdn7.pat",  "vodvdn8.pat",  "vodvdn9.pat",
};

// Fill order: the built-in shapes, then the macros (sorted afterwards by English name).
// Columns: class, code, macro file, French name, English name, labels, textures,
// nominal width x length x height.
const RawEntry kEntries[] = {
    // Built-in shapes, entries 0 to 7.
    {1, "CHATEAU1", "", "Chateau d'eau 1", "Water tower 1", &kShapeWallsRoofLastFloor, "", kNoSize},
    {1, "EGLISE1", "", "Eglise 1", "Church 1", &kShapeWallsRoofDoor, "", kNoSize},
    {1, "HANGAR1", "", "Hangar 1", "Hangar 1", &kWallsRoof, "", kNoSize},
    {1, "HANGAR2", "", "Hangar 2", "Hangar 2", &kShapeWallsRoofDoor, "", kNoSize},
    {1, "HANGAR3", "", "Hangar 3", "Hangar 3", &kWallsRoof, "", kNoSize},
    {1, "HANGAR4", "", "Hangar 4", "Hangar 4", &kWallsRoof, "", kNoSize},
    {1, "TOURCT1", "", "Tour de contrôle 1", "Control tower 1", &kShapeWallsRoofLastFloor, "", kNoSize},
    {1, "TOURCT2", "", "Tour de contrôle 2", "Control tower 2", &kShapeWallsRoofLastFloor, "", kNoSize},

    // Catalogue macros.
    {2, "&AIRESIGN", "airesign.api", "Aire à signaux", "Signal area", &kAiresign, "03", S(26, 26, 0)},
    {2, "&ANTEN1", "anten1.api", "Antenne 1", "Antenna 1", &kNoLabels, "", S(0, 0, 5)},
    {2, "&ANTEN2", "anten2.api", "Antenne 2", "Antenna 2", &kNoLabels, "", S(0, 0, 5)},
    {2, "&ANTEN3", "anten3.api", "Antenne 3", "Antenna 3", &kNoLabels, "", S(0, 0, 42)},
    {2, "&ANTEN4", "anten4.api", "Antenne 4", "Antenna 4", &kNoLabels, "", S(5, 4, 25)},
    {2, "&ANTEN5", "anten5.api", "Antenne 5", "Antenna 5", &kNoLabels, "", S(5, 4, 25)},
    {2, "&ANTEN6", "anten6.api", "Antenne 6", "Antenna 6", &kNoLabels, "", S(5, 4, 25)},
    {2, "&BRIDGE0", "bridge0.api", "Pont 0", "Bridge 0", &kBridgeWidth, "", S(0, 80, 8)},
    {2, "&BRIDGE1", "bridge1.api", "Pont 1", "Bridge 1", &kBridgeWidth, "", S(0, 80, 8)},
    {2, "&BRIDGE2", "bridge2.api", "Pont 2", "Bridge 2", &kBridgeWidth, "", S(0, 80, 8)},
    {2, "&BRIDGE3", "bridge3.api", "Pont 3", "Bridge 3", &kBridgeWidth, "", S(0, 84, 8)},
    {2, "&BRIDGE4", "bridge4.api", "Pont 4", "Bridge 4", &kBridgeCables, "", S(22, 100, 40)},
    {2, "&BRIDGE5", "bridge5.api", "Pont 5", "Bridge 5", &kBridgeCables, "", S(22, 100, 40)},
    {2, "&BRIDGE6", "bridge6.api", "Pont 6", "Bridge 6", &kBridgeCables, "", S(22, 100, 40)},
    {2, "&BRIDGE7", "bridge7.api", "Pont 7", "Bridge 7", &kBridgeCables, "", S(22, 100, 40)},
    {2, "&BUILDNG1", "buildng1.api", "Immeuble 1", "Building 1", &kRoof, "06", S(60, 20, 15)},
    {2, "&BUILDNG2", "buildng2.api", "Immeuble 2", "Building 2", &kRoof, "06", S(60, 20, 15)},
    {2, "&CAR1", "car1.api", "Voiture 1", "Car 1", &kCarBody, "", S(2, 6, 2)},
    {2, "&CAR2", "car2.api", "Voiture 2 (avec phares)", "Car 2 (w/ lights)", &kCarBody, "", S(2, 6, 2)},
    {2, "&CAR3", "car3.api", "Voiture 3 (avec gyrophare)", "Car 3 (w/ flashing lights)", &kCarBody, "",
     S(2, 6, 2)},
    {2, "&CHATEAU2", "chateau2.api", "Chateau d'eau 2", "Water tower 2", &kNoLabels, "", S(20, 20, 54)},
    {2, "&CHEMINEE1", "chemine1.api", "Cheminée 1", "Chimney 1", &kChimney1, "03", S(15, 15, 130)},
    {2, "&CHEMINEE2", "chemine2.api", "Cheminée 2", "Chimney 2", &kChimney2, "03", S(78, 78, 94)},
    {2, "&COLLINE1", "colline1.api", "Colline 1", "Hill 1", &kHill, "", S(750, 350, 50)},
    {2, "&COLLINE2", "colline2.api", "Colline 2", "Hill 2", &kHill, "", S(750, 350, 150)},
    {2, "&EGLISE2", "eglise2.api", "Eglise 2", "Church 2", &kWallsRoof, "", S(20, 50, 50)},
    {2, "&EGLISE3", "eglise3.api", "Eglise 3", "Church 3", &kChurch3, "", S(30, 75, 0)},
    {2, "&FLAGAUS", "flagaus.api", "Drapeau autrichien", "Flag : Austria", &kPole, "13", S(2, 2, 8)},
    {2, "&FLAGBEL", "flagbel.api", "Drapeau belge", "Flag : Belgium", &kPole, "13", S(2, 2, 8)},
    {2, "&FLAGCAN", "flagcan.api", "Drapeau canadien", "Flag : Canada", &kPole, "12", S(2, 2, 8)},
    {2, "&FLAGEUR", "flageur.api", "Drapeau européen", "Flag : Europ. Comunity", &kPole, "13", S(2, 2, 8)},
    {2, "&FLAGFR", "flagfr.api", "Drapeau français", "Flag : France", &kPole, "12", S(2, 2, 8)},
    {2, "&FLAGGER", "flagger.api", "Drapeau allemand", "Flag : Germany", &kPole, "12", S(2, 2, 8)},
    {2, "&FLAGITA", "flagita.api", "Drapeau italien", "Flag : Italy", &kPole, "13", S(2, 2, 8)},
    {2, "&FLAGJAP", "flagjap.api", "Drapeau japonais", "Flag : Japan", &kPole, "13", S(2, 2, 8)},
    {2, "&FLAGRSA", "flagrsa.api", "Drapeau sud-africain", "Flag : South Africa Rep.", &kPole, "12",
     S(2, 2, 8)},
    {2, "&FLAGUK", "flaguk.api", "Drapeau anglais", "Flag : Great Britain", &kPole, "12", S(2, 2, 8)},
    {2, "&FLAGUSA", "flagusa.api", "Drapeau américan", "Flag : USA", &kPole, "12", S(2, 2, 8)},
    {2, "&GRUE1", "grue1.api", "Grue ", "Crane", &kCrane, "", S(10, 58, 50)},
    {2, "&HANGAR1", "hangar1.api", "Hangar 01", "Hangar 01", &kHangarDoorWallsRoof, "", S(16, 40, 10)},
    {2, "&HANGAR2", "hangar2.api", "Hangar 02", "Hangar 02", &kHangarDoorWallsRoof, "", S(34, 22, 10)},
    {2, "&HANGAR4", "hangar4.api", "Hangar 04", "Hangar 04", &kHangarDoorWallsRoof, "", S(40, 32, 13)},
    {2, "&HANGAR5", "hangar5.api", "Hangar 05", "Hangar 05", &kHangarDoorWallsRoof, "", S(16, 40, 13)},
    {2, "&HANGAR6", "hangar6.api", "Hangar 06", "Hangar 06", &kHangarDoorWallsRoof, "", S(34, 22, 13)},
    {2, "&HANGAR3", "hangar3.api", "Hangar 03", "Hangar 03", &kHangarDoorWalls, "", S(40, 32, 13)},
    {2, "&HANGAR7", "hangar7.api", "Hangar 07", "Hangar 07", &kOpenedDoor, "03", S(16, 40, 13)},
    {2, "&HANGAR8", "hangar8.api", "Hangar 08", "Hangar 08", &kOpenedDoor, "03", S(34, 22, 13)},
    {2, "&HELICO", "helico.api", "Hélicoptère ", "Helicopter", &kHelicopter, "", S(12, 3, 3)},
    {2, "&ILSGLI1", "ilsgli1.api", "ILS antenne glide 1", "ILS glide antenna 1", &kNoLabels, "", S(3, 3, 12)},
    {2, "&ILSGLI2", "ilsgli2.api", "ILS antenne glide 2", "ILS glide antenna 2", &kNoLabels, "", S(3, 3, 12)},
    {2, "&ILSGLI3", "ilsgli3.api", "ILS antenne glide 3", "ILS glide antenna 3", &kNoLabels, "", S(3, 3, 12)},
    {2, "&ILSLOC1", "ilsloc1.api", "Rampe lumineuse 1", "Approach ramp 1", &kNoLabels, "", S(28, 2, 2)},
    {2, "&ILSLOC2", "ilsloc2.api", "Rampe lumineuse 2", "Approach ramp 2", &kNoLabels, "", S(28, 2, 2)},
    {2, "&ILSLOC3", "ilsloc3.api", "Rampe lumineuse 3", "Approach ramp 3", &kNoLabels, "", S(28, 2, 2)},
    {2, "&ILSLOC4", "ilsloc4.api", "Rampe lumineuse 4", "Approach ramp 4", &kNoLabels, "", S(28, 2, 2)},
    {2, "&ILSLOC5", "ilsloc5.api", "Rampe lumineuse 5", "Approach ramp 5", &kNoLabels, "", S(28, 2, 2)},
    {2, "&ILSLOC6", "ilsloc6.api", "Rampe lumineuse 6", "Approach ramp 6", &kNoLabels, "", S(28, 2, 2)},
    {2, "&LAMPAD1", "lampad1.api", "Pylone d'éclairage 1", "Spotlight pylon 1", &kSpotlight, "", S(2, 2, 11)},
    {2, "&LAMPAD2", "lampad2.api", "Pylone d'éclairage 2", "Spotlight pylon 2", &kSpotlight, "", S(4, 4, 40)},
    {2, "&LAMPAD3", "lampad3.api", "Pylone d'éclairage 3", "Spotlight pylon 3", &kSpotlight, "", S(2, 2, 21)},
    {2, "&LAMPAD4", "lampad4.api", "Pylone d'éclairage 4", "Spotlight pylon 4", &kSpotlight, "", S(2, 2, 16)},
    {2, "&LIGHTS1", "lights.api", "Jeux de lumière", "Night lightning rays", &kNoLabels, "", S(5, 5, 400)},
    {2, "&MONTGOLF", "montgolf.api", "Ballon à air chaud", "Hot air balloon", &kBalloon, "", S(16, 16, 40)},
    {2, "&MOULIN1", "moulin1.api", "Moulin à vent", "Windmill", &kWindmill, "", S(5, 5, 10)},
    {2, "&PHARE1", "phare1.api", "Phare", "Lighthouse", &kLighthouse, "", S(9, 9, 34)},
    {2, "&PLOT1", "plot1.api", "Plot pour piste en herbe", "Sign for grass runway", &kNoLabels, "",
     S(3, 0.5, 0.5)},
    {2, "&PLOT2", "plot2.api", "Plot pour piste en herbe", "Sign for grass runway", &kColor, "",
     S(0.25, 0.25, 0.25)},
    {2, "&POMPES1", "pompes1.api", "Pompes à carburant", "Fuel station", &kNoLabels, "03", S(14, 6, 2)},
    {2, "&PYLONE1", "pylone1.api", "Pylone 1", "Pylon 1", &kNoLabels, "", S(2, 2, 24)},
    {2, "&PYLONE3", "pylone3.api", "Pylone 3", "Pylon 3", &kNoLabels, "", S(2, 2, 12)},
    {2, "&PYLONE2", "pylone2.api", "Pylone 2 (transformateur)", "Pylon 2 (tranform. stat.)", &kSidesMiddle, "",
     S(3, 10, 28)},
    {2, "&PYLONE4", "pylone4.api", "Pylone 4 (haute tens.)", "Pylon 4 (high voltage)", &kPylonBody, "",
     S(9, 28, 37)},
    {2, "&PYLONE5", "pylone5.api", "Pylone 5 (télécom)", "Pylon 5 (telecom)", &kPylonBodies, "", S(5, 5, 50)},
    {2, "&RADAR1", "radar1.api", "Radar 1", "Radar antenna 1", &kNoLabels, "03", S(8, 8, 10)},
    {2, "&RADAR2", "radar2.api", "Radar 2", "Radar antenna 2", &kNoLabels, "", S(6, 6, 20)},
    {2, "&RADAR3", "radar3.api", "Radar 3", "Radar antenna 3", &kNoLabels, "", S(6, 6, 30)},
    {2, "&SHIP1", "ship1.api", "Yacht", "Yacht", &kYacht, "06", S(8, 40, 9)},
    {2, "&SHIP2", "ship2.api", "Dériveur", "Small sailboat", &kSmallSailboat, "", S(5, 12, 10)},
    {2, "&SHIP3", "ship3.api", "Voilier", "Medium sailboat", &kMediumSailboat, "", S(10, 24, 20)},
    {2, "&SHIP4", "ship4.api", "Navire marchand", "Merchant ship", &kMerchantShip, "", S(12, 45, 16)},
    {2, "&STADE1", "stade1.api", "Terrain de sport", "Sports field", &kSportsField, "", S(200, 80, 0)},
    {2, "&STOP", "stop.api", "Panneau Stop", "Stop sign", &kNoLabels, "14", S(8, 2, 2)},
    {2, "&T", "t.api", "Té d'atterrissage (1)", "T landing sign (1)", &kLandingT, "", S(10, 15, 0)},
    {2, "&TANK1", "tank1.api", "Citerne de carburant", "Fuel tank", &kNoLabels, "", S(24, 24, 16)},
    {2, "&TENNIS", "tennis.api", "Court de tennis 1", "Tennis court 1", &kTennis, "06", S(36, 72, 2)},
    {2, "&TENNIS2", "tennis2.api", "Court de tennis 2", "Tennis court 2", &kTennisUnused, "0616", S(36, 72, 2)},
    {2, "&TENNIS3", "tennis3.api", "Court de tennis 3", "Tennis court 3", &kTennisUnused, "0616", S(36, 72, 2)},
    {2, "&TRANSALL", "transall.api", "Avion 01 (Transall C-160)", "Plane 01 (Transall C-160)", &kNoLabels, "",
     S(26, 34, 13)},
    {2, "&TRANSFO1", "transfo1.api", "Transformateur électrique", "Tranformer station", &kSidesMiddle, "",
     S(4, 9, 4)},
    {2, "&TRIBUNE1", "tribune1.api", "Tribune couverte", "Covered sport stadium", &kStadiumRoof, "",
     S(60, 20, 12)},
    {2, "&TRIBUNE2", "tribune2.api", "Tribune découverte", "Open air sport stadium", &kStadium, "",
     S(60, 20, 12)},
    {2, "&TRIBUNE3", "tribune3.api", "Tribune de coin", "Corner sport stadium", &kStadium, "", S(60, 60, 12)},
    {2, "&VOR1", "vor1.api", "Antenne VOR 1", "VOR antenna 1", &kNoLabels, "", S(35, 35, 5)},
    {2, "&VOR2", "vor2.api", "Antenne VOR 2", "VOR antenna 2", &kNoLabels, "", S(35, 35, 5)},
    {2, "&VILLA1", "villa1.api", "Villa 1", "Villa 1", &kWallsRoof, "05", S(50, 50, 4)},
    {2, "&VILLA2", "villa2.api", "Villa 2", "Villa 2", &kWallsRoof, "", S(50, 50, 6)},
    {2, "&VILLA3", "villa3.api", "Villa 3", "Villa 3", &kVilla3, "", S(38, 22, 15)},
    {2, "&VILLA4", "villa4.api", "Villa 4", "Villa 4", &kWallsRoof, "", S(44, 16, 20)},
    {2, "&WINDSAIL", "windsail.api", "Manche à air 1", "Windsail 1", &kPole, "03", S(2, 2, 4)},
    {2, "&WINDSAI2", "windsai2.api", "Manche à air 2", "Windsail 2", &kPole, "03", S(2, 2, 4)},
    {2, "&FERRIS", "ferris.api", "Grande roue", "Ferris wheel", &kNoLabels, "", S(40, 10, 50)},
    {2, "&ROLLER", "roller.api", "Montagnes russes", "Roller coaster", &kNoLabels, "", S(180, 80, 76)},
    {2, "&ARBRE1", "arbre1.api", "Arbre générique 1", "Tree : generic 1", &kNoLabels, "03", S(9, 9, 15)},
    {2, "&ARBRE2", "arbre2.api", "Arbre générique 2", "Tree : generic 2", &kNoLabels, "03", S(5, 5, 11)},
    {2, "&ARBRE3", "arbre3.api", "Arbre générique 3", "Tree : generic 3", &kNoLabels, "03", S(4, 37, 9)},
    {2, "&ARBRE4", "arbre4.api", "Arbre générique 4", "Tree : generic 4", &kNoLabels, "03", S(12, 12, 25)},
    {2, "&ARBRE5", "arbre5.api", "Arbre générique 5", "Tree : generic 5", &kNoLabels, "03", S(4, 56, 16)},
    {2, "&AULNE", "aulne.api", "Arbre : aulne", "Tree : alder", &kNoLabels, "04091011", S(12, 12, 16)},
    {2, "&BOULEAU", "bouleau.api", "Arbre : bouleau", "Tree : birch", &kNoLabels, "04091011", S(8, 8, 15)},
    {2, "&CHARME", "charme.api", "Arbre : charme", "Tree : hornbeam", &kNoLabels, "04091011", S(15, 16, 16)},
    {2, "&CHENE", "chene.api", "Arbre : chêne", "Tree : oak", &kNoLabels, "04091011", S(14, 14, 15)},
    {2, "&CYPRES", "cypres.api", "Arbre : cyprès", "Tree : cypress", &kNoLabels, "04091011", S(4, 4, 20)},
    {2, "&HETRE", "hetre.api", "Arbre : hêtre", "Tree : beech", &kNoLabels, "04091011", S(12, 12, 14)},
    {2, "&PALM", "palm.api", "Arbre : palmier", "Tree : palm", &kNoLabels, "04", S(7, 7, 10)},
    {2, "&PEUPLIER", "peuplier.api", "Arbre : peuplier", "Tree : poplar", &kNoLabels, "04091011", S(6, 6, 20)},
    {2, "&PLATANE", "platane.api", "Arbre : platane", "Tree : plane", &kNoLabels, "04091011", S(14, 14, 16)},
    {2, "&SAPIN", "sapin.api", "Arbre : sapin", "Tree : pine", &kNoLabels, "04091011", S(13, 13, 17)},
    {2, "&TILLEUL", "tilleul.api", "Arbre : tilleul", "Tree : lime", &kNoLabels, "04091011", S(7, 7, 10)},
    {2, "&LISBOUL1", "lisboul1.api", "Lisière : bouleaux 1", "Selvedge : birch trees 1", &kSelvedge, "05",
     S(0, 20, 29)},
    {2, "&LISBOUL2", "lisboul2.api", "Lisière : bouleaux 2", "Selvedge : birch trees 2", &kSelvedge, "05",
     S(0, 20, 43)},
    {2, "&LISBUIS1", "lisbuis1.api", "Lisière : buissons 1", "Selvedge : bush 1", &kSelvedge, "05", S(0, 20, 20)},
    {2, "&LISBUIS2", "lisbuis2.api", "Lisière : buissons 2", "Selvedge : bush 2", &kSelvedge, "05", S(0, 20, 13)},
    {2, "&LISCADU1", "liscadu1.api", "Lisière : feuillus 1", "Selvedge : leaf 1", &kSelvedge, "05", S(0, 20, 33)},
    {2, "&LISCADU2", "liscadu2.api", "Lisière : feuillus 2", "Selvedge : leaf 2", &kSelvedge, "05", S(0, 20, 45)},
    {2, "&LISSAPIN", "lissapin.api", "Lisière : résineux ", "Selvedge : resinous", &kSelvedge, "05",
     S(0, 20, 33)},
    {2, "&WINDTEE", "windtee.api", "Té d'atterrissage (2)", "T landing sign (2)", &kWindTee, "", S(10, 58, 50)},
    {2, "&TETRA01", "tetra01.api", "Indicateur de vent", "Tetrahedron wind indicator", &kTetrahedron, "",
     S(10, 58, 50)},
    {2, "&CHATEAU3", "chateau3.api", "Chateau d'eau 3", "Water tower 3", &kNoLabels, "", S(80, 80, 50)},
    {2, "&TOURTLCM", "tourtlcm.api", "Pylone 6 (télécom)", "Pylon 6 (telecom)", &kNoLabels, "", S(40, 40, 50)},
    {2, "&HANGAR10", "hangar10.api", "Hangar 10 (Noble Air)", "Hangar 10 (Noble Air)", &kOpenedDoor, "17",
     S(34, 22, 13)},
    {2, "&HANGAR20", "hangar20.api", "Hangar 20 (FedEx)", "Hangar 20 (FedEx)", &kOpenedDoor, "17",
     S(34, 22, 13)},
    {2, "&RWYSIGN", "rwysign.api", "Panneau de piste 01", "Runway sign 01", &kRunwaySign1, "18", S(1, 1, 1)},
    {2, "&CATS", "cats.api", "Panneau de piste 02", "Runway sign 02", &kRunwaySign2, "18", S(3, 1, 1)},
    {2, "&RWYS", "rwys.api", "Panneau de piste 03", "Runway sign 03", &kRunwaySign34, "18", S(3, 1, 1)},
    {2, "&RAMP", "ramp.api", "Panneau de piste 04", "Runway sign 04", &kRunwaySign34, "18", S(3, 1, 1)},
    {2, "&RAMPL", "rampl.api", "Panneau de piste 05", "Runway sign 05", &kRunwaySign56, "18", S(3, 1, 1)},
    {2, "&RAMPR", "rampr.api", "Panneau de piste 06", "Runway sign 06", &kRunwaySign56, "18", S(3, 1, 1)},
    {2, "&SILO", "silo.api", "Silo agricole", "Silo (farming)", &kSilo, "", S(60, 50, 20)},
    {2, "&PLANE1", "plane1.api", "Avion 02", "Plane 02", &kPlaneBodyWings, "", S(13, 12, 4)},
    {2, "&PLANE2", "plane2.api", "Avion 03", "Plane 03", &kPlaneBody, "", S(10, 9, 3)},
    {2, "&PLANE3", "plane3.api", "Avion 04", "Plane 04", &kPlaneBodyCockpitTail, "", S(10, 9, 3)},
    {2, "&PLANE4", "plane4.api", "Avion 05", "Plane 05", &kPlaneBodyCockpitTail, "", S(10, 9, 3)},
    {2, "&PLANE5", "plane5.api", "Avion 06", "Plane 06", &kPlaneBodyCockpitTail, "", S(10, 9, 3)},
    {2, "&PLANE6", "plane6.api", "Avion 07", "Plane 07", &kPlaneBodyCockpitTail, "", S(10, 9, 3)},
    {2, "&PLANE7", "plane7.api", "Avion 08", "Plane 08", &kPlaneBodyCockpitTail, "", S(10, 9, 3)},
    // The seven airliners keep the letter case of their code in the file name and
    // have no nominal size.
    {2, "&Co7572", "Co7572.api", "Boeing 757-200", "Boeing 757-200", &kNoLabels, "", kNoSize},
    {2, "&dal7272", "dal7272.api", "Boeing 727-200", "Boeing 727-200", &kNoLabels, "", kNoSize},
    {2, "&ua7372", "ua7372.api", "Boeing 737-200", "Boeing 737-200", &kNoLabels, "", kNoSize},
    {2, "&aa7673", "aa7673.api", "Boeing 767-300", "Boeing 767-300", &kNoLabels, "", kNoSize},
    {2, "&Mcdmd90", "Mcdmd90.api", "MD-90", "MD-90", &kNoLabels, "", kNoSize},
    {2, "&memd88", "memd88.api", "MD-88", "MD-88", &kNoLabels, "", kNoSize},
    {2, "&Usadc93", "Usadc93.api", "DC9-30", "DC9-30", &kNoLabels, "", kNoSize},
};
// BuildCatalogue reads kEntries[0] to kEntries[159] by index, so a row added or dropped without
// changing kCatalogueSize stops the build here instead of reading past the array. The first eight
// rows keep their entry numbers because the sort starts at kFirstCatalogueMacro.
static_assert(std::size(kEntries) == kCatalogueSize, "the catalogue has exactly 160 entries");

namespace {
// Short names that keep each footprint row on one line. F means the length and width are used as
// given; for example &HANGAR1 gets length 40 and width 16, which matches its nominal size read as
// width 16 by length 40.
constexpr FootprintRule F = FootprintRule::Fixed;
// Bridge rows leave the width at 0 for the caller to fill with 2 x parameter 3, the same rule
// CatalogueObjectSize applies to &BRIDGE0 to &BRIDGE3.
constexpr FootprintRule Bridge = FootprintRule::WidthFromHalfWidth3;
// Selvedge rows leave both sizes at 0; the caller fills them from parameters 1 and 2, each
// doubled.
constexpr FootprintRule Selvedge = FootprintRule::SizeFromHalfSizes1And2;
} // namespace

// Map footprints, first matching row wins. Types that match no row keep the
// starting size of 25 x 25.
const FootprintRow kFootprintRows[] = {
    {"&AIRESIGN", false, 26, 26, F},
    {"&ANTEN", true, 2, 2, F},
    {"&ARBRE1", false, 9, 9, F},
    {"&ARBRE2", false, 5, 5, F},
    {"&ARBRE3", false, 4, 37, F},
    {"&ARBRE4", false, 12, 12, F},
    {"&ARBRE5", false, 4, 56, F},
    {"&AULNE", false, 12, 12, F},
    {"&BOULEAU", false, 8, 8, F},
    {"&CHARME", false, 15, 15, F},
    {"&CHENE", false, 14, 14, F},
    {"&CYPRES", false, 4, 4, F},
    {"&HETRE", false, 12, 12, F},
    {"&BRIDGE0", false, 80, 0, Bridge},
    {"&BRIDGE1", false, 80, 0, Bridge},
    {"&BRIDGE2", false, 80, 0, Bridge},
    {"&BRIDGE3", false, 80, 0, Bridge},
    {"&BRIDGE4", false, 100, 22, F},
    {"&BRIDGE5", false, 100, 22, F},
    {"&BRIDGE6", false, 100, 22, F},
    {"&BRIDGE7", false, 200, 22, F},
    {"&BUILDNG", true, 20, 60, F},
    {"&CAR", true, 6, 2, F},
    {"&CHATEAU2", false, 20, 20, F},
    {"&CHATEAU3", false, 50, 50, F},
    {"&TOURTLCM", false, 50, 50, F},
    {"&CHEMINEE1", false, 15, 15, F},
    {"&CHEMINEE2", false, 78, 78, F},
    {"&COLLINE1", false, 750, 350, F},
    {"&COLLINE2", false, 750, 350, F},
    {"&EGLISE2", false, 50, 20, F},
    {"&EGLISE3", false, 75, 30, F},
    {"&FERRIS", false, 10, 40, F},
    {"&FLAG", true, 2, 2, F},
    {"&GRUE1", false, 58, 10, F},
    {"&HANGAR1", false, 40, 16, F},
    {"&HANGAR5", false, 40, 16, F},
    {"&HANGAR7", false, 40, 16, F},
    {"&HANGAR2", false, 22, 34, F},
    {"&HANGAR6", false, 22, 34, F},
    {"&HANGAR8", false, 22, 34, F},
    {"&HANGAR10", false, 22, 34, F},
    {"&HANGAR20", false, 22, 34, F},
    {"&HANGAR3", false, 32, 40, F},
    {"&HANGAR4", false, 32, 40, F},
    {"&RWYSIGN", false, 2, 2, F},
    {"&RWYS", false, 2, 6, F},
    {"&RAMP", false, 2, 6, F},
    {"&RAMPL", false, 2, 6, F},
    {"&RAMPR", false, 2, 6, F},
    {"&CATS", false, 2, 6, F},
    {"&SILO", false, 50, 60, F},
    {"&HELICO", false, 12, 4, F},
    {"&ILSGLI", true, 3, 3, F},
    {"&ILSLOC", true, 3, 28, F},
    {"&LAMPAD", true, 2, 2, F},
    {"&LIGHTS1", false, 10, 10, F},
    {"&LISBOUL1", false, 0, 0, Selvedge},
    {"&LISBOUL2", false, 0, 0, Selvedge},
    {"&LISBUIS1", false, 0, 0, Selvedge},
    {"&LISBUIS2", false, 0, 0, Selvedge},
    {"&LISCADU1", false, 0, 0, Selvedge},
    {"&LISCADU2", false, 0, 0, Selvedge},
    {"&LISSAPIN", false, 0, 0, Selvedge},
    {"&MONTGOLF", false, 16, 16, F},
    {"&MOULIN1", false, 5, 5, F},
    {"&PALM", false, 7, 7, F},
    {"&PEUPLIER", false, 6, 6, F},
    {"&PHARE1", false, 9, 9, F},
    {"&PLATANE", false, 14, 14, F},
    {"&PLOT1", false, 2, 4, F},
    {"&PLOT2", false, 2, 2, F},
    {"&POMPES1", false, 6, 14, F},
    {"&PYLONE1", false, 2, 2, F},
    {"&PYLONE3", false, 2, 2, F},
    {"&PYLONE5", false, 5, 5, F},
    {"&PYLONE2", false, 3, 10, F},
    {"&PYLONE4", false, 28, 9, F},
    {"&RADAR1", false, 8, 8, F},
    {"&RADAR2", false, 6, 6, F},
    {"&RADAR3", false, 6, 6, F},
    {"&ROLLER", false, 80, 180, F},
    {"&SAPIN", false, 13, 13, F},
    {"&SHIP1", false, 45, 11, F},
    {"&SHIP2", false, 12, 4, F},
    {"&SHIP3", false, 28, 7, F},
    {"&SHIP4", false, 50, 12, F},
    {"&STADE1", false, 80, 200, F},
    {"&STOP", false, 2, 8, F},
    {"&T", false, 10, 15, F},
    {"&TETRA01", false, 10, 15, F},
    {"&WINDTEE", false, 10, 15, F},
    {"&TANK1", false, 24, 24, F},
    {"&TENNIS", true, 72, 36, F},
    {"&TILLEUL", false, 7, 7, F},
    {"&TRANSALL", false, 30, 30, F},
    {"&PLANE1", false, 12, 10, F},
    {"&PLANE2", false, 10, 8, F},
    {"&PLANE3", false, 10, 8, F},
    {"&PLANE4", false, 10, 8, F},
    {"&PLANE5", false, 10, 8, F},
    {"&PLANE6", false, 10, 8, F},
    {"&PLANE7", false, 10, 8, F},
    {"&TRANSFO1", false, 9, 4, F},
    {"&TRIBUNE1", false, 20, 60, F},
    {"&TRIBUNE2", false, 20, 60, F},
    {"&TRIBUNE3", false, 60, 60, F},
    {"&VILLA1", false, 50, 50, F},
    {"&VILLA2", false, 50, 50, F},
    {"&VILLA3", false, 22, 32, F},
    {"&VILLA4", false, 16, 50, F},
    {"&VOR1", false, 35, 35, F},
    {"&VOR2", false, 35, 35, F},
    {"&WINDSAIL", false, 3, 3, F},
    {"&WINDSAI2", false, 3, 3, F},
};
// Counted at compile time, so CatalogueFootprintRows copies exactly the rows written above. Rows
// are tried in order: a prefix row such as "&CAR" also answers "&CAR1" to "&CAR3" and any code
// beginning with those letters, so a prefix row placed above an exact row with a longer code would
// hide that row. The airliner codes match no row, so CatalogueFootprint returns none for them.
const std::size_t kFootprintRowCount = std::size(kFootprintRows);

} // namespace veldrin::catalogue_data
