/*
 * Runs the option dialogs of a runway on a private working copy of its rows. RunwayOptionDialog
 * lays out numbered parts in columns, each part a panel with an optional check box that enables
 * it; subclasses build, fill, check, clear and write each part through virtual hooks, and build
 * drives the first three when the subclass constructor calls it. On OK, acceptRequested checks
 * every enabled part, stops at the first refusal, then clears the rows of all parts, writes the
 * enabled ones and hands the copy to the commit callback. MakeRunwayOption picks the subclass for
 * an option, and OpenRunwayOption runs it so that only an accepted dialog changes the caller's
 * copy.
 */
#include "RunwayOptionDialogs.h"

#include "editors/EditorFields.h"
#include "model/Numbers.h"
#include "model/PropertyRows.h"
#include "model/Units.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <array>

namespace veldrin {

namespace {

// Title given to refuse when a refusal asks for it; otherwise an empty title is passed.
const QString kPlainTitle = QStringLiteral("Veldrin");

// Both texts are read as UTF-8, so the French captions may hold accented letters.
QString tr2(bool french, const char *english, const char *frenchText)
{
    return QString::fromUtf8(french ? frenchText : english);
}

// A length typed with a unit box.
LengthText lengthOf(const QLineEdit *edit, const QComboBox *unit)
{
    // The unit travels as the combo's index, which is -1 when nothing is chosen; it becomes a word
    // only when written, through UnitWordOf.
    return {edit->text(), unit->currentIndex()};
}

void showLength(QLineEdit *edit, QComboBox *unit, const LengthText &length)
{
    LoadText(edit, length.text);
    // An index of -1 leaves the unit box blank.
    unit->setCurrentIndex(length.unit);
}

void fillUnitBox(QComboBox *box, UnitSet units, bool french)
{
    // The item order must match the indexes UnitWordOf and the shown lengths use for the same
    // UnitSet.
    box->addItems(UnitItems(units, french));
}

} // namespace

// ---------------------------------------------------------------------------
// The shared pattern

RunwayOptionDialog::RunwayOptionDialog(const DialogServices &services, int helpTopic, const QString &caption,
                                       EditCopy working, Commit commit, RunwayEnds ends, QWidget *parent)
    : DialogBase(services, helpTopic, parent), m_working(std::move(working)), m_commit(std::move(commit)),
      m_ends(std::move(ends))
{
    setWindowTitle(caption);
    // The buttons exist before the fields, so that typing makes OK the default.
    m_buttons = makeButtons();
}

// End 0 gives the first end number and any other value the second, for example "Rwy 09 :" or
// "Piste 27 :".
QString RunwayOptionDialog::endCaption(int end) const
{
    const QString number = end == 0 ? m_ends.end1 : m_ends.end2;
    return (french() ? QStringLiteral("Piste ") : QStringLiteral("Rwy ")) + number + QStringLiteral(" :");
}

// Must be called from the subclass constructor, not from this base, so that the buildPart,
// startsChecked and fillPart calls reach the subclass overrides.
void RunwayOptionDialog::build(const std::vector<PartLayout> &parts, const QStringList &columnTitles)
{
    auto *main = new QVBoxLayout(this);
    auto *columnsRow = new QHBoxLayout;
    main->addLayout(columnsRow);
    std::vector<QVBoxLayout *> columns;
    int columnCount = 0;
    for (const PartLayout &p : parts)
        columnCount = std::max(columnCount, p.column + 1);
    for (int c = 0; c < columnCount; ++c) {
        QWidget *frame;
        // Columns with a title get a titled group box; columns beyond the titles get a bare frame.
        if (c < columnTitles.size()) {
            auto *group = new QGroupBox(columnTitles[c], this);
            group->setObjectName(QStringLiteral("Column%1").arg(c + 1));
            frame = group;
        } else {
            frame = new QWidget(this);
        }
        auto *column = new QVBoxLayout(frame);
        columns.push_back(column);
        columnsRow->addWidget(frame);
    }
    m_parts.resize(parts.size());
    for (size_t i = 0; i < parts.size(); ++i) {
        QVBoxLayout *column = columns[size_t(parts[i].column)];
        Part &part = m_parts[i];
        // A part with an empty check caption gets no box and is always enabled and written.
        if (!parts[i].checkCaption.isEmpty()) {
            part.box = new QCheckBox(parts[i].checkCaption, this);
            part.box->setObjectName(QStringLiteral("CheckPart%1").arg(i + 1));
            column->addWidget(part.box);
        }
        part.panel = new QWidget(this);
        part.panel->setObjectName(QStringLiteral("Part%1").arg(i + 1));
        auto *form = new QFormLayout(part.panel);
        // A panel under a check box is indented 20 pixels so it reads as belonging to that box.
        form->setContentsMargins(part.box ? 20 : 0, 0, 0, 6);
        buildPart(int(i), form);
        column->addWidget(part.panel);
    }
    for (QVBoxLayout *column : columns)
        column->addStretch(1);
    // Runs after every panel exists; setChecked emits nothing when the box is already unchecked,
    // so setPartChecked is called directly to set each panel's state and fill it.
    for (size_t i = 0; i < m_parts.size(); ++i) {
        const int part = int(i);
        if (QCheckBox *box = m_parts[i].box) {
            const bool on = startsChecked(part);
            box->setChecked(on);
            setPartChecked(part, on);
            // Connected only after the first state is set, so the initial fill is not repeated.
            connect(box, &QCheckBox::toggled, this, [this, part](bool on) { setPartChecked(part, on); });
        } else {
            fillPart(part);
        }
    }
    // The buttons, made in the constructor, are placed last below the columns.
    main->addWidget(m_buttons);
}

// Checking a part reloads its fields from the working copy, which is unchanged until OK, so
// anything typed before unchecking is lost.
void RunwayOptionDialog::setPartChecked(int part, bool on)
{
    QWidget *panel = m_parts[size_t(part)].panel;
    panel->setEnabled(on);
    if (on) {
        fillPart(part);
        return;
    }
    // Unchecking empties every field on the panel, including the ILS flag boxes, so a later
    // recheck starts from the stored rows.
    for (QLineEdit *edit : panel->findChildren<QLineEdit *>())
        edit->clear();
    for (QComboBox *combo : panel->findChildren<QComboBox *>())
        combo->setCurrentIndex(-1);
    for (QCheckBox *check : panel->findChildren<QCheckBox *>())
        check->setChecked(false);
}

// A part without a check box always counts as checked.
bool RunwayOptionDialog::checked(int part) const
{
    const QCheckBox *box = m_parts[size_t(part)].box;
    return !box || box->isChecked();
}

// Only the first refusal is shown. Its field number indexes the listed widgets in their order; a
// negative or out-of-range number gives no field to point at. With no refusals it returns true,
// otherwise whatever refuse returns.
bool RunwayOptionDialog::refuseFirst(const OptionRefusals &refusals, std::initializer_list<QWidget *> fields)
{
    if (refusals.empty())
        return true;
    const OptionRefusal &first = refusals.front();
    QWidget *field = first.field >= 0 && size_t(first.field) < fields.size() ? fields.begin()[first.field] : nullptr;
    return refuse(field, QString::fromUtf8(first.message), first.plainTitle ? kPlainTitle : QString());
}

QLineEdit *RunwayOptionDialog::lineEdit(int typingLimit, const char *name)
{
    auto *edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(name));
    SetTypingLimit(edit, typingLimit);
    // The minimum width is max(limit, 3) + 2 digit widths, capped at 26: a limit of 24 gives 26, a
    // limit of 2 gives 5.
    const int chars = std::max(typingLimit, 3) + 2;
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('0')) * std::min(chars, 26));
    // Short numbers keep a field of their size.
    if (typingLimit <= 6)
        edit->setMaximumWidth(edit->minimumWidth() + 12);
    watchText(edit);
    return edit;
}

