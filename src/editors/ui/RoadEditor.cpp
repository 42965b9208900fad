/*
 * Edits one road object of the design in one of four styles: a dotted line, a road, a taxiway, or
 * a line of 3D objects, plus the ranges, layer, density and comment they all share. The
 * constructor builds one group box per style, each headed by a radio button whose group id is the
 * Style value. Checking a style first clears and disables every style control, then enables and
 * loads only that style's controls from stored(), the object's rows. The road surface and the
 * macro source switch their sub-controls in the same way. On OK, checkMore runs RoadOkTests(), and
 * writeMore fills cells from kStyleWrites for the chosen style and from kCommonWrites, finding
 * each control by its object name.
 */
#include "RoadEditor.h"

#include "CatalogueParameterBoxes.h"
#include "ColourBox.h"

#include "designfile/MacroPath.h"
#include "editors/RoadEditorTables.h"
#include "editors/SimColours.h"
#include "mapview/session/DesignSession.h"
#include "model/Catalogue.h"
#include "model/Numbers.h"
#include "model/PropertyRows.h"
#include "model/Version.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <array>
#include <initializer_list>

namespace veldrin {

namespace {

using Style = RoadEditor::Style;
using RoadSurface = RoadEditor::RoadSurface;

// One per Style value (Line, Road, Taxiway, Objects), which serve as indexes into m_styleOptions
// and WriteRow::byStyle and as the button ids of m_styles.
constexpr int kStyleCount = 4;
// The catalogue entry chooseUserMacro falls back to when m_entry lies outside the listed range,
// for example -1 after a failed lookup.
constexpr int kDefaultEntry = 9;

// The order of these items is both the order of m_standard's list and the index written() uses to
// turn the chosen item back into its code.
const std::span<const ChoiceItem> kStandardTypes = RoadStandardTypes();
// Bound to the dialog by bindTable; its first field also supplies the density choices.
const std::span<const FieldEntry> kCommonFields = RoadCommonFields();

} // namespace

// ---- what OK writes: style x row

enum class RoadPut {
    // writeMore leaves such a cell untouched, so whatever the rows held is kept.
    Keep,         // the cell stays as it is
    // Clears the cell, so a cell filled in by another style is wiped (choosing Line empties TYPE
    // column 1).
    Empty,
    Literal,      // the text `a`
    Text,         // the text of the control `a` (a text or colour box)
    TextOrZero,   // the same, "0" when empty
    Unit,         // the unit word of the unit box `a`
    UnitIfText,   // the unit word of the box `a`, empty when the text of `b` is empty
    RoadColour,   // the road's colour box with "Color", else empty
    RoadType,     // the standard word or texture file of the road, else empty
    ObjectCode,   // the catalogue code, or the user macro text
    Parameter,    // the text of parameter box `a` ("0" to "3")
};

// `a` and `b` hold object names of controls, a literal text, or a parameter index as text,
// depending on `put`.
struct RoadCellSource
{
    RoadPut put = RoadPut::Keep;
    const char *a = nullptr;
    const char *b = nullptr;
};

namespace {

using S = RoadCellSource;

// One cell of the rows and, for each style, how OK fills it.
struct WriteRow
{
    int row;
    int column;
    std::array<S, kStyleCount> byStyle;   // Line, Road, Taxiway, Objects
};

constexpr S kEmpty{RoadPut::Empty};

// Each name must match the object name given in the constructor; a name that matches nothing makes
// written() return empty text, or unit index 0. Line writes width "0" and unit "M" to LARGEUR;
// titleFor and OpenRoadEditor read a zero width as a line and anything else as a road.
const WriteRow kStyleWrites[] = {
    {rows::rte::COULEUR, 1, {S{RoadPut::Text, "TextColorLine1"}, S{RoadPut::RoadColour}, S{RoadPut::Text, "TextColorTaxi"}, kEmpty}},
    {rows::rte::COULEUR, 2, {S{RoadPut::Text, "TextColorLine2"}, kEmpty, kEmpty, kEmpty}},
    {rows::rte::COULEUR, 3, {S{RoadPut::Text, "TextColorLine3"}, kEmpty, kEmpty, kEmpty}},
    {rows::rte::LARGEUR, 1, {S{RoadPut::Literal, "0"}, S{RoadPut::Text, "TextLargeur"}, S{RoadPut::Text, "TextTaxiWidth"}, S{RoadPut::Literal, "0"}}},
    {rows::rte::LARGEUR, 2, {S{RoadPut::Literal, "M"}, S{RoadPut::Unit, "ComboLargeur"}, S{RoadPut::Unit, "ComboTaxiWidth"}, kEmpty}},
    {rows::rte::TYPE, 1, {kEmpty, S{RoadPut::RoadType}, S{RoadPut::Literal, "TAXI"}, kEmpty}},
    {rows::rte::POLY3D, 1, {kEmpty, kEmpty, kEmpty, S{RoadPut::ObjectCode}}},
    {rows::rte::POLY3D, 2, {kEmpty, kEmpty, kEmpty, S{RoadPut::Text, "TextP3dScale"}}},
    {rows::rte::POLY3D, 3, {kEmpty, kEmpty, kEmpty, S{RoadPut::Text, "TextP3dHeading"}}},
    {rows::rte::POLY3D, 4, {kEmpty, kEmpty, kEmpty, S{RoadPut::Parameter, "0"}}},
    {rows::rte::POLY3D, 5, {kEmpty, kEmpty, kEmpty, S{RoadPut::Parameter, "1"}}},
    {rows::rte::POLY3D, 6, {kEmpty, kEmpty, kEmpty, S{RoadPut::Parameter, "2"}}},
    {rows::rte::POLY3D, 7, {kEmpty, kEmpty, kEmpty, S{RoadPut::Parameter, "3"}}},
    {rows::rte::DISTANCE, 1, {kEmpty, kEmpty, S{RoadPut::Text, "TextTaxiSpace"}, S{RoadPut::Text, "TextP3dDist"}}},
    {rows::rte::DISTANCE, 2, {kEmpty, kEmpty, S{RoadPut::Unit, "ComboTaxiSpacing"}, S{RoadPut::Unit, "ComboP3dDIst"}}},
    {rows::rte::ESPACEMENT, 1, {S{RoadPut::Text, "TextSpaceLine"}, kEmpty, kEmpty, kEmpty}},
    {rows::rte::ESPACEMENT, 2, {S{RoadPut::Unit, "ComboSpaceLine"}, kEmpty, kEmpty, kEmpty}},
    {rows::rte::ESPACEMENT, 3, {S{RoadPut::TextOrZero, "TextSpaceLine2"}, kEmpty, kEmpty, kEmpty}},
    {rows::rte::ESPACEMENT, 4, {S{RoadPut::Unit, "ComboSpaceLine2"}, kEmpty, kEmpty, kEmpty}},
    {rows::rte::ESPACEMENT, 5, {S{RoadPut::TextOrZero, "TextSpaceLine3"}, kEmpty, kEmpty, kEmpty}},
    {rows::rte::ESPACEMENT, 6, {S{RoadPut::Unit, "ComboSpaceLine3"}, kEmpty, kEmpty, kEmpty}},
};

// Written in every style (the density and the comment are the base's fields).
struct CommonWrite
{
    int row;
    int column;
    S source;
};
// Written on every OK, even when no style is checked. The vertical range unit is written only when
// its range text is filled in, so an empty range leaves both cells empty.
const CommonWrite kCommonWrites[] = {
    {rows::rte::LAYER, 1, S{RoadPut::Text, "TextLayer"}},
    {rows::rte::RANGE, 1, S{RoadPut::Text, "TextRange"}},
    {rows::rte::RANGE, 2, S{RoadPut::Unit, "ComboRange"}},
    {rows::rte::VRANGE, 1, S{RoadPut::Text, "TextVRange"}},
    {rows::rte::VRANGE, 2, S{RoadPut::UnitIfText, "ComboVRange", "TextVRange"}},
};

// A caption in two languages; a null French text falls back to the English one (for example
// "Taxiway").
struct Words
{
    const char *english;
    const char *french;
    QString in(bool fr) const { return QString::fromUtf8(fr && french ? french : english); }
};

// The unit boxes list two length units or all four.
UnitSet unitsOf(const QComboBox *box)
{
    // A missing box counts as the two-unit set.
    return box && box->count() == 4 ? UnitSet::Any : UnitSet::Length;
}

void setUnit(QComboBox *box, const QString &stored)
{
    // Looks up the stored unit word in the box's own set, so the same word can land on different
    // indexes in a two-unit box and a four-unit box.
    box->setCurrentIndex(UnitIndex(unitsOf(box), stored));
}

// A colour cell prefixed with "0" to two characters, "00" when empty.
// Unchecks every option of a group.
void uncheckAll(QButtonGroup *group)
{
    // An exclusive group refuses to uncheck its checked button, so exclusivity is switched off
    // while clearing and switched back on afterwards.
    group->setExclusive(false);
    for (QAbstractButton *b : group->buttons())
        b->setChecked(false);
    group->setExclusive(true);
}

} // namespace

// ---- recognition and captions

Style RoadEditor::styleOf(const PropertyTable &rows)
{
    return RoadStyleOf(rows);
}

QString RoadEditor::titleFor(int number, double width, bool french)
{
    // A nonzero stored width gives "Road", zero gives "Line", whatever the style; for example
    // number 12, width 10, English gives "Veldrin ", the version, " Road", then CaptionNumber(12).
    const char *word = width != 0 ? (french ? " Route" : " Road") : (french ? " Ligne" : " Line");
    return QStringLiteral("Veldrin ") + VersionText() + QLatin1String(word) + CaptionNumber(number);
}

// ---- the dialog

RoadEditor::RoadEditor(const DialogServices &services, int fsVersion, const QString &designFolder,
                       EditCopy working, Commit commit, QWidget *parent)
    : EditorDialog(services, 720, std::move(working), std::move(commit), parent), m_fsVersion(fsVersion),
      m_designFolder(designFolder)
{
    setObjectName(QStringLiteral("FrmRte"));
    const bool fr = french();
    setErrorTitle(QStringLiteral("Veldrin"));
    // The caption comes from the width stored at opening and is not updated when the style
    // changes.
    setWindowTitle(titleFor(copy().number(), stored().number(rows::rte::LARGEUR, 1), fr));
    QDialogButtonBox *buttons = makeButtons();

    auto label = [&](QWidget *parent, Words c) { return new QLabel(c.in(fr), parent); };
    auto units = [&](QWidget *parent, const char *name, UnitSet set) {
        auto *box = Named(new QComboBox(parent), name);
        box->addItems(UnitItems(set, fr));
        return box;
    };
    // Each colour box marks a change as soon as its colour changes.
    auto colourBox = [&](QWidget *parent, const char *name) {
        auto *box = Named(new ColourBox(this->services(), m_fsVersion, parent), name);
        connect(box, &ColourBox::colourChanged, this, &RoadEditor::madeChange);
        return box;
    };
    auto option = [&](QWidget *parent, const char *name, Words c) {
        return Named(new QRadioButton(c.in(fr), parent), name);
    };
    // Three exclusive groups: the styles, the road surfaces and the macro source; their button ids
    // are assigned after the boxes are built.
    m_styles = new QButtonGroup(this);
    m_surfaces = new QButtonGroup(this);
    m_macros = new QButtonGroup(this);

    // Line.
    auto *lineBox = new QGroupBox(this);
    auto *lineGrid = new QGridLayout(lineBox);
    m_styleOptions[0] = option(lineBox, "OptionColorLine", {"Line", "Ligne"});
    // The names are the ones kStyleWrites reads the three colours by.
    for (int i = 0; i < 3; ++i)
        m_lineColours[i] = colourBox(lineBox, i == 0 ? "TextColorLine1" : i == 1 ? "TextColorLine2" : "TextColorLine3");
    m_colourExtended = Named(new QCheckBox(Words{"&Extended", "Etendu"}.in(fr), lineBox), "CheckColorLine");
    m_spacingExtended = Named(new QCheckBox(Words{"&Extended", "Etendu"}.in(fr), lineBox), "CheckSpaceLine");
    const char *spacingNames[] = {"TextSpaceLine", "TextSpaceLine2", "TextSpaceLine3"};
    const char *spacingUnitNames[] = {"ComboSpaceLine", "ComboSpaceLine2", "ComboSpaceLine3"};
    for (int i = 0; i < 3; ++i) {
        m_spacings[i] = LimitedLineEdit(lineBox, spacingNames[i], 3);
        m_spacingUnits[i] = units(lineBox, spacingUnitNames[i], UnitSet::Length);
    }
    lineGrid->addWidget(m_styleOptions[0], 0, 0, 1, 2);
    lineGrid->addWidget(label(lineBox, {"Color :", "Couleur :"}), 1, 0);
    lineGrid->addWidget(WidgetRow(lineBox, {m_lineColours[0], m_colourExtended}), 1, 1);
    lineGrid->addWidget(label(lineBox, {"Dusk :", "Aube :"}), 2, 0);
    lineGrid->addWidget(WidgetRow(lineBox, {m_lineColours[1], label(lineBox, {"Night:", "Nuit :"}), m_lineColours[2]}),
                        2, 1);
    lineGrid->addWidget(label(lineBox, {"Dot spacing :", "Espacement :"}), 3, 0);
    lineGrid->addWidget(WidgetRow(lineBox, {m_spacings[0], m_spacingUnits[0], m_spacingExtended}), 3, 1);
    lineGrid->addWidget(label(lineBox, {"Dusk :", "Aube :"}), 4, 0);
    lineGrid->addWidget(WidgetRow(lineBox, {m_spacings[1], m_spacingUnits[1]}), 4, 1);
    lineGrid->addWidget(label(lineBox, {"Night:", "Nuit :"}), 5, 0);
    lineGrid->addWidget(WidgetRow(lineBox, {m_spacings[2], m_spacingUnits[2]}), 5, 1);
    lineGrid->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), 6, 0);

    // Road.
    auto *roadBox = new QGroupBox(this);
    auto *roadGrid = new QGridLayout(roadBox);
    m_styleOptions[1] = option(roadBox, "OptionRte", {"Road", "Route"});
    m_width = LimitedLineEdit(roadBox, "TextLargeur", 5);
    m_widthUnit = units(roadBox, "ComboLargeur", UnitSet::Length);
    m_optColour = option(roadBox, "OptionRteColor", {"Color", "Colorée"});
    m_roadColour = colourBox(roadBox, "TextRteColor");
    m_optStandard = option(roadBox, "OptionRteTexture", {"Std Types", "Texturée"});
    m_standard = Named(new QComboBox(roadBox), "ComboRteTexture");
    for (const ChoiceItem &item : kStandardTypes)
        m_standard->addItem(QString::fromUtf8(item.english));
    m_optTexture = option(roadBox, "OptionRteUserTexture", {"Texture", "Texturée"});
    m_texture = Named(new QLineEdit(roadBox), "TextTexture");
    // Wide enough for a twelve-character file name in the 8.3 form.
    m_texture->setMinimumWidth(m_texture->fontMetrics().horizontalAdvance(QStringLiteral("WWWWWWWW.WWW")));
    m_viewer = Named(new QPushButton(QStringLiteral("Texture viewer"), roadBox), "Command4");
    // Stops the button from becoming the dialog's default when it has focus, so Enter keeps going
    // to the dialog's own buttons.
    m_viewer->setAutoDefault(false);
    roadGrid->addWidget(m_styleOptions[1], 0, 0, 1, 2);
    roadGrid->addWidget(label(roadBox, {"Width :", "Largeur :"}), 1, 0);
    roadGrid->addWidget(WidgetRow(roadBox, {m_width, m_widthUnit}), 1, 1);
    roadGrid->addWidget(m_optColour, 2, 0);
    roadGrid->addWidget(WidgetRow(roadBox, {m_roadColour}), 2, 1);
    roadGrid->addWidget(m_optStandard, 3, 0);
    roadGrid->addWidget(WidgetRow(roadBox, {m_standard}), 3, 1);
    roadGrid->addWidget(m_optTexture, 4, 0);
    roadGrid->addWidget(m_texture, 4, 1);
    roadGrid->addWidget(WidgetRow(roadBox, {m_viewer}), 5, 1);
    roadGrid->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), 6, 0);
    roadGrid->setColumnStretch(1, 1);
    // The ids are RoadSurface values, which roadSurface() reads back through checkedId().
    m_surfaces->addButton(m_optColour, int(RoadSurface::Colour));
    m_surfaces->addButton(m_optStandard, int(RoadSurface::Standard));
    m_surfaces->addButton(m_optTexture, int(RoadSurface::Texture));

    // Taxiway.
    auto *taxiBox = new QGroupBox(this);
    auto *taxiGrid = new QGridLayout(taxiBox);
    m_styleOptions[2] = option(taxiBox, "optionTaxi", {"Taxiway", nullptr});
    m_taxiWidth = LimitedLineEdit(taxiBox, "TextTaxiWidth", 5);
    m_taxiWidthUnit = units(taxiBox, "ComboTaxiWidth", UnitSet::Length);
    m_taxiSpacing = LimitedLineEdit(taxiBox, "TextTaxiSpace", 3);
    m_taxiSpacingUnit = units(taxiBox, "ComboTaxiSpacing", UnitSet::Length);
    m_taxiColour = colourBox(taxiBox, "TextColorTaxi");
    taxiGrid->addWidget(m_styleOptions[2], 0, 0, 1, 2);
    taxiGrid->addWidget(label(taxiBox, {"Width: ", "Largeur :"}), 1, 0);
    taxiGrid->addWidget(WidgetRow(taxiBox, {m_taxiWidth, m_taxiWidthUnit}), 1, 1);
    taxiGrid->addWidget(label(taxiBox, {"Dot Spacing", "Espacement :"}), 2, 0);
    taxiGrid->addWidget(WidgetRow(taxiBox, {m_taxiSpacing, m_taxiSpacingUnit}), 2, 1);
    taxiGrid->addWidget(label(taxiBox, {"Lights", nullptr}), 3, 0);
    taxiGrid->addWidget(WidgetRow(taxiBox, {label(taxiBox, {"Color", "Couleur :"}), m_taxiColour}), 3, 1);
    taxiGrid->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), 4, 0);

    // Line of 3D objects.
    auto *objectsBox = new QGroupBox(this);
    auto *objectsGrid = new QGridLayout(objectsBox);
    m_styleOptions[3] = option(objectsBox, "OptionP3d", {"3D objects line", "Ligne d'objets 3D"});
    m_optCatalogue = option(objectsBox, "OptionP3d2", {"API ", "API :"});
    m_entries = Named(new QComboBox(objectsBox), "ComboP3d2Type");
    // Item i of the list is catalogue entry i + kFirstCatalogueMacro; entryChosen and
    // chooseUserMacro depend on this offset.
    for (int entry = kFirstCatalogueMacro; entry < kCatalogueSize; ++entry) {
        // The French names with French only (not with the other languages the
        // display name gives French for).
        const CatalogueEntry *e = CatalogueEntryAt(entry);
        m_entries->addItem(services.language == 1 ? e->frenchName : e->englishName);
    }
    m_optUser = option(objectsBox, "OptionP3d3", {"User API", "API User"});
    m_userMacro = LimitedLineEdit(objectsBox, "TextP3d3Type", 13);
    m_scale = LimitedLineEdit(objectsBox, "TextP3dScale", 5);
    m_heading = LimitedLineEdit(objectsBox, "TextP3dHeading", 3);
    m_parameters = Named(new CatalogueParameterBoxes(services, m_fsVersion, objectsBox), "Parameters");
    m_objectSpacing = LimitedLineEdit(objectsBox, "TextP3dDist", 3);
    m_objectSpacingUnit = units(objectsBox, "ComboP3dDIst", UnitSet::Any);
    objectsGrid->addWidget(m_styleOptions[3], 0, 0, 1, 2);
    objectsGrid->addWidget(m_optCatalogue, 1, 0);
    objectsGrid->addWidget(m_entries, 1, 1);
    objectsGrid->addWidget(m_optUser, 2, 0);
    objectsGrid->addWidget(WidgetRow(objectsBox, {m_userMacro}), 2, 1);
    objectsGrid->addWidget(label(objectsBox, {"Scale :", "Taille :"}), 3, 0);
    objectsGrid->addWidget(
        WidgetRow(objectsBox, {m_scale, label(objectsBox, {"Heading :", "Orientation :"}), m_heading}), 3, 1);
    objectsGrid->addWidget(m_parameters, 4, 0, 1, 2);
    objectsGrid->addWidget(label(objectsBox, {"Spacing :", "Espacement :"}), 5, 0);
    objectsGrid->addWidget(WidgetRow(objectsBox, {m_objectSpacing, m_objectSpacingUnit}), 5, 1);
    objectsGrid->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), 6, 0);
    objectsGrid->setColumnStretch(1, 1);
    // Id 1 means a user macro; the toggle handler passes id == 1 on to chooseUserMacro.
    m_macros->addButton(m_optCatalogue, 0);
    m_macros->addButton(m_optUser, 1);

    // The button id equals the Style value, so style() can cast checkedId() straight to Style.
    for (int i = 0; i < kStyleCount; ++i)
        m_styles->addButton(m_styleOptions[i], i);

    // Ranges and layer.
    auto *common = new QGridLayout;
    m_range = LimitedLineEdit(this, "TextRange", 5);
    m_rangeUnit = units(this, "ComboRange", UnitSet::Any);
    m_verticalRange = LimitedLineEdit(this, "TextVRange", 5);
    m_verticalRangeUnit = units(this, "ComboVRange", UnitSet::Any);
    m_layer = LimitedLineEdit(this, "TextLayer", 2);
    auto *layerLabel = label(this, {"&Layer level :", "Couche (&layer) :"});
    layerLabel->setBuddy(m_layer);
    common->addWidget(label(this, {"Max horizontal visual range:", "Portée visuelle horizontale:"}), 0, 0);
    common->addWidget(WidgetRow(this, {m_range, m_rangeUnit}), 0, 1);
    common->addWidget(label(this, {"Max vertical range :", "Portée visuelle verticale :"}), 1, 0);
    common->addWidget(WidgetRow(this, {m_verticalRange, m_verticalRangeUnit}), 1, 1);
    common->addWidget(layerLabel, 2, 0);
    common->addWidget(WidgetRow(this, {m_layer}), 2, 1);
    common->setRowStretch(3, 1);

    // Density.
    auto *detail = Named(new QGroupBox(Words{"Detail level", "Détail"}.in(fr), this), "FrameDetail");
    auto *detailList = new QVBoxLayout(detail);
    // One radio button per density choice, named OptionDet1, OptionDet2 and so on.
    const QStringList densities = ChoiceItems(kCommonFields[0], fr);
    for (int i = 0; i < densities.size(); ++i) {
        auto *item = new QRadioButton(densities[i], detail);
        item->setObjectName(QStringLiteral("OptionDet%1").arg(i + 1));
        detailList->addWidget(item);
    }

    // Comment.
    auto *comment = new QGroupBox(Words{"Comment", "Description"}.in(fr), this);
    auto *commentBox = new QVBoxLayout(comment);
    // The comment box is known only by its object name; nothing else in this file refers to it.
    commentBox->addWidget(Named(new QLineEdit(comment), "TextComment"));

    auto *styles = new QGridLayout;
    styles->addWidget(lineBox, 0, 0);
    styles->addWidget(roadBox, 0, 1);
    styles->addWidget(taxiBox, 1, 0);
    styles->addWidget(objectsBox, 1, 1);
    styles->addLayout(common, 2, 0);
    styles->addWidget(detail, 2, 1);
    auto *main = new QVBoxLayout(this);
    main->addLayout(styles);
    main->addWidget(comment);
    main->addWidget(buttons);

    // The common fields are bound before the change signals are connected.
    bindTable(kCommonFields);
    watchAllTexts();   // also the parameter boxes
    connect(m_parameters, &CatalogueParameterBoxes::edited, this, &RoadEditor::madeChange);
    // Every combo box, the unit boxes included, marks a change when the user picks an item;
    // activated is emitted only on user action, so loading a box by code does not set it off.
    for (QComboBox *box : findChildren<QComboBox *>())
        connect(box, &QComboBox::activated, this, &RoadEditor::madeChange);

    // The switches.
    connect(m_styles, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on)
            setUpStyle(Style(id));
        madeChange();
    });
    // No madeChange here, since chooseRoadSurface marks the change itself.
    connect(m_surfaces, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on)
            chooseRoadSurface(RoadSurface(id));
    });
    connect(m_macros, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on)
            chooseUserMacro(id == 1);
    });
    connect(m_colourExtended, &QCheckBox::toggled, this, &RoadEditor::colourExtendedToggled);
    connect(m_spacingExtended, &QCheckBox::toggled, this, &RoadEditor::spacingExtendedToggled);
    connect(m_entries, &QComboBox::currentIndexChanged, this, &RoadEditor::entryChosen);
    connect(m_viewer, &QPushButton::clicked, this, &RoadEditor::viewTextures);

    // The style of the rows, then the common fields.
    clearStyleFields();
    const Style recognised = styleOf(stored());
    if (recognised != Style::None)
        m_styleOptions[size_t(recognised)]->setChecked(true);
    LoadText(m_range, storedText(rows::rte::RANGE, 1));
    setUnit(m_rangeUnit, storedText(rows::rte::RANGE, 2));
    LoadText(m_verticalRange, storedText(rows::rte::VRANGE, 1));
    setUnit(m_verticalRangeUnit, storedText(rows::rte::VRANGE, 2));
    LoadText(m_layer, storedText(rows::rte::LAYER, 1));
    // Cleared last, so the signals raised by the loads above, all of which go through madeChange,
    // do not mark the copy changed.
    m_building = false;
}

