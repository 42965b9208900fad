#pragma once

#include <QString>
#include <optional>

namespace veldrin {

// One row per toolbar button or menu item of the main window whose caption
// follows the interface language, in the order of the window's toolbar and
// menus. The enumerator names the item; its English caption is EnglishText().
enum class TextRow : int {
    // toolbar buttons, by key
    BtnQuit, BtnNew, BtnOpen, BtnSave, BtnBgl, BtnLaunch, BtnZoomIn, BtnZoomOut, BtnCenter,
    BtnMeasure, BtnUndo, BtnRedo, BtnCut, BtnCopy, BtnPaste, BtnTaxi, BtnIns, BtnF11, BtnF12,
    BtnHelp,
    // File
    MenuFile, FileNew, FileOpen, FileSave, FileSaveAs, FileClose, FileImportSource,
    FileImportBgl, FileGenerate, FileCompile, FileCopyBgl, FileLaunch, FileEditBackground,
    FileLoadBackground, FilePrintSetup, FilePrint, FileExit,
    // Edit
    MenuEdit, EditCut, EditCopy, EditPaste, EditPreferences,
    // View
    MenuView, ViewSource, ViewLog, ViewDistribution, ViewSceneryCfg,
    // Sections
    MenuSections, SecGeneral, SecIncludes, SecExclusion, SecSelected, SecPolygons, SecRoads,
    SecBuildings, Sec3d, SecRunways, SecFuel, SecDynamic, SecPositions, SecAtis, SecVor,
    SecNdb, SecBitmap,
    // Options
    MenuOptions, OptLanguage, LangEnglish, LangFrench, LangGerman, LangSpanish, OptPreferences,
    // Tools
    MenuTools, ToolTextureViewer, ToolBmp2000, ToolTileCalc, ToolBglTest, ToolLinker,
    ToolTextEditor, ToolCalculator, ToolTorvexManual, ToolFreescManual,
    // Help
    MenuHelp, HelpContents, HelpTutorial, HelpTroubleshooting, HelpHotKeys, HelpSearch,
    HelpHowTo, HelpLinks, HelpAbout, HelpAboutTorvex, HelpAboutFreesc,
    // the map's pop-up menu
    PopEditSelected, PopDelete, PopCopy, PopPaste, PopMeasure, PopCenter, PopCreatePolygon,
    PopCreateRoad, PopCreateBuilding, PopCreate3d, PopCreateRunway, PopCreateFuel,
    PopCreateDynamic, PopCreatePosition, PopCreateAtis, PopCreateVor, PopCreateNdb,
    PopEditSelectedObject,
};

inline constexpr int TextRowCount = 110;
static_assert(static_cast<int>(TextRow::PopEditSelectedObject) + 1 == TextRowCount);

// True for the rows of toolbar buttons, false for menu items (and menu titles).
constexpr bool IsToolbarRow(TextRow row)
{
    return static_cast<int>(row) < static_cast<int>(TextRow::MenuFile);
}

// The caption a language gives a row. nullopt when the language leaves the
// item as it is: the row is not set in that language, or the code is not one
// of the six languages. An empty text blanks the caption.
std::optional<QString> MainWindowText(TextRow row, int language);

// The English caption of a row (every row has one).
QString EnglishText(TextRow row);

// Codes 0 to 5 name a language; applying any other code changes no caption.
bool IsKnownLanguage(int code);

// Dialogs and messages are French for code 1 and English otherwise.
bool IsFrench(int language);

// The file name of the language's help file, in the program folder.
QString HelpFileName(int language);

// The caption of File's background map item: the command to import a map
// while none is shown, the command to hide it while one is.
QString BackgroundMapItemText(int language, bool mapShown);

// The initial caption of the Options > Language item of a code (empty for a
// code that is not a language).
QString LanguageMenuCaption(int code);

} // namespace veldrin
