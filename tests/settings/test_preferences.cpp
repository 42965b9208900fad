/*
 * Tests the preferences store with Google Test, against an INI file in a scratch folder that each
 * fixture test gets new. The fixture's open() gives a new QSettings on that file on every call.
 * read() runs ReadPreferences into a default record. putRaw and putRawView write text straight
 * under the keys, standing in for hand-edited or damaged values that a later read must clean up.
 * Design view state goes through SaveViewState and LoadViewState, under one group per design
 * title. Other tests cover the language codes, how the program folder is chosen, dropping
 * serialised values from the file, and the tool time limit.
 */
#include "settings/Language.h"
#include "settings/Preferences.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace veldrin;

namespace {

// Every preference key is built as kGroup + "/" + name. In the INI file the first part becomes the
// [SOFTWARE] section, with the rest as a key prefix whose space is written as %20 (see the
// hand-written file test).
const QString kGroup = QStringLiteral("SOFTWARE/Veldrin 2.xx");

// Google Test builds a new fixture for each test, so each test gets its own QTemporaryDir and
// never sees a file another test left behind.
class PreferencesStore : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString iniPath() const { return dir.filePath("veldrin.ini"); }
    QString pgm() const { return QStringLiteral("/opt/veldrin/share"); }

    // Each call returns a new QSettings. A store destroyed at the end of a statement writes its
    // changes, so the next open() reads whatever earlier calls stored.
    std::unique_ptr<QSettings> open() const { return OpenPreferencesStore(iniPath()); }

    // Passes pgm() as the program folder, which the default tool paths are built on. The first-use
    // result is copied out only when the caller asks for it.
    Preferences read(bool *firstUse = nullptr) const
    {
        Preferences p;
        // The store returned by open() lives until the end of this statement, so the reference
        // ReadPreferences gets stays valid for the whole call.
        const bool first = ReadPreferences(*open(), p, pgm());
        if (firstUse)
            *firstUse = first;
        return p;
    }

    // Stores one raw value as a user or a damaged disk would leave it.
    void putRaw(const QString &name, const QString &text) const
    {
        auto s = open();
        s->setValue(kGroup + u'/' + name, text);
        // Forces the value onto disk before any other QSettings on the same file reads it.
        s->sync();
    }
    // Stores under the group DesignGroupName gives the title, so a damaged view value sits where
    // SaveViewState would have put it.
    void putRawView(const QString &title, const QString &name, const QString &text) const
    {
        auto s = open();
        s->setValue(kGroup + u'/' + DesignGroupName(title) + u'/' + name, text);
        s->sync();
    }

    // cx and cy are the fallbacks for both the current and the origin position when nothing valid
    // is stored, as the default view test shows.
    ViewState loadView(const QString &title, int cx = 390, int cy = 290) const
    {
        ViewState v;
        LoadViewState(*open(), title, v, cx, cy);
        return v;
    }
};

} // namespace

// Codes run from 0 for English to 5 for Portuguese. Any code outside that range, whether 6 or -1,
// maps back to English.
TEST(Language, Codes)
{
    EXPECT_EQ(LanguageCode(Language::English), 0);
    EXPECT_EQ(LanguageCode(Language::French), 1);
    EXPECT_EQ(LanguageCode(Language::Spanish), 2);
    EXPECT_EQ(LanguageCode(Language::German), 3);
    EXPECT_EQ(LanguageCode(Language::Italian), 4);
    EXPECT_EQ(LanguageCode(Language::Portuguese), 5);
    EXPECT_EQ(LanguageFromCode(5), Language::Portuguese);
    EXPECT_EQ(LanguageFromCode(6), Language::English);
    EXPECT_EQ(LanguageFromCode(-1), Language::English);
}

