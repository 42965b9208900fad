/*
 * Implements the modal dialog that edits one 3D object of a scenery design as a catalogue shape
 * (class 1), a catalogue macro (class 2) or a user macro file (class 3). The constructor builds
 * the type area, the catalogue parameters, the user panel and the shared fields, then classifies
 * the stored TYPE and calls setUpClass, which shows only the controls of that class and loads them
 * from the working copy. In the user panel, twenty numbered boxes are filled partly from the
 * shared fields by slots such as updateRangeBoxes and updateAltitudeBox, and partly from the macro
 * description read from the file. On OK, checkMore validates and normalises the texts through
 * CheckObject3dOk, and writeMore puts them back into the copy's rows. The commit built by
 * Object3dCommit then applies the copy to the document inside one undoable change and reclassifies
 * the object. The flag m_settingUp stops updateRealSize while a class is being set up, so the size
 * line is computed once, after every field has been loaded.
 */
#include "ObjectEditor3d.h"

#include "CatalogueParameterBoxes.h"

#include "designfile/MacroFile.h"
#include "designfile/MacroPath.h"
#include "editors/EditorFields.h"
#include "editors/ObjectEditor3dRules.h"
#include "generator/BuildPipeline.h"
#include "mapview/SceneGeometry.h"
#include "mapview/session/DesignSession.h"
#include "model/Catalogue.h"
#include "model/Numbers.h"
#include "model/ProcessRunner.h"
#include "model/PropertyRows.h"
#include "model/Units.h"
#include "model/Version.h"
#include "settings/Preferences.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

