/*
 * Moves dialog field values between an EditCopy and the widgets, each field described by a
 * FieldEntry. LoadField reads a field's cell into a FieldValue. CheckField tests and normalises
 * what was entered. StoreField writes it back, running CheckField itself for numbers so the stored
 * text is the normalised one. Unit boxes pair an item index with a stored unit word and a metres
 * factor, and lengths are range-tested in metres. FS2000 values are not table cells: a member
 * table maps each Fs2000Field to its Fs2000Settings member so those values read and write as cells
 * too.
 */
#include "EditorFields.h"

#include "DialogTexts.h"
#include "model/Numbers.h"
#include "model/PropertyRows.h"
#include "model/Units.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace veldrin {

namespace {

// One unit a unit box offers: the word stored in the unit column, its item texts, and how many
// metres one unit makes, used to test a number's range in metres.
struct UnitItem
{
    const char *word;
    const char *english;
    const char *french;
    double metres;
};

constexpr UnitItem kLengthUnits[] = {{"M", "Meters", "Mètres", 1.0}, {"FT", "Feet", "Pieds", kFeetToMetres}};
constexpr UnitItem kRangeUnits[] = {{"KM", "Kilometers", "Kilomètres", kKilometresToMetres},
                                    {"NM", "Nautical miles", "Miles nautiques", kNauticalMilesToMetres}};
constexpr UnitItem kAnyUnits[] = {{"M", "Meters", "Mètres", 1.0},
                                  {"FT", "Feet", "Pieds", kFeetToMetres},
                                  {"KM", "Kilometers", "Kilomètres", kKilometresToMetres},
                                  {"NM", "Nautical miles", "Miles nautiques", kNauticalMilesToMetres}};

// The position in the returned span is the unit box's item index; item 0 is the fallback unit.
std::span<const UnitItem> unitsOf(UnitSet units)
{
    switch (units) {
    case UnitSet::None: return {};
    case UnitSet::Length: return kLengthUnits;
    case UnitSet::Range: return kRangeUnits;
    case UnitSet::Any: return kAnyUnits;
    }
    return {};
}

// FS2000 fields read from the sections' Fs2000Settings rather than a table. A copy lacking the
// needed part gives an empty cell.
Cell cellOf(const FieldEntry &field, const EditCopy &copy, int column)
{
    static const Cell empty;
    if (field.fs2000 != Fs2000Field::None)
        return !copy.hasSections() ? empty : Fs2000Value(copy.sections().fs2000, field.fs2000);
    const PropertyTable *table = copy.table(field.section);
    return table ? table->cell(field.row, column) : empty;
}

// A write to a part the copy does not hold is dropped without notice.
void setCell(const FieldEntry &field, EditCopy &copy, int column, const Cell &value)
{
    if (field.fs2000 != Fs2000Field::None) {
        if (copy.hasSections())
            SetFs2000Value(copy.sections().fs2000, field.fs2000, value);
        return;
    }
    if (PropertyTable *table = copy.table(field.section))
        table->set(field.row, column, value);
}

// Aliases are one string split on '|'; each alias is upper-cased and compared with text the caller
// has already upper-cased. Null aliases match nothing.
bool matchesWord(const char *words, const QString &upper)
{
    if (!words)
        return false;
    for (const QString &w : QString::fromUtf8(words).split(QLatin1Char('|')))
        if (w.toUpper() == upper)
            return true;
    return false;
}

// Each bound is inclusive or exclusive by its flag: with minimum 0 excluded, 0 fails, and with it
// included, 0 passes. NaN and infinities always fail.
bool inRange(const FieldEntry &field, double value)
{
    if (!std::isfinite(value))
        return false;
    if (field.minimumIncluded ? value < field.minimum : value <= field.minimum)
        return false;
    if (field.maximumIncluded ? value > field.maximum : value >= field.maximum)
        return false;
    return true;
}

// The integer part as the field stores it ("12.7" -> "12", "-0.5" -> "0").
QString integerText(double value)
{
    const double whole = std::trunc(value);
    // trunc(-0.5) is negative zero, and comparing it equal to 0 stores it as plain 0.
    return FormatNumber(whole == 0 ? 0.0 : whole);
}

} // namespace

// Items keep the unit table's order, so a box index matches UnitIndex and UnitWordOf.
QStringList UnitItems(UnitSet units, bool french)
{
    QStringList out;
    for (const UnitItem &u : unitsOf(units))
        out << QString::fromUtf8(french ? u.french : u.english);
    return out;
}