// No file exists yet, so the read reports first use and returns pure defaults. The last comparison
// against DefaultPreferences catches any field the single checks below leave out.
TEST_F(PreferencesStore, AFreshUserGetsTheDefaults)
{
    bool firstUse = false;
    const Preferences p = read(&firstUse);
    EXPECT_TRUE(firstUse);
    EXPECT_TRUE(p.FirstUseFlag);
    EXPECT_EQ(p.FSVersion, 3);
    EXPECT_EQ(p.Language, 0);
    EXPECT_TRUE(p.ShowGrid);
    EXPECT_EQ(p.GridSpace, 0);
    EXPECT_EQ(p.ColorScheme, 0);

    // Member pointers keep each flag's name, field and default together, so a failure message
    // names the flag that went wrong.
    struct Flag { const char *name; bool Preferences::*member; bool value; };
    const Flag flags[] = {
        {"AutoSaveFlag", &Preferences::AutoSaveFlag, true}, {"AutoReloadFlag", &Preferences::AutoReloadFlag, false},
        {"AutoBackupFlag", &Preferences::AutoBackupFlag, true}, {"AutoEditScenery", &Preferences::AutoEditScenery, true},
        {"PanArrowFlag", &Preferences::PanArrowFlag, true}, {"ShowScrollBars", &Preferences::ShowScrollBars, true},
        {"ShowLatLong", &Preferences::ShowLatLong, true}, {"ShowNav", &Preferences::ShowNav, true},
        {"ShowRoads", &Preferences::ShowRoads, true}, {"ShowTexture", &Preferences::ShowTexture, true},
        {"ShowToolBar", &Preferences::ShowToolBar, true}, {"ShowStatusBar", &Preferences::ShowStatusBar, true},
        {"ShowPoints", &Preferences::ShowPoints, true}, {"ShowPolygons", &Preferences::ShowPolygons, true},
        {"ShowExclude", &Preferences::ShowExclude, false}, {"ShowFlatten", &Preferences::ShowFlatten, false},
        {"ShowColor", &Preferences::ShowColor, true},
    };
    for (const Flag &f : flags)
        EXPECT_EQ(p.*f.member, f.value) << f.name;

    for (const QString &r : p.RecentFile)
        EXPECT_TRUE(r.isEmpty());
    EXPECT_EQ(p.PgmDirectory, pgm());
    EXPECT_EQ(p.FSDirectory, QString());
    EXPECT_EQ(p.BGLDirectory, QString());
    // Tool defaults are the program folder plus a fixed tail, e.g. "/opt/veldrin/share" +
    // "/TORVEX.EXE".
    EXPECT_EQ(p.COMPILERDirectory, pgm() + "/TORVEX.EXE");
    EXPECT_EQ(p.LINKERDirectory, pgm() + "/TORVLINK.EXE");
    EXPECT_EQ(p.DISASSEMBLERDirectory, pgm() + "/ScDis.EXE");
    EXPECT_EQ(p.MACRODirectory, pgm() + "/API");
    EXPECT_EQ(p.TextEditor, DefaultTextEditor());
    EXPECT_TRUE(p.TextEditor.endsWith("xdg-open"));
    EXPECT_EQ(p.TORVEXSwitch, (std::array<QString, 3>{"-l", "-m", ""}));
    EXPECT_EQ(p.TorvlinkSwitch, (std::array<QString, 3>{}));
    EXPECT_EQ(p.ShiftIncr, 100);
    EXPECT_EQ(p.CtrlIncr, 500);
    EXPECT_EQ(p.AltIncr, 2000);
    EXPECT_EQ(p, DefaultPreferences(pgm()));
}

// After one write, FirstUseFlag is stored as the text "0", and the next read no longer reports
// first use.
TEST_F(PreferencesStore, FirstUseFlagIsZeroAfterTheFirstWrite)
{
    Preferences p = read();
    ASSERT_TRUE(WritePreferences(*open(), p));
    bool firstUse = true;
    read(&firstUse);
    EXPECT_FALSE(firstUse);
    EXPECT_EQ(open()->value(kGroup + "/FirstUseFlag").toString(), QStringLiteral("0"));
}

