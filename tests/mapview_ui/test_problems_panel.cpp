// The Problems panel of the main window: it follows edits and undo, leads from
// a problem to its object, and the build asks when errors are listed.

#include "WindowFixture.h"
#include "GuiSupport.h"

#include "ProblemsPanel.h"

#include "model/DesignSnapshot.h"
#include "model/PropertyRows.h"
#include "model/SceneryDocument.h"

#include <QPushButton>
#include <QTreeWidget>

using namespace windowtest;

namespace {

// Each top-level row's three columns are joined with " | ". The result is used to show the whole
// list in failure messages.
QStringList rowsOf(QTreeWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = list->topLevelItem(i);
        out << item->text(0) + QStringLiteral(" | ") + item->text(1) + QStringLiteral(" | ") + item->text(2);
    }
    return out;
}

// Returns the first top-level row whose second column equals the subject, such as "p3d 4", or null
// if there is none.
QTreeWidgetItem *itemAbout(QTreeWidget *list, const QString &subject)
{
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(1) == subject)
            return list->topLevelItem(i);
    return nullptr;
}

// The edit is wrapped in beginChange and endChange scoped to dynamic object 1. The test shows it
// then appears in the panel and can be undone and redone.
void changeDynamicType(DesignSession &s, const char *type)
{
    s.beginChange(ChangeScope::object(ObjectKind::Dyn, 1));
    // The TYPE row of that object is set to the given text.
    s.document().object(ObjectKind::Dyn, 1)->rows.set(rows::dyn::TYPE, 1, Cell(QString::fromLatin1(type)));
    s.endChange();
}

} // namespace

TEST(ProblemsPanel, FollowsAnEditAndItsUndo)
{
    WindowFixture f;
    f.open(f.example());   // without the macro file of 3D object 4
    ProblemsPanel *panel = f.window.problemsPanel();
    ASSERT_TRUE(panel);
    QTreeWidget *list = panel->list();
    ASSERT_TRUE(itemAbout(list, QStringLiteral("p3d 4"))) << rowsOf(list).join('\n').toStdString();
    // The number of errors on opening is the baseline. The edit below must add exactly one.
    const int errors = panel->tracker().errors();
    EXPECT_GE(errors, 1);
    // The status label begins with the error count, e.g. "2 error…" for two errors.
    EXPECT_TRUE(f.window.problemCount()->text().startsWith(QString::number(errors) + QStringLiteral(" error")))
        << f.window.problemCount()->text().toStdString();
    EXPECT_FALSE(itemAbout(list, QStringLiteral("dyn 1")));

    // An unknown type makes dynamic object 1 a problem whose text quotes the value.
    changeDynamicType(f.window.session(), "ZEPPELIN");
    QTreeWidgetItem *dynamic = itemAbout(list, QStringLiteral("dyn 1"));
    ASSERT_TRUE(dynamic) << rowsOf(list).join('\n').toStdString();
    EXPECT_TRUE(dynamic->text(2).contains(QStringLiteral("\"ZEPPELIN\"")));
    EXPECT_EQ(panel->tracker().errors(), errors + 1);
    EXPECT_TRUE(f.window.problemCount()->text().startsWith(QString::number(errors + 1) + QStringLiteral(" error")));
    testsupport::saveScreenshot(&f.window, QStringLiteral("problems-panel-en"));

    // Undo removes the problem and restores the baseline count; redo brings the problem back.
    f.window.run(ActionId::EditUndo);
    EXPECT_FALSE(itemAbout(list, QStringLiteral("dyn 1"))) << rowsOf(list).join('\n').toStdString();
    EXPECT_EQ(panel->tracker().errors(), errors);
    f.window.run(ActionId::EditRedo);
    EXPECT_TRUE(itemAbout(list, QStringLiteral("dyn 1")));

    // Language 1 retitles the panel in French.
    f.window.applyLanguage(1);
    EXPECT_EQ(panel->windowTitle(), QStringLiteral("Problèmes"));
    testsupport::saveScreenshot(&f.window, QStringLiteral("problems-panel-fr"));
}