// Three separate passes: all checks come first, so a refusal leaves the working copy untouched;
// every part is cleared, including unchecked ones, so an unchecked part leaves its rows emptied;
// only then are checked parts written.
void RunwayOptionDialog::acceptRequested()
{
    for (int part = 0; part < partCount(); ++part)
        if (checked(part) && !checkPart(part))
            return;
    for (int part = 0; part < partCount(); ++part)
        clearPart(part);
    for (int part = 0; part < partCount(); ++part)
        if (checked(part))
            writePart(part);
    // The commit receives the whole working copy; without a commit callback the dialog still
    // closes as accepted.
    if (m_commit)
        m_commit(m_working);
    accept();
}

namespace {

// ---------------------------------------------------------------------------
// Thresholds: a displaced threshold and a stopway per end.

class ThresholdDialog final : public RunwayOptionDialog
{
public:
    ThresholdDialog(const DialogServices &s, EditCopy working, Commit commit, const RunwayEnds &ends, QWidget *parent)
        : RunwayOptionDialog(s, 741, tr2(s.french(), "Runway threshold", "Seuil de piste"), std::move(working),
                             std::move(commit), ends, parent)
    {
        // Two boxed parts, one per end, each in its own column.
        build({{endCaption(0), 0}, {endCaption(1), 1}});
    }

private:
    struct Fields
    {
        QLineEdit *displaced = nullptr;
        QComboBox *displacedUnit = nullptr;
        QLineEdit *stopway = nullptr;
        QComboBox *stopwayUnit = nullptr;
    };
    std::array<Fields, 2> m_f;

