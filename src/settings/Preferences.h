#pragma once

#include <QString>
#include <array>
#include <memory>

class QSettings;

namespace veldrin {

// Where the preferences live: an INI file of organisation "Veldrin" and
// application "Veldrin 2.xx", with every value under the group below and every
// design's view values in a subgroup named after the design's title.
inline constexpr char kSettingsOrganisation[] = "Veldrin";
inline constexpr char kSettingsApplication[] = "Veldrin 2.xx";
inline constexpr char kPreferencesGroup[] = "SOFTWARE/Veldrin 2.xx";

// Target simulators (`FSVersion`).
enum class FsVersion : int { FS51 = 0, FS95 = 1, FS98 = 2, FS2000 = 3, CFS = 4 };

// The view of the map. The first group is stored per design; the display
// switches below it are stored with the other preferences.
struct ViewState
{
    // per design
    QString BitMapFile;        // background map picture, empty for none
    double BitMapScale = 1.0;  // bitmap pixels per 100 m; stored x100
    int BitMapOffsetX = 0;     // metres east of the reference point
    int BitMapOffsetY = 0;     // metres south of the reference point
    double ZoomFactor = 5.0;   // metres per pixel; stored x100
    int CurrentX = 0;          // pixel position of the reference point
    int CurrentY = 0;
    int OriginX = 0;           // pixel position of the view centre
    int OriginY = 0;

    // with the preferences
    bool ShowGrid = true;
    int GridSpace = 0;         // metres; 10 or less means 1000
    bool ShowScrollBars = true;
    bool ShowLatLong = true;
    bool PanArrowFlag = true;

    bool operator==(const ViewState &) const = default;
};

// The time limit of an outside tool: ten minutes by default, at most a
// million seconds (so that it fits in milliseconds).
inline constexpr int kDefaultToolTimeLimit = 600;
inline constexpr int kMaxToolTimeLimit = 1000000;

// Every setting that outlives a design. The path members are empty in a
// default-constructed record; DefaultPreferences() fills them.
struct Preferences : ViewState
{
    bool FirstUseFlag = true;
    bool AutoSaveFlag = true;
    bool AutoReloadFlag = false;
    bool AutoBackupFlag = true;
    bool AutoEditScenery = true;
    int Language = 0;          // a Language code
    int FSVersion = 3;         // an FsVersion code
    int ColorScheme = 0;       // 0 white on black, 1 black on white, 2 white on blue
    bool ShowNav = true;
    bool ShowRoads = true;
    bool ShowTexture = true;
    bool ShowToolBar = true;
    bool ShowStatusBar = true;
    bool ShowPoints = true;
    bool ShowPolygons = true;
    bool ShowExclude = false;
    bool ShowFlatten = false;
    bool ShowColor = true;
    std::array<QString, 9> RecentFile;  // RecentFile1 .. RecentFile9, most recent first
    QString PgmDirectory;
    QString FSDirectory;
    QString BGLDirectory;
    QString COMPILERDirectory;
    QString LINKERDirectory;
    QString DISASSEMBLERDirectory;
    QString MACRODirectory;
    QString TextEditor;
    // Command placed before the outside Windows programs (assembler, linker,
    // disassembler, simulator), for example "wine"; empty runs them directly.
    QString RunnerCommand;
    std::array<QString, 3> TORVEXSwitch = {QStringLiteral("-l"), QStringLiteral("-m"), QString()};
    std::array<QString, 3> TorvlinkSwitch;
    // Seconds the assembler or the disassembler may run before it is stopped;
    // 0 for no limit.
    int ToolTimeLimit = kDefaultToolTimeLimit;
    int ShiftIncr = 100;       // arrow-key steps in hundredths of a metre
    int CtrlIncr = 500;
    int AltIncr = 2000;

    bool operator==(const Preferences &) const = default;
};

// The time limit of the preferences in milliseconds, as a process request
// takes it: below 0 for none.
int ToolTimeLimitMs(const Preferences &prefs);

// The program's data folder (macro files, textures, pictures, help files). The
// program may set it at start-up; until then it is found from where the
// running program lies, so that a build tree or an installation under any
// prefix uses its own data (ChooseProgramFolder).
void SetProgramFolder(const QString &folder);
QString ProgramFolder();

// The data folder, in this order: the folder set by SetProgramFolder; else
// <programDir>/../share/veldrin when it holds resource/ (an installation);
// else programDir when it holds resource/ (the build tree); else the
// installed data folder of the build (installedDir, may be empty) when that
// folder exists; else programDir. ProgramFolder() passes the running
// program's folder, or the working folder when no application runs.
QString ChooseProgramFolder(const QString &chosen, const QString &programDir, const QString &installedDir);

// The text editor used to show source and log files when none is chosen: the
// desktop's opener "xdg-open" (its full path when found on PATH, else
// "/usr/bin/xdg-open"), which shows the file in the user's preferred editor.
QString DefaultTextEditor();

// Every value at its default: the simulator folder (and the BGL folder, which
// defaults to the simulator's "Scenery" folder) start empty; the assembler,
// linker, disassembler and macro folder sit in the program folder.
Preferences DefaultPreferences(const QString &programFolder = ProgramFolder());

// The store. An empty path opens the per-user file (under XDG_CONFIG_HOME).
// Lines that DropSerialisedValues removes are taken out of the file first.
std::unique_ptr<QSettings> OpenPreferencesStore(const QString &iniPath = QString());

// The per-user preferences file.
QString UserPreferencesFile();

// The INI text without the lines whose values the settings layer would decode
// as serialised objects ("@Variant(...)", "@DateTime(...)", or any value that
// starts with "@" or an escape that may spell one): such a value declares its
// own sizes, and a damaged or hostile one makes the reader allocate gigabytes.
// The preferences never write such values. `dropped` counts the lines removed.
QByteArray DropSerialisedValues(const QByteArray &ini, int *dropped = nullptr);

// Reads every preference; a value that is missing or damaged (not a number,
// out of its range) keeps its default. Returns FirstUseFlag.
bool ReadPreferences(QSettings &store, Preferences &prefs,
                     const QString &programFolder = ProgramFolder());
// Writes every preference, FirstUseFlag as 0. False when the store failed.
bool WritePreferences(QSettings &store, const Preferences &prefs);

// Reads the view values of one design. Missing or damaged values take their
// defaults: the current and origin positions default to the given view centre
// (half the map's size minus 10), the zoom to 5 metres per pixel. A current
// position far outside the map (|CurrentX| > 10000 or |CurrentY| > 7000) is
// reset to the origin with a zoom of 1 metre per pixel.
void LoadViewState(QSettings &store, const QString &designTitle, ViewState &view,
                   int defaultCentreX, int defaultCentreY);
// Writes the view values of one design. False when the store failed.
bool SaveViewState(QSettings &store, const QString &designTitle, const ViewState &view);

// Deletes every preference and every design's view values, then reads the
// defaults back into prefs. False when the store could not be cleared.
bool ResetPreferences(QSettings &store, Preferences &prefs,
                      const QString &programFolder = ProgramFolder());

// The subgroup of a design title: its percent-encoding (a leading "." encoded
// too), so that "/", "\", "." or ".." cannot open another group and two titles
// never share one; the empty title is "%". DesignTitleOfGroup reverses it.
QString DesignGroupName(const QString &designTitle);
QString DesignTitleOfGroup(const QString &group);

} // namespace veldrin
