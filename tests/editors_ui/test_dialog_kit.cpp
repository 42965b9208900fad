/*
 * Exercises DialogBase through a small dialog with two line edits. The help topic passed to the
 * constructor is what the Help button and F1 report. `makeButtons` builds Ok, Cancel and Help with
 * texts that follow the language, and `watchAllTexts` makes focus select a field's whole text and
 * makes typing turn Ok into the default button. `refuse` reports an error through the sink and
 * puts focus back on the field. Also covers the typing limit helpers.
 */
#include "DialogKit.h"
#include "GuiSupport.h"
#include "Recorders.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace veldrin;
using testsupport::RecordingSink;
using testsupport::ScriptedPrompter;

namespace {

struct KitFixture : ::testing::Test
{
    RecordingSink sink;
    ScriptedPrompter prompter;
    std::vector<int> helpTopics;
    DialogServices services{.sink = sink, .prompter = prompter,
                            .help = [this](int topic) { helpTopics.push_back(topic); }};
};

class SmallDialog final : public DialogBase
{
public:
    // 402 is the help topic this dialog hands to DialogBase. Help and F1 report it.
    SmallDialog(const DialogServices &s) : DialogBase(s, 402)
    {
        auto *layout = new QVBoxLayout(this);
        first = new QLineEdit(QStringLiteral("hello"), this);
        second = new QLineEdit(QStringLiteral("world"), this);
        layout->addWidget(first);
        layout->addWidget(second);
        layout->addWidget(makeButtons());
        // Called after both line edits are created and added, so the focus and typing behaviour
        // tested below applies to each of them.
        watchAllTexts();
    }
    QLineEdit *first;
    QLineEdit *second;
};

} // namespace

TEST_F(KitFixture, ButtonsFollowTheLanguageAndHelpOpensTheTopic)
{
    for (int language : {0, 1}) {
        services.language = language;
        SmallDialog dialog(services);
        dialog.show();
        EXPECT_EQ(dialog.okButton()->text(), QStringLiteral("&Ok"));
        EXPECT_EQ(dialog.cancelButton()->text(), language == 1 ? QStringLiteral("&Annuler") : QStringLiteral("&Cancel"));
        EXPECT_EQ(dialog.helpButton()->text(), language == 1 ? QStringLiteral("A&ide") : QStringLiteral("&Help"));
        testsupport::saveScreenshot(&dialog, language == 1 ? QStringLiteral("dialog-kit-fr") : QStringLiteral("dialog-kit-en"));
        QTest::mouseClick(dialog.helpButton(), Qt::LeftButton);
        QTest::keyClick(dialog.first, Qt::Key_F1);
        EXPECT_TRUE(dialog.isVisible());
    }
    // Two languages, each with one Help click and one F1 press, give four requests for topic 402.
    // Neither closes the dialog.
    EXPECT_EQ(helpTopics, (std::vector<int>{402, 402, 402, 402}));
}

TEST_F(KitFixture, EscapeCancelsAndOkAccepts)
{
    SmallDialog a(services);
    a.show();
    QTest::keyClick(a.first, Qt::Key_Escape);
    EXPECT_EQ(a.result(), QDialog::Rejected);
    EXPECT_FALSE(a.isVisible());

    SmallDialog b(services);
    b.show();
    QTest::mouseClick(b.okButton(), Qt::LeftButton);
    EXPECT_EQ(b.result(), QDialog::Accepted);
}

TEST_F(KitFixture, FocusSelectsTheWholeTextAndTypingMakesOkTheDefault)
{
    SmallDialog dialog(services);
    dialog.show();
    // Ok starts out as not the default, and only typing into a watched field makes it the default.
    EXPECT_FALSE(dialog.okButton()->isDefault());
    dialog.second->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(dialog.second->selectedText(), QStringLiteral("world"));
    QTest::keyClicks(dialog.second, QStringLiteral("x"));
    EXPECT_EQ(dialog.second->text(), QStringLiteral("x"));
    EXPECT_TRUE(dialog.okButton()->isDefault());
}

TEST_F(KitFixture, RefuseShowsTheErrorAndFocusesTheField)
{
    SmallDialog dialog(services);
    dialog.show();
    dialog.first->setFocus();
    // `refuse` returns false and shows one error whose title starts with the program name and ends
    // in " Error". After events are processed, focus is on the refused field with its text
    // selected, even though another field had focus before.
    EXPECT_FALSE(dialog.refuse(dialog.second, QStringLiteral("Bad value")));
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].icon, MessageIcon::Error);
    EXPECT_TRUE(sink.messages[0].title.startsWith(QStringLiteral("Veldrin Version")));
    EXPECT_TRUE(sink.messages[0].title.endsWith(QStringLiteral(" Error")));
    QApplication::processEvents();
    EXPECT_TRUE(dialog.second->hasFocus());
    EXPECT_EQ(dialog.second->selectedText(), QStringLiteral("world"));
}

// With a limit of 60, a loaded text of 100 characters is kept whole, but typing at its end adds
// nothing. On an empty field with a limit of 5, typing "abcdefgh" keeps only "abcde".
TEST(TypingLimit, LimitsTypingButKeepsALongerLoadedText)
{
    QLineEdit edit;
    const QString loaded(100, QLatin1Char('c'));
    SetTypingLimit(&edit, 60);
    LoadText(&edit, loaded);
    EXPECT_EQ(edit.text(), loaded);
    edit.show();
    edit.setFocus();
    edit.end(false);
    QTest::keyClicks(&edit, QStringLiteral("dd"));
    EXPECT_EQ(edit.text().size(), 100) << edit.text().toStdString();   // no growth beyond the loaded text

    QLineEdit fresh;
    SetTypingLimit(&fresh, 5);
    fresh.show();
    QTest::keyClicks(&fresh, QStringLiteral("abcdefgh"));
    EXPECT_EQ(fresh.text(), QStringLiteral("abcde"));
}
