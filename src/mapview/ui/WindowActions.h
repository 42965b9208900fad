#pragma once

// The main window's menus and toolbar as data: one row per item with its
// caption (and the row of the language table that retitles it), shortcut,
// place, command and the rule that enables it.

#include "model/ObjectKind.h"
#include "settings/MainWindowTexts.h"

#include <QKeySequence>
#include <QString>

#include <optional>
#include <span>

namespace veldrin {

enum class ActionId {
    // File
    FileNew, FileOpen, FileSave, FileSaveAs, FileClose, FileImportSource, FileImportBgl, FileGenerate, FileCompile,
    FileCopyBgl, FileBuildAll, FileLaunch, FileEditBackground, FileLoadBackground, FilePrintSetup, FilePrint, FileExit,
    // Edit
    EditUndo, EditRedo, EditCut, EditCopy, EditPaste, EditPreferences,
    // View
    ViewSource, ViewLog, ViewDistribution, ViewSceneryCfg, ViewReadme,
    // Sections
    SecGeneral, SecIncludes, SecExclusion, SecSelected, SecPolygons, SecRoads, SecBuildings, Sec3d, SecRunways, SecFuel,
    SecDynamic, SecPositions, SecAtis, SecVor, SecNdb, SecBitmap,
    // Options
    LangEnglish, LangFrench, LangGerman, LangSpanish, LangPortuguese, LangItalian, OptPreferences,
    // Tools
    ToolTextureViewer, ToolBmp2000, ToolTileCalc, ToolBglTest, ToolLinker, ToolTextEditor, ToolCalculator,
    ToolTorvexManual, ToolFreescManual,
    // Help
    HelpContents, HelpContentsOld, HelpTutorial, HelpTroubleshooting, HelpHotKeys, HelpSearch, HelpHowTo,
    Link1, Link2, Link3, Link4, Link5, Link6, Link7, Link8, Link9, Link10,
    HelpAbout, HelpAboutTorvex, HelpAboutFreesc,
    // Toolbar buttons
    BtnQuit, BtnNew, BtnOpen, BtnSave, BtnBgl, BtnLaunch, BtnZoomIn, BtnZoomOut, BtnCenter, BtnMeasure, BtnUndo,
    BtnRedo, BtnCut, BtnCopy, BtnPaste, BtnTaxi, BtnIns, BtnF11, BtnF12, BtnHelp,
};

enum class EnableRule {
    Always,
    Open,            // a design is open
    CopyBgl,         // enabled by an assembly run, off on opening and closing
    Distribution,    // with a design open, until an assembly says otherwise
    Selection,       // an object is selected
    SelectionEditable,  // an object whose kind has a property editor is selected
    KindHasObjects,  // the row's kind has at least one object
    CanUndo,
    CanRedo,
    MapCut,          // the map's Cut, Copy and Paste menu states
    MapCopy,
    MapPaste,
    MapButton,       // the map's state of the toolbar button of the row's key
    BackgroundMap,   // a design is open and shows a background map
    Later,           // its window comes with a later version: shown, disabled
};

enum class MenuId { None, File, Edit, View, Sections, Options, Language, Tools, Help, Links, Toolbar };

struct ActionEntry
{
    ActionId id;
    MenuId menu;
    const char *caption;        // the initial English caption
    std::optional<TextRow> row;  // the language table's row, if it has one
    QKeySequence::StandardKey standardKey;
    const char *shortcut;        // used when standardKey is UnknownKey
    EnableRule rule;
    bool separatorBefore = false;
    std::optional<ObjectKind> kind = std::nullopt;   // object lists
    const char *key = nullptr;        // toolbar key ("Quit", "BGL", ...)
    const char *tooltip = nullptr;    // toolbar tooltip
};

// Every menu item and toolbar button, in menu order and then toolbar order.
std::span<const ActionEntry> WindowActions();
const ActionEntry &ActionOf(ActionId id);

struct MenuEntry
{
    MenuId id;
    MenuId parent;   // None: the menu bar
    const char *caption;
    std::optional<TextRow> row;
};
std::span<const MenuEntry> WindowMenus();

// The command a toolbar button runs (the menu item of the same command).
ActionId ToolbarCommand(ActionId button);

// The Links entries: caption and address.
struct LinkEntry
{
    const char *caption;
    const char *address;
};
std::span<const LinkEntry, 10> HelpLinks();

// The help topics of the Help menu's items (0: the contents).
int HelpTopicOf(ActionId id);

} // namespace veldrin
