/*
 * Turns the selected object kind and the toolbar into button, menu and pop-up enable states, and
 * builds the status-bar text of the selection. The flow runs from ApplySelectionButtons (the
 * kind's row) to SyncMenuToButtons, which derives Copy and Paste from Cut and fills a MenuState.
 * MapPopupMenu reads that MenuState. The pop-up rows are one static table, read both for the
 * menu's order and captions and by CreatedKind. SelectionText reads only the document's selection
 * and cells, plus the display's language and navigation switch.
 */
#include "MapCommands.h"

#include "model/Catalogue.h"
#include "model/Numbers.h"

namespace veldrin {

const char *ToolButtonKey(ToolButton button)
{
    // Indexed by the enum's position, so the two rotate buttons get the keys "Undo" and "Redo",
    // Taxi gets "T", and the three point buttons get "INS", "xF11" and "xF12".
    static constexpr const char *keys[ToolButtonCount] = {"Undo", "Redo", "Cut", "Copy", "Paste",
                                                          "T", "INS", "xF11", "xF12", "Measure"};
    return keys[size_t(button)];
}

SelectionButtons SelectionButtonsFor(std::optional<ObjectKind> kind)
{
    if (!kind)
        return {false, false, false, false};
    switch (*kind) {
    // Polygons have no rotation but can cut, flag edges as taxiways and walk points. Roads do the
    // same except the taxi flag.
    case ObjectKind::Pol: return {false, true, true, true};
    case ObjectKind::Rte: return {false, true, false, true};
    case ObjectKind::Bat:
    case ObjectKind::P3d:
    case ObjectKind::Dyn:
    // Single-position kinds can be rotated and cut, but have no points.
    case ObjectKind::Pos: return {true, true, false, false};
    case ObjectKind::Pis:
    case ObjectKind::Fue:
    case ObjectKind::Ati:
    case ObjectKind::Vor:
    case ObjectKind::Ndb: return {false, true, false, false};
    }
    // Reached only by a value outside the enumerators.
    return {false, false, false, false};
}

void ApplySelectionButtons(ToolbarState &toolbar, std::optional<ObjectKind> kind)
{
    const SelectionButtons row = SelectionButtonsFor(kind);
    // One flag drives both rotate buttons, and one drives all three point buttons. Copy, Paste and
    // Measure are left as they were.
    toolbar.set(ToolButton::RotateCounterclockwise, row.rotate);
    toolbar.set(ToolButton::RotateClockwise, row.rotate);
    toolbar.set(ToolButton::Cut, row.cut);
    toolbar.set(ToolButton::Taxi, row.taxi);
    toolbar.set(ToolButton::InsertPoint, row.points);
    toolbar.set(ToolButton::NextPoint, row.points);
    toolbar.set(ToolButton::PreviousPoint, row.points);
}

MenuState SyncMenuToButtons(ToolbarState &toolbar)
{
    // The toolbar itself is changed, not just read. With Cut off and Paste on, Paste is forced
    // off, so every Edit item of the returned MenuState is false.
    toolbar.set(ToolButton::Copy, toolbar[ToolButton::Cut]);
    if (!toolbar[ToolButton::Cut])
        toolbar.set(ToolButton::Paste, false);
    MenuState m;
    m.editCut = toolbar[ToolButton::Cut];
    m.editCopy = toolbar[ToolButton::Copy];
    m.editPaste = toolbar[ToolButton::Paste];
    m.popupMeasure = toolbar[ToolButton::Measure];
    // The pop-up items share the Edit menu's states: Paste Here follows Paste, Delete follows Cut,
    // and Copy Object follows Copy.
    m.popupPasteHere = m.editPaste;
    m.popupDeleteObject = m.editCut;
    m.popupCopyObject = m.editCopy;
    return m;
}

// ---------------------------------------------------------------------------
// Pop-up menu

namespace {

// One pop-up entry. `creates` is set only for the create commands and gives the kind they make.
// `separatorAfter` asks for a divider below the entry.
struct PopupRow
{
    PopupCommand command;
    const char *caption;
    std::optional<ObjectKind> creates;
    bool separatorAfter;
};

// The order of this table is the order of the menu. CreatedKind searches the same table, so a new
// create entry needs its kind here.
constexpr PopupRow PopupRows[] = {
    {PopupCommand::EditSelected, "Edit &Selected Object", std::nullopt, true},
    {PopupCommand::DeleteObject, "Delete Object...", std::nullopt, false},
    {PopupCommand::CopyObject, "Copy Object", std::nullopt, false},
    {PopupCommand::PasteHere, "Paste Object Here...", std::nullopt, true},
    {PopupCommand::CenterHere, "Center Display Here...", std::nullopt, false},
    {PopupCommand::ZoomIn, "Zoom In +", std::nullopt, false},
    {PopupCommand::ZoomOut, "Zoom Out - ", std::nullopt, false},
    {PopupCommand::Measure, "Measure...", std::nullopt, true},
    {PopupCommand::CreatePolygon, "Create &Polygon", ObjectKind::Pol, false},
    {PopupCommand::CreateRoad, "Create &Route/Line", ObjectKind::Rte, false},
    {PopupCommand::CreateBuilding, "Create &Building", ObjectKind::Bat, false},
    {PopupCommand::Create3dObject, "Create &3D Object", ObjectKind::P3d, false},
    {PopupCommand::CreateRunway, "Create &Runway", ObjectKind::Pis, false},
    {PopupCommand::CreateFuelArea, "Create &Fuel Area", ObjectKind::Fue, false},
    {PopupCommand::CreateDynamicObject, "Create &Dynamic Object", ObjectKind::Dyn, false},
    {PopupCommand::CreateAtis, "Create &ATIS", ObjectKind::Ati, false},
    {PopupCommand::CreateVor, "Create &VOR", ObjectKind::Vor, false},
    {PopupCommand::CreateNdb, "Create &NDB", ObjectKind::Ndb, false},
    {PopupCommand::CreatePosition, "Create &Position", ObjectKind::Pos, true},
    {PopupCommand::EditSelectedObject, "Edit Selected Object", std::nullopt, false},
};

} // namespace

std::vector<PopupItem> MapPopupMenu(const MenuState &menus, bool anySelection)
{
    std::vector<PopupItem> items;
    for (const PopupRow &row : PopupRows) {
        // Items start enabled. Centre, zoom and every create item keep that state whatever is
        // selected.
        PopupItem item{row.command, QString::fromLatin1(row.caption), true, row.separatorAfter};
        switch (row.command) {
        case PopupCommand::EditSelected:
        // Both edit entries depend only on whether anything is selected, not on the toolbar.
        case PopupCommand::EditSelectedObject: item.enabled = anySelection; break;
        case PopupCommand::DeleteObject: item.enabled = menus.popupDeleteObject; break;
        case PopupCommand::CopyObject: item.enabled = menus.popupCopyObject; break;
        case PopupCommand::PasteHere: item.enabled = menus.popupPasteHere; break;
        case PopupCommand::Measure: item.enabled = menus.popupMeasure; break;
        default: break;
        }
        items.push_back(item);
    }
    return items;
}

std::optional<ObjectKind> CreatedKind(PopupCommand command)
{
    // Linear search. The first row with the command decides, and non-create rows give nullopt
    // through their `creates` field.
    for (const PopupRow &row : PopupRows)
        if (row.command == command)
            return row.creates;
    return std::nullopt;
}

// ---------------------------------------------------------------------------
// Selection text

QString SignedNumberText(double value)
{
    const QString digits = FormatNumber(value);
    // Only values that compare >= 0 get the blank: 0 gives " 0", and NaN compares false, so it
    // gets none.
    return value >= 0 ? QLatin1Char(' ') + digits : digits;
}

namespace {

QString objectName(const SceneryDocument &doc, int n, int language)
{
    // The 3D object's type, from column 1 of its TYPE row.
    const QString type = doc.cell(ObjectKind::P3d, n, rows::p3d::TYPE, 1).text();
    QString name;
    // A type starting with '@' names a file. Its name is what follows the last '\' or '/',
    // whichever comes later; for example "@models\\hangar.x" gives "hangar.x". Any other type is
    // looked up in the catalogue in the display language. An unknown type gives an empty name.
    if (type.startsWith(u'@')) {
        const qsizetype slash = std::max(type.lastIndexOf(u'\\'), type.lastIndexOf(u'/'));
        name = slash >= 0 ? type.mid(slash + 1) : type;
    } else if (const auto entry = FindCatalogueEntry(type)) {
        name = CatalogueDisplayName(*entry, language);
    }
    // A leading '&' is doubled so that text treating '&' as a mnemonic marker still shows it. Only
    // the first character is handled this way.
    if (name.startsWith(u'&'))
        name.prepend(u'&');
    return name;
}

} // namespace

QString SelectionText(const SceneryDocument &doc, const MapDisplay &display)
{
    const Selection &sel = doc.selection;
    // A selection whose object no longer exists counts as nothing selected.
    if (!sel.any || !doc.object(sel.kind, sel.number))
        return {};
    const int n = sel.number;
    const QString num = QString::number(n);
    auto text = [&](int row) { return doc.cell(sel.kind, n, row, 1).text(); };
    auto number = [&](int row) { return doc.cell(sel.kind, n, row, 1).number(); };
    // SignedNumberText puts a blank before non-negative headings, so 45 reads ", Heading  45 deg"
    // with two blanks.
    auto heading = [&](int row) { return QStringLiteral(", Heading ") + SignedNumberText(number(row)) + QStringLiteral(" deg"); };
    const QString point = QStringLiteral(" pt ") + QString::number(sel.currentPoint) + QStringLiteral(" : ");
    switch (sel.kind) {
    case ObjectKind::Pol: return QStringLiteral(" Polygon ") + num + point + text(rows::pol::COMMENT);
    case ObjectKind::Rte: {
        // A nonzero width makes a road. Otherwise an empty POLY3D cell makes a plain line, and a
        // filled one makes a line of 3D objects.
        const QString word = number(rows::rte::LARGEUR) != 0 ? QStringLiteral(" Road ")
                             : text(rows::rte::POLY3D).isEmpty() ? QStringLiteral(" Line ")
                                                                 : QStringLiteral(" 3D objects line ");
        return word + num + point + text(rows::rte::COMMENT);
    }
    case ObjectKind::Bat: return QStringLiteral(" Building ") + num + heading(rows::bat::ORIENTATION);
    case ObjectKind::P3d:
        return QStringLiteral(" Poly3d ") + num + QStringLiteral(" (") + objectName(doc, n, display.language)
               + QStringLiteral(")") + heading(rows::p3d::ORIENTATION);
    case ObjectKind::Dyn:
        return QStringLiteral(" Dyn ") + num + QStringLiteral(" (") + text(rows::dyn::TYPE) + QStringLiteral(")")
               + heading(rows::dyn::ORIENTATION);
    // The extra blank before the heading gives, for example, " Initial location 3 , Heading  90
    // deg".
    case ObjectKind::Pos: return QStringLiteral(" Initial location ") + num + QStringLiteral(" ") + heading(rows::pos::CAP);
    case ObjectKind::Pis: return QStringLiteral(" Runway ") + num + heading(rows::pis::CAP);
    // There is no number here, unlike every other kind.
    case ObjectKind::Fue: return QStringLiteral(" Fuel area");
    case ObjectKind::Ati:
        // The three station kinds give empty text while navigation aids are hidden, so the status
        // panel clears.
        return display.showNav ? QStringLiteral(" Atis ") + num + QStringLiteral(", Freq ") + text(rows::ati::FREQUENCE) + QStringLiteral(" Mhz")
                               : QString();
    case ObjectKind::Vor:
        return display.showNav ? QStringLiteral(" Vor ") + num + QStringLiteral(", Freq ") + text(rows::vor::FREQUENCE) + QStringLiteral(" Mhz")
                               : QString();
    case ObjectKind::Ndb:
        return display.showNav ? QStringLiteral(" Ndb ") + num + QStringLiteral(", Freq ") + text(rows::ndb::FREQUENCE) + QStringLiteral(" Khz")
                               : QString();
    }
    return {};
}

} // namespace veldrin
