/*
 * Holds the field tables of the general/scene/reference editor, the includes editor and the
 * exclusion editor, plus the rules that test them. editor_rules::Sections replays those tests on
 * an edit copy and gives refusals keyed by control name. General fields are loaded, empty number
 * fields are read as "0" and the altitude unit is taken from the stored text. Each field is then
 * tested with GeneralFieldRefusal, which combines CheckField with a whole-degree test. Include
 * names lose their spaces and must exist for the context, both for the Oavi field and for each
 * counted macro line. The legacy exclusion rectangle is tested only while it is set; the FS2000
 * flatten and exclude entries carry no limits and are not tested.
 */
#include "SectionEditorTables.h"

#include "EditorRules.h"

#include "model/Numbers.h"
#include "model/PropertyRows.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace veldrin {

namespace {

// ---- general and scene

const ChoiceItem kLatitudeItems[] = {{"N", "North", nullptr}, {"S", "South", nullptr}};
const ChoiceItem kLongitudeItems[] = {{"E", "East", nullptr}, {"W", "West", nullptr}};

// Used only after the range test passes, when the degrees still have a fraction.
constexpr const char *kDegreesWhole = "Degrees value must be integer. ";
constexpr const char *kMinutesMessage =
    "Minutes value must be numeric, greater or equal than 0 and less than 60. ";

// Sections tests these entries in this order, so refusals follow it. The entries with .fs2000 and
// no row are read through their FS2000 field.
const FieldEntry kGeneralFields[] = {
    {.control = "TextGeneralEchelle", .row = rows::general::ECHELLE, .kind = FieldKind::Number,
     .section = Section::General, .typingLimit = 5, .minimum = 0, .maximum = 20, .minimumIncluded = false,
     .message = "Scale value must be numeric, greater than 0 and less than 20 cm. "},
    {.control = "TextGeneralRange", .row = rows::general::RANGE, .kind = FieldKind::Number,
     .section = Section::General, .typingLimit = 5, .integer = true, .minimum = 0, .maximum = 200000,
     .units = UnitSet::Range, .unitColumn = 2,
     .message = "Range value must be numeric,  greater or equal than 0 and less than 200 km."},
    {.control = "TextSceneCoverage", .row = rows::scene::PAYSAGE, .column = 3, .kind = FieldKind::Number,
     .section = Section::Scene, .typingLimit = 5, .minimum = 0, .maximum = 10,
     .message = "Latitude coverage value must be numeric,  greater than 0 and less than 10 latitude degrees."},
    {.control = "TextLatDeg", .row = rows::reference::LATITUDE, .column = 2, .kind = FieldKind::Number,
     .section = Section::Reference, .typingLimit = 3, .integer = true, .minimum = 0, .maximum = 90,
     .maximumIncluded = false,
     .message = "Degrees value must be numeric, greater or equal than 0 and less than 90. "},
    {.control = "TextLatMin", .row = rows::reference::LATITUDE, .column = 4, .kind = FieldKind::Number,
     .section = Section::Reference, .typingLimit = 10, .minimum = 0, .maximum = 60, .maximumIncluded = false,
     .message = kMinutesMessage},
    {.control = "TextLonDeg", .row = rows::reference::LONGITUDE, .column = 2, .kind = FieldKind::Number,
     .section = Section::Reference, .typingLimit = 3, .integer = true, .minimum = 0, .maximum = 180,
     .maximumIncluded = false,
     .message = "Degrees value must be numeric, greater or equal than 0 and less than 180 without decimal. "},
    {.control = "TextLonMin", .row = rows::reference::LONGITUDE, .column = 4, .kind = FieldKind::Number,
     .section = Section::Reference, .typingLimit = 10, .minimum = 0, .maximum = 60, .maximumIncluded = false,
     .message = kMinutesMessage},
    {.control = "TextSceneNom", .row = rows::scene::NOM, .section = Section::Scene, .typingLimit = 20,
     .mandatory = true, .message = "Name is mandatory."},
    {.control = "TextSceneAltitude", .row = rows::scene::ALTITUDE, .kind = FieldKind::Number,
     .section = Section::Scene, .typingLimit = 5, .integer = true, .minimum = -1000, .maximum = 20000,
     .units = UnitSet::Length, .unitColumn = 2,
     .message = "Altitude value must be numeric,  greater than 1000 m below sea level and less than 20000 meters."},
    {.control = "TextSceneCormag", .row = rows::scene::CORMAG, .section = Section::Scene, .typingLimit = 5},
    {.control = "TextGeneralAuteur", .row = rows::general::AUTEUR, .section = Section::General, .typingLimit = 80},
    {.control = "ComboLat", .row = rows::reference::LATITUDE, .kind = FieldKind::Choice,
     .section = Section::Reference, .choices = kLatitudeItems, .otherItem = 1},
    {.control = "ComboLon", .row = rows::reference::LONGITUDE, .kind = FieldKind::Choice,
     .section = Section::Reference, .choices = kLongitudeItems, .otherItem = 1},
    {.control = "txtID", .fs2000 = Fs2000Field::Id, .typingLimit = 20},
    {.control = "txtGroup", .fs2000 = Fs2000Field::Group, .typingLimit = 20},
    {.control = "txtLayer", .fs2000 = Fs2000Field::Layer, .typingLimit = 20},
};

// Controls whose empty text is read as "0" before testing; TextSceneCormag is included, so an
// empty one also becomes "0".
constexpr const char *kNumberControls[] = {"TextGeneralEchelle", "TextGeneralRange", "TextSceneCoverage",
                                           "TextLatDeg",         "TextLatMin",       "TextLonDeg",
                                           "TextLonMin",         "TextSceneAltitude", "TextSceneCormag"};

bool isDegrees(const FieldEntry &field)
{
    // Names are compared by content, not by pointer.
    return QLatin1String(field.control) == QLatin1String("TextLatDeg")
        || QLatin1String(field.control) == QLatin1String("TextLonDeg");
}

// ---- includes

constexpr int kNameLimit = 40;

// Names are limited to kNameLimit (40) characters while typing.
const FieldEntry kIncludeFields[] = {
    {.control = "Oavi", .row = rows::inclure::OAVI, .section = Section::Inclure, .typingLimit = kNameLimit},
};

// ---- exclusion

const FieldEntry kLegacyFields[] = {
    {.control = "TextLongueur", .row = rows::scene::EXCLUSION, .column = 1, .kind = FieldKind::Number,
     .section = Section::Scene, .typingLimit = 4, .read = NumberRead::Numeric, .integer = true, .minimum = 100,
     .maximum = 255000, .units = UnitSet::Any, .unitColumn = 2,
     .message = "Length must be numeric, greater or equal than 100 m and less than 255 km."},
    {.control = "TextLargeur", .row = rows::scene::EXCLUSION, .column = 3, .kind = FieldKind::Number,
     .section = Section::Scene, .typingLimit = 4, .read = NumberRead::Numeric, .integer = true, .minimum = 100,
     .maximum = 255000, .units = UnitSet::Any, .unitColumn = 4,
     .message = "Width must be numeric, greater or equal than 100 m and less than 255 km."},
};

// Four points, each a latitude and longitude text, with no limits.
const FieldEntry kFlattenFields[] = {
    {.control = "txtLat0", .fs2000 = Fs2000Field::FlatLat1}, {.control = "txtLong0", .fs2000 = Fs2000Field::FlatLong1},
    {.control = "txtLat1", .fs2000 = Fs2000Field::FlatLat2}, {.control = "txtLong1", .fs2000 = Fs2000Field::FlatLong2},
    {.control = "txtLat2", .fs2000 = Fs2000Field::FlatLat3}, {.control = "txtLong2", .fs2000 = Fs2000Field::FlatLong3},
    {.control = "txtLat3", .fs2000 = Fs2000Field::FlatLat4}, {.control = "txtLong3", .fs2000 = Fs2000Field::FlatLong4},
};
// Two points plus four flag check boxes.
const FieldEntry kExcludeFields[] = {
    {.control = "txtExLat0", .fs2000 = Fs2000Field::ExclLat1},
    {.control = "txtExLong0", .fs2000 = Fs2000Field::ExclLong1},
    {.control = "txtExLat1", .fs2000 = Fs2000Field::ExclLat2},
    {.control = "txtExLong1", .fs2000 = Fs2000Field::ExclLong2},
    {.control = "chkExclAll", .kind = FieldKind::Check, .fs2000 = Fs2000Field::ExclAll, .check = CheckForm::Flag},
    {.control = "chkExclVOR", .kind = FieldKind::Check, .fs2000 = Fs2000Field::ExclVor, .check = CheckForm::Flag},
    {.control = "chkExclNDB", .kind = FieldKind::Check, .fs2000 = Fs2000Field::ExclNdb, .check = CheckForm::Flag},
    {.control = "chkExclObjects", .kind = FieldKind::Check, .fs2000 = Fs2000Field::ExclObject,
     .check = CheckForm::Flag},
};

} // namespace