// Every field is moved off its default, so a field that is not written or not read back breaks the
// equality check after the write.
TEST_F(PreferencesStore, EveryValueSurvivesARoundTrip)
{
    Preferences p = DefaultPreferences(pgm());
    p.FirstUseFlag = false;
    p.AutoSaveFlag = false;
    p.AutoReloadFlag = true;
    p.AutoBackupFlag = false;
    p.AutoEditScenery = false;
    p.PanArrowFlag = false;
    p.Language = 5;
    p.FSVersion = 1;
    p.ColorScheme = 2;
    p.ShowGrid = false;
    p.GridSpace = 250;
    p.ShowScrollBars = false;
    p.ShowLatLong = false;
    p.ShowNav = false;
    p.ShowRoads = false;
    p.ShowTexture = false;
    p.ShowToolBar = false;
    p.ShowStatusBar = false;
    p.ShowPoints = false;
    p.ShowPolygons = false;
    p.ShowExclude = true;
    p.ShowFlatten = true;
    p.ShowColor = false;
    for (int i = 0; i < 9; ++i)
        p.RecentFile[i] = QStringLiteral("/home/u/designs/d%1, \"été\" = @x;#.vdn").arg(i + 1);
    p.PgmDirectory = "/usr/share/veldrin";
    p.FSDirectory = "/games/fs2000";
    p.BGLDirectory = "/games/fs2000/Addon Scenery";
    p.COMPILERDirectory = "/usr/bin/torvex";
    p.LINKERDirectory = "/usr/bin/torvlink";
    p.DISASSEMBLERDirectory = "/usr/bin/scdis";
    p.MACRODirectory = "/usr/share/veldrin/API";
    p.TextEditor = "/usr/bin/gedit";
    p.TORVEXSwitch = {"-a", "", "-z"};
    p.TorvlinkSwitch = {"1", "-x y", ""};
    p.ShiftIncr = 250;
    // 32766 and 0 are stored and read back as given. On read, ShiftIncr 40000 and AltIncr -1 fall
    // back to their defaults, as the damaged-values test shows.
    p.CtrlIncr = 32766;
    p.AltIncr = 0;
    ASSERT_TRUE(WritePreferences(*open(), p));
    EXPECT_EQ(read(), p);

    // Flags are stored as the integers 1 and 0.
    auto s = open();
    EXPECT_EQ(s->value(kGroup + "/AutoReloadFlag").toString(), QStringLiteral("1"));
    EXPECT_EQ(s->value(kGroup + "/ShowGrid").toString(), QStringLiteral("0"));
}

// The runner command has no default and keeps its inner spaces and quotes exactly as typed.
TEST_F(PreferencesStore, TheRunnerCommandIsEmptyByDefaultAndKeptAsTyped)
{
    EXPECT_TRUE(read().RunnerCommand.isEmpty());
    Preferences p = read();
    p.RunnerCommand = QStringLiteral("/opt/wine stable/bin/wine --debug \"x y\"");
    ASSERT_TRUE(WritePreferences(*open(), p));
    EXPECT_EQ(read().RunnerCommand, p.RunnerCommand);
}

// A key spelled in another letter case is still read. Writing then leaves only the canonical
// spelling, not a second copy of the value.
TEST_F(PreferencesStore, ValueNamesIgnoreLetterCase)
{
    putRaw("showgrid", "0");
    putRaw("FSVERSION", "1");
    EXPECT_FALSE(read().ShowGrid);
    EXPECT_EQ(read().FSVersion, 1);

    // Writing replaces the other spelling instead of adding a second value.
    Preferences p = read();
    p.ShowGrid = true;
    ASSERT_TRUE(WritePreferences(*open(), p));
    EXPECT_TRUE(read().ShowGrid);
    auto s = open();
    s->beginGroup(kGroup);
    EXPECT_FALSE(s->childKeys().contains("showgrid"));
    EXPECT_TRUE(s->childKeys().contains("ShowGrid"));
}

// QSettings reads an unquoted INI value that holds a comma as a list. The reader must still return
// the whole line as one text.
TEST_F(PreferencesStore, HandWrittenTextsAreReadWhole)
{
    ASSERT_TRUE(testsupport::writeFileBytes(iniPath(), "[SOFTWARE]\nVeldrin%202.xx\\RecentFile1=/d/a, b.vdn\n"
                                                       "Veldrin%202.xx\\TextEditor=/usr/bin/kate\n"));
    const Preferences p = read();
    EXPECT_EQ(p.RecentFile[0], QStringLiteral("/d/a, b.vdn"));
    EXPECT_EQ(p.TextEditor, QStringLiteral("/usr/bin/kate"));
}

