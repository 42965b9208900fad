// The undo stack: merging, the saved state, dropping undone steps.

#include "mapview/session/UndoStack.h"

#include <gtest/gtest.h>

using namespace veldrin;

namespace {

// Adds `step` to a counter; steps with a merge id add up into one.
struct AddCommand final : UndoCommand
{
    AddCommand(int &value, int step, int mergeId = -1) : value(value), step(step), mergeId(mergeId) {}
    void undo() override { value -= step; }
    void redo() override { value += step; }
    int id() const override { return mergeId; }
    bool mergeWith(const UndoCommand &next) override
    {
        step += static_cast<const AddCommand &>(next).step;
        return true;
    }
    std::size_t bytes() const override { return 0; }

    int &value;
    int step;
    int mergeId;
};

void apply(UndoStack &stack, int &value, int step, int id = -1)
{
    value += step;
    stack.pushApplied(std::make_unique<AddCommand>(value, step, id));
}

} // namespace

TEST(UndoStack, MergesStepsWithTheSameIdButNotAcrossTheSavedState)
{
    UndoStack stack;
    int value = 0;
    apply(stack, value, 1, 7);
    apply(stack, value, 2, 7);
    EXPECT_EQ(stack.count(), 1);
    stack.setClean();
    apply(stack, value, 4, 7);   // the saved state sits between the two
    EXPECT_EQ(stack.count(), 2);
    EXPECT_FALSE(stack.isClean());
    stack.undo();
    EXPECT_EQ(value, 3);
    EXPECT_TRUE(stack.isClean());
    stack.undo();
    EXPECT_EQ(value, 0);
    EXPECT_FALSE(stack.isClean());
}

TEST(UndoStack, APushAfterUndoDropsTheUndoneStepsAndASavedStateAmongThem)
{
    UndoStack stack;
    int value = 0;
    apply(stack, value, 1);
    apply(stack, value, 10);
    stack.setClean();
    stack.undo();
    apply(stack, value, 100);
    EXPECT_EQ(value, 101);
    EXPECT_FALSE(stack.canRedo());
    EXPECT_EQ(stack.count(), 2);
    // The saved state can no longer be reached.
    stack.undo();
    stack.undo();
    EXPECT_FALSE(stack.isClean());
    stack.redo();
    stack.redo();
    EXPECT_EQ(value, 101);
    EXPECT_FALSE(stack.isClean());
}