    static int row(int end) { return ThresholdRow(end); }

    void buildPart(int end, QFormLayout *form) override
    {
        Fields &f = m_f[size_t(end)];
        f.displaced = lineEdit(4, end == 0 ? "TextDecale1" : "TextDecale2");
        f.displacedUnit = new QComboBox(this);
        f.displacedUnit->setObjectName(QString::fromLatin1(end == 0 ? "ComboDecale1" : "ComboDecale2"));
        fillUnitBox(f.displacedUnit, UnitSet::Length, french());
        f.stopway = lineEdit(4, end == 0 ? "TextStopway1" : "TextStopway2");
        f.stopwayUnit = new QComboBox(this);
        f.stopwayUnit->setObjectName(QString::fromLatin1(end == 0 ? "ComboStopway1" : "ComboStopway2"));
        fillUnitBox(f.stopwayUnit, UnitSet::Length, french());
        form->addRow(tr2(french(), "Displaced threshold :", "Seuil décalé :"),
                     WidgetRow(this, {f.displaced, f.displacedUnit}, false));
        form->addRow(tr2(french(), "Stopway :", "Seuil interdit :"), WidgetRow(this, {f.stopway, f.stopwayUnit}, false));
    }
    // Whether an end starts checked is read from its row by ThresholdPartOn.
    bool startsChecked(int end) const override { return ThresholdPartOn(rows(), end); }
    void fillPart(int end) override
    {
        const Fields &f = m_f[size_t(end)];
        const ThresholdPart shown = ThresholdPartShown(rows(), end);
        showLength(f.displaced, f.displacedUnit, shown.displaced);
        showLength(f.stopway, f.stopwayUnit, shown.stopway);
    }
    bool checkPart(int end) override
    {
        const Fields &f = m_f[size_t(end)];
        const ThresholdPart part{lengthOf(f.displaced, f.displacedUnit), lengthOf(f.stopway, f.stopwayUnit)};
        // Refusal field 0 points at the displaced threshold, field 1 at the stopway.
        return refuseFirst(ThresholdPartRefusals(part), {f.displaced, f.stopway});
    }
    void clearPart(int end) override { rows().clearRow(row(end)); }
    // Column 1 takes a kind: 1 for a displaced threshold, 2 for a stopway, 3 for both; displaced
    // "300" with stopway "0" gives 1. With neither, nothing is written and the row stays cleared
    // even though the end is checked.
    void writePart(int end) override
    {
        const Fields &f = m_f[size_t(end)];
        const bool displaced = ParseNumber(f.displaced->text()) != 0;
        const bool stopway = ParseNumber(f.stopway->text()) != 0;
        const int kind = (displaced ? 1 : 0) + (stopway ? 2 : 0);
        if (kind == 0)
            return;
        const int r = row(end);
        rows().set(r, 1, QString::number(kind));
        // With only a stopway (kind 2) an empty displaced field is still written as "0" so columns
        // 2 and 3 are filled before the stopway's.
        const QString displacedText = f.displaced->text().trimmed().isEmpty() ? QStringLiteral("0") : f.displaced->text();
        rows().set(r, 2, displacedText);
        rows().set(r, 3, UnitWordOf(UnitSet::Length, f.displacedUnit->currentIndex()));
        // Without a stopway, columns 4 and 5 stay empty from clearPart.
        if (stopway) {
            rows().set(r, 4, f.stopway->text());
            rows().set(r, 5, UnitWordOf(UnitSet::Length, f.stopwayUnit->currentIndex()));
        }
    }
};

// ---------------------------------------------------------------------------
// Approach and threshold lights: both ends always edited.

const char *const kApproachItems[] = {"none", "Flash", "MALSR", "MALSF", "ALSF-1", "ALSF-2", "Strobes",
                                      "ICAOIII-1", "ICAOIII-2"};
// The stored words, in the same order as the combo items; a row whose word matches none shows item
// 0.
const char *const kApproachWords[] = {"NON", "FLASH", "MALSR", "MALSF", "ALSF-1", "ALSF-2", "STROBES",
                                      "ICAOIII-1", "ICAOIII-2"};

class ApproachDialog final : public RunwayOptionDialog
{
public:
    ApproachDialog(const DialogServices &s, EditCopy working, Commit commit, const RunwayEnds &ends, QWidget *parent)
        : RunwayOptionDialog(s, 744, tr2(s.french(), "Approach lights", "Rampe d'approche"), std::move(working),
                             std::move(commit), ends, parent)
    {
        // Parts without check captions, so both ends are always written; the end captions title
        // the columns instead.
        build({{QString(), 0}, {QString(), 1}}, {endCaption(0), endCaption(1)});
    }

private:
    struct Fields
    {
        QComboBox *threshold = nullptr;
        QComboBox *approach = nullptr;
        QLineEdit *strobes = nullptr;
    };
    std::array<Fields, 2> m_f;

