/*
 * Builds editor copies of one object, of the sections, or of both, and writes them back into the
 * document. A dialog edits a copy through table(). keepLoadedCells restores loaded cells whose
 * value only changed form, so differsFrom finds no change after an untouched OK. CommitEdit tests
 * differsFrom, opens a session change with the copy's scope, writes the copy and closes the
 * change.
 */
#include "EditCopy.h"

#include "mapview/session/DesignSession.h"
#include "model/Numbers.h"

namespace veldrin {

EditCopy EditCopy::ofObject(const SceneryDocument &doc, ObjectKind kind, int number)
{
    EditCopy copy;
    copy.m_kind = kind;
    copy.m_number = number;
    // A missing object still gives an object copy, so isObject() holds and table() returns its
    // empty rows.
    if (const DesignObject *object = doc.object(kind, number))
        copy.m_object = *object;
    else
        copy.m_object = DesignObject();
    return copy;
}

EditCopy EditCopy::ofSections(const SceneryDocument &doc)
{
    EditCopy copy;
    copy.m_sections = SectionsState::of(doc);
    return copy;
}

EditCopy EditCopy::ofObjectAndSections(const SceneryDocument &doc, ObjectKind kind, int number)
{
    EditCopy copy = ofObject(doc, kind, number);
    copy.m_sections = SectionsState::of(doc);
    return copy;
}

PropertyTable *EditCopy::table(std::optional<Section> section)
{
    return const_cast<PropertyTable *>(std::as_const(*this).table(section));
}

const PropertyTable *EditCopy::table(std::optional<Section> section) const
{
    // No section means the object's rows; a section indexes the sections array by its enum value.
    // Either form returns null when the copy lacks that part.
    if (!section)
        return m_object ? &m_object->rows : nullptr;
    return m_sections ? &m_sections->sections[size_t(*section)] : nullptr;
}

namespace {

bool objectDiffers(const SceneryDocument &doc, ObjectKind kind, int number, const DesignObject &copy)
{
    const DesignObject *current = doc.object(kind, number);
    return !current || !current->sameContent(copy);
}

// Whether `now` holds the value of `was` in another form: the same text, or
// a numeric text of the same number.
bool sameValue(const Cell &was, const Cell &now)
{
    if (was == now)
        return false;
    if (now.text() == was.text())
        return true;
    // A numeric text is accepted back as a loaded number even when the texts differ: text "12.0"
    // written over number 12 takes the number 12 again.
    return !was.isText() && now.isText() && IsNumericText(now.text()) && was.number() == now.number();
}

void keepLoaded(const PropertyTable &loaded, PropertyTable &table)
{
    // Cells are paired by position, so tables with different cell counts are left as written.
    if (loaded.cellCount() != table.cellCount())
        return;
    for (size_t i = 0; i < table.cellCount(); ++i)
        if (sameValue(loaded.cellAt(i), table.cellAt(i)))
            table.setCellAt(i, loaded.cellAt(i));
}

} // namespace

void EditCopy::keepLoadedCells(const EditCopy &loaded)
{
    if (m_object && loaded.m_object)
        keepLoaded(loaded.m_object->rows, m_object->rows);
    if (m_sections && loaded.m_sections) {
        for (size_t s = 0; s < m_sections->sections.size(); ++s)
            keepLoaded(loaded.m_sections->sections[s], m_sections->sections[s]);
        for (size_t m = 0; m < m_sections->macroLines.size(); ++m)
            keepLoaded(loaded.m_sections->macroLines[m], m_sections->macroLines[m]);
    }
}

bool EditCopy::differsFrom(const SceneryDocument &doc) const
{
    if (m_object && objectDiffers(doc, m_kind, m_number, *m_object))
        return true;
    return m_sections && !(SectionsState::of(doc) == *m_sections);
}

void EditCopy::writeTo(SceneryDocument &doc) const
{
    if (m_object) {
        DesignObject *target = doc.object(m_kind, m_number);
        // An object number with no object in the document writes nothing, not even the sections,
        // and skips touch.
        if (!target)
            return;
        target->rows = m_object->rows;
        target->points = m_object->points;
        RefreshObjectCache(doc, m_kind, m_number);
    }
    // Sections are applied only when they differ, so derived values are recomputed only then.
    if (m_sections && !(SectionsState::of(doc) == *m_sections)) {
        m_sections->applyTo(doc);
        RefreshDerivedValues(doc);
    }
    doc.touch();
}

ChangeScope EditCopy::scope(const SceneryDocument &doc) const
{
    const bool sectionsChange = m_sections && !(SectionsState::of(doc) == *m_sections);
    // A copy without an object is a sections copy.
    if (!m_object)
        return ChangeScope::sections();
    if (!sectionsChange)
        return ChangeScope::object(m_kind, m_number);
    // With both parts, a changed object widens the scope to everything; otherwise only the
    // sections change.
    return objectDiffers(doc, m_kind, m_number, *m_object) ? ChangeScope::everything() : ChangeScope::sections();
}

void CommitEdit(DesignSession &session, const EditCopy &copy, const QString &text)
{
    SceneryDocument &doc = session.document();
    // An unchanged copy makes no undo step but still asks for a redraw.
    if (!copy.differsFrom(doc)) {
        doc.redrawPending = true;
        return;
    }
    // The scope is taken before writeTo, while the document still holds the old values it compares
    // against.
    session.beginChange(copy.scope(doc), -1, text);
    copy.writeTo(doc);
    session.endChange();
}

} // namespace veldrin
