/*
 * Holds the constant row tables of each object kind and each design-wide section, and writes them
 * into a PropertyTable. Key texts go into column 0 and values go into the columns after it, either
 * as creation values or as fill-ins for cells that are empty. Each row entry has a key and two
 * "|"-separated value lists; the n-th piece of a list goes to column n, and entry i of a table is
 * row i+1. Lookups map a kind or section to its table and a key to its row. Split lists and key
 * cells are cached per thread by the address of the constant data. The file also labels synthetic
 * texture codes and strips accents from ATIS texts.
 */
#include "PropertyRows.h"

#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

#include <QStringList>

namespace veldrin {

namespace {

// ---- design-wide sections -------------------------------------------------

constexpr RowEntry GeneralRows[] = {
    {"ECHELLE", "", "1|CM"},
    {"AUTEUR", "", ""},
    {"COMPATIBLE", "", ""},
    {"RANGE", "", "30|KM"},
    {"COMMENT1", "", ""},
};

constexpr RowEntry ReferenceRows[] = {
    {"LATITUDE", "", "N|0|D|0|M|0|S"},
    {"LONGITUDE", "", "W|0|D|0|M|0|S"},
    {"COMMENT", "", ""},
};

// PAYSAGE c3 (0.25 when 0 or empty) is applied in CompleteDefaults.
constexpr RowEntry SceneRows[] = {
    {"NOM", "", "New scenery"},
    {"ALTITUDE", "", "0|M"},
    {"CORMAG", "", "0|D"},
    {"PAYSAGE", "", "80|5"},
    {"COMMENT", "", ""},
    {"EXCLUSION", "", ""},
};

// DETAIL is filled only while the plane is present (CompleteDefaults).
constexpr RowEntry Dyn2Rows[] = {
    {"TYPE", "", ""},
    {"COULEUR", "", ""},
    {"DETAIL", "", "VERYSPARSE"},
    {"COMMENT", "", ""},
};

constexpr RowEntry InclureRows[] = {
    {"OAVI", "", ""},
    {"COMMENT", "", ""},
    {"MAX", "", ""},
};

// ---- object kinds ---------------------------------------------------------

constexpr RowEntry PosRows[] = {
    {"POSX", "", ""},      {"POSY", "", ""},     {"NOM", "", ""},
    {"LATITUDE", "", ""},  {"LONGITUDE", "", ""}, {"CAP", "0", ""},
    {"COM", "118", ""},    {"NAV1", "108", ""},  {"OBI1", "0", ""},
    {"NAV2", "108", ""},   {"OBI2", "0", ""},    {"COMMENT", "", ""},
};

constexpr RowEntry AtiRows[] = {
    {"POSX", "", ""},         {"POSY", "", ""},        {"ANGLE", "", ""},
    {"DISTANCE", "", ""},     {"FREQUENCE", "118.0", ""}, {"PORTEE", "20|KM", ""},
    {"PISTES", "18|27|00|09", ""}, {"TEXTE", "", ""},  {"VISIBLE", "O", "O"},
    {"COMMENT", "", ""},
};

constexpr RowEntry NdbRows[] = {
    {"POSX", "", ""},      {"POSY", "", ""},         {"ANGLE", "", ""},
    {"DISTANCE", "", ""},  {"FREQUENCE", "500", ""}, {"PORTEE", "20|KM", ""},
    {"NOM", "", ""},       {"VISIBLE", "O", "O"},    {"COMMENT", "", ""},
};

constexpr RowEntry VorRows[] = {
    {"POSX", "", ""},      {"POSY", "", ""},         {"ANGLE", "", ""},
    {"DISTANCE", "", ""},  {"FREQUENCE", "108", ""}, {"DME", "O", ""},
    {"PORTEE", "20|KM", ""}, {"NOM", "", ""},        {"VISIBLE", "O", "O"},
    {"TACAN", "N", "N"},   {"COMMENT", "", ""},
};

// ILS ranges (10 NM when c1 is 0 or empty) and the integer parts of LONGUEUR and
// LARGEUR are applied in CompleteDefaults.
constexpr RowEntry PisRows[] = {
    {"POSX", "", ""},
    {"POSY", "", ""},
    {"LONGUEUR", "1000|M", ""},
    {"LARGEUR", "50|M", ""},
    {"CAP", "90", ""},
    {"ID", "09|", ""},
    {"TYPE", "0000000|0", ""},
    {"SURFACE", "BETON", ""},
    {"SEUILDEBUT", "", ""},
    {"SEUILFIN", "", ""},
    {"SIGNALDEBUT", "N|NON|0", "N|NON|0"},
    {"SIGNALFIN", "N|NON|0", "N|NON|0"},
    {"VASIDEBUT", "", ""},
    {"VASIFIN", "", ""},
    {"ILSDEBUT", "", ""},
    {"ILSFIN", "", ""},
    {"ILSDEBUTRANGE", "", ""},
    {"ILSFINRANGE", "", ""},
    {"VORDEBUT", "0", ""},
    {"VORDEBUT2", "0", ""},
    {"VORDEBUT3", "0", ""},
    {"VORFIN", "0", ""},
    {"VORFIN2", "0", ""},
    {"VORFIN3", "0", ""},
    {"NDBDEBUT", "0", ""},
    {"NDBDEBUT2", "0", ""},
    {"NDBDEBUT3", "0", ""},
    {"NDBFIN", "0", ""},
    {"NDBFIN2", "0", ""},
    {"NDBFIN3", "0", ""},
    {"IMDEBUT", "0", ""},
    {"MMDEBUT", "0", ""},
    {"OMDEBUT", "0", ""},
    {"IMFIN", "0", ""},
    {"MMFIN", "0", ""},
    {"OMFIN", "0", ""},
    {"COMMENT", "", ""},
    {"PAPIDEBUT", "", ""},
    {"PAPIFIN", "", ""},
    {"TVASIDEBUT", "", ""},
    {"TVASIFIN", "", ""},
};

// TEXTURE c2 and ALTITUDE are completed by rule in CompleteDefaults.
constexpr RowEntry PolRows[] = {
    {"COULEUR", "00", ""},
    {"TEXTURE", "|1", ""},
    {"RANGE", "40|KM", "20|KM"},
    {"CLTAXI", "02|11", "02|11"},
    {"ALTITUDE", "0|KM", ""},
    {"LAYER", "8", ""},
    {"DETAIL", "VERYSPARSE", "VERYSPARSE"},
    {"COMMENT", "", ""},
    {"MAX", "3", ""},
    {"SPACING", "20|M", ""},
};

constexpr RowEntry RteRows[] = {
    {"COULEUR", "00", ""},
    {"LARGEUR", "10|M", ""},
    {"TYPE", "", ""},
    {"POLY3D", "", ""},
    {"DISTANCE", "100|M", "100|M"},
    {"ESPACEMENT", "0|M|0|M|0|M", "0|M|0|M|0|M"},
    {"RANGE", "40|KM", "20|KM"},
    {"VRANGE", "", ""},
    {"LAYER", "", ""},
    {"DETAIL", "VERYSPARSE", "VERYSPARSE"},
    {"COMMENT", "", ""},
    {"MAX", "2", ""},
};

constexpr RowEntry BatRows[] = {
    {"POSX", "", ""},
    {"POSY", "", ""},
    {"LONGUEUR", "100", ""},
    {"LARGEUR", "50", ""},
    {"HAUTEUR", "5", ""},
    {"TYPE", "00000", ""},
    {"ORIENTATION", "0", ""},
    {"ALTITUDE", "0|M", "0"},
    {"DETAIL", "VERYSPARSE", "VERYSPARSE"},
    {"COMMENT", "", ""},
};

constexpr RowEntry P3dRows[] = {
    {"POSX", "", ""},
    {"POSY", "", ""},
    {"TYPE", "&hangar1", ""},
    {"LONGUEUR", "50", ""},
    {"LARGEUR", "25", ""},
    {"HAUTEUR", "20||40", ""},
    {"TAILLE", "1", ""},
    {"ORIENTATION", "0", ""},
    {"COULEUR", "", ""},
    {"RANGE", "20|KM", "20|KM"},
    {"ALTITUDE", "0|M", "0|M"},
    {"DETAIL", "VERYSPARSE", "VERYSPARSE"},
    {"COMMENT", "", ""},
    {"PARAM", "", ""},
};

constexpr RowEntry DynRows[] = {
    {"POSX", "", ""},
    {"POSY", "", ""},
    {"TYPE", "CESSNA", ""},
    {"ORIENTATION", "0", ""},
    {"COULEUR", "00|00|00|00|00", ""},
    {"DETAIL", "VERYSPARSE", "VERYSPARSE"},
    {"COMMENT", "", ""},
};

constexpr RowEntry FueRows[] = {
    {"POSX", "", "0"},
    {"POSY", "", "0"},
    {"LARGEUR", "100|M", "0|M"},
    {"COMMENT", "", ""},
};

// One entry per object kind, read by KindTableOf through KindIndex(kind), so the entries must stay
// in the order KindIndex gives. Each entry pairs the kind with its names, its numbers, the message
// about reaching the maximum, and its row table.
const KindTable KindTables[ObjectKindCount] = {
    {ObjectKind::Pos, "pos", "POSITION", 50, 12, 7, 0,
     "Max amount of initial locations already reached.", PosRows},
    {ObjectKind::Ati, "ati", "ATIS", 50, 10, 4, 0, "Max amount ATIS stations already reached.", AtiRows},
    {ObjectKind::Ndb, "ndb", "NDB", 50, 10, 2, 0, "Max amount of NDB stations already reached.", NdbRows},
    {ObjectKind::Vor, "vor", "VOR", 50, 11, 2, 0, "Max amount VOR stations already reached.", VorRows},
    {ObjectKind::Pis, "pis", "PISTE", 20, 41, 10, 0, "Max amount of runways already reached.", PisRows},
    {ObjectKind::Pol, "pol", "POLYGONE", 300, 10, 3, MaxPoints,
     "Max amount of polygones already reached.", PolRows},
    {ObjectKind::Rte, "rte", "ROUTE", 300, 12, 7, MaxPoints,
     "Max amount of road/lines already reached.", RteRows},
    {ObjectKind::Bat, "bat", "BATIMENT", 300, 10, 2, 0, "Max amount of buildings already reached.", BatRows},
    {ObjectKind::P3d, "p3d", "POLY3D", 1000, 14, 4, 0, "Max amount of 3D objects already reached.", P3dRows},
    {ObjectKind::Dyn, "dyn", "DYN", 50, 7, 5, 0, "Max amount of dynamic objects already reached.", DynRows},
    {ObjectKind::Fue, "fue", "FUEL", 1, 4, 2, 0, "Only one fuel area is allowed.", FueRows},
};

// Read by KindTableOf(Section) at int(section), so each entry must sit at the position of its
// Section value; a new section needs its entry at that same place.
const SectionTable SectionTables[] = {
    {Section::General, "GENERAL", 2, GeneralRows},
    {Section::Reference, "REFERENCE", 7, ReferenceRows},
    {Section::Scene, "SCENE", 5, SceneRows},
    {Section::Dyn2, "DYN2", 5, Dyn2Rows},
    {Section::Inclure, "INCLURE", 1, InclureRows},
};

// Returns the 1-based row of `key`, matched exactly and case-sensitively, with the first match
// winning. Rows are 1-based to agree with WriteKeyTexts. For example, RowOf(ObjectKind::Pos,
// u"CAP") gives 6.
int rowOf(std::span<const RowEntry> rows, QStringView key)
{
    for (size_t i = 0; i < rows.size(); ++i)
        if (key == QLatin1String(rows[i].key))
            return int(i) + 1;
    // 0 is never a valid row here, so callers can take it as "not found".
    return 0;
}

// Calls f(column, value) for each non-empty item of a "|"-separated list. The
// lists are constant texts of the row tables: each is split once (per thread).
template <typename F>
void forEachValue(const char *list, F f)
{
    // A null or empty list yields no calls and is not cached.
    if (!list || !*list)
        return;
    // Keyed by the pointer, not the text. Equal lists at different addresses are split separately,
    // and a pointer reused for other text would get the old split, so only the tables' constant
    // lists belong here. Being thread_local, the cache needs no locking.
    thread_local std::unordered_map<const char *, std::vector<std::pair<int, Cell>>> split;
    auto found = split.find(list);
    if (found == split.end()) {
        std::vector<std::pair<int, Cell>> items;
        // Empty pieces are skipped but still take up a column. "20||40" gives column 1 "20" and
        // column 3 "40", and "|1" gives only column 2 "1".
        const QStringList texts = QString::fromLatin1(list).split(QLatin1Char('|'));
        for (int i = 0; i < texts.size(); ++i)
            if (!texts[i].isEmpty())
                items.emplace_back(i + 1, Cell(texts[i]));
        // emplace returns the new entry, which is used below without a second lookup.
        found = split.emplace(list, std::move(items)).first;
    }
    for (const auto &[column, value] : found->second)
        f(column, value);
}

// Codes are upper case, because SyntheticTextureLabel uppercases its input before searching. The
// label adds ".r8" after the word.
constexpr SyntheticTexture SyntheticTextureTable[] = {
    {"0000", "transparent"}, {"00", "water"},   {"01", "broad"},   {"02", "needle"},
    {"03", "trop"},          {"04", "crops"},   {"05", "prairie"}, {"06", "arid"},
    {"07", "desert"},        {"08", "tundra"},  {"09", "ice"},     {"0A", "swamp"},
    {"0B", "paris"},         {"80", "farm"},    {"81", "city"},    {"82", "medcity"},
    {"83", "burb"},          {"84", "lake"},    {"85", "burb2"},   {"86", "burb3"},
    {"87", "farm"},
};

} // namespace

// No range check: `kind` must be one of the ObjectKindCount kinds that KindIndex maps into the
// table.
const KindTable &KindTableOf(ObjectKind kind)
{
    return KindTables[KindIndex(kind)];
}

// The Section overload of the same name; it has no range check either.
const SectionTable &KindTableOf(Section section)
{
    return SectionTables[int(section)];
}

int RowOf(ObjectKind kind, QStringView key)
{
    return rowOf(KindTableOf(kind).rows, key);
}

int RowOf(Section section, QStringView key)
{
    return rowOf(KindTableOf(section).rows, key);
}

// Writes each entry's key, passed through KeyText, into column 0 of rows 1 to n; no other cell is
// touched.
void WriteKeyTexts(PropertyTable &table, std::span<const RowEntry> rows)
{
    // The row tables are constant: their key texts are made once (per thread,
    // as the split lists of forEachValue) and shared.
    thread_local std::map<std::pair<const RowEntry *, size_t>, std::vector<Cell>> made;
    // The cache key is the span's start and length, so a sub-span of a table gets its own entry.
    // try_emplace inserts an empty vector only the first time, and the loop below fills it.
    auto [it, isNew] = made.try_emplace({rows.data(), rows.size()});
    if (isNew)
        for (const RowEntry &row : rows)
            it->second.push_back(Cell(KeyText(QString::fromLatin1(row.key))));
    for (size_t i = 0; i < rows.size(); ++i)
        table.set(int(i) + 1, 0, it->second[i]);
}

// Writes the creation list's pieces into each row, replacing what those cells held. Columns of
// empty pieces are left alone: "20||40" sets columns 1 and 3 and keeps column 2.
void WriteCreationDefaults(PropertyTable &table, std::span<const RowEntry> rows)
{
    for (size_t i = 0; i < rows.size(); ++i)
        forEachValue(rows[i].creation, [&](int column, const Cell &value) {
            // Entry i is row i+1, as in WriteKeyTexts and rowOf.
            table.set(int(i) + 1, column, value);
        });
}

// Works like WriteCreationDefaults with the fill lists, but only into cells that are empty. Values
// the table already holds are kept, and a second call changes nothing.
void FillEmptyDefaults(PropertyTable &table, std::span<const RowEntry> rows)
{
    for (size_t i = 0; i < rows.size(); ++i)
        forEachValue(rows[i].fill, [&](int column, const Cell &value) {
            if (table.cell(int(i) + 1, column).isEmpty())
                table.set(int(i) + 1, column, value);
        });
}

// A span over the static table, valid for the whole run.
std::span<const SyntheticTexture> SyntheticTextures()
{
    return SyntheticTextureTable;
}

// Case-insensitive label for a texture code. "NO" gives "none", and a table code gives the code, "
// - ", its word and ".r8" ("0a" gives "0A - swamp.r8"). Any other code gives " ? ".
QString SyntheticTextureLabel(QStringView code)
{
    const QString upper = code.toString().toUpper();
    if (upper == QLatin1String("NO"))
        return QStringLiteral("none");
    // Checked before the table loop, which would otherwise give "0000 - transparent.r8" and "03 -
    // trop.r8"; these two codes keep their own forms.
    if (upper == QLatin1String("0000"))
        return QStringLiteral("0000 - transparent");
    if (upper == QLatin1String("03"))
        return QStringLiteral("03- trop.r8");
    for (const SyntheticTexture &t : SyntheticTextureTable)
        if (upper == QLatin1String(t.code))
            return upper + QLatin1String(" - ") + QLatin1String(t.word) + QLatin1String(".r8");
    // An empty code also ends here.
    return QStringLiteral(" ? ");
}

// Replaces lower-case accented vowels (é, è, ê, ë, à, â, ä, ô, ö, î, ï, û, ü, ù) by their plain
// letters, one character for one. Upper-case accented letters and all other characters pass
// through unchanged.
QString StripAtisAccents(QStringView text)
{
    QString out;
    // The output has exactly the input's length, so one reservation is enough.
    out.reserve(text.size());
    for (QChar c : text) {
        switch (c.unicode()) {
        case 0xE9: case 0xE8: case 0xEA: case 0xEB: out += u'e'; break;
        case 0xE0: case 0xE2: case 0xE4: out += u'a'; break;
        case 0xF4: case 0xF6: out += u'o'; break;
        case 0xEE: case 0xEF: out += u'i'; break;
        case 0xFB: case 0xFC: case 0xF9: out += u'u'; break;
        default: out += c;
        }
    }
    return out;
}

} // namespace veldrin
