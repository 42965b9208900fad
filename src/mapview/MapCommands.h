#pragma once

// The enable state of the map's toolbar buttons, menu items and pop-up menu as
// data, and the selection text of the status bar.

#include "MapTypes.h"

#include "model/SceneryDocument.h"

#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace veldrin {

// Toolbar buttons whose state follows the map.
enum class ToolButton { RotateCounterclockwise, RotateClockwise, Cut, Copy, Paste, Taxi, InsertPoint, NextPoint, PreviousPoint, Measure };
inline constexpr int ToolButtonCount = 10;

// The toolbar key of a button: "Undo", "Redo", "Cut", "Copy", "Paste", "T", "INS",
// "xF11", "xF12", "Measure".
const char *ToolButtonKey(ToolButton button);

struct ToolbarState
{
    std::array<bool, ToolButtonCount> enabled{};

    bool operator[](ToolButton b) const { return enabled[size_t(b)]; }
    void set(ToolButton b, bool on) { enabled[size_t(b)] = on; }
    bool operator==(const ToolbarState &) const = default;
};

// One row of the table of buttons that follow the selected kind.
struct SelectionButtons
{
    bool rotate;   // "Undo", "Redo"
    bool cut;      // "Cut"
    bool taxi;     // "T"
    bool points;   // "INS", "xF11", "xF12"
};

// The row of a selected kind; none selected gives every button off.
SelectionButtons SelectionButtonsFor(std::optional<ObjectKind> kind);
// Sets the selection buttons of the toolbar from the row of a kind.
void ApplySelectionButtons(ToolbarState &toolbar, std::optional<ObjectKind> kind);

// Menu items that follow the toolbar.
struct MenuState
{
    bool editCut = false;
    bool editCopy = false;
    bool editPaste = false;
    bool popupMeasure = false;
    bool popupPasteHere = false;
    bool popupDeleteObject = false;
    bool popupCopyObject = false;

    bool operator==(const MenuState &) const = default;
};

// "Copy" takes the state of "Cut"; without "Cut" there is no "Paste" either; the
// Edit menu and the pop-up items then take the states of their buttons.
MenuState SyncMenuToButtons(ToolbarState &toolbar);

// ---- the map's pop-up menu

enum class PopupCommand {
    EditSelected, DeleteObject, CopyObject, PasteHere, CenterHere, ZoomIn, ZoomOut, Measure,
    CreatePolygon, CreateRoad, CreateBuilding, Create3dObject, CreateRunway, CreateFuelArea,
    CreateDynamicObject, CreateAtis, CreateVor, CreateNdb, CreatePosition, EditSelectedObject,
};

struct PopupItem
{
    PopupCommand command;
    QString caption;
    bool enabled = true;
    bool separatorAfter = false;
};

// The items in order with their enable state.
std::vector<PopupItem> MapPopupMenu(const MenuState &menus, bool anySelection);
// The kind a create item makes, if it is one.
std::optional<ObjectKind> CreatedKind(PopupCommand command);

// ---- status bar

// The text of status panel 3 for the selection (empty with nothing selected, and
// for stations while they are hidden).
QString SelectionText(const SceneryDocument &doc, const MapDisplay &display);

// " 45" for 45, "-3" for -3: the number with one blank before a non-negative value.
QString SignedNumberText(double value);

} // namespace veldrin
