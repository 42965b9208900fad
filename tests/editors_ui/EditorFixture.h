#pragma once

// A session on the example airfield with the services an editor is opened
// with; the help topics asked for are recorded.

#include "DialogKit.h"

#include "SessionFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace editortest {

using namespace veldrin;

struct EditorFixture : sessiontest::SessionFixture
{
    std::vector<int> helpTopics;
    DialogServices services{.sink = sink, .prompter = prompter,
                            .help = [this](int t) { helpTopics.push_back(t); }, .paths = &paths};

    EditorFixture()
    {
        EXPECT_TRUE(session->openFromCommandLine(example()));
        session->undoStack().setClean();
        sink.messages.clear();   // what loading the example said
    }
    SceneryDocument &doc() { return session->document(); }

    // Changes the sections as one step, then counts the design as saved;
    // `steps` is the undo count after it.
    void setSections(const std::function<void(SceneryDocument &)> &change)
    {
        session->beginChange(ChangeScope::sections());
        change(doc());
        RefreshDerivedValues(doc());
        session->endChange();
        session->undoStack().setClean();
        steps = session->undoStack().count();
    }
    int steps = 0;
};

} // namespace editortest
