#pragma once

#include <QString>

namespace veldrin {

// What the user is told and asked, kept apart from any window so that the logic
// runs the same in the designer, on the command line and in tests.

enum class MessageIcon { Information, Warning, Error, Question };

struct Message
{
    MessageIcon icon = MessageIcon::Information;
    QString title;
    QString text;
    QString file;   // the file the message is about, when there is one
    int line = 0;   // its line number, from 1, or 0
};

class MessageSink
{
public:
    virtual ~MessageSink() = default;
    virtual void message(const Message &message) = 0;
};

// Sends one message with its icon, title, text and (optionally) the file it is about.
inline void Tell(MessageSink &sink, MessageIcon icon, const QString &title, const QString &text,
                 const QString &file = QString())
{
    Message m;
    m.icon = icon;
    m.title = title;
    m.text = text;
    m.file = file;
    sink.message(m);
}

enum class Answer { Yes, No, Cancel, Ok };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };

class Prompter
{
public:
    virtual ~Prompter() = default;
    virtual Answer ask(const Message &question, Buttons buttons) = 0;
};

class Progress
{
public:
    virtual ~Progress() = default;
    virtual void setRange(int minimum, int maximum) = 0;
    virtual void setValue(int value) = 0;
    virtual void setText(const QString &) {}
    // Polled by long work; true stops it.
    virtual bool isCancelled() const { return false; }
};

// Sinks that do nothing, for callers that do not care.
class NullMessageSink final : public MessageSink
{
public:
    void message(const Message &) override {}
};

class NullProgress final : public Progress
{
public:
    void setRange(int, int) override {}
    void setValue(int) override {}
};

// Answers every question with a fixed answer.
class FixedPrompter final : public Prompter
{
public:
    explicit FixedPrompter(Answer answer) : m_answer(answer) {}
    Answer ask(const Message &, Buttons) override { return m_answer; }

private:
    Answer m_answer;
};

} // namespace veldrin
