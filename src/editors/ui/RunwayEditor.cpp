/*
 * Builds the runway dialog: the size fields, seven marking boxes, eight option buttons, a comment
 * and the read-only centre position, then binds all fields to the runway's rows through
 * RunwayEditorFields. The heading and the ID are linked: each typed numeric heading rewrites the
 * ID, and leaving the ID field reformats it with RunwayIdShown. Every option button opens a dialog
 * on the same working copy that copy() returns; when that dialog is accepted it replaces the copy
 * and this dialog is marked changed, so nothing reaches the document until this dialog's own
 * commit. OpenRunwayEditor builds the copy, works out the centre and runs the dialog modally.
 */
#include "RunwayEditor.h"

#include "RunwayOptionDialogs.h"
#include "RunwayPlaneDialog.h"

#include "editors/RunwayEditorTables.h"
#include "mapview/SceneGeometry.h"
#include "mapview/session/DesignSession.h"
#include "model/Geo.h"
#include "model/Numbers.h"
#include "model/Version.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace veldrin {

namespace {

// The seven markings of TYPE c1, one character each.
constexpr const char *kMarkings[] = {
    "Distance markers each 150 meters", "Id numbers", "Centerline", "Distance markers each 300 meters",
    "Touchdown markers", "Threshold markers", "Border lines",
};

// The English and French captions of one option button; the & marks the shortcut letter. Entries
// are read by the same index as m_options, so the table must hold OptionCount entries.
struct OptionButton
{
    const char *english;
    const char *french;
};
constexpr OptionButton kOptionButtons[] = {
    {"&Threshold", "&Threshold"}, {"&Approach", "&Signal"}, {"IL&S", "IL&S"}, {"&Om/Mm/Im", "&Om/Mm/Im"},
    {"&VASI", "&VASI"},           {"&PAPI", "&PAPI"},       {"&T-VASI", "&T-VASI"}, {"&Plane", "&Dynamic"},
};

// Pads to at least two digits with zeros: 9 gives "09", 27 stays "27", and 100 stays "100" because
// the width is only a minimum.
QString twoDigitId(int id)
{
    return QStringLiteral("%1").arg(id, 2, 10, QLatin1Char('0'));
}

} // namespace

RunwayEditor::RunwayEditor(const DialogServices &services, int fsVersion, EditCopy working, Commit commit,
                           const QString &latitude, const QString &longitude, QWidget *parent)
    : EditorDialog(services, 740, std::move(working), std::move(commit), parent), m_fsVersion(fsVersion)
{
    setObjectName(QStringLiteral("frmPis"));
    setWindowTitle(QStringLiteral("Veldrin ") + VersionText() + QStringLiteral(" Runway ")
                   + CaptionNumber(copy().number()));
    const bool fr = french();
    QDialogButtonBox *buttons = makeButtons();

    // Returns the widget as a plain QWidget, which is why the callers below cast it back to its
    // own type.
    auto named = [](QWidget *w, const char *name) {
        w->setObjectName(QString::fromLatin1(name));
        return w;
    };
    // The maximum width is the width of '0' times (chars + 3) plus 12 pixels; with 5 chars and a
    // 7-pixel digit that is 7 * 8 + 12 = 68 pixels.
    auto edit = [&](const char *name, int chars) {
        auto *e = static_cast<QLineEdit *>(named(new QLineEdit(this), name));
        e->setMaximumWidth(e->fontMetrics().horizontalAdvance(QLatin1Char('0')) * (chars + 3) + 12);
        return e;
    };

    auto *sizes = new QFormLayout;
    sizes->addRow(QStringLiteral("&Length :"),
                  WidgetRow(this, {edit("TextLongueur", 5), named(new QComboBox(this), "TextLongueur.unit")}));
    sizes->addRow(QStringLiteral("&Width :"),
                  WidgetRow(this, {edit("TextLargeur", 4), named(new QComboBox(this), "TextLargeur.unit")}));
    m_heading = edit("TextOrientation", 3);
    sizes->addRow(fr ? QStringLiteral("&Orientation :") : QStringLiteral("&Heading :"),
                  WidgetRow(this, {m_heading, new QLabel(QStringLiteral("deg Magnetic"), this)}));
    m_id = edit("TextId1", 2);
    sizes->addRow(QStringLiteral("&ID :"), WidgetRow(this, {m_id, named(new QComboBox(this), "ComboId2")}));
    sizes->addRow(QStringLiteral("S&urface :"), named(new QComboBox(this), "ComboSurface"));
    sizes->addRow(QStringLiteral("Li&ghts :"), named(new QComboBox(this), "ComboType2"));

    auto *markings = new QGroupBox(this);
    auto *markingList = new QVBoxLayout(markings);
    std::array<QCheckBox *, 7> boxes{};
    for (size_t i = 0; i < boxes.size(); ++i) {
        // Caption and object name come from two tables by the same index, so kMarkings and
        // kRunwayMarkingControls must list the seven markings in the same order.
        boxes[i] = static_cast<QCheckBox *>(named(new QCheckBox(QString::fromLatin1(kMarkings[i]), this),
                                                  kRunwayMarkingControls[i]));
        markingList->addWidget(boxes[i]);
    }

    auto *options = new QVBoxLayout;
    // The index i is what openOption receives: indexes below the size of kRunwayOptions open an
    // option dialog, the last one opens the plane dialog.
    for (int i = 0; i < OptionCount; ++i) {
        m_options[size_t(i)] = new QPushButton(
            QString::fromUtf8(fr ? kOptionButtons[i].french : kOptionButtons[i].english), this);
        m_options[size_t(i)]->setObjectName(QStringLiteral("CommandOption%1").arg(i + 1));
        m_options[size_t(i)]->setAutoDefault(false);
        options->addWidget(m_options[size_t(i)]);
        connect(m_options[size_t(i)], &QPushButton::clicked, this, [this, i] { openOption(i); });
    }
    // The design has one dynamic plane; it is edited from runway 1.
    m_options[OptionCount - 1]->setVisible(copy().number() == 1);
    options->addStretch(1);

    auto *comment = new QGroupBox(fr ? QStringLiteral("Description") : QStringLiteral("Comment"), this);
    auto *commentLayout = new QVBoxLayout(comment);
    commentLayout->addWidget(named(new QLineEdit(this), "TextComment"));

    auto *position = new QFormLayout;
    auto *lat = static_cast<QLineEdit *>(named(new QLineEdit(latitude, this), "txtLatitude"));
    auto *lon = static_cast<QLineEdit *>(named(new QLineEdit(longitude, this), "txtLongitude"));
    lat->setReadOnly(true);
    lon->setReadOnly(true);
    position->addRow(QStringLiteral("Ctr Latitude:"), lat);
    position->addRow(QStringLiteral("Ctr Longitude:"), lon);

    auto *left = new QVBoxLayout;
    left->addLayout(sizes);
    left->addWidget(markings);
    auto *top = new QHBoxLayout;
    top->addLayout(left, 1);
    top->addLayout(options);
    auto *main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addWidget(comment);
    main->addLayout(position);
    main->addWidget(buttons);

    // Must come after all fields exist; the lines below read the ID text and the marking boxes as
    // the rows loaded them.
    bindTable(RunwayEditorFields());

    // The ID shows its "00" form.
    LoadText(m_id, RunwayIdShown(m_id->text()));
    // Distance markers each 150 m and each 300 m exclude each other, also
    // when both come checked from the row.
    if (boxes[0]->isChecked())
        boxes[3]->setChecked(false);
    // Unchecking the other box emits its toggled(false), which its own handler ignores, so the
    // pair cannot bounce back and forth.
    connect(boxes[0], &QCheckBox::toggled, boxes[3], [b = boxes[3]](bool on) {
        if (on)
            b->setChecked(false);
    });
    connect(boxes[3], &QCheckBox::toggled, boxes[0], [b = boxes[0]](bool on) {
        if (on)
            b->setChecked(false);
    });
    // textEdited fires only on typing, not on LoadText, so rewriting the ID here never re-enters
    // this handler.
    connect(m_heading, &QLineEdit::textEdited, this, &RunwayEditor::headingEdited);
    // Lets eventFilter reformat the ID when the field loses focus.
    m_id->installEventFilter(this);
}

