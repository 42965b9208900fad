#include "AnalyserWindow.h"
#include "MainWindow.h"

#include <QTest>
#include <gtest/gtest.h>

TEST(Windows, DesignerWindowOpensAndCloses)
{
    veldrin::MainWindow w;
    w.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_TRUE(w.windowTitle().startsWith(QStringLiteral("Veldrin Version 2.6 Build 82")));
    EXPECT_TRUE(w.close());
}

TEST(Windows, AnalyserWindowOpensAndCloses)
{
    mervak::AnalyserWindow w;
    w.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_TRUE(w.close());
}
