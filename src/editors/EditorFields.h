#pragma once

// Editors declared as tables. Each field names its control, the cell it edits,
// what kind of value it holds, and the test its value must pass on OK, once;
// loading, testing and writing follow from the table. What a table cannot say
// (previews, dependent fields, pickers) stays hand-written in the dialog.

#include "EditCopy.h"

#include <QString>
#include <QStringList>
#include <limits>
#include <optional>
#include <span>

namespace veldrin {

enum class FieldKind {
    Text,      // a text cell; optionally mandatory (more than blanks)
    Number,    // a number; optionally with a unit box (unitColumn), tested in metres
    Choice,    // one of a list of codes (with aliases) shown as items
    Check,     // a yes/no box: "O"/"N" cell, a bit of an integer cell, or one
               // character of a flags text
    Density,   // a density word (VERYSPARSE .. VERYDENSE) shown as five items
};

// Which unit items a unit box offers; stored words are compared in upper case.
enum class UnitSet {
    None,
    Length,    // "M", "FT"
    Range,     // "KM", "NM"
    Any,       // "M", "FT", "KM", "NM"
};

// How a number is read from its text.
enum class NumberRead {
    Parse,     // the longest leading number; anything else counts as 0
    Numeric,   // the whole text must be a number
};

// How a check box stands for its cell.
enum class CheckForm {
    YesNo,     // checked unless the cell begins with "N" (any case); written "O"/"N"
    Flag,      // checked when the cell's number is not 0; written 1 or 0
    Bit,       // bit `position` of the cell's integer
    Character, // character `position` of the cell's text equals `on`; a missing
               // character counts as `off`
};

// The FS2000 values of the design (not rows): a field may edit one of them in
// place of a cell.
enum class Fs2000Field {
    None, Group, Id, Layer, ExcludeFlag, ExclLat1, ExclLat2, ExclLong1, ExclLong2,
    ExclAll, ExclVor, ExclNdb, ExclObject, FlattenFlag,
    FlatLat1, FlatLat2, FlatLat3, FlatLat4, FlatLong1, FlatLong2, FlatLong3, FlatLong4, FlatElev,
};
Cell Fs2000Value(const Fs2000Settings &settings, Fs2000Field field);
void SetFs2000Value(Fs2000Settings &settings, Fs2000Field field, const Cell &value);

struct ChoiceItem
{
    const char *code;        // written to the cell
    const char *english;     // item text
    const char *french;      // item text with French (nullptr: as English)
    const char *aliases = nullptr;  // other stored words that select it, "|"-separated
};

struct FieldEntry
{
    const char *control;               // the control's object name
    int row = 0;                       // the cell: row (from 1) and column
    int column = 1;
    FieldKind kind = FieldKind::Text;
    std::optional<Section> section{};  // a section's row instead of the object's
    Fs2000Field fs2000 = Fs2000Field::None;  // an FS2000 value instead of a cell

    int typingLimit = 0;               // characters that can be typed (0: none)
    bool mandatory = false;            // Text: refused when only blanks

    // Number
    NumberRead read = NumberRead::Parse;
    bool integer = false;              // stored as the integer part after passing
    double minimum = -std::numeric_limits<double>::infinity();
    double maximum = std::numeric_limits<double>::infinity();
    bool minimumIncluded = true;
    bool maximumIncluded = true;
    UnitSet units = UnitSet::None;
    int unitColumn = 0;                // the unit word's column (units != None)

    // Choice
    std::span<const ChoiceItem> choices{};
    const char *noChoiceCode = nullptr;  // written when no item is chosen (nullptr: unchanged)
    int otherItem = -1;                // the item a stored word outside the list selects (-1: none)

    // Check
    CheckForm check = CheckForm::YesNo;
    int position = 0;                  // Bit: bit number; Character: index from 0
    char on = 'O';
    char off = 'N';

    const char *message = nullptr;     // shown when the test fails
};

// A field's value as the dialog holds it.
struct FieldValue
{
    QString text{};        // Text, Number
    int unit = 0;          // the unit item
    bool checked = false;  // Check
    int item = -1;         // Choice, Density: the chosen item, -1 for none

    bool operator==(const FieldValue &) const = default;
};

// The items of a field's list or unit box, in the dialog's language.
QStringList ChoiceItems(const FieldEntry &field, bool french);
QStringList UnitItems(UnitSet units, bool french);
// The unit item of a stored word, and the word of an item.
int UnitIndex(UnitSet units, const QString &stored);
QString UnitWordOf(UnitSet units, int index);

// The value the dialog shows for a field of the copy.
FieldValue LoadField(const FieldEntry &field, const EditCopy &copy);

// The outcome of a field's test: the text that will be stored (an integer
// field's integer part), or the refusal.
struct FieldCheck
{
    bool ok = true;
    QString stored;
};
// Tests the value that will be stored, not the typed one: "0.1" kilometres
// stored as the integer 0 fails a test of at least 100 metres.
FieldCheck CheckField(const FieldEntry &field, const FieldValue &value);

// Writes a (tested) value into the copy.
void StoreField(const FieldEntry &field, const FieldValue &value, EditCopy &copy);

// The first field of a table whose value fails, or -1. `values` follows the
// table's order.
int FirstFailingField(std::span<const FieldEntry> table, std::span<const FieldValue> values);

} // namespace veldrin