    static int row(int end) { return ApproachRow(end); }

    void buildPart(int end, QFormLayout *form) override
    {
        Fields &f = m_f[size_t(end)];
        f.threshold = new QComboBox(this);
        f.threshold->setObjectName(QStringLiteral("ComboSeuil%1").arg(end + 1));
        f.threshold->addItems({QStringLiteral("none"), QStringLiteral("Red/Green"), QStringLiteral("REIL Flashing")});
        f.approach = new QComboBox(this);
        f.approach->setObjectName(QStringLiteral("ComboRampe%1").arg(end + 1));
        for (const char *item : kApproachItems)
            f.approach->addItem(QString::fromLatin1(item));
        f.strobes = lineEdit(2, end == 0 ? "TextStrobes1" : "TextStrobes2");
        form->addRow(QStringLiteral("Threshold Lights"), f.threshold);
        form->addRow(tr2(french(), "App. lights", "Rampe"), f.approach);
        form->addRow(QStringLiteral("Strobes"), WidgetRow(this, {f.strobes}));
    }
    void fillPart(int end) override
    {
        const Fields &f = m_f[size_t(end)];
        const QString approach = rows().text(row(end), 2).trimmed().toUpper();
        int item = 0;
        // The loop starts at 1, so item 0 is both the "none" word and the fallback for an unknown
        // word.
        for (int i = 1; i < int(std::size(kApproachWords)); ++i)
            if (approach == QLatin1String(kApproachWords[i]))
                item = i;
        f.approach->setCurrentIndex(item);
        const QString threshold = rows().text(row(end), 1).trimmed().toUpper();
        // Column 1 "OUI" shows REIL flashing, "RG" shows red and green, anything else none; the
        // match ignores case and spaces.
        f.threshold->setCurrentIndex(threshold == u"OUI" ? 2 : threshold == u"RG" ? 1 : 0);
        LoadText(f.strobes, ApproachStrobesShown(rows(), end));
    }
    bool checkPart(int end) override
    {
        QLineEdit *strobes = m_f[size_t(end)].strobes;
        // Only the strobe count is checked; both combos always hold a valid choice.
        return refuseFirst(ApproachPartRefusals(strobes->text()), {strobes});
    }
    void clearPart(int end) override { rows().clearRow(row(end)); }
    void writePart(int end) override
    {
        const Fields &f = m_f[size_t(end)];
        // A blank combo (index -1) is written as its first item.
        const int approach = std::max(0, f.approach->currentIndex());
        const int threshold = std::max(0, f.threshold->currentIndex());
        // With approach lights the threshold always has its red and green lights.
        const QString lights = threshold == 2 ? QStringLiteral("OUI")
                             : threshold == 1 || approach != 0 ? QStringLiteral("RG")
                                                               : QStringLiteral("NON");
        rows().set(row(end), 1, lights);
        rows().set(row(end), 2, QString::fromLatin1(kApproachWords[approach]));
        rows().set(row(end), 3, f.strobes->text());
    }
};

// ---------------------------------------------------------------------------
// ILS

struct IlsFlag
{
    const char *control;
    const char *english;
    const char *french;
    const char *word;
};
// Each checked flag writes its word into column 7 plus its position, so the four flags own columns
// 7 to 10.
const IlsFlag kIlsFlags[] = {
    {"CheckNoDme", "Without DME", "Sans DME", "NODME"},
    {"CheckNoLoc", "Without Loc", "Sans Loc", "NOLOC"},
    {"CheckNoGlide", "Without Glide", "Sans Glide", "NOGLIDE"},
    {"CheckDmeLoc", "DME at Loc", "DME sur Loc", "DMELOC"},
};

class IlsDialog final : public RunwayOptionDialog
{
public:
    IlsDialog(const DialogServices &s, EditCopy working, Commit commit, const RunwayEnds &ends, QWidget *parent)
        : RunwayOptionDialog(s, 742, QStringLiteral("ILS"), std::move(working), std::move(commit), ends, parent)
    {
        build({{endCaption(0), 0}, {endCaption(1), 1}});
    }

private:
    struct Fields
    {
        QLineEdit *frequency = nullptr;
        QLineEdit *angle = nullptr;
        QLineEdit *range = nullptr;
        QComboBox *rangeUnit = nullptr;
        QLineEdit *ident = nullptr;
        QLineEdit *name = nullptr;
        std::array<QCheckBox *, 4> flags{};
    };
    std::array<Fields, 2> m_f;

