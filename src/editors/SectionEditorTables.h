#pragma once

// The fields of the design-wide editors (general and scene, includes,
// exclusion) and the tests of their OK, without widgets: the dialogs test the
// values typed into them with them, the design check the values a design holds.

#include "EditorFields.h"

#include <QString>
#include <span>

namespace veldrin {

// ---- general and scene

// In the order OK tests them; the texts, hemispheres and FS2000 values have no test.
std::span<const FieldEntry> GeneralFields();
// The unit box of a general field ("ComboGeneralRange", "ComboSceneAltitude"),
// or nullptr.
const char *GeneralUnitBoxOf(const char *control);
// Whether an empty (or blank) field reads as "0" when OK is pressed.
bool GeneralZeroWhenEmpty(const char *control);
// The message OK refuses a general field's value with (its test, then whole
// degrees for the degree fields), or nullptr when it passes.
const char *GeneralFieldRefusal(const FieldEntry &field, const FieldValue &value);
// The unit item of the scene's elevation: any stored unit beginning with "F" is feet.
int SceneAltitudeUnit(const QString &stored);

// ---- includes

// The include file and the macro lines' names (the lines' controls are
// "Visuel0" to "Visuel39", unbound).
std::span<const FieldEntry> IncludeFields();
// A file name as it is stored: every blank removed.
QString IncludeStoredName(const QString &typed);
// "<name> : this file is missing in the <folder> folder."
QString IncludeMissingText(const QString &name, const QString &folder);
// The macro lines the editor shows: the MAX count, at most MaxMacroLines.
int IncludeLineCount(const SectionsState &sections);

// ---- exclusion

// The legacy rectangle: tested and written only while "Exclusion" is checked,
// which it is when the stored EXCLUSION c1 is not empty.
std::span<const FieldEntry> ExclusionLegacyFields();
bool ExclusionLegacyOn(const SectionsState &sections);
// The FS2000 entries: written only while their check box is checked; they
// have no test.
std::span<const FieldEntry> ExclusionFlattenFields();
std::span<const FieldEntry> ExclusionExcludeFields();

} // namespace veldrin