int UnitIndex(UnitSet units, const QString &stored)
{
    const QString upper = stored.trimmed().toUpper();
    const auto items = unitsOf(units);
    // The search starts at 1, so the first unit's word and any unknown word both give 0. In the
    // Range set, "nm" gives 1 and "YD" gives 0.
    for (size_t i = 1; i < items.size(); ++i)
        if (upper == QLatin1String(items[i].word))
            return int(i);
    return 0;
}

QString UnitWordOf(UnitSet units, int index)
{
    const auto items = unitsOf(units);
    // An index outside the set falls back to the first unit's word; the None set gives an empty
    // text.
    if (index < 0 || size_t(index) >= items.size())
        return items.empty() ? QString() : QString::fromLatin1(items[0].word);
    return QString::fromLatin1(items[size_t(index)].word);
}

QStringList ChoiceItems(const FieldEntry &field, bool french)
{
    QStringList out;
    // Density has five fixed items whose positions are the DensityWords indices that LoadField and
    // StoreField use.
    if (field.kind == FieldKind::Density) {
        static const char *const english[] = {"Very sparse", "Sparse", "Normal", "Dense", "Very dense"};
        static const char *const frenchNames[] = {"Très clairsemé", "Clairsemé", "Normal", "Dense", "Très dense"};
        for (int i = 0; i < 5; ++i)
            out << QString::fromUtf8(french ? frenchNames[i] : english[i]);
        return out;
    }
    for (const ChoiceItem &item : field.choices)
        out << QString::fromUtf8(french && item.french ? item.french : item.english);
    return out;
}

FieldValue LoadField(const FieldEntry &field, const EditCopy &copy)
{
    FieldValue value;
    const Cell &cell = cellOf(field, copy, field.column);
    switch (field.kind) {
    case FieldKind::Text:
        value.text = cell.text();
        break;
    case FieldKind::Number:
        value.text = cell.text();
        if (field.units != UnitSet::None)
            value.unit = UnitIndex(field.units, cellOf(field, copy, field.unitColumn).text());
        break;
    case FieldKind::Choice: {
        const QString upper = cell.text().trimmed().toUpper();
        // A valid otherItem is preselected, so text matching no code lands on that item. Without
        // one, item keeps its default.
        if (field.otherItem >= 0 && size_t(field.otherItem) < field.choices.size())
            value.item = field.otherItem;
        for (size_t i = 0; i < field.choices.size(); ++i) {
            const ChoiceItem &item = field.choices[i];
            // The first item whose code or alias matches wins.
            if (upper == QString::fromUtf8(item.code).toUpper() || matchesWord(item.aliases, upper)) {
                value.item = int(i);
                break;
            }
        }
        break;
    }
    case FieldKind::Density: {
        const QString upper = cell.text().trimmed().toUpper();
        for (int i = 0; i < 5; ++i)
            if (upper == QLatin1String(DensityWords[i]))
                value.item = i;
        break;
    }
    case FieldKind::Check:
        switch (field.check) {
        case CheckForm::YesNo:
            // Any text not starting with N or n reads as checked, so the "O" StoreField writes
            // reads back as checked.
            value.checked = !cell.text().startsWith(QLatin1Char('N'), Qt::CaseInsensitive);
            break;
        case CheckForm::Flag:
            value.checked = cell.number() != 0;
            break;
        case CheckForm::Bit:
            // The position is limited to 0..62 so the shift stays inside qint64; outside that
            // range the box reads unchecked.
            value.checked = field.position >= 0 && field.position < 63
                && ((cell.integer() >> field.position) & 1) != 0;
            break;
        case CheckForm::Character: {
            const QString text = cell.text();
            // A position past the text's end reads as the off character: position 3 of "AB" is
            // off.
            const QChar c = field.position < text.size() ? text.at(field.position) : QChar::fromLatin1(field.off);
            value.checked = c == QChar::fromLatin1(field.on);
            break;
        }
        }
        break;
    }
    return value;
}

