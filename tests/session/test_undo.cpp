// Undo and redo of every change the map and the Edit commands make, and the
// Modified flag following the undo stack.

#include "SessionFixture.h"

#include "mapview/ViewTransform.h"

#include <gtest/gtest.h>

using namespace sessiontest;

namespace {

// Reads POSX and POSY from column 1 of object n, which are the object's local map coordinates.
QPointF positionOf(DesignSession &s, ObjectKind kind, int n)
{
    return {s.document().cell(kind, n, rows::POSX, 1).number(), s.document().cell(kind, n, rows::POSY, 1).number()};
}

// Maps local coordinates to screen pixels through the view's current transform, so clicks land on
// the object whatever the zoom or pan.
QPointF pixelOf(DesignSession &s, QPointF local)
{
    return LocalToScreen(s.map().view, local);
}

// Press and release at one point with no move between them: a plain click, which selects without
// dragging.
void click(MapView &map, QPointF at, int button = LeftButton)
{
    map.mousePress({button, NoModifier, at});
    map.mouseRelease({button, NoModifier, at});
}

// Opens the example design and sets the zoom and the flag before centering, so the same local
// point gives the same pixel in every test.
struct OpenAirfield : SessionFixture
{
    OpenAirfield()
    {
        path = example();
        EXPECT_TRUE(session->openFromCommandLine(path));
        session->map().view.ZoomFactor = 1;
        session->map().view.PanArrowFlag = false;
        session->map().centerView();
    }
    QString path;
};

} // namespace

TEST(Undo, ADragIsOneStepAndUndoingBackToTheSavedStateClearsModified)
{
    OpenAirfield f;
    MapView &map = f.session->map();
    const QPointF start = positionOf(*f.session, ObjectKind::Bat, 1);
    const QPointF at = pixelOf(*f.session, start);
    // The click selects building 1 first. The drag below is a separate press, moves and release.
    click(map, at);
    ASSERT_EQ(f.session->document().selection.selected(ObjectKind::Bat), 1);

    map.mousePress({LeftButton, NoModifier, at});
    // Five moves in steps of (6, 4) pixels end at (30, 20), the release point. They are many
    // moves, but the stack must still hold only one step.
    for (int step = 1; step <= 5; ++step)
        map.mouseMove({LeftButton, NoModifier, at + QPointF(step * 6, step * 4)});
    map.mouseRelease({LeftButton, NoModifier, at + QPointF(30, 20)});
    const QPointF moved = positionOf(*f.session, ObjectKind::Bat, 1);
    ASSERT_NE(moved, start);
    EXPECT_EQ(f.session->undoStack().count(), 1);
    EXPECT_TRUE(f.session->isModified());

    // The undo returns the design to its opened state, so Modified clears.
    f.session->undo();
    EXPECT_EQ(positionOf(*f.session, ObjectKind::Bat, 1), start);
    EXPECT_FALSE(f.session->isModified());
    f.session->redo();
    EXPECT_EQ(positionOf(*f.session, ObjectKind::Bat, 1), moved);
    EXPECT_TRUE(f.session->isModified());

    // Saved, then undone: the design differs from its file again.
    ASSERT_EQ(f.session->save(), SaveOutcome::Saved);
    // Saving marks the current stack position as the saved state.
    EXPECT_FALSE(f.session->isModified());
    // Undoing past the saved state sets Modified again.
    f.session->undo();
    EXPECT_TRUE(f.session->isModified());
}

TEST(Undo, RepeatedKeyStepsAndTurnsOfOneObjectMergeButNotAcrossObjects)
{
    OpenAirfield f;
    MapView &map = f.session->map();
    const QPointF start = positionOf(*f.session, ObjectKind::Bat, 1);
    // The heading is kept so the rotations can be checked as undone later.
    const double heading = f.session->document().cell(ObjectKind::Bat, 1, rows::bat::ORIENTATION, 1).number();
    click(map, pixelOf(*f.session, start));
    for (int i = 0; i < 4; ++i)
        map.keyPress({MapKey::Right, ShiftModifier, {}});
    EXPECT_EQ(f.session->undoStack().count(), 1);
    // The three rotations merge into one second step, separate from the key steps.
    for (int i = 0; i < 3; ++i)
        map.rotateSelection(true);
    EXPECT_EQ(f.session->undoStack().count(), 2);
    EXPECT_DOUBLE_EQ(positionOf(*f.session, ObjectKind::Bat, 1).x(), start.x() + 4.0);

    // Selecting building 2 and stepping it Up must open a third step, not merge into building 1's
    // steps.
    click(map, pixelOf(*f.session, positionOf(*f.session, ObjectKind::Bat, 2)));
    ASSERT_EQ(f.session->document().selection.selected(ObjectKind::Bat), 2);
    map.keyPress({MapKey::Up, ShiftModifier, {}});
    EXPECT_EQ(f.session->undoStack().count(), 3);

    // The first two undos revert building 2's step and building 1's rotation. The third undo
    // reverts the key steps and reaches the opened state.
    f.session->undo();
    f.session->undo();
    EXPECT_DOUBLE_EQ(f.session->document().cell(ObjectKind::Bat, 1, rows::bat::ORIENTATION, 1).number(), heading);
    f.session->undo();
    EXPECT_EQ(positionOf(*f.session, ObjectKind::Bat, 1), start);
    EXPECT_FALSE(f.session->isModified());
}

