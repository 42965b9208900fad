// The compile result window and the distribution list.

#include "DialogTestSupport.h"
#include "GuiSupport.h"

#include "CompileResultWindow.h"
#include "DistributionListDialog.h"

#include "generator/GenerationState.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace veldrin;

namespace {

CompileResultTexts failedBuild(int language)
{
    GenerationState state;
    state.bglName = QStringLiteral("airfield.bgl");
    state.sourcePath = QStringLiteral("/home/ann/designs/airfield.tvx");
    state.buildStatusText = QStringLiteral("ERROR line 12: unknown command");
    return CompileResultWindowTexts(state, QStringLiteral("/home/ann/designs/tvxerror.log"), language);
}

} // namespace

TEST(CompileResultWindow, ViewButtonsOpenTheLogAndTheSourceOkCloses)
{
    CompileResultWindow window;
    QStringList opened;
    window.openInEditor = [&](const QString &path) { opened << path; };
    window.setTexts(failedBuild(0));
    window.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Veldrin"));
    EXPECT_FALSE(window.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(window.label()->text().startsWith(QStringLiteral("AIRFIELD.BGL Torvex compilation status : ERROR")));
    testsupport::saveScreenshot(&window, QStringLiteral("compile_result_en"));

    window.viewErrorsButton()->click();
    window.viewSourceButton()->click();
    EXPECT_EQ(opened, (QStringList{"/home/ann/designs/tvxerror.log", "/home/ann/designs/airfield.tvx"}));
    EXPECT_TRUE(window.isVisible());
    window.okButton()->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.result(), QDialog::Accepted);
}

TEST(CompileResultWindow, ShownByTheBuildItWaitsForOkOrEscape)
{
    CompileResultWindow window;
    BuildWindows &windows = window;
    bool sawWindow = false;
    testsupport::whenModalOpens([&](QWidget *modal) {
        sawWindow = modal == &window;
        if (modal) {
            testsupport::saveScreenshot(modal, QStringLiteral("compile_result_fr"));
            QTest::keyClick(modal, Qt::Key_Escape);
        }
    });
    windows.showCompileResult(failedBuild(1));
    EXPECT_TRUE(sawWindow);
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(window.viewErrorsButton()->text(), QStringLiteral("&Voir erreurs"));
    EXPECT_EQ(window.viewSourceButton()->text(), QStringLiteral("Voir &Source"));
}

TEST(DistributionListDialog, ListsTheLinesWithOkAndHelp)
{
    const QStringList lines{" Files to be distributed :", " ", "   Bgl                  : airfield.bgl", " ",
                            "   Texture (polygones)  : grass.bmp  **MISSING**"};
    for (int language : {0, 1}) {
        SCOPED_TRACE(language);
        DistributionListDialog dialog(lines, language);
        std::vector<int> topics;
        dialog.showHelp = [&](int topic) { topics.push_back(topic); };
        dialog.show();
        EXPECT_EQ(dialog.windowTitle(), DistributionListTitle(language));
        ASSERT_EQ(dialog.list()->count(), lines.size());
        EXPECT_EQ(dialog.list()->item(4)->text(), lines[4]);
        EXPECT_TRUE(dialog.list()->font().fixedPitch() || QFontInfo(dialog.list()->font()).fixedPitch());
        EXPECT_EQ(dialog.helpButton()->text(), language == 1 ? QStringLiteral("A&ide") : QStringLiteral("&Help"));
        testsupport::saveScreenshot(&dialog, language == 1 ? QStringLiteral("distribution_list_fr")
                                                           : QStringLiteral("distribution_list_en"));
        dialog.helpButton()->click();
        EXPECT_EQ(topics, std::vector<int>{403});
        dialog.okButton()->click();
        EXPECT_FALSE(dialog.isVisible());
    }
}