namespace veldrin {

namespace {

using namespace rows::p3d;

// Language codes compared with m_language in text(); any other value gives the English words.
constexpr int kFrench = 1;
constexpr int kPortuguese = 5;

// The fields the base binds: they have no test of their own.
const FieldEntry kBoundFields[] = {
    {.control = "FrameDetail", .row = DETAIL, .kind = FieldKind::Density},
    {.control = "TextComment", .row = COMMENT, .typingLimit = 80},
};

// One caption in three languages; text() falls back to the English one when the translation
// pointer is null.
struct Words
{
    const char *english;
    const char *french;
    const char *portuguese;
};

// The index of each entry is the density number written to box %12. It also selects which
// DensityWords entry loadCommonFields compares with the stored DETAIL text.
constexpr Words kDensityWords[] = {
    {"Very sparse", "Très clairsemé", "Muito baixo"}, {"Sparse", "Clairsemé", "Baixo"},
    {"Normal", "Normal", "Normal"},                   {"Dense", "Dense", "Alto"},
    {"Very dense", "Très dense", "Muito alto"},
};

// Both unit combos are filled in this order, and their item indexes are what UnitIndex returns and
// what UnitWordOf takes when the unit is written back.
constexpr Words kUnitWords[] = {
    {"Meters", "Mètres", "Metros"},
    {"Feet", "Pieds", "Pés"},
    {"Kilometers", "Kilomètres", "Quilômetros"},
    {"Nautical miles", "Miles nautiques", "Milhas náuticas"},
};

// The computed boxes of the user panel (index from 0 for %1) and their labels.
constexpr const char *kStandardLabels[ObjectEditor3d::kUserParameters] = {
    "Latitude", "Longitude", "Range", "Scale", "Orientation", nullptr, nullptr, nullptr, nullptr, "V1",
    "Altitude (m)", "Detail Level", "NOT USED", "V2", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
};
// The typed boxes: %6 to %9 and %15 to %20, in the order of the macro's ten
// parameters.
constexpr int kTypedBoxes[10] = {5, 6, 7, 8, 14, 15, 16, 17, 18, 19};

// Zero-based indexes into m_userParams: the box labelled %n has index n − 1, so kRangeBoxKm (2) is
// the box shown as %3.
constexpr int kRangeBoxKm = 2;      // %3
constexpr int kScaleBox = 3;        // %4
constexpr int kHeadingBox = 4;      // %5
constexpr int kRangeBoxMetres = 9;  // %10
constexpr int kAltitudeBox = 10;    // %11
constexpr int kDensityBox = 11;     // %12
constexpr int kV2Label = 12;        // %13
constexpr int kV2Box = 13;          // %14
constexpr int kFirstExtraBox = 14;  // %15

// Gives the whole-number text used by boxes that show counts rather than measures, such as V2 and
// the heading box.
QString integerPart(double value)
{
    return Object3dIntegerPart(value);
}

// "#0.00"
QString twoDecimals(double value)
{
    // Example: 1.5 gives "1.50" and 0.333 gives "0.33".
    return QString::number(value, 'f', 2);
}

// The class and catalogue entry of a TYPE text, without converting anything:
// a text that names no catalogue entry counts as a macro file.
std::pair<int, int> classify(const QString &type)
{
    // A TYPE that starts with '@' names a user macro file and is never looked up in the catalogue.
    if (!type.startsWith(u'@')) {
        if (const std::optional<int> entry = FindCatalogueEntry(type))
            return {Catalogue().entries[size_t(*entry)].objectClass, *entry};
    }
    // Used both for '@' paths and for names the catalogue does not know, so an unknown name opens
    // the dialog in the user-macro class with no entry.
    return {3, -1};
}

// A missing pointer counts as a default MacroDescription, so a null cache and a default
// description compare equal.
bool sameDescription(const std::shared_ptr<const MacroDescription> &a,
                     const std::shared_ptr<const MacroDescription> &b)
{
    const MacroDescription none;
    return (a ? *a : none) == (b ? *b : none);
}

} // namespace

// This caption is both the window title and, through OpenObjectEditor3d, the text of the undoable
// change.
QString ObjectEditor3d::captionFor(int number)
{
    return QStringLiteral("Veldrin ") + VersionText() + QStringLiteral(" Objet 3D ") + CaptionNumber(number);
}

// A null translation or a language other than French or Portuguese falls back to the English text.
QString ObjectEditor3d::text(const char *english, const char *french, const char *portuguese) const
{
    if (m_language == kFrench && french)
        return Utf8(french);
    if (m_language == kPortuguese && portuguese)
        return Utf8(portuguese);
    return Utf8(english);
}

ObjectEditor3d::~ObjectEditor3d()
{
    // Losing the focus while the dialog is torn down must not reach our slots.
    endChildConnections();
}

// A cached macro description from an earlier edit or file read seeds m_description. Without one,
// it keeps its default value until a file is chosen or edited.
ObjectEditor3d::ObjectEditor3d(const DialogServices &services, EditCopy working, Object3dContext context,
                               Commit commit, QWidget *parent)
    : EditorDialog(services, 750, std::move(working), std::move(commit), parent), m_context(std::move(context)),
      m_language(services.language)
{
    setWindowTitle(captionFor(copy().number()));
    if (copy().object().cache.macro)
        m_description = *copy().object().cache.macro;

    auto *layout = new QVBoxLayout(this);
    // The dialog takes the size of what the class shows.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // The areas are built top to bottom. Each build function connects its own slots, so loading
    // values later goes through those slots.
    buildTypeArea(layout);
    buildParameters(layout);
    buildUserPanel(layout);
    buildCommonFields(layout);

    QDialogButtonBox *buttons = makeButtons();
    // Only Portuguese replaces the Cancel and Help captions here; the other languages keep the
    // captions makeButtons gives.
    if (m_language == kPortuguese) {
        cancelButton()->setText(Utf8("&Cancelar"));
        helpButton()->setText(Utf8("&Ajuda"));
    }
    layout->addWidget(buttons);

    // Follows the build calls, which create the controls named FrameDetail and TextComment that
    // the table refers to.
    bindTable(kBoundFields);
    watchAllTexts();
    // This first load happens before setUpClass so that, for a user macro, runDefaults computes
    // its boxes from the stored heading, range and altitude.
    loadCommonFields();

    // The class and the entry the stored TYPE gives.
    const auto [typeClass, entry] = classify(copy().object().rows.text(TYPE, 1));
    // setUpShape and setUpMacro read m_entry to pick the combo item. An entry outside their range
    // falls back to the first entry of that class.
    m_entry = entry;
    setUpClass(typeClass);
    // The shared fields as stored (a user macro's set-up shows its defaults first).
    loadCommonFields();
    // The range text has no textChanged slot, so after the second load the range boxes %3 and %10
    // are recomputed here. The altitude box follows its own textChanged signal.
    updateRangeBoxes();
}

// ---------------------------------------------------------------------------
// Building the dialog

void ObjectEditor3d::buildTypeArea(QLayout *layout)
{
    auto *area = new QWidget(this);
    auto *row = new QHBoxLayout(area);
    row->setContentsMargins(0, 0, 0, 0);
    auto *grid = new QGridLayout;
    row->addLayout(grid, 1);

    // Radio button i selects class i + 1, as the connection at the end of this function shows.
    m_classOptions[0] = Named(new QRadioButton(text("Adjustable :", "Réglable :", "Ajustável :"), area),
                              QStringLiteral("OptionP3d1"));
    m_classOptions[1] = Named(new QRadioButton(text("API :", "API", "API :"), area), QStringLiteral("OptionP3d2"));
    m_classOptions[2] = Named(new QRadioButton(text("User API", "API util", "API do usuário"), area),
                              QStringLiteral("OptionP3d3"));
    m_shapes = Named(new QComboBox(area), QStringLiteral("ComboP3d1Type"));
    // The shape combo lists catalogue entries 0 to kCatalogueShapeCount − 1, so its item index
    // equals the entry number.
    for (int entry = 0; entry < kCatalogueShapeCount; ++entry)
        m_shapes->addItem(CatalogueDisplayName(entry, m_language));
    m_macros = Named(new QComboBox(area), QStringLiteral("ComboP3d2Type"));
    // The macro combo starts at kFirstCatalogueMacro, so item k stands for entry
    // kFirstCatalogueMacro + k.
    for (int entry = kFirstCatalogueMacro; entry < kCatalogueSize; ++entry)
        m_macros->addItem(CatalogueDisplayName(entry, m_language));
    m_macros->setMaxVisibleItems(20);
    m_editCatalogue = Named(new QPushButton(Utf8("&Editer"), area), QStringLiteral("cmdEditVeldrinAPI"));
    // The path is read-only: it changes only when the user-macro class is set up or when Select
    // picks a file.
    m_path = Named(new QLineEdit(area), QStringLiteral("Text1"));
    m_path->setReadOnly(true);
    m_path->setMinimumWidth(260);
    SetTypingLimit(m_path, 100);
    m_editUser = Named(new QPushButton(text("&Edit", "&Editer", "&Editar"), area), QStringLiteral("Command4"));
    m_select = Named(new QPushButton(text("&Select", "&Sélection", "&Selecionar"), area),
                     QStringLiteral("Command5"));
    // With autoDefault off, pressing Enter in a field does not press these buttons.
    for (QPushButton *b : {m_editCatalogue, m_editUser, m_select})
        b->setAutoDefault(false);

    grid->addWidget(m_classOptions[0], 0, 0);
    grid->addWidget(m_shapes, 0, 1);
    grid->addWidget(m_classOptions[1], 1, 0);
    grid->addWidget(m_macros, 1, 1);
    grid->addWidget(m_editCatalogue, 1, 2);
    grid->addWidget(m_classOptions[2], 2, 0);
    grid->addWidget(m_path, 2, 1, 1, 2);
    grid->addWidget(WidgetRow(area, {m_editUser, m_select}), 3, 1, 1, 2);
    grid->setColumnStretch(1, 1);

    m_picture = Named(new QLabel(area), QStringLiteral("PictureP3d"));
    m_picture->setFixedSize(128, 96);
    m_picture->setFrameShape(QFrame::Box);
    m_picture->setScaledContents(true);
    row->addWidget(m_picture, 0, Qt::AlignTop);
    layout->addWidget(area);

    // clicked, unlike toggled, is not emitted by the setChecked calls in setUpClass, so setting up
    // a class never re-enters switchClass.
    for (int i = 0; i < 3; ++i)
        connect(m_classOptions[i], &QRadioButton::clicked, this, [this, i] { switchClass(i + 1); });
    // activated fires only on a user's choice, not on the setCurrentIndex calls made during
    // set-up. The item −1, meaning no selection, is ignored.
    connect(m_shapes, &QComboBox::activated, this, [this](int item) {
        if (item >= 0)
            selectType(item);
    });
    connect(m_macros, &QComboBox::activated, this, [this](int item) {
        // Converts the macro combo's item back to the catalogue entry number.
        if (item >= 0)
            selectType(item + kFirstCatalogueMacro);
    });
    connect(m_editCatalogue, &QPushButton::clicked, this, &ObjectEditor3d::editCatalogueMacro);
    connect(m_editUser, &QPushButton::clicked, this, &ObjectEditor3d::editUserMacro);
    connect(m_select, &QPushButton::clicked, this, &ObjectEditor3d::chooseMacroFile);
}

void ObjectEditor3d::buildParameters(QLayout *layout)
{
    m_parameters = Named(new QGroupBox(text("Parameters", "Paramètres", "Parâmetros"), this),
                         QStringLiteral("FrameP3dParametres"));
    auto *box = new QVBoxLayout(m_parameters);
    auto *grid = new QGridLayout;
    box->addLayout(grid);

    // Creates one labelled size field. The unit label "m." is added only when a pointer to receive
    // it is passed, which happens for the two height rows.
    auto sizeRow = [&](int row, QLabel *&label, const char *labelName, const QString &caption, QLineEdit *&edit,
                       const char *editName, QLabel **unit) {
        edit = ShortLineEdit(m_parameters, QString::fromLatin1(editName), 4);
        label = Named(new QLabel(caption, m_parameters), QString::fromLatin1(labelName));
        label->setBuddy(edit);
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1);
        if (unit) {
            *unit = new QLabel(Utf8("m."), m_parameters);
            grid->addWidget(*unit, row, 2);
        }
    };
    sizeRow(0, m_lengthLabel, "LabelLongueur", text("Length", "Longueur", "Comprimento"), m_length, "TextLongueur",
            nullptr);
    sizeRow(1, m_widthLabel, "LabelLargeur", text("Width", "Largeur", "Largura"), m_width, "TextLargeur", nullptr);
    // The two height labels start blank; setUpMacro and selectType give them their captions
    // according to the chosen type.
    sizeRow(2, m_floorLabel, "LabelHauteur1", QString(), m_floor, "TextHauteur1", &m_floorUnit);
    sizeRow(3, m_totalLabel, "LabelHauteur2", QString(), m_total, "TextHauteur2", &m_totalUnit);

