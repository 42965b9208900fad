#include "RunwayEditor.h"

#include "RunwayOptionDialogs.h"
#include "RunwayPlaneDialog.h"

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

constexpr ChoiceItem kSides[] = {
    {"", "", nullptr}, {"R", "Right", nullptr}, {"L", "Left", nullptr}, {"C", "Center", nullptr},
};

constexpr ChoiceItem kSurfaces[] = {
    {"0", "Dirt", "Terre", "TERRE"},       {"1", "Concrete", "Beton", "BETON"},
    {"2", "Asphalt", "Goudron", "GOUDRON"}, {"3", "Grass", "Herbe", "HERBE"},
    {"4", "Coral", nullptr},               {"5", "Gravel", nullptr},
    {"6", "Tar and Chip", nullptr},        {"7", "Steel Mats", nullptr},
    {"8", "Snow", nullptr},
};

// The lights written as codes; a stored 2 is the high intensity border.
constexpr ChoiceItem kLights[] = {
    {"0", "None", nullptr},
    {"1", "Border line, med intensity", nullptr},
    {"3", "Border line, high intensity", nullptr, "2"},
    {"4", "Centerline", nullptr},
    {"5", "Centerline & Border line, med int", nullptr},
    {"7", "Centerline & Border line, high int", nullptr},
};

// The seven markings of TYPE c1, one character each.
constexpr const char *kMarkings[] = {
    "Distance markers each 150 meters", "Id numbers", "Centerline", "Distance markers each 300 meters",
    "Touchdown markers", "Threshold markers", "Border lines",
};
constexpr const char *kMarkingControls[] = {
    "CheckType1_0", "CheckType1_1", "CheckType1_2", "CheckType1_3", "CheckType1_4", "CheckType1_5", "CheckType1_6",
};

constexpr FieldEntry marking(int i)
{
    return {.control = kMarkingControls[i], .row = rows::pis::TYPE, .column = 1, .kind = FieldKind::Check,
            .check = CheckForm::Character, .position = i, .on = '1', .off = '0'};
}

// OK tests length, width, heading and ID in this order.
constexpr FieldEntry kRunwayFields[] = {
    {.control = "TextLongueur", .row = rows::pis::LONGUEUR, .kind = FieldKind::Number, .typingLimit = 5,
     .minimum = 5, .maximum = 7620, .minimumIncluded = false, .maximumIncluded = false, .units = UnitSet::Length,
     .unitColumn = 2, .message = "Length must be numeric, greater than 5 and less than 7620 meters (FS limits)."},
    {.control = "TextLargeur", .row = rows::pis::LARGEUR, .kind = FieldKind::Number, .typingLimit = 4,
     .minimum = 5, .maximum = 175, .minimumIncluded = false, .maximumIncluded = false, .units = UnitSet::Length,
     .unitColumn = 2, .message = "Width must be numeric, greater than 5 and less than 175 meters (FS limits)."},
    {.control = "TextOrientation", .row = rows::pis::CAP, .kind = FieldKind::Number, .typingLimit = 3,
     .minimum = 0, .maximum = 359,
     .message = "Heading must be numeric, greater or equal than zero and less than 360 degrees."},
    {.control = "TextId1", .row = rows::pis::ID, .kind = FieldKind::Number, .typingLimit = 2, .minimum = 1,
     .maximum = 36, .message = "Runway ID must be numeric, greater or equal than 01 and less or equal than 36."},
    {.control = "ComboId2", .row = rows::pis::ID, .column = 2, .kind = FieldKind::Choice, .choices = kSides,
     .otherItem = 0},
    {.control = "ComboSurface", .row = rows::pis::SURFACE, .kind = FieldKind::Choice, .choices = kSurfaces},
    {.control = "ComboType2", .row = rows::pis::TYPE, .column = 2, .kind = FieldKind::Choice, .choices = kLights,
     .otherItem = 0},
    marking(0), marking(1), marking(2), marking(3), marking(4), marking(5), marking(6),
    {.control = "TextComment", .row = rows::pis::COMMENT, .typingLimit = 80},
};

