// The Problems panel in the window's language: its captions and the texts the
// check words itself are French in a French window and English otherwise;
// what the generator decides keeps its own text.

#include "WindowFixture.h"
#include "GuiSupport.h"

#include "ProblemsPanel.h"

#include "model/PropertyRows.h"
#include "model/SceneryDocument.h"

#include <QPushButton>
#include <QTreeWidget>

using namespace windowtest;

namespace {

// The messages listed about one object ("bat 2").
QStringList messagesAbout(QTreeWidget *list, const QString &subject)
{
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(1) == subject)
            out << list->topLevelItem(i)->text(2);
    return out;
}

// Building 2 far away (outside the scenery's area) and a dynamic object of a
// type the source does not know.
void spoil(DesignSession &s)
{
    s.beginChange(ChangeScope::object(ObjectKind::Bat, 2));
    s.document().object(ObjectKind::Bat, 2)->rows.set(rows::POSX, 1, Cell(qint64(12000)));
    s.endChange();
    s.beginChange(ChangeScope::object(ObjectKind::Dyn, 1));
    s.document().object(ObjectKind::Dyn, 1)->rows.set(rows::dyn::TYPE, 1, Cell(QStringLiteral("ZEPPELIN")));
    s.endChange();
}

} // namespace

TEST(ProblemsPanelLanguage, FollowsTheWindowsLanguage)
{
    WindowFixture f;
    f.open(f.example());
    spoil(f.window.session());
    ProblemsPanel *panel = f.window.problemsPanel();
    QTreeWidget *list = panel->list();
    const struct
    {
        int language;
        const char *title;
        const char *outside;    // the check's own warning about building 2
        const char *severity;   // of that warning
        const char *count;      // a part of the count in the status bar
    } cases[] = {
        {1, "Problèmes", "L'objet se trouve hors de la zone de la scène", "avertissement", " avertissement"},
        {0, "Problems", "It lies outside the scenery's area", "warning", " warning"},
        // Dialogs and messages are English for every language but French.
        {3, "Problems", "It lies outside the scenery's area", "warning", " warning"},
        {1, "Problèmes", "L'objet se trouve hors de la zone de la scène", "avertissement", " avertissement"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.language);
        f.window.applyLanguage(c.language);
        EXPECT_EQ(panel->windowTitle(), QString::fromUtf8(c.title));
        const QStringList building = messagesAbout(list, QStringLiteral("bat 2"));
        ASSERT_EQ(building.size(), 1) << building.join('\n').toStdString();
        EXPECT_TRUE(building[0].startsWith(QString::fromUtf8(c.outside))) << building[0].toStdString();
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->text(1) == QLatin1String("bat 2"))
                EXPECT_EQ(list->topLevelItem(i)->text(0), QString::fromUtf8(c.severity));
        // The generator's decision keeps its text in every language.
        const QStringList dynamic = messagesAbout(list, QStringLiteral("dyn 1"));
        ASSERT_EQ(dynamic.size(), 1);
        EXPECT_TRUE(dynamic[0].startsWith(QStringLiteral("Dynamic object 1 is not written"))) << dynamic[0].toStdString();
        EXPECT_TRUE(f.window.problemCount()->text().contains(QString::fromUtf8(c.count)))
            << f.window.problemCount()->text().toStdString();
    }
    testsupport::saveScreenshot(&f.window, QStringLiteral("problems-panel-language-fr"));
}

TEST(ProblemsPanelLanguage, AFrenchWindowStartsInFrench)
{
    WindowFixture f(WindowOptions{.preferences = [](Preferences &p) { p.Language = 1; }});
    f.open(f.example());
    spoil(f.window.session());
    const QStringList building = messagesAbout(f.window.problemsPanel()->list(), QStringLiteral("bat 2"));
    ASSERT_EQ(building.size(), 1);
    EXPECT_TRUE(building[0].startsWith(QStringLiteral("L'objet se trouve hors de la zone de la scène")))
        << building[0].toStdString();
}
