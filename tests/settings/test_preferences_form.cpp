// The Preferences dialog's values: how a record is shown, and the checks and
// clean-ups its confirmation applies before anything is written.

#include "settings/PreferencesForm.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace veldrin;

namespace {

// A folder on PATH holding one executable "fake-editor" (and "xdg-open", so
// that the default editor is found), for the time of a test.
class ProgramsOnPath
{
public:
    // Saves PATH, writes two small shell scripts that only their owner may run, and puts their
    // folder in front of PATH so a lookup by name finds them first. The destructor puts the saved
    // PATH back.
    ProgramsOnPath() : m_oldPath(qgetenv("PATH"))
    {
        for (const char *name : {"fake-editor", "xdg-open"}) {
            QFile f(m_dir.filePath(QString::fromLatin1(name)));
            f.open(QIODevice::WriteOnly);
            f.write("#!/bin/sh\n");
            f.close();
            f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        // ':' separates PATH entries. Going first means these scripts win over any system program
        // with the same name.
        qputenv("PATH", QFile::encodeName(m_dir.path()) + ':' + m_oldPath);
    }
    ~ProgramsOnPath() { qputenv("PATH", m_oldPath); }
    QString file(const char *name) const { return m_dir.filePath(QString::fromLatin1(name)); }

private:
    QTemporaryDir m_dir;
    QByteArray m_oldPath;
};

// A record whose every field differs from the defaults, so that a field the
// form forgets shows.
Preferences sample(const ProgramsOnPath &path)
{
    // TextEditor names the real fake executable, so the editor check in ApplyPreferencesForm
    // passes for the sample.
    Preferences p = DefaultPreferences(QStringLiteral("/opt/veldrin"));
    p.AutoSaveFlag = false;
    p.AutoReloadFlag = true;
    p.AutoBackupFlag = false;
    p.AutoEditScenery = false;
    p.PanArrowFlag = false;
    p.FSVersion = 1;
    p.ColorScheme = 2;
    p.ShowGrid = true;
    p.GridSpace = 250;
    p.ShowScrollBars = false;
    p.ShowLatLong = false;
    p.ShowNav = false;
    p.ShowRoads = false;
    p.ShowTexture = false;
    p.ShowPoints = false;
    p.ShowPolygons = false;
    p.ShowExclude = true;
    p.ShowFlatten = true;
    p.ShowColor = false;
    p.FSDirectory = QStringLiteral("/games/fs");
    p.BGLDirectory = QStringLiteral("/games/fs/Scenery");
    p.COMPILERDirectory = QStringLiteral("/tools/TORVEX.EXE");
    p.LINKERDirectory = QStringLiteral("/tools/TORVLINK.EXE");
    p.DISASSEMBLERDirectory = QStringLiteral("/tools/ScDis.EXE");
    p.MACRODirectory = QStringLiteral("/tools/API");
    p.TextEditor = path.file("fake-editor");
    p.RunnerCommand = QStringLiteral("wine");
    p.TORVEXSwitch = {QStringLiteral("-a"), QStringLiteral("-b"), QStringLiteral("-c")};
    p.TorvlinkSwitch = {QStringLiteral("-x"), QString(), QStringLiteral("-z")};
    p.ShiftIncr = 250;
    // 5 hundredths is shown as "0.05", and 32766 below as "327.66".
    p.CtrlIncr = 5;
    p.AltIncr = 32766;
    p.RecentFile[0] = QStringLiteral("/designs/a.vdn");
    p.Language = 1;
    return p;
}

} // namespace

TEST(PreferencesForm, ShowsTheRecordAndGivesItBackUnchanged)
{
    ProgramsOnPath path;
    const Preferences original = sample(path);
    // Step fields are shown in metres from hundredths: 250 becomes "2.5".
    const PreferencesForm form = FormFromPreferences(original);
    EXPECT_EQ(form.GridSpace, QStringLiteral("250"));
    EXPECT_EQ(form.ShiftIncr, QStringLiteral("2.5"));
    EXPECT_EQ(form.CtrlIncr, QStringLiteral("0.05"));
    EXPECT_EQ(form.AltIncr, QStringLiteral("327.66"));

    Preferences back = original;
    // Flipping ShowGrid first means the equality below only holds if applying the form writes that
    // field back from the form.
    back.ShowGrid = !back.ShowGrid;   // the form must set every field it holds
    const PreferencesFormResult r = ApplyPreferencesForm(form, back);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(back, original);
}

// A shown grid spacing below 100 (0 or 99) displays as "1000". A hidden grid displays empty text.
// StepText gives whole metres with one decimal ("1.0") and smaller steps with two ("0.01").
TEST(PreferencesForm, TheGridAndTheStepsAreShownAsTheDialogShowsThem)
{
    struct Row
    {
        bool showGrid;
        int gridSpace;
        const char *shown;
    };
    for (const Row &r : {Row{true, 0, "1000"}, Row{true, 99, "1000"}, Row{true, 100, "100"},
                         Row{true, 9999, "9999"}, Row{false, 500, ""}}) {
        Preferences p;
        p.ShowGrid = r.showGrid;
        p.GridSpace = r.gridSpace;
        EXPECT_EQ(FormFromPreferences(p).GridSpace, QString::fromLatin1(r.shown)) << r.gridSpace;
    }
    EXPECT_EQ(StepText(100), QStringLiteral("1.0"));
    EXPECT_EQ(StepText(500), QStringLiteral("5.0"));
    EXPECT_EQ(StepText(2000), QStringLiteral("20.0"));
    EXPECT_EQ(StepText(1), QStringLiteral("0.01"));
}

// Each row starts from a new form built from the sample, changes one field and applies it. A row
// expects either acceptance, checked by check, or a refusal naming that field.
TEST(PreferencesForm, TheConfirmationAcceptsOrRefusesEachField)
{
    ProgramsOnPath path;
    struct Row
    {
        const char *name;
        std::function<void(PreferencesForm &)> change;
        PreferencesField refusedField;   // None: accepted
        std::function<void(const Preferences &)> check;
    };
    // Turns ShowGrid on, because the grid text is only checked while the grid is shown (see the
    // "grid hidden" row).
    const auto grid = [](const char *text) {
        return [text](PreferencesForm &f) {
            f.ShowGrid = true;
            f.GridSpace = QString::fromLatin1(text);
        };
    };
    const auto shift = [](const char *text) {
        return [text](PreferencesForm &f) { f.ShiftIncr = QString::fromLatin1(text); };
    };
    const auto editor = [](QString text) { return [text](PreferencesForm &f) { f.TextEditor = text; }; };
    const auto none = [](const Preferences &) {};
    // Grid: 100 to 9999 is accepted and a fraction is cut (9999.9 is stored as 9999). Steps: 0.01
    // to 327.66 metres, with a comma or blanks allowed. Editor: the first word must be an existing
    // program, and blank text falls back to the xdg-open found on PATH.
    const Row rows[] = {
        {"grid 50", grid("50"), PreferencesField::GridSpace, none},
        {"grid 100", grid("100"), PreferencesField::None, [](const Preferences &p) { EXPECT_EQ(p.GridSpace, 100); }},
        {"grid 9999", grid("9999"), PreferencesField::None, [](const Preferences &p) { EXPECT_EQ(p.GridSpace, 9999); }},
        {"grid 10000", grid("10000"), PreferencesField::GridSpace, none},
        {"grid 9999.9", grid("9999.9"), PreferencesField::None, [](const Preferences &p) { EXPECT_EQ(p.GridSpace, 9999); }},
        {"grid 150x", grid("150x"), PreferencesField::GridSpace, none},
        {"grid empty", grid(""), PreferencesField::GridSpace, none},
        {"grid hidden", [](PreferencesForm &f) { f.ShowGrid = false; f.GridSpace = QStringLiteral("junk"); },
         PreferencesField::None, [](const Preferences &p) { EXPECT_EQ(p.GridSpace, 0); EXPECT_FALSE(p.ShowGrid); }},
        {"step 400", shift("400"), PreferencesField::ShiftIncr, none},
        {"step 327.67", shift("327.67"), PreferencesField::ShiftIncr, none},
        {"step 327.66", shift("327.66"), PreferencesField::None, [](const Preferences &p) { EXPECT_EQ(p.ShiftIncr, 32766); }},
        {"step 2.5", shift("2.5"), PreferencesField::None, [](const Preferences &p) { EXPECT_EQ(p.ShiftIncr, 250); }},
        {"step 2,5", shift(" 2,5 "), PreferencesField::None, [](const Preferences &p) { EXPECT_EQ(p.ShiftIncr, 250); }},
        {"step 0.01", shift("0.01"), PreferencesField::None, [](const Preferences &p) { EXPECT_EQ(p.ShiftIncr, 1); }},
        {"step -5", shift("-5"), PreferencesField::ShiftIncr, none},
        {"step 0", shift("0"), PreferencesField::ShiftIncr, none},
        {"step 0.004", shift("0.004"), PreferencesField::ShiftIncr, none},
        {"step abc", shift("abc"), PreferencesField::ShiftIncr, none},
        {"ctrl step 0", [](PreferencesForm &f) { f.CtrlIncr = QStringLiteral("0"); }, PreferencesField::CtrlIncr, none},
        {"alt step empty", [](PreferencesForm &f) { f.AltIncr.clear(); }, PreferencesField::AltIncr, none},
        {"editor on PATH", editor(QStringLiteral("fake-editor")), PreferencesField::None,
         [](const Preferences &p) { EXPECT_EQ(p.TextEditor, QStringLiteral("fake-editor")); }},
        {"editor path", editor(path.file("fake-editor")), PreferencesField::None, none},
        {"editor blank", editor(QStringLiteral("  ")), PreferencesField::None,
         [&path](const Preferences &p) { EXPECT_EQ(p.TextEditor, path.file("xdg-open")); }},
        {"editor missing", editor(QStringLiteral("no-such-editor-anywhere")), PreferencesField::TextEditor, none},
        {"editor missing path", editor(QStringLiteral("/nowhere/ed")), PreferencesField::TextEditor, none},
        {"editor a folder", editor(QDir::tempPath()), PreferencesField::TextEditor, none},
        {"editor with arguments", editor(QStringLiteral("fake-editor --new")), PreferencesField::None,
         [](const Preferences &p) { EXPECT_EQ(p.TextEditor, QStringLiteral("fake-editor --new")); }},
        {"missing editor with arguments", editor(QStringLiteral("no-such-editor --new")), PreferencesField::TextEditor,
         none},
        {"windows editor", editor(QStringLiteral("C:\\Windows\\Notepad.exe")), PreferencesField::TextEditor, none},
    };
    const Preferences original = sample(path);
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        PreferencesForm form = FormFromPreferences(original);
        row.change(form);
        Preferences prefs = original;
        const PreferencesFormResult r = ApplyPreferencesForm(form, prefs);
        // ok must be true exactly when the row expects no refused field.
        EXPECT_EQ(r.ok, row.refusedField == PreferencesField::None);
        EXPECT_EQ(r.field, row.refusedField);
        if (r.ok) {
            EXPECT_TRUE(r.message.isEmpty());
            row.check(prefs);
        } else {
            // Nothing is written when a field is refused.
            EXPECT_EQ(prefs, original);
        }
    }
}