    static int row(int end) { return IlsRow(end); }
    // Each end owns two rows: the ILS row and a separate range row.
    static int rangeRow(int end) { return IlsRangeRow(end); }

    void buildPart(int end, QFormLayout *form) override
    {
        Fields &f = m_f[size_t(end)];
        const QString n = QString::number(end + 1);
        f.frequency = lineEdit(6, end == 0 ? "TextFrequence1" : "TextFrequence2");
        f.angle = lineEdit(end == 0 ? 5 : 3, end == 0 ? "TextAngle1" : "TextAngle2");
        f.range = lineEdit(4, end == 0 ? "TextRange1" : "TextRange2");
        f.rangeUnit = new QComboBox(this);
        f.rangeUnit->setObjectName(QStringLiteral("ComboRange") + n);
        fillUnitBox(f.rangeUnit, UnitSet::Range, french());
        f.ident = lineEdit(5, end == 0 ? "TextId1" : "TextId2");
        f.name = lineEdit(24, end == 0 ? "TextNom1" : "TextNom2");
        form->addRow(tr2(french(), "Frequency", "Fréquence"),
                     WidgetRow(this, {f.frequency, new QLabel(QStringLiteral("Mhz"), this)}));
        form->addRow(tr2(french(), "Glide ang.", "Angle "),
                     WidgetRow(this, {f.angle, new QLabel(QStringLiteral("deg."), this)}));
        form->addRow(tr2(french(), "Range", "Portée"), WidgetRow(this, {f.range, f.rangeUnit}, false));
        auto *idRow = new QWidget(this);
        auto *idLayout = new QHBoxLayout(idRow);
        idLayout->setContentsMargins(0, 0, 0, 0);
        idLayout->addWidget(f.ident, 1);
        idLayout->addWidget(f.name, 4);
        // The doubled && shows a single & in the label.
        form->addRow(tr2(french(), "ID and name", "Indicatif && nom :"), idRow);
        for (size_t i = 0; i < std::size(kIlsFlags); ++i) {
            f.flags[i] = new QCheckBox(tr2(french(), kIlsFlags[i].english, kIlsFlags[i].french), this);
            f.flags[i]->setObjectName(QString::fromLatin1(kIlsFlags[i].control) + n);
            form->addRow(QString(), f.flags[i]);
        }
    }
    bool startsChecked(int end) const override { return IlsPartOn(rows(), end); }
    void fillPart(int end) override
    {
        const Fields &f = m_f[size_t(end)];
        const int r = row(end);
        const IlsPart shown = IlsPartShown(rows(), end);
        LoadText(f.frequency, shown.frequency);
        LoadText(f.angle, shown.angle);
        showLength(f.range, f.rangeUnit, shown.range);
        LoadText(f.ident, shown.ident);
        LoadText(f.name, shown.name);
        for (size_t i = 0; i < std::size(kIlsFlags); ++i) {
            bool on = false;
            // A flag is on when its word appears in any of columns 7 to 10, in any case, not only
            // in its own column.
            for (int c = 7; c <= 10; ++c)
                on = on || rows().text(r, c).trimmed().toUpper() == QLatin1String(kIlsFlags[i].word);
            f.flags[i]->setChecked(on);
        }
    }
    bool checkPart(int end) override
    {
        const Fields &f = m_f[size_t(end)];
        // The field order here and in refuseFirst below is the order in which refusal field
        // numbers count.
        IlsPart part{f.frequency->text(), f.angle->text(), lengthOf(f.range, f.rangeUnit), f.ident->text(),
                     f.name->text()};
        // TidyIlsPart may rewrite the typed values before they are tested.
        TidyIlsPart(part);
        const OptionRefusals refusals = IlsPartRefusals(part);
        // The angle is tidied once the frequency has passed.
        if (part.angle != f.angle->text() && (refusals.empty() || refusals.front().field != IlsFrequency))
            LoadText(f.angle, part.angle);
        return refuseFirst(refusals, {f.frequency, f.angle, f.range, f.ident, f.name});
    }
    void clearPart(int end) override
    {
        rows().clearRow(row(end));
        rows().clearRow(rangeRow(end));
    }
    void writePart(int end) override
    {
        const Fields &f = m_f[size_t(end)];
        const int r = row(end);
        rows().set(r, 1, f.frequency->text());
        rows().set(r, 2, QStringLiteral("MHZ"));
        rows().set(r, 3, f.angle->text());
        rows().set(r, 4, QStringLiteral("D"));
        rows().set(r, 5, f.ident->text());
        rows().set(r, 6, f.name->text());
        for (size_t i = 0; i < std::size(kIlsFlags); ++i)
            rows().set(r, 7 + int(i), f.flags[i]->isChecked() ? QString::fromLatin1(kIlsFlags[i].word) : QString());
        // The range goes to the end's second row, with the unit word of its Range set.
        rows().set(rangeRow(end), 1, f.range->text());
        rows().set(rangeRow(end), 2, UnitWordOf(UnitSet::Range, f.rangeUnit->currentIndex()));
    }
};

// ---------------------------------------------------------------------------
// Marker beacons: three per end, each with its own box.

const char *const kMarkerNames[] = {"IM", "MM", "OM"};

class MarkersDialog final : public RunwayOptionDialog
{
public:
    MarkersDialog(const DialogServices &s, EditCopy working, Commit commit, const RunwayEnds &ends, QWidget *parent)
        : RunwayOptionDialog(s, 745, QStringLiteral("Markers"), std::move(working), std::move(commit), ends, parent)
    {
        std::vector<PartLayout> parts;
        // Six parts: i % 3 gives IM, MM, OM and i / 3 the end, so parts 0 to 2 fill column 0 and
        // parts 3 to 5 column 1.
        for (int i = 0; i < 6; ++i)
            parts.push_back({QString::fromLatin1(kMarkerNames[i % 3]), i / 3});
        // The French titles name the start and end rather than the runway numbers.
        const QStringList titles = french() ? QStringList{QStringLiteral("Début :"), QStringLiteral("Fin :")}
                                            : QStringList{endCaption(0), endCaption(1)};
        build(parts, titles);
    }

private:
    std::array<QLineEdit *, 6> m_distance{};
    std::array<QComboBox *, 6> m_unit{};

