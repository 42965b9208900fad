#pragma once

#include "ObjectKind.h"
#include "PropertyTable.h"

#include <QString>
#include <QStringView>
#include <span>

namespace veldrin {

// One row of a section or object: its key word, the values written when an object
// is created, and the values filled in by CompleteDefaults when a cell is empty.
// Value lists are "|"-separated from column 1 on; an empty item means "nothing".
struct RowEntry
{
    const char *key;
    const char *creation;
    const char *fill;
};

// The design-wide sections.
enum class Section { General, Reference, Scene, Dyn2, Inclure };

struct KindTable
{
    ObjectKind kind;
    const char *code;          // "pos", "pis", ...
    const char *sectionWord;   // "POSITION", "PISTE", ...
    int capacity;
    int gridRows;              // rows of the grid (may exceed the rows in use)
    int lastColumn;            // last value column
    int maxPoints;             // 200 for polygons and roads, else 0
    const char *refusal;       // message shown when the table is full
    std::span<const RowEntry> rows;
};

struct SectionTable
{
    Section section;
    const char *sectionWord;
    int lastColumn;
    std::span<const RowEntry> rows;
};

const KindTable &KindTableOf(ObjectKind kind);
const SectionTable &KindTableOf(Section section);

// The VISUEL macro lines of INCLURE: up to 40 lines of columns 0 to 40.
inline constexpr int MaxMacroLines = 40;
inline constexpr int MacroLineLastColumn = 40;
inline constexpr int MaxPoints = 200;

// Row number (from 1) of a key word in a kind's or section's rows, or 0.
int RowOf(ObjectKind kind, QStringView key);
int RowOf(Section section, QStringView key);

// Writes every key text into column 0 of a table laid out by these rows.
void WriteKeyTexts(PropertyTable &table, std::span<const RowEntry> rows);
// Writes the creation defaults of every row.
void WriteCreationDefaults(PropertyTable &table, std::span<const RowEntry> rows);
// Fills the empty cells that have a "filled when empty" value.
void FillEmptyDefaults(PropertyTable &table, std::span<const RowEntry> rows);

// Row numbers used throughout the program, named after their keys.
namespace rows {
// shared position rows
inline constexpr int POSX = 1, POSY = 2;
namespace general { inline constexpr int ECHELLE = 1, AUTEUR = 2, COMPATIBLE = 3, RANGE = 4, COMMENT1 = 5; }
namespace reference { inline constexpr int LATITUDE = 1, LONGITUDE = 2, COMMENT = 3; }
namespace scene { inline constexpr int NOM = 1, ALTITUDE = 2, CORMAG = 3, PAYSAGE = 4, COMMENT = 5, EXCLUSION = 6; }
namespace dyn2 { inline constexpr int TYPE = 1, COULEUR = 2, DETAIL = 3, COMMENT = 4; }
namespace inclure { inline constexpr int OAVI = 1, COMMENT = 2, MAX = 3; }
namespace fue { inline constexpr int LARGEUR = 3, COMMENT = 4; }
namespace pos { inline constexpr int NOM = 3, LATITUDE = 4, LONGITUDE = 5, CAP = 6, COM = 7, NAV1 = 8, OBI1 = 9, NAV2 = 10, OBI2 = 11, COMMENT = 12; }
namespace ati { inline constexpr int ANGLE = 3, DISTANCE = 4, FREQUENCE = 5, PORTEE = 6, PISTES = 7, TEXTE = 8, VISIBLE = 9, COMMENT = 10; }
namespace ndb { inline constexpr int ANGLE = 3, DISTANCE = 4, FREQUENCE = 5, PORTEE = 6, NOM = 7, VISIBLE = 8, COMMENT = 9; }
namespace vor { inline constexpr int ANGLE = 3, DISTANCE = 4, FREQUENCE = 5, DME = 6, PORTEE = 7, NOM = 8, VISIBLE = 9, TACAN = 10, COMMENT = 11; }
namespace pis {
inline constexpr int LONGUEUR = 3, LARGEUR = 4, CAP = 5, ID = 6, TYPE = 7, SURFACE = 8,
    SEUILDEBUT = 9, SEUILFIN = 10, SIGNALDEBUT = 11, SIGNALFIN = 12, VASIDEBUT = 13, VASIFIN = 14,
    ILSDEBUT = 15, ILSFIN = 16, ILSDEBUTRANGE = 17, ILSFINRANGE = 18,
    VORDEBUT = 19, VORDEBUT2 = 20, VORDEBUT3 = 21, VORFIN = 22, VORFIN2 = 23, VORFIN3 = 24,
    NDBDEBUT = 25, NDBDEBUT2 = 26, NDBDEBUT3 = 27, NDBFIN = 28, NDBFIN2 = 29, NDBFIN3 = 30,
    IMDEBUT = 31, MMDEBUT = 32, OMDEBUT = 33, IMFIN = 34, MMFIN = 35, OMFIN = 36, COMMENT = 37,
    PAPIDEBUT = 38, PAPIFIN = 39, TVASIDEBUT = 40, TVASIFIN = 41;
}
namespace pol { inline constexpr int COULEUR = 1, TEXTURE = 2, RANGE = 3, CLTAXI = 4, ALTITUDE = 5, LAYER = 6, DETAIL = 7, COMMENT = 8, MAX = 9, SPACING = 10; }
namespace rte { inline constexpr int COULEUR = 1, LARGEUR = 2, TYPE = 3, POLY3D = 4, DISTANCE = 5, ESPACEMENT = 6, RANGE = 7, VRANGE = 8, LAYER = 9, DETAIL = 10, COMMENT = 11, MAX = 12; }
namespace bat { inline constexpr int LONGUEUR = 3, LARGEUR = 4, HAUTEUR = 5, TYPE = 6, ORIENTATION = 7, ALTITUDE = 8, DETAIL = 9, COMMENT = 10; }
namespace p3d { inline constexpr int TYPE = 3, LONGUEUR = 4, LARGEUR = 5, HAUTEUR = 6, TAILLE = 7, ORIENTATION = 8, COULEUR = 9, RANGE = 10, ALTITUDE = 11, DETAIL = 12, COMMENT = 13, PARAM = 14; }
namespace dyn { inline constexpr int TYPE = 3, ORIENTATION = 4, COULEUR = 5, DETAIL = 6, COMMENT = 7; }
} // namespace rows

// The FS2000 settings of a design: a typed record rather than rows.
struct Fs2000Settings
{
    QString group;
    QString id;
    int layer = 0;
    int excludeFlag = 0;
    QString exclLat1, exclLat2, exclLong1, exclLong2;
    int exclAll = 0, exclVor = 0, exclNdb = 0, exclObject = 0;
    int flattenFlag = 0;
    QString flatLat[4];
    QString flatLong[4];
    double flatElev = 0.0;

    void reset() { *this = Fs2000Settings(); }
    bool operator==(const Fs2000Settings &) const = default;
};

// Density words of DETAIL rows, from the sparsest.
inline constexpr const char *DensityWords[] = {"VERYSPARSE", "SPARSE", "NORMAL", "DENSE", "VERYDENSE"};

// Synthetic landscape texture codes of SCENE PAYSAGE with their texture words.
struct SyntheticTexture { const char *code; const char *word; };
std::span<const SyntheticTexture> SyntheticTextures();
// The text editors show for a synthetic texture code ("00 - water.r8", "none", " ? ").
QString SyntheticTextureLabel(QStringView code);

// ATIS messages carry no accented letters: é è ê ë -> e, à â ä -> a, ô ö -> o,
// î ï -> i, û ü ù -> u.
QString StripAtisAccents(QStringView text);

} // namespace veldrin