TEST(ProblemsPanel, ComesWithADesignAndGoesWithIt)
{
    WindowFixture f;
    ProblemsPanel *panel = f.window.problemsPanel();
    // Before any design is open, both the panel and the count label are hidden.
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(f.window.problemCount()->isVisible());
    f.open(f.example());
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(f.window.problemCount()->isVisible());
    f.window.run(ActionId::FileClose);
    EXPECT_FALSE(panel->isVisible());
    // Closed by hand, it stays closed for the next design.
    f.open(f.example());
    // Closing the panel by hand keeps it hidden for the next design, while the count label still
    // appears.
    panel->close();
    f.window.run(ActionId::FileClose);
    f.open(f.example());
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(f.window.problemCount()->isVisible());
}

TEST(ProblemsPanel, AClickSelectsAndCentresTheObject)
{
    WindowFixture f;
    f.open(f.example());
    DesignSession &s = f.window.session();
    QTreeWidget *list = f.window.problemsPanel()->list();
    QTreeWidgetItem *item = itemAbout(list, QStringLiteral("p3d 4"));
    ASSERT_TRUE(item);
    const QRect row = list->visualItemRect(item);
    // A single click selects P3d 4 and centres the map on it.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
    const Selection &sel = s.document().selection;
    EXPECT_EQ(sel.kind, ObjectKind::P3d);
    EXPECT_EQ(sel.number, 4);
    // The object lies at the centre of the map.
    const ViewState &v = s.map().view;
    const PropertyTable &t = s.document().object(ObjectKind::P3d, 4)->rows;
    // Centred means CurrentX = OriginX − POSX / ZoomFactor and CurrentY = OriginY + POSY /
    // ZoomFactor, each within 1.
    EXPECT_NEAR(v.CurrentX, v.OriginX - t.number(rows::POSX, 1) / v.ZoomFactor, 1);
    EXPECT_NEAR(v.CurrentY, v.OriginY + t.number(rows::POSY, 1) / v.ZoomFactor, 1);
}

TEST(ProblemsPanel, ADoubleClickOpensTheEditorOfTheObject)
{
    WindowFixture f;
    f.open(f.example());
    DesignSession &s = f.window.session();
    std::vector<std::pair<ObjectKind, int>> opened;
    // The editor opener is replaced by a recorder that returns false, so no real editor opens.
    s.editorOpener = [&opened](ObjectKind kind, int n) {
        opened.emplace_back(kind, n);
        return false;
    };
    QTreeWidget *list = f.window.problemsPanel()->list();
    QTreeWidgetItem *item = itemAbout(list, QStringLiteral("p3d 4"));
    ASSERT_TRUE(item);
    const QPoint at = list->visualItemRect(item).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    // The click before the double click must not open anything: exactly one opening is recorded,
    // and the object stays selected.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], std::make_pair(ObjectKind::P3d, 4));
    EXPECT_EQ(s.document().selection.number, 4);
}

TEST(ProblemsPanel, TheBuildAsksWhenErrorsAreListed)
{
    // Every question is answered No, so the build is refused.
    WindowFixture f(WindowOptions{.answer = Answer::No});
    f.open(f.example());
    ASSERT_GE(f.window.problemsPanel()->tracker().errors(), 1);
    // Questions asked while opening are dropped, so only the build's question is counted.
    f.prompter.questions.clear();
    f.window.run(ActionId::FileBuildAll);
    ASSERT_EQ(f.prompter.questions.size(), 1u);
    EXPECT_TRUE(f.prompter.questions[0].text.endsWith(QStringLiteral("(see the Problems list). Build the scenery anyway?")))
        << f.prompter.questions[0].text.toStdString();
    // Answered No: nothing was generated.
    EXPECT_FALSE(QFile::exists(f.dir.filePath(QStringLiteral("airfield.tvx"))));
    EXPECT_TRUE(f.window.problemsPanel()->isVisible());
}
