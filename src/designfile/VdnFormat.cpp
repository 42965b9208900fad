/*
 * Constant tables describe each row of every design file section: its key, its written shape, one
 * letter per written column, one letter per read word, and a rule applied after reading. A row's
 * number is its position in its table, so inserting a row renumbers every later row of that
 * section. Lookups walk the Sections table linearly by section word, by object kind or by
 * non-object section. Each lookup falls back to a fixed entry when nothing matches.
 * Fs2000TextField and Fs2000FlagField map an index in Fs2000Format to a field of Fs2000Settings,
 * so those indexes must stay in step with that table's order.
 */
#include "VdnFormat.h"

namespace veldrin {

namespace {

using S = RowShape;
using R = RowRule;

// GENERAL: written range c1-c2.
constexpr RowFormat GeneralFormat[] = {
    {"ECHELLE", S::Tight, "n.", "nw", R::Scale},
    {"AUTEUR", S::Default, "e.", "d"},
    {"COMPATIBLE", S::Default, "..", "w"},
    {"RANGE", S::Default, "..", "ww"},
    {"COMMENT1", S::Default, "e.", "d"},
};

// Latitude and longitude take seven words alternating word and number, e.g. read letters "wnwnwnw"
// put numbers in c2, c4 and c6. JoinSeconds then folds the seconds column into the minutes.
constexpr RowFormat ReferenceFormat[] = {
    {"LATITUDE", S::Default, ".n.n.n.", "wnwnwnw", R::JoinSeconds},
    {"LONGITUDE", S::Default, ".n.n.n.", "wnwnwnw", R::JoinSeconds},
    {"COMMENT", S::Tight, "e", "d"},
};

// SCENE: written range c1-c3 for rows 1 and 2, c1-c5 for rows 5 and 6.
constexpr RowFormat SceneFormat[] = {
    {"NOM", S::Default, "e..", "d"},
    {"ALTITUDE", S::Default, "...", "fw"},
    {"CORMAG", S::Tight, "n.", "nw", R::MagneticVariation},
    {"PAYSAGE", S::Tight, "..n", "wwn"},
    {"COMMENT", S::Default, "e....", "d"},
    {"EXCLUSION", S::Default, ".....", "wwwww"},
};

// POSITION: written range c1-c7.
constexpr RowFormat PosFormat[] = {
    {"POSX", S::Default, ".......", "n"},
    {"POSY", S::Default, ".......", "n"},
    {"NOM", S::Default, "e......", "d"},
    {"LATITUDE", S::Default, ".n.n.n.", "wnwnwnw"},
    {"LONGITUDE", S::Default, ".n.n.n.", "wnwnwnw"},
    {"CAP", S::Default, ".......", "ww"},
    {"COM", S::Tight, "n.", "nw"},
    {"NAV1", S::Tight, "n.", "nw"},
    {"OBI1", S::Default, ".......", "ww"},
    {"NAV2", S::Tight, "n.", "nw"},
    {"OBI2", S::Default, ".......", "ww"},
    {"COMMENT", S::Default, "e......", "d"},
};

// ATIS: written range c1-c4.
constexpr RowFormat AtiFormat[] = {
    {"POSX", S::Default, "....", "n"},
    {"POSY", S::Default, "....", "n"},
    {"ANGLE", S::Default, "....", "ww"},
    {"DISTANCE", S::Tight, "n.", "nw"},
    {"FREQUENCE", S::Tight, "n.", "nw"},
    {"PORTEE", S::Default, "....", "ww"},
    {"PISTES", S::Default, "....", "wwww"},
    {"TEXTE", S::Default, "e...", "a"},
    {"VISIBLE", S::Default, "....", "w"},
    {"COMMENT", S::Default, "e...", "d"},
};

// NDB and VOR: written range c1-c2.
constexpr RowFormat NdbFormat[] = {
    {"POSX", S::Default, "..", "n"},
    {"POSY", S::Default, "..", "n"},
    {"ANGLE", S::Default, "..", "ww"},
    {"DISTANCE", S::Tight, "n.", "nw"},
    {"FREQUENCE", S::Tight, "n.", "nw"},
    {"PORTEE", S::Default, "..", "ww"},
    {"NOM", S::Default, ".e", "wd"},
    {"VISIBLE", S::Default, "..", "w"},
    {"COMMENT", S::Default, "e.", "d"},
};

// NDB and VOR share their first five rows, but the DME row shifts the rest. For example, PORTEE is
// row 6 for NDB but row 7 for VOR, so row numbers cannot be shared between the two kinds.
constexpr RowFormat VorFormat[] = {
    {"POSX", S::Default, "..", "n"},
    {"POSY", S::Default, "..", "n"},
    {"ANGLE", S::Default, "..", "ww"},
    {"DISTANCE", S::Tight, "n.", "nw"},
    {"FREQUENCE", S::Tight, "n.", "nw"},
    {"DME", S::Default, "..", "w"},
    {"PORTEE", S::Default, "..", "ww"},
    {"NOM", S::Default, ".e", "wd"},
    {"VISIBLE", S::Default, "..", "w"},
    {"TACAN", S::Default, "..", "w"},
    {"COMMENT", S::Default, "e.", "d"},
};

// PISTE: written range c1-c10.
constexpr char RunwayPlain[] = "..........";
// c1 is written as a number and the other nine as they are. The VOR rows read nine words and the
// NDB rows eight, so c10 is written but not read. The marker rows read only c1 and c2.
constexpr char RunwayStation[] = "n.........";
// Each row writes as many columns as its write text has letters, here ten. In the ILS rows 'z'
// writes c1 empty when it is 0 and reads an empty word back as 0. c3 is a number and c6 is a text.
// PisWriteOrder lists every number from 1 to 41 exactly once: rows 1 to 14, then the PAPI/T-VASI
// rows 38 to 41, then 15 to 37. A new runway row needs its number added there.
constexpr RowFormat PisFormat[] = {
    {"POSX", S::Default, RunwayPlain, "n"},
    {"POSY", S::Default, RunwayPlain, "n"},
    {"LONGUEUR", S::Default, RunwayPlain, "fw"},
    {"LARGEUR", S::Default, RunwayPlain, "fw"},
    {"CAP", S::Default, RunwayPlain, "ww"},
    {"ID", S::Default, RunwayPlain, "ww"},
    {"TYPE", S::Default, RunwayPlain, "ww"},
    {"SURFACE", S::Default, RunwayPlain, "w", R::Surface},
    {"SEUILDEBUT", S::Default, RunwayPlain, "wwwww", R::Threshold},
    {"SEUILFIN", S::Default, RunwayPlain, "wwwww", R::Threshold},
    {"SIGNALDEBUT", S::Default, RunwayPlain, "www", R::Signal},
    {"SIGNALFIN", S::Default, RunwayPlain, "www", R::Signal},
    {"VASIDEBUT", S::Tight, "..n.", "wwnw", R::Vasi},
    {"VASIFIN", S::Tight, "..n.", "wwnw", R::Vasi},
    {"ILSDEBUT", S::Default, "z.n..e....", "zwnwwdwwww"},
    {"ILSFIN", S::Default, "z.n..e....", "zwnwwdwwww"},
    {"ILSDEBUTRANGE", S::Tight, "..", "nw"},
    {"ILSFINRANGE", S::Tight, "..", "nw"},
    {"VORDEBUT", S::Default, RunwayStation, "nwwwwwwww"},
    {"VORDEBUT2", S::Default, RunwayStation, "nwwwwwwww"},
    {"VORDEBUT3", S::Default, RunwayStation, "nwwwwwwww"},
    {"VORFIN", S::Default, RunwayStation, "nwwwwwwww"},
    {"VORFIN2", S::Default, RunwayStation, "nwwwwwwww"},
    {"VORFIN3", S::Default, RunwayStation, "nwwwwwwww"},
    {"NDBDEBUT", S::Default, RunwayStation, "nwwwwwww"},
    {"NDBDEBUT2", S::Default, RunwayStation, "nwwwwwww"},
    {"NDBDEBUT3", S::Default, RunwayStation, "nwwwwwww"},
    {"NDBFIN", S::Default, RunwayStation, "nwwwwwww"},
    {"NDBFIN2", S::Default, RunwayStation, "nwwwwwww"},
    {"NDBFIN3", S::Default, RunwayStation, "nwwwwwww"},
    {"IMDEBUT", S::Default, RunwayStation, "nw"},
    {"MMDEBUT", S::Default, RunwayStation, "nw"},
    {"OMDEBUT", S::Default, RunwayStation, "nw"},
    {"IMFIN", S::Default, RunwayStation, "nw"},
    {"MMFIN", S::Default, RunwayStation, "nw"},
    {"OMFIN", S::Default, RunwayStation, "nw"},
    {"COMMENT", S::Default, "e.........", "d"},
    {"PAPIDEBUT", S::Tight, ".n", "wn"},
    {"PAPIFIN", S::Tight, ".n", "wn"},
    {"TVASIDEBUT", S::Tight, ".n", "wn"},
    {"TVASIFIN", S::Tight, ".n", "wn"},
};

// The PAPI and T-VASI rows follow the VASI rows in the file.
constexpr int PisWriteOrder[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
                                 38, 39, 40, 41, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24,
                                 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37};

// POLYGONE: written range c1-c3; the points follow the rows.
constexpr RowFormat PolFormat[] = {
    {"COULEUR", S::Default, "...", "www"},
    {"TEXTURE", S::TightUnlessEmpty, ".n", "wn"},
    {"RANGE", S::Default, "...", "ww"},
    {"CLTAXI", S::Default, "...", "ww"},
    {"ALTITUDE", S::Default, "...", "fww"},
    {"LAYER", S::Default, "...", "w"},
    {"DETAIL", S::Default, "...", "ww"},
    {"COMMENT", S::Default, "e..", "d"},
    {"MAX", S::Default, "...", "w", R::PointCount},
    {"SPACING", S::Default, "...", "ww"},
};

// ROUTE: written range c1-c7; the points follow the rows.
constexpr char RoadPlain[] = ".......";
// Write texts differ in length within ROUTE: COULEUR writes five columns, LARGEUR two and the
// others seven. POLY3D is written tight with c2 as a number only when c1 is set, otherwise as its
// key alone. MAX goes through PointCount, which keeps it between 0 and 200.
constexpr RowFormat RteFormat[] = {
    {"COULEUR", S::Default, ".....", "www"},
    {"LARGEUR", S::Default, "n.", "nw"},
    {"TYPE", S::Default, RoadPlain, "w"},
    {"POLY3D", S::TightWhenSet, ".n.....", "wnwwwww"},
    {"DISTANCE", S::Default, RoadPlain, "ww"},
    {"ESPACEMENT", S::Default, RoadPlain, "wwwwww"},
    {"RANGE", S::Default, RoadPlain, "ww"},
    {"VRANGE", S::Default, RoadPlain, "ww"},
    {"LAYER", S::Default, RoadPlain, "w"},
    {"DETAIL", S::Default, RoadPlain, "ww"},
    {"COMMENT", S::Default, "e......", "d"},
    {"MAX", S::Default, RoadPlain, "w", R::PointCount},
};

// BATIMENT: written range c1-c2.
constexpr RowFormat BatFormat[] = {
    {"POSX", S::Default, "..", "n"},
    {"POSY", S::Default, "..", "n"},
    {"LONGUEUR", S::Default, "..", "r"},
    {"LARGEUR", S::Default, "..", "r"},
    {"HAUTEUR", S::Default, "..", "w"},
    {"TYPE", S::Default, "..", "w"},
    {"ORIENTATION", S::Default, "..", "w"},
    {"ALTITUDE", S::Default, "..", "rw", R::BuildingAltitude},
    {"DETAIL", S::Default, "..", "w"},
    {"COMMENT", S::Default, "e.", "d"},
};

// POLY3D: written range c1-c4. TYPE c2 to c4 hold the footprint's bookkeeping,
// written with the row and set again whenever the macro file is read.
constexpr RowFormat P3dFormat[] = {
    {"POSX", S::Default, "....", "n"},
    {"POSY", S::Default, "....", "n"},
    {"TYPE", S::Default, "....", "w", R::ObjectType},
    {"LONGUEUR", S::TightWithoutScale, "n", "f"},
    {"LARGEUR", S::TightWithoutScale, "n", "f"},
    {"HAUTEUR", S::Default, "....", "wwww"},
    {"TAILLE", S::Tight, "n", "n"},
    {"ORIENTATION", S::Default, "....", "w"},
    {"COULEUR", S::Default, "....", "wwww"},
    {"RANGE", S::Default, "....", "ww"},
    {"ALTITUDE", S::Default, "....", "fw", R::ObjectAltitude},
    {"DETAIL", S::Default, "....", "w"},
    {"COMMENT", S::Default, "e...", "d"},
    {"PARAM", S::Default, "m...", "", R::Parameters},
};

// DYN: written range c1-c5.
constexpr RowFormat DynFormat[] = {
    {"POSX", S::Default, ".....", "n"},
    {"POSY", S::Default, ".....", "n"},
    {"TYPE", S::Default, ".....", "w"},
    {"ORIENTATION", S::Default, ".....", "ww"},
    {"COULEUR", S::Default, ".....", "wwwww"},
    {"DETAIL", S::Default, ".....", "w"},
    {"COMMENT", S::Default, "e....", "d"},
};

// FUEL: written range c1-c2.
constexpr RowFormat FueFormat[] = {
    {"POSX", S::Default, "..", "n"},
    {"POSY", S::Default, "..", "n"},
    {"LARGEUR", S::Default, "..", "fw"},
    {"COMMENT", S::Default, "e.", "d"},
};

// DYN2: written range c1-c5.
constexpr RowFormat Dyn2Format[] = {
    {"TYPE", S::Default, ".....", "w"},
    {"COULEUR", S::Default, ".....", "wwwww"},
    {"DETAIL", S::Default, ".....", "w"},
    {"COMMENT", S::Default, "e....", "d"},
};

// INCLURE: written range c1; the VISUEL macro lines follow the rows.
constexpr RowFormat InclureFormat[] = {
    {"OAVI", S::Default, ".", "w"},
    {"COMMENT", S::Default, "e", "d"},
    {"MAX", S::Default, ".", "w"},
};

// The order here is the order of a design file, and two fallbacks rely on it: index 0 is GENERAL
// and index 3 is POSITION. Object entries carry Section::General as a filler. Non-object entries
// carry ObjectKind::Pos as a filler. Each lookup skips the other group, so these fillers never
// match. Only PISTE has a write order of its own.
constexpr SectionFormat Sections[] = {
    {"GENERAL", false, ObjectKind::Pos, Section::General, GeneralFormat, {}},
    {"REFERENCE", false, ObjectKind::Pos, Section::Reference, ReferenceFormat, {}},
    {"SCENE", false, ObjectKind::Pos, Section::Scene, SceneFormat, {}},
    {"POSITION", true, ObjectKind::Pos, Section::General, PosFormat, {}},
    {"ATIS", true, ObjectKind::Ati, Section::General, AtiFormat, {}},
    {"NDB", true, ObjectKind::Ndb, Section::General, NdbFormat, {}},
    {"VOR", true, ObjectKind::Vor, Section::General, VorFormat, {}},
    {"PISTE", true, ObjectKind::Pis, Section::General, PisFormat, PisWriteOrder},
    {"POLYGONE", true, ObjectKind::Pol, Section::General, PolFormat, {}},
    {"ROUTE", true, ObjectKind::Rte, Section::General, RteFormat, {}},
    {"BATIMENT", true, ObjectKind::Bat, Section::General, BatFormat, {}},
    {"POLY3D", true, ObjectKind::P3d, Section::General, P3dFormat, {}},
    {"DYN", true, ObjectKind::Dyn, Section::General, DynFormat, {}},
    {"FUEL", true, ObjectKind::Fue, Section::General, FueFormat, {}},
    {"DYN2", false, ObjectKind::Pos, Section::Dyn2, Dyn2Format, {}},
    {"INCLURE", false, ObjectKind::Pos, Section::Inclure, InclureFormat, {}},
};

// Positions matter: 0 and 1 are texts, 2 and 7 to 11 are flags, 3 to 6 and 12 to 19 are
// coordinates, and 20 (FLATELEV) is a real value. The field accessors below switch on these
// indexes.
constexpr Fs2000Key Fs2000Format[] = {
    {"GROUP", Fs2000Value::Text},          {"ID", Fs2000Value::Text},
    {"EXCLUDEFLAG", Fs2000Value::Flag},    {"EXCLLAT1", Fs2000Value::Coordinate},
    {"EXCLLAT2", Fs2000Value::Coordinate}, {"EXCLLONG1", Fs2000Value::Coordinate},
    {"EXCLLONG2", Fs2000Value::Coordinate}, {"EXCLALL", Fs2000Value::Flag},
    {"EXCLVOR", Fs2000Value::Flag},        {"EXCLNDB", Fs2000Value::Flag},
    {"EXCLOBJECT", Fs2000Value::Flag},     {"FLATTENFLAG", Fs2000Value::Flag},
    {"FLATLAT1", Fs2000Value::Coordinate}, {"FLATLAT2", Fs2000Value::Coordinate},
    {"FLATLAT3", Fs2000Value::Coordinate}, {"FLATLAT4", Fs2000Value::Coordinate},
    {"FLATLONG1", Fs2000Value::Coordinate}, {"FLATLONG2", Fs2000Value::Coordinate},
    {"FLATLONG3", Fs2000Value::Coordinate}, {"FLATLONG4", Fs2000Value::Coordinate},
    {"FLATELEV", Fs2000Value::Real},
};

} // namespace

// The span covers a static table and stays valid for the whole run.
std::span<const SectionFormat> DesignSections()
{
    return Sections;
}

// The comparison is exact and case sensitive; VdnWords upper-cases the first word of each line
// before it gets here. FS2000 and FIN are not in the table, so they return null like any unknown
// word.
const SectionFormat *FindSectionFormat(QStringView word)
{
    for (const SectionFormat &s : Sections)
        if (word == QLatin1String(s.word))
            return &s;
    return nullptr;
}

// Only object entries are searched; an unknown kind falls back to POSITION's format.
const SectionFormat &SectionFormatOf(ObjectKind kind)
{
    for (const SectionFormat &s : Sections)
        if (s.object && s.kind == kind)
            return s;
    return Sections[3];
}

// Only non-object entries are searched, so Section::General finds GENERAL rather than an object.
// Anything unmatched also falls back to GENERAL.
const SectionFormat &SectionFormatOf(Section section)
{
    for (const SectionFormat &s : Sections)
        if (!s.object && s.section == section)
            return s;
    return Sections[0];
}

std::span<const Fs2000Key> Fs2000Keys()
{
    return Fs2000Format;
}

} // namespace veldrin

namespace veldrin {

// Coordinates are held as text, so they come from here. For example, i = 14 gives flatLat[2]. Flag
// indexes and 20 (FLATELEV) give null, so callers must check.
QString *Fs2000TextField(Fs2000Settings &s, int i)
{
    switch (i) {
    case 0: return &s.group;
    case 1: return &s.id;
    case 3: return &s.exclLat1;
    case 4: return &s.exclLat2;
    case 5: return &s.exclLong1;
    case 6: return &s.exclLong2;
    case 12: case 13: case 14: case 15: return &s.flatLat[i - 12];
    case 16: case 17: case 18: case 19: return &s.flatLong[i - 16];
    default: return nullptr;
    }
}

// Indexes other than the six flags give null, including FLATELEV's index 20.
int *Fs2000FlagField(Fs2000Settings &s, int i)
{
    switch (i) {
    case 2: return &s.excludeFlag;
    case 7: return &s.exclAll;
    case 8: return &s.exclVor;
    case 9: return &s.exclNdb;
    case 10: return &s.exclObject;
    case 11: return &s.flattenFlag;
    default: return nullptr;
    }
}

} // namespace veldrin
