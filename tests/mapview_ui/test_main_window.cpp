// The main window on real widgets: the enable rules of its menus and toolbar,
// recent files, languages, object lists, undo from the Edit menu, printing to
// a PDF file, and closing with unsaved work.

#include "WindowFixture.h"
#include "GuiSupport.h"
#include "Recorders.h"

#include "MainWindow.h"
#include "MapWidget.h"
#include "ObjectListDialog.h"
#include "PreferencesDialog.h"

#include "model/Version.h"
#include "settings/MainWindowTexts.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

#include <deque>

using namespace veldrin;

namespace {

// Prints into a PDF file in place of the print dialog.
class PdfPrinter final : public PrintChooser
{
public:
    bool choosePrinter(QPrinter &printer, QWidget *) override
    {
        ++asked;
        if (file.isEmpty())
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        return true;
    }
    void setupPrinter(QPrinter &, QWidget *) override {}
    QString file;
    int asked = 0;
};

struct PrinterHolder
{
    PdfPrinter printer;
};

struct Window : PrinterHolder, windowtest::WindowFixture
{
    explicit Window(bool firstUse = false)
        : windowtest::WindowFixture(windowtest::WindowOptions{.firstUse = firstUse, .printer = &printer})
    {
    }
};

} // namespace

TEST(MainWindow, TheOpenStateSwitchesTheDesignCommands)
{
    Window w;
    struct Row
    {
        ActionId id;
        bool closed, open;
    };
    const Row rows[] = {
        {ActionId::FileNew, true, true},           {ActionId::FileSave, false, true},
        {ActionId::FileClose, false, true},        {ActionId::FileImportSource, true, true},
        {ActionId::FileImportBgl, true, true},     {ActionId::FileGenerate, false, true},
        {ActionId::FileCopyBgl, false, false},     {ActionId::FilePrint, false, true},
        {ActionId::ViewSource, false, true},       {ActionId::ViewDistribution, false, true},
        {ActionId::SecBuildings, false, true},     {ActionId::SecFuel, false, true},
        {ActionId::SecSelected, false, false},     {ActionId::EditPreferences, true, true},
        {ActionId::BtnSave, false, true},          {ActionId::BtnZoomIn, false, true},
        {ActionId::BtnMeasure, false, true},       {ActionId::BtnLaunch, true, true},
        {ActionId::BtnCut, false, false},          {ActionId::EditUndo, false, false},
    };
    for (const Row &r : rows)
        EXPECT_EQ(w.enabled(r.id), r.closed) << int(r.id);
    testsupport::saveScreenshot(&w.window, QStringLiteral("main-window-welcome"));

    w.open(w.example());
    ASSERT_TRUE(w.window.session().isOpen());
    for (const Row &r : rows)
        EXPECT_EQ(w.enabled(r.id), r.open) << int(r.id);
    EXPECT_TRUE(w.window.windowTitle().startsWith(VersionText() + QStringLiteral(" - ")));

    // A new design has no runway: its list (Shift+F5) is off.
    w.window.run(ActionId::FileNew);
    EXPECT_FALSE(w.enabled(ActionId::SecRunways));
    EXPECT_EQ(w.window.action(ActionId::SecRunways)->shortcut(), QKeySequence(QStringLiteral("Shift+F5")));
}

TEST(MainWindow, RecentFilesShowTheirExactPathAndReopen)
{
    Window w;
    const QString path = w.example(QStringLiteral("Fields & Strips.vdn"));
    w.open(path);
    w.window.run(ActionId::FileClose);
    QAction *first = w.window.recentAction(0);
    ASSERT_TRUE(first->isVisible());
    EXPECT_EQ(first->data().toString(), path);
    EXPECT_EQ(first->text(), QString(path).replace(QStringLiteral("&"), QStringLiteral("&&")));
    EXPECT_FALSE(w.window.recentAction(1)->isVisible());
    first->trigger();
    EXPECT_TRUE(w.window.session().isOpen());
    EXPECT_EQ(w.window.session().location().path, path);
}

