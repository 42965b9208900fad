/*
 * Table-driven property editors for the point objects: ATIS, VOR, NDB, initial position, dynamic
 * object and fuel area. Each PointEditorTable holds a kind, a help topic, a caption, flags, the
 * field list, a layout of rows and the cell ranges to clear. PointEditor::build turns the layout
 * into group boxes of named controls and binds them to the fields, and writeMore clears the listed
 * cells and tidies the ATIS text as OK writes the copy. CreatePointEditor picks the table and the
 * subclass: the dynamic object re-shows its colour boxes on each type change, and the fuel area
 * tidies its width before OK. It also wraps the session commit so that editing a station switches
 * the navaid display on.
 */
#include "PointEditors.h"

#include "ColourBox.h"

#include "editors/PointEditorTables.h"
#include "editors/SimColours.h"
#include "editors/DynamicTypes.h"
#include "mapview/MapView.h"
#include "mapview/session/DesignSession.h"
#include "model/PropertyRows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cstring>
#include <vector>

namespace veldrin {

// The French text is used only when it is asked for and present, otherwise the English. A caption
// with no English gives an empty string.
QString Caption::in(bool inFrench) const
{
    const char *text = inFrench && french ? french : english;
    return text ? QString::fromUtf8(text) : QString();
}

namespace {

using P = PieceKind;

constexpr Caption kComment{"Comment", "Description"};
constexpr Caption kHeading{"Heading", "Orientation"};

// The legacy placement of the stations: bearing and distance from the
// reference point, dropped once the station is edited.
constexpr ClearedCells kStationLegacy[] = {{rows::ati::ANGLE, 1, 1}, {rows::ati::DISTANCE, 1, 1}};
// The stations share one list of cleared cells, which is only right while their ANGLE and DISTANCE
// rows have the same numbers; these asserts stop the build if they drift apart.
static_assert(rows::ati::ANGLE == rows::vor::ANGLE && rows::ati::ANGLE == rows::ndb::ANGLE);
static_assert(rows::ati::DISTANCE == rows::vor::DISTANCE && rows::ati::DISTANCE == rows::ndb::DISTANCE);

// ---------------------------------------------------------------------------
// ATIS

constexpr Caption kTransmitter{"Transmitter", "Transmitter"};

// Each row gives its frame caption, its label (empty for none), its pieces and, optionally,
// whether its frame sits beside the previous one. Consecutive rows with the same frame caption
// share one group box. A line piece's number is the width in characters that sizeForCharacters
// uses, and a Units piece is named after the line it qualifies.
const LayoutRow kAtisLayout[] = {
    {kTransmitter, {"Frequency :", "Frequency:"}, {{{P::Line, "TextFrequence", 6}, {P::Note, nullptr, 0, {"Mhz"}}}}},
    {kTransmitter, {"Range :", "Range:"}, {{{P::Line, "TextRange", 4}, {P::Units, "TextRange"}}}},
    {kTransmitter, {"Active runways :", "Active Runways:"},
     {{{P::Line, "TextPistes0", 2}, {P::Note, nullptr, 0, {"(0 to 89 deg. winds)"}}}}},
    {kTransmitter, {}, {{{P::Line, "TextPistes1", 2}, {P::Note, nullptr, 0, {"(90 to 179 deg. winds)"}}}}},
    {kTransmitter, {}, {{{P::Line, "TextPistes2", 2}, {P::Note, nullptr, 0, {"(180 to 269 deg. winds)"}}}}},
    {kTransmitter, {}, {{{P::Line, "TextPistes3", 2}, {P::Note, nullptr, 0, {"(270 to 359 deg. winds)"}}}}},
    {kTransmitter, {"Message :"}, {{{P::Line, "TextTexte", 255}}}},
    {kTransmitter, {"Visible :"}, {{{P::Check, "CheckVisible"}}}},
    {kComment, {}, {{{P::Line, "TextComment", 80}}}},
};

// The three positional flags are read by the constructor and CreatePointEditor as numbered,
// plainErrorTitle and showsNavaids, in the struct's declared order.
const PointEditorTable kAtis{ObjectKind::Ati, 790, {"ATIS", "ATIS"}, true, false, true,
                            PointEditorFields(ObjectKind::Ati), kAtisLayout, kStationLegacy};

// ---------------------------------------------------------------------------
// VOR

constexpr Caption kStation{"Transmitter", "Emetteur"};
constexpr Caption kStationFrequency{"Frequency :", "Fréquence :"};
constexpr Caption kStationRange{"Range :", "Portée :"};
// Shown with a single ampersand: the labels have no mnemonics.
constexpr Caption kStationName{"ID & name :", "Indicatif & nom :"};

// The two name pieces sit in one row: a 5-character identifier box followed by a 24-character name
// box that stretches.
const LayoutRow kVorLayout[] = {
    {kStation, kStationFrequency, {{{P::Line, "TextFrequence", 6}, {P::Note, nullptr, 0, {"Mhz"}}}}},
    {kStation, {"Dme :"}, {{{P::Check, "CheckDme"}}}},
    {kStation, kStationRange, {{{P::Line, "TextRange", 4}, {P::Units, "TextRange"}}}},
    {kStation, kStationName, {{{P::Line, "TextNom1", 5}, {P::Line, "TextNom2", 24}}}},
    {kStation, {"Visible :"}, {{{P::Check, "CheckVisible"}}}},
    {kStation, {"VorTac :"}, {{{P::Check, "CheckTacan"}}}},
    {kComment, {}, {{{P::Line, "TextComment", 80}}}},
};

const PointEditorTable kVor{ObjectKind::Vor, 800, {"VOR", "VOR"}, true, true, true,
                           PointEditorFields(ObjectKind::Vor), kVorLayout, kStationLegacy};

// ---------------------------------------------------------------------------
// NDB

const LayoutRow kNdbLayout[] = {
    {kStation, kStationFrequency, {{{P::Line, "TextFrequence", 6}, {P::Note, nullptr, 0, {"Khz"}}}}},
    {kStation, kStationRange, {{{P::Line, "TextRange", 4}, {P::Units, "TextRange"}}}},
    {kStation, kStationName, {{{P::Line, "TextNom1", 5}, {P::Line, "TextNom2", 24}}}},
    {kStation, {"Visible :"}, {{{P::Check, "CheckVisible"}}}},
    {kComment, {}, {{{P::Line, "TextComment", 80}}}},
};

const PointEditorTable kNdb{ObjectKind::Ndb, 810, {"NDB", "Ndb"}, true, false, true,
                           PointEditorFields(ObjectKind::Ndb), kNdbLayout, kStationLegacy};

// ---------------------------------------------------------------------------
// Initial position

constexpr Caption kNav1{"Nav1 settings", "Nav 1 settings"};
constexpr Caption kNav2{"Nav2 settings", "Nav 2 settings"};

// The rows flagged true put their frame beside the previous frame. Name and Heading each open a
// band, Com setting joins Heading's band, Nav1 opens a new band and Nav2 joins it.
const LayoutRow kPositionLayout[] = {
    {{"Name", "Nom"}, {}, {{{P::Line, "TextNom", 40}}}},
    {kHeading, {}, {{{P::Line, "TextOrientation", 3}, {P::Note, nullptr, 0, {"deg."}}}}},
    {{"Com setting"}, {"Frequency :", "Fréquence :"}, {{{P::Line, "TextCom", 6}, {P::Note, nullptr, 0, {"Mhz"}}}},
     true},
    {kNav1, {"OBI :"}, {{{P::Line, "TextObi1", 3}, {P::Note, nullptr, 0, {"deg."}}}}},
    {kNav1, {"Frequency :"}, {{{P::Line, "TextNav1", 6}, {P::Note, nullptr, 0, {"Mhz"}}}}},
    {kNav2, {"OBI :"}, {{{P::Line, "TextObi2", 3}, {P::Note, nullptr, 0, {"deg."}}}}, true},
    {kNav2, {"Frequency :"}, {{{P::Line, "TextNav2", 6}, {P::Note, nullptr, 0, {"Mhz"}}}}},
    {kComment, {}, {{{P::Line, "TextComment", 80}}}},
};

// On OK, columns 1 to 7 of the latitude and longitude rows are emptied.
constexpr ClearedCells kPositionLegacy[] = {{rows::pos::LATITUDE, 1, 7}, {rows::pos::LONGITUDE, 1, 7}};

const PointEditorTable kPosition{ObjectKind::Pos, 780, {"Initial location", "Position de départ"}, true, true,
                                false, PointEditorFields(ObjectKind::Pos), kPositionLayout, kPositionLegacy};

// ---------------------------------------------------------------------------
// Dynamic object

constexpr Caption kType{"Type"};

// The five label and colour-box pairs take their object names from the shared name tables, which
// is how DynamicObjectEditor finds them. Each label is reserved ten 'x' widths so the boxes line
// up. The detail-level frame sits beside the Type frame.
const LayoutRow kDynamicLayout[] = {
    {kType, {}, {{{P::Combo, "ComboType"}}}},
    {kType, {}, {{{P::Label, kDynamicColourLabelNames[0], 10}, {P::Colour, kDynamicColourBoxNames[0]}}}},
    {kType, {}, {{{P::Label, kDynamicColourLabelNames[1], 10}, {P::Colour, kDynamicColourBoxNames[1]}}}},
    {kType, {}, {{{P::Label, kDynamicColourLabelNames[2], 10}, {P::Colour, kDynamicColourBoxNames[2]}}}},
    {kType, {}, {{{P::Label, kDynamicColourLabelNames[3], 10}, {P::Colour, kDynamicColourBoxNames[3]}}}},
    {kType, {}, {{{P::Label, kDynamicColourLabelNames[4], 10}, {P::Colour, kDynamicColourBoxNames[4]}}}},
    {{"Detail level", "Détail"}, {}, {{{P::Options, "OptionDet"}}}, true},
    {kHeading, {}, {{{P::Line, "TextOrientation", 3}, {P::Note, nullptr, 0, {"deg."}}}}},
    {kComment, {}, {{{P::Line, "TextComment", 80}}}},
};

// An empty cleared list: writeMore clears nothing for dynamic objects.
const PointEditorTable kDynamic{ObjectKind::Dyn, 770, {"Dynamic object", "Objet dynamique"}, true, false, false,
                               PointEditorFields(ObjectKind::Dyn), kDynamicLayout, {}};

// ---------------------------------------------------------------------------
// Fuel area

const LayoutRow kFuelLayout[] = {
    {{"Size", "Dimension"}, {"Width :", "Largeur :"}, {{{P::Line, "TextLargeur", 4}, {P::Units, "TextLargeur"}}}},
    {kComment, {}, {{{P::Line, "TextComment", 80}}}},
};

const PointEditorTable kFuel{ObjectKind::Fue, 760, {"Fuel Area", "Aire carburant"}, false, false, false,
                            PointEditorFields(ObjectKind::Fue), kFuelLayout, {}};

// ---------------------------------------------------------------------------
// Layout

bool sameCaption(const Caption &a, const Caption &b)
{
    // Only the English texts are compared, so two frames differing only in French merge. Two null
    // English texts count as equal; one null and one set do not.
    if (!a.english || !b.english)
        return a.english == b.english;
    return std::strcmp(a.english, b.english) == 0;
}

const FieldEntry *fieldNamed(std::span<const FieldEntry> fields, const char *name)
{
    // Linear search by control name; null when no field carries that name.
    for (const FieldEntry &f : fields)
        if (std::strcmp(f.control, name) == 0)
            return &f;
    return nullptr;
}

// The width of a text box made for `chars` characters; long texts stretch.
void sizeForCharacters(QLineEdit *edit, int chars)
{
    // The 14-pixel margin allows for the frame and padding around the text.
    const QFontMetrics metrics(edit->font());
    const int margins = 14;
    // Short boxes get a fixed width of at least three digits: 2 characters give 3 × '0' + 14, and
    // 6 give 6 × '0' + 14.
    if (chars <= 8) {
        edit->setFixedWidth(metrics.horizontalAdvance(QLatin1Char('0')) * std::max(chars, 3) + margins);
    } else {
        // Long boxes count 'x' widths, capped at 40, as a minimum and then expand. An 80-character
        // comment asks for 40 × 'x' + 14.
        const int width = metrics.horizontalAdvance(QLatin1Char('x')) * std::min(chars, 40) + margins;
        edit->setMinimumWidth(width);
        edit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
}

} // namespace

// ---------------------------------------------------------------------------
// PointEditor

PointEditor::PointEditor(const PointEditorTable &table, const DialogServices &services, EditCopy copy, Commit commit,
                         QWidget *parent, int fsVersion)
    : EditorDialog(services, table.helpTopic, std::move(copy), std::move(commit), parent), m_table(table)
{
    // The title uses the object's number from the working copy.
    setWindowTitle(captionOf(table, this->copy().number(), french()));
    // Tables with this flag report their errors under the plain program name.
    if (table.plainErrorTitle)
        setErrorTitle(QStringLiteral("Veldrin"));
    build(fsVersion);
}

QString PointEditor::captionOf(const PointEditorTable &table, int number, bool french)
{
    // French captions never carry the object number; English ones do when the table is numbered.
    if (french)
        return table.caption.in(true);
    QString caption = table.caption.in(false);
    if (table.numbered)
        caption += QLatin1Char(' ') + CaptionNumber(number);
    return caption;
}

void PointEditor::build(int fsVersion)
{
    const bool fr = french();
    auto *top = new QVBoxLayout(this);
    QGroupBox *frame = nullptr;
    QHBoxLayout *band = nullptr;   // frames side by side
    QGridLayout *grid = nullptr;
    const Caption *frameCaption = nullptr;
    int gridRow = 0;

    // The frame, band and grid pointers carry over from row to row, so a run of rows with the same
    // frame fills one grid.
    for (const LayoutRow &row : m_table.layout) {
        // A new group box starts at the first row and whenever the frame caption changes. gridRow
        // restarts at 0 for each box.
        if (!frameCaption || !sameCaption(*frameCaption, row.frame)) {
            frameCaption = &row.frame;
            frame = new QGroupBox(row.frame.in(fr), this);
            grid = new QGridLayout(frame);
            grid->setColumnStretch(1, 1);
            // A new band is opened unless the row asks to sit beside the previous frame and a band
            // already exists.
            if (!row.beside || !band) {
                band = new QHBoxLayout;
                top->addLayout(band);
            }
            band->addWidget(frame);
            gridRow = 0;
        }
        // Rows with no English label leave column 0 empty, so their pieces line up under the row
        // above.
        if (row.label.english)
            grid->addWidget(new QLabel(row.label.in(fr), frame), gridRow, 0);
        auto *pieces = new QHBoxLayout;
        // Set when any line is long, since that line expands; otherwise a trailing stretch keeps
        // the pieces packed to the left.
        bool stretches = false;
        for (const LayoutPiece &piece : row.pieces) {
            const QString name = piece.name ? QString::fromUtf8(piece.name) : QString();
            QWidget *w = nullptr;
            switch (piece.kind) {
            case P::None:
                continue;
            case P::Line: {
                auto *edit = new QLineEdit(frame);
                sizeForCharacters(edit, piece.chars);
                stretches = stretches || piece.chars > 8;
                w = edit;
                break;
            }
            // The unit combo is added directly and named "<line>.unit". The continue skips the
            // common naming below, which would otherwise overwrite that name.
            case P::Units: {
                auto *box = new QComboBox(frame);
                box->setObjectName(name + QStringLiteral(".unit"));
                pieces->addWidget(box);
                continue;
            }
            case P::Check:
                w = new QCheckBox(frame);
                break;
            case P::Combo: {
                auto *box = new QComboBox(frame);
                box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
                w = box;
                break;
            }
            // One radio button per choice of the field with this piece's name, named that name
            // plus 1, 2, …; no buttons when no field matches.
            case P::Options: {
                w = new QWidget(frame);
                auto *options = new QGridLayout(w);
                options->setContentsMargins(0, 0, 0, 0);
                const FieldEntry *field = fieldNamed(m_table.fields, piece.name);
                const QStringList items = field ? ChoiceItems(*field, fr) : QStringList();
                for (int i = 0; i < items.size(); ++i) {
                    auto *option = new QRadioButton(items[i], w);
                    option->setObjectName(name + QString::number(i + 1));
                    options->addWidget(option, i, 0);
                }
                break;
            }
            case P::Colour: {
                // Colour boxes need the simulator version the dialog was built for; the other
                // pieces do not.
                auto *box = new ColourBox(services(), fsVersion, frame);
                // A hidden box keeps its place, so the rows do not move.
                QSizePolicy policy = box->sizePolicy();
                policy.setRetainSizeWhenHidden(true);
                box->setSizePolicy(policy);
                w = box;
                break;
            }
            case P::Label: {
                auto *label = new QLabel(frame);
                label->setMinimumWidth(QFontMetrics(label->font()).horizontalAdvance(QLatin1Char('x'))
                                       * piece.chars);
                w = label;
                break;
            }
            // Notes are unnamed labels, added directly, so the naming below is skipped.
            case P::Note:
                pieces->addWidget(new QLabel(piece.text.in(fr), frame));
                continue;
            }
            // Every remaining piece gets the piece's name, so field binding can find the control.
            w->setObjectName(name);
            pieces->addWidget(w);
        }
        if (!stretches)
            pieces->addStretch(1);
        grid->addLayout(pieces, gridRow, 1);
        ++gridRow;
    }
    top->addStretch(1);
    top->addWidget(makeButtons());
    // Binding comes last, once every named control exists.
    bindTable(m_table.fields);
}

void PointEditor::writeMore(EditCopy &copy)
{
    PropertyTable &rows = copy.object().rows;
    // Each cleared range empties columns firstColumn to lastColumn inclusive of its row, so the
    // legacy placement no longer applies to the written copy.
    for (const ClearedCells &cells : m_table.cleared)
        for (int c = cells.firstColumn; c <= cells.lastColumn; ++c)
            rows.set(cells.row, c, Cell());
    // The ATIS message is written with its accents stripped.
    if (m_table.kind == ObjectKind::Ati)
        rows.set(rows::ati::TEXTE, 1, StripAtisAccents(rows.text(rows::ati::TEXTE, 1)));
}

// ---------------------------------------------------------------------------
// DynamicObjectEditor

DynamicObjectEditor::DynamicObjectEditor(const DialogServices &services, EditCopy copy, Commit commit,
                                         QWidget *parent, int fsVersion)
    : PointEditor(kDynamic, services, std::move(copy), std::move(commit), parent, fsVersion)
{
    // The base constructor has already built the layout, so the type combo exists. The colour
    // boxes are set up once for the current type and again on each change.
    auto *type = static_cast<QComboBox *>(control("ComboType"));
    showType(type->currentIndex());
    connect(type, &QComboBox::currentIndexChanged, this, [this](int item) { showType(item); });
}

ColourBox *DynamicObjectEditor::colourBox(int i) const
{
    // Null outside 0 to kDynamicColourBoxes − 1.
    return i >= 0 && i < kDynamicColourBoxes ? static_cast<ColourBox *>(control(kDynamicColourBoxNames[i])) : nullptr;
}

QLabel *DynamicObjectEditor::colourLabel(int i) const
{
    return i >= 0 && i < kDynamicColourBoxes ? findChild<QLabel *>(QString::fromLatin1(kDynamicColourLabelNames[i])) : nullptr;
}

void DynamicObjectEditor::showType(int item)
{
    // Every box is hidden and every label cleared first, so a type with fewer parts leaves no
    // stale box.
    for (int i = 0; i < kDynamicColourBoxes; ++i) {
        colourBox(i)->hide();
        colourLabel(i)->clear();
    }
    const auto types = DynamicTypes();
    // No selection (−1) or an index past the type list leaves all boxes hidden.
    if (item < 0 || size_t(item) >= types.size())
        return;
    const DynamicType &type = types[size_t(item)];
    // Only as many boxes as the type has colour parts are shown, never more than exist. Each shown
    // box's text is padded by PaddedColourCell and its label gets the part's name.
    for (int i = 0; i < type.colourBoxes && i < kDynamicColourBoxes; ++i) {
        ColourBox *box = colourBox(i);
        box->setText(PaddedColourCell(box->text()));
        box->show();
        colourLabel(i)->setText(QString::fromUtf8(type.parts[size_t(i)]));
    }
}

// ---------------------------------------------------------------------------
// FuelAreaEditor

FuelAreaEditor::FuelAreaEditor(const DialogServices &services, EditCopy copy, Commit commit, QWidget *parent)
    : PointEditor(kFuel, services, std::move(copy), std::move(commit), parent)
{
}

void FuelAreaEditor::acceptRequested()
{
    // The width is tidied as OK tests it, then shown so.
    auto *width = static_cast<QLineEdit *>(control("TextLargeur"));
    // The field shows the tidied text before the base runs its checks, so what the user sees is
    // what gets tested and written.
    LoadText(width, FuelWidthBeforeOk(value("TextLargeur")).text);
    PointEditor::acceptRequested();
}

// ---------------------------------------------------------------------------
// Tables and openers

const PointEditorTable &PointEditorTableOf(ObjectKind kind)
{
    switch (kind) {
    case ObjectKind::Ati: return kAtis;
    case ObjectKind::Vor: return kVor;
    case ObjectKind::Ndb: return kNdb;
    case ObjectKind::Pos: return kPosition;
    case ObjectKind::Dyn: return kDynamic;
    case ObjectKind::Fue: return kFuel;
    default: break;
    }
    // Any other kind falls back to the ATIS table; CreatePointEditor tests HasPointEditor first.
    return kAtis;
}

bool HasPointEditor(ObjectKind kind)
{
    switch (kind) {
    case ObjectKind::Ati:
    case ObjectKind::Vor:
    case ObjectKind::Ndb:
    case ObjectKind::Pos:
    case ObjectKind::Dyn:
    case ObjectKind::Fue: return true;
    default: return false;
    }
}

// Returns null for kinds without a point editor.
std::unique_ptr<PointEditor> CreatePointEditor(const DialogServices &services, DesignSession &session,
                                               ObjectKind kind, int number, QWidget *parent)
{
    if (!HasPointEditor(kind))
        return nullptr;
    const PointEditorTable &table = PointEditorTableOf(kind);
    EditCopy copy = EditCopy::ofObject(session.document(), kind, number);
    // The change is named with the English caption, whatever the dialog's language.
    EditorDialog::Commit commit = SessionCommit(session, PointEditor::captionOf(table, number, false));
    if (table.showsNavaids) {
        // A station edited with OK is drawn: the navaid display is switched on.
        commit = [&session, commit](const EditCopy &edited) {
            session.preferences().ShowNav = true;
            session.map().display.showNav = true;
            commit(edited);
            session.document().redrawPending = true;
        };
    }
    switch (kind) {
    case ObjectKind::Dyn:
        // Only the dynamic editor is given the simulator version, which its colour boxes use.
        return std::make_unique<DynamicObjectEditor>(services, std::move(copy), std::move(commit), parent,
                                                     session.preferences().FSVersion);
    case ObjectKind::Fue:
        return std::make_unique<FuelAreaEditor>(services, std::move(copy), std::move(commit), parent);
    default:
        return std::make_unique<PointEditor>(table, services, std::move(copy), std::move(commit), parent);
    }
}

bool OpenPointEditor(ObjectKind kind, const DialogServices &services, DesignSession &session, int number,
                     QWidget *parent)
{
    const std::unique_ptr<PointEditor> editor = CreatePointEditor(services, session, kind, number, parent);
    // False when the kind has no editor or the dialog ends without OK.
    return editor && editor->exec() == QDialog::Accepted;
}

} // namespace veldrin
