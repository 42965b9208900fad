/*
 * Edits two kinds of exclusion in one dialog: the legacy rectangle kept in the Scene section's
 * EXCLUSION row, and the flatten and exclude entries kept in the sections' fs2000 settings. The
 * constructor builds both tabs, fills them from the working copy and wires the check boxes that
 * enable each group. The legacy and FS2000 fields are handled by hand rather than through bind:
 * checkMore tests the legacy fields, and writeMore writes both groups after the base class has
 * written its own table. fillDefaults only fills the FS2000 text boxes from the reference point,
 * so nothing reaches the copy until OK.
 */
#include "ExclusionEditor.h"

#include "editors/SectionEditorTables.h"
#include "mapview/session/DesignSession.h"
#include "model/Geo.h"
#include "model/Numbers.h"
#include "model/PropertyRows.h"
#include "model/Units.h"
#include "model/Version.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>

namespace veldrin {

namespace {

constexpr int kExclusionHelp = 330;

// These fields are not bound through bind, because each one's unit box depends on its column:
// column 1 reads the length's unit box and any other column reads the width's.
const std::span<const FieldEntry> kLegacyFields = ExclusionLegacyFields();

// What the legacy rectangle excludes: the bits of EXCLUSION c5.
struct ExcludedBit
{
    // The object name of the check box, used to find it with findChild when filling, switching and
    // writing.
    const char *control;
    const char *english;
    const char *french;
    // Each value is a distinct power of two, so the sum built in writeMore equals a bitwise OR.
    // For example, Visual scenery plus NDB stores 1 + 4 = 5.
    int bit;
};
constexpr ExcludedBit kExcludedBits[] = {{"CheckVisuel", "Visual scenery", "Visuel", 1},
                                         {"CheckVor", "VOR, ILS", "VOR, ILS", 2},
                                         {"CheckNdb", "NDB", "NDB", 4},
                                         {"CheckAtis", "ATIS", "ATIS", 8}};

// Walked with forEachField, so their values are shown, enabled and stored only together with the
// matching check box.
const std::span<const FieldEntry> kFlattenFields = ExclusionFlattenFields();
const std::span<const FieldEntry> kExcludeFields = ExclusionExcludeFields();

// Minutes as "##.##": no leading zero, no trailing zeros, the point kept.
QString minutesText(double minutes)
{
    // For example, 0.5 becomes "0.50", then "0.5", then ".5"; 12 becomes "12.00", then "12." with
    // the point kept; 12.25 stays "12.25".
    QString text = QString::number(minutes, 'f', 2);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.startsWith(QLatin1String("0.")))
        text.remove(0, 1);
    return text;
}

// Any letter other than N, S or E maps to "E", so "W" and also an empty or unknown letter both
// give "E".
QString opposite(const QString &letter)
{
    const QString upper = letter.toUpper();
    if (upper == QLatin1String("N"))
        return QStringLiteral("S");
    if (upper == QLatin1String("S"))
        return QStringLiteral("N");
    if (upper == QLatin1String("E"))
        return QStringLiteral("W");
    return QStringLiteral("E");
}

// The loop over a table of FS2000 fields bound by hand.
template <typename F>
void forEachField(std::span<const FieldEntry> table, QWidget *dialog, F act)
{
    // A table entry with no child of that name is skipped without notice.
    for (const FieldEntry &field : table)
        if (QWidget *w = dialog->findChild<QWidget *>(QString::fromLatin1(field.control)))
            act(field, w);
}

void showField(const FieldEntry &field, QWidget *w, const EditCopy &copy)
{
    // Only line edits and check boxes are filled; a control of any other type is left as it was.
    const FieldValue v = LoadField(field, copy);
    if (auto *edit = qobject_cast<QLineEdit *>(w))
        LoadText(edit, v.text);
    else if (auto *check = qobject_cast<QCheckBox *>(w))
        check->setChecked(v.checked);
}

void storeField(const FieldEntry &field, QWidget *w, EditCopy &copy)
{
    // A control that is neither a line edit nor a check box still reaches StoreField, carrying a
    // default-constructed value.
    FieldValue v;
    if (auto *edit = qobject_cast<QLineEdit *>(w))
        v.text = edit->text();
    else if (auto *check = qobject_cast<QCheckBox *>(w))
        v.checked = check->isChecked();
    StoreField(field, v, copy);
}

} // namespace