    m_scaleLabel = Named(new QLabel(text("Scale :", "Echelle :", "Escala :"), m_parameters),
                         QStringLiteral("LabelTaille"));
    m_scale = ShortLineEdit(m_parameters, QStringLiteral("TextTaille"), 5);
    m_scaleLabel->setBuddy(m_scale);
    grid->addWidget(m_scaleLabel, 0, 4);
    grid->addWidget(m_scale, 0, 5);
    grid->setColumnMinimumWidth(3, 24);
    grid->setColumnStretch(6, 1);

    // The catalogue boxes are built for the simulator version in the context.
    m_boxes = new CatalogueParameterBoxes(services(), m_context.fsVersion, m_parameters);
    box->addWidget(m_boxes);
    m_realSize = Named(new QLabel(m_parameters), QStringLiteral("LabelTailleReelle2"));
    m_realSize->setMinimumWidth(220);
    box->addWidget(m_realSize);
    layout->addWidget(m_parameters);

    // Every keystroke in a size field recomputes the real-size line, which updateRealSize skips
    // while a class is being set up.
    for (QLineEdit *edit : {m_length, m_width, m_floor, m_total, m_scale})
        connect(edit, &QLineEdit::textChanged, this, &ObjectEditor3d::updateRealSize);
    // A box edit refreshes the size line and marks the dialog changed in one step.
    connect(m_boxes, &CatalogueParameterBoxes::edited, this, [this] {
        updateRealSize();
        markChanged();
    });
}

void ObjectEditor3d::buildUserPanel(QLayout *layout)
{
    m_user = Named(new QGroupBox(text("User Parameters", "Paramètres", "Parâmetros do usuário"), this),
                   QStringLiteral("fraUserParam"));
    auto *box = new QVBoxLayout(m_user);
    m_macroTitle = Named(new QLabel(m_user), QStringLiteral("lblMacroTitle"));
    QFont bold = m_macroTitle->font();
    bold.setBold(true);
    m_macroTitle->setFont(bold);
    box->addWidget(m_macroTitle);

    auto *scaleLabel = Named(new QLabel(text("Scale", "Echelle", "Escala"), m_user), QStringLiteral("lblUserScale"));
    m_userScale = ShortLineEdit(m_user, QStringLiteral("txtUserScale"), 5);
    scaleLabel->setBuddy(m_userScale);
    m_defaults = Named(new QPushButton(Utf8("&Defaults"), m_user), QStringLiteral("cmdDefaults"));
    m_display = Named(new QPushButton(Utf8("Display"), m_user), QStringLiteral("cmdDisplay"));
    m_defaults->setAutoDefault(false);
    m_display->setAutoDefault(false);
    box->addWidget(WidgetRow(m_user, {scaleLabel, m_userScale, m_defaults, m_display}));

    box->addWidget(new QLabel(Utf8("Veldrin Standard:"), m_user));
    auto *grid = new QGridLayout;
    box->addLayout(grid);
    // Twenty boxes in two groups of ten. i / 10 picks the group, and each group takes three grid
    // columns (number, label, box). Example: i = 13 lands in column 3 (its number), column 4 (its
    // label) and column 5 (its box), at row 3, shown as %14.
    for (int i = 0; i < kUserParameters; ++i) {
        const int column = (i / 10) * 3;
        const int row = i % 10;
        auto *number = new QLabel(QStringLiteral("%") + QString::number(i + 1), m_user);
        auto *label = Named(new QLabel(m_user), QStringLiteral("lblUserParam%1").arg(i));
        auto *edit = Named(new QLineEdit(m_user), QStringLiteral("txtUserParam%1").arg(i));
        edit->setFixedWidth(110);
        label->setBuddy(edit);
        // Boxes with a standard label are computed by the dialog, so they are read-only and cannot
        // take the focus. Null labels mark the boxes the user may type into.
        if (kStandardLabels[i]) {
            label->setText(Utf8(kStandardLabels[i]));
            edit->setReadOnly(true);
            edit->setFocusPolicy(Qt::NoFocus);
        } else {
            label->setText(Utf8("User Defined"));
        }
        grid->addWidget(number, row, column);
        grid->addWidget(label, row, column + 1);
        grid->addWidget(edit, row, column + 2);
        m_userLabels[size_t(i)] = label;
        m_userParams[size_t(i)] = edit;
    }
    // Column 3 holds the numbers of the second group; its minimum width separates the two groups.
    grid->setColumnMinimumWidth(3, 40);
    grid->setColumnMinimumWidth(1, 110);
    grid->setColumnMinimumWidth(4, 110);

    // The outline panel, shown over the parameters by Display.
    m_shape = Named(new QFrame(m_user), QStringLiteral("fraShape"));
    m_shape->setFrameShape(QFrame::Panel);
    m_shape->setFrameShadow(QFrame::Raised);
    m_shape->setAutoFillBackground(true);
    auto *shapeGrid = new QGridLayout(m_shape);
    auto *shapeTitle = new QLabel(Utf8("Macro Display Shape"), m_shape);
    shapeTitle->setFont(bold);
    shapeGrid->addWidget(shapeTitle, 0, 0, 1, 3);
    shapeGrid->addWidget(new QLabel(Utf8("X"), m_shape), 1, 1);
    shapeGrid->addWidget(new QLabel(Utf8("Y"), m_shape), 1, 2);
    // Six outline points with an X and a Y label each. The cell for point p and axis a sits at
    // index 2p + a, so the Y of point 3 is cell 5.
    for (int p = 0; p < 6; ++p) {
        shapeGrid->addWidget(new QLabel(QStringLiteral("Pt %1").arg(p + 1), m_shape), p + 2, 0);
        for (int axis = 0; axis < 2; ++axis) {
            auto *cell = Named(new QLabel(m_shape), QStringLiteral("lblShape") + QLatin1Char(axis ? 'Y' : 'X') + QString::number(p));
            cell->setFrameShape(QFrame::StyledPanel);
            cell->setMinimumWidth(48);
            cell->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            shapeGrid->addWidget(cell, p + 2, axis + 1);
            m_shapeCells[size_t(2 * p + axis)] = cell;
        }
    }
    shapeGrid->addWidget(new QLabel(Utf8("Shape automatically closed from last point back to first point."), m_shape),
                         8, 0, 1, 3);
    shapeGrid->addWidget(new QLabel(Utf8("Click to Close"), m_shape), 9, 0, 1, 3);
    // Hidden until Display is pressed. The event filter lets a mouse press on the panel close it
    // again.
    m_shape->hide();
    m_shape->installEventFilter(this);
    layout->addWidget(m_user);

    // The user scale goes to box %4 exactly as typed; when editing finishes, normaliseUserScale
    // rewrites it with two decimals and updates V2.
    connect(m_userScale, &QLineEdit::textChanged, this, [this](const QString &t) { setParameter(kScaleBox, t); });
    connect(m_userScale, &QLineEdit::editingFinished, this, &ObjectEditor3d::normaliseUserScale);
    connect(m_defaults, &QPushButton::clicked, this, &ObjectEditor3d::runDefaults);
    connect(m_display, &QPushButton::clicked, this, &ObjectEditor3d::showShape);
}