// FSDirectory and BGLDirectory are trimmed of blanks and lose exactly one trailing separator.
// "C:\FS\Scenery\\" keeps one backslash. MACRODirectory is not touched.
TEST_F(PreferencesStore, FoldersAreTrimmedOfBlanksAndOneTrailingSeparator)
{
    putRaw("FSDirectory", "  /games/fs2000/ ");
    putRaw("BGLDirectory", "C:\\FS\\Scenery\\\\");
    putRaw("MACRODirectory", " /api/ ");
    const Preferences p = read();
    EXPECT_EQ(p.FSDirectory, QStringLiteral("/games/fs2000"));
    EXPECT_EQ(p.BGLDirectory, QStringLiteral("C:\\FS\\Scenery\\"));
    EXPECT_EQ(p.MACRODirectory, QStringLiteral(" /api/ ")) << "other paths are taken as stored";
}

// Only the leading number is read and the rest is ignored. " 250 metres" gives 250, "1.4" gives 1,
// and "2,5e3" takes the comma as a decimal point, giving 2.5, which rounds to 2.
TEST_F(PreferencesStore, NumbersReadTheirLeadingNumber)
{
    putRaw("GridSpace", " 250 metres");
    putRaw("Language", "1.4");
    putRaw("CtrlIncr", "2,5e3");
    const Preferences p = read();
    EXPECT_EQ(p.GridSpace, 250);
    EXPECT_EQ(p.Language, 1);
    EXPECT_EQ(p.CtrlIncr, 2) << "the leading number 2.5, rounded half to even";
}

// Non-numeric, negative, out-of-range and too-large-for-int texts each give the field's default.
// The file is removed before each case so that only one damaged value is present at a time.
TEST_F(PreferencesStore, DamagedValuesFallBackToTheirDefaults)
{
    struct Case { const char *name; const char *stored; int Preferences::*member; int expected; };
    const Case ints[] = {
        {"Language", "abc", &Preferences::Language, 0},
        {"Language", "6", &Preferences::Language, 0},
        {"Language", "99999999999999", &Preferences::Language, 0},
        {"FSVersion", "-1", &Preferences::FSVersion, 3},
        {"FSVersion", "", &Preferences::FSVersion, 3},
        {"ColorScheme", "3", &Preferences::ColorScheme, 0},
        {"GridSpace", "-500", &Preferences::GridSpace, 0},
        {"ShiftIncr", "-100", &Preferences::ShiftIncr, 100},
        {"ShiftIncr", "40000", &Preferences::ShiftIncr, 100},
        {"CtrlIncr", "x", &Preferences::CtrlIncr, 500},
        {"AltIncr", "-1", &Preferences::AltIncr, 2000},
    };
    for (const Case &c : ints) {
        QFile::remove(iniPath());
        putRaw(c.name, c.stored);
        EXPECT_EQ(read().*c.member, c.expected) << c.name << " = " << c.stored;
    }
    QFile::remove(iniPath());
    // "yes" is not a number, so ShowGrid keeps its default of true, while "2" counts as true.
    putRaw("ShowGrid", "yes");
    putRaw("ShowExclude", "");
    putRaw("AutoReloadFlag", "2");
    const Preferences p = read();
    EXPECT_TRUE(p.ShowGrid);
    EXPECT_FALSE(p.ShowExclude);
    EXPECT_TRUE(p.AutoReloadFlag) << "any number but 0 is true";
}