QString ExclusionEditor::captionFor()
{
    return QStringLiteral("Veldrin ") + VersionText() + QStringLiteral(" BGL exclusion");
}

QString ExclusionEditor::shiftedText(const QString &hemisphere, double degrees, double minutes, double shift)
{
    // Trimmed and upper-cased so that opposite() recognises the letter.
    QString letter = hemisphere.trimmed().toUpper();
    double value = degrees + minutes / 60.0 + shift;
    // Crossing zero flips the sign and the hemisphere. For example, N 0° 6' shifted by -0.25 gives
    // -0.15, which becomes S 0.15, that is "S0 9.".
    if (value < 0) {
        value = -value;
        letter = opposite(letter);
    }
    // Minutes to two decimals, carried into the degrees.
    const double totalMinutes = std::round(value * 60.0 * 100.0) / 100.0;
    // The small epsilon stops a quotient that lands a hair under a whole number from dropping a
    // degree. For example, 59.999 minutes on 10° rounds to 660.00 minutes, which gives 11 whole
    // degrees.
    const double whole = std::floor(totalMinutes / 60.0 + 1e-9);
    // Clamped at zero so the epsilon above can never leave a tiny negative remainder of minutes.
    const double rest = std::max(0.0, std::round((totalMinutes - whole * 60.0) * 100.0) / 100.0);
    // For example, N, 45°, 30' and a shift of 0.25 give 45.75°, which is 2745 minutes, which
    // splits into 45 degrees and 45 minutes and yields "N45 45.".
    return letter + QString::number(qint64(whole)) + QLatin1Char(' ') + minutesText(rest);
}

