/*
 * Keeps the applied commands in a vector. m_index counts the steps applied now, and m_clean is the
 * index that matches the saved file. Undo moves m_index down and calls undo; redo calls redo and
 * moves it up. Each change of state emits stateChanged.
 */
#include "UndoStack.h"

namespace veldrin {

UndoStack::UndoStack(QObject *parent) : QObject(parent) {}
UndoStack::~UndoStack() = default;

void UndoStack::pushApplied(std::unique_ptr<UndoCommand> command)
{
    if (!command)
        return;
    // Pushing after an undo drops the redo tail. If the saved index lay in that tail, no reachable
    // state matches the file any more.
    if (canRedo()) {
        m_commands.erase(m_commands.begin() + m_index, m_commands.end());
        if (m_clean > m_index)
            m_clean = -1;   // the saved state was among the dropped steps
    }
    UndoCommand *top = m_index > 0 ? m_commands[size_t(m_index - 1)].get() : nullptr;
    // Merging is refused at the saved index, so that index stays reachable: with m_clean and
    // m_index both 3, a same-id push becomes step 4.
    if (top && command->id() >= 0 && top->id() == command->id() && m_clean != m_index
        && top->mergeWith(*command)) {
        Q_EMIT stateChanged();
        return;
    }
    m_commands.push_back(std::move(command));
    ++m_index;
    Q_EMIT stateChanged();
}

void UndoStack::undo()
{
    if (!canUndo())
        return;
    --m_index;
    m_commands[size_t(m_index)]->undo();
    Q_EMIT stateChanged();
}

void UndoStack::redo()
{
    if (!canRedo())
        return;
    m_commands[size_t(m_index)]->redo();
    ++m_index;
    Q_EMIT stateChanged();
}

void UndoStack::setClean()
{
    m_clean = m_index;
    Q_EMIT stateChanged();
}

void UndoStack::clear()
{
    m_commands.clear();
    m_index = 0;
    m_clean = 0;
    Q_EMIT stateChanged();
}

void UndoStack::markUnsaved()
{
    m_clean = -1;
    Q_EMIT stateChanged();
}

std::size_t UndoStack::memoryBytes() const
{
    std::size_t total = 0;
    for (const auto &c : m_commands)
        total += c->bytes() + sizeof(*c);
    return total;
}

QString UndoStack::undoText() const
{
    return canUndo() ? m_commands[size_t(m_index - 1)]->text : QString();
}

QString UndoStack::redoText() const
{
    return canRedo() ? m_commands[size_t(m_index)]->text : QString();
}

} // namespace veldrin