std::span<const FieldEntry> GeneralFields()
{
    return kGeneralFields;
}

const char *GeneralUnitBoxOf(const char *control)
{
    // Only the range and altitude fields have a unit box; every other control gives nullptr.
    const QLatin1String name(control);
    if (name == QLatin1String("TextGeneralRange"))
        return "ComboGeneralRange";
    if (name == QLatin1String("TextSceneAltitude"))
        return "ComboSceneAltitude";
    return nullptr;
}

bool GeneralZeroWhenEmpty(const char *control)
{
    // Compared with strcmp, so a different pointer to the same name still matches.
    for (const char *name : kNumberControls)
        if (std::strcmp(name, control) == 0)
            return true;
    return false;
}

const char *GeneralFieldRefusal(const FieldEntry &field, const FieldValue &value)
{
    // A refused field with no message of its own gives "", never nullptr, because nullptr means
    // accepted.
    if (!CheckField(field, value).ok)
        return field.message ? field.message : "";
    if (isDegrees(field)) {
        const double degrees = ParseNumber(value.text);
        // For example, "45.5" passes the range test but is refused here.
        if (degrees != std::trunc(degrees))
            return kDegreesWhole;
    }
    return nullptr;
}

int SceneAltitudeUnit(const QString &stored)
{
    // Leading spaces are ignored and case does not matter, so "ft" and "Feet" give item 1;
    // anything else, including empty text, gives item 0.
    return stored.trimmed().startsWith(QLatin1Char('F'), Qt::CaseInsensitive) ? 1 : 0;
}