ExclusionEditor::ExclusionEditor(const DialogServices &services, EditCopy working, const SectionContext &context,
                                 Commit commit, QWidget *parent)
    : EditorDialog(services, kExclusionHelp, std::move(working), std::move(commit), parent), m_context(context)
{
    const bool fr = french();
    setWindowTitle(captionFor());
    // The error boxes of this editor use this title in place of the default one.
    setErrorTitle(Utf8("Veldrin"));
    const SectionsState &sections = copy().sections();
    const PropertyTable &scene = sections.sections[size_t(Section::Scene)];

    auto *layout = new QVBoxLayout(this);
    m_tabs = Named(new QTabWidget(this), "SSTab1");
    layout->addWidget(m_tabs);

    // ---- the legacy panel
    auto *legacy = new QWidget(m_tabs);
    auto *legacyLayout = new QVBoxLayout(legacy);
    m_exclusion = Named(new QCheckBox(Utf8("Exclusion"), legacy), "CheckExclusion");
    legacyLayout->addWidget(m_exclusion);
    auto *legacyRow = new QHBoxLayout;
    legacyLayout->addLayout(legacyRow);
    auto *area = new QGroupBox(fr ? Utf8("Zone d'exclusion") : Utf8("Exclusion Area"), legacy);
    auto *areaGrid = new QGridLayout(area);
    // Builds one labelled row of the area grid: a four-character box and its unit combo. The combo
    // is returned so the constructor keeps it for reading and switching.
    auto addLength = [&](int row, const QString &caption, const char *name, const char *unitName) {
        auto *edit = ShortLineEdit(area, name, 4);
        SetTypingLimit(edit, 4);
        watchText(edit);
        auto *unit = Named(new QComboBox(area), unitName);
        unit->addItems(UnitItems(UnitSet::Any, fr));
        auto *label = new QLabel(caption, area);
        label->setBuddy(edit);
        areaGrid->addWidget(label, row, 0);
        areaGrid->addWidget(WidgetRow(area, {edit, unit}), row, 1);
        return unit;
    };
    m_lengthUnit = addLength(0, fr ? Utf8("Longueur :") : Utf8("Length :"), "TextLongueur", "ComboLongueur");
    m_widthUnit = addLength(1, fr ? Utf8("Largeur :") : Utf8("Width :"), "TextLargeur", "ComboLargeur");
    areaGrid->setRowStretch(2, 1);
    legacyRow->addWidget(area, 1);
    auto *objects = new QGroupBox(fr ? Utf8("Objets exclus") : Utf8("Objects excluded"), legacy);
    auto *objectsLayout = new QVBoxLayout(objects);
    // Each check box is named after its table entry, so later lookups by that name find it.
    for (const ExcludedBit &b : kExcludedBits)
        objectsLayout->addWidget(Named(new QCheckBox(Utf8(fr ? b.french : b.english), objects), b.control));
    legacyRow->addWidget(objects, 1);
    auto *legacyNote = new QLabel(
        Utf8("Selecting this panel will create an exclusion BGL format file using TORVEX.  This is the way areas were "
          "excluded prior to FS 2000.  In FS2000, entry can be made in the SCENERY.CFG file to exclude default "
          "scenery in selected areas."),
        legacy);
    legacyNote->setWordWrap(true);
    legacyLayout->addWidget(legacyNote);
    legacyLayout->addStretch(1);
    m_tabs->addTab(legacy, Utf8("BGL Exclude File"));

    // ---- the FS2000 panel
    auto *fsPage = new QWidget(m_tabs);
    auto *fsPageLayout = new QVBoxLayout(fsPage);
    auto *fsFrame = new QGroupBox(Utf8("FS 2000 and CFS"), fsPage);
    fsPageLayout->addWidget(fsFrame);
    auto *fsGrid = new QGridLayout(fsFrame);
    m_flatten = Named(new QCheckBox(Utf8("Make Flatten Entry in Scenery.cfg"), fsFrame), "chkFlattenEntry");
    fsGrid->addWidget(m_flatten, 0, 0, 1, 3);
    fsGrid->addWidget(new QLabel(Utf8("Latitude"), fsFrame), 1, 1);
    fsGrid->addWidget(new QLabel(Utf8("Longitude"), fsFrame), 1, 2);
    for (int i = 0; i < 4; ++i) {
        fsGrid->addWidget(new QLabel(Utf8("Corner %1").arg(i + 1), fsFrame), 2 + i, 0);
        fsGrid->addWidget(ShortLineEdit(fsFrame, QStringLiteral("txtLat%1").arg(i).toLatin1().constData(), 11), 2 + i, 1);
        fsGrid->addWidget(ShortLineEdit(fsFrame, QStringLiteral("txtLong%1").arg(i).toLatin1().constData(), 11), 2 + i, 2);
    }
    fsGrid->addWidget(new QLabel(Utf8("Elevation:"), fsFrame), 6, 0);
    fsGrid->addWidget(WidgetRow(fsFrame, {ShortLineEdit(fsFrame, "txtElevation", 8), new QLabel(Utf8("Feet"), fsFrame)}), 6,
                      1, 1, 2);
    auto *flattenNote = new QLabel(
        Utf8("The Flatten elevation must be in feet and should be at or slightly below the scenery elevation."), fsFrame);
    flattenNote->setWordWrap(true);
    fsGrid->addWidget(flattenNote, 7, 0, 1, 3);

    m_exclude = Named(new QCheckBox(Utf8("Make Exclude Entry in Scenery.cfg"), fsFrame), "chkExcludeEntry");
    fsGrid->addWidget(m_exclude, 0, 4, 1, 3);
    fsGrid->addWidget(new QLabel(Utf8("Latitude"), fsFrame), 1, 5);
    fsGrid->addWidget(new QLabel(Utf8("Longitude"), fsFrame), 1, 6);
    const char *const cornerNames[] = {"Upper Left", "Lower Right"};
    for (int i = 0; i < 2; ++i) {
        fsGrid->addWidget(new QLabel(Utf8(cornerNames[i]), fsFrame), 2 + i, 4);
        fsGrid->addWidget(ShortLineEdit(fsFrame, QStringLiteral("txtExLat%1").arg(i).toLatin1().constData(), 11), 2 + i,
                          5);
        fsGrid->addWidget(ShortLineEdit(fsFrame, QStringLiteral("txtExLong%1").arg(i).toLatin1().constData(), 11), 2 + i,
                          6);
    }
    auto *categories = new QGroupBox(Utf8("Exclude Categories"), fsFrame);
    auto *categoryGrid = new QGridLayout(categories);
    categoryGrid->addWidget(Named(new QCheckBox(Utf8("All"), categories), "chkExclAll"), 0, 0);
    categoryGrid->addWidget(Named(new QCheckBox(Utf8("VOR, ILS"), categories), "chkExclVOR"), 0, 1);
    categoryGrid->addWidget(Named(new QCheckBox(Utf8("NDB"), categories), "chkExclNDB"), 1, 0);
    categoryGrid->addWidget(Named(new QCheckBox(Utf8("Objects and Airports"), categories), "chkExclObjects"), 1, 1);
    fsGrid->addWidget(categories, 4, 4, 3, 3);
    fsGrid->setColumnMinimumWidth(3, 16);
    fsPageLayout->addStretch(1);
    m_tabs->addTab(fsPage, Utf8("FS2000 Scenery.cfg"));

    // ---- buttons: "Defaults" is the default button
    auto *buttons = makeButtons();
    m_defaults = buttons->addButton(Utf8("Defaults"), QDialogButtonBox::ActionRole);
    m_defaults->setObjectName(QStringLiteral("cmdDefaults"));
    m_defaults->setAutoDefault(false);
    connect(m_defaults, &QPushButton::clicked, this, [this] { fillDefaults(); });
    setInitialDefault(m_defaults);
    layout->addWidget(buttons);
    // Run only after every FS2000 box exists, so every line edit in the frame is watched.
    for (QLineEdit *edit : fsFrame->findChildren<QLineEdit *>())
        watchText(edit);

    // ---- filling
    const bool exclusion = ExclusionLegacyOn(sections);
    m_exclusion->setChecked(exclusion);
    exclusionSwitched(exclusion);
    if (exclusion) {
        for (const FieldEntry &field : kLegacyFields)
            LoadText(findChild<QLineEdit *>(QString::fromLatin1(field.control)), scene.text(field.row, field.column));
        m_lengthUnit->setCurrentIndex(UnitIndex(UnitSet::Any, scene.text(rows::scene::EXCLUSION, 2)));
        m_widthUnit->setCurrentIndex(UnitIndex(UnitSet::Any, scene.text(rows::scene::EXCLUSION, 4)));
        // Cell 5 holds the excluded objects as bits. For example, 10 checks VOR, ILS (2) and ATIS
        // (8).
        const qint64 bits = scene.cell(rows::scene::EXCLUSION, 5).integer();
        for (const ExcludedBit &b : kExcludedBits)
            findChild<QCheckBox *>(QString::fromLatin1(b.control))->setChecked((bits & b.bit) != 0);
    }
    // Connected after filling; clicked is emitted only on user action, so loading the dialog never
    // marks it changed.
    connect(m_exclusion, &QCheckBox::clicked, this, [this](bool on) {
        exclusionSwitched(on);
        markChanged();
    });

    // Before FS2000 the flatten and exclude boxes and the elevation stay empty, and their check
    // boxes stay unchecked.
    const bool fs2000 = m_context.fs2000OrLater();
    if (fs2000) {
        m_flatten->setChecked(sections.fs2000.flattenFlag != 0);
        m_exclude->setChecked(sections.fs2000.excludeFlag != 0);
        forEachField(kFlattenFields, this, [this](const FieldEntry &f, QWidget *w) { showField(f, w, copy()); });
        forEachField(kExcludeFields, this, [this](const FieldEntry &f, QWidget *w) { showField(f, w, copy()); });
        // Shown with one decimal, the same form writeMore compares against to tell whether the
        // elevation was touched.
        LoadText(findChild<QLineEdit *>(QStringLiteral("txtElevation")),
                 QString::number(sections.fs2000.flatElev, 'f', 1));
    }
    // Before FS2000 the entries are off and cannot be switched on.
    m_flatten->setEnabled(fs2000);
    m_exclude->setEnabled(fs2000);
    // Brings the enabled state of the corner boxes in line with the check boxes. Before FS2000
    // both are unchecked, so every FS2000 box starts disabled.
    followFlatten();
    followExclude();
    connect(m_flatten, &QCheckBox::clicked, this, [this] {
        followFlatten();
        markChanged();
    });
    connect(m_exclude, &QCheckBox::clicked, this, [this] {
        followExclude();
        markChanged();
    });

    // Set before the currentChanged connection, so opening on the legacy tab never raises the
    // warning below.
    m_tabs->setCurrentIndex(fs2000 ? 1 : 0);
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) {
        // Shown each time the user turns to the FS2000 tab while the setting is older than FS2000;
        // the tab still opens.
        if (index == 1 && !m_context.fs2000OrLater())
            tell(MessageIcon::Information, QuestionTitle(),
                 Utf8("WARNING - These Options apply only to FS2000 and CFS.  If you need to change your version of "
                   "Flight Simulator in Veldrin, go to the Options/Preferences dialog."));
    });
}

