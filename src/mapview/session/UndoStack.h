#pragma once

// A small undo stack for changes that were already applied when they are
// pushed: the map and the editors change the design first, then hand the
// change over as a command that can take it back and make it again.

#include <QObject>
#include <QString>

#include <cstddef>
#include <memory>
#include <vector>

namespace veldrin {

class UndoCommand
{
public:
    virtual ~UndoCommand() = default;
    virtual void undo() = 0;
    virtual void redo() = 0;
    // Commands with the same id >= 0 may merge into one step.
    virtual int id() const { return -1; }
    // Takes `next` (pushed right after this one) into this command; true when merged.
    virtual bool mergeWith(const UndoCommand &next) { (void)next; return false; }
    // The memory the command holds, roughly, in bytes.
    virtual std::size_t bytes() const = 0;

    QString text;
};

class UndoStack : public QObject
{
    Q_OBJECT

public:
    explicit UndoStack(QObject *parent = nullptr);
    ~UndoStack() override;

    // Adds a change already applied; it merges into the previous step when both
    // have the same id and the previous step is not the saved state. Steps that
    // were undone are dropped.
    void pushApplied(std::unique_ptr<UndoCommand> command);

    bool canUndo() const { return m_index > 0; }
    bool canRedo() const { return m_index < int(m_commands.size()); }
    void undo();
    void redo();

    // The saved state: the design matches its file at this index (-1: never).
    bool isClean() const { return m_clean == m_index; }
    void setClean();
    // Forgets every step (a design opened, created or closed); the empty stack is clean.
    void clear();
    // The design differs from its file whatever is undone (an import into a
    // new design, a change that could not be recorded).
    void markUnsaved();

    int index() const { return m_index; }
    int count() const { return int(m_commands.size()); }
    std::size_t memoryBytes() const;
    QString undoText() const;
    QString redoText() const;

Q_SIGNALS:
    // After every push, undo, redo, setClean and clear.
    void stateChanged();

private:
    std::vector<std::unique_ptr<UndoCommand>> m_commands;
    int m_index = 0;
    int m_clean = 0;
};

} // namespace veldrin
