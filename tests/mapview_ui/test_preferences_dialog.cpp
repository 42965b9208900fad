// The Preferences dialog on real widgets: opened from the menus, its OK stores
// the record and recolours the map, Defaults and Cancel store nothing, a
// refused field keeps the dialog open, the browse buttons ask the chooser, and
// the first use opens it once.

#include "WindowFixture.h"
#include "DialogTestSupport.h"
#include "GuiSupport.h"
#include "Recorders.h"

#include "MainWindow.h"
#include "PreferencesDialog.h"

#include "model/Version.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <deque>

using namespace veldrin;

namespace {



// A record the dialog accepts as it is: the text editor is a program found on
// PATH (the desktop's opener may not be installed where the tests run).
Preferences acceptedPreferences()
{
    // Defaults with auto-backup off and "sh" as the text editor, a program found on PATH, so the
    // dialog's checks accept the record unchanged.
    Preferences p = DefaultPreferences();
    p.AutoBackupFlag = false;
    p.TextEditor = QStringLiteral("sh");
    return p;
}

struct Window : windowtest::WindowFixture
{
    // firstUse and the preferencesShown hook are passed through to the fixture. Every window also
    // gets "sh" as its text editor, so OK is not refused over the editor.
    explicit Window(bool firstUse = false, std::function<void(PreferencesDialog &)> shown = {})
        : windowtest::WindowFixture(windowtest::WindowOptions{
              .firstUse = firstUse,
              .preferences = [](Preferences &p) { p.TextEditor = QStringLiteral("sh"); },
              .preferencesShown = std::move(shown)})
    {
    }

    void openExample()
    {
        open(example());
        // Requests made while opening the example are dropped, so later checks see only those made
        // by the dialog's browse buttons.
        paths.requests.clear();
    }

