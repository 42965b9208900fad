#pragma once

// Captions every dialog of the designer shares, in the dialog languages
// (French, or English for every other language code).

#include <QString>
#include <QStringList>

namespace veldrin {

QString OkCaption();                     // "&Ok"
QString CancelCaption(bool french);      // "&Cancel" / "&Annuler"
QString HelpCaption(bool french);        // "&Help" / "A&ide"

// Length unit boxes: item 0 written "M", item 1 written "FT".
QStringList LengthUnitItems(bool french);   // "Meters", "Feet" / "Mètres", "Pieds"
// Range unit boxes: item 0 written "KM", item 1 written "NM".
QStringList RangeUnitItems(bool french);    // "Kilometers", "Nautical miles" / "Kilomètres", "Miles nautiques"

// The unit box item of a stored unit word: "FT" (length) or "NM" (range) is
// item 1, anything else item 0.
int LengthUnitIndex(const QString &stored);
int RangeUnitIndex(const QString &stored);
QString LengthUnitWord(int index);          // "M" or "FT"
QString RangeUnitWord(int index);           // "KM" or "NM"

} // namespace veldrin
