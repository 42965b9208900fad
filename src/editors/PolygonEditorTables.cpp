/*
 * Holds the polygon editor's field table and the rules that sit outside it: the texture look with
 * its resolution, the layer, and the base polygon of a raised polygon. Each Passes helper takes
 * its text by reference, rewrites it to what OK would show, and returns whether it passes. This
 * lets the dialog and editor_rules::Polygon share them. Polygon reads the stored rows in a fixed
 * order: texture, table, layer, base. The texture tests run only when a texture is set, and the
 * base test only when the altitude is not 0.
 */
#include "PolygonEditorTables.h"

#include "EditorRules.h"

#include "model/Numbers.h"
#include "model/PropertyRows.h"

namespace veldrin {

const char *const kPolygonRangeMessage =
    "Range must be numeric, greater or equal than 100 meters and less than 50 km.";
const char *const kPolygonResolutionMessage =
    "Texture resolution value must be numeric,  greater than 0,1 and less than 255 meters.";
const char *const kPolygonLayerMessage = "Layer level must be left blank, or set between 1 and 80.";
const char *const kPolygonBaseMessage = "Base polygone must be one of the other scenery polygones.";

// Exported for the dialog, and also placed in kPolygonFields. The table and PolygonRangeShown
// therefore test the range identically: integer, 100 up to but not including 50000.
const FieldEntry kPolygonRangeField = {
    .control = "TextRange", .row = rows::pol::RANGE, .kind = FieldKind::Number, .typingLimit = 5,
    .read = NumberRead::Numeric, .integer = true, .minimum = 100, .maximum = 50000, .maximumIncluded = false,
    .units = UnitSet::Any, .unitColumn = 2, .message = kPolygonRangeMessage};

namespace {

// The resolution entry here only loads and writes its cell. Its test lives in kResolutionTest,
// because it applies only to the texture look.
const FieldEntry kPolygonFields[] = {
    {.control = "TextColor1", .row = rows::pol::COULEUR, .column = 1},
    {.control = "TextColor2", .row = rows::pol::COULEUR, .column = 2},
    {.control = "TextColor3", .row = rows::pol::COULEUR, .column = 3},
    {.control = "TextTexture", .row = rows::pol::TEXTURE, .column = 1},
    {.control = "TextTextureReso", .row = rows::pol::TEXTURE, .column = 2, .typingLimit = 3},
    {.control = "TextColorTwy1", .row = rows::pol::CLTAXI, .column = 1},
    {.control = "TextColorTwy2", .row = rows::pol::CLTAXI, .column = 2},
    // The spacing is not tested.
    {.control = "TextSpaceLine", .row = rows::pol::SPACING, .kind = FieldKind::Number, .typingLimit = 3,
     .units = UnitSet::Length, .unitColumn = 2},
    {.control = "FrameDetail", .row = rows::pol::DETAIL, .kind = FieldKind::Density},
    kPolygonRangeField,
    // The altitude is not tested; an unchecked mountain top leaves it empty.
    {.control = "TextAlt", .row = rows::pol::ALTITUDE, .column = 1, .kind = FieldKind::Number, .typingLimit = 5,
     .units = UnitSet::Length, .unitColumn = 2},
    {.control = "TextComment", .row = rows::pol::COMMENT, .typingLimit = 80},
};

// The texture resolution, tested only with the texture look.
const FieldEntry kResolutionTest = {
    .control = "TextTextureReso", .row = rows::pol::TEXTURE, .column = 2, .kind = FieldKind::Number,
    .minimum = 0.1, .maximum = 255, .minimumIncluded = false, .maximumIncluded = false,
    .message = kPolygonResolutionMessage};

Refusal refusalOf(const char *control, const QString &message)
{
    return {QString::fromLatin1(control), message};
}

} // namespace

std::span<const FieldEntry> PolygonFields()
{
    return kPolygonFields;
}

QString PolygonTextureMissingText(const QString &texture)
{
    return QStringLiteral("Texture file: ") + texture + QStringLiteral(" Not Found in FS Folders");
}

// Example: "" becomes "1" and passes. "0.1" and "255" both fail, since both bounds are excluded.
bool PolygonResolutionPasses(QString &resolution)
{
    if (resolution.isEmpty())
        resolution = QStringLiteral("1");
    return CheckField(kResolutionTest, FieldValue{.text = resolution}).ok;
}

// A non-numeric text is returned as typed, so OK shows it unchanged. Only numeric text is replaced
// by the stored integer part.
QString PolygonRangeShown(const QString &range, int unit)
{
    const QString text = range.trimmed().isEmpty() ? QStringLiteral("0") : range;
    if (!IsNumericText(text))
        return text;
    return CheckField(kPolygonRangeField, FieldValue{.text = text, .unit = unit}).stored;
}

// Example: "0" or a text with no leading number is cleared and passes. "0.5" and "85" fail.
bool PolygonLayerPasses(QString &layer)
{
    const double level = ParseNumber(layer);
    if (level == 0) {
        layer.clear();
        return true;
    }
    return level >= 1 && level <= 80;
}

// The entry is built per call because its maximum is the current polygon count.
bool PolygonBasePasses(QString &base, int polygonCount, int own)
{
    if (base.trimmed().isEmpty())
        base = QStringLiteral("1");
    // Tested on the polygon number it stores.
    const FieldEntry field{.control = "TextAltPol", .kind = FieldKind::Number, .read = NumberRead::Numeric,
                           .integer = true, .minimum = 1, .maximum = double(polygonCount)};
    const FieldCheck check = CheckField(field, FieldValue{.text = base});
    // The polygon's own number is compared with the stored form. Example: with 3 polygons and own
    // number 2, the text "2" is refused and "3" passes and is kept.
    if (!check.ok || ParseNumber(check.stored) == own)
        return false;
    base = check.stored;
    return true;
}

namespace editor_rules {

std::vector<Refusal> Polygon(const EditCopy &copy, const RuleContext &context)
{
    std::vector<Refusal> out;
    const PropertyTable &rows = copy.object().rows;

    // The texture look: a polygon with a texture opens with it.
    const QString texture = rows.text(rows::pol::TEXTURE, 1);
    if (!texture.isEmpty()) {
        // Whether the file exists is tested only when the context asks for it. The resolution is
        // tested whenever a texture is set.
        if (context.checkTextures && !context.hasTexture(texture))
            out.push_back(refusalOf("TextTexture", PolygonTextureMissingText(texture)));
        QString resolution = rows.text(rows::pol::TEXTURE, 2);
        if (!PolygonResolutionPasses(resolution))
            out.push_back(refusalOf("TextTextureReso", QString::fromUtf8(kPolygonResolutionMessage)));
    }

    // The table: an empty range reads as 0 before its test (on a copy made
    // only then: the polygon's points are copied with it).
    if (rows.text(rows::pol::RANGE, 1).trimmed().isEmpty()) {
        // A copy is made only when the range is blank, since copying the object copies all its
        // points too.
        EditCopy tidied = copy;
        tidied.object().rows.set(rows::pol::RANGE, 1, Cell(QStringLiteral("0")));
        AddTableRefusals(kPolygonFields, tidied, out);
    } else {
        AddTableRefusals(kPolygonFields, copy, out);
    }

    QString layer = rows.text(rows::pol::LAYER, 1);
    if (!PolygonLayerPasses(layer))
        out.push_back(refusalOf("TextLayer", QString::fromUtf8(kPolygonLayerMessage)));

    // A stored altitude other than 0 raises the polygon onto its base polygon.
    if (ParseNumber(rows.text(rows::pol::ALTITUDE, 1)) != 0) {
        QString base = rows.text(rows::pol::ALTITUDE, 3);
        // Without a document the count is 0, so every base polygon number is out of range.
        const int count = context.doc ? context.doc->count(ObjectKind::Pol) : 0;
        if (!PolygonBasePasses(base, count, copy.number()))
            out.push_back(refusalOf("TextAltPol", QString::fromUtf8(kPolygonBaseMessage)));
    }
    return out;
}

} // namespace editor_rules

} // namespace veldrin