void ObjectEditor3d::buildCommonFields(QLayout *layout)
{
    auto *middle = new QWidget(this);
    auto *row = new QHBoxLayout(middle);
    row->setContentsMargins(0, 0, 0, 0);
    auto *left = new QVBoxLayout;
    row->addLayout(left);

    auto *grid = new QGridLayout;
    left->addLayout(grid);
    m_heading = ShortLineEdit(middle, QStringLiteral("TextOrientation"), 3);
    auto *headingLabel = Named(new QLabel(text("Heading :", "Orientation :", "Direção :"), middle),
                               QStringLiteral("LabelOrientation"));
    headingLabel->setBuddy(m_heading);
    grid->addWidget(headingLabel, 0, 0);
    grid->addWidget(WidgetRow(middle, {m_heading, new QLabel(Utf8("deg."), middle)}), 0, 1);

    // One translated list serves both the range and the altitude unit combos, so their indexes
    // agree.
    QStringList units;
    for (const Words &w : kUnitWords)
        units << text(w.english, w.french, w.portuguese);
    m_range = ShortLineEdit(middle, QStringLiteral("TextRange"), 4);
    m_rangeUnit = Named(new QComboBox(middle), QStringLiteral("ComboRange"));
    m_rangeUnit->addItems(units);
    auto *rangeLabel = Named(new QLabel(text("Visual range :", "Portée visuelle :", "Alcance visual :"), middle),
                             QStringLiteral("LabelRange"));
    rangeLabel->setBuddy(m_range);
    grid->addWidget(rangeLabel, 1, 0);
    grid->addWidget(WidgetRow(middle, {m_range, m_rangeUnit}), 1, 1);

    auto *altitude = Named(new QGroupBox(Utf8("Altitude :"), middle), QStringLiteral("fraAltitude"));
    auto *altitudeGrid = new QGridLayout(altitude);
    m_altitude = ShortLineEdit(altitude, QStringLiteral("TextAltitude"), 4);
    m_altitudeUnit = Named(new QComboBox(altitude), QStringLiteral("ComboAltitude"));
    m_altitudeUnit->addItems(units);
    m_agl = Named(new QRadioButton(Utf8("Above Ground Level "), altitude), QStringLiteral("optAGL"));
    m_msl = Named(new QRadioButton(Utf8("Above Mean Sea Level"), altitude), QStringLiteral("optMSL"));
    altitudeGrid->addWidget(WidgetRow(altitude, {m_altitude, m_altitudeUnit}), 0, 0);
    altitudeGrid->addWidget(m_agl, 1, 0);
    altitudeGrid->addWidget(m_msl, 2, 0);
    left->addWidget(altitude);
    left->addStretch(1);

    auto *detail = Named(new QGroupBox(text("Detail level", "Niveau de détail", "Nível de detalhes"), middle),
                         QStringLiteral("FrameDetail"));
    auto *detailBox = new QVBoxLayout(detail);
    // Clicking a density writes its index, 0 for very sparse to 4 for very dense, into box %12.
    for (int i = 0; i < 5; ++i) {
        const Words &w = kDensityWords[i];
        m_density[size_t(i)] = Named(new QRadioButton(text(w.english, w.french, w.portuguese), detail),
                                     QStringLiteral("OptionDet%1").arg(i + 1));
        detailBox->addWidget(m_density[size_t(i)]);
        connect(m_density[size_t(i)], &QRadioButton::clicked, this, [this, i] {
            setParameter(kDensityBox, QString::number(i));
            markChanged();
        });
    }
    row->addWidget(detail);
    layout->addWidget(middle);

    auto *comment = Named(new QGroupBox(text("Comment", "Description", "Comentários"), this),
                          QStringLiteral("FrameComment"));
    auto *commentBox = new QVBoxLayout(comment);
    commentBox->addWidget(Named(new QLineEdit(comment), QStringLiteral("TextComment")));
    layout->addWidget(comment);

    // The position in letter form, read-only.
    const PropertyTable &rows = copy().object().rows;
    // Latitude and longitude are computed once, from POSX and POSY and the design's reference
    // point, and do not follow any later change.
    const GeoPosition geo = LocalToGeo(rows.number(rows::POSX, 1), rows.number(rows::POSY, 1), m_context.reference);
    auto *latitude = Named(new QLineEdit(geo.latitudeLetter, this), QStringLiteral("txtLatitude"));
    auto *longitude = Named(new QLineEdit(geo.longitudeLetter, this), QStringLiteral("txtLongitude"));
    for (QLineEdit *e : {latitude, longitude}) {
        e->setReadOnly(true);
        // With ClickFocus, these fields can be clicked into to select text but are skipped by Tab.
        e->setFocusPolicy(Qt::ClickFocus);
    }
    layout->addWidget(WidgetRow(this, {new QLabel(Utf8("Latitude:"), this), latitude, new QLabel(Utf8("Longitude:"), this),
                                       longitude}));

    // The heading goes to box %5 as typed, while runDefaults writes only its integer part.
    connect(m_heading, &QLineEdit::textChanged, this, [this](const QString &t) { setParameter(kHeadingBox, t); });
    // The range is recomputed only when editing ends, not on each keystroke; a unit change
    // recomputes it at once.
    connect(m_range, &QLineEdit::editingFinished, this, &ObjectEditor3d::updateRangeBoxes);
    connect(m_rangeUnit, &QComboBox::currentIndexChanged, this, [this] {
        updateRangeBoxes();
        markChanged();
    });
    // The altitude box follows every keystroke and every AGL/MSL change. toggled on m_agl fires
    // whichever of the two radio buttons is chosen.
    connect(m_altitude, &QLineEdit::textChanged, this, &ObjectEditor3d::updateAltitudeBox);
    connect(m_altitudeUnit, &QComboBox::currentIndexChanged, this, [this] {
        updateAltitudeBox();
        markChanged();
    });
    connect(m_agl, &QRadioButton::toggled, this, &ObjectEditor3d::updateAltitudeBox);
}

void ObjectEditor3d::loadCommonFields()
{
    const PropertyTable &rows = copy().object().rows;
    LoadText(m_heading, rows.text(ORIENTATION, 1));
    LoadText(m_range, rows.text(RANGE, 1));
    // The second RANGE cell holds the unit word that UnitIndex turns into a combo index.
    m_rangeUnit->setCurrentIndex(UnitIndex(UnitSet::Any, rows.text(RANGE, 2)));
    LoadText(m_altitude, rows.text(ALTITUDE, 1));
    // The second ALTITUDE cell joins the unit word and AGL or MSL, as writeMore writes it. The
    // first two letters choose the unit and the last three the reference; anything but MSL counts
    // as AGL.
    const QString unitCell = rows.text(ALTITUDE, 2).toUpper();
    m_altitudeUnit->setCurrentIndex(UnitIndex(UnitSet::Any, unitCell.left(2)));
    (unitCell.right(3) == QLatin1String("MSL") ? m_msl : m_agl)->setChecked(true);
    // The density as stored: another word leaves every option unselected.
    const QString detail = rows.text(DETAIL, 1).trimmed().toUpper();
    for (int i = 0; i < 5; ++i) {
        // Exclusivity is turned off around setChecked because an exclusive radio button cannot be
        // unchecked that way, and every option must be clearable.
        m_density[size_t(i)]->setAutoExclusive(false);
        m_density[size_t(i)]->setChecked(detail == QLatin1String(DensityWords[i]));
        m_density[size_t(i)]->setAutoExclusive(true);
    }
    // The comment field is not kept in a member, so it is found by its object name.
    LoadText(findChild<QLineEdit *>(QStringLiteral("TextComment")), rows.text(COMMENT, 1));
}