std::span<const FieldEntry> IncludeFields()
{
    return kIncludeFields;
}

QString IncludeStoredName(const QString &typed)
{
    QString name = typed;
    // Only spaces are removed: "my file.bgl" becomes "myfile.bgl".
    name.remove(QLatin1Char(' '));
    return name;
}

QString IncludeMissingText(const QString &name, const QString &folder)
{
    // For example, "a.bgl : this file is missing in the X folder."
    return name + QStringLiteral(" : this file is missing in the ") + folder + QStringLiteral(" folder.");
}

int IncludeLineCount(const SectionsState &sections)
{
    const double n = sections.sections[size_t(Section::Inclure)].number(rows::inclure::MAX, 1);
    // Compared before any conversion: a count read from a file may lie beyond
    // the whole numbers.
    return n >= MaxMacroLines ? MaxMacroLines : n > 0 ? int(n) : 0;
}

std::span<const FieldEntry> ExclusionLegacyFields()
{
    return kLegacyFields;
}

bool ExclusionLegacyOn(const SectionsState &sections)
{
    // The legacy rectangle is on when column 1 of the exclusion row holds text.
    return !sections.sections[size_t(Section::Scene)].text(rows::scene::EXCLUSION, 1).isEmpty();
}

std::span<const FieldEntry> ExclusionFlattenFields()
{
    return kFlattenFields;
}

std::span<const FieldEntry> ExclusionExcludeFields()
{
    return kExcludeFields;
}

namespace editor_rules {

std::vector<Refusal> Sections(const EditCopy &copy, const RuleContext &context)
{
    std::vector<Refusal> out;
    const SectionsState &sections = copy.sections();

    // General and scene: empty numbers read as 0, the elevation's unit as the dialog shows it.
    for (const FieldEntry &field : kGeneralFields) {
        FieldValue value = LoadField(field, copy);
        // The dialog fills empty number fields with "0", so an empty field is tested as 0.
        if (GeneralZeroWhenEmpty(field.control) && value.text.trimmed().isEmpty())
            value.text = QStringLiteral("0");
        // If the stored altitude unit starts with F, the value is tested against unit item 1, as
        // the dialog would show it.
        if (QLatin1String(field.control) == QLatin1String("TextSceneAltitude")
            && SceneAltitudeUnit(sections.sections[size_t(Section::Scene)].text(rows::scene::ALTITUDE, 2)) == 1)
            value.unit = 1;
        // A refusal names the control whose message it carries.
        if (const char *message = GeneralFieldRefusal(field, value))
            out.push_back({QString::fromLatin1(field.control), QString::fromUtf8(message)});
    }

    // Includes: each named file must lie in the design folder.
    auto testFile = [&](const QString &typed, const QString &control) {
        const QString name = IncludeStoredName(typed);
        // Empty names are skipped; any other name must pass the context's exists test.
        if (!name.isEmpty() && !context.exists(name))
            out.push_back({control, IncludeMissingText(name, context.designFolder)});
    };
    // The Oavi file is tested before the macro lines.
    testFile(LoadField(kIncludeFields[0], copy).text, QString::fromLatin1(kIncludeFields[0].control));
    const int lines = IncludeLineCount(sections);
    // Macro lines read row 1, column 1; their controls are numbered from 0 ("Visuel0").
    for (int i = 0; i < lines; ++i)
        testFile(sections.macroLines[size_t(i)].text(1, 1), QStringLiteral("Visuel%1").arg(i));

    // Exclusion: the legacy rectangle while it is on; the FS2000 entries have no test.
    if (ExclusionLegacyOn(sections))
        AddTableRefusals(kLegacyFields, copy, out);
    return out;
}

} // namespace editor_rules

} // namespace veldrin