// The controls never write into these rows before OK, so switching a style away and back reloads
// what the rows hold and drops what was typed.
const PropertyTable &RoadEditor::stored() const
{
    return copy().object().rows;
}

QString RoadEditor::storedText(int row, int column) const
{
    return stored().text(row, column);
}

RoadEditor::Style RoadEditor::style() const
{
    // checkedId() is -1 while no style is checked.
    const int id = m_styles->checkedId();
    return id < 0 ? Style::None : Style(id);
}

RoadEditor::RoadSurface RoadEditor::roadSurface() const
{
    const int id = m_surfaces->checkedId();
    return id < 0 ? RoadSurface::None : RoadSurface(id);
}

bool RoadEditor::userMacro() const
{
    return m_optUser->isChecked();
}

void RoadEditor::madeChange()
{
    if (!m_building)
        markChanged();
}

// Checking the option fires idToggled, which does the whole setup; None is ignored because it has
// no button.
void RoadEditor::chooseStyle(Style style)
{
    if (style == Style::None)
        return;
    m_styleOptions[size_t(style)]->setChecked(true);
}

// ---- setting up the styles

void RoadEditor::clearStyleFields()
{
    // Unchecking emits the groups' toggles with on false only, which their handlers ignore.
    uncheckAll(m_surfaces);
    uncheckAll(m_macros);
    m_colourExtended->setChecked(false);
    m_spacingExtended->setChecked(false);
    for (QLineEdit *e : {m_spacings[0], m_spacings[1], m_spacings[2], m_width, m_texture, m_taxiWidth, m_taxiSpacing,
                         m_userMacro, m_scale, m_heading, m_objectSpacing}) {
        LoadText(e, QString());
        e->setEnabled(false);
    }
    for (ColourBox *box : {m_lineColours[0], m_lineColours[1], m_lineColours[2], m_roadColour, m_taxiColour}) {
        box->setText(QString());
        box->setEnabled(false);
    }
    for (QComboBox *box : {m_spacingUnits[0], m_spacingUnits[1], m_spacingUnits[2], m_widthUnit, m_taxiWidthUnit,
                           m_taxiSpacingUnit, m_objectSpacingUnit, m_standard, m_entries}) {
        // Index -1 shows no item; for m_entries it also sends entryChosen(-1), which returns at
        // once.
        box->setCurrentIndex(-1);
        box->setEnabled(false);
    }
    for (QWidget *w : std::initializer_list<QWidget *>{m_colourExtended, m_spacingExtended, m_optColour, m_optStandard,
                                                       m_optTexture, m_viewer, m_optCatalogue, m_optUser, m_parameters})
        w->setEnabled(false);
    m_parameters->clear();
}