// With no group for the title: zoom 5.0, current and origin positions from cx and cy, bitmap scale
// 1.0, zero offsets and no bitmap.
TEST_F(PreferencesStore, ViewStateDefaultsWithoutADesignGroup)
{
    const ViewState v = loadView("Airfield.vdn", 390, 290);
    EXPECT_EQ(v.ZoomFactor, 5.0);
    EXPECT_EQ(v.CurrentX, 390);
    EXPECT_EQ(v.CurrentY, 290);
    EXPECT_EQ(v.OriginX, 390);
    EXPECT_EQ(v.OriginY, 290);
    EXPECT_EQ(v.BitMapScale, 1.0);
    EXPECT_EQ(v.BitMapOffsetX, 0);
    EXPECT_EQ(v.BitMapOffsetY, 0);
    EXPECT_TRUE(v.BitMapFile.isEmpty());
}

// Two designs are saved side by side to show that each title has its own values. B keeps all its
// other fields at their defaults.
TEST_F(PreferencesStore, ViewStateRoundTripPerDesign)
{
    ViewState a;
    a.BitMapFile = "/maps/a b.bmp";
    a.BitMapScale = 2.5;
    a.BitMapOffsetX = -120;
    a.BitMapOffsetY = 40;
    a.ZoomFactor = 0.67;
    a.CurrentX = -9999;
    a.CurrentY = 7000;
    a.OriginX = 400;
    a.OriginY = 300;
    ASSERT_TRUE(SaveViewState(*open(), "A.vdn", a));
    ViewState b;
    b.ZoomFactor = 12.5;
    ASSERT_TRUE(SaveViewState(*open(), "B.vdn", b));

    const ViewState ra = loadView("A.vdn");
    EXPECT_EQ(ra.BitMapFile, a.BitMapFile);
    EXPECT_DOUBLE_EQ(ra.BitMapScale, 2.5);
    EXPECT_EQ(ra.BitMapOffsetX, -120);
    EXPECT_EQ(ra.BitMapOffsetY, 40);
    EXPECT_DOUBLE_EQ(ra.ZoomFactor, 0.67);
    EXPECT_EQ(ra.CurrentX, -9999);
    EXPECT_EQ(ra.CurrentY, 7000);
    EXPECT_EQ(ra.OriginX, 400);
    EXPECT_EQ(ra.OriginY, 300);
    EXPECT_DOUBLE_EQ(loadView("B.vdn").ZoomFactor, 12.5);
    // Zoom is stored as a whole number of hundredths (0.67 is stored as "67"), under a group that
    // here is the plain title itself.
    EXPECT_EQ(open()->value(kGroup + "/A.vdn/ZoomFactor").toString(), QStringLiteral("67"))
        << "stored in hundredths, under the title";
}

// The current position is kept while |x| <= 10000 and |y| <= 7000. Beyond either limit, loading
// moves it back to the origin and sets the zoom to 1.
TEST_F(PreferencesStore, AFarCurrentPositionIsReset)
{
    struct Case { int x, y; bool reset; };
    const Case cases[] = {
        {12000, 0, true}, {10000, 0, false}, {10001, 0, true}, {-10001, 0, true},
        {0, 7000, false}, {0, 7001, true}, {0, -7001, true},
    };
    for (const Case &c : cases) {
        ViewState v;
        v.CurrentX = c.x;
        v.CurrentY = c.y;
        v.OriginX = 410;
        v.OriginY = 310;
        v.ZoomFactor = 3;
        ASSERT_TRUE(SaveViewState(*open(), "far.vdn", v));
        const ViewState r = loadView("far.vdn");
        EXPECT_EQ(r.CurrentX, c.reset ? 410 : c.x) << c.x << "," << c.y;
        EXPECT_EQ(r.CurrentY, c.reset ? 310 : c.y) << c.x << "," << c.y;
        EXPECT_EQ(r.ZoomFactor, c.reset ? 1.0 : 3.0) << c.x << "," << c.y;
    }
}