FieldCheck CheckField(const FieldEntry &field, const FieldValue &value)
{
    FieldCheck result;
    switch (field.kind) {
    case FieldKind::Text:
        result.stored = value.text;
        // A mandatory text made only of spaces fails.
        if (field.mandatory && value.text.trimmed().isEmpty())
            result.ok = false;
        return result;
    case FieldKind::Number: {
        // A Numeric read refuses non-numeric text before parsing; other reads parse the text as it
        // is.
        if (field.read == NumberRead::Numeric && !IsNumericText(value.text)) {
            result.ok = false;
            return result;
        }
        double number = ParseNumber(value.text);
        result.stored = value.text;
        // An integer field stores and tests the truncated value: "12.7" is stored as "12" and
        // tested as 12.
        if (field.integer) {
            result.stored = integerText(number);
            number = ParseNumber(result.stored);
        }
        double tested = number;
        // A number with units is tested in metres: 10 with the Length set's item 1 (feet) is
        // tested as 10 * kFeetToMetres. An invalid unit index counts as item 0.
        if (field.units != UnitSet::None) {
            const auto items = unitsOf(field.units);
            const int unit = value.unit >= 0 && size_t(value.unit) < items.size() ? value.unit : 0;
            tested = number * items[size_t(unit)].metres;
        }
        result.ok = inRange(field, tested);
        return result;
    }
    case FieldKind::Choice:
    // Choice, density and check values cannot fail; they return the default result.
    case FieldKind::Density:
    case FieldKind::Check:
        return result;
    }
    return result;
}

void StoreField(const FieldEntry &field, const FieldValue &value, EditCopy &copy)
{
    switch (field.kind) {
    case FieldKind::Text:
        setCell(field, copy, field.column, value.text);
        break;
    case FieldKind::Number: {
        const FieldCheck check = CheckField(field, value);
        // The stored text comes from CheckField, so integer fields are written truncated.
        setCell(field, copy, field.column, check.stored);
        if (field.units != UnitSet::None)
            setCell(field, copy, field.unitColumn, UnitWordOf(field.units, value.unit));
        break;
    }
    case FieldKind::Choice:
        // An out-of-range item writes noChoiceCode when the field has one, and otherwise leaves
        // the cell as it was.
        if (value.item >= 0 && size_t(value.item) < field.choices.size())
            setCell(field, copy, field.column, QString::fromUtf8(field.choices[size_t(value.item)].code));
        else if (field.noChoiceCode)
            setCell(field, copy, field.column, QString::fromUtf8(field.noChoiceCode));
        break;
    case FieldKind::Density:
        // An item outside 0..4 leaves the cell unchanged.
        if (value.item >= 0 && value.item < 5)
            setCell(field, copy, field.column, QString::fromLatin1(DensityWords[value.item]));
        break;
    case FieldKind::Check:
        switch (field.check) {
        case CheckForm::YesNo:
            // "O" and "N" are the two words this field form writes; LoadField reads them back as
            // checked and unchecked.
            setCell(field, copy, field.column, value.checked ? QStringLiteral("O") : QStringLiteral("N"));
            break;
        case CheckForm::Flag:
            setCell(field, copy, field.column, Cell(value.checked ? 1 : 0));
            break;
        case CheckForm::Bit: {
            // The same 0..62 limit as LoadField applies; outside it the cell is left unchanged.
            if (field.position < 0 || field.position >= 63)
                break;
            // The cell's other bits are kept. With bits 5 (binary 101), checking position 1 gives
            // 7, and unchecking position 0 gives 4.
            qint64 bits = cellOf(field, copy, field.column).integer();
            const qint64 mask = qint64(1) << field.position;
            bits = value.checked ? (bits | mask) : (bits & ~mask);
            setCell(field, copy, field.column, bits);
            break;
        }
        case CheckForm::Character: {
            // Positions above 255 are refused, which bounds the padding below.
            if (field.position < 0 || field.position > 255)
                break;
            QString text = cellOf(field, copy, field.column).text();
            // Padding with the off character keeps the new positions unchecked. "A" with position
            // 3 becomes "A" plus two off characters before position 3 is set.
            while (text.size() <= field.position)
                text += QChar::fromLatin1(field.off);
            text[field.position] = QChar::fromLatin1(value.checked ? field.on : field.off);
            setCell(field, copy, field.column, text);
            break;
        }
        }
        break;
    }
}