void RoadEditor::setUpStyle(Style style)
{
    // Clearing first means each control of the previous style ends up empty and disabled, and only
    // the chosen style's controls are turned back on.
    clearStyleFields();
    switch (style) {
    case Style::Line: setUpLine(); break;
    case Style::Road: setUpRoad(); break;
    case Style::Taxiway: setUpTaxiway(); break;
    case Style::Objects: setUpObjects(); break;
    case Style::None: break;
    }
}

void RoadEditor::setUpLine()
{
    for (QWidget *w : std::initializer_list<QWidget *>{m_lineColours[0], m_colourExtended, m_spacings[0],
                                                       m_spacingUnits[0], m_spacingExtended})
        w->setEnabled(true);
    LoadText(m_width, QStringLiteral("0"));
    // An empty code shows "0".
    const QString day = storedText(rows::rte::COULEUR, 1);
    m_lineColours[0]->setText(day.isEmpty() ? QStringLiteral("0") : PaddedColourCell(day));
    // A filled dusk cell turns on the extended colours; the toggle handler then loads the dusk and
    // night colours.
    if (!storedText(rows::rte::COULEUR, 2).isEmpty())
        m_colourExtended->setChecked(true);
    LoadText(m_spacings[0], storedText(rows::rte::ESPACEMENT, 1));
    setUnit(m_spacingUnits[0], storedText(rows::rte::ESPACEMENT, 2));
    // A nonzero dusk or night spacing (columns 3 or 5) turns on the extended spacings, whose
    // handler loads them.
    if (stored().number(rows::rte::ESPACEMENT, 3) != 0 || stored().number(rows::rte::ESPACEMENT, 5) != 0)
        m_spacingExtended->setChecked(true);
}