// The same form is reused: each fix lets the check reach the next fault. The editor message trims
// the typed path before naming it.
TEST(PreferencesForm, RefusalsSayWhatIsWrong)
{
    ProgramsOnPath path;
    Preferences prefs = sample(path);
    PreferencesForm form = FormFromPreferences(prefs);
    form.GridSpace = QStringLiteral("50");
    EXPECT_EQ(ApplyPreferencesForm(form, prefs).message,
              QStringLiteral("Grid distance value must be numeric, greater or equal than 100 and less than 10000 meters."));
    form.GridSpace = QStringLiteral("500");
    form.TextEditor = QStringLiteral(" /nowhere/ed ");
    EXPECT_EQ(ApplyPreferencesForm(form, prefs).message, QStringLiteral("/nowhere/ed : this file doesn't exist."));
    form.TextEditor = QStringLiteral("fake-editor");
    form.AltIncr = QStringLiteral("400");
    EXPECT_EQ(ApplyPreferencesForm(form, prefs).message,
              QStringLiteral("Keyboard step value must be numeric, greater than 0 and less than 327.67 meters."));
}

// Checks run grid, then editor, then Alt step: an Alt-step fault is hidden by a bad editor, and
// both are hidden by a bad grid.
TEST(PreferencesForm, TheFirstFaultInOrderIsReported)
{
    ProgramsOnPath path;
    Preferences prefs = sample(path);
    PreferencesForm form = FormFromPreferences(prefs);
    form.AltIncr = QStringLiteral("0");
    form.TextEditor = QStringLiteral("/nowhere/ed");
    EXPECT_EQ(ApplyPreferencesForm(form, prefs).field, PreferencesField::TextEditor);
    form.GridSpace = QStringLiteral("10");
    EXPECT_EQ(ApplyPreferencesForm(form, prefs).field, PreferencesField::GridSpace);
}

