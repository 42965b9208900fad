#pragma once

// The layout of every row of a design file, as data: how each row is written and
// which words of a key line are read into which columns. The reader and the
// writer both work from these tables.

#include "model/ObjectKind.h"
#include "model/PropertyRows.h"

#include <QStringView>
#include <span>

namespace veldrin {

enum class RowShape : unsigned char {
    Default,            // key text, a blank, then each column followed by a blank
    Tight,              // key text, a blank, then the columns separated by single blanks
    TightUnlessEmpty,   // tight, and the row is left out when c1 is empty
    TightWhenSet,       // tight when c1 is set, otherwise the key text alone
    TightWithoutScale,  // tight when TAILLE c1 is 0, otherwise the key text alone
};

// What happens after the columns of a row have been read.
enum class RowRule : unsigned char {
    None,
    Scale,             // GENERAL ECHELLE: the map scale changes
    MagneticVariation, // SCENE CORMAG
    JoinSeconds,       // REFERENCE LATITUDE/LONGITUDE: seconds join the minutes
    Surface,           // runway SURFACE words become codes
    Threshold,         // runway SEUIL*: invalid codes empty the row
    Signal,            // runway SIGNAL*: "NONE" becomes "NON"
    Vasi,              // runway VASI*: "0 0" empties the row
    PointCount,        // polygon and road MAX: a count from 0 to 200
    BuildingAltitude,  // building ALTITUDE unit completed
    ObjectAltitude,    // 3D object ALTITUDE unit completed
    ObjectType,        // 3D object TYPE: macro path made absolute, macro file read
    Parameters,        // 3D object PARAM: every word from t3 on
};

struct RowFormat
{
    const char *key;
    RowShape shape;
    // One letter per written column from c1: '.' written as it is, 'n' a number
    // ("." as decimal separator), 'z' a number written empty when it is 0,
    // 'e' a text ("_" and "~"), 'm' several words.
    const char *write;
    // One letter per column from c1, taking t3, t4, ... in turn: 'w' the word,
    // 'n' its number, 'z' its number with 0 read as empty, 'f' the number rounded
    // down, 'r' the number rounded to the nearest (halves to even), 'd' a text,
    // 'a' an ATIS text (accents replaced), '-' the column is not read.
    const char *read;
    RowRule rule = RowRule::None;
};

// One section word of the file and the table it fills.
struct SectionFormat
{
    const char *word;
    bool object;         // an object kind (FUEL included) rather than a section
    ObjectKind kind;
    Section section;
    std::span<const RowFormat> rows;   // in row order: row i is rows[i - 1]
    std::span<const int> writeOrder;   // row numbers in written order; empty: 1 to n
};

// GENERAL, REFERENCE, SCENE, the ten object kinds, FUEL, DYN2, INCLURE: the order
// in which a design file holds them.
std::span<const SectionFormat> DesignSections();
const SectionFormat *FindSectionFormat(QStringView word);
const SectionFormat &SectionFormatOf(ObjectKind kind);
const SectionFormat &SectionFormatOf(Section section);

// The FS2000 section's keys in written order.
enum class Fs2000Value : unsigned char { Text, Flag, Coordinate, Real };
struct Fs2000Key
{
    const char *key;
    Fs2000Value kind;
};
std::span<const Fs2000Key> Fs2000Keys();

// Section words that start a section of their own without rows of the tables.
inline constexpr char Fs2000Word[] = "FS2000";
inline constexpr char EndWord[] = "FIN";

} // namespace veldrin

namespace veldrin {

// The FS2000 value of key i (of Fs2000Keys): texts and coordinates, or flags.
QString *Fs2000TextField(Fs2000Settings &settings, int i);
int *Fs2000FlagField(Fs2000Settings &settings, int i);

} // namespace veldrin
