/*
 * Holds the field tables of the point-like editors (ATIS, VOR, NDB, initial position, dynamic
 * object, fuel area). Each entry ties a named control to a row and column of the object's property
 * rows, with its kind, typing limit, bounds and refusal message. PointEditorFields picks the table
 * for an object kind. editor_rules::PointObject walks that table for a stored object, loading each
 * field with LoadField and testing it with CheckField, and gathers one refusal per failing field.
 * The fuel width alone first goes through FuelWidthBeforeOk, so the design check tests the same
 * text the dialog's OK would.
 */
#include "PointEditorTables.h"

#include "DynamicTypes.h"
#include "EditorRules.h"

#include "model/PropertyRows.h"

#include <cstring>
#include <vector>

namespace veldrin {

namespace {

// Shared by the ATIS, VOR and NDB range entries. Their bounds of 1000 and 255000 are these limits
// in metres, and the unit word is read from column 2 of the row.
constexpr const char *kRangeMessage = "Range must be numeric, greater or equal than 1 km and less than 255 km.";
// Shared by the initial position's heading and the dynamic object's orientation. Both are integer
// entries bounded 0 to 359, so 359.5 is refused.
constexpr const char *kHeadingMessage =
    "Heading must be numeric, greater or equal than zero and less than 360 degrees.";
// Used by the ATIS frequency and the initial position's COM. Both are bounded 118 to 135.95,
// matching the message's text.
constexpr const char *kComMessage = "Frequency must be numeric, from 118.00 to 135.95 Mhz.";
// Used by the VOR frequency and both NAV entries of the initial position. All are bounded 108 to
// 117.95.
constexpr const char *kNavMessage = "Frequency must be numeric, from 108.00 to 117.95 Mhz.";

// ---------------------------------------------------------------------------
// ATIS

const FieldEntry kAtisFields[] = {
    {.control = "TextFrequence", .row = rows::ati::FREQUENCE, .kind = FieldKind::Number, .typingLimit = 6,
     .minimum = 118, .maximum = 135.95, .message = kComMessage},
    {.control = "TextRange", .row = rows::ati::PORTEE, .kind = FieldKind::Number, .typingLimit = 4,
     .integer = true, .minimum = 1000, .maximum = 255000, .units = UnitSet::Any, .unitColumn = 2,
     .message = kRangeMessage},
    {.control = "TextPistes0", .row = rows::ati::PISTES, .column = 1, .kind = FieldKind::Number, .typingLimit = 2,
     .integer = true, .minimum = 1, .maximum = 36, .message = "Runway ID must be numeric, from 01 to 36."},
    {.control = "TextPistes1", .row = rows::ati::PISTES, .column = 2, .kind = FieldKind::Number, .typingLimit = 2,
     .integer = true, .minimum = 1, .maximum = 36, .message = "Runway ID must be numeric, from 01 to 36."},
    {.control = "TextPistes2", .row = rows::ati::PISTES, .column = 3, .kind = FieldKind::Number, .typingLimit = 2,
     .integer = true, .minimum = 1, .maximum = 36, .message = "Runway ID must be numeric, from 01 to 36."},
    {.control = "TextPistes3", .row = rows::ati::PISTES, .column = 4, .kind = FieldKind::Number, .typingLimit = 2,
     .integer = true, .minimum = 1, .maximum = 36, .message = "Runway ID must be numeric, from 01 to 36."},
    {.control = "TextTexte", .row = rows::ati::TEXTE, .typingLimit = 255, .mandatory = true,
     .message = "Atis message is mandatory."},
    {.control = "CheckVisible", .row = rows::ati::VISIBLE, .kind = FieldKind::Check},
    {.control = "TextComment", .row = rows::ati::COMMENT, .typingLimit = 80},
};

// ---------------------------------------------------------------------------
// VOR

const FieldEntry kVorFields[] = {
    {.control = "TextFrequence", .row = rows::vor::FREQUENCE, .kind = FieldKind::Number, .typingLimit = 6,
     .read = NumberRead::Numeric, .minimum = 108, .maximum = 117.95, .message = kNavMessage},
    {.control = "CheckDme", .row = rows::vor::DME, .kind = FieldKind::Check},
    {.control = "TextRange", .row = rows::vor::PORTEE, .kind = FieldKind::Number, .typingLimit = 4,
     .read = NumberRead::Numeric, .integer = true, .minimum = 1000, .maximum = 255000, .units = UnitSet::Any,
     .unitColumn = 2, .message = kRangeMessage},
    {.control = "TextNom1", .row = rows::vor::NOM, .column = 1, .typingLimit = 5, .mandatory = true,
     .message = "VOR ID is mandatory."},
    {.control = "TextNom2", .row = rows::vor::NOM, .column = 2, .typingLimit = 24, .mandatory = true,
     .message = "VOR name is mandatory."},
    {.control = "CheckVisible", .row = rows::vor::VISIBLE, .kind = FieldKind::Check},
    {.control = "CheckTacan", .row = rows::vor::TACAN, .kind = FieldKind::Check},
    {.control = "TextComment", .row = rows::vor::COMMENT, .typingLimit = 80},
};

// ---------------------------------------------------------------------------
// NDB

const FieldEntry kNdbFields[] = {
    {.control = "TextFrequence", .row = rows::ndb::FREQUENCE, .kind = FieldKind::Number, .typingLimit = 6,
     .minimum = 200, .maximum = 1699.9, .message = "Frequency must be numeric, from 200 to 1699.9 Khz."},
    {.control = "TextRange", .row = rows::ndb::PORTEE, .kind = FieldKind::Number, .typingLimit = 4,
     .integer = true, .minimum = 1000, .maximum = 255000, .units = UnitSet::Any, .unitColumn = 2,
     .message = kRangeMessage},
    {.control = "TextNom1", .row = rows::ndb::NOM, .column = 1, .typingLimit = 5, .mandatory = true,
     .message = "Ndb ID is mandatory."},
    {.control = "TextNom2", .row = rows::ndb::NOM, .column = 2, .typingLimit = 24, .mandatory = true,
     .message = "Ndb name is mandatory."},
    {.control = "CheckVisible", .row = rows::ndb::VISIBLE, .kind = FieldKind::Check},
    {.control = "TextComment", .row = rows::ndb::COMMENT, .typingLimit = 80},
};

// ---------------------------------------------------------------------------
// Initial position

const FieldEntry kPositionFields[] = {
    {.control = "TextNom", .row = rows::pos::NOM, .typingLimit = 40, .mandatory = true,
     .message = "Location name is mandatory."},
    {.control = "TextOrientation", .row = rows::pos::CAP, .kind = FieldKind::Number, .typingLimit = 3,
     .read = NumberRead::Numeric, .integer = true, .minimum = 0, .maximum = 359, .message = kHeadingMessage},
    // The message names 135.95, and so does the test.
    {.control = "TextCom", .row = rows::pos::COM, .kind = FieldKind::Number, .typingLimit = 6,
     .read = NumberRead::Numeric, .minimum = 118, .maximum = 135.95, .message = kComMessage},
    {.control = "TextObi1", .row = rows::pos::OBI1, .kind = FieldKind::Number, .typingLimit = 3,
     .read = NumberRead::Numeric, .integer = true, .minimum = 0, .maximum = 359,
     .message = "OBI1 must be numeric, greater or equal than zero and less than 360 degrees."},
    {.control = "TextNav1", .row = rows::pos::NAV1, .kind = FieldKind::Number, .typingLimit = 6,
     .read = NumberRead::Numeric, .minimum = 108, .maximum = 117.95, .message = kNavMessage},
    {.control = "TextObi2", .row = rows::pos::OBI2, .kind = FieldKind::Number, .typingLimit = 3,
     .read = NumberRead::Numeric, .integer = true, .minimum = 0, .maximum = 359,
     .message = "Obi2 must be numeric, greater or equal than zero and less than 360 degrees."},
    {.control = "TextNav2", .row = rows::pos::NAV2, .kind = FieldKind::Number, .typingLimit = 6,
     .read = NumberRead::Numeric, .minimum = 108, .maximum = 117.95, .message = kNavMessage},
    {.control = "TextComment", .row = rows::pos::COMMENT, .typingLimit = 80},
};

// ---------------------------------------------------------------------------
// Dynamic object

// The type list's items, taken from the one table of dynamic types.
std::span<const ChoiceItem> DynamicTypeItems()
{
    // Built once, on the first call, from DynamicTypes(), keeping its order. Because the vector is
    // a function-local static that is never changed afterwards, the span returned below stays
    // valid for the rest of the program. The dynamic table can therefore keep it as its choices.
    static const std::vector<ChoiceItem> items = [] {
        std::vector<ChoiceItem> out;
        // One item per dynamic type: its code and name, with a null third member.
        for (const DynamicType &t : DynamicTypes())
            out.push_back({t.code, t.name, nullptr});
        return out;
    }();
    return items;
}

// Kept in a function rather than at namespace scope because its type choices come from
// DynamicTypeItems(), which is only built at run time. The local static is initialised on the
// first call, so the items exist by then.
std::span<const FieldEntry> DynamicFields()
{
    // The colour entries carry no kind, limit or message, so they are loaded and written but never
    // refused. The orientation entry is the only one here that carries a message.
    static const FieldEntry fields[] = {
        {.control = "ComboType", .row = rows::dyn::TYPE, .kind = FieldKind::Choice, .choices = DynamicTypeItems(),
         .noChoiceCode = "CESSNA"},
        // Every box is written, shown or not.
        {.control = kDynamicColourBoxNames[0], .row = rows::dyn::COULEUR, .column = 1},
        {.control = kDynamicColourBoxNames[1], .row = rows::dyn::COULEUR, .column = 2},
        {.control = kDynamicColourBoxNames[2], .row = rows::dyn::COULEUR, .column = 3},
        {.control = kDynamicColourBoxNames[3], .row = rows::dyn::COULEUR, .column = 4},
        {.control = kDynamicColourBoxNames[4], .row = rows::dyn::COULEUR, .column = 5},
        {.control = "TextOrientation", .row = rows::dyn::ORIENTATION, .kind = FieldKind::Number, .typingLimit = 3,
         .integer = true, .minimum = 0, .maximum = 359, .message = kHeadingMessage},
        {.control = "OptionDet", .row = rows::dyn::DETAIL, .kind = FieldKind::Density},
        {.control = "TextComment", .row = rows::dyn::COMMENT, .typingLimit = 80},
    };
    // The array is static, so the span stays valid after the return.
    return fields;
}

// ---------------------------------------------------------------------------
// Fuel area

const FieldEntry kFuelFields[] = {
    {.control = "TextLargeur", .row = rows::fue::LARGEUR, .kind = FieldKind::Number, .typingLimit = 4,
     .integer = true, .minimum = 10, .maximum = 10000, .units = UnitSet::Any, .unitColumn = 2,
     .message = "Width value must be numeric,  greater or equal than 10 m and less than 10 km."},
    {.control = "TextComment", .row = rows::fue::COMMENT, .typingLimit = 80},
};

} // namespace

// Defined outside the unnamed namespace because the header declares them extern. The dynamic table
// refers to them by index: box i edits column i+1 of the colour row, for 0 to 4.
const char *const kDynamicColourBoxNames[kDynamicColourBoxes] = {"TextCouleur0", "TextCouleur1", "TextCouleur2",
                                                                 "TextCouleur3", "TextCouleur4"};
// Parallel to the box names: label i is the caption of box i, in the same order.
const char *const kDynamicColourLabelNames[kDynamicColourBoxes] = {"LabelCouleur0", "LabelCouleur1", "LabelCouleur2",
                                                                   "LabelCouleur3", "LabelCouleur4"};

// A kind with no table falls to the default and gets an empty span. PointObject then loops zero
// times and refuses nothing for it.
std::span<const FieldEntry> PointEditorFields(ObjectKind kind)
{
    switch (kind) {
    case ObjectKind::Ati: return kAtisFields;
    case ObjectKind::Vor: return kVorFields;
    case ObjectKind::Ndb: return kNdbFields;
    case ObjectKind::Pos: return kPositionFields;
    // Goes through the function so that the table is built on first use.
    case ObjectKind::Dyn: return DynamicFields();
    case ObjectKind::Fue: return kFuelFields;
    default: break;
    }
    return {};
}

// Works on a copy of the value and returns it, leaving the caller's value unchanged. Example: "  "
// becomes "0" and is then refused, because the entry's minimum is 10.
FieldValue FuelWidthBeforeOk(FieldValue width)
{
    // Only blank or whitespace text is replaced. Any other text, numeric or not, goes to the check
    // unchanged.
    if (width.text.trimmed().isEmpty())
        width.text = QStringLiteral("0");
    // kFuelFields[0] is the width entry. Its stored text replaces the typed text even when ok is
    // false, so the width is tested once here for its form and again by the caller for its
    // verdict.
    width.text = CheckField(kFuelFields[0], width).stored;
    return width;
}

namespace editor_rules {

// Returns no refusals for a copy that is not an object. The rule context is not read.
std::vector<Refusal> PointObject(const EditCopy &copy, const RuleContext &)
{
    std::vector<Refusal> out;
    if (!copy.isObject())
        return out;
    for (const FieldEntry &field : PointEditorFields(copy.kind())) {
        FieldValue value = LoadField(field, copy);
        // The width entry is found by address. This holds because PointEditorFields returns spans
        // over the same arrays, so only the fuel table's first entry matches.
        if (copy.kind() == ObjectKind::Fue && &field == &kFuelFields[0])
            value = FuelWidthBeforeOk(value);
        // Entries without a message, such as the checks and the comment, would give an empty
        // message text.
        if (!CheckField(field, value).ok)
            out.push_back({QString::fromLatin1(field.control), QString::fromUtf8(field.message ? field.message : "")});
    }
    return out;
}

} // namespace editor_rules

} // namespace veldrin
