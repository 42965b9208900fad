// The catalogue parameter boxes: each box follows its catalogue label (hidden,
// colour or value), colour cells are padded, and the reset of colour cells
// above 254 is reported to the caller.

#include "CatalogueParameterBoxes.h"
#include "ColourBox.h"
#include "Recorders.h"

#include "model/Catalogue.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace veldrin;
using testsupport::RecordingSink;
using testsupport::ScriptedPrompter;

namespace {

// Builds a row of parameter boxes with only a message sink and a scripted prompter as services.
struct ParameterBoxes : ::testing::Test
{
    RecordingSink sink;
    ScriptedPrompter prompter;
    DialogServices services{.sink = sink, .prompter = prompter};
    CatalogueParameterBoxes boxes{services, 2};

    // Looks up a catalogue entry by its code. The tests assume the code is found.
    static int entryOf(const char *code) { return FindCatalogueEntry(QString::fromLatin1(code)).value(); }
};

TEST_F(ParameterBoxes, FollowTheCatalogueLabels)
{
    // &HANGAR1: three colour parameters and the opened-door value.
    const QList<int> reset = boxes.showEntry(entryOf("&HANGAR1"), 0, {"7", "", "1A", "O"});
    EXPECT_TRUE(reset.isEmpty());
    EXPECT_EQ(boxes.mode(0), ParameterMode::Colour);
    EXPECT_EQ(boxes.label(0)->text(), "Door");
    EXPECT_EQ(boxes.label(3)->text(), "Opened door (o/n)");
    EXPECT_EQ(boxes.mode(3), ParameterMode::Value);
    EXPECT_FALSE(boxes.valueBox(3)->isHidden());
    EXPECT_TRUE(boxes.colourBox(3)->isHidden());
    EXPECT_EQ(boxes.texts(), (std::array<QString, 4>{"07", "00", "1A", "O"}));

    // &COLLINE1: one value parameter; the others hidden with blank, disabled labels.
    boxes.showEntry(entryOf("&COLLINE1"), 1, {"needle.r8", "5", "6", "7"});
    EXPECT_EQ(boxes.label(0)->text(), "File texture");
    EXPECT_EQ(boxes.text(0), "needle.r8");
    for (int i = 1; i < 4; ++i) {
        EXPECT_EQ(boxes.mode(i), ParameterMode::Hidden);
        EXPECT_TRUE(boxes.valueBox(i)->isHidden() && boxes.colourBox(i)->isHidden());
        EXPECT_TRUE(boxes.label(i)->text().isEmpty());
        EXPECT_FALSE(boxes.label(i)->isEnabled());
        EXPECT_TRUE(boxes.text(i).isEmpty());
    }
}

TEST_F(ParameterBoxes, ColourCellsAbove254AreResetOnlyWhenAsked)
{
    const int hangar = entryOf("&HANGAR1");
    // Without the reset flag, "FF" is shown as given and nothing is reported. With it, "FF" (255)
    // and "1FF" are replaced by "00" and their indices, 0 and 2, are returned, while "FE" (254) is
    // kept.
    EXPECT_EQ(boxes.showEntry(hangar, 0, {"FF", "FE", "1FF", ""}), QList<int>{});
    EXPECT_EQ(boxes.text(0), "FF");
    EXPECT_EQ(boxes.showEntry(hangar, 0, {"FF", "FE", "1FF", ""}, true), (QList<int>{0, 2}));
    EXPECT_EQ(boxes.texts(), (std::array<QString, 4>{"00", "FE", "00", ""}));
}

TEST_F(ParameterBoxes, UserParametersAreFourTextBoxesAndTypingIsReported)
{
    boxes.showEntry(entryOf("&HANGAR1"), 0, {"1", "2", "3", "N"});
    // User parameters switch all four boxes to plain value mode with the given labels, replacing
    // the entry shown before.
    boxes.showUser({"Parameter 0", "Parameter 1", "Parameter 2", "Parameter 3"}, {"a", "b", "", "d"});
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(boxes.mode(i), ParameterMode::Value);
        EXPECT_EQ(boxes.label(i)->text(), QStringLiteral("Parameter %1").arg(i));
    }
    QSignalSpy edited(&boxes, &CatalogueParameterBoxes::edited);
    // One typed character emits `edited` once, and it replaces the empty text of box 2.
    QTest::keyClicks(boxes.valueBox(2), "x");
    EXPECT_EQ(edited.count(), 1);
    EXPECT_EQ(boxes.texts(), (std::array<QString, 4>{"a", "b", "x", "d"}));
}

} // namespace
