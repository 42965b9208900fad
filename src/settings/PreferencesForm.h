#pragma once

// The values of the Preferences dialog as the user sees and types them, and
// the rules that turn them back into the record when the dialog is confirmed.

#include "Preferences.h"

#include <QString>
#include <array>

namespace veldrin {

// What the dialog shows: texts as typed, flags as checked, option indexes.
// The language, the recent files, the program folder and the first-use flag
// are not in it; the tool bar and status bar switches neither (both bars are
// always shown).
struct PreferencesForm
{
    // program options
    bool AutoSaveFlag = true;
    bool AutoReloadFlag = false;
    bool AutoBackupFlag = true;
    bool AutoEditScenery = true;
    bool PanArrowFlag = true;
    QString ShiftIncr;         // metres, as typed
    QString CtrlIncr;
    QString AltIncr;

    // simulator and display
    int FSVersion = 3;         // option index 0 to 4
    int ColorScheme = 0;       // option index 0 to 2
    bool ShowGrid = true;
    QString GridSpace;         // metres, as typed; empty while the grid is off
    bool ShowScrollBars = true;
    bool ShowLatLong = true;
    bool ShowNav = true;
    bool ShowRoads = true;
    bool ShowTexture = true;
    bool ShowPoints = true;
    bool ShowPolygons = true;
    bool ShowExclude = false;
    bool ShowFlatten = false;
    bool ShowColor = true;

    // directories and programs
    QString FSDirectory;
    QString BGLDirectory;
    QString COMPILERDirectory;
    QString LINKERDirectory;
    QString DISASSEMBLERDirectory;
    QString MACRODirectory;
    QString TextEditor;        // one program: a path, or a bare name found on PATH
    QString RunnerCommand;
    QString ToolTimeLimit;     // seconds, as typed; 0 for no limit
    std::array<QString, 3> TORVEXSwitch;
    std::array<QString, 3> TorvlinkSwitch;

    bool operator==(const PreferencesForm &) const = default;
};

// The fields whose text the confirmation can refuse.
enum class PreferencesField { None, GridSpace, TextEditor, ShiftIncr, CtrlIncr, AltIncr, ToolTimeLimit };

struct PreferencesFormResult
{
    bool ok = true;
    PreferencesField field = PreferencesField::None;   // the field at fault
    QString message;                                    // what the user is told
};

// The grid spacing as the dialog shows it when the grid is on: whole metres,
// a stored spacing below 100 (none chosen yet) as 1000.
QString GridSpaceText(int gridSpace);
// A keyboard step (hundredths of a metre) in metres: one decimal, two when the
// step needs them ("2.5", "1.0", "0.05").
QString StepText(int hundredths);

// The dialog's values for a record.
PreferencesForm FormFromPreferences(const Preferences &prefs);

// The messages of the refused fields.
QString GridSpaceMessage();
QString StepMessage();
QString MissingEditorMessage(const QString &path);
QString ToolTimeLimitMessage();

// Whether a program text (a program and its arguments, as the text editor is
// started) names a program that is there: a file for a path, an executable on
// PATH for a bare name ("xdg-open", "gedit --new-window"). A file without
// execute permission counts as there; starting it says why it fails.
bool ProgramFound(const QString &programText);

// Checks the form in this order and writes it into `prefs` only when every
// check passes:
// - a shown grid must read as a number from 100 to below 10000 (a hidden grid
//   stores 0);
// - the text editor (blank: DefaultTextEditor()) must be found (ProgramFound);
// - each keyboard step (Shift, Ctrl, Alt) must read as a number whose value in
//   hundredths of a metre, rounded, is 1 to 32766;
// - the time limit of the outside tools must be a whole number of seconds
//   from 0 (no limit) to kMaxToolTimeLimit.
// Folders lose surrounding blanks and one trailing "\" or "/"; the runner
// command and the text editor lose surrounding blanks; programs and switches
// are taken as typed. Fields outside the form keep their values.
PreferencesFormResult ApplyPreferencesForm(const PreferencesForm &form, Preferences &prefs);

} // namespace veldrin