// ---------------------------------------------------------------------------
// Classes and types

void ObjectEditor3d::switchClass(int typeClass)
{
    // Clicking the already chosen class changes nothing and does not mark the dialog changed.
    if (typeClass == m_class)
        return;
    // The placeholder type of the new class goes into the working copy only.
    PropertyTable &rows = copy().object().rows;
    // The current entry is kept when it already fits the new class. Otherwise a placeholder is
    // written and its entry looked up through classify.
    if (typeClass == 1 && (m_entry < 0 || m_entry >= kCatalogueShapeCount)) {
        rows.set(TYPE, 1, Cell(QStringLiteral("hangar1")));
        m_entry = classify(rows.text(TYPE, 1)).second;
    } else if (typeClass == 2 && m_entry < kFirstCatalogueMacro) {
        rows.set(TYPE, 1, Cell(QStringLiteral("&hangar1")));
        m_entry = classify(rows.text(TYPE, 1)).second;
    } else if (typeClass == 3 && !rows.text(TYPE, 1).startsWith(u'@')) {
        rows.set(TYPE, 1, Cell(QStringLiteral("@xxxxxxxx.xxx")));
    }
    // The change is marked before set-up, because the placeholder has already altered the working
    // copy.
    markChanged();
    setUpClass(typeClass);
}

void ObjectEditor3d::setUpClass(int typeClass)
{
    // While this flag is set, the size fields loaded by the set-up functions do not recompute the
    // size line; one update follows at the end.
    m_settingUp = true;
    m_class = typeClass;
    // setChecked does not emit clicked, so this does not loop back into switchClass.
    for (int i = 0; i < 3; ++i)
        m_classOptions[size_t(i)]->setChecked(i + 1 == typeClass);
    switch (typeClass) {
    case 1: setUpShape(); break;
    case 2: setUpMacro(); break;
    default: setUpUserMacro(); break;
    }
    m_settingUp = false;
    updateRealSize();
}

void ObjectEditor3d::setSizeFieldsEnabled(bool enabled)
{
    for (QWidget *w : std::initializer_list<QWidget *>{m_length, m_width, m_floor, m_total, m_lengthLabel,
                                                       m_widthLabel, m_floorLabel, m_totalLabel, m_floorUnit,
                                                       m_totalUnit})
        w->setEnabled(enabled);
}

// Shape class: only the shape combo is active, and length, width and heights come from the rows.
void ObjectEditor3d::setUpShape()
{
    const PropertyTable &rows = copy().object().rows;
    m_editCatalogue->setEnabled(false);
    m_editUser->setEnabled(false);
    m_select->setEnabled(false);
    m_macroTitle->hide();
    m_shapes->setEnabled(true);
    m_macros->setEnabled(false);
    m_macros->setCurrentIndex(-1);
    m_path->clear();
    setSizeFieldsEnabled(true);
    m_total->show();
    m_totalUnit->show();
    LoadText(m_length, rows.text(LONGUEUR, 1));
    LoadText(m_width, rows.text(LARGEUR, 1));
    LoadText(m_floor, rows.text(HAUTEUR, 1));
    m_parameters->show();
    m_user->hide();
    m_scaleLabel->hide();
    m_scale->hide();
    // An empty scale field makes writeMore store TAILLE as "0" for a shape.
    m_scale->clear();
    m_realSize->clear();
    if (m_entry < 0 || m_entry >= kCatalogueShapeCount)
        m_entry = 0;
    m_shapes->setCurrentIndex(m_entry);
    // selectType decides whether the total-height field is shown and fills the catalogue parameter
    // boxes.
    selectType(m_entry);
}

// Macro class: the size fields are cleared and disabled, and the scale field is shown instead.
void ObjectEditor3d::setUpMacro()
{
    const PropertyTable &rows = copy().object().rows;
    m_editCatalogue->setEnabled(true);
    m_editUser->setEnabled(false);
    m_select->setEnabled(false);
    m_macroTitle->hide();
    m_shapes->setEnabled(false);
    m_shapes->setCurrentIndex(-1);
    m_macros->setEnabled(true);
    m_path->clear();
    setSizeFieldsEnabled(false);
    for (QLineEdit *e : {m_length, m_width, m_floor, m_total})
        e->clear();
    m_floorLabel->setText(text("Floor 1 height", "Hauteur étage 1", "Altura 1° piso"));
    m_totalLabel->setText(text("Total height", "Hauteur totale", "Altura total"));
    m_parameters->show();
    m_user->hide();
    m_scaleLabel->show();
    m_scale->show();
    m_scale->setEnabled(true);
    const QString scale = rows.text(TAILLE, 1);
    // An empty stored scale is shown as 1.
    LoadText(m_scale, scale.isEmpty() ? QStringLiteral("1") : scale);
    if (m_entry < kFirstCatalogueMacro || m_entry >= kCatalogueSize)
        m_entry = kFirstCatalogueMacro;
    m_macros->setCurrentIndex(m_entry - kFirstCatalogueMacro);
    selectType(m_entry);
}

void ObjectEditor3d::setUpUserMacro()
{
    const PropertyTable &rows = copy().object().rows;
    // A user macro has no catalogue entry; −1 also makes the checks in switchClass replace the
    // TYPE when the user leaves this class.
    m_entry = -1;
    m_editCatalogue->setEnabled(false);
    m_editUser->setEnabled(true);
    m_select->setEnabled(true);
    m_macroTitle->show();
    m_shapes->setEnabled(false);
    m_shapes->setCurrentIndex(-1);
    m_macros->setEnabled(false);
    m_macros->setCurrentIndex(-1);
    setSizeFieldsEnabled(false);
    for (QLineEdit *e : {m_length, m_width, m_floor, m_total})
        e->clear();
    m_parameters->hide();
    m_user->show();

    // The macro file: a relative path is taken from the design's folder.
    QString path = rows.text(TYPE, 1).mid(1).trimmed();
    const bool windowsAbsolute = (path.size() > 1 && path.at(1) == u':') || path.startsWith(u'\\');
    if (!QDir::isAbsolutePath(path) && !windowsAbsolute)
        path = QDir(m_context.designFolder).filePath(path);
    LoadText(m_path, path);
    setMacroPath(path);
    showUserPreview();

    const QString scale = twoDecimals(ParseNumber(rows.text(TAILLE, 1)));
    LoadText(m_userScale, scale);
    for (QLineEdit *box : m_userParams)
        box->clear();
    // runDefaults ends in fillFromDescription, which overwrites the user scale with the macro's
    // default. The stored scale is therefore loaded again right after.
    runDefaults();
    LoadText(m_userScale, scale);

    // COULEUR cells 1 to 4 go to the typed boxes %6 to %9. A blank cell keeps the default the
    // macro description gave.
    for (int i = 0; i < 4; ++i) {
        const QString cell = rows.text(COULEUR, i + 1);
        if (!cell.trimmed().isEmpty())
            setParameter(kTypedBoxes[i], cell);
    }
    // The words of PARAM fill %15 to %20 in order; words after the sixth are ignored.
    const QStringList words = rows.text(PARAM, 1).simplified().split(u' ', Qt::SkipEmptyParts);
    for (int i = 0; i < words.size() && i < 6; ++i)
        setParameter(kFirstExtraBox + i, words.at(i));
}