// Switching off empties the legacy boxes and unchecks the object bits, so a later OK writes
// nothing from them.
void ExclusionEditor::exclusionSwitched(bool on)
{
    for (const FieldEntry &field : kLegacyFields) {
        auto *edit = findChild<QLineEdit *>(QString::fromLatin1(field.control));
        edit->setEnabled(on);
        if (!on)
            edit->clear();
    }
    for (QComboBox *unit : {m_lengthUnit, m_widthUnit}) {
        unit->setEnabled(on);
        // Index -1 blanks the combo while it is off. Switching back on picks the first unit if
        // none is selected, so checkMore and writeMore always read an index of 0 or more.
        unit->setCurrentIndex(on ? std::max(0, unit->currentIndex()) : -1);
    }
    for (const ExcludedBit &b : kExcludedBits) {
        auto *check = findChild<QCheckBox *>(QString::fromLatin1(b.control));
        check->setEnabled(on);
        if (!on)
            check->setChecked(false);
    }
}

// The elevation box is not in kFlattenFields, so it is enabled here by name.
void ExclusionEditor::followFlatten()
{
    const bool on = m_flatten->isChecked();
    forEachField(kFlattenFields, this, [on](const FieldEntry &, QWidget *w) { w->setEnabled(on); });
    findChild<QLineEdit *>(QStringLiteral("txtElevation"))->setEnabled(on);
}

