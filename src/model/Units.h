#pragma once

#include "Cell.h"

#include <QString>
#include <QStringView>
#include <span>

namespace veldrin {

// Lengths of the design are a value cell followed by a unit word.
enum class LengthUnit { Unknown, Metres, Feet, Kilometres, NauticalMiles };

inline constexpr double kFeetToMetres = 0.3048;
inline constexpr double kKilometresToMetres = 1000.0;
inline constexpr double kNauticalMilesToMetres = 1000.0 * 1.852;
inline constexpr double kMetresToFeet = 3.2808;

// The error text that ToMetresChecked gives for a unit word it does not know.
inline constexpr char kConvertDistanceError[] = "Erreur ConverDistanceM";

// One accepted unit word. Words are matched exactly as written (case included).
struct UnitWord
{
    const char16_t *word;
    LengthUnit unit;
    bool strictMetres;  // also accepted by ToMetresChecked (metre words only)
    bool feetMetres;    // a metre word that ToFeet accepts
};

// Every unit word, in table order.
std::span<const UnitWord> UnitWords();

// The unit group of a word, Unknown when the word is not in the table.
LengthUnit FindLengthUnit(QStringView word);
// Metres per unit: 1, 0.3048, 1000, 1852; 0 for Unknown.
double UnitFactor(LengthUnit unit);

// 0 when the value or the unit is empty or the unit is unknown,
// otherwise ParseNumber(value) times the unit's factor.
// Value and unit are cells (a QString or a C string converts to a Cell).
double ToMetres(const Cell &value, const Cell &unit);

// The stricter conversion used by the road drawing and the exclusion files.
struct CheckedMetres
{
    double metres = 0;
    QString error;  // kConvertDistanceError for an unknown unit word, else empty

    bool ok() const { return error.isEmpty(); }
    // The number as FormatNumber writes it, or the error text in its place.
    QString text() const;
};

// Like ToMetres, but the value must be a number as a whole (a text such as "3 KM"
// counts as 0), only "m", "M", "Mètres" and "Meters" are metre words, and an
// unknown unit gives the error text. An empty value or unit gives 0.
CheckedMetres ToMetresChecked(const Cell &value, const Cell &unit);

// Feet of a length. A value cell that is not numeric (the empty text included)
// is first set to 0. Metre words ("mA" excepted) convert with 3.2808; any
// unknown unit gives 0.
double ToFeet(Cell &value, const Cell &unit);

// An altitude unit: a two-letter unit word followed by "AGL" or "MSL".
struct AltitudeUnit
{
    QString unit;             // the first two letters ("MA" and "MM" are metres)
    bool aboveGround = false; // the last three letters are "AGL"
};
AltitudeUnit SplitAltitudeUnit(QStringView word);

// An altitude in metres: ToMetres of the value with the unit's first two letters,
// plus the airport elevation in metres when the unit is above ground level.
double AltitudeToMetres(const Cell &value, const Cell &unitWord, double airportElevationMetres);

} // namespace veldrin