    void buildPart(int part, QFormLayout *form) override
    {
        // Parts are named TextDistance1 to TextDistance6 in part order.
        const QByteArray name = "TextDistance" + QByteArray::number(part + 1);
        m_distance[size_t(part)] = lineEdit(4, name.constData());
        m_unit[size_t(part)] = new QComboBox(this);
        m_unit[size_t(part)]->setObjectName(QStringLiteral("ComboDistance%1").arg(part + 1));
        fillUnitBox(m_unit[size_t(part)], UnitSet::Range, french());
        form->addRow(WidgetRow(this, {m_distance[size_t(part)], m_unit[size_t(part)]}, false));
    }
    bool startsChecked(int part) const override { return MarkerPartOn(rows(), part); }
    void fillPart(int part) override
    {
        showLength(m_distance[size_t(part)], m_unit[size_t(part)], MarkerPartShown(rows(), part));
    }
    bool checkPart(int part) override
    {
        const LengthText distance = lengthOf(m_distance[size_t(part)], m_unit[size_t(part)]);
        return refuseFirst(MarkerPartRefusals(distance), {m_distance[size_t(part)]});
    }
    // Unlike the other dialogs, an unchecked marker keeps its row with a distance of "0" and no
    // unit rather than an emptied row.
    void clearPart(int part) override
    {
        rows().set(MarkerRow(part), 1, QStringLiteral("0"));
        rows().set(MarkerRow(part), 2, QString());
    }
    void writePart(int part) override
    {
        rows().set(MarkerRow(part), 1, m_distance[size_t(part)]->text());
        rows().set(MarkerRow(part), 2, UnitWordOf(UnitSet::Range, m_unit[size_t(part)]->currentIndex()));
    }
};

// ---------------------------------------------------------------------------
// VASI, PAPI and T-VASI: a type and a glide angle per end.

class SlopeLightsDialog final : public RunwayOptionDialog
{
public:
    // The lights are held by reference, so the SlopeLights passed in must outlive the dialog.
    SlopeLightsDialog(const SlopeLights &lights, const DialogServices &s, EditCopy working, Commit commit,
                      const RunwayEnds &ends, QWidget *parent)
        : RunwayOptionDialog(s, 743, QString::fromLatin1(lights.caption), std::move(working), std::move(commit), ends,
                             parent),
          m_lights(lights)
    {
        build({{endCaption(0), 0}, {endCaption(1), 1}});
    }

private:
    const SlopeLights &m_lights;
    std::array<QComboBox *, 2> m_type{};
    std::array<QLineEdit *, 2> m_angle{};