void ObjectEditor3d::selectType(int entry)
{
    m_entry = entry;
    PropertyTable &rows = copy().object().rows;
    if (m_class == 1) {
        // These two entries have a single height: the floor field takes the total-height caption,
        // and the third HAUTEUR cell is neither shown nor loaded.
        const bool singleHeight = entry == 2 || entry == 4;   // HANGAR1 and HANGAR3
        if (singleHeight) {
            m_total->hide();
            m_total->setEnabled(false);
            m_total->clear();
            m_totalUnit->hide();
            m_floorLabel->setText(text("Total height", "Hauteur totale", "Altura total"));
            m_totalLabel->setText(QString());
        } else {
            m_total->show();
            m_total->setEnabled(true);
            m_totalUnit->show();
            LoadText(m_total, rows.text(HAUTEUR, 3));
            m_floorLabel->setText(text("Floor 1 height", "Hauteur étage 1", "Altura 1° piso"));
            m_totalLabel->setText(text("Total height", "Hauteur totale", "Altura total"));
        }
    }
    // showEntry receives the stored colour cells and returns the indexes of the cells it reset.
    std::array<QString, CatalogueParameterBoxes::kCount> cells;
    for (int i = 0; i < CatalogueParameterBoxes::kCount; ++i)
        cells[size_t(i)] = rows.text(COULEUR, i + 1);
    // A colour code the simulator cannot show becomes 0, in the copy only.
    for (int i : m_boxes->showEntry(entry, m_language, cells, true))
        rows.set(COULEUR, i + 1, Cell(QStringLiteral("0")));
    updateRealSize();
    // A preview file that is missing or fails to load leaves the previous picture in place.
    showPicture(CataloguePreviewPath(entry, m_context.programFolder));
}

void ObjectEditor3d::updateRealSize()
{
    // Set-up calls this once after all fields are loaded; intermediate calls are ignored.
    if (m_settingUp)
        return;
    ObjectSizeFields fields;
    // Macros size themselves from the scale and the boxes; shapes from their dimensions and the
    // map scale; user macros show no size.
    if (m_class == 2) {
        fields.scale = m_scale->text();
        fields.parameters = m_boxes->texts();
    } else if (m_class == 1) {
        fields.length = m_length->text();
        fields.width = m_width->text();
        fields.floorHeight = m_floor->text();
        fields.totalHeight = m_total->text();
        fields.mapScale = m_context.mapScale;
    } else {
        m_realSize->clear();
        return;
    }
    m_realSize->setText(CatalogueObjectSize(m_entry, fields, m_language));
}

void ObjectEditor3d::showPicture(const QString &file)
{
    // A missing or empty path leaves the current picture as it is.
    if (file.isEmpty() || !QFileInfo::exists(file))
        return;
    QPixmap picture;
    // A picture that does not load leaves the previous one.
    if (picture.load(file))
        m_picture->setPixmap(picture);
}

void ObjectEditor3d::showUserPreview()
{
    const QString folder = m_context.programFolder + QStringLiteral("/resource");
    // Drops the last four characters of the file name and adds ".bmp", so "shed.api" looks for
    // "shed.bmp", ignoring case. With no name or no match, "no_pic.bmp" is shown.
    const QString own = FindFileIgnoringCase(folder, m_macroName.left(m_macroName.size() - 4) + QStringLiteral(".bmp"));
    showPicture(!m_macroName.isEmpty() && !own.isEmpty() ? own
                                                         : FindFileIgnoringCase(folder, QStringLiteral("no_pic.bmp")));
}

void ObjectEditor3d::setMacroPath(const QString &path)
{
    // Only the file name is kept; showUserPreview uses it to find the picture.
    m_macroName = QFileInfo(path).fileName();
}

// ---------------------------------------------------------------------------
// The user panel

void ObjectEditor3d::setParameter(int index, const QString &value)
{
    // Indexes outside the twenty boxes are ignored; parameter() returns an empty text for them.
    if (index >= 0 && index < kUserParameters)
        LoadText(m_userParams[size_t(index)], value);
}

QString ObjectEditor3d::parameter(int index) const
{
    return index >= 0 && index < kUserParameters ? m_userParams[size_t(index)]->text() : QString();
}

// Recomputes every computed box from the current fields, then applies the macro description's
// defaults on top.
void ObjectEditor3d::runDefaults()
{
    const PropertyTable &rows = copy().object().rows;
    const GeoPosition geo = LocalToGeo(rows.number(rows::POSX, 1), rows.number(rows::POSY, 1), m_context.reference);
    // The signed forms of the position go to %1 and %2; the read-only fields above show the
    // lettered form.
    setParameter(0, geo.latitudeSigned);
    setParameter(1, geo.longitudeSigned);
    updateRangeBoxes();
    updateAltitudeBox();
    const double scale = ParseNumber(m_userScale->text());
    setParameter(kScaleBox, FormatNumber(scale));
    setParameter(kHeadingBox, integerPart(ParseNumber(m_heading->text())));
    setParameter(kV2Label, QStringLiteral("V2="));
    // V2 is the integer part of 250 times the scale: a scale of 1.5 gives "375".
    setParameter(kV2Box, integerPart(scale * 250));
    fillFromDescription();
}

// Copies m_description into the panel: title, default scale, the ten typed boxes and their labels,
// range, density and outline.
void ObjectEditor3d::fillFromDescription()
{
    const MacroDescription &d = m_description;
    m_macroTitle->setText(d.description);
    LoadText(m_userScale, twoDecimals(d.defaultScale));
    setParameter(kV2Box, integerPart(d.defaultScale * 250));
    for (int i = 0; i < 10; ++i) {
        setParameter(kTypedBoxes[i], d.defaultParameters[size_t(i)]);
        const QString label = d.parameterDescriptions[size_t(i)];
        // An empty description for a parameter leaves its label as "User Defined".
        m_userLabels[size_t(kTypedBoxes[i])]->setText(label.isEmpty() ? Utf8("User Defined") : label);
    }
    // The default range is taken to be in the first unit. The boxes are recomputed here because
    // loading the text does not go through editingFinished.
    LoadText(m_range, FormatNumber(d.defaultRange));
    m_rangeUnit->setCurrentIndex(0);
    updateRangeBoxes();
    // A density outside 0 to 4 falls back to 2, the Normal option.
    const int density = d.defaultDensity >= 0 && d.defaultDensity <= 4 ? d.defaultDensity : 2;
    m_density[size_t(density)]->setChecked(true);
    setParameter(kDensityBox, QString::number(density));

    // The Display button is visible only when the description has an outline.
    m_display->setVisible(d.outlinePresent);
    for (int p = 0; p < 6; ++p) {
        const int x = d.outline[size_t(2 * p)];
        const int y = d.outline[size_t(2 * p + 1)];
        // A point at (0, 0) counts as unused and shows blank cells.
        const bool empty = x == 0 && y == 0;
        m_shapeCells[size_t(2 * p)]->setText(empty ? QString() : QString::number(x));
        m_shapeCells[size_t(2 * p + 1)]->setText(empty ? QString() : QString::number(y));
    }
}