void RoadEditor::colourExtendedToggled(bool on)
{
    // i = 1 and 2 are the dusk and night boxes, stored in COULEUR columns 2 and 3.
    for (int i = 1; i < 3; ++i) {
        m_lineColours[i]->setEnabled(on);
        m_lineColours[i]->setText(on ? PaddedColourCell(storedText(rows::rte::COULEUR, i + 1)) : QString());
    }
    madeChange();
}

void RoadEditor::spacingExtendedToggled(bool on)
{
    for (int i = 1; i < 3; ++i) {
        m_spacings[i]->setEnabled(on);
        m_spacingUnits[i]->setEnabled(on);
        // Spacing i takes ESPACEMENT columns 2i+1 and 2i+2: i = 1 gives columns 3 and 4, i = 2
        // gives columns 5 and 6, matching kStyleWrites.
        const int column = 2 * i + 1;
        LoadText(m_spacings[i], on ? storedText(rows::rte::ESPACEMENT, column) : QString());
        if (on)
            setUnit(m_spacingUnits[i], storedText(rows::rte::ESPACEMENT, column + 1));
        else
            m_spacingUnits[i]->setCurrentIndex(-1);
    }
    madeChange();
}

void RoadEditor::setUpRoad()
{
    for (QWidget *w : std::initializer_list<QWidget *>{m_optColour, m_optStandard, m_optTexture, m_width, m_widthUnit})
        w->setEnabled(true);
    const double width = stored().number(rows::rte::LARGEUR, 1);
    // A zero width would make the object read back as a line, so a road opened from zero starts at
    // "10".
    LoadText(m_width, width == 0 ? QStringLiteral("10") : storedText(rows::rte::LARGEUR, 1));
    setUnit(m_widthUnit, storedText(rows::rte::LARGEUR, 2));
    // A filled colour cell means a coloured road; failing that, a TYPE matching a standard code
    // means a standard road; anything else means a texture. Checking the option runs
    // chooseRoadSurface through the group's toggle.
    if (!storedText(rows::rte::COULEUR, 1).isEmpty()) {
        m_optColour->setChecked(true);
        return;
    }
    const QString type = storedText(rows::rte::TYPE, 1).toUpper();
    for (size_t i = 0; i < std::size(kStandardTypes); ++i) {
        if (type == QLatin1String(kStandardTypes[i].code)) {
            m_optStandard->setChecked(true);
            // On opening every standard word is recognised (the switch alone
            // knows only the first three).
            m_standard->setCurrentIndex(int(i));
            return;
        }
    }
    // Any other TYPE, an empty one included, is taken as a texture file.
    m_optTexture->setChecked(true);
}

