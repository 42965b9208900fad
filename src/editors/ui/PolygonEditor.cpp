/*
 * A modal dialog that edits one polygon's working copy: its look (colour codes or a texture with a
 * resolution and preview), taxiway mark colours and light spacing, the mountain top, density,
 * visual range, layer and comment. The constructor builds widgets under fixed object names, binds
 * each PolygonFields entry to the child of that name (pairing three number fields with their unit
 * boxes), then sets the look and mountain state from the stored rows before any toggle handler is
 * connected. The show* methods refill widgets from the stored copy, not from what was typed, so
 * switching the look or the mountain check discards entries. On OK, acceptRequested tests the
 * texture and resolution and rewrites the range before handing over to EditorDialog; checkMore
 * tests the layer and base polygon, and writeMore stores the cells those widgets carry.
 * OpenPolygonEditor builds the context from the session and runs the dialog.
 */
#include "PolygonEditor.h"

#include "ColourBox.h"
#include "TexturePreview.h"

#include "editors/PolygonEditorTables.h"
#include "editors/SimColours.h"
#include "editors/TextureHeader.h"
#include "mapview/session/DesignSession.h"
#include "model/Numbers.h"
#include "model/PropertyRows.h"
#include "settings/Preferences.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace veldrin {

namespace {

// Help topic handed to EditorDialog by the constructor.
constexpr int kHelpTopic = 710;

// The unit boxes of the number fields.
struct UnitBoxName
{
    const char *field;
    const char *box;
};
// Field control name to unit combo object name; the bind loop looks the combo up by this name, and
// a field not listed here is bound with no unit box.
constexpr UnitBoxName kUnitBoxes[] = {
    {"TextSpaceLine", "ComboSpaceLine"}, {"TextRange", "ComboRange"}, {"TextAlt", "ComboAlt"}};

// The usual layers, the same text in every language.
constexpr const char *kLayerHelp = "Usual layers :\n"
                                   " 4  ground and seed\n"
                                   " 8  ground polygons\n"
                                   "12  rivers\n"
                                   "16  roads\n"
                                   "20  lines and taxi lines\n"
                                   "24  runways and taxiways\n"
                                   "28  mountains\n"
                                   "\n"
                                   "In FS2000, Layers should\n"
                                   "be even numbered.";

// Object names of the five density radio buttons, in the order of the Density choice items: button
// i gets item i as its text.
const char *const kDensityNames[] = {"OptionDet1", "OptionDet2", "OptionDet3", "OptionDet4", "OptionDet5"};

// The label's '&' mnemonic moves the focus to `buddy`.
QLabel *buddyLabel(const QString &text, QWidget *buddy, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

// A colour code as the boxes show it: two characters ("A" -> "0A"), "00"
// for none.
// A hidden widget keeps its place, so the rows do not move when it shows.
void keepPlaceWhenHidden(QWidget *widget)
{
    // With retainSizeWhenHidden set, the layout keeps the widget's slot while it is hidden instead
    // of closing the gap.
    QSizePolicy policy = widget->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(policy);
}

} // namespace

// The French caption carries no number; the English one is "Polygon " followed by
// CaptionNumber(number). OpenPolygonEditor also uses this text as the commit's caption.
QString PolygonEditor::captionFor(int number, bool french)
{
    if (french)
        return QStringLiteral("Polygone");
    return QStringLiteral("Polygon ") + CaptionNumber(number);
}

PolygonEditor::~PolygonEditor()
{
    // Losing the focus while the dialog is torn down must not reach our slots.
    endChildConnections();
}

PolygonEditor::PolygonEditor(const DialogServices &services, EditCopy working, const PolygonEditorContext &context,
                             Commit commit, QWidget *parent)
    : EditorDialog(services, kHelpTopic, std::move(working), std::move(commit), parent), m_context(context)
{
    const bool fr = french();
    setWindowTitle(captionFor(copy().number(), fr));
    setErrorTitle(QStringLiteral("Veldrin"));

    // A spacing that reads as 0 opens as 20 metres (in the working copy only).
    PropertyTable &rows = copy().object().rows;
    if (ParseNumber(rows.text(rows::pol::SPACING, 1)) == 0)
        rows.set(rows::pol::SPACING, 1, Cell(QStringLiteral("20")));

    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    layout->addLayout(top);
    auto *left = new QVBoxLayout;
    auto *right = new QVBoxLayout;
    // Stretch 1 gives the left column all extra width; the right column keeps its natural width.
    top->addLayout(left, 1);
    top->addLayout(right);

    // ---- look
    auto *aspect = new QGroupBox(Utf8("Aspect"), this);
    auto *aspectBox = new QHBoxLayout(aspect);
    auto *lookGrid = new QGridLayout;
    aspectBox->addLayout(lookGrid, 1);

    m_colourLook = Named(new QRadioButton(EnglishOrFrench(fr, "Co&lors ", "Cou&leurs"), aspect), "OptionColor");
    m_textureLook = Named(new QRadioButton(Utf8("&Texture"), aspect), "OptionTexture");
    // Box 0 is the day colour on row 0 beside Extended; boxes 1 and 2 sit behind the Dusk and
    // Night labels. Each box gets the simulator version from the context.
    for (int i = 0; i < 3; ++i) {
        static const char *const names[] = {"TextColor1", "TextColor2", "TextColor3"};
        m_colours[i] = Named(new ColourBox(services, context.fsVersion, aspect), names[i]);
    }
    m_extended = Named(new QCheckBox(Utf8("&Extended"), aspect), "CheckColor");
    lookGrid->addWidget(m_colourLook, 0, 0);
    lookGrid->addWidget(WidgetRow(aspect, {m_colours[0], m_extended}), 0, 1, 1, 2);
    lookGrid->addWidget(
        WidgetRow(aspect, {new QLabel(EnglishOrFrench(fr, "Dusk :", "Aube :"), aspect), m_colours[1],
                           new QLabel(EnglishOrFrench(fr, "Night:", "Nuit :"), aspect), m_colours[2]}),
        1, 1, 1, 2);

    m_texture = Named(new QLineEdit(aspect), "TextTexture");
    m_resolution = ShortLineEdit(aspect, "TextTextureReso", 3);
    m_viewer = Named(new QPushButton(EnglishOrFrench(fr, "Te&xture viewer", "Texture viewer"), aspect), "Command4");
    // Without auto-default, focusing the viewer button does not make it take Enter from OK.
    m_viewer->setAutoDefault(false);
    lookGrid->addWidget(m_textureLook, 2, 0);
    lookGrid->addWidget(m_texture, 2, 1, 1, 2);
    lookGrid->addWidget(buddyLabel(EnglishOrFrench(fr, "&Resolution :", "&Résolution :"), m_resolution, aspect), 3, 0,
                        Qt::AlignRight);
    lookGrid->addWidget(WidgetRow(aspect, {m_resolution, new QLabel(Utf8("m/pixel"), aspect)}), 3, 1);
    lookGrid->addWidget(m_viewer, 3, 2);
    lookGrid->setColumnStretch(1, 1);
    // Row 5 is empty and takes the spare height, so the rows above stay packed at the top.
    lookGrid->setRowStretch(5, 1);

    m_location = Named(new QLabel(aspect), "lblTextureLocation");
    m_location->setStyleSheet(QStringLiteral("color: blue;"));
    // A long path is cut rather than widening the dialog.
    m_location->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    lookGrid->addWidget(m_location, 4, 0, 1, 3);

    auto *previewBox = new QVBoxLayout;
    aspectBox->addLayout(previewBox);
    m_preview = Named(new TexturePreview(aspect), "PictureTexture");
    // The preview and the warning share one 128-pixel column and both keep their place when
    // hidden, so swapping them does not move the rest of the group.
    m_preview->setFixedSize(128, 128);
    keepPlaceWhenHidden(m_preview);
    previewBox->addWidget(m_preview);
    m_notFound = Named(new QLabel(Utf8("WARNING - Texture File Not Found."), aspect), "lblTextureNotFound");
    m_notFound->setStyleSheet(QStringLiteral("color: yellow; background-color: #202020; padding: 2px;"));
    m_notFound->setWordWrap(true);
    m_notFound->setAlignment(Qt::AlignCenter);
    m_notFound->setFixedWidth(128);
    keepPlaceWhenHidden(m_notFound);
    previewBox->addWidget(m_notFound);
    previewBox->addStretch(1);
    left->addWidget(aspect);

    // ---- taxiway edge marks
    auto *marks = new QGridLayout;
    auto *taxiDay = Named(new ColourBox(services, context.fsVersion, this), "TextColorTwy1");
    auto *taxiNight = Named(new ColourBox(services, context.fsVersion, this), "TextColorTwy2");
    marks->addWidget(new QLabel(EnglishOrFrench(fr, "Taxiway dots color    Day :", "Couleur points taxiway         Jour :"), this),
                     0, 0);
    marks->addWidget(WidgetRow(this, {taxiDay, new QLabel(EnglishOrFrench(fr, "Night:", "Nuit :"), this), taxiNight}), 0, 1);
    auto *spacing = ShortLineEdit(this, "TextSpaceLine", 3);
    auto *spacingUnit = Named(new QComboBox(this), "ComboSpaceLine");
    marks->addWidget(new QLabel(EnglishOrFrench(fr, "Light Spacing :", "Espacement :"), this), 1, 0);
    marks->addWidget(WidgetRow(this, {spacing, spacingUnit}), 1, 1);
    marks->setColumnStretch(1, 1);
    left->addLayout(marks);

    // ---- mountain top
    auto *mountain = new QGroupBox(EnglishOrFrench(fr, "Mountain upper face", "Sommet de montagne"), this);
    auto *mountainGrid = new QGridLayout(mountain);
    m_mountain = Named(new QCheckBox(Utf8("Altit&ude (AGL) :"), mountain), "CheckAlt");
    m_altitude = ShortLineEdit(mountain, "TextAlt", 5);
    m_altitudeUnit = Named(new QComboBox(mountain), "ComboAlt");
    m_basePolygon = LimitedLineEdit(mountain, "TextAltPol", 3);
    m_basePolygonLabel =
        Named(buddyLabel(EnglishOrFrench(fr, "Base pol&ygone :", "Pol&ygone base :"), m_basePolygon, mountain), "LabelAltPol");
    mountainGrid->addWidget(m_mountain, 0, 0);
    mountainGrid->addWidget(WidgetRow(mountain, {m_altitude, m_altitudeUnit}), 0, 1);
    mountainGrid->addWidget(m_basePolygonLabel, 1, 0, Qt::AlignRight);
    mountainGrid->addWidget(m_basePolygon, 1, 1);
    mountainGrid->setColumnStretch(2, 1);
    left->addWidget(mountain);
    left->addStretch(1);

    // ---- density
    auto *detail = Named(new QGroupBox(EnglishOrFrench(fr, "Detail level", "Détail"), this), "FrameDetail");
    auto *detailBox = new QVBoxLayout(detail);
    // The loop reads items 0 to 4, so the Density choice list must hold at least five items.
    const QStringList densities = ChoiceItems(FieldEntry{.control = "FrameDetail", .kind = FieldKind::Density}, fr);
    for (int i = 0; i < 5; ++i)
        detailBox->addWidget(Named(new QRadioButton(densities[i], detail), kDensityNames[i]));
    right->addWidget(detail);

    // ---- visibility and layer
    auto *visibility = new QGroupBox(EnglishOrFrench(fr, "Visibility", "Visibilité"), this);
    auto *visibilityGrid = new QGridLayout(visibility);
    m_range = ShortLineEdit(visibility, "TextRange", 5);
    auto *rangeUnit = Named(new QComboBox(visibility), "ComboRange");
    m_layer = LimitedLineEdit(visibility, "TextLayer", 2);
    visibilityGrid->addWidget(
        buddyLabel(EnglishOrFrench(fr, "Max &visual range  :", "Portée &visuelle (range) :"), m_range, visibility), 0, 0);
    visibilityGrid->addWidget(WidgetRow(visibility, {m_range, rangeUnit}), 0, 1);
    visibilityGrid->addWidget(buddyLabel(EnglishOrFrench(fr, "&Layer level :", "Couche (&layer) :"), m_layer, visibility), 1, 0);
    visibilityGrid->addWidget(m_layer, 1, 1);
    visibilityGrid->setColumnStretch(2, 1);
    right->addWidget(visibility);

    // A monospace font keeps the layer numbers of the help text in one aligned column.
    auto *layerHelp = Named(new QLabel(Utf8(kLayerHelp), this), "LabelLayers");
    QFont fixed = layerHelp->font();
    fixed.setStyleHint(QFont::Monospace);
    fixed.setFamily(QStringLiteral("monospace"));
    layerHelp->setFont(fixed);
    layerHelp->setFrameShape(QFrame::StyledPanel);
    layerHelp->setMargin(4);
    right->addWidget(layerHelp);
    right->addStretch(1);

    // ---- comment
    auto *comment = new QGroupBox(EnglishOrFrench(fr, "Comment", "Description"), this);
    auto *commentBox = new QVBoxLayout(comment);
    commentBox->addWidget(Named(new QLineEdit(comment), "TextComment"));
    layout->addWidget(comment);

    layout->addWidget(makeButtons());
    // The buttons made after the fields: OK, Cancel and Help stay in that order.
    setInitialDefault(okButton());

    // ---- the table's fields
    for (const FieldEntry &field : PolygonFields()) {
        // Each table field is matched to the child widget with its control name; findChild gives
        // nullptr when no child has that name.
        const QString name = QString::fromUtf8(field.control);
        QComboBox *unitBox = nullptr;
        for (const UnitBoxName &u : kUnitBoxes)
            if (name == QLatin1String(u.field))
                unitBox = findChild<QComboBox *>(QString::fromLatin1(u.box));
        bind(field, findChild<QWidget *>(name), unitBox);
    }
    watchText(m_layer);
    watchText(m_basePolygon);

    // The taxiway mark colours show two characters.
    taxiDay->setText(PaddedColourCell(taxiDay->text()));
    taxiNight->setText(PaddedColourCell(taxiNight->text()));

    // The layer field is loaded straight from the stored layer cell.
    LoadText(m_layer, rows.text(rows::pol::LAYER, 1));

    // The look follows the stored texture.
    m_preview->hide();
    m_notFound->hide();
    // A non-empty stored texture name opens the texture look; otherwise the colour look.
    // setChecked emits toggled, but no handler is connected yet, so the matching show* is called
    // directly.
    if (!rows.text(rows::pol::TEXTURE, 1).isEmpty()) {
        m_textureLook->setChecked(true);
        showTextureLook();
    } else {
        m_colourLook->setChecked(true);
        showColourLook();
    }

    // A stored altitude other than 0 raises the polygon.
    const bool raised = ParseNumber(rows.text(rows::pol::ALTITUDE, 1)) != 0;
    m_mountain->setChecked(raised);
    // Called directly for the same reason: the mountain toggle is connected only below.
    showMountain(raised);

    // These handlers are connected only after the initial state is set, so opening the dialog does
    // not call markChanged; from here on each user switch refills the widgets and marks the dialog
    // changed.
    connect(m_colourLook, &QRadioButton::toggled, this, [this](bool on) {
        if (on) {
            showColourLook();
            markChanged();
        }
    });
    connect(m_textureLook, &QRadioButton::toggled, this, [this](bool on) {
        if (on) {
            showTextureLook();
            markChanged();
        }
    });
    connect(m_extended, &QCheckBox::toggled, this, [this](bool on) {
        showExtended(on);
        markChanged();
    });
    connect(m_mountain, &QCheckBox::toggled, this, [this](bool on) {
        showMountain(on);
        markChanged();
    });
    // editingFinished fires on Return or when the field loses focus, so the preview follows each
    // typed name.
    connect(m_texture, &QLineEdit::editingFinished, this, [this] { lookUpTexture(); });
    connect(m_viewer, &QPushButton::clicked, this, [this] { chooseTexture(); });
}

bool PolygonEditor::textureLook() const
{
    return m_textureLook->isChecked();
}

QString PolygonEditor::storedText(int row, int column) const
{
    return copy().object().rows.text(row, column);
}

// An empty code with enabled false is how the unused boxes are blanked.
void PolygonEditor::setColour(ColourBox *box, const QString &code, bool enabled)
{
    box->setText(code);
    box->setEnabled(enabled);
}

// Empties and disables the texture widgets, then fills box 0 from COULEUR column 1. Extended is
// checked when COULEUR column 2 is non-empty: with cells "0A", "05", "" it is checked and boxes 1
// and 2 are filled from columns 2 and 3.
void PolygonEditor::showColourLook()
{
    m_texture->clear();
    m_resolution->clear();
    m_texture->setEnabled(false);
    m_resolution->setEnabled(false);
    m_viewer->setEnabled(false);
    m_preview->hide();
    m_notFound->hide();
    m_location->clear();

    setColour(m_colours[0], PaddedColourCell(storedText(rows::pol::COULEUR, 1)), true);
    m_extended->setEnabled(true);
    const bool extended = !storedText(rows::pol::COULEUR, 2).isEmpty();
    // Set without the toggle's handler, then shown once.
    const QSignalBlocker quiet(m_extended);
    m_extended->setChecked(extended);
    showExtended(extended);
}

// Loads the texture name from TEXTURE column 1 and the resolution from column 2, using "1" when
// that cell is empty. All three colour boxes are blanked and disabled, and Extended is unchecked
// and disabled without running its handler.
void PolygonEditor::showTextureLook()
{
    LoadText(m_texture, storedText(rows::pol::TEXTURE, 1));
    const QString resolution = storedText(rows::pol::TEXTURE, 2);
    LoadText(m_resolution, resolution.isEmpty() ? QStringLiteral("1") : resolution);
    m_texture->setEnabled(true);
    m_resolution->setEnabled(true);
    // The viewer needs a texture chooser.
    m_viewer->setEnabled(bool(services().chooseTexture));
    m_preview->hide();
    lookUpTexture();

    for (ColourBox *box : m_colours)
        setColour(box, QString(), false);
    const QSignalBlocker quiet(m_extended);
    m_extended->setChecked(false);
    m_extended->setEnabled(false);
}

// Box i shows COULEUR column i + 1, so box 1 is column 2 and box 2 is column 3; when not extended
// both are blanked and disabled.
void PolygonEditor::showExtended(bool extended)
{
    for (int i = 1; i < 3; ++i) {
        if (extended)
            setColour(m_colours[i], PaddedColourCell(storedText(rows::pol::COULEUR, i + 1)), true);
        else
            setColour(m_colours[i], QString(), false);
    }
}

// Always empties the altitude and base fields first; they are refilled only when raised and the
// stored altitude parses to a non-zero value. Checking the box on a polygon stored at altitude 0
// therefore gives empty fields, and unchecking discards what was typed. The unit box is set from
// ALTITUDE column 2 as a length unit.
void PolygonEditor::showMountain(bool raised)
{
    m_altitude->clear();
    m_basePolygon->clear();
    m_altitude->setEnabled(raised);
    m_altitudeUnit->setEnabled(raised);
    m_basePolygon->setEnabled(raised);
    m_basePolygonLabel->setEnabled(raised);
    if (raised && ParseNumber(storedText(rows::pol::ALTITUDE, 1)) != 0) {
        LoadText(m_altitude, storedText(rows::pol::ALTITUDE, 1));
        LoadText(m_basePolygon, storedText(rows::pol::ALTITUDE, 3));
        m_altitudeUnit->setCurrentIndex(UnitIndex(UnitSet::Length, storedText(rows::pol::ALTITUDE, 2)));
    }
}

// Searches the context's texture folders for the typed name. When found, the preview shows it and
// the location label shows its path, with path and description as tooltip; otherwise the preview
// is cleared and hidden and the warning replaces it.
void PolygonEditor::lookUpTexture()
{
    const TextureInfo info = LookupTexture(m_texture->text(), m_context.textureFolders, m_context.textureHeader);
    if (info.found) {
        m_preview->showTexture(info);
        m_preview->show();
        m_notFound->hide();
        m_location->setText(info.path);
        m_location->setToolTip(info.path + QLatin1Char('\n') + info.description);
    } else {
        m_preview->clear();
        m_preview->hide();
        m_notFound->show();
        m_location->clear();
        m_location->setToolTip(QString());
    }
}

// When the chooser does not fill the field, nothing is marked changed and no lookup runs.
void PolygonEditor::chooseTexture()
{
    if (!ChooseTextureInto(services(), this, m_texture))
        return;
    markChanged();
    lookUpTexture();
}

// In the texture look, a texture that cannot be found is refused only when the context's
// checkTexture flag is set. PolygonResolutionPasses may rewrite the text it is given; that text is
// loaded back before the result is used, so a refused resolution already shows its rewritten form.
// The colour look skips both tests.
void PolygonEditor::acceptRequested()
{
    if (textureLook()) {
        if (m_context.checkTexture
            && !LookupTexture(m_texture->text(), m_context.textureFolders, m_context.textureHeader).found) {
            refuse(m_texture, PolygonTextureMissingText(m_texture->text()), errorTitle());
            return;
        }
        QString resolution = m_resolution->text();
        const bool passes = PolygonResolutionPasses(resolution);
        LoadText(m_resolution, resolution);
        if (!passes) {
            refuse(m_resolution, Utf8(kPolygonResolutionMessage), errorTitle());
            return;
        }
    }
    // An empty range reads as 0; a numeric range shows the integer part it
    // will store, whether or not it then passes.
    LoadText(m_range, PolygonRangeShown(m_range->text(), value("TextRange").unit));
    // The remaining tests and the write are left to the base dialog.
    EditorDialog::acceptRequested();
}

// The layer is tested first and a refusal ends the check there. The base polygon is tested only
// while the mountain box is checked, against the document's polygon count and this polygon's own
// number; as with the resolution, its rewritten text is shown before any refusal.
bool PolygonEditor::checkMore()
{
    QString layer = m_layer->text();
    if (!PolygonLayerPasses(layer))
        return refuse(m_layer, Utf8(kPolygonLayerMessage), errorTitle());
    if (layer != m_layer->text())
        m_layer->clear();

    if (m_mountain->isChecked()) {
        QString base = m_basePolygon->text();
        const bool passes = PolygonBasePasses(base, m_context.polygonCount, copy().number());
        LoadText(m_basePolygon, base);
        if (!passes)
            return refuse(m_basePolygon, Utf8(kPolygonBaseMessage), errorTitle());
    }
    return true;
}

// The texture cell is written only in the texture look, as the file name TextureFileName derives
// from the field. The layer is always written, and ALTITUDE column 3 gets the base polygon or an
// empty cell when the polygon is not raised.
void PolygonEditor::writeMore(EditCopy &working)
{
    PropertyTable &rows = working.object().rows;
    if (textureLook())
        rows.set(rows::pol::TEXTURE, 1, Cell(TextureFileName(m_texture->text())));
    rows.set(rows::pol::LAYER, 1, Cell(m_layer->text()));
    rows.set(rows::pol::ALTITUDE, 3, Cell(m_mountain->isChecked() ? m_basePolygon->text() : QString()));
}

// The context comes from the session: texture folders, the ShowTexture preference as the texture
// check, the simulator version for the colour boxes, and the polygon count for the base test. The
// commit is labelled with the dialog's caption, and the result is true only when the dialog ends
// Accepted.
bool OpenPolygonEditor(const DialogServices &services, DesignSession &session, int number, QWidget *parent)
{
    const SceneryDocument &doc = session.document();
    const Preferences &prefs = session.preferences();
    const PolygonEditorContext context{.textureFolders = TextureFoldersOf(prefs),
                                       .textureHeader = TextureHeader(),
                                       .checkTexture = prefs.ShowTexture,
                                       .fsVersion = prefs.FSVersion,
                                       .polygonCount = doc.count(ObjectKind::Pol)};
    PolygonEditor dialog(services, EditCopy::ofObject(doc, ObjectKind::Pol, number), context,
                         SessionCommit(session, PolygonEditor::captionFor(number, services.french())), parent);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace veldrin