    // The row depends on the kind of lights as well as the end.
    int row(int end) const { return SlopeRow(m_lights, end); }

    void buildPart(int end, QFormLayout *form) override
    {
        m_type[size_t(end)] = new QComboBox(this);
        m_type[size_t(end)]->setObjectName(QStringLiteral("ComboType%1").arg(end + 1));
        // Null entries in the item list are skipped and add no combo item.
        for (const char *item : m_lights.items)
            if (item)
                m_type[size_t(end)]->addItem(QString::fromLatin1(item));
        m_angle[size_t(end)] = lineEdit(3, end == 0 ? "TextAngle1" : "TextAngle2");
        form->addRow(QStringLiteral("Type"), m_type[size_t(end)]);
        form->addRow(QStringLiteral("Angle"),
                     WidgetRow(this, {m_angle[size_t(end)], new QLabel(QStringLiteral("deg."), this)}));
    }
    bool startsChecked(int end) const override { return SlopePartOn(m_lights, rows(), end); }
    void fillPart(int end) override
    {
        const QString c1 = rows().text(row(end), 1).trimmed();
        int item = 0;
        // The matching code's position becomes the combo index; a column 1 that matches no code
        // shows item 0.
        for (size_t i = 0; i < m_lights.codes.size(); ++i)
            if (m_lights.codes[i] && c1 == QLatin1String(m_lights.codes[i]))
                item = int(i);
        m_type[size_t(end)]->setCurrentIndex(item);
        LoadText(m_angle[size_t(end)], SlopeAngleShown(m_lights, rows(), end));
    }
    bool checkPart(int end) override
    {
        QLineEdit *angle = m_angle[size_t(end)];
        return refuseFirst(SlopePartRefusals(m_lights, angle->text()), {angle});
    }
    void clearPart(int end) override { rows().clearRow(row(end)); }
    // Writes the chosen code to column 1 and the angle to the column this kind of lights names;
    // lights with bars also get "B" in column 2 and "D" in column 4.
    void writePart(int end) override
    {
        const int item = std::max(0, m_type[size_t(end)]->currentIndex());
        rows().set(row(end), 1, QString::fromLatin1(m_lights.codes[size_t(item)]));
        rows().set(row(end), m_lights.angleColumn, m_angle[size_t(end)]->text());
        if (m_lights.bars) {
            rows().set(row(end), 2, QStringLiteral("B"));
            rows().set(row(end), 4, QStringLiteral("D"));
        }
    }
};

} // namespace

