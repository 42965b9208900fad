/*
 * Records one change of a SceneryDocument so it can be undone and redone. The DesignSnapshot
 * constructor copies what the ChangeScope names. deltaTo, called after the change on the same
 * document, compares that copy with the document and keeps only what differs. apply then writes
 * the before or after side back. Selection and clipboard are stored whole on both sides for every
 * scope, and the size helpers give the estimate that bytes() reports.
 */
#include "DesignSnapshot.h"

#include <algorithm>

namespace veldrin {

namespace {

// The order of SectionsState::sections; of and applyTo both index with it, so the two stay
// matched.
constexpr std::array<Section, 5> AllSections{Section::General, Section::Reference, Section::Scene, Section::Dyn2,
                                             Section::Inclure};

// An estimate: the Cell itself plus two bytes per QChar of a text cell; integer and real cells add
// nothing beyond sizeof.
std::size_t cellBytes(const Cell &c)
{
    return sizeof(Cell) + (c.isText() ? std::size_t(c.text().size()) * sizeof(QChar) : 0);
}

std::size_t tableBytes(const PropertyTable &t)
{
    std::size_t total = sizeof(PropertyTable);
    for (std::size_t i = 0; i < t.cellCount(); ++i)
        total += cellBytes(t.cellAt(i));
    return total;
}

std::size_t objectBytes(const DesignObject &o)
{
    return sizeof(DesignObject) + tableBytes(o.rows) + o.points.size() * sizeof(LocalPoint)
           + std::size_t(o.cache.detail.size()) * sizeof(QChar);
}

std::size_t sectionsBytes(const SectionsState &s)
{
    std::size_t total = sizeof(SectionsState);
    for (const PropertyTable &t : s.sections)
        total += tableBytes(t);
    for (const PropertyTable &t : s.macroLines)
        total += tableBytes(t);
    return total;
}

} // namespace

SectionsState SectionsState::of(const SceneryDocument &doc)
{
    SectionsState s;
    for (size_t i = 0; i < AllSections.size(); ++i)
        s.sections[i] = doc.section(AllSections[i]);
    s.macroLines = doc.macroLines;
    s.dyn2Present = doc.dyn2Present;
    s.inclurePresent = doc.inclurePresent;
    s.fs2000 = doc.fs2000;
    return s;
}

void SectionsState::applyTo(SceneryDocument &doc) const
{
    for (size_t i = 0; i < AllSections.size(); ++i)
        doc.section(AllSections[i]) = sections[i];
    doc.macroLines = macroLines;
    doc.dyn2Present = dyn2Present;
    doc.inclurePresent = inclurePresent;
    doc.fs2000 = fs2000;
    RefreshDerivedValues(doc);
}

// ---------------------------------------------------------------------------

DesignSnapshot::DesignSnapshot(const SceneryDocument &doc, const ChangeScope &scope)
    : m_scope(scope), m_selection(doc.selection), m_clipboard(doc.clipboard)
{
    // Only the part the scope names is copied. deltaTo relies on the rest staying empty: an empty
    // m_tables or unset m_sections means there is nothing to compare there.
    switch (scope.area) {
    case ChangeArea::Object:
        // The count lets deltaTo tell that objects were added or removed, which an object change
        // cannot express.
        m_objectCount = doc.count(scope.kind);
        if (const DesignObject *o = doc.object(scope.kind, scope.number))
            m_object = *o;
        break;
    case ChangeArea::Table:
        m_tables.resize(ObjectKindCount);
        // Every kind slot is created so KindIndex can index directly; only the scope's kind is
        // filled.
        m_tables[size_t(KindIndex(scope.kind))] = doc.objects(scope.kind);
        break;
    case ChangeArea::Sections:
        m_sections = SectionsState::of(doc);
        break;
    case ChangeArea::Everything:
        m_tables.resize(ObjectKindCount);
        for (ObjectKind kind : AllObjectKinds)
            m_tables[size_t(KindIndex(kind))] = doc.objects(kind);
        m_sections = SectionsState::of(doc);
        break;
    }
}

DesignDelta DesignSnapshot::deltaTo(const SceneryDocument &doc) const
{
    DesignDelta d;
    d.m_scope = m_scope;
    d.m_selectionBefore = m_selection;
    d.m_selectionAfter = doc.selection;
    d.m_clipboardBefore = m_clipboard;
    d.m_clipboardAfter = doc.clipboard;

    if (m_scope.area == ChangeArea::Object) {
        const DesignObject *now = doc.object(m_scope.kind, m_scope.number);
        if (doc.count(m_scope.kind) != m_objectCount || !now || !m_object) {
            // Missing both before and after with an unchanged count gives an empty, recorded
            // delta; every other case here marks it unrecorded.
            d.m_unrecorded = !(now == nullptr && !m_object && doc.count(m_scope.kind) == m_objectCount);
            return d;
        }
        const DesignObject &was = *m_object;
        // A cell-by-cell diff needs matching shapes (row count, last column, point count), so that
        // index i means the same cell on both sides.
        if (was.rows.rowCount() != now->rows.rowCount() || was.rows.lastColumn() != now->rows.lastColumn()
            || was.points.size() != now->points.size()) {
            // The object's shape changed: keep it as a one-object table change.
            d.m_tables.push_back({m_scope.kind, m_scope.number - 1, {was}, {*now}});
            return d;
        }
        DesignDelta::ObjectChange change{m_scope.kind, m_scope.number, {}, {}, was.cache, now->cache};
        for (std::size_t i = 0; i < was.rows.cellCount(); ++i)
            if (!(was.rows.cellAt(i) == now->rows.cellAt(i)))
                change.cells.push_back({quint32(i), was.rows.cellAt(i), now->rows.cellAt(i)});
        for (std::size_t i = 0; i < was.points.size(); ++i)
            if (!(was.points[i] == now->points[i]))
                change.points.push_back({quint32(i), was.points[i], now->points[i]});
        // A change that touched no cell or point leaves m_object unset, so isEmpty reports true
        // even if only the cache differed.
        if (!change.cells.empty() || !change.points.empty())
            d.m_object = std::move(change);
        return d;
    }

    for (ObjectKind kind : AllObjectKinds) {
        // m_tables is empty for Sections scope, so that scope skips every kind; Table scope
        // compares only its own kind.
        if (m_tables.empty() || (m_scope.area == ChangeArea::Table && kind != m_scope.kind))
            continue;
        const std::vector<DesignObject> &before = m_tables[size_t(KindIndex(kind))];
        const std::vector<DesignObject> &after = doc.objects(kind);
        // head counts equal objects at the front and tail equal objects at the back. The tail loop
        // stops before the part head matched, so the two never overlap. For example, before ABCD
        // and after ABXD give head 2 and tail 1, so start 2, before {C}, after {X}.
        std::size_t head = 0;
        while (head < before.size() && head < after.size() && before[head].sameContent(after[head]))
            ++head;
        std::size_t tail = 0;
        while (tail < before.size() - head && tail < after.size() - head
               && before[before.size() - 1 - tail].sameContent(after[after.size() - 1 - tail]))
            ++tail;
        if (head == before.size() && head == after.size())
            continue;
        DesignDelta::TableChange t{kind, int(head), {}, {}};
        t.before.assign(before.begin() + qsizetype(head), before.end() - qsizetype(tail));
        t.after.assign(after.begin() + qsizetype(head), after.end() - qsizetype(tail));
        d.m_tables.push_back(std::move(t));
    }
    if (m_sections) {
        SectionsState now = SectionsState::of(doc);
        // Sections are compared whole and, when they differ, stored whole on both sides.
        if (!(now == *m_sections)) {
            d.m_sectionsBefore = std::make_unique<SectionsState>(*m_sections);
            d.m_sectionsAfter = std::make_unique<SectionsState>(std::move(now));
        }
    }
    return d;
}

// ---------------------------------------------------------------------------

bool DesignDelta::isEmpty() const
{
    return !m_object && m_tables.empty() && !m_sectionsBefore;
}

void DesignDelta::apply(SceneryDocument &doc, bool forward) const
{
    // Cells and points are written only where their index is still in range, and the cache is
    // replaced whole; if the object is not found, none of it changes.
    if (m_object) {
        if (DesignObject *o = doc.object(m_object->kind, m_object->number)) {
            for (const CellChange &c : m_object->cells)
                if (c.index < o->rows.cellCount())
                    o->rows.setCellAt(c.index, forward ? c.after : c.before);
            for (const PointChange &p : m_object->points)
                if (p.index < o->points.size())
                    o->points[p.index] = forward ? p.after : p.before;
            o->cache = forward ? m_object->cacheAfter : m_object->cacheBefore;
        }
    }
    // Later tables first when going back, so that each splice finds the
    // objects it left.
    auto splice = [&](const TableChange &t) {
        const auto &from = forward ? t.before : t.after;
        const auto &to = forward ? t.after : t.before;
        // Replaces from.size() objects at start with to. Going back swaps the roles, so the
        // objects the forward splice put in are the ones taken out.
        doc.spliceObjects(t.kind, t.start, int(from.size()), to);
    };
    if (forward)
        std::for_each(m_tables.begin(), m_tables.end(), splice);
    else
        std::for_each(m_tables.rbegin(), m_tables.rend(), splice);
    // deltaTo sets m_sectionsBefore and m_sectionsAfter together, so one check covers both.
    if (m_sectionsBefore)
        (forward ? *m_sectionsAfter : *m_sectionsBefore).applyTo(doc);
    doc.selection = forward ? m_selectionAfter : m_selectionBefore;
    doc.clipboard = forward ? m_clipboardAfter : m_clipboardBefore;
    // Every apply, even of an empty delta, restores selection and clipboard and asks for a redraw.
    doc.redrawPending = true;
}

void DesignDelta::undo(SceneryDocument &doc) const { apply(doc, false); }
void DesignDelta::redo(SceneryDocument &doc) const { apply(doc, true); }

bool DesignDelta::merge(const DesignDelta &later)
{
    // Only two pure one-object deltas of the same kind and number merge; any table or section part
    // refuses.
    if (!m_object || !later.m_object || !m_tables.empty() || !later.m_tables.empty() || m_sectionsBefore
        || later.m_sectionsBefore || m_object->kind != later.m_object->kind
        || m_object->number != later.m_object->number)
        return false;
    ObjectChange &mine = *m_object;
    for (const CellChange &c : later.m_object->cells) {
        // A cell already recorded keeps its first before and takes the later after, so the merged
        // delta spans the oldest to the newest state; new indices are appended.
        auto it = std::find_if(mine.cells.begin(), mine.cells.end(), [&](const CellChange &m) { return m.index == c.index; });
        if (it != mine.cells.end())
            it->after = c.after;
        else
            mine.cells.push_back(c);
    }
    for (const PointChange &p : later.m_object->points) {
        auto it = std::find_if(mine.points.begin(), mine.points.end(), [&](const PointChange &m) { return m.index == p.index; });
        if (it != mine.points.end())
            it->after = p.after;
        else
            mine.points.push_back(p);
    }
    // The earlier before sides of cache, selection and clipboard stay; only the after sides move
    // forward.
    mine.cacheAfter = later.m_object->cacheAfter;
    m_selectionAfter = later.m_selectionAfter;
    m_clipboardAfter = later.m_clipboardAfter;
    return true;
}

std::size_t DesignDelta::bytes() const
{
    std::size_t total = sizeof(DesignDelta);
    if (m_object) {
        for (const CellChange &c : m_object->cells)
            total += cellBytes(c.before) + cellBytes(c.after) + sizeof(quint32);
        // Each PointChange counts by sizeof, and the two caches count by sizeof only, without
        // their detail text.
        total += m_object->points.size() * sizeof(PointChange) + 2 * sizeof(ObjectCache);
    }
    for (const TableChange &t : m_tables) {
        total += sizeof(TableChange);
        for (const DesignObject &o : t.before)
            total += objectBytes(o);
        for (const DesignObject &o : t.after)
            total += objectBytes(o);
    }
    if (m_sectionsBefore)
        total += sectionsBytes(*m_sectionsBefore) + sectionsBytes(*m_sectionsAfter);
    return total;
}

} // namespace veldrin
