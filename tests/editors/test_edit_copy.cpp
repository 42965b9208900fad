/*
 * Tests EditCopy against a session opened on the example design. A copy of an object, of the
 * sections, or of both is edited apart from the design and handed to CommitEdit. A commit that
 * changes something is one undo step, and undo restores both the cells and the unmodified state.
 * An unchanged copy adds no step. keepLoadedCells puts the loaded cell back wherever the edited
 * cell stands for the same value.
 */
#include "editors/EditCopy.h"

#include "SessionFixture.h"

#include <gtest/gtest.h>

using namespace veldrin;

namespace {

struct EditCopyTest : sessiontest::SessionFixture, ::testing::Test
{
    // Each test starts from a freshly opened example session: unmodified, with nothing to undo.
    EditCopyTest()
    {
        EXPECT_TRUE(session->openFromCommandLine(example()));
    }
};

} // namespace

TEST_F(EditCopyTest, OneCommitIsOneUndoStepAndAnUnchangedCopyNone)
{
    SceneryDocument &doc = session->document();
    ASSERT_GE(doc.count(ObjectKind::Bat), 1);
    const QString before = doc.object(ObjectKind::Bat, 1)->rows.text(rows::bat::COMMENT, 1);

    EditCopy same = EditCopy::ofObject(doc, ObjectKind::Bat, 1);
    // Committing a copy equal to the design leaves the session unmodified and pushes no undo step.
    CommitEdit(*session, same);
    EXPECT_FALSE(session->isModified());
    EXPECT_FALSE(session->undoStack().canUndo());

    EditCopy copy = EditCopy::ofObject(doc, ObjectKind::Bat, 1);
    copy.object().rows.set(rows::bat::COMMENT, 1, Cell(QStringLiteral("hangar")));
    // The row just before COMMENT is also changed, so the commit carries more than one cell in a
    // single step.
    copy.object().rows.set(rows::bat::COMMENT - 1, 1, Cell(QStringLiteral("9")));
    // Nothing reaches the design before the commit.
    EXPECT_EQ(doc.object(ObjectKind::Bat, 1)->rows.text(rows::bat::COMMENT, 1), before);
    CommitEdit(*session, copy, QStringLiteral("Building"));
    EXPECT_EQ(doc.object(ObjectKind::Bat, 1)->rows.text(rows::bat::COMMENT, 1), QStringLiteral("hangar"));
    EXPECT_TRUE(session->isModified());

    // One undo brings back both the comment and the unmodified state, and empties the undo stack.
    session->undo();
    EXPECT_EQ(doc.object(ObjectKind::Bat, 1)->rows.text(rows::bat::COMMENT, 1), before);
    EXPECT_FALSE(session->isModified());
    EXPECT_FALSE(session->undoStack().canUndo());
}

TEST_F(EditCopyTest, SectionCopiesCommitTheSectionsAndTheDerivedValues)
{
    SceneryDocument &doc = session->document();
    EditCopy copy = EditCopy::ofSections(doc);
    copy.table(Section::General)->set(rows::general::ECHELLE, 1, Cell(QStringLiteral("2")));
    CommitEdit(*session, copy);
    EXPECT_EQ(doc.general().text(rows::general::ECHELLE, 1), QStringLiteral("2"));
    // The derived scale follows the committed ECHELLE text: "2" gives 2.0.
    EXPECT_DOUBLE_EQ(doc.derived.scale, 2.0);
    session->undo();
    EXPECT_NE(doc.general().text(rows::general::ECHELLE, 1), QStringLiteral("2"));
}

TEST_F(EditCopyTest, AnObjectWithTheSectionsCommitsBothAsOneStep)
{
    SceneryDocument &doc = session->document();
    ASSERT_GE(doc.count(ObjectKind::Pis), 1);
    const bool planeBefore = doc.dyn2Present;
    const QString lengthBefore = doc.object(ObjectKind::Pis, 1)->rows.text(rows::pis::LONGUEUR, 1);

    EditCopy copy = EditCopy::ofObjectAndSections(doc, ObjectKind::Pis, 1);
    ASSERT_TRUE(copy.hasSections());
    copy.sections().dyn2Present = !planeBefore;
    copy.table(Section::Dyn2)->set(rows::dyn2::TYPE, 1, Cell(QStringLiteral("LEARJET")));
    // Only the sections changed: a sections step.
    EXPECT_EQ(copy.scope(doc), ChangeScope::sections());
    copy.object().rows.set(rows::pis::LONGUEUR, 1, Cell(QStringLiteral("1234")));
    EXPECT_EQ(copy.scope(doc), ChangeScope::everything());

    CommitEdit(*session, copy);
    EXPECT_EQ(doc.dyn2Present, !planeBefore);
    EXPECT_EQ(doc.object(ObjectKind::Pis, 1)->rows.text(rows::pis::LONGUEUR, 1), QStringLiteral("1234"));
    // The object and the sections changes share one undo step, so a single undo restores both.
    EXPECT_EQ(session->undoStack().count(), 1);
    session->undo();
    EXPECT_EQ(doc.dyn2Present, planeBefore);
    EXPECT_EQ(doc.object(ObjectKind::Pis, 1)->rows.text(rows::pis::LONGUEUR, 1), lengthBefore);
}

TEST_F(EditCopyTest, CellsWrittenBackWithTheirLoadedValueKeepTheLoadedCell)
{
    SceneryDocument &doc = session->document();
    EditCopy loaded = EditCopy::ofSections(doc);
    PropertyTable &general = *loaded.table(Section::General);
    general.set(rows::general::ECHELLE, 1, Cell(1.5));
    general.set(rows::general::RANGE, 1, Cell(30.0));
    general.set(rows::general::AUTEUR, 1, Cell(QStringLiteral("Jeanne")));

    // edited starts as an exact copy of loaded, which holds 1.5, 30.0 and "Jeanne".
    EditCopy edited = loaded;
    PropertyTable &out = *edited.table(Section::General);
    out.set(rows::general::ECHELLE, 1, Cell(QStringLiteral("1.50")));   // the same number as text
    out.set(rows::general::RANGE, 1, Cell(QStringLiteral("31")));       // a new value
    out.set(rows::general::AUTEUR, 1, Cell(QStringLiteral("Jeanne")));  // unchanged text
    // "1.50" stands for the loaded 1.5, so the number cell 1.5 returns. "31" differs from 30, so
    // it stays as text. "Jeanne" equals the loaded text and is kept as it is.
    edited.keepLoadedCells(loaded);

    EXPECT_EQ(out.cell(rows::general::ECHELLE, 1), Cell(1.5));
    EXPECT_EQ(out.cell(rows::general::RANGE, 1), Cell(QStringLiteral("31")));
    EXPECT_EQ(out.cell(rows::general::AUTEUR, 1), Cell(QStringLiteral("Jeanne")));
}