// Folders and the runner are trimmed, and folders lose one trailing separator, but "/" stays as it
// is. Program paths and switches keep their blanks.
TEST(PreferencesForm, FoldersAndTheRunnerAreTrimmedProgramsAndSwitchesKeptAsTyped)
{
    ProgramsOnPath path;
    Preferences prefs = sample(path);
    PreferencesForm form = FormFromPreferences(prefs);
    form.FSDirectory = QStringLiteral("  /games/fs 2000/ ");
    form.BGLDirectory = QStringLiteral("C:\\FS\\Scenery\\");
    form.MACRODirectory = QStringLiteral("/");
    form.COMPILERDirectory = QStringLiteral(" /tools/TORVEX.EXE ");
    form.RunnerCommand = QStringLiteral("  wine64 ");
    form.TORVEXSwitch = {QStringLiteral(" -l "), QString(), QStringLiteral("-m")};
    ASSERT_TRUE(ApplyPreferencesForm(form, prefs).ok);
    EXPECT_EQ(prefs.FSDirectory, QStringLiteral("/games/fs 2000"));
    EXPECT_EQ(prefs.BGLDirectory, QStringLiteral("C:\\FS\\Scenery"));
    EXPECT_EQ(prefs.MACRODirectory, QStringLiteral("/"));
    EXPECT_EQ(prefs.COMPILERDirectory, QStringLiteral(" /tools/TORVEX.EXE "));
    EXPECT_EQ(prefs.RunnerCommand, QStringLiteral("wine64"));
    EXPECT_EQ(prefs.TORVEXSwitch[0], QStringLiteral(" -l "));
}