void ExclusionEditor::followExclude()
{
    const bool on = m_exclude->isChecked();
    forEachField(kExcludeFields, this, [on](const FieldEntry &, QWidget *w) { w->setEnabled(on); });
}

// Fills only the FS2000 text boxes; the copy changes only when OK runs writeMore.
void ExclusionEditor::fillDefaults()
{
    // Worked out on copies: the design's cells stay as they are.
    const SectionsState &sections = copy().sections();
    const PropertyTable &scene = sections.sections[size_t(Section::Scene)];
    const ReferencePoint reference = ComputeReferencePoint(sections.sections[size_t(Section::Reference)], 1.0);
    // h is half of cell 3 of the PAYSAGE row, so the rectangle spans that many degrees, centred on
    // the reference point.
    const double h = scene.number(rows::scene::PAYSAGE, 3) / 2.0;
    const GeoAngle &lat = reference.latitude;
    const GeoAngle &lon = reference.longitude;
    // A positive h moves away from the equator or the meridian and -h moves toward it, whatever
    // the hemisphere. For example, N45° 30' with h = 0.25 gives "N45 45." here and "N45 15."
    // below.
    const QString north = shiftedText(lat.hemisphere, lat.degrees, lat.decimalMinutes(), h);
    const QString south = shiftedText(lat.hemisphere, lat.degrees, lat.decimalMinutes(), -h);
    const QString east = shiftedText(lon.hemisphere, lon.degrees, lon.decimalMinutes(), h);
    const QString west = shiftedText(lon.hemisphere, lon.degrees, lon.decimalMinutes(), -h);
    auto put = [this](const char *name, const QString &text) {
        LoadText(findChild<QLineEdit *>(QString::fromLatin1(name)), text);
    };
    // Exclude corner 0 takes both far values and corner 1 both near values. The four flatten
    // corners then go round the rectangle: far/far, far/near, near/near, near/far.
    put("txtExLat0", north);
    put("txtExLong0", east);
    put("txtExLat1", south);
    put("txtExLong1", west);
    put("txtLat0", north);
    put("txtLong0", east);
    put("txtLat1", north);
    put("txtLong1", west);
    put("txtLat2", south);
    put("txtLong2", west);
    put("txtLat3", south);
    put("txtLong3", east);

    Cell elevation = scene.cell(rows::scene::ALTITUDE, 1);
    const double feet = ToFeet(elevation, scene.cell(rows::scene::ALTITUDE, 2));
    // A positive elevation shows one decimal, for example 512 feet as "512.0"; zero or a negative
    // value goes through FormatNumber.
    put("txtElevation", feet > 0 ? QString::number(feet, 'f', 1) : FormatNumber(feet));
}