    QByteArray storeBytes()
    {
        // The store is synced before the file is read, so the bytes include everything written so
        // far. A file that cannot be opened yields an empty array.
        store.sync();
        QFile f(iniPath);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QVariant stored(const char *name)
    {
        store.sync();
        // Reads a key under the "SOFTWARE/Veldrin 2.xx/" group.
        return store.value(QStringLiteral("SOFTWARE/Veldrin 2.xx/") + QString::fromLatin1(name));
    }

    // Opens the dialog from a menu item and runs `act` on it while it is open.
    void withDialog(ActionId item, const std::function<void(PreferencesDialog &)> &act)
    {
        bool seen = false;
        testsupport::whenModalOpens([&](QWidget *w) {
            auto *dialog = qobject_cast<PreferencesDialog *>(w);
            // A modal that is not the Preferences dialog counts as a failure and is closed, so the
            // trigger below can return and the test goes on.
            if (!dialog) {
                ADD_FAILURE() << "no Preferences dialog";
                if (w)
                    w->close();
                return;
            }
            seen = true;
            act(*dialog);
            // A dialog the test left open is cancelled.
            if (dialog->isVisible())
                dialog->reject();
        });
        // Triggering the item opens the dialog modally. The callback registered above runs while
        // it is open, and trigger returns only after it closes.
        window.action(item)->trigger();
        EXPECT_TRUE(seen);
    }
};

template <typename T>
T *child(QWidget &dialog, const QString &name)
{
    // A missing widget is reported as a failure naming the object. The null pointer is still
    // returned, and setText skips it.
    T *w = dialog.findChild<T *>(name);
    EXPECT_NE(w, nullptr) << name.toStdString();
    return w;
}

void setText(QWidget &dialog, const char *name, const QString &text)
{
    if (auto *edit = child<QLineEdit>(dialog, QString::fromLatin1(name)))
        edit->setText(text);
}

// The share of sampled map pixels in a colour.
double shareOf(const QImage &image, QColor colour)
{
    // Samples a grid starting at pixel 5 with a step of a tenth of each side. For an 800-pixel
    // width the columns are 5, 85, …, 725, ten in all. An empty image gives a share of 0.
    int hits = 0, all = 0;
    for (int y = 5; y < image.height(); y += image.height() / 10)
        for (int x = 5; x < image.width(); x += image.width() / 10) {
            ++all;
            hits += image.pixelColor(x, y) == colour ? 1 : 0;
        }
    return all ? double(hits) / all : 0.0;
}

} // namespace

TEST(PreferencesDialog, OkStoresTheRecordAndTheMapTakesTheNewColours)
{
    Window w;
    w.openExample();
    ASSERT_TRUE(w.window.session().isOpen());
    // Under the starting colour scheme most sampled map pixels are black.
    EXPECT_GT(shareOf(w.window.session().map().image(), Qt::black), 0.5);
    // A road is selected: hiding the roads lets it go.
    w.window.session().selectFromList(ObjectKind::Rte, 1);
    ASSERT_EQ(w.window.session().document().selection.selected(ObjectKind::Rte), 1);
    ASSERT_TRUE(w.window.action(ActionId::EditPreferences)->isEnabled());

    w.withDialog(ActionId::EditPreferences, [&](PreferencesDialog &d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("frmOptions"));
        child<QRadioButton>(d, QStringLiteral("optColorScheme1"))->setChecked(true);
        child<QRadioButton>(d, QStringLiteral("optFSVersion4"))->setChecked(true);
        child<QCheckBox>(d, QStringLiteral("chkShowRoads"))->setChecked(false);
        child<QCheckBox>(d, QStringLiteral("chkAutoReloadFlag"))->setChecked(true);
        // The step is typed as 2.5 and stored as 250, a factor of 100. It is shown back as "2.5"
        // when the dialog is reopened.
        setText(d, "txtShiftIncr", QStringLiteral("2.5"));
        setText(d, "txtGridSpace", QStringLiteral("250"));
        // Surrounding spaces are trimmed, so " wine " is kept as "wine".
        setText(d, "txtRunnerCommand", QStringLiteral(" wine "));
        // The trailing slash of the directory is dropped when stored.
        setText(d, "txtFSDirectory", QStringLiteral("/games/fs2000/"));
        // The field names count from 1 and the array from 0, so txtTORVEXSwitch3 fills
        // TORVEXSwitch[2].
        setText(d, "txtTORVEXSwitch3", QStringLiteral("-v"));
        QTest::mouseClick(d.okButton(), Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
    });

    // No error message may be shown for these values.
    EXPECT_TRUE(w.sink.messages.empty());
    EXPECT_EQ(w.prefs.ColorScheme, 1);
    EXPECT_EQ(w.prefs.FSVersion, 4);
    EXPECT_FALSE(w.prefs.ShowRoads);
    EXPECT_TRUE(w.prefs.AutoReloadFlag);
    EXPECT_EQ(w.prefs.ShiftIncr, 250);
    EXPECT_EQ(w.prefs.GridSpace, 250);
    EXPECT_EQ(w.prefs.RunnerCommand, QStringLiteral("wine"));
    EXPECT_EQ(w.prefs.FSDirectory, QStringLiteral("/games/fs2000"));
    EXPECT_EQ(w.prefs.TORVEXSwitch[2], QStringLiteral("-v"));
    // Stored at once.
    EXPECT_EQ(w.stored("ColorScheme").toInt(), 1);
    EXPECT_EQ(w.stored("ShiftIncr").toInt(), 250);
    EXPECT_EQ(w.stored("GridSpace").toInt(), 250);
    EXPECT_EQ(w.stored("ShowRoads").toInt(), 0);
    EXPECT_EQ(w.stored("RunnerCommand").toString(), QStringLiteral("wine"));
    // The map follows: new colours, new grid, no road selected.
    MapView &map = w.window.session().map();
    EXPECT_EQ(map.display.colorScheme, 1);
    EXPECT_FALSE(map.display.showRoads);
    EXPECT_EQ(map.view.GridSpace, 250);
    EXPECT_EQ(map.display.shiftIncr, 250);
    // Scheme 1 turns most sampled pixels white, the opposite of the black seen before.
    EXPECT_GT(shareOf(map.image(), Qt::white), 0.5);
    EXPECT_EQ(w.window.session().document().selection.selected(ObjectKind::Rte), 0);

    // The Options menu opens the same dialog, showing what was stored.
    w.withDialog(ActionId::OptPreferences, [&](PreferencesDialog &d) {
        EXPECT_TRUE(child<QRadioButton>(d, QStringLiteral("optColorScheme1"))->isChecked());
        EXPECT_EQ(child<QLineEdit>(d, QStringLiteral("txtShiftIncr"))->text(), QStringLiteral("2.5"));
        EXPECT_EQ(child<QLineEdit>(d, QStringLiteral("txtRunnerCommand"))->text(), QStringLiteral("wine"));
    });
}

TEST(PreferencesDialog, DefaultsThenCancelLeavesTheStoreAsItWas)
{
    Window w;
    w.openExample();
    // These preferences are written through the session first, so the store holds a known baseline
    // to compare byte for byte.
    w.prefs.RunnerCommand = QStringLiteral("wine");
    w.prefs.ColorScheme = 2;
    w.prefs.RecentFile[1] = QStringLiteral("/designs/other.vdn");
    w.window.session().preferencesChanged();
    ASSERT_TRUE(w.window.session().writePreferences());
    const QByteArray before = w.storeBytes();
    ASSERT_TRUE(before.contains("RunnerCommand=wine"));
    const Preferences prefsBefore = w.prefs;

    // The scripted prompter answers Yes to the reset question.
    w.prompter.answers = {Answer::Yes};
    w.withDialog(ActionId::EditPreferences, [&](PreferencesDialog &d) {
        QTest::mouseClick(d.defaultsButton(), Qt::LeftButton);
        // If this assertion fails, only the callback returns. withDialog then cancels the
        // still-open dialog.
        ASSERT_EQ(w.prompter.questions.size(), 1u);
        const Message &q = w.prompter.questions[0];
        EXPECT_EQ(q.icon, MessageIcon::Warning);
        EXPECT_EQ(q.title, QStringLiteral("Reset Confirmation Dialog"));
        EXPECT_EQ(q.text, QStringLiteral("Warning - All Options and Directory Entries will be reset to Veldrin "
                                         "defaults. \nContinue?"));
        // The fields show the defaults; nothing is stored yet.
        EXPECT_TRUE(child<QRadioButton>(d, QStringLiteral("optColorScheme0"))->isChecked());
        EXPECT_EQ(child<QLineEdit>(d, QStringLiteral("txtRunnerCommand"))->text(), QString());
        EXPECT_EQ(d.gridField()->text(), QStringLiteral("1000"));
        // Defaults only refill the fields. The store stays unchanged while the dialog is open.
        EXPECT_EQ(w.storeBytes(), before);
        QTest::mouseClick(d.cancelButton(), Qt::LeftButton);
    });
    EXPECT_EQ(w.storeBytes(), before);
    // After Cancel the whole record compares equal to the earlier copy, including the recent-file
    // entry that a reset would have cleared.
    EXPECT_EQ(w.prefs, prefsBefore);
    // The map keeps scheme 2, so Cancel leaves the display untouched too.
    EXPECT_EQ(w.window.session().map().display.colorScheme, 2);

    // Answering No leaves the fields as they were.
    w.prompter.answers = {Answer::No};
    w.withDialog(ActionId::EditPreferences, [&](PreferencesDialog &d) {
        QTest::mouseClick(d.defaultsButton(), Qt::LeftButton);
        EXPECT_TRUE(child<QRadioButton>(d, QStringLiteral("optColorScheme2"))->isChecked());
        // With No, both the scheme 2 radio and the "wine" runner command keep their values.
        EXPECT_EQ(child<QLineEdit>(d, QStringLiteral("txtRunnerCommand"))->text(), QStringLiteral("wine"));
    });
}

TEST(PreferencesDialog, ARefusedGridKeepsTheDialogOpenWithTheFocusOnTheGrid)
{
    Window w;
    w.withDialog(ActionId::OptPreferences, [&](PreferencesDialog &d) {
        // The dialog starts on the directory page, so the check below shows that a refusal
        // switches to the page of the failing field.
        d.tabs()->setCurrentIndex(PreferencesDialog::DirectoryPage);
        // 50 is below the grid's minimum of 100.
        d.gridField()->setText(QStringLiteral("50"));
        QTest::mouseClick(d.okButton(), Qt::LeftButton);
        EXPECT_TRUE(d.isVisible());
        ASSERT_EQ(w.sink.messages.size(), 1u);
        EXPECT_EQ(w.sink.messages[0].icon, MessageIcon::Error);
        EXPECT_EQ(w.sink.messages[0].text,
                  QStringLiteral("Grid distance value must be numeric, greater or equal than 100 and less than 10000 meters."));
        // The refusal moves to the display page, focuses the grid field and selects its text so it
        // can be retyped at once.
        EXPECT_EQ(d.tabs()->currentIndex(), int(PreferencesDialog::DisplayPage));
        EXPECT_EQ(d.focusWidget(), d.gridField());
        EXPECT_EQ(d.gridField()->selectedText(), QStringLiteral("50"));

        // A step of 0 is refused the same way, on its own page.
        d.gridField()->setText(QStringLiteral("500"));
        // The grid is fixed to 500 first, so only the keyboard step fails. That field lives on the
        // program page.
        d.field(PreferencesField::CtrlIncr)->setText(QStringLiteral("0"));
        QTest::mouseClick(d.okButton(), Qt::LeftButton);
        EXPECT_TRUE(d.isVisible());
        // Messages accumulate in the sink, so the second refusal is entry 1.
        ASSERT_EQ(w.sink.messages.size(), 2u);
        EXPECT_EQ(w.sink.messages[1].text,
                  QStringLiteral("Keyboard step value must be numeric, greater than 0 and less than 327.67 meters."));
        EXPECT_EQ(d.tabs()->currentIndex(), int(PreferencesDialog::ProgramPage));
        EXPECT_EQ(d.focusWidget(), d.field(PreferencesField::CtrlIncr));

        d.field(PreferencesField::CtrlIncr)->setText(QStringLiteral("5"));
        QTest::mouseClick(d.okButton(), Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(w.prefs.GridSpace, 500);
    EXPECT_EQ(w.stored("GridSpace").toInt(), 500);
}

TEST(PreferencesDialog, BrowseAsksTheChooserAndCancelKeepsTheField)
{
    Window w;
    // The current paths set where each browse starts. The compiler's chooser opens in the folder
    // part of its program path.
    w.prefs.COMPILERDirectory = QStringLiteral("/opt/tools/TORVEX.EXE");
    w.prefs.MACRODirectory = QStringLiteral("/opt/tools/API");
    w.prefs.BGLDirectory = QStringLiteral("/games/fs/Scenery");
    // Scripted chooser answers: one file for the compiler browse and one folder for the macro
    // browse. No answer is left for the third browse, so the chooser is cancelled there.
    w.paths.open = {QStringLiteral("/usr/local/bin/torvex.exe")};
    w.paths.folder = {QStringLiteral("/home/me/API")};   // then cancelled
    w.withDialog(ActionId::EditPreferences, [&](PreferencesDialog &d) {
        QTest::mouseClick(child<QPushButton>(d, QStringLiteral("cmdBrowseCOMPILERDirectory")), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(d, QStringLiteral("cmdBrowseMACRODirectory")), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(d, QStringLiteral("cmdBrowseBGLDirectory")), Qt::LeftButton);
        EXPECT_EQ(child<QLineEdit>(d, QStringLiteral("txtCOMPILERDirectory"))->text(),
                  QStringLiteral("/usr/local/bin/torvex.exe"));
        EXPECT_EQ(child<QLineEdit>(d, QStringLiteral("txtMACRODirectory"))->text(), QStringLiteral("/home/me/API"));
        // The cancelled browse leaves the scenery field as it was.
        EXPECT_EQ(child<QLineEdit>(d, QStringLiteral("txtBGLDirectory"))->text(), QStringLiteral("/games/fs/Scenery"));
    });
    ASSERT_EQ(w.paths.requests.size(), 3u);
    // The filter alternates description and pattern, separated by bars.
    EXPECT_EQ(w.paths.requests[0].filter, QStringLiteral("Programs|*.exe;*.com|All files|*"));
    EXPECT_EQ(w.paths.requests[0].folder, QStringLiteral("/opt/tools/"));
    EXPECT_EQ(w.paths.requests[1].folder, QStringLiteral("/opt/tools/API"));
    EXPECT_EQ(w.paths.requests[2].folder, QStringLiteral("/games/fs/Scenery"));
    // The dialog was left with Cancel: nothing changed.
    EXPECT_EQ(w.prefs.COMPILERDirectory, QStringLiteral("/opt/tools/TORVEX.EXE"));
}

TEST(PreferencesDialog, TheFirstUseOpensItOnceAndStoresTheRecord)
{
    int opened = 0;
    // The preferencesShown hook runs when the window opens the dialog on first use. It counts the
    // opening, arranges for the modal to pick scheme 2 and press OK, then runs it with exec.
    Window w(true, [&opened](PreferencesDialog &d) {
        ++opened;
        testsupport::whenModalOpens([](QWidget *dialog) {
            if (auto *p = qobject_cast<PreferencesDialog *>(dialog)) {
                p->findChild<QRadioButton *>(QStringLiteral("optColorScheme2"))->setChecked(true);
                QTest::mouseClick(p->okButton(), Qt::LeftButton);
            }
        });
        d.exec();
    });
    // Activating the window is what brings up the first-use dialog. The short wait lets the queued
    // work run.
    w.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.window));
    QTest::qWait(50);
    EXPECT_EQ(opened, 1);
    // Accepting the first-use dialog clears FirstUseFlag, both in memory and in the store.
    EXPECT_FALSE(w.prefs.FirstUseFlag);
    EXPECT_EQ(w.prefs.ColorScheme, 2);
    EXPECT_EQ(w.stored("FirstUseFlag").toInt(), 0);
    EXPECT_EQ(w.stored("ColorScheme").toInt(), 2);

    // Later activations do not ask again.
    auto *other = new QWidget;
    // Another window takes activation and then hands it back, so the main window is activated a
    // second time.
    other->show();
    other->activateWindow();
    QTest::qWait(20);
    w.window.activateWindow();
    QTest::qWait(50);
    delete other;
    EXPECT_EQ(opened, 1);
}

TEST(PreferencesDialog, TheGridAndPolygonBoxesDriveTheirFields)
{
    testsupport::RecordingSink sink;
    testsupport::ScriptedPrompter prompter;
    Preferences prefs = acceptedPreferences();
    // With GridSpace 0, the field below still shows 1000.
    prefs.GridSpace = 0;
    PreferencesDialog d(DialogServices{.sink = sink, .prompter = prompter}, prefs);
    d.show();
    EXPECT_EQ(d.gridField()->text(), QStringLiteral("1000"));
    // Unchecking the grid empties its field and disables the field and its unit. Checking it again
    // refills 1000 and enables the field.
    d.gridCheck()->setChecked(false);
    EXPECT_EQ(d.gridField()->text(), QString());
    EXPECT_FALSE(d.gridField()->isEnabled());
    EXPECT_FALSE(d.gridUnit()->isEnabled());
    d.gridCheck()->setChecked(true);
    EXPECT_EQ(d.gridField()->text(), QStringLiteral("1000"));
    EXPECT_TRUE(d.gridField()->isEnabled());

    // The points box follows the polygons box: unchecking polygons unchecks and disables points,
    // and checking it restores both.
    d.polygonsCheck()->setChecked(false);
    EXPECT_FALSE(d.pointsCheck()->isChecked());
    EXPECT_FALSE(d.pointsCheck()->isEnabled());
    d.polygonsCheck()->setChecked(true);
    EXPECT_TRUE(d.pointsCheck()->isChecked());
    EXPECT_TRUE(d.pointsCheck()->isEnabled());

    // The grid off: no spacing asked, 0 stored.
    d.gridCheck()->setChecked(false);
    QTest::mouseClick(d.okButton(), Qt::LeftButton);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_FALSE(d.preferences().ShowGrid);
    EXPECT_EQ(d.preferences().GridSpace, 0);
}

TEST(PreferencesDialog, EveryPageInEnglishAndFrench)
{
    testsupport::RecordingSink sink;
    testsupport::ScriptedPrompter prompter;
    Preferences prefs = acceptedPreferences();
    prefs.RunnerCommand = QStringLiteral("wine");
    // Page names by tab index, used only in the screenshot file names. The loop visits the three
    // tabs.
    const char *const pages[] = {"program", "display", "directories"};
    for (int language : {0, 1}) {
        // One dialog is built per language. Language 1 gives French captions.
        PreferencesDialog d(DialogServices{.sink = sink, .prompter = prompter, .language = language}, prefs);
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        EXPECT_EQ(d.windowTitle(), language == 1 ? QStringLiteral("Préférences") : QStringLiteral("Preferences"));
        EXPECT_EQ(d.cancelButton()->text(), language == 1 ? QStringLiteral("&Annuler") : QStringLiteral("&Cancel"));
        for (int page = 0; page < 3; ++page) {
            d.tabs()->setCurrentIndex(page);
            testsupport::saveScreenshot(&d, QStringLiteral("preferences-%1-%2")
                                                .arg(QString::fromLatin1(pages[page]),
                                                     language == 1 ? QStringLiteral("fr") : QStringLiteral("en")));
        }
    }
}