TEST(MainWindow, LanguagesRetitleMenusAndButtonsAndLeaveUnsetRowsAlone)
{
    Window w;
    w.open(w.example());
    w.window.applyLanguage(1);
    EXPECT_EQ(w.window.action(ActionId::BtnSave)->text(), QString());
    EXPECT_EQ(w.window.action(ActionId::BtnHelp)->text(), QString());
    EXPECT_EQ(w.window.menu(MenuId::Help)->title(), QStringLiteral("?"));
    EXPECT_TRUE(w.window.action(ActionId::LangFrench)->isChecked());
    EXPECT_EQ(w.prefs.Language, 1);
    testsupport::saveScreenshot(&w.window, QStringLiteral("main-window-fr"));

    for (int code : {0, 2, 3, 5}) {
        w.window.applyLanguage(code);
        testsupport::saveScreenshot(&w.window, QStringLiteral("main-window-lang%1").arg(code));
    }
    w.window.applyLanguage(4);
    w.window.applyLanguage(2);
    // Spanish sets no Tools caption: the Italian one stays.
    EXPECT_EQ(w.window.menu(MenuId::Tools)->title(), *MainWindowText(TextRow::MenuTools, 4));
    EXPECT_EQ(w.window.action(ActionId::BtnSave)->text(), QStringLiteral("Guardar"));
    w.window.applyLanguage(0);
    testsupport::saveScreenshot(&w.window, QStringLiteral("main-window-en"));
    EXPECT_EQ(w.window.menu(MenuId::Tools)->title(), QStringLiteral("&Tools"));
}

// The map's pop-up menu follows the same rule as the menus: a caption that the
// chosen language leaves unset keeps the one shown before.
TEST(MainWindow, ThePopupMenuKeepsCaptionsALanguageLeavesUnset)
{
    Window w;
    w.open(w.example());
    const auto shownCaption = [&](PopupCommand command) {
        QString caption;
        w.window.mapWidget()->choosePopup = [&](QPoint, const std::vector<PopupItem> &items) {
            for (const PopupItem &item : items)
                if (item.command == command)
                    caption = item.caption;
            return std::optional<PopupCommand>();
        };
        QTest::mouseClick(w.window.mapWidget(), Qt::RightButton, {}, QPoint(20, 20));
        return caption;
    };
    const struct
    {
        std::vector<int> languages;
        PopupCommand command;
        const char *caption;
    } cases[] = {
        {{0, 1}, PopupCommand::CenterHere, "Center Screen Here..."},
        {{4, 2}, PopupCommand::Measure, "Misura..."},
        {{4, 2, 0}, PopupCommand::Measure, "Measure..."},
        {{1}, PopupCommand::CreatePolygon, nullptr},
    };
    for (const auto &c : cases) {
        for (int code : c.languages)
            w.window.applyLanguage(code);
        const QString expected = c.caption ? QString::fromUtf8(c.caption)
                                           : *MainWindowText(TextRow::PopCreatePolygon, c.languages.back());
        EXPECT_EQ(shownCaption(c.command), expected) << c.caption;
    }
    w.window.applyLanguage(0);
}

TEST(MainWindow, AnObjectListSelectsAndCentresOnTheChosenObject)
{
    Window w;
    w.open(w.example());
    int shown = 0;
    w.window.objectListShown = [&](ObjectListDialog &dialog) {
        ++shown;
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Building selection"));
        // Buildings have their editor, so Edit Object is offered.
        EXPECT_TRUE(dialog.editButton()->isEnabled());
        dialog.show();
        testsupport::saveScreenshot(&dialog, QStringLiteral("object-list-buildings"));
        dialog.list()->setCurrentRow(1);
        QTest::mouseClick(dialog.selectButton(), Qt::LeftButton);
    };
    w.window.action(ActionId::SecBuildings)->trigger();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(w.window.session().document().selection.selected(ObjectKind::Bat), 2);
    EXPECT_TRUE(w.enabled(ActionId::BtnCut));
    EXPECT_FALSE(w.window.statusPanel(3)->text().isEmpty());
}