void RoadEditor::chooseRoadSurface(RoadSurface surface)
{
    if (surface == RoadSurface::None)
        return;
    // From a toggle the button is already checked; a call made by code checks it and lets the
    // toggle re-enter with the button checked.
    if (!m_surfaces->button(int(surface))->isChecked()) {
        m_surfaces->button(int(surface))->setChecked(true);   // comes back here
        return;
    }
    const bool colour = surface == RoadSurface::Colour;
    const bool standard = surface == RoadSurface::Standard;
    const bool texture = surface == RoadSurface::Texture;
    m_roadColour->setEnabled(colour);
    // Only the colour surface loads the stored colour; the other surfaces blank the box, so a
    // colour written by OK is empty for them.
    m_roadColour->setText(colour ? PaddedColourCell(storedText(rows::rte::COULEUR, 1)) : QString());
    m_standard->setEnabled(standard);
    if (standard) {
        const QString type = storedText(rows::rte::TYPE, 1).toUpper();
        // ROUTENUIT selects item 1, FLEUVE item 2, and any other word item 0.
        m_standard->setCurrentIndex(type == QLatin1String("ROUTENUIT") ? 1 : type == QLatin1String("FLEUVE") ? 2 : 0);
    }
    m_texture->setEnabled(texture);
    // The viewer stays disabled when the services offer no texture chooser.
    m_viewer->setEnabled(texture && bool(services().chooseTexture));
    if (texture)
        LoadText(m_texture, storedText(rows::rte::TYPE, 1));
    madeChange();
}

