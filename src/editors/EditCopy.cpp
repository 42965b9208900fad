#include "EditCopy.h"

#include "mapview/session/DesignSession.h"

namespace veldrin {

EditCopy EditCopy::ofObject(const SceneryDocument &doc, ObjectKind kind, int number)
{
    EditCopy copy;
    copy.m_kind = kind;
    copy.m_number = number;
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

PropertyTable *EditCopy::table(std::optional<Section> section)
{
    return const_cast<PropertyTable *>(std::as_const(*this).table(section));
}

const PropertyTable *EditCopy::table(std::optional<Section> section) const
{
    if (!section)
        return m_object ? &m_object->rows : nullptr;
    return m_sections ? &m_sections->sections[size_t(*section)] : nullptr;
}

bool EditCopy::differsFrom(const SceneryDocument &doc) const
{
    if (m_object) {
        const DesignObject *current = doc.object(m_kind, m_number);
        return !current || !current->sameContent(*m_object);
    }
    return !(SectionsState::of(doc) == *m_sections);
}

void EditCopy::writeTo(SceneryDocument &doc) const
{
    if (m_object) {
        DesignObject *target = doc.object(m_kind, m_number);
        if (!target)
            return;
        target->rows = m_object->rows;
        target->points = m_object->points;
        RefreshObjectCache(doc, m_kind, m_number);
    } else {
        m_sections->applyTo(doc);
        RefreshDerivedValues(doc);
    }
    doc.touch();
}

ChangeScope EditCopy::scope() const
{
    return m_object ? ChangeScope::object(m_kind, m_number) : ChangeScope::sections();
}

void CommitEdit(DesignSession &session, const EditCopy &copy, const QString &text)
{
    SceneryDocument &doc = session.document();
    if (!copy.differsFrom(doc)) {
        doc.redrawPending = true;
        return;
    }
    session.beginChange(copy.scope(), -1, text);
    copy.writeTo(doc);
    session.endChange();
}

} // namespace veldrin
