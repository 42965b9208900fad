#pragma once

#include "model/Interaction.h"

#include <QPointer>
#include <QWidget>

namespace veldrin {

// The window's message boxes: every message and question of the designer's
// libraries is shown here, over the given window.
class WidgetMessages final : public MessageSink, public Prompter
{
public:
    explicit WidgetMessages(QWidget *parent = nullptr) : m_parent(parent) {}
    void setParentWidget(QWidget *parent) { m_parent = parent; }

    void message(const Message &message) override;
    Answer ask(const Message &question, Buttons buttons) override;

private:
    QPointer<QWidget> m_parent;
};

} // namespace veldrin