// Each case stores one bad view value: a zero, negative, non-numeric or too small zoom, a zero or
// negative scale, a non-numeric X, or an OriginY too large for int. The load must still give the
// defaults.
TEST_F(PreferencesStore, DamagedViewValuesFallBackToTheirDefaults)
{
    struct Case { const char *name; const char *stored; };
    const Case cases[] = {{"ZoomFactor", "0"}, {"ZoomFactor", "-300"}, {"ZoomFactor", "abc"},
                          {"ZoomFactor", "0.4"}, {"BitMapScale", "0"}, {"BitMapScale", "-5"},
                          {"CurrentX", "left"}, {"OriginY", "99999999999"}};
    for (const Case &c : cases) {
        QFile::remove(iniPath());
        putRawView("D.vdn", c.name, c.stored);
        const ViewState v = loadView("D.vdn", 390, 290);
        EXPECT_EQ(v.ZoomFactor, 5.0) << c.name << " = " << c.stored;
        EXPECT_EQ(v.BitMapScale, 1.0) << c.name << " = " << c.stored;
        EXPECT_EQ(v.CurrentX, 390) << c.name << " = " << c.stored;
        EXPECT_EQ(v.OriginY, 290) << c.name << " = " << c.stored;
    }
}

// The titles hold separators, dots, escape-like text, case variants, INI syntax and names of
// preference keys. Each must map to a group name with no '/' or '\', not empty, not starting with
// '.', that decodes back to exactly the title. No two titles may share a group name.
TEST_F(PreferencesStore, HostileDesignTitlesKeepTheirOwnGroups)
{
    const QStringList titles = {
        "plain.vdn", "a/b.vdn", "a\\b.vdn", "..", ".", "", "/", "\\", "x%2Fy", "x/y", "%",
        "SOFTWARE", "ShowGrid", "Plain.vdn", "été.vdn", "a b", "[General]", "=;#\"", "../..",
        "a//b", "General", "%General",
    };
    QSet<QString> groups;
    for (const QString &t : titles) {
        const QString g = DesignGroupName(t);
        EXPECT_FALSE(g.contains(u'/')) << t.toStdString();
        EXPECT_FALSE(g.contains(u'\\')) << t.toStdString();
        EXPECT_FALSE(g.isEmpty()) << t.toStdString();
        EXPECT_FALSE(g.startsWith(u'.')) << t.toStdString();
        EXPECT_EQ(DesignTitleOfGroup(g), t) << t.toStdString();
        groups.insert(g);
    }
    EXPECT_EQ(groups.size(), titles.size()) << "two titles never share a group";

    Preferences p = DefaultPreferences(pgm());
    p.GridSpace = 700;
    ASSERT_TRUE(WritePreferences(*open(), p));
    for (int i = 0; i < titles.size(); ++i) {
        ViewState v;
        v.CurrentX = 100 + i;
        // Giving each title a different zoom and X makes any two titles that share a group show up
        // as a failure.
        v.ZoomFactor = 1 + i;
        ASSERT_TRUE(SaveViewState(*open(), titles[i], v));
    }
    for (int i = 0; i < titles.size(); ++i) {
        const ViewState v = loadView(titles[i]);
        EXPECT_EQ(v.CurrentX, 100 + i) << titles[i].toStdString();
        EXPECT_EQ(v.ZoomFactor, 1.0 + i) << titles[i].toStdString();
    }
    // Titles such as "ShowGrid" and "SOFTWARE" must not overwrite the preferences, and only the
    // design groups, one per title, exist as subgroups.
    const Preferences back = read();
    EXPECT_EQ(back.GridSpace, 700);
    EXPECT_TRUE(back.ShowGrid);
    auto s = open();
    s->beginGroup(kGroup);
    EXPECT_EQ(s->childGroups().size(), titles.size());
}

TEST_F(PreferencesStore, ResetDeletesEverythingAndReadsTheDefaults)
{
    Preferences p = DefaultPreferences(pgm());
    p.Language = 1;
    p.FSDirectory = "/games/fs";
    ASSERT_TRUE(WritePreferences(*open(), p));
    ViewState v;
    v.CurrentX = 5;
    ASSERT_TRUE(SaveViewState(*open(), "A.vdn", v));
    {
        auto s = open();
        // The braces destroy this store, which writes the key, before the reset opens its own
        // store.
        s->setValue("Other/Keep", 1);
    }

    Preferences r = p;
    EXPECT_TRUE(ResetPreferences(*open(), r, pgm()));
    EXPECT_TRUE(r.FirstUseFlag);
    EXPECT_EQ(r.Language, 0);
    EXPECT_TRUE(r.FSDirectory.isEmpty());
    EXPECT_EQ(loadView("A.vdn", 1, 2).CurrentX, 1);
    auto s = open();
    EXPECT_TRUE(s->allKeys().filter("SOFTWARE/").isEmpty());
    EXPECT_EQ(s->value("Other/Keep").toInt(), 1);
}