struct OptionButton
{
    const char *english;
    const char *french;
};
constexpr OptionButton kOptionButtons[] = {
    {"&Threshold", "&Threshold"}, {"&Approach", "&Signal"}, {"IL&S", "IL&S"}, {"&Om/Mm/Im", "&Om/Mm/Im"},
    {"&VASI", "&VASI"},           {"&PAPI", "&PAPI"},       {"&T-VASI", "&T-VASI"}, {"&Plane", "&Dynamic"},
};
constexpr RunwayOption kOptionOrder[] = {
    RunwayOption::Threshold, RunwayOption::Approach, RunwayOption::Ils, RunwayOption::Markers,
    RunwayOption::Vasi, RunwayOption::Papi, RunwayOption::TVasi,
};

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
                   + QString::number(copy().number()));
    const bool fr = french();
    QDialogButtonBox *buttons = makeButtons();

    auto named = [](QWidget *w, const char *name) {
        w->setObjectName(QString::fromLatin1(name));
        return w;
    };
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
        boxes[i] = static_cast<QCheckBox *>(named(new QCheckBox(QString::fromLatin1(kMarkings[i]), this),
                                                  kMarkingControls[i]));
        markingList->addWidget(boxes[i]);
    }

    auto *options = new QVBoxLayout;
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

    bindTable(kRunwayFields);

    // The ID shows its "00" form.
    LoadText(m_id, RunwayEndsOf(m_id->text()).end1);
    // Distance markers each 150 m and each 300 m exclude each other, also
    // when both come checked from the row.
    if (boxes[0]->isChecked())
        boxes[3]->setChecked(false);
    connect(boxes[0], &QCheckBox::toggled, boxes[3], [b = boxes[3]](bool on) {
        if (on)
            b->setChecked(false);
    });
    connect(boxes[3], &QCheckBox::toggled, boxes[0], [b = boxes[0]](bool on) {
        if (on)
            b->setChecked(false);
    });
    connect(m_heading, &QLineEdit::textEdited, this, &RunwayEditor::headingEdited);
    m_id->installEventFilter(this);
}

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
    LoadText(m_id, twoDigitId(RunwayIdForHeading(ParseNumber(text))));
}

bool RunwayEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_id && event->type() == QEvent::FocusOut)
        LoadText(m_id, RunwayEndsOf(m_id->text()).end1);
    return EditorDialog::eventFilter(watched, event);
}

void RunwayEditor::openOption(int index)
{
    bool changed = false;
    if (index < int(std::size(kOptionOrder))) {
        changed = OpenRunwayOption(kOptionOrder[index], services(), copy(), ends(), this);
    } else {
        RunwayPlaneDialog plane(services(), m_fsVersion, copy(), [this](const EditCopy &c) { copy() = c; }, this);
        changed = plane.exec() == QDialog::Accepted;
    }
    if (changed && okButton())
        markChanged();
}

bool OpenRunwayEditor(const DialogServices &services, DesignSession &session, int number, QWidget *parent)
{
    const SceneryDocument &doc = session.document();
    EditCopy copy = EditCopy::ofObjectAndSections(doc, ObjectKind::Pis, number);
    const PropertyTable &rows = copy.object().rows;
    const GeoPosition centre = LocalToGeo(rows.number(rows::POSX, 1), rows.number(rows::POSY, 1),
                                          DocumentReference(doc));
    RunwayEditor editor(services, session.preferences().FSVersion, std::move(copy),
                        SessionCommit(session, QStringLiteral("Runway %1").arg(number)), centre.latitudeLetter,
                        centre.longitudeLetter, parent);
    return editor.exec() == QDialog::Accepted;
}

} // namespace veldrin
