/*
 * Holds the building editor's field table, which ties each dialog control to a row of the
 * building's property table along with its kind, typing limit, numeric range and refusal message.
 * BuildingEditorFields hands the table out for the dialog to lay out. The Building rule runs the
 * same table through AddTableRefusals, so the limits the dialog shows and the ones OK refuses come
 * from one list.
 */
#include "BuildingEditorTables.h"

#include "EditorRules.h"

#include "model/PropertyRows.h"

namespace veldrin {

namespace {

// Length and width are whole metres up to four digits (what the field can hold).
constexpr double kMaximumSide = 9999;

// The two check entries share the TYPE row and each owns one character of it: position 0 for the
// wall box and position 1 for the roof box, with '1' when ticked and '0' when not. Altitude and
// comment give only a typing limit, so they keep the entry's defaults for everything else.
const FieldEntry kBuildingFields[] = {
    {.control = "TextLongueur", .row = rows::bat::LONGUEUR, .kind = FieldKind::Number, .typingLimit = 4,
     .integer = true, .minimum = 1, .maximum = kMaximumSide,
     .message = "Length must be numeric, greater than zero and less than 1000 tenths of mm."},
    {.control = "TextLargeur", .row = rows::bat::LARGEUR, .kind = FieldKind::Number, .typingLimit = 4,
     .integer = true, .minimum = 1, .maximum = kMaximumSide,
     .message = "Width must be numeric, greater than zero and less than 1000 tenths of mm."},
    {.control = "TextHauteur", .row = rows::bat::HAUTEUR, .kind = FieldKind::Number, .typingLimit = 2,
     .integer = true, .minimum = 1, .maximum = 99,
     .message = "Height must be numeric, greater than zero and less than 99 floors."},
    {.control = "TextOrientation", .row = rows::bat::ORIENTATION, .kind = FieldKind::Number, .typingLimit = 3,
     .integer = true, .minimum = 0, .maximum = 359,
     .message = "Heading must be numeric, greater or equal than zero and less than 360 degrees."},
    {.control = "TextAltitude", .row = rows::bat::ALTITUDE, .typingLimit = 4},
    {.control = "CheckMurIncl", .row = rows::bat::TYPE, .kind = FieldKind::Check,
     .check = CheckForm::Character, .position = 0, .on = '1', .off = '0'},
    {.control = "CheckToitIncl", .row = rows::bat::TYPE, .kind = FieldKind::Check,
     .check = CheckForm::Character, .position = 1, .on = '1', .off = '0'},
    {.control = "FrameDetail", .row = rows::bat::DETAIL, .kind = FieldKind::Density},
    {.control = "TextComment", .row = rows::bat::COMMENT, .typingLimit = 80},
};

} // namespace

std::span<const FieldEntry> BuildingEditorFields()
{
    // The span points at the namespace-scope array, so callers may keep it for the life of the
    // program.
    return kBuildingFields;
}

namespace editor_rules {

// The building's OK tests its table only: the texture, the altitude's unit
// and reference are chosen from lists.
std::vector<Refusal> Building(const EditCopy &copy, const RuleContext &)
{
    std::vector<Refusal> out;
    // Only an edit copy of an object is tested, and any other copy gets an empty list back.
    if (copy.isObject())
        AddTableRefusals(kBuildingFields, copy, out);
    return out;
}

} // namespace editor_rules

} // namespace veldrin
