#pragma once

// Taking a change of the design back and making it again. Before a change the
// part of the design it may touch is copied (one object, one kind's table, the
// design-wide sections, or all of it); afterwards the copy and the design give
// a delta that holds only what differs: the changed cells and points of an
// object, the run of objects of a table between the unchanged objects at its
// two ends, the sections when they changed. Its memory grows with the change,
// not with the design.

#include "SceneryDocument.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

namespace veldrin {

enum class ChangeArea { Object, Table, Sections, Everything };

// What a change may touch.
struct ChangeScope
{
    ChangeArea area = ChangeArea::Everything;
    ObjectKind kind = ObjectKind::Pos;
    int number = 0;   // Object only

    static ChangeScope object(ObjectKind kind, int number) { return {ChangeArea::Object, kind, number}; }
    static ChangeScope table(ObjectKind kind) { return {ChangeArea::Table, kind, 0}; }
    static ChangeScope sections() { return {ChangeArea::Sections, ObjectKind::Pos, 0}; }
    static ChangeScope everything() { return {ChangeArea::Everything, ObjectKind::Pos, 0}; }
    bool operator==(const ChangeScope &) const = default;
};

// The design-wide values: the five sections, the macro lines and the FS2000 values.
struct SectionsState
{
    std::array<PropertyTable, 5> sections;
    std::array<PropertyTable, MaxMacroLines> macroLines;
    bool dyn2Present = false;
    bool inclurePresent = false;
    Fs2000Settings fs2000;

    static SectionsState of(const SceneryDocument &doc);
    void applyTo(SceneryDocument &doc) const;
    bool operator==(const SectionsState &) const = default;
};

class DesignDelta
{
public:
    bool isEmpty() const;
    // The delta could not be worked out (an object change that added or removed
    // objects): the change happened but cannot be taken back.
    bool unrecorded() const { return m_unrecorded; }
    // What the change touched, for the change notice.
    ChangeScope scope() const { return m_scope; }

    void undo(SceneryDocument &doc) const;
    void redo(SceneryDocument &doc) const;
    // Takes a later change of the same single object into this one; false when
    // either is not a change of one object or they touch different objects.
    bool merge(const DesignDelta &later);
    std::size_t bytes() const;

private:
    friend class DesignSnapshot;

    struct CellChange
    {
        quint32 index;
        Cell before, after;
    };
    struct PointChange
    {
        quint32 index;
        LocalPoint before, after;
    };
    // One object changed in place: its changed cells and points and its cache.
    struct ObjectChange
    {
        ObjectKind kind;
        int number;
        std::vector<CellChange> cells;
        std::vector<PointChange> points;
        ObjectCache cacheBefore, cacheAfter;
    };
    // Objects start .. start + before.size() - 1 (from 0) became `after`.
    struct TableChange
    {
        ObjectKind kind;
        int start;
        std::vector<DesignObject> before, after;
    };

    void apply(SceneryDocument &doc, bool forward) const;

    ChangeScope m_scope;
    bool m_unrecorded = false;
    std::optional<ObjectChange> m_object;
    std::vector<TableChange> m_tables;
    std::unique_ptr<SectionsState> m_sectionsBefore, m_sectionsAfter;
    Selection m_selectionBefore, m_selectionAfter;
    ObjectClipboard m_clipboardBefore, m_clipboardAfter;
};

class DesignSnapshot
{
public:
    DesignSnapshot(const SceneryDocument &doc, const ChangeScope &scope);
    // The change from the snapshot to the design as it is now.
    DesignDelta deltaTo(const SceneryDocument &doc) const;
    const ChangeScope &scope() const { return m_scope; }

private:
    ChangeScope m_scope;
    std::optional<DesignObject> m_object;
    int m_objectCount = 0;
    std::vector<std::vector<DesignObject>> m_tables;   // by kind index, for Table and Everything
    std::optional<SectionsState> m_sections;
    Selection m_selection;
    ObjectClipboard m_clipboard;
};

} // namespace veldrin