// Only whole seconds from 0 to 1000000, blanks around them allowed, are accepted. Any refusal
// gives one message and leaves the record as it was.
TEST(PreferencesForm, TheToolTimeLimitIsWholeSecondsFromZero)
{
    ProgramsOnPath path;
    const Preferences original = sample(path);
    EXPECT_EQ(FormFromPreferences(original).ToolTimeLimit, QStringLiteral("600"));
    struct Row
    {
        const char *typed;
        bool accepted;
        int stored;
    } const rows[] = {
        {"0", true, 0},          {" 30 ", true, 30},     {"1000000", true, 1000000}, {"1000001", false, 0},
        {"-1", false, 0},        {"1.5", false, 0},      {"abc", false, 0},          {"", false, 0},
    };
    // A new form and a copy of the sample for each row keep one row's change out of the next row.
    for (const Row &row : rows) {
        SCOPED_TRACE(row.typed);
        PreferencesForm form = FormFromPreferences(original);
        form.ToolTimeLimit = QString::fromLatin1(row.typed);
        Preferences prefs = original;
        const PreferencesFormResult r = ApplyPreferencesForm(form, prefs);
        EXPECT_EQ(r.ok, row.accepted);
        if (row.accepted) {
            EXPECT_EQ(prefs.ToolTimeLimit, row.stored);
        } else {
            EXPECT_EQ(r.field, PreferencesField::ToolTimeLimit);
            EXPECT_EQ(r.message, QStringLiteral("Time limit value must be a whole number of seconds from 0 (no "
                                                "limit) to 1000000."));
            EXPECT_EQ(prefs, original);
        }
    }
}