// A folder sits at the file's path. Reading still reports first use and gives defaults, but both
// kinds of write must return false.
TEST_F(PreferencesStore, AStoreThatCannotBeWrittenReportsFailure)
{
    const QString blocked = dir.filePath("blocked.ini");
    ASSERT_TRUE(QDir().mkpath(blocked));  // a folder where the file should be
    Preferences p;
    EXPECT_TRUE(ReadPreferences(*OpenPreferencesStore(blocked), p, pgm()));
    EXPECT_EQ(p.FSVersion, 3);
    auto s = OpenPreferencesStore(blocked);
    EXPECT_FALSE(WritePreferences(*s, DefaultPreferences(pgm())));
    EXPECT_FALSE(SaveViewState(*s, "A.vdn", ViewState()));
}

// With no path given, the store is the INI file whose name ends in "Veldrin/Veldrin 2.xx.ini".
TEST(PreferencesLocation, TheDefaultStoreIsThePerUserIniFile)
{
    auto s = OpenPreferencesStore();
    EXPECT_EQ(s->format(), QSettings::IniFormat);
    EXPECT_TRUE(s->fileName().endsWith("Veldrin/Veldrin 2.xx.ini")) << s->fileName().toStdString();
}

// The program folder is process-wide state. DefaultPreferences() with no argument builds on it.
// Setting it empty brings back a computed, non-empty folder, so the test leaves that state as it
// found it.
TEST(PreferencesLocation, ProgramFolderCanBeSet)
{
    SetProgramFolder("/srv/veldrin");
    EXPECT_EQ(ProgramFolder(), QStringLiteral("/srv/veldrin"));
    EXPECT_EQ(DefaultPreferences().MACRODirectory, QStringLiteral("/srv/veldrin/API"));
    SetProgramFolder(QString());
    EXPECT_FALSE(ProgramFolder().isEmpty());
}

// Where the data folder is found from the program's folder. Folders are
// relative to a scratch root: the program in "prefix/bin", an installation's
// data in "prefix/share/veldrin", another installation in "other".
TEST(PreferencesLocation, ProgramFolderIsTheDataBesideTheProgram)
{
    struct Case
    {
        const char *what;
        QStringList folders;     // made under the root
        QString chosen;          // set by the program; relative to the root
        QString installed;       // the build's installed data folder; "" none
        QString expected;        // relative to the root
    };
    // Priority order the cases show: a chosen folder; then "share/veldrin" beside the program when
    // it has "resource"; then the program's own folder when it has "resource"; then an installed
    // folder that exists; and last the program's folder.
    const Case cases[] = {
        {"a chosen folder wins", {"prefix/bin/resource", "prefix/share/veldrin/resource"}, "mine", "other",
         "mine"},
        {"an installation uses its own share folder", {"prefix/bin", "prefix/share/veldrin/resource", "other"}, "",
         "other", "prefix/share/veldrin"},
        {"the share folder comes before resources beside the program",
         {"prefix/bin/resource", "prefix/share/veldrin/resource"}, "", "", "prefix/share/veldrin"},
        {"a share folder without resources is no data folder",
         {"prefix/bin/resource", "prefix/share/veldrin/api", "other"}, "", "other", "prefix/bin"},
        {"the build tree uses the data beside the program", {"prefix/bin/resource", "other"}, "", "other",
         "prefix/bin"},
        {"without data near the program, the installed folder", {"prefix/bin", "other"}, "", "other", "other"},
        {"an installed folder that is missing is not taken", {"prefix/bin"}, "", "other", "prefix/bin"},
        {"nothing at all: the program's folder", {"prefix/bin"}, "", "", "prefix/bin"},
    };
    for (const Case &c : cases) {
        QTemporaryDir root;
        ASSERT_TRUE(root.isValid());
        for (const QString &folder : c.folders)
            ASSERT_TRUE(QDir(root.path()).mkpath(folder));
        // Maps "" to an empty QString, so an unset choice or installed folder is passed as empty
        // and not as the root itself.
        auto under = [&](const QString &relative) {
            return relative.isEmpty() ? QString() : root.filePath(relative);
        };
        EXPECT_EQ(ChooseProgramFolder(under(c.chosen), root.filePath("prefix/bin"), under(c.installed)),
                  under(c.expected))
            << c.what;
    }
}