// Read from the ID as typed now, so option dialogs opened after an ID edit show the new end
// numbers.
RunwayEnds RunwayEditor::ends() const
{
    return RunwayEndsOf(m_id->text());
}

void RunwayEditor::headingEdited()
{
    const QString text = m_heading->text();
    // Nothing to follow while the heading is being cleared or is no number.
    if (text.trimmed().isEmpty() || !IsNumericText(text))
        return;
    // Whatever number RunwayIdForHeading gives is padded to two digits before it replaces the ID,
    // overwriting any ID typed by hand.
    LoadText(m_id, twoDigitId(RunwayIdForHeading(ParseNumber(text))));
}

bool RunwayEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_id && event->type() == QEvent::FocusOut)
        LoadText(m_id, RunwayIdShown(m_id->text()));
    // The event is always passed on, so the focus change itself still happens.
    return EditorDialog::eventFilter(watched, event);
}

void RunwayEditor::openOption(int index)
{
    bool changed = false;
    if (index < int(std::size(kRunwayOptions))) {
        // The option dialog gets copy() by reference and writes it back only when accepted; Cancel
        // leaves it as it was.
        changed = OpenRunwayOption(kRunwayOptions[index], services(), copy(), ends(), this);
    } else {
        RunwayPlaneDialog plane(services(), m_fsVersion, copy(), [this](const EditCopy &c) { copy() = c; }, this);
        changed = plane.exec() == QDialog::Accepted;
    }
    // A dialog without an OK button is not marked changed even when an option dialog was accepted.
    if (changed && okButton())
        markChanged();
}

bool OpenRunwayEditor(const DialogServices &services, DesignSession &session, int number, QWidget *parent)
{
    const SceneryDocument &doc = session.document();
    EditCopy copy = EditCopy::ofObjectAndSections(doc, ObjectKind::Pis, number);
    const PropertyTable &rows = copy.object().rows;
    // The centre is stored as local coordinates in column 1 of POSX and POSY and converted against
    // the document's reference point to letter form for display.
    const GeoPosition centre = LocalToGeo(rows.number(rows::POSX, 1), rows.number(rows::POSY, 1),
                                          DocumentReference(doc));
    RunwayEditor editor(services, session.preferences().FSVersion, std::move(copy),
                        SessionCommit(session, QStringLiteral("Runway %1").arg(number)), centre.latitudeLetter,
                        centre.longitudeLetter, parent);
    // True only when the runway dialog itself is accepted; its commit is labelled with the runway
    // number.
    return editor.exec() == QDialog::Accepted;
}

} // namespace veldrin