TEST(Undo, DeleteThenUndoRestoresTheObjectAtItsNumber)
{
    OpenAirfield f;
    SceneryDocument &doc = f.session->document();
    const int count = doc.count(ObjectKind::Bat);
    // The comments of objects 2 and 3 are kept to watch the renumbering.
    const QString second = doc.cell(ObjectKind::Bat, 2, rows::bat::COMMENT, 1).text();
    const QString third = doc.cell(ObjectKind::Bat, 3, rows::bat::COMMENT, 1).text();
    click(f.session->map(), pixelOf(*f.session, positionOf(*f.session, ObjectKind::Bat, 2)));
    // The queued Yes answers the delete confirmation.
    f.prompter.answers = {Answer::Yes};
    f.session->map().keyPress({MapKey::Delete, NoModifier, {}});
    ASSERT_EQ(doc.count(ObjectKind::Bat), count - 1);
    // Deleting object 2 shifts object 3 down to number 2.
    EXPECT_EQ(doc.cell(ObjectKind::Bat, 2, rows::bat::COMMENT, 1).text(), third);

    f.session->undo();
    ASSERT_EQ(doc.count(ObjectKind::Bat), count);
    // The undo puts the object back at number 2, moves the old object 3 back to 3, and selects
    // number 2 again.
    EXPECT_EQ(doc.cell(ObjectKind::Bat, 2, rows::bat::COMMENT, 1).text(), second);
    EXPECT_EQ(doc.cell(ObjectKind::Bat, 3, rows::bat::COMMENT, 1).text(), third);
    EXPECT_EQ(doc.selection.selected(ObjectKind::Bat), 2);
    EXPECT_FALSE(f.session->isModified());
    f.session->redo();
    EXPECT_EQ(doc.count(ObjectKind::Bat), count - 1);

    // A refused deletion is no step at all.
    f.session->undo();
    // The undo on the line above restored the deleted object, so object 1 is selected with the
    // full count.
    click(f.session->map(), pixelOf(*f.session, positionOf(*f.session, ObjectKind::Bat, 1)));
    f.prompter.answers = {Answer::No};
    // The stack index is compared before and after: if a step were pushed, the index would move.
    const int steps = f.session->undoStack().index();
    f.session->map().keyPress({MapKey::Delete, NoModifier, {}});
    EXPECT_EQ(f.session->undoStack().index(), steps);
}

TEST(Undo, PasteAndCreationAreStepsThatUndoRemoves)
{
    OpenAirfield f;
    SceneryDocument &doc = f.session->document();
    const int count = doc.count(ObjectKind::Bat);
    click(f.session->map(), pixelOf(*f.session, positionOf(*f.session, ObjectKind::Bat, 1)));
    f.session->map().copySelection();
    // The paste appends the copy as object count + 1, placed at (0, 0).
    f.session->pasteAtReference();
    ASSERT_EQ(doc.count(ObjectKind::Bat), count + 1);
    EXPECT_EQ(positionOf(*f.session, ObjectKind::Bat, count + 1), QPointF(0, 0));

    // Created from the pop-up menu, confirmed with its defaults.
    MapView &map = f.session->map();
    const int roads = doc.count(ObjectKind::Rte);
    // A right click at pixel (300, 300) opens the pop-up menu whose command creates the road.
    click(map, QPointF(300, 300), RightButton);
    map.runPopupCommand(PopupCommand::CreateRoad);
    ASSERT_EQ(doc.count(ObjectKind::Rte), roads + 1);
    // Creation mode must be over once the road is confirmed.
    EXPECT_FALSE(doc.selection.creating);
    EXPECT_EQ(f.session->undoStack().count(), 2);

    // The undos run in reverse order: the road goes first, then the pasted building.
    f.session->undo();
    EXPECT_EQ(doc.count(ObjectKind::Rte), roads);
    f.session->undo();
    EXPECT_EQ(doc.count(ObjectKind::Bat), count);
    EXPECT_FALSE(f.session->isModified());
}

TEST(Undo, AnImportIntoTheOpenDesignIsOneStep)
{
    OpenAirfield f;
    SceneryDocument &doc = f.session->document();
    // The general COMMENT1 is kept to show that the import overwrites it.
    const QString comment = doc.general().text(rows::general::COMMENT1, 1);
    const int runways = doc.count(ObjectKind::Pis);
    const QString source = f.dir.filePath(QStringLiteral("more.tvx"));
    // The example airfield as the generator writes it.
    ASSERT_TRUE(testsupport::writeFileBytes(source, testsupport::readFileBytes(testsupport::sourcePath(QStringLiteral("tests/session/data/airfield.tvx")))));
    f.prompter.answers = {Answer::No};   // merge into the open design
    // The import adds runways and replaces the general comment, all in one undo step.
    f.session->importSourceFile(source);
    EXPECT_GT(doc.count(ObjectKind::Pis), runways);
    EXPECT_NE(doc.general().text(rows::general::COMMENT1, 1), comment);
    EXPECT_EQ(f.session->undoStack().count(), 1);

    // The one undo reverts both the added runways and the general comment.
    f.session->undo();
    EXPECT_EQ(doc.count(ObjectKind::Pis), runways);
    EXPECT_EQ(doc.general().text(rows::general::COMMENT1, 1), comment);
    EXPECT_FALSE(f.session->isModified());
}