void ObjectEditor3d::updateRangeBoxes()
{
    const QString unit = UnitWordOf(UnitSet::Any, m_rangeUnit->currentIndex());
    // %10 gets the visual range in whole metres.
    const double metres = ToMetres(Cell(m_range->text()), Cell(unit));
    setParameter(kRangeBoxMetres, integerPart(metres));
    double kilometres = 0;
    // A range of exactly 20 takes its kilometres from the design's general range instead: 30 when
    // that number is 30, otherwise the general range converted to whole kilometres. Other values
    // use the range itself, e.g. 12 500 m gives 12.
    if (ParseNumber(m_range->text()) != 20)
        kilometres = std::trunc(metres / 1000);
    else if (m_context.generalRange.number() == 30)
        kilometres = 30;
    else
        kilometres = std::trunc(ToMetres(m_context.generalRange, m_context.generalRangeUnit) / 1000);
    // Box %3 never shows less than 6: a range of 3000 m gives 3, which is shown as 6.
    setParameter(kRangeBoxKm, integerPart(kilometres <= 6 ? 6 : kilometres));
}

void ObjectEditor3d::updateAltitudeBox()
{
    const QString unit = UnitWordOf(UnitSet::Any, m_altitudeUnit->currentIndex());
    const double metres = ToMetres(Cell(m_altitude->text()), Cell(unit));
    // Above ground level adds the airport elevation: 100 m AGL at an elevation of 250 m gives 350
    // in box %11, while MSL keeps 100.
    const double above = m_msl->isChecked() ? metres : metres + ParseNumber(m_context.airportElevation);
    setParameter(kAltitudeBox, FormatNumber(above));
}

void ObjectEditor3d::normaliseUserScale()
{
    double scale = ParseNumber(m_userScale->text());
    // The negated test also catches a text that does not parse as a number: "0" or a NaN becomes
    // 1.00, and V2 becomes 250.
    if (!(scale >= 0.01))
        scale = 1;
    LoadText(m_userScale, twoDecimals(scale));
    setParameter(kV2Box, integerPart(scale * 250));
}

void ObjectEditor3d::keepDescription()
{
    // The description is stored in the working copy's cache, where the commit compares it with the
    // document's to detect an edited macro file.
    copy().object().cache.macro = std::make_shared<const MacroDescription>(m_description);
}

void ObjectEditor3d::showShape()
{
    // adjustSize runs first so that the width and height used for centring are the panel's real
    // size.
    m_shape->adjustSize();
    const QRect area = m_user->rect();
    m_shape->move(area.center() - QPoint(m_shape->width() / 2, m_shape->height() / 2));
    m_shape->raise();
    m_shape->show();
}

// A press on the outline panel is consumed and hides it; every other event goes to the base
// filter.
bool ObjectEditor3d::eventFilter(QObject *watched, QEvent *event)
{
    // A click on the outline panel or its notes closes it.
    if (watched == m_shape && event->type() == QEvent::MouseButtonPress) {
        m_shape->hide();
        return true;
    }
    return EditorDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// Macro files

void ObjectEditor3d::chooseMacroFile()
{
    // The dialog counts as changed even when the file dialog is cancelled or no chooser is
    // available.
    markChanged();
    PathChooser *paths = services().paths;
    if (!paths)
        return;
    FileRequest request;
    request.title = text("Select", "Sélection", "Selecionar");
    // Language 0 gets English filters; every other language, Portuguese included, gets the French
    // ones.
    request.filter = m_language == 0 ? Utf8("API files (*.api)|*.api|All files (*.*)|*.*")
                                     : Utf8("Fichiers API (*.api)|*.api|Tous les fichiers (*.*)|*.*");
    request.folder = m_context.macroFolder;
    const QString chosen = paths->chooseOpenFile(request);
    // The file and its folder must exist; anything else changes nothing.
    if (chosen.isEmpty() || !QFileInfo(chosen).isFile())
        return;
    setMacroPath(chosen);
    showUserPreview();
    LoadText(m_path, chosen);
    ReadMacroHeader(chosen, m_description);
    keepDescription();
    fillFromDescription();
}

bool ObjectEditor3d::editExistingFile(const QString &path)
{
    // The error is in French only for French; every other language gets English.
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        tell(MessageIcon::Error, QuestionTitle(),
             path + (m_language == kFrench ? Utf8(" : ce fichier n'existe pas.") : Utf8(" : this file does not exist.")));
        return false;
    }
    // Without an edit callback in the context, nothing happens and no message is shown.
    if (!m_context.editFile)
        return false;
    // The dialog waits for the editor: nothing in it can be pressed meanwhile.
    setEnabled(false);
    const bool edited = m_context.editFile(path);
    setEnabled(true);
    return edited;
}

void ObjectEditor3d::editUserMacro()
{
    QString path = m_path->text();
    // The path field normally holds no '@'; one is stripped if present.
    if (path.startsWith(u'@'))
        path.remove(0, 1);
    // The panel keeps its values until Defaults or Select.
    if (editExistingFile(path)) {
        // Only a successful run of the editor rereads the header, and the new description goes
        // into the copy's cache for the commit to notice.
        ReadMacroHeader(path, m_description);
        keepDescription();
    }
}

void ObjectEditor3d::editCatalogueMacro()
{
    // The catalogue entry follows the macro combo's current item.
    const int entry = m_macros->currentIndex() + kFirstCatalogueMacro;
    editExistingFile(CatalogueMacroPath(entry, m_context.programFolder));
}

// ---------------------------------------------------------------------------
// OK

bool ObjectEditor3d::checkMore()
{
    namespace c = object3d_controls;
    // edits and shown below must list the same fields in the same order, since they are matched by
    // index.
    QLineEdit *const edits[] = {m_length, m_width, m_floor, m_total, m_scale, m_userScale, m_path, m_heading,
                                m_range, m_altitude};
    Object3dOkTexts texts{.typeClass = m_class, .entry = m_entry, .length = m_length->text(),
                          .width = m_width->text(), .floor = m_floor->text(), .total = m_total->text(),
                          .scale = m_scale->text(), .userScale = m_userScale->text(), .path = m_path->text(),
                          .heading = m_heading->text(), .range = m_range->text(),
                          .rangeUnit = m_rangeUnit->currentIndex(), .altitude = m_altitude->text()};
    std::vector<Refusal> refusals;
    // CheckObject3dOk may rewrite the texts it is given and adds a refusal for each problem it
    // finds. File existence is tested through the supplied callback.
    CheckObject3dOk(texts, m_language == kFrench, [](const QString &path) { return QFileInfo(path).isFile(); },
                    false, refusals);
    // Every field shows what OK made of it, up to the refusal.
    const QString *const shown[] = {&texts.length, &texts.width, &texts.floor, &texts.total, &texts.scale,
                                    &texts.userScale, &texts.path, &texts.heading, &texts.range, &texts.altitude};
    // Only fields whose text differs are reloaded, and an empty result clears its field.
    for (size_t i = 0; i < std::size(edits); ++i)
        if (edits[i]->text() != *shown[i]) {
            if (shown[i]->isEmpty())
                edits[i]->clear();
            else
                LoadText(edits[i], *shown[i]);
        }
    if (refusals.empty())
        return true;
    const Refusal &first = refusals.front();
    // The path field is read-only, so its refusal is shown without moving the focus.
    if (first.control == QLatin1String(c::kPath)) {
        // The focus stays where it is.
        tell(MessageIcon::Error, errorTitle(), first.message);
        return false;
    }
    // Other refusals name the control to focus by its object name.
    return refuse(findChild<QLineEdit *>(first.control), first.message, errorTitle());
}

