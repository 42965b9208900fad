/*
 * Describes the road editor's OK: a table of tests, each tagged with when it applies and what kind
 * of check it runs. RoadStyleOf derives the style from a route's rows. RoadTestApplies filters the
 * tests by style, by the extended spacing and by the user macro flag. RunRoadOkTest then runs one
 * test, rewriting the text to what OK shows and returning a message or an empty string.
 * editor_rules::Road does the same over a stored route, loading each text and unit from its cells.
 * This lets the dialog and the design check refuse the same values in the same order.
 */
#include "RoadEditorTables.h"

#include "EditorRules.h"

#include "model/Numbers.h"
#include "model/PropertyRows.h"

namespace veldrin {

namespace {

// Codes stored in the route's type cell, with the names the list shows.
constexpr ChoiceItem kStandardTypes[] = {
    {"ROUTE", "Road", nullptr},           {"ROUTENUIT", "Night road", nullptr},
    {"FLEUVE", "River", nullptr},         {"FS2KMINOR", "FS2K Minor Road", nullptr},
    {"FS2KMAJOR", "FS2K Major Road", nullptr}, {"FS2KRAIL", "FS2K Railroad", nullptr},
    {"FS2KRIVER", "FS2K River", nullptr},
};

const FieldEntry kCommonFields[] = {
    {.control = "FrameDetail", .row = rows::rte::DETAIL, .kind = FieldKind::Density},
    {.control = "TextComment", .row = rows::rte::COMMENT, .typingLimit = 80},
};

constexpr char kSpacingMessage[] =
    "Spacing dot value must be numeric, greater or equal than 0 meter and less than 1 km.";

// Builds one spacing test. The value sits in column 1, 3 or 5, and its unit word in the next
// column. The range is an integer from 0 up to but not including 1000.
constexpr FieldEntry lineSpacing(const char *control, int column)
{
    return {.control = control, .row = rows::rte::ESPACEMENT, .column = column, .kind = FieldKind::Number,
            .read = NumberRead::Numeric, .integer = true, .minimum = 0, .maximum = 1000,
            .maximumIncluded = false, .units = UnitSet::Length, .unitColumn = column + 1,
            .message = kSpacingMessage};
}

using When = RoadTestWhen;
using Kind = RoadTestKind;

// Tests run, and refusals appear, in this order. The third member decides whether an empty text is
// tested as "0": only the objects heading and scale and the range are. An empty spacing or
// vertical range passes untested.
const RoadOkTest kOkTests[] = {
    {Kind::Number, When::LineStyle, false, lineSpacing("TextSpaceLine", 1), "ComboSpaceLine"},
    {Kind::Number, When::LineSpacingExtended, false, lineSpacing("TextSpaceLine2", 3), "ComboSpaceLine2"},
    {Kind::Number, When::LineSpacingExtended, false, lineSpacing("TextSpaceLine3", 5), "ComboSpaceLine3"},
    {Kind::MacroFile, When::UserMacroFile, false, {.control = "TextP3d3Type", .row = rows::rte::POLY3D}},
    {Kind::Number, When::ObjectsStyle, true,
     {.control = "TextP3dHeading", .row = rows::rte::POLY3D, .column = 3, .kind = FieldKind::Number,
      .read = NumberRead::Numeric, .integer = true, .minimum = 0, .maximum = 359,
      .message = "Heading value must be numeric,  greater or equal than 0 and less than 360 degrees."}},
    {Kind::Number, When::ObjectsStyle, true,
     {.control = "TextP3dScale", .row = rows::rte::POLY3D, .column = 2, .kind = FieldKind::Number,
      .read = NumberRead::Numeric, .minimum = 0.01, .maximum = 99, .maximumIncluded = false,
      .message = "Scale must be numeric, greater than zero and less than 99."}},
    {Kind::Number, When::Always, true,
     {.control = "TextRange", .row = rows::rte::RANGE, .kind = FieldKind::Number,
      .read = NumberRead::Numeric, .integer = true, .minimum = 100, .maximum = 50000, .maximumIncluded = false,
      .units = UnitSet::Any, .unitColumn = 2,
      .message = "Range must be numeric, greater or equal than 100 meters and less than 50 km."},
     "ComboRange"},
    {Kind::Number, When::Always, false,
     {.control = "TextVRange", .row = rows::rte::VRANGE, .kind = FieldKind::Number,
      .read = NumberRead::Numeric, .integer = true, .minimum = 5, .maximum = 10000, .maximumIncluded = false,
      .units = UnitSet::Any, .unitColumn = 2,
      .message = "Vertical range must be numeric, greater or equal than 5 meters and less than 10 km."},
     "ComboVRange"},
    {Kind::Layer, When::Always, false,
     {.control = "TextLayer", .row = rows::rte::LAYER,
      .message = "Layer level must be left blank, or set between 1 and 80."}},
};

} // namespace

// The checks run in order of precedence. A set 3D cell makes a route Objects whatever its width.
// Otherwise a non-zero width gives Taxiway when the type is "TAXI" and Road for any other type.
// Only then does a colour give Line. Example: width 8, type "TAXI", no 3D cell gives Taxiway.
RoadStyle RoadStyleOf(const PropertyTable &rows)
{
    if (!rows.text(rows::rte::POLY3D, 1).isEmpty())
        return RoadStyle::Objects;
    const double width = rows.number(rows::rte::LARGEUR, 1);
    if (width != 0)
        return rows.text(rows::rte::TYPE, 1) == QLatin1String("TAXI") ? RoadStyle::Taxiway : RoadStyle::Road;
    if (!rows.text(rows::rte::COULEUR, 1).isEmpty())
        return RoadStyle::Line;
    return RoadStyle::None;
}

std::span<const ChoiceItem> RoadStandardTypes()
{
    return kStandardTypes;
}

std::span<const FieldEntry> RoadCommonFields()
{
    return kCommonFields;
}

std::span<const RoadOkTest> RoadOkTests()
{
    return kOkTests;
}

// Every enumerator is handled, so the final false is reached only by a value outside the enum.
bool RoadTestApplies(RoadTestWhen when, RoadStyle style, bool spacingExtended, bool userMacro)
{
    switch (when) {
    case When::Always: return true;
    case When::LineStyle: return style == RoadStyle::Line;
    case When::LineSpacingExtended: return style == RoadStyle::Line && spacingExtended;
    case When::ObjectsStyle: return style == RoadStyle::Objects;
    case When::UserMacroFile: return style == RoadStyle::Objects && userMacro;
    }
    return false;
}

QString RoadMacroMissingText(const QString &file, const QString &folder)
{
    return file + QStringLiteral(" : this file is missing in the ") + folder + QStringLiteral(" folder.");
}

// The message is read from the test's field. It is empty when the field has none, such as the
// macro file test.
QString RunRoadOkTest(const RoadOkTest &test, QString &text, int unit, const QString &designFolder,
                      const std::function<bool(const QString &file)> &fileFound)
{
    const QString message = QString::fromUtf8(test.field.message ? test.field.message : "");
    switch (test.kind) {
    case Kind::Number: {
        if (text.isEmpty()) {
            if (!test.zeroWhenEmpty)
                return {};
            text = QStringLiteral("0");
        }
        // Example: the range left empty becomes "0" and is refused, because its minimum is 100. A
        // passing "1200.7" is rewritten to the stored form.
        const FieldCheck check = CheckField(test.field, FieldValue{.text = text, .unit = unit});
        if (!check.ok)
            return message;
        text = check.stored;
        return {};
    }
    case Kind::MacroFile: {
        // The "@" is added only when missing, so text and file never carry two. The file is what
        // follows it.
        if (!text.startsWith(QLatin1Char('@')))
            text.prepend(QLatin1Char('@'));
        const QString file = text.mid(1);
        // An empty name, or a missing lookup function, counts as a missing file.
        if (file.isEmpty() || !fileFound || !fileFound(file))
            return RoadMacroMissingText(file, designFolder);
        return {};
    }
    case Kind::Layer: {
        // A layer whose leading number is 0 (or that has none) is no layer.
        const double layer = ParseNumber(text);
        // Example: "0" or "abc" is cleared and passes; "81" and "0.5" are refused.
        if (layer == 0)
            text.clear();
        else if (layer < 1 || layer > 80)
            return message;
        return {};
    }
    }
    return {};
}

namespace editor_rules {

std::vector<Refusal> Road(const EditCopy &copy, const RuleContext &context)
{
    const PropertyTable &rows = copy.object().rows;
    const RoadStyle style = RoadStyleOf(rows);
    // The line's extended spacing opens checked when either of its values is not 0.
    const bool spacingExtended =
        rows.number(rows::rte::ESPACEMENT, 3) != 0 || rows.number(rows::rte::ESPACEMENT, 5) != 0;
    const QString code = rows.text(rows::rte::POLY3D, 1);
    const bool userMacro = code.startsWith(QLatin1Char('@'));
    // A macro file is looked for as the dialog does, without regard to letter case.
    const auto found = [&context](const QString &file) { return context.foundAnyCase(file); };

    std::vector<Refusal> out;
    for (const RoadOkTest &test : kOkTests) {
        if (!RoadTestApplies(test.when, style, spacingExtended, userMacro))
            continue;
        // The control shows its cell; a unit box its unit word.
        QString text = rows.text(test.field.row, test.field.column);
        int unit = 0;
        // A test without units keeps unit 0. Otherwise the unit word in the unit column is turned
        // into its index for CheckField.
        if (test.field.units != UnitSet::None)
            unit = UnitIndex(test.field.units, rows.text(test.field.row, test.field.unitColumn));
        const QString message = RunRoadOkTest(test, text, unit, context.designFolder, found);
        if (!message.isEmpty())
            out.push_back({QString::fromLatin1(test.field.control), message});
    }
    return out;
}

} // namespace editor_rules

} // namespace veldrin