TEST(MainWindow, UndoAndRedoFromTheEditMenuFollowTheStack)
{
    Window w;
    w.open(w.example());
    DesignSession &s = w.window.session();
    s.selectFromList(ObjectKind::Bat, 1);
    const double heading = s.document().cell(ObjectKind::Bat, 1, rows::bat::ORIENTATION, 1).number();
    w.window.action(ActionId::BtnRedo)->trigger();   // the toolbar's "Redo" turns the object
    EXPECT_DOUBLE_EQ(s.document().cell(ObjectKind::Bat, 1, rows::bat::ORIENTATION, 1).number(), heading + 1);
    EXPECT_TRUE(w.enabled(ActionId::EditUndo));
    EXPECT_FALSE(w.enabled(ActionId::EditRedo));
    EXPECT_EQ(w.window.action(ActionId::EditUndo)->shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")));
    w.window.action(ActionId::EditUndo)->trigger();
    EXPECT_DOUBLE_EQ(s.document().cell(ObjectKind::Bat, 1, rows::bat::ORIENTATION, 1).number(), heading);
    EXPECT_FALSE(s.isModified());
    EXPECT_TRUE(w.enabled(ActionId::EditRedo));
    w.window.action(ActionId::EditRedo)->trigger();
    EXPECT_TRUE(s.isModified());
}

TEST(MainWindow, PrintsTheMapToAPdfFileAndReportsAFailure)
{
    Window w;
    w.open(w.example());
    w.printer.file = w.dir.filePath(QStringLiteral("map.pdf"));
    w.window.run(ActionId::FilePrint);
    EXPECT_TRUE(testsupport::readFileBytes(w.printer.file).startsWith("%PDF"));
    EXPECT_TRUE(w.sink.messages.empty());

    // Cancelled: nothing said.
    w.printer.file.clear();
    w.window.run(ActionId::FilePrint);
    EXPECT_TRUE(w.sink.messages.empty());

    w.printer.file = w.dir.filePath(QStringLiteral("missing/map.pdf"));
    w.window.run(ActionId::FilePrint);
    ASSERT_EQ(w.sink.messages.size(), 1u);
    EXPECT_TRUE(w.sink.messages[0].text.startsWith(QStringLiteral("The map could not be printed")));
}

TEST(MainWindow, ClosingWithUnsavedWorkAsksAndCancelKeepsTheWindow)
{
    Window w;
    w.open(w.example());
    w.window.session().selectFromList(ObjectKind::Bat, 1);
    w.window.action(ActionId::BtnRedo)->trigger();
    w.prompter.answers = {Answer::Cancel};
    EXPECT_FALSE(w.window.close());
    EXPECT_TRUE(w.window.isVisible());
    w.prompter.answers = {Answer::No};
    EXPECT_TRUE(w.window.close());
    EXPECT_EQ(w.prompter.questions.size(), 2u);
}

TEST(MainWindow, HelpWithoutItsPagesSaysSoAndLinksOpenTheBrowser)
{
    // A program folder without help pages (the build writes them beside the tests).
    QTemporaryDir empty;
    SetProgramFolder(empty.path());
    Window w;
    w.window.run(ActionId::HelpTutorial);
    ASSERT_EQ(w.sink.messages.size(), 1u);
    EXPECT_TRUE(w.sink.messages[0].text.contains(QStringLiteral("topic-840.html")));
    w.window.run(ActionId::Link7);
    ASSERT_EQ(w.urls.size(), 1);
    EXPECT_EQ(w.urls[0].scheme(), QStringLiteral("https"));
    SetProgramFolder(QString());
}

TEST(MainWindow, TheFirstUseIsOverAtTheFirstActivation)
{
    Window w(true);
    w.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.window));
    EXPECT_FALSE(w.prefs.FirstUseFlag);
    w.store.sync();
    EXPECT_EQ(w.store.value(QStringLiteral("SOFTWARE/Veldrin 2.xx/FirstUseFlag")).toInt(), 0);
}
