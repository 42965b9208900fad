#pragma once

// The road editor's fields and the tests of its OK, without widgets: the dialog
// tests the values typed into it with them, the design check the values a
// route holds.

#include "EditorFields.h"

#include <QString>
#include <functional>
#include <span>

namespace veldrin {

// The four styles of a route.
enum class RoadStyle { None = -1, Line = 0, Road = 1, Taxiway = 2, Objects = 3 };

// The style the rows of a route stand for (none when they stand for none).
RoadStyle RoadStyleOf(const PropertyTable &rows);

// The standard road textures, in the order of their list; the same texts in
// every language.
std::span<const ChoiceItem> RoadStandardTypes();

// The fields the base writes as they are, in every style: the density, then
// the comment.
std::span<const FieldEntry> RoadCommonFields();

// When one of OK's tests applies.
enum class RoadTestWhen { Always, LineStyle, LineSpacingExtended, ObjectsStyle, UserMacroFile };
enum class RoadTestKind { Number, MacroFile, Layer };

struct RoadOkTest
{
    RoadTestKind kind;
    RoadTestWhen when;
    bool zeroWhenEmpty;        // an empty text is made "0" and tested (else it is not tested)
    FieldEntry field;          // the control, the cell it shows and its test
    const char *unitBox = nullptr;
};

// OK's tests, in their order.
std::span<const RoadOkTest> RoadOkTests();

// Whether a test applies to a route of `style` (the extended spacing checked,
// a user macro file chosen).
bool RoadTestApplies(RoadTestWhen when, RoadStyle style, bool spacingExtended, bool userMacro);

// "<file> : this file is missing in the <folder> folder."
QString RoadMacroMissingText(const QString &file, const QString &folder);

// Runs one of OK's tests on the text of its control and the unit item of its
// unit box. The text becomes what OK shows (an empty number "0" when it is
// tested so, an integer's whole part, a macro file prefixed with "@", a
// layer of 0 blank). Returns the refusal's message, empty when it passes.
// `fileFound` tells whether a macro file lies in `designFolder`.
QString RunRoadOkTest(const RoadOkTest &test, QString &text, int unit, const QString &designFolder,
                      const std::function<bool(const QString &file)> &fileFound);

} // namespace veldrin