void RoadEditor::viewTextures()
{
    // Marks a change only when a texture was actually put into the box.
    if (ChooseTextureInto(services(), this, m_texture))
        madeChange();
}

void RoadEditor::setUpTaxiway()
{
    for (QWidget *w : std::initializer_list<QWidget *>{m_taxiWidth, m_taxiWidthUnit, m_taxiSpacing, m_taxiSpacingUnit,
                                                       m_taxiColour})
        w->setEnabled(true);
    // Lights of colour 0 (or none) are shown in the usual taxiway blue.
    const QString colour = storedText(rows::rte::COULEUR, 1);
    // A stored "0" or "00" counts as zero, just as an empty cell does.
    m_taxiColour->setText(PaddedColourCell(colour.isEmpty() || ParseNumber(colour) == 0 ? QStringLiteral("11") : colour));
    const double width = stored().number(rows::rte::LARGEUR, 1);
    // Zero width and zero spacing start at "10" and "20" so the taxiway never opens with a zero
    // value.
    LoadText(m_taxiWidth, width == 0 ? QStringLiteral("10") : storedText(rows::rte::LARGEUR, 1));
    setUnit(m_taxiWidthUnit, storedText(rows::rte::LARGEUR, 2));
    const double spacing = stored().number(rows::rte::DISTANCE, 1);
    LoadText(m_taxiSpacing, spacing == 0 ? QStringLiteral("20") : storedText(rows::rte::DISTANCE, 1));
    setUnit(m_taxiSpacingUnit, storedText(rows::rte::DISTANCE, 2));
}

