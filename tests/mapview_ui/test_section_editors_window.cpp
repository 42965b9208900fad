// The section editors in the real window: the Sections menu opens them, and
// what their OK writes reaches the saved design and the generated source.

#include "WindowFixture.h"

#include "DialogTestSupport.h"

#include "generator/NumberForms.h"
#include "mapview/session/DesignSession.h"

#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

using namespace windowtest;

namespace {

struct SectionEditorsWindowTest : WindowFixture, ::testing::Test
{
    QString design;

    SectionEditorsWindowTest()
    {
        design = example();
        for (const char *name : {"extra.tvx", "windsock.api", "beacon.api", "added.api"}) {
            QFile file(dir.filePath(QString::fromLatin1(name)));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        }
        open(design);
    }
    DesignSession &session() { return window.session(); }

    // Runs a Sections command; `answer` acts on the dialog it opens.
    void runSection(ActionId id, const std::function<void(QDialog &)> &answer)
    {
        bool opened = false;
        testsupport::whenModalOpens([&](QWidget *w) {
            auto *dialog = qobject_cast<QDialog *>(w);
            ASSERT_NE(dialog, nullptr);
            opened = true;
            answer(*dialog);
            if (dialog->isVisible()) {
                ADD_FAILURE() << "the editor stayed open: "
                              << (sink.messages.empty() ? std::string() : sink.messages.back().text.toStdString());
                dialog->reject();
            }
        });
        ASSERT_TRUE(enabled(id));
        window.run(id);
        EXPECT_TRUE(opened);
    }
    static void type(QDialog &d, const char *name, const QString &text)
    {
        auto *edit = d.findChild<QLineEdit *>(QString::fromLatin1(name));
        ASSERT_NE(edit, nullptr) << name;
        edit->setText(text);
    }
    static void ok(QDialog &d)
    {
        QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("okButton")), Qt::LeftButton);
    }
    QByteArray saved()
    {
        window.run(ActionId::FileSave);
        QFile file(design);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }
    QByteArray generated()
    {
        window.run(ActionId::FileGenerate);
        QFile source(session().generation().sourcePath);
        EXPECT_TRUE(source.open(QIODevice::ReadOnly)) << source.fileName().toStdString();
        return source.readAll();
    }
};

} // namespace

TEST_F(SectionEditorsWindowTest, TheSectionsMenuOpensTheEditorsAndCancelChangesNothing)
{
    for (ActionId id : {ActionId::SecGeneral, ActionId::SecIncludes, ActionId::SecExclusion}) {
        SCOPED_TRACE(int(id));
        runSection(id, [](QDialog &d) { QTest::keyClick(&d, Qt::Key_Escape); });
        EXPECT_FALSE(session().isModified());
        EXPECT_EQ(session().undoStack().count(), 0);
    }
    // Without a design there is nothing to edit.
    window.run(ActionId::FileClose);
    ASSERT_FALSE(session().isOpen());
    for (ActionId id : {ActionId::SecGeneral, ActionId::SecIncludes, ActionId::SecExclusion})
        EXPECT_FALSE(enabled(id)) << int(id);
}

TEST_F(SectionEditorsWindowTest, TheGeneralEditorsOkReachesTheDesignAndTheSource)
{
    runSection(ActionId::SecGeneral, [](QDialog &d) {
        type(d, "TextGeneralAuteur", QStringLiteral("Window author"));
        type(d, "TextSceneNom", QStringLiteral("Window field"));
        type(d, "TextSceneCormag", QStringLiteral("2"));
        ok(d);
    });
    EXPECT_TRUE(session().isModified());
    EXPECT_EQ(session().undoStack().count(), 1);
    EXPECT_TRUE(window.windowTitle().contains(QStringLiteral(" - Window field - ")));

    const QByteArray text = saved();
    EXPECT_TRUE(text.contains("Window_author"));
    EXPECT_TRUE(text.contains("Window_field"));
    const QByteArray source = generated();
    EXPECT_TRUE(source.contains("Copyright( \"Window author")) << "the generated source";
    EXPECT_TRUE(source.contains(";  MagVar = 2"));
}

TEST_F(SectionEditorsWindowTest, TheIncludesEditorsOkReachesTheDesignAndTheSource)
{
    runSection(ActionId::SecIncludes, [](QDialog &d) {
        type(d, "Visuel2", QStringLiteral("added.api"));
        type(d, "VisuelParm2", QStringLiteral("9 8"));
        ok(d);
    });
    EXPECT_EQ(session().undoStack().count(), 1);
    EXPECT_EQ(session().document().macroLineCount(), 3);
    EXPECT_TRUE(saved().contains("added.api"));
    const QByteArray source = generated();
    EXPECT_TRUE(source.contains("added.api")) << "the generated source";
    EXPECT_TRUE(source.contains("9 8  )"));
}

TEST_F(SectionEditorsWindowTest, TheExclusionEditorsOkReachesTheDesignAndTheSource)
{
    runSection(ActionId::SecExclusion, [](QDialog &d) {
        d.findChild<QCheckBox *>(QStringLiteral("CheckNdb"))->setChecked(true);
        type(d, "TextLongueur", QStringLiteral("3"));
        d.findChild<QCheckBox *>(QStringLiteral("chkExcludeEntry"))->click();
        ok(d);
    });
    EXPECT_EQ(session().undoStack().count(), 1);
    const QByteArray text = saved();
    EXPECT_TRUE(text.contains("-EXCLUSION =  3 KM 2 KM 7")) << text.toStdString();
    EXPECT_TRUE(text.contains("-EXCLUDEFLAG = 0"));
    const QByteArray source = generated();
    EXPECT_TRUE(source.contains(("GenExcl(  ")) && source.contains(forms::HexNumber(7).toLatin1())) << "the generated source";
}