// Each option maps to its dialog; a value outside the enum gives nullptr.
std::unique_ptr<RunwayOptionDialog> MakeRunwayOption(RunwayOption option, const DialogServices &services,
                                                     EditCopy working, RunwayOptionDialog::Commit commit,
                                                     const RunwayEnds &ends, QWidget *parent)
{
    switch (option) {
    case RunwayOption::Threshold:
        return std::make_unique<ThresholdDialog>(services, std::move(working), std::move(commit), ends, parent);
    case RunwayOption::Approach:
        return std::make_unique<ApproachDialog>(services, std::move(working), std::move(commit), ends, parent);
    case RunwayOption::Ils:
        return std::make_unique<IlsDialog>(services, std::move(working), std::move(commit), ends, parent);
    case RunwayOption::Markers:
        return std::make_unique<MarkersDialog>(services, std::move(working), std::move(commit), ends, parent);
    case RunwayOption::Vasi:
        return std::make_unique<SlopeLightsDialog>(SlopeLightsOf(option), services, std::move(working), std::move(commit), ends, parent);
    case RunwayOption::Papi:
        return std::make_unique<SlopeLightsDialog>(SlopeLightsOf(option), services, std::move(working), std::move(commit), ends, parent);
    case RunwayOption::TVasi:
        return std::make_unique<SlopeLightsDialog>(SlopeLightsOf(option), services, std::move(working), std::move(commit), ends,
                                                   parent);
    }
    return nullptr;
}

bool OpenRunwayOption(RunwayOption option, const DialogServices &services, EditCopy &working,
                      const RunwayEnds &ends, QWidget *parent)
{
    // The dialog gets its own copy of working; the commit writes it back only when OK is accepted,
    // so Cancel leaves the caller's copy as it was.
    auto dialog = MakeRunwayOption(option, services, working, [&working](const EditCopy &c) { working = c; }, ends,
                                   parent);
    // True only when a dialog was made and accepted.
    return dialog && dialog->exec() == QDialog::Accepted;
}

} // namespace veldrin