// Nothing is tested while the exclusion is off. Fields are tested in table order and the first
// failure stops the check.
bool ExclusionEditor::checkMore()
{
    if (!m_exclusion->isChecked())
        return true;
    for (const FieldEntry &field : kLegacyFields) {
        auto *edit = findChild<QLineEdit *>(QString::fromLatin1(field.control));
        FieldValue v;
        v.text = edit->text();
        // Clamped at zero as a guard; exclusionSwitched already keeps the index at 0 or more while
        // the exclusion is on.
        v.unit = std::max(0, (field.column == 1 ? m_lengthUnit : m_widthUnit)->currentIndex());
        const FieldCheck check = CheckField(field, v);
        if (!check.ok) {
            // The field at fault is shown before it takes the focus.
            m_tabs->setCurrentIndex(0);
            return refuse(edit, Utf8(field.message), errorTitle());
        }
        // The normalised text goes back into the box, so writeMore, which runs after this check,
        // stores the tested form.
        LoadText(edit, check.stored);
    }
    return true;
}

// Runs after the table's writes. The legacy row is either written in full or blanked in cells 1 to
// 5.
void ExclusionEditor::writeMore(EditCopy &working)
{
    SectionsState &sections = working.sections();
    PropertyTable &scene = sections.sections[size_t(Section::Scene)];
    if (m_exclusion->isChecked()) {
        for (const FieldEntry &field : kLegacyFields) {
            FieldValue v;
            v.text = findChild<QLineEdit *>(QString::fromLatin1(field.control))->text();
            v.unit = std::max(0, (field.column == 1 ? m_lengthUnit : m_widthUnit)->currentIndex());
            StoreField(field, v, working);
        }
        int bits = 0;
        for (const ExcludedBit &b : kExcludedBits)
            if (findChild<QCheckBox *>(QString::fromLatin1(b.control))->isChecked())
                bits += b.bit;
        // For example, Visual scenery and ATIS checked store "9".
        scene.set(rows::scene::EXCLUSION, 5, QString::number(bits));
    } else {
        // Blanking cells 1 to 5 drops the lengths, their units and the object bits together.
        for (int c = 1; c <= 5; ++c)
            scene.set(rows::scene::EXCLUSION, c, QString());
    }

    Fs2000Settings &fs = sections.fs2000;
    // Each flag is always written, but its fields are stored only when it is on, so an unchecked
    // entry keeps its old corners in the copy.
    fs.excludeFlag = m_exclude->isChecked() ? 1 : 0;
    if (m_exclude->isChecked())
        forEachField(kExcludeFields, this, [&working](const FieldEntry &f, QWidget *w) { storeField(f, w, working); });
    fs.flattenFlag = m_flatten->isChecked() ? 1 : 0;
    if (m_flatten->isChecked()) {
        forEachField(kFlattenFields, this, [&working](const FieldEntry &f, QWidget *w) { storeField(f, w, working); });
        // For example, a stored 123.456 is shown as "123.5"; if the box is untouched it parses to
        // 123.5, the texts match, and 123.456 is kept.
        const double elevation = ParseNumber(findChild<QLineEdit *>(QStringLiteral("txtElevation"))->text());
        // An untouched elevation keeps the value it showed rounded.
        if (QString::number(fs.flatElev, 'f', 1) != QString::number(elevation, 'f', 1))
            fs.flatElev = elevation;
    }
}

// A modal run on a copy of the session's sections; accepting commits one change named by
// captionFor and returns true.
bool OpenExclusionEditor(const DialogServices &services, DesignSession &session, QWidget *parent)
{
    ExclusionEditor dialog(services, EditCopy::ofSections(session.document()), SectionContextOf(session),
                           SessionCommit(session, ExclusionEditor::captionFor()), parent);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace veldrin