void RoadEditor::setUpObjects()
{
    const QString code = storedText(rows::rte::POLY3D, 1);
    // A leading '@' marks a user macro; any other code is looked up in the catalogue, and -1 is
    // kept when it is not found.
    const bool user = code.startsWith(QLatin1Char('@'));
    if (!user)
        m_entry = FindCatalogueEntry(code, 1).value_or(-1);
    for (QWidget *w : std::initializer_list<QWidget *>{m_objectSpacing, m_objectSpacingUnit, m_scale, m_heading,
                                                       m_parameters, m_optCatalogue, m_optUser})
        w->setEnabled(true);
    LoadText(m_scale, storedText(rows::rte::POLY3D, 2));
    LoadText(m_heading, storedText(rows::rte::POLY3D, 3));
    LoadText(m_objectSpacing, storedText(rows::rte::DISTANCE, 1));
    setUnit(m_objectSpacingUnit, storedText(rows::rte::DISTANCE, 2));
    (user ? m_optUser : m_optCatalogue)->setChecked(true);
}

void RoadEditor::chooseUserMacro(bool user)
{
    // Same re-entry as in chooseRoadSurface: a call made by code checks the option and returns,
    // and the resulting toggle does the work.
    QRadioButton *option = user ? m_optUser : m_optCatalogue;
    if (!option->isChecked()) {
        option->setChecked(true);   // comes back here
        return;
    }
    m_userMacro->setEnabled(user);
    m_entries->setEnabled(!user);
    if (user) {
        const QString code = storedText(rows::rte::POLY3D, 1);
        // A stored catalogue code is not shown as a user macro; the placeholder is offered in its
        // place.
        LoadText(m_userMacro, code.startsWith(QLatin1Char('@')) ? code : QStringLiteral("@xxxxxxxx.xxx"));
        m_entries->setCurrentIndex(-1);
        showUserParameters();
    } else {
        LoadText(m_userMacro, QString());
        // An out-of-range m_entry (for example -1 after a failed lookup) becomes kDefaultEntry;
        // entry e is shown as list item e - kFirstCatalogueMacro.
        if (m_entry < kFirstCatalogueMacro || m_entry >= kCatalogueSize)
            m_entry = kDefaultEntry;
        m_entries->setCurrentIndex(m_entry - kFirstCatalogueMacro);
        showCatalogueParameters();
    }
    madeChange();
}

void RoadEditor::entryChosen(int item)
{
    // Ignores the cleared list (-1) and index changes made while the user macro option is active.
    if (item < 0 || !m_optCatalogue->isChecked())
        return;
    m_entry = item + kFirstCatalogueMacro;
    showCatalogueParameters();
    madeChange();
}

void RoadEditor::showCatalogueParameters()
{
    // The boxes always show the stored POLY3D columns 4 to 7, even after a different entry is
    // picked.
    std::array<QString, CatalogueParameterBoxes::kCount> cells;
    for (int i = 0; i < CatalogueParameterBoxes::kCount; ++i)
        cells[size_t(i)] = storedText(rows::rte::POLY3D, i + 4);
    m_parameters->showEntry(m_entry, services().language, cells);
}