namespace {

// Where each FS2000 value lives: a text, an integer or a real member.
struct Fs2000Member
{
    Fs2000Field field;
    // In each row, only one of text, integer and real is set. Flatten corners set none of them and
    // use index instead.
    QString Fs2000Settings::*text = nullptr;
    int Fs2000Settings::*integer = nullptr;
    double Fs2000Settings::*real = nullptr;
    int index = -1;   // the flatten corners
};

// Rows fill members in order: field, text, integer, real, index. A row for an integer value
// therefore passes nullptr for text first.
const Fs2000Member kFs2000Members[] = {
    {Fs2000Field::Group, &Fs2000Settings::group},
    {Fs2000Field::Id, &Fs2000Settings::id},
    {Fs2000Field::Layer, nullptr, &Fs2000Settings::layer},
    {Fs2000Field::ExcludeFlag, nullptr, &Fs2000Settings::excludeFlag},
    {Fs2000Field::ExclLat1, &Fs2000Settings::exclLat1},
    {Fs2000Field::ExclLat2, &Fs2000Settings::exclLat2},
    {Fs2000Field::ExclLong1, &Fs2000Settings::exclLong1},
    {Fs2000Field::ExclLong2, &Fs2000Settings::exclLong2},
    {Fs2000Field::ExclAll, nullptr, &Fs2000Settings::exclAll},
    {Fs2000Field::ExclVor, nullptr, &Fs2000Settings::exclVor},
    {Fs2000Field::ExclNdb, nullptr, &Fs2000Settings::exclNdb},
    {Fs2000Field::ExclObject, nullptr, &Fs2000Settings::exclObject},
    {Fs2000Field::FlattenFlag, nullptr, &Fs2000Settings::flattenFlag},
    {Fs2000Field::FlatLat1, nullptr, nullptr, nullptr, 0},
    {Fs2000Field::FlatLat2, nullptr, nullptr, nullptr, 1},
    {Fs2000Field::FlatLat3, nullptr, nullptr, nullptr, 2},
    {Fs2000Field::FlatLat4, nullptr, nullptr, nullptr, 3},
    {Fs2000Field::FlatLong1, nullptr, nullptr, nullptr, 4},
    {Fs2000Field::FlatLong2, nullptr, nullptr, nullptr, 5},
    {Fs2000Field::FlatLong3, nullptr, nullptr, nullptr, 6},
    {Fs2000Field::FlatLong4, nullptr, nullptr, nullptr, 7},
    {Fs2000Field::FlatElev, nullptr, nullptr, &Fs2000Settings::flatElev},
};

// A field missing from the table gives null, so Fs2000Value returns an empty cell and
// SetFs2000Value does nothing.
const Fs2000Member *memberOf(Fs2000Field field)
{
    for (const Fs2000Member &m : kFs2000Members)
        if (m.field == field)
            return &m;
    return nullptr;
}

QString *cornerOf(Fs2000Settings &s, int index)
{
    // Indexes 0..3 are the latitude corners and 4..7 the longitude corners.
    return index < 4 ? &s.flatLat[index] : &s.flatLong[index - 4];
}

} // namespace

Cell Fs2000Value(const Fs2000Settings &settings, Fs2000Field field)
{
    const Fs2000Member *m = memberOf(field);
    if (!m)
        return Cell();
    if (m->text)
        return Cell(settings.*(m->text));
    if (m->integer)
        return Cell(settings.*(m->integer));
    // Reals go through FormatNumber and are handed out as text cells.
    if (m->real)
        return Cell(FormatNumber(settings.*(m->real)));
    // cornerOf takes a non-const object; here it is used only to read.
    return Cell(*cornerOf(const_cast<Fs2000Settings &>(settings), m->index));
}

void SetFs2000Value(Fs2000Settings &settings, Fs2000Field field, const Cell &value)
{
    const Fs2000Member *m = memberOf(field);
    if (!m)
        return;
    if (m->text)
        settings.*(m->text) = value.text();
    else if (m->integer)
        settings.*(m->integer) = int(std::clamp<qint64>(value.integer(), INT_MIN, INT_MAX));
    else if (m->real)
        settings.*(m->real) = value.number();
    else
        *cornerOf(settings, m->index) = value.text();
}

int FirstFailingField(std::span<const FieldEntry> table, std::span<const FieldValue> values)
{
    // Fields and values are paired by index, and the shorter span ends the scan. The result is the
    // first failing field's index, or -1 when all pass.
    for (size_t i = 0; i < table.size() && i < values.size(); ++i)
        if (!CheckField(table[i], values[i]).ok)
            return int(i);
    return -1;
}

} // namespace veldrin
