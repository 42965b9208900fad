/*
 * Describes the runway editor and the plane dialog as field tables: number entries with bounds,
 * choice lists, and seven marking checks that each read one character of the type cell.
 * editor_rules::Runway tests every runway field, showing the ID as the dialog does. It then adds
 * the refusals of each option dialog, part by part, from the runway rules. editor_rules::Dyn2
 * tests the plane table, but only for a copy whose sections include a Dyn2 section.
 */
#include "RunwayEditorTables.h"

#include "EditorRules.h"
#include "RunwayRules.h"

#include "model/PropertyRows.h"

#include <cstring>

namespace veldrin {

namespace {

// The first item has an empty code, and ComboId2 names item 0 as its other item.
constexpr ChoiceItem kSides[] = {
    {"", "", nullptr}, {"R", "Right", nullptr}, {"L", "Left", nullptr}, {"C", "Center", nullptr},
};

// Codes "0" to "8" are stored in the surface cell, with the names the list shows.
constexpr ChoiceItem kSurfaces[] = {
    {"0", "Dirt", "Terre", "TERRE"},       {"1", "Concrete", "Beton", "BETON"},
    {"2", "Asphalt", "Goudron", "GOUDRON"}, {"3", "Grass", "Herbe", "HERBE"},
    {"4", "Coral", nullptr},               {"5", "Gravel", nullptr},
    {"6", "Tar and Chip", nullptr},        {"7", "Steel Mats", nullptr},
    {"8", "Snow", nullptr},
};

// The lights written as codes; a stored 2 is the high intensity border.
constexpr ChoiceItem kLights[] = {
    {"0", "None", nullptr},
    {"1", "Border line, med intensity", nullptr},
    {"3", "Border line, high intensity", nullptr, "2"},
    {"4", "Centerline", nullptr},
    {"5", "Centerline & Border line, med int", nullptr},
    {"7", "Centerline & Border line, high int", nullptr},
};

constexpr const char *kMarkingNames[kRunwayMarkings] = {
    "CheckType1_0", "CheckType1_1", "CheckType1_2", "CheckType1_3", "CheckType1_4", "CheckType1_5", "CheckType1_6",
};

// Marking i reads and writes character i of column 1 of the type row: '1' when checked, '0' when
// not. The constants run from 0 to 6.
constexpr FieldEntry marking(int i)
{
    return {.control = kMarkingNames[i], .row = rows::pis::TYPE, .column = 1, .kind = FieldKind::Check,
            .check = CheckForm::Character, .position = i, .on = '1', .off = '0'};
}

// Named so that Runway can find the ID entry by comparing control names.
constexpr const char *kIdControl = "TextId1";

// OK tests length, width, heading and ID in this order.
constexpr FieldEntry kRunwayFields[] = {
    {.control = "TextLongueur", .row = rows::pis::LONGUEUR, .kind = FieldKind::Number, .typingLimit = 5,
     .minimum = 5, .maximum = 7620, .minimumIncluded = false, .maximumIncluded = false, .units = UnitSet::Length,
     .unitColumn = 2, .message = "Length must be numeric, greater than 5 and less than 7620 meters (FS limits)."},
    {.control = "TextLargeur", .row = rows::pis::LARGEUR, .kind = FieldKind::Number, .typingLimit = 4,
     .minimum = 5, .maximum = 175, .minimumIncluded = false, .maximumIncluded = false, .units = UnitSet::Length,
     .unitColumn = 2, .message = "Width must be numeric, greater than 5 and less than 175 meters (FS limits)."},
    {.control = "TextOrientation", .row = rows::pis::CAP, .kind = FieldKind::Number, .typingLimit = 3,
     .minimum = 0, .maximum = 359,
     .message = "Heading must be numeric, greater or equal than zero and less than 360 degrees."},
    {.control = kIdControl, .row = rows::pis::ID, .kind = FieldKind::Number, .typingLimit = 2, .minimum = 1,
     .maximum = 36, .message = "Runway ID must be numeric, greater or equal than 01 and less or equal than 36."},
    {.control = "ComboId2", .row = rows::pis::ID, .column = 2, .kind = FieldKind::Choice, .choices = kSides,
     .otherItem = 0},
    {.control = "ComboSurface", .row = rows::pis::SURFACE, .kind = FieldKind::Choice, .choices = kSurfaces},
    {.control = "ComboType2", .row = rows::pis::TYPE, .column = 2, .kind = FieldKind::Choice, .choices = kLights,
     .otherItem = 0},
    marking(0), marking(1), marking(2), marking(3), marking(4), marking(5), marking(6),
    {.control = "TextComment", .row = rows::pis::COMMENT, .typingLimit = 80},
};

// Every entry is tagged with the Dyn2 section, so it loads and writes that section's rows rather
// than the runway's.
const FieldEntry kPlaneFields[] = {
    {.control = "TextCouleur1", .row = rows::dyn2::COULEUR, .column = 1, .section = Section::Dyn2},
    {.control = "TextCouleur2", .row = rows::dyn2::COULEUR, .column = 2, .section = Section::Dyn2},
    {.control = "TextCouleur3", .row = rows::dyn2::COULEUR, .column = 3, .section = Section::Dyn2},
    {.control = "TextCouleur4", .row = rows::dyn2::COULEUR, .column = 4, .section = Section::Dyn2},
    {.control = "TextCouleur5", .row = rows::dyn2::COULEUR, .column = 5, .section = Section::Dyn2},
    {.control = "FrameDetail", .row = rows::dyn2::DETAIL, .kind = FieldKind::Density, .section = Section::Dyn2},
    {.control = "TextComment", .row = rows::dyn2::COMMENT, .section = Section::Dyn2, .typingLimit = 80},
};

} // namespace

// Exported copies of the same marking name pointers, for the header's extern declaration.
const char *const kRunwayMarkingControls[kRunwayMarkings] = {
    kMarkingNames[0], kMarkingNames[1], kMarkingNames[2], kMarkingNames[3],
    kMarkingNames[4], kMarkingNames[5], kMarkingNames[6],
};

std::span<const FieldEntry> RunwayEditorFields()
{
    return kRunwayFields;
}

// The ID control shows only end1 of what RunwayEndsOf finds in the stored text.
QString RunwayIdShown(const QString &stored)
{
    return RunwayEndsOf(stored).end1;
}

std::span<const FieldEntry> RunwayPlaneFields()
{
    return kPlaneFields;
}

namespace editor_rules {

// The runway's fields (the ID as shown, in its "00" form), then the option
// dialogs in the order of their buttons, each only where its rows switch it on.
std::vector<Refusal> Runway(const EditCopy &copy, const RuleContext &)
{
    std::vector<Refusal> out;
    if (!copy.isObject())
        return out;
    for (const FieldEntry &field : kRunwayFields) {
        FieldValue value = LoadField(field, copy);
        // Compared by text with strcmp, so the match does not depend on pointer identity.
        if (std::strcmp(field.control, kIdControl) == 0)
            value.text = RunwayIdShown(value.text);
        if (!CheckField(field, value).ok)
            out.push_back({QString::fromLatin1(field.control), QString::fromUtf8(field.message ? field.message : "")});
    }
    const PropertyTable &rows = copy.object().rows;
    // Each option is visited in kRunwayOptions' order, and each of its parts in turn. Every
    // refusal's control name comes from RunwayOptionControl for that option, part and field.
    for (RunwayOption option : kRunwayOptions)
        for (int part = 0; part < RunwayOptionParts(option); ++part)
            for (const OptionRefusal &refusal : RunwayOptionPartRefusals(option, rows, part))
                out.push_back({RunwayOptionControl(option, part, refusal.field), QString::fromUtf8(refusal.message)});
    return out;
}

// The plane's dialog has no test of its own: its fields are chosen from lists
// or free text. The table still says so, should a test be added to it.
std::vector<Refusal> Dyn2(const EditCopy &sections, const RuleContext &)
{
    std::vector<Refusal> out;
    // A copy without sections, or one without a Dyn2 section, gets no refusals.
    if (sections.hasSections() && sections.sections().dyn2Present)
        AddTableRefusals(kPlaneFields, sections, out);
    return out;
}

} // namespace editor_rules

} // namespace veldrin
