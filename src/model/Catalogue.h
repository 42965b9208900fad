#pragma once

// The built-in catalogue of 3D object types: 8 built-in shapes whose geometry the
// source writer draws itself, and 152 ready-made macro objects shipped in the
// program's API folder. Designs name these types by code only. The catalogue is
// built once, on first use, and is read-only afterwards.

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <optional>

namespace veldrin {

inline constexpr int kCatalogueSize = 160;
inline constexpr int kCatalogueShapeCount = 8;     // entries 0 to 7 are class 1
inline constexpr int kFirstCatalogueMacro = 8;     // entries 8 to 159 are class 2
inline constexpr int kCatalogueTextureCount = 20;  // texture numbers 1 to 20

inline constexpr int kCatalogueClassShape = 1;     // built-in shape ("HANGAR1")
inline constexpr int kCatalogueClassMacro = 2;     // catalogue macro ("&HANGAR1")

struct CatalogueEntry
{
    int objectClass = 0;              // kCatalogueClassShape or kCatalogueClassMacro
    QString code;                     // "HANGAR1", "&HANGAR1"; compared without regard to case
    QString macroFile;                // file in the API folder; empty for built-in shapes
    QString frenchName;
    QString englishName;              // also the sort key of entries 8 to 159
    std::array<QString, 4> englishLabels;  // parameter 1 to 4; empty = not used; "&" = colour
    std::array<QString, 4> frenchLabels;
    QString textureNumbers;           // two digits per texture, "04091011" = 4, 9, 10, 11
    bool hasNominalSize = false;      // false for built-in shapes and the seven airliners
    double nominalWidth = 0;          // metres at scale 1
    double nominalLength = 0;
    double nominalHeight = 0;
};

struct ObjectCatalogue
{
    std::array<CatalogueEntry, kCatalogueSize> entries;
    std::array<QString, kCatalogueTextureCount> textures;  // texture number n at index n - 1
};

// Fills the catalogue in its fixed order, then sorts entries 8 to 159 by English
// name (a stable bubble sort comparing character codes). Catalogue() holds the
// result; this is exposed for tests.
ObjectCatalogue BuildCatalogue();

// The catalogue of this run, built on first call (thread-safe) and never changed.
const ObjectCatalogue &Catalogue();

// Entry by number; nullptr outside 0 to 159.
const CatalogueEntry *CatalogueEntryAt(int entry);

// The first entry from `firstEntry` upwards whose code equals `code` without regard
// to case, or none. (Object lines of roads search from entry 1.)
std::optional<int> FindCatalogueEntry(QStringView code, int firstEntry = 0);

// French name for language 1 (French) and 5 (Portuguese), English otherwise.
// Empty outside 0 to 159.
QString CatalogueDisplayName(int entry, int language);

// Label of parameter i (1 to 4): French for language 1, English otherwise.
// Empty when the parameter is unused or the numbers are out of range.
QString CatalogueParameterLabel(int entry, int i, int language);

// A label beginning with "&" marks a colour parameter (a two-digit simulator colour
// code); any other non-empty label marks a value parameter.
bool IsColourParameterLabel(QStringView label);
// The label as shown: without its leading "&".
QString ParameterLabelCaption(QStringView label);

// Texture numbers (1 to 20) of a texture numbers text, read two digits at a time
// from its start; pairs that are not a number from 1 to 20 are skipped.
QList<int> ParseTextureNumbers(QStringView text);
QList<int> CatalogueTextureNumbers(int entry);
// File name of texture number 1 to 20; empty otherwise.
QString CatalogueTextureName(int number);
// The texture file names the entry needs, in order.
QStringList CatalogueTextureFiles(int entry);

// programFolder + "/api/" + the macro file. When a file of that name exists with
// other letter case, its real path is returned. Empty for built-in shapes.
QString CatalogueMacroPath(int entry, const QString &programFolder);

// The preview picture in programFolder + "/resource/": built-in shapes
// "_" + the last seven characters of the code + ".bmp" (_HATEAU1.bmp), macros the
// macro file name with ".bmp" in place of its last four characters. The file is
// looked up without regard to letter case; when it does not exist the path of
// "no_pic.bmp" in the same folder is returned.
QString CataloguePreviewPath(int entry, const QString &programFolder);

// What the 3D object editor's real-size line is computed from.
struct ObjectSizeFields
{
    QString scale;                       // catalogue macros: the scale text
    std::array<QString, 4> parameters;   // catalogue macros: parameter texts 1 to 4
    QString length;                      // built-in shapes: length, width and heights
    QString width;
    QString floorHeight;
    QString totalHeight;
    double mapScale = 1;                 // built-in shapes: GENERAL ECHELLE
};

// "L=" + L + "m, W=" + W + "m, H=" + H + "m" (French, language 1: "m, l=" instead of
// "m, W="). Empty for an entry out of range, a non-numeric scale of a macro, or a
// map scale of 0 for a built-in shape.
QString CatalogueObjectSize(int entry, const ObjectSizeFields &fields, int language);

// How a footprint row's size is completed from the object's parameters.
enum class FootprintRule {
    Fixed,                      // length and width as given
    WidthFromHalfWidth3,        // &BRIDGE0..3: width = 2 x parameter 3 (length as given)
    SizeFromHalfSizes1And2,     // selvedges: length = 2 x parameter 1, width = 2 x parameter 2
};

struct CatalogueFootprintSize
{
    double length = 0;  // L, metres at scale 1
    double width = 0;   // W; 0 where the rule takes it from the parameters
    FootprintRule rule = FootprintRule::Fixed;
};

// The map footprint of the first footprint row that matches the type (upper-cased
// here), or none: then the caller keeps its starting size of 25 x 25.
std::optional<CatalogueFootprintSize> CatalogueFootprint(QStringView type);

// One row of the footprint table, in table order (for tests and listings).
struct FootprintRow
{
    const char *match;   // upper-case code, or its leading characters
    bool startsWith;
    double length;
    double width;
    FootprintRule rule;
};
const QList<FootprintRow> &CatalogueFootprintRows();

} // namespace veldrin
