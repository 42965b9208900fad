/*
 * Runs the 3D object editor's OK tests on plain texts, so the dialog and the design check give the
 * same refusals. Object3dOpeningTexts turns an object's rows into the texts the dialog opens with,
 * and its TYPE decides the class: a catalogue entry's class, or a macro file otherwise.
 * CheckObject3dOk then tests those texts in OK's order with fixed FieldEntry tests through
 * CheckField. It rewrites each passing number into its stored form and collects the refusals,
 * stopping at the first unless `all` is set. editor_rules::Object3d chains the two, with English
 * messages and the context's file lookup.
 */
#include "ObjectEditor3dRules.h"

#include "model/Catalogue.h"
#include "model/Numbers.h"
#include "model/PropertyRows.h"

#include <QDir>

#include <cmath>

namespace veldrin {

namespace {

using namespace rows::p3d;
namespace c = object3d_controls;

// Length and width are typed as up to four digits; the messages name 1000
// tenths of mm, but the fields have always taken what they can hold.
constexpr double kMaximumSide = 9999;

// Each is tested on the value it stores: an integer field on its integer
// part, a range in metres with its unit.
const FieldEntry kLengthTest{.control = c::kLength, .kind = FieldKind::Number, .integer = true,
                             .minimum = 1, .maximum = kMaximumSide};
const FieldEntry kWidthTest{.control = c::kWidth, .kind = FieldKind::Number, .integer = true,
                            .minimum = 1, .maximum = kMaximumSide};
// Shared by the floor height and the total height.
const FieldEntry kHeightTest{.control = c::kFloor, .kind = FieldKind::Number, .integer = true,
                             .minimum = 1, .maximum = 1000};
// The only test here without `integer`, so a scale keeps its decimals when stored. It serves both
// the catalogue scale and the macro file's scale.
const FieldEntry kScaleTest{.control = c::kScale, .kind = FieldKind::Number, .minimum = 0.01, .maximum = 99};
const FieldEntry kHeadingTest{.control = c::kHeading, .kind = FieldKind::Number, .integer = true,
                              .minimum = 0, .maximum = 359};
// The range is tested in metres with its unit, whose word sits in column 2. For example, 60 km is
// 60000 m and is refused.
const FieldEntry kRangeTest{.control = c::kRange, .kind = FieldKind::Number, .integer = true, .minimum = 100,
                            .maximum = 50000, .units = UnitSet::Any, .unitColumn = 2};

// Picks the message in the dialog's language; both literals are UTF-8.
QString words(bool french, const char *englishText, const char *frenchText)
{
    return QString::fromUtf8(french ? frenchText : englishText);
}

} // namespace

QString Object3dIntegerPart(double value)
{
    // trunc drops the fraction toward zero: 7.9 gives the text of 7 and -7.9 that of -7. Infinity,
    // NaN and a zero whole part all give 0, so -0.4 gives "0" rather than a negative zero.
    const double whole = std::trunc(value);
    return FormatNumber(std::isfinite(whole) && whole != 0 ? whole : 0.0);
}

void CheckObject3dOk(Object3dOkTexts &t, bool fr, const std::function<bool(const QString &path)> &fileFound,
                     bool all, std::vector<Refusal> &out)
{
    // A refusal sets `stopped` only when `all` is false. Each step returns as soon as a test fails
    // with it set, so with `all` true every test runs and every refusal is kept.
    bool stopped = false;
    // Tests a number on the value it will store, and shows that value.
    auto test = [&](QString &text, const char *control, const FieldEntry &field, const QString &message,
                    int unit = 0) {
        // CheckField gets the typed text with its unit item and returns in `stored` the text that
        // will be kept. That text replaces the typed one only on a pass, so a refused field keeps
        // what was typed.
        const FieldCheck check = CheckField(field, FieldValue{.text = text, .unit = unit});
        if (!check.ok) {
            out.push_back({QString::fromLatin1(control), message});
            stopped = !all;
            return false;
        }
        text = check.stored;
        return true;
    };
    // For refusals that come from no FieldEntry: the order of the two heights and a missing macro
    // file.
    auto refused = [&](const char *control, const QString &message) {
        out.push_back({QString::fromLatin1(control), message});
        stopped = !all;
    };

    // Only a built-in shape has sizes. Length, width and floor are always tested for it; the total
    // height is tested only for entries that have two heights.
    if (t.typeClass == 1) {
        if (!test(t.length, c::kLength, kLengthTest,
                  words(fr, "Length must be numeric, greater than zero and less than 1000 tenths of mm.",
                        "La longueur doit être numérique et comprise entre 1 et 1000 dixièmes de mm."))
            && stopped)
            return;
        if (!test(t.width, c::kWidth, kWidthTest,
                  words(fr, "Width must be numeric, greater than zero and less than 1000 tenths of mm.",
                        "La largeur doit être numérique et comprise entre 1 et 1000 dixièmes de mm."))
            && stopped)
            return;
        const bool floorPasses =
            test(t.floor, c::kFloor, kHeightTest,
                 words(fr, "Height must be numeric, greater than zero and less than 1000 meters.",
                       "La Hauteur doit être numérique et comprise entre 1 et 1000 mètres."));
        if (!floorPasses && stopped)
            return;
        // Entries 2 and 4 have one height; the opening texts leave their total empty too, and here
        // it is cleared rather than tested.
        if (t.entry == 2 || t.entry == 4) {
            t.total.clear();
        } else {
            const bool totalPasses =
                test(t.total, c::kTotal, kHeightTest,
                     words(fr, "Height must be numeric, greater than zero and less than 1000 meters.",
                           "La hauteur doit être numérique et comprise entre 1 et 1000 mètres."));
            if (!totalPasses && stopped)
                return;
            // Compared only when the total passed. The floor is compared even when its own test
            // failed (with `all` true), through ParseNumber of its typed text. For example, a
            // floor of 12 and a total of 10 refuse the total.
            if (totalPasses && ParseNumber(t.floor) > ParseNumber(t.total)) {
                refused(c::kTotal, words(fr, "Total height must be greater than stair height.",
                                         "La hauteur totale doit être supérieure à la hauteur de l'étage."));
                if (stopped)
                    return;
            }
        }
    } else {
        t.length.clear();
        t.width.clear();
        t.floor.clear();
        t.total.clear();
    }
    // The catalogue scale is tested only for class 2; class 3 tests the macro file's own scale
    // below.
    if (t.typeClass == 2
        && !test(t.scale, c::kScale, kScaleTest,
                 words(fr, "Scale must be numeric, greater than zero and less than 99.",
                       "La Taille doit être numérique et comprise entre 0,01 et 99."))
        && stopped)
        return;
    if (t.typeClass == 3) {
        // The English text quotes the scale as typed; the French one does not.
        const QString message = fr ? QString::fromUtf8("La Taille doit être numérique et comprise entre 0,01 et 99.")
                                   : QStringLiteral("Scale (") + t.userScale
                                         + QStringLiteral(") must be numeric, greater than zero and less than 99.");
        if (!test(t.userScale, c::kUserScale, kScaleTest, message) && stopped)
            return;
        // The leading "@" is kept on the path, and the file test uses the path after it. With no
        // `fileFound` function every macro file is refused.
        if (!t.path.startsWith(u'@'))
            t.path.prepend(u'@');
        const QString path = t.path.mid(1);
        if (!fileFound || !fileFound(path)) {
            refused(c::kPath, path + words(fr, " : this file doesn't exist.", " : ce fichier n'existe pas."));
            if (stopped)
                return;
        }
    }
    // The heading as typed, quoted in both messages.
    const QString heading = t.heading;
    if (!test(t.heading, c::kHeading, kHeadingTest,
              fr ? QString::fromUtf8("L'orientation (") + heading
                       + QString::fromUtf8(") doit être numérique et comprise entre 0 et 359 degrès.")
                 : QStringLiteral("Bad Heading Entered: ") + heading
                       + QStringLiteral(",  Heading must be numeric, greater or equal than zero and less than 360 degrees."))
        && stopped)
        return;
    // An empty range becomes 0, which is under the 100-metre minimum in any unit, so an empty
    // range is refused.
    if (t.range.isEmpty())
        t.range = QStringLiteral("0");
    // The unit item goes with the text, so the test and the stored integer use the typed unit.
    if (!test(t.range, c::kRange, kRangeTest,
              words(fr, "Range must be numeric, greater or equal than 100 meters and less than 50 km.",
                    "La portée visuelle doit être numérique et comprise entre 100 mètres et 50 km."),
              t.rangeUnit)
        && stopped)
        return;
    // The altitude has no test and adds no refusal; it is only cut to its whole part, e.g. 152.7
    // becomes 152. It is reached only when no earlier test stopped the run.
    t.altitude = Object3dIntegerPart(ParseNumber(t.altitude));
}

Object3dOkTexts Object3dOpeningTexts(const PropertyTable &rows, const QString &designFolder)
{
    Object3dOkTexts t;
    const QString type = rows.text(TYPE, 1);
    // A TYPE starting with "@" skips the catalogue. A TYPE not found there also keeps the
    // defaults: class 3 and entry -1.
    if (!type.startsWith(u'@')) {
        if (const std::optional<int> entry = FindCatalogueEntry(type)) {
            t.entry = *entry;
            // The entry's objectClass decides which rows are read below.
            t.typeClass = Catalogue().entries[size_t(*entry)].objectClass;
        }
    }
    switch (t.typeClass) {
    case 1:
        t.length = rows.text(LONGUEUR, 1);
        t.width = rows.text(LARGEUR, 1);
        t.floor = rows.text(HAUTEUR, 1);
        // Hangars 1 and 3 have one height.
        if (t.entry != 2 && t.entry != 4)
            t.total = rows.text(HAUTEUR, 3);
        break;
    case 2: {
        const QString scale = rows.text(TAILLE, 1);
        // An empty scale opens as 1.
        t.scale = scale.isEmpty() ? QStringLiteral("1") : scale;
        break;
    }
    default: {
        // Any class other than 1 or 2 is taken as a macro file, with the entry reset to -1.
        t.typeClass = 3;
        t.entry = -1;
        // A relative path is taken from the design's folder.
        QString path = type.mid(1).trimmed();
        // A path with a drive letter (a colon as its second character) or starting with a
        // backslash is kept as given, whether or not QDir counts it as absolute.
        const bool windowsAbsolute = (path.size() > 1 && path.at(1) == u':') || path.startsWith(u'\\');
        if (!QDir::isAbsolutePath(path) && !windowsAbsolute)
            path = QDir(designFolder).filePath(path);
        t.path = path;
        // The macro file's scale opens with two decimals, e.g. 1.5 opens as "1.50".
        t.userScale = QString::number(ParseNumber(rows.text(TAILLE, 1)), 'f', 2);
        break;
    }
    }
    t.heading = rows.text(ORIENTATION, 1);
    t.range = rows.text(RANGE, 1);
    // The unit word in column 2 gives the range's unit item.
    t.rangeUnit = UnitIndex(UnitSet::Any, rows.text(RANGE, 2));
    t.altitude = rows.text(ALTITUDE, 1);
    return t;
}

namespace editor_rules {

std::vector<Refusal> Object3d(const EditCopy &copy, const RuleContext &context)
{
    // The stored rows are opened as the dialog would open them; a relative macro path is already
    // joined to the design folder here.
    Object3dOkTexts texts = Object3dOpeningTexts(copy.object().rows, context.designFolder);
    std::vector<Refusal> out;
    // English messages, with `all` set so every refusal is listed. The rewritten texts are then
    // dropped with `texts`.
    CheckObject3dOk(texts, false, [&context](const QString &path) { return context.exists(path); }, true, out);
    return out;
}

} // namespace editor_rules

} // namespace veldrin