void RoadEditor::showUserParameters()
{
    std::array<QString, CatalogueParameterBoxes::kCount> cells;
    QStringList labels;
    for (int i = 0; i < CatalogueParameterBoxes::kCount; ++i) {
        cells[size_t(i)] = storedText(rows::rte::POLY3D, i + 4);
        // A user macro gets generic labels "Parameter 0" to "Parameter 3".
        labels << QStringLiteral("Parameter %1").arg(i);
    }
    m_parameters->showUser(labels, cells);
}

// ---- OK

bool RoadEditor::checkMore()
{
    // A file counts as found when it exists in the design folder, whatever its case.
    const auto found = [this](const QString &file) { return !FindFileIgnoringCase(m_designFolder, file).isEmpty(); };
    for (const RoadOkTest &test : RoadOkTests()) {
        // Each test says when it applies, by style, the extended spacing and the macro source; the
        // others are skipped.
        if (!RoadTestApplies(test.when, style(), m_spacingExtended->isChecked(), userMacro()))
            continue;
        // Controls are found by the name the test gives, which must match a name set in the
        // constructor.
        auto *edit = findChild<QLineEdit *>(QString::fromLatin1(test.field.control));
        const auto *unit = test.unitBox ? findChild<QComboBox *>(QString::fromLatin1(test.unitBox)) : nullptr;
        QString text = edit->text();
        // The test may rewrite the text, and the box is reloaded only when it did. Without a unit
        // box the unit index passed is 0.
        const QString message = RunRoadOkTest(test, text, unit ? unit->currentIndex() : 0, m_designFolder, found);
        if (text != edit->text())
            LoadText(edit, text);
        if (!message.isEmpty())
            return refuse(edit, message, errorTitle());
    }
    return true;
}

QString RoadEditor::written(const RoadCellSource &source) const
{
    // Looks for a line edit first and then a colour box with that object name; neither gives empty
    // text.
    auto textOf = [this](const char *name) {
        const QString n = QString::fromLatin1(name);
        if (auto *e = findChild<QLineEdit *>(n))
            return e->text();
        if (auto *box = findChild<ColourBox *>(n))
            return box->text();
        return QString();
    };
    // A missing box gives the word at index 0 of the two-unit set.
    auto unitOf = [this](const char *name) {
        const auto *box = findChild<QComboBox *>(QString::fromLatin1(name));
        return UnitWordOf(unitsOf(box), box ? box->currentIndex() : 0);
    };
    switch (source.put) {
    case RoadPut::Keep:
    case RoadPut::Empty: return {};
    case RoadPut::Literal: return QString::fromLatin1(source.a);
    case RoadPut::Text: return textOf(source.a);
    case RoadPut::TextOrZero: {
        const QString text = textOf(source.a);
        return text.isEmpty() ? QStringLiteral("0") : text;
    }
    case RoadPut::Unit: return unitOf(source.a);
    case RoadPut::UnitIfText: return textOf(source.b).isEmpty() ? QString() : unitOf(source.a);
    case RoadPut::RoadColour: return roadSurface() == RoadSurface::Colour ? m_roadColour->text() : QString();
    case RoadPut::RoadType:
        switch (roadSurface()) {
        case RoadSurface::Standard: {
            const int item = m_standard->currentIndex();
            // With no standard item selected, the first standard code is written.
            return QString::fromLatin1(item < 0 ? kStandardTypes[0].code : kStandardTypes[size_t(item)].code);
        }
        // The file name is written without surrounding blanks.
        case RoadSurface::Texture: return m_texture->text().trimmed();
        case RoadSurface::Colour:
        case RoadSurface::None: return {};
        }
        return {};
    case RoadPut::ObjectCode: {
        // The user macro text goes out as typed; a catalogue entry gives its code, or empty when
        // m_entry names no entry.
        if (userMacro())
            return m_userMacro->text();
        const CatalogueEntry *entry = CatalogueEntryAt(m_entry);
        return entry ? entry->code : QString();
    }
    // `a` is "0" to "3", the index of the parameter box.
    case RoadPut::Parameter: return m_parameters->text(QString::fromLatin1(source.a).toInt());
    }
    return {};
}

void RoadEditor::writeMore(EditCopy &working)
{
    PropertyTable &rows = working.object().rows;
    const Style chosen = style();
    // With no style checked, every style cell keeps its old value and only the common cells below
    // are written.
    if (chosen != Style::None) {
        for (const WriteRow &w : kStyleWrites) {
            const RoadCellSource &source = w.byStyle[size_t(chosen)];
            // Keep cells are skipped, so they survive whatever the style.
            if (source.put != RoadPut::Keep)
                rows.set(w.row, w.column, Cell(written(source)));
        }
    }
    // Common cells are written after the style cells.
    for (const CommonWrite &w : kCommonWrites)
        rows.set(w.row, w.column, Cell(written(w.source)));
}

bool OpenRoadEditor(const DialogServices &services, DesignSession &session, int number, QWidget *parent)
{
    EditCopy working = EditCopy::ofObject(session.document(), ObjectKind::Rte, number);
    // The history label, like the caption, follows the stored width: nonzero gives "Road", zero
    // gives "Line".
    const bool road = working.object().rows.number(rows::rte::LARGEUR, 1) != 0;
    const QString history = (road ? QStringLiteral("Road %1") : QStringLiteral("Line %1")).arg(number);
    RoadEditor editor(services, session.preferences().FSVersion, session.location().folder, std::move(working),
                      SessionCommit(session, history), parent);
    // True only when the dialog closes with OK.
    return editor.exec() == QDialog::Accepted;
}

} // namespace veldrin
