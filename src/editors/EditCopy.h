#pragma once

// What an editor works on: a copy of one object (rows and points) or of the
// design-wide sections. The dialog changes only the copy; OK hands it to the
// session, which writes it as one change (one undo step). Cancel drops it.

#include "model/DesignSnapshot.h"
#include "model/SceneryDocument.h"

#include <QString>
#include <optional>

namespace veldrin {

class DesignSession;

class EditCopy
{
public:
    // A copy of object n of a kind (an empty object when there is none).
    static EditCopy ofObject(const SceneryDocument &doc, ObjectKind kind, int number);
    // A copy of the sections, macro lines and FS2000 values.
    static EditCopy ofSections(const SceneryDocument &doc);
    // A copy of object n together with the sections, for an editor whose
    // dialogs also edit a design-wide section (the runway's dynamic plane).
    static EditCopy ofObjectAndSections(const SceneryDocument &doc, ObjectKind kind, int number);

    bool isObject() const { return m_object.has_value(); }
    bool hasSections() const { return m_sections.has_value(); }
    ObjectKind kind() const { return m_kind; }
    int number() const { return m_number; }

    // The object's copy (isObject()).
    DesignObject &object() { return *m_object; }
    const DesignObject &object() const { return *m_object; }
    // The sections' copy (hasSections()).
    SectionsState &sections() { return *m_sections; }
    const SectionsState &sections() const { return *m_sections; }

    // The rows a field addresses: the object's rows, or one section (null
    // when the copy holds no sections).
    PropertyTable *table(std::optional<Section> section);
    const PropertyTable *table(std::optional<Section> section) const;

    // Cells that a dialog wrote back with the value they had in `loaded`
    // (the copy as the dialog opened on it) take the loaded cell again: a
    // number written back as its text stays a number, so an untouched OK
    // changes nothing.
    void keepLoadedCells(const EditCopy &loaded);

    // Whether the copy differs from the design.
    bool differsFrom(const SceneryDocument &doc) const;
    // Writes the copy into the design (the object's cache and the derived
    // values follow). No undo step: see CommitEdit.
    void writeTo(SceneryDocument &doc) const;

    // What writing the copy into the design changes.
    ChangeScope scope(const SceneryDocument &doc) const;

private:
    ObjectKind m_kind = ObjectKind::Pos;
    int m_number = 0;
    std::optional<DesignObject> m_object;
    std::optional<SectionsState> m_sections;
};

// An editor's OK: writes the copy through the session as one change, named
// `text` in the history. A copy equal to the design makes no step.
void CommitEdit(DesignSession &session, const EditCopy &copy, const QString &text = QString());

} // namespace veldrin
