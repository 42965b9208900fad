/*
 * Shows the analyser window, waits until it is exposed and checks that it closes.
 */
#include "AnalyserWindow.h"

#include <QTest>
#include <gtest/gtest.h>

TEST(Windows, AnalyserWindowOpensAndCloses)
{
    mervak::AnalyserWindow w;
    w.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_TRUE(w.close());
}
