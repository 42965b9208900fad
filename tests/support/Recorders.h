#pragma once

// Message sinks and prompters that record what the user would have been told and
// asked, for tests of the designer's libraries.

#include "model/Interaction.h"

#include <QStringList>
#include <deque>
#include <vector>

namespace testsupport {

class RecordingSink final : public veldrin::MessageSink
{
public:
    void message(const veldrin::Message &m) override { messages.push_back(m); }
    QStringList texts() const
    {
        QStringList out;
        for (const auto &m : messages)
            out << m.text;
        return out;
    }
    // The first line of each message (what follows says why).
    QStringList headlines() const
    {
        QStringList out;
        for (const auto &m : messages)
            out << m.text.section(u'\n', 0, 0);
        return out;
    }
    std::vector<veldrin::Message> messages;
};

// Answers questions from a queue (then a default), recording each question.
class ScriptedPrompter final : public veldrin::Prompter
{
public:
    explicit ScriptedPrompter(veldrin::Answer fallback = veldrin::Answer::Yes) : fallback(fallback) {}
    veldrin::Answer ask(const veldrin::Message &q, veldrin::Buttons) override
    {
        questions.push_back(q);
        if (answers.empty())
            return fallback;
        const veldrin::Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    std::deque<veldrin::Answer> answers;
    veldrin::Answer fallback;
    std::vector<veldrin::Message> questions;
};

} // namespace testsupport