void ObjectEditor3d::writeMore(EditCopy &working)
{
    PropertyTable &rows = working.object().rows;
    // An empty field is stored as "0", and any other text is rewritten through ParseNumber and
    // FormatNumber.
    auto numberOrZero = [](const QLineEdit *edit) {
        return edit->text().isEmpty() ? QStringLiteral("0") : FormatNumber(ParseNumber(edit->text()));
    };
    if (m_class == 1 || m_class == 2) {
        // A type that already names the entry keeps its letter case.
        const QString code = Catalogue().entries[size_t(m_entry)].code;
        // A TYPE that differs from the catalogue code only in letter case is left as stored.
        if (rows.text(TYPE, 1).compare(code, Qt::CaseInsensitive) != 0)
            rows.set(TYPE, 1, Cell(code));
        for (int i = 0; i < CatalogueParameterBoxes::kCount; ++i)
            rows.set(COULEUR, i + 1, Cell(m_boxes->text(i)));
        rows.set(TAILLE, 1, Cell(numberOrZero(m_scale)));
    } else {
        // The user class writes its path as TYPE and the four typed boxes %6 to %9 back into
        // COULEUR 1 to 4.
        rows.set(TYPE, 1, Cell(m_path->text()));
        rows.set(TAILLE, 1, Cell(numberOrZero(m_userScale)));
        for (int i = 0; i < 4; ++i)
            rows.set(COULEUR, i + 1, Cell(parameter(kTypedBoxes[i])));
        QString words;
        // Each of %15 to %20 is trimmed and followed by one space, so "3" and "7" followed by four
        // empty boxes give "3 7     ".
        for (int i = 0; i < 6; ++i)
            words += parameter(kFirstExtraBox + i).trimmed() + QLatin1Char(' ');
        rows.set(PARAM, 1, Cell(words));
        // The description goes to the cache with the rows, so the commit can tell whether the
        // macro file must be read again.
        keepDescription();
    }
    rows.set(LONGUEUR, 1, Cell(m_length->text()));
    rows.set(LARGEUR, 1, Cell(m_width->text()));
    // Heights are always stored with the unit "M", and an empty height is stored as "0".
    rows.set(HAUTEUR, 1, Cell(m_floor->text().isEmpty() ? QStringLiteral("0") : m_floor->text()));
    rows.set(HAUTEUR, 2, Cell(QStringLiteral("M")));
    rows.set(HAUTEUR, 3, Cell(m_total->text().isEmpty() ? QStringLiteral("0") : m_total->text()));
    rows.set(HAUTEUR, 4, Cell(QStringLiteral("M")));
    rows.set(ORIENTATION, 1, Cell(m_heading->text()));
    rows.set(RANGE, 1, Cell(m_range->text()));
    rows.set(RANGE, 2, Cell(UnitWordOf(UnitSet::Any, m_rangeUnit->currentIndex())));
    rows.set(ALTITUDE, 1, Cell(FormatNumber(ParseNumber(m_altitude->text()))));
    // The unit word and AGL or MSL are joined into one cell, which loadCommonFields splits again.
    rows.set(ALTITUDE, 2,
             Cell(UnitWordOf(UnitSet::Any, m_altitudeUnit->currentIndex())
                  + (m_agl->isChecked() ? QStringLiteral("AGL") : QStringLiteral("MSL"))));
}

// ---------------------------------------------------------------------------
// The session's side

Object3dContext Object3dContextOf(DesignSession &session, MessageSink &sink)
{
    const SceneryDocument &doc = session.document();
    const Preferences &prefs = session.preferences();
    Object3dContext context;
    context.reference = DocumentReference(doc);
    context.airportElevation = doc.derived.airportElevationMetres;
    context.generalRange = doc.general().cell(rows::general::RANGE, 1);
    context.generalRangeUnit = doc.general().cell(rows::general::RANGE, 2);
    context.mapScale = doc.derived.scale;
    context.designFolder = session.location().folder;
    context.macroFolder = prefs.MACRODirectory;
    context.programFolder = ProgramFolder();
    context.fsVersion = prefs.FSVersion;
    // The callback keeps references to the session and the sink, so the context must not outlive
    // them. It returns false only when the editor could not start, after telling the sink why.
    context.editFile = [&session, &sink](const QString &path) {
        const ProcessResult result = session.runner().RunAndWait(TextEditorRequest(session.preferences(), {path}));
        if (!result.started()) {
            Tell(sink, MessageIcon::Information, ErrorTitle(),
                 ShelledProcessErrorText(result.commandLine) + u'\n' + StartProblemText(result), result.problemFile);
            return false;
        }
        return true;
    };
    return context;
}

EditorDialog::Commit Object3dCommit(DesignSession &session, MessageSink &sink, const QString &text)
{
    // The caption text is captured by value; the session and the sink are captured by reference
    // and must outlive the dialog.
    return [&session, &sink, text](const EditCopy &copy) {
        SceneryDocument &doc = session.document();
        const int n = copy.number();
        const DesignObject *current = doc.object(ObjectKind::P3d, n);
        // If the object no longer exists in the document, the commit does nothing.
        if (!current)
            return;
        const QString typeBefore = current->rows.text(TYPE, 1);
        // An edited macro file changes only the cached description, so it counts as a change even
        // when every row is the same.
        const bool descriptionChanged = !sameDescription(current->cache.macro, copy.object().cache.macro);
        // With nothing changed, the document is only flagged for a redraw, and no undoable step is
        // recorded.
        if (!copy.differsFrom(doc) && !descriptionChanged) {
            doc.redrawPending = true;
            return;
        }
        // Everything up to endChange forms one undoable step labelled with the dialog's caption.
        session.beginChange(copy.scope(doc), -1, text);
        copy.writeTo(doc);
        // The object's class is recomputed from the TYPE just written, and the object is then
        // fetched again for writing.
        ClassifyObjectType(doc, n, sink);
        DesignObject *object = doc.object(ObjectKind::P3d, n);
        // A catalogue macro's footprint is rebuilt on every committed change.
        if (object->cache.typeClass == kCatalogueClassMacro) {
            RebuildCatalogueFootprint(doc, n);
        } else if (object->cache.typeClass == 3) {
            // Another file, or the same file edited: its footprint and
            // description are read again.
            if (object->rows.text(TYPE, 1) != typeBefore || descriptionChanged)
                ReadMacroFile(doc, n, sink);
        }
        // Only user macros keep a cached description; any other class drops it.
        if (object->cache.typeClass != 3)
            object->cache.macro.reset();
        session.endChange();
    };
}

// The dialog runs modally on a copy of the object, and the function returns true only when it is
// accepted.
bool OpenObjectEditor3d(const DialogServices &services, DesignSession &session, int number, QWidget *parent)
{
    ObjectEditor3d dialog(services, EditCopy::ofObject(session.document(), ObjectKind::P3d, number),
                          Object3dContextOf(session, services.sink),
                          Object3dCommit(session, services.sink, ObjectEditor3d::captionFor(number)), parent);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace veldrin
