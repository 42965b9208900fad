// The object list dialog: choosing a line with Select, Edit Object or a double
// click, Cancel, and help.

#include "DialogTestSupport.h"
#include "GuiSupport.h"

#include "ObjectListDialog.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using veldrin::ObjectKind;
using veldrin::ObjectListDialog;

namespace {

// Each line starts with its object's number. The tests expect row 1 to yield object 2 and row 2 to
// yield object 3, matching those leading numbers.
const QStringList kLines{"1  -  Terminal", "2  -  Hangar row", "3  -  Fire station"};

} // namespace

// A table-driven test. Each case opens a fresh dialog, makes a row current, clicks one button and
// checks the result code, the action and the chosen object number.
TEST(ObjectListDialog, SelectAndEditChooseTheLinesObjectCancelChoosesNothing)
{
    struct Case
    {
        const char *name;
        int row;
        // A pointer to a const member that returns the button, so one loop body can click Select,
        // Edit Object or Cancel in turn.
        QPushButton *(ObjectListDialog::*button)() const;
        ObjectListDialog::Action action;
        int number;
        int result;
    };
    const Case cases[] = {
        {"select", 1, &ObjectListDialog::selectButton, ObjectListDialog::Action::Select, 2, QDialog::Accepted},
        {"edit", 2, &ObjectListDialog::editButton, ObjectListDialog::Action::Edit, 3, QDialog::Accepted},
        {"cancel", 0, &ObjectListDialog::cancelButton, ObjectListDialog::Action::Cancelled, 0, QDialog::Rejected},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The dialog is built anew for every case so the closed state and chosen number of one
        // case never carry into the next. The third argument is the language: the caption test
        // shows 0 as English and 1 as French.
        ObjectListDialog dialog(ObjectKind::Bat, kLines, 0);
        dialog.show();
        // Cancel also makes row 0 current, yet it must still report object 0. A current row alone
        // does not choose anything.
        dialog.list()->setCurrentRow(c.row);
        (dialog.*c.button)()->click();
        // A direct click is enough to close the shown, non-modal dialog; no event loop or exec is
        // needed.
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), c.result);
        EXPECT_EQ(dialog.action(), c.action);
        EXPECT_EQ(dialog.objectNumber(), c.number);
    }
}

TEST(ObjectListDialog, ADoubleClickSelectsTheLineClicked)
{
    ObjectListDialog dialog(ObjectKind::Bat, kLines, 0, 1);
    dialog.show();
    // The list must be laid out on screen before visualItemRect gives the real position that the
    // mouse events aim at.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QListWidget *list = dialog.list();
    const QRect line3 = list->visualItemRect(list->item(2));
    // A double click: a click, then the second press that the system reports as a double click.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, line3.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, line3.center());
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.action(), ObjectListDialog::Action::Select);
    // Item 2 is the third line, "3  -  Fire station", so the double click must yield object 3.
    EXPECT_EQ(dialog.objectNumber(), 3);
}

TEST(ObjectListDialog, ButtonsWithoutAChosenLineLeaveTheListOpen)
{
    ObjectListDialog dialog(ObjectKind::Bat, kLines, 0);
    dialog.show();
    // With these constructor arguments no row is current, so currentRow reports -1.
    EXPECT_EQ(dialog.list()->currentRow(), -1);
    dialog.selectButton()->click();
    dialog.editButton()->click();
    // Both buttons are ignored while no line is chosen. The dialog stays shown and no number is
    // set.
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.objectNumber(), 0);
}

TEST(ObjectListDialog, HelpAndF1OpenTopic350)
{
    ObjectListDialog dialog(ObjectKind::Pis, kLines, 0);
    std::vector<int> topics;
    // The help hook is replaced by a recorder, so no help viewer opens and each request's topic is
    // kept in order.
    dialog.showHelp = [&](int topic) { topics.push_back(topic); };
    dialog.show();
    dialog.activateWindow();
    // F1 is sent only once the dialog is the active window, as it would be when a user presses the
    // key.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dialog.helpButton()->click();
    QTest::keyClick(dialog.list(), Qt::Key_F1);
    // One entry comes from the Help button and one from F1, both for topic 350.
    EXPECT_EQ(topics, (std::vector<int>{350, 350}));
    EXPECT_TRUE(dialog.isVisible());
}

TEST(ObjectListDialog, CaptionsFollowTheLanguage)
{
    const QStringList lines{"1  -  Holding point 27 : In front of the tower", "2  -  Grass strip start : "};
    ObjectListDialog english(ObjectKind::Pos, lines, 0, 1);
    EXPECT_EQ(english.windowTitle(), QStringLiteral("Initial location selection"));
    EXPECT_EQ(english.header()->text(), QStringLiteral("#     Comment"));
    EXPECT_EQ(english.editButton()->text(), QStringLiteral("&Edit Object"));
    english.show();
    testsupport::saveScreenshot(&english, QStringLiteral("object_list_en"));

    // Language 1 gives French header and button captions, while the window title is checked to
    // stay the same English text.
    ObjectListDialog french(ObjectKind::Pos, lines, 1, 1);
    EXPECT_EQ(french.windowTitle(), QStringLiteral("Initial location selection"));
    EXPECT_EQ(french.header()->text(), QStringLiteral("N°    Description"));
    EXPECT_EQ(french.selectButton()->text(), QStringLiteral("&Sélection"));
    EXPECT_EQ(french.cancelButton()->text(), QStringLiteral("&Annuler"));
    french.show();
    testsupport::saveScreenshot(&french, QStringLiteral("object_list_fr"));
}