// DropSerialisedValues removes each line whose value QSettings would decode as an @-type: quoted,
// after a list comma, with '@' written as \x40 or \100, or split over continuation lines. dropped
// counts the lines removed, so the case that spans three lines counts 3. An "@@" value, section
// headers and comments are kept.
TEST(PreferencesFile, ValuesThatWouldBeDecodedAsObjectsAreDropped)
{
    struct Case { const char *ini; const char *kept; int dropped; };
    const Case cases[] = {
        {"[G]\nA=1\nB=@Variant(\\0\\0\\0\\x7f\\xff)\nC=2\n", "[G]\nA=1\nC=2\n", 1},
        {"D= \"@DateTime(\\0\\x1)\"\n", "", 1},
        {"E=a, @Variant(x)\n", "", 1},
        {"F=\\x40Variant(x)\nG=\\100Variant(x)\n", "", 2},
        {"H=a,\\\n@Var\\\niant(x)\nK=1\n", "K=1\n", 3},   // a value continued on the next lines
        {"I=@@plain\nJ=C:\\\\fs\\\\scenery\\\\\n[@Variant(x)]\n; @Variant(x)\n",
         "I=@@plain\nJ=C:\\\\fs\\\\scenery\\\\\n[@Variant(x)]\n; @Variant(x)\n", 0},
    };
    for (const Case &c : cases) {
        int dropped = -1;
        EXPECT_EQ(DropSerialisedValues(c.ini, &dropped), QByteArray(c.kept)) << c.ini;
        EXPECT_EQ(dropped, c.dropped) << c.ini;
    }

    // Opening the store takes them out of the file before it is read.
    QTemporaryDir dir;
    const QString path = dir.filePath("prefs.ini");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[SOFTWARE]\nbad=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x1\\0\\xff\\xff\\xff\\xff)\n");
    f.close();
    auto store = OpenPreferencesStore(path);
    EXPECT_FALSE(store->contains("SOFTWARE/bad"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("[SOFTWARE]\n"));
}

// The default is 600 seconds, and ToolTimeLimitMs multiplies by 1000 (600 gives 600000). A stored
// 0 means no limit and gives -1. Values from 0 to 1000000 are kept, so the largest is 1000000000
// ms.
TEST_F(PreferencesStore, TheToolTimeLimitIsTenMinutesByDefaultAndZeroMeansNone)
{
    Preferences p = read();
    EXPECT_EQ(p.ToolTimeLimit, 600);
    EXPECT_EQ(ToolTimeLimitMs(p), 600000);
    p.ToolTimeLimit = 0;
    ASSERT_TRUE(WritePreferences(*open(), p));
    EXPECT_EQ(read().ToolTimeLimit, 0);
    EXPECT_EQ(ToolTimeLimitMs(read()), -1);
    EXPECT_EQ(open()->value(kGroup + "/ToolTimeLimit").toInt(), 0);
    // A damaged or impossible value keeps the default.
    for (const char *stored : {"-1", "abc", "1000001"}) {
        QFile::remove(iniPath());
        putRaw("ToolTimeLimit", QString::fromLatin1(stored));
        EXPECT_EQ(read().ToolTimeLimit, 600) << stored;
    }
    QFile::remove(iniPath());
    putRaw("ToolTimeLimit", "1000000");
    EXPECT_EQ(ToolTimeLimitMs(read()), 1000000000);
}
