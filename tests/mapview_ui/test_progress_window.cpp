// The progress window: its texts by mode, and Cancel reaching long work that
// runs on the window's thread.

#include "DialogTestSupport.h"
#include "GuiSupport.h"

#include "ProgressWindow.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

using namespace veldrin;

TEST(ProgressWindow, ShowsTheTextsOfTheModeModalOverItsParent)
{
    QWidget parent;
    parent.resize(500, 400);
    parent.show();
    ProgressWindow window(&parent);

    window.open(ProgressTexts(QStringLiteral("load"), QStringLiteral("airfield.vdn")));
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.isWindow());
    EXPECT_EQ(window.windowModality(), Qt::WindowModal);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Veldrin Version 2.6 Build 82"));
    EXPECT_FALSE(window.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(window.upperLabel()->text(), QStringLiteral("Loading VDN : airfield.vdn"));
    EXPECT_FALSE(window.lowerLabel()->isVisible());
    EXPECT_TRUE(window.bar()->isVisible());
    EXPECT_EQ(window.bar()->maximum(), 3000);
    window.setValue(1500);
    EXPECT_EQ(window.bar()->value(), 1500);
    testsupport::saveScreenshot(&window, QStringLiteral("progress_load"));

    window.open(ProgressTexts(QStringLiteral("comp"), QStringLiteral("airfield.bgl")));
    EXPECT_EQ(window.upperLabel()->text(), QStringLiteral("Compiling : airfield.bgl"));
    EXPECT_TRUE(window.lowerLabel()->isVisible());
    EXPECT_EQ(window.lowerLabel()->text(), QStringLiteral("in progress..."));
    EXPECT_FALSE(window.bar()->isVisible());
    testsupport::saveScreenshot(&window, QStringLiteral("progress_compile"));

    window.close();
    EXPECT_FALSE(window.isVisible());
}

TEST(ProgressWindow, CancelClickedWhileWorkRunsStopsTheWork)
{
    ProgressWindow window;
    window.open(ProgressTexts(QStringLiteral("gen"), QStringLiteral("airfield.tvx")));
    window.setRange(0, 100);
    EXPECT_FALSE(window.isCancelled());

    // The click can only land through the events the work lets through.
    QTimer::singleShot(0, window.cancelButton(), [&] { window.cancelButton()->click(); });
    int steps = 0;
    const int limit = 2000;   // about 10 s of work at most
    while (!window.isCancelled() && steps < limit) {
        window.setValue(steps % 100);
        QThread::msleep(5);
        ++steps;
    }
    EXPECT_TRUE(window.isCancelled());
    EXPECT_GT(steps, 0);
    EXPECT_LT(steps, limit);

    // A new run starts uncancelled.
    window.open(ProgressTexts(QStringLiteral("gen"), QStringLiteral("airfield.tvx")));
    EXPECT_FALSE(window.isCancelled());
    window.close();
}

TEST(ProgressWindow, EscapeAndClosingTheWindowAskTheWorkToStop)
{
    ProgressWindow window;
    window.open(ProgressTexts(QStringLiteral("load"), QStringLiteral("a.vdn")));
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_TRUE(window.isCancelled());
    EXPECT_TRUE(window.isVisible());

    window.open(ProgressTexts(QStringLiteral("load"), QStringLiteral("a.vdn")));
    window.QWidget::close();
    EXPECT_TRUE(window.isCancelled());
    EXPECT_TRUE(window.isVisible());
    window.close();
}
