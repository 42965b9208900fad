#pragma once

// Captions every dialog of the designer shares, in the dialog languages
// (French, or English for every other language code). The unit boxes' items
// are in EditorFields (UnitItems).

#include <QString>

namespace veldrin {

QString OkCaption();                     // "&Ok"
QString CancelCaption(bool french);      // "&Cancel" / "&Annuler"
QString HelpCaption(bool french);        // "&Help" / "A&ide"

} // namespace veldrin
