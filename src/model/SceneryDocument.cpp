/*
 * Holds a scenery design and the edits made to it: five section tables, VISUEL macro lines,
 * per-kind lists of objects numbered from 1, a selection and a clipboard. appendObject lays out a
 * new object's grid and key texts; CreateObject and PasteObject then fill in its values, select it
 * and mark the document touched. CompleteDefaults writes key texts, fills empty defaults, converts
 * legacy placements and refreshes each object's cache. It refreshes the derived scale and
 * reference before the object loop, because the conversions read them. Removing an object shifts
 * later numbers down by one, so polygon base references and the clipboard number are adjusted
 * after a deletion.
 */
#include "SceneryDocument.h"

#include "Catalogue.h"
#include "Geo.h"
#include "Numbers.h"
#include "Units.h"
#include "Version.h"

#include <algorithm>
#include <cmath>

namespace veldrin {

namespace {

constexpr double DegreesToRadians = 0.017453292522222223;

// Sized by gridRows, which may exceed the layout's rows, so trailing rows exist but are never
// written by the layout helpers.
PropertyTable newTable(ObjectKind kind)
{
    const KindTable &layout = KindTableOf(kind);
    return PropertyTable(layout.gridRows, layout.lastColumn);
}

// A section table has exactly one row per layout entry.
PropertyTable newTable(Section section)
{
    const SectionTable &layout = KindTableOf(section);
    return PropertyTable(int(layout.rows.size()), layout.lastColumn);
}

// Only meaningful for Pol and Rte; every other kind falls to the road's MAX row, so callers check
// HasPoints first.
int maxRow(ObjectKind kind)
{
    return kind == ObjectKind::Pol ? rows::pol::MAX : rows::rte::MAX;
}

Message errorBox(const QString &text, MessageIcon icon = MessageIcon::Error)
{
    Message m;
    m.icon = icon;
    m.title = ErrorTitle();
    m.text = text;
    return m;
}

// A cell counts as unset when it is empty or when its number() is 0.0.
bool cellIsZeroOrEmpty(const Cell &c)
{
    return c.isEmpty() || c.number() == 0.0;
}

// Column 3 of a polygon's ALTITUDE row holds a polygon number. Once polygon `deleted` is gone,
// references to it are emptied and higher ones drop by one. Example: deleting 4 empties a 4 and
// turns a 7 into 6.
void shiftPolygonBases(SceneryDocument &doc, int deleted)
{
    using namespace rows::pol;
    for (int n = 1; n <= doc.count(ObjectKind::Pol); ++n) {
        DesignObject *o = doc.object(ObjectKind::Pol, n);
        const Cell &base = o->rows.cell(ALTITUDE, 3);
        if (base.isEmpty())
            continue;
        const double b = base.number();
        if (b == deleted)
            o->rows.set(ALTITUDE, 3, Cell());
        else if (b > deleted)
            o->rows.set(ALTITUDE, 3, Cell(qint64(b) - 1));
    }
}

void completeSection(SceneryDocument &doc, Section s)
{
    const SectionTable &layout = KindTableOf(s);
    PropertyTable &t = doc.section(s);
    WriteKeyTexts(t, layout.rows);
    // DYN2 gets its key texts even when absent, but its defaults are filled only when dyn2Present,
    // so an absent section keeps no values.
    if (s == Section::Dyn2 && !doc.dyn2Present)
        return;
    FillEmptyDefaults(t, layout.rows);
}

// Legacy placement of ATIS, VOR and NDB by bearing and distance from the reference.
void convertBearingDistance(SceneryDocument &doc, ObjectKind kind, int n)
{
    DesignObject *o = doc.object(kind, n);
    // Converts only while POSX is empty, so an object already placed in metres is left alone and a
    // second pass does nothing.
    if (!o || !o->rows.cell(rows::POSX, 1).isEmpty())
        return;
    constexpr int ANGLE = 3, DISTANCE = 4;  // the same rows in ATIS, VOR and NDB
    const double a = o->rows.number(ANGLE, 1);
    const double d = ToMetres(o->rows.cell(DISTANCE, 1), o->rows.cell(DISTANCE, 2));
    const double s = doc.derived.scale;
    // The +180 and the minus signs cancel, so x = floor(sin a · d · s) and y = floor(cos a · d ·
    // s). Bearing 0 points along +y and bearing 90 along +x; bearing 90 at 100 m with scale 2
    // gives x = 200.
    const double x = std::floor(-std::sin((a + 180.0) * DegreesToRadians) * d * s);
    const double y = std::floor(-std::cos((a + 180.0) * DegreesToRadians) * d * s);
    // Adding 0.0 turns a negative zero coming from floor into plain 0.
    o->rows.set(rows::POSX, 1, Cell(x + 0.0));
    o->rows.set(rows::POSY, 1, Cell(y + 0.0));
    // The angle and distance are emptied with their unit columns, so the position rows become the
    // only placement left.
    for (int c = 1; c <= 2; ++c) {
        o->rows.set(ANGLE, c, Cell());
        o->rows.set(DISTANCE, c, Cell());
    }
}

// Legacy initial positions placed by latitude and longitude: the position in metres
// is taken from those rows, which are then emptied. A position without them keeps
// its rows as they are.
void convertGeographicPosition(SceneryDocument &doc, int n, const ReferencePoint &reference)
{
    using namespace rows::pos;
    DesignObject *o = doc.object(ObjectKind::Pos, n);
    // Needs an empty POSX and a non-empty LATITUDE; otherwise the position keeps its rows.
    if (!o || !o->rows.cell(rows::POSX, 1).isEmpty() || o->rows.cell(LATITUDE, 1).isEmpty())
        return;
    ReferenceRow lat, lon;
    // Columns 1 to 7 go into slots 0 to 6 of the ReferenceRow arrays.
    for (int c = 1; c <= 7; ++c) {
        lat[size_t(c - 1)] = o->rows.cell(LATITUDE, c);
        lon[size_t(c - 1)] = o->rows.cell(LONGITUDE, c);
    }
    // The object's latitude and longitude are resolved with the design's scale, then projected to
    // local metres around the design reference that CompleteDefaults has just computed.
    const ReferencePoint at = ComputeReferencePoint(lat, lon, reference.scale);
    const LocalPoint p = GeoToLocal(at.latitude, at.longitude, reference);
    o->rows.set(rows::POSX, 1, Cell(p.x));
    o->rows.set(rows::POSY, 1, Cell(p.y));
    for (int c = 1; c <= 7; ++c) {
        o->rows.set(LATITUDE, c, Cell());
        o->rows.set(LONGITUDE, c, Cell());
    }
}

void completePolygon(SceneryDocument &doc, int n)
{
    using namespace rows::pol;
    PropertyTable &t = doc.object(ObjectKind::Pol, n)->rows;
    // A polygon with a texture but a zero or empty texture column 2 gets 1 there.
    if (!t.cell(TEXTURE, 1).isEmpty() && t.number(TEXTURE, 2) == 0.0)
        t.set(TEXTURE, 2, Cell(qint64(1)));
    // The altitude is floored to a whole number. A zero altitude sets the unit column to KM;
    // otherwise an empty column 3 gets n + 1, e.g. polygon 4 gets 5.
    const double altitude = std::floor(t.number(ALTITUDE, 1));
    t.set(ALTITUDE, 1, Cell(qint64(altitude)));
    if (altitude == 0.0)
        t.set(ALTITUDE, 2, Cell("KM"));
    else if (t.cell(ALTITUDE, 3).isEmpty())
        t.set(ALTITUDE, 3, Cell(qint64(n + 1)));
}

void completeRunway(SceneryDocument &doc, int n)
{
    using namespace rows::pis;
    PropertyTable &t = doc.object(ObjectKind::Pis, n)->rows;
    // Length and width are floored to whole numbers, and empty cells stay empty.
    for (int row : {LONGUEUR, LARGEUR})
        if (!t.cell(row, 1).isEmpty())
            t.set(row, 1, Cell(qint64(std::floor(t.number(row, 1)))));
    // An ILS range of 0 or nothing becomes the text "10" with unit NM.
    for (int row : {ILSDEBUTRANGE, ILSFINRANGE})
        if (cellIsZeroOrEmpty(t.cell(row, 1))) {
            t.set(row, 1, Cell("10"));
            t.set(row, 2, Cell("NM"));
        }
}

} // namespace

// ---------------------------------------------------------------------------
// SceneryDocument

SceneryDocument::SceneryDocument()
{
    // Each section table is sized from its layout; each macro line is a one-row table of columns 0
    // to MacroLineLastColumn.
    for (Section s : {Section::General, Section::Reference, Section::Scene, Section::Dyn2, Section::Inclure})
        m_sections[size_t(s)] = newTable(s);
    for (PropertyTable &line : macroLines)
        line = PropertyTable(1, MacroLineLastColumn);
}

int SceneryDocument::macroLineCount() const
{
    // The INCLURE MAX value is clamped to 0..MaxMacroLines: 55 gives 40, 2.7 gives 2, and
    // negative, empty or NaN values give 0 because !(n > 0) catches NaN.
    const double n = inclure().number(rows::inclure::MAX, 1);
    if (!(n > 0))
        return 0;
    return n > MaxMacroLines ? MaxMacroLines : int(n);
}

DesignObject *SceneryDocument::object(ObjectKind kind, int n)
{
    // Numbers run from 1; anything outside the list gives nullptr, which every caller here checks.
    auto &list = m_objects[size_t(KindIndex(kind))];
    if (n < 1 || n > int(list.size()))
        return nullptr;
    return &list[size_t(n - 1)];
}

const DesignObject *SceneryDocument::object(ObjectKind kind, int n) const
{
    // The const overload reuses the non-const lookup, which changes nothing.
    return const_cast<SceneryDocument *>(this)->object(kind, n);
}

const Cell &SceneryDocument::cell(ObjectKind kind, int n, int row, int column) const
{
    static const Cell empty;
    const DesignObject *o = object(kind, n);
    // A missing object reads as a static empty cell, so callers can read without checking the
    // number.
    return o ? o->rows.cell(row, column) : empty;
}

bool SceneryDocument::setCell(ObjectKind kind, int n, int row, int column, const Cell &value)
{
    DesignObject *o = object(kind, n);
    // The document is touched only when the object exists and the cell lies inside its grid.
    if (!o || !o->rows.set(row, column, value))
        return false;
    touch();
    return true;
}

int SceneryDocument::pointCount(ObjectKind kind, int n) const
{
    const DesignObject *o = object(kind, n);
    if (!o || !HasPoints(kind))
        return 0;
    // Points in use are the MAX row value capped by the slot vector. MAX 250 with 200 slots gives
    // 200, and a MAX of 0, empty or NaN gives 0.
    const double max = o->rows.number(maxRow(kind), 1);
    if (!(max > 0))
        return 0;
    return int(std::min<double>(max, double(o->points.size())));
}

LocalPoint SceneryDocument::point(ObjectKind kind, int n, int p) const
{
    const DesignObject *o = object(kind, n);
    // Bounds are the whole slot vector, not pointCount, so unused slots can still be read.
    if (!o || p < 1 || p > int(o->points.size()))
        return {};
    return o->points[size_t(p - 1)];
}

bool SceneryDocument::setPoint(ObjectKind kind, int n, int p, const LocalPoint &value)
{
    DesignObject *o = object(kind, n);
    if (!o || p < 1 || p > int(o->points.size()))
        return false;
    o->points[size_t(p - 1)] = value;
    touch();
    return true;
}

int SceneryDocument::appendObject(ObjectKind kind)
{
    // Returns 0 when the kind's table is full; otherwise the new object's number.
    if (isFull(kind))
        return 0;
    auto &list = m_objects[size_t(KindIndex(kind))];
    DesignObject o;
    o.rows = newTable(kind);
    // Only the column-0 key texts are written here. CreateObject adds creation defaults, and
    // PasteObject overwrites the whole object.
    WriteKeyTexts(o.rows, KindTableOf(kind).rows);
    // Point kinds get all MaxPoints slots up front; the MAX row decides how many are in use.
    if (HasPoints(kind))
        o.points.resize(MaxPoints);
    list.push_back(std::move(o));
    return int(list.size());
}

void SceneryDocument::removeObject(ObjectKind kind, int n)
{
    auto &list = m_objects[size_t(KindIndex(kind))];
    if (n < 1 || n > int(list.size()))
        return;
    // Erasing shifts every later object down one number without touching the document; callers
    // holding numbers must adjust them.
    list.erase(list.begin() + (n - 1));
}

void SceneryDocument::spliceObjects(ObjectKind kind, int start, int removed, const std::vector<DesignObject> &inserted)
{
    auto &list = m_objects[size_t(KindIndex(kind))];
    // start is a 0-based index here, clamped to the list, and removed shrinks to what follows it.
    // Example: with 5 objects, start 4 and removed 3 erase one object.
    start = std::clamp(start, 0, int(list.size()));
    removed = std::clamp(removed, 0, int(list.size()) - start);
    list.erase(list.begin() + start, list.begin() + start + removed);
    list.insert(list.begin() + start, inserted.begin(), inserted.end());
}

// ---------------------------------------------------------------------------
// Whole-document operations

void ClearDocument(SceneryDocument &doc)
{
    for (Section s : {Section::General, Section::Reference, Section::Scene, Section::Dyn2, Section::Inclure})
        doc.section(s).clear();
    // Only cells written since the last clear are reset, so clearing the fixed tables is cheap.
    for (PropertyTable &line : doc.macroLines)
        line.clear();
    // Removing from the end means no object is shifted during the loop.
    for (ObjectKind kind : AllObjectKinds)
        while (doc.count(kind) > 0)
            doc.removeObject(kind, doc.count(kind));
    doc.fs2000.reset();
    doc.dyn2Present = false;
    doc.inclurePresent = false;
    // An explicit 0 in MAX makes macroLineCount 0 for the empty design.
    doc.inclure().set(rows::inclure::MAX, 1, Cell(qint64(0)));
    doc.footprints.clear();
    doc.selection = Selection();
    doc.clipboard = ObjectClipboard();
    // Defaults are completed with a sink that drops every message.
    NullMessageSink quiet;
    CompleteDefaults(doc, quiet);
    doc.redrawPending = true;
}

void RefreshDerivedValues(SceneryDocument &doc)
{
    const PropertyTable &g = doc.general();
    const Cell &scale = g.cell(rows::general::ECHELLE, 1);
    // An empty scale counts as 1; a zero scale gives inverseScale 0 instead of dividing by zero.
    // Example: ECHELLE 4 gives inverseScale 0.25.
    doc.derived.scale = scale.isEmpty() ? 1.0 : scale.number();
    doc.derived.inverseScale = doc.derived.scale != 0.0 ? 1.0 / doc.derived.scale : 0.0;
    doc.derived.magneticVariation = doc.scene().number(rows::scene::CORMAG, 1);
    // The airport elevation is kept as formatted text of its value in metres.
    doc.derived.airportElevationMetres = FormatNumber(
        ToMetres(doc.scene().cell(rows::scene::ALTITUDE, 1), doc.scene().cell(rows::scene::ALTITUDE, 2)));
    // The reference comes last because ComputeReferencePoint uses the scale just set.
    RefreshReference(doc);
}

void RefreshReference(SceneryDocument &doc)
{
    doc.derived.reference = ComputeReferencePoint(doc.reference(), doc.derived.scale);
}

void RefreshObjectCache(SceneryDocument &doc, ObjectKind kind, int n)
{
    DesignObject *o = doc.object(kind, n);
    // Kinds with a cache all get their position; the switch adds sizes only for Bat, Pis and P3d,
    // and a runway's height, altitude and detail keep their earlier values.
    if (!o || !HasCache(kind))
        return;
    const PropertyTable &t = o->rows;
    ObjectCache &c = o->cache;
    c.posX = t.number(rows::POSX, 1);
    c.posY = t.number(rows::POSY, 1);
    switch (kind) {
    case ObjectKind::Bat:
        c.length = t.number(rows::bat::LONGUEUR, 1);
        c.width = t.number(rows::bat::LARGEUR, 1);
        c.height = t.number(rows::bat::HAUTEUR, 1);
        c.heading = t.number(rows::bat::ORIENTATION, 1);
        c.altitude = t.number(rows::bat::ALTITUDE, 1);
        c.detail = t.text(rows::bat::DETAIL, 1);
        break;
    case ObjectKind::Pis:
        c.length = t.number(rows::pis::LONGUEUR, 1);
        c.width = t.number(rows::pis::LARGEUR, 1);
        c.heading = t.number(rows::pis::CAP, 1);
        break;
    case ObjectKind::P3d:
        c.length = t.number(rows::p3d::LONGUEUR, 1);
        c.width = t.number(rows::p3d::LARGEUR, 1);
        c.height = t.number(rows::p3d::HAUTEUR, 1);
        c.heading = t.number(rows::p3d::ORIENTATION, 1);
        c.altitude = t.number(rows::p3d::ALTITUDE, 1);
        c.detail = t.text(rows::p3d::DETAIL, 1);
        break;
    default:
        break;
    }
}

void CompleteDefaults(SceneryDocument &doc, MessageSink &sink)
{
    // Sections are completed before objects, because the object conversions below depend on the
    // GENERAL and REFERENCE values.
    for (Section s : {Section::General, Section::Reference, Section::Scene, Section::Dyn2, Section::Inclure})
        completeSection(doc, s);
    // KeyText gives "-VISUEL = ", written into column 0 of every macro line.
    static const Cell macroKey(KeyText(u"VISUEL"));
    for (PropertyTable &line : doc.macroLines)
        line.set(1, 0, macroKey);

    // A landscape coverage of 0 or nothing becomes a quarter degree.
    if (cellIsZeroOrEmpty(doc.scene().cell(rows::scene::PAYSAGE, 3)))
        doc.scene().set(rows::scene::PAYSAGE, 3, Cell("0.25"));
    // This must run before the object loop: bearing conversion reads derived.scale and position
    // conversion needs the reference.
    RefreshDerivedValues(doc);
    const ReferencePoint reference = doc.derived.reference;   // computed just now

    for (ObjectKind kind : AllObjectKinds) {
        const KindTable &layout = KindTableOf(kind);
        for (int n = 1; n <= doc.count(kind); ++n) {
            PropertyTable &t = doc.object(kind, n)->rows;
            // Key texts and empty defaults come before the kind-specific fixes, so those fixes see
            // filled cells.
            WriteKeyTexts(t, layout.rows);
            FillEmptyDefaults(t, layout.rows);
            switch (kind) {
            case ObjectKind::Pol: completePolygon(doc, n); break;
            case ObjectKind::Pis: completeRunway(doc, n); break;
            case ObjectKind::P3d:
                // Classification may rewrite TYPE to "@name.api" before the footprint is looked up
                // by that type.
                ClassifyObjectType(doc, n, sink);
                RebuildCatalogueFootprint(doc, n);
                break;
            case ObjectKind::Ati:
            case ObjectKind::Vor:
            case ObjectKind::Ndb: convertBearingDistance(doc, kind, n); break;
            case ObjectKind::Pos: convertGeographicPosition(doc, n, reference); break;
            default: break;
            }
            // The cache is refreshed last, so it reflects converted positions and rewritten sizes.
            RefreshObjectCache(doc, kind, n);
        }
    }
}

// ---------------------------------------------------------------------------
// Creating objects

int CreateObject(SceneryDocument &doc, ObjectKind kind, double x, double y,
                 double metresPerPixel, MessageSink &sink)
{
    if (doc.isFull(kind)) {
        sink.message(errorBox(QString::fromLatin1(KindTableOf(kind).refusal)));
        return 0;
    }
    // Clearing the selection also turns paste off.
    ClearSelection(doc);
    const int n = doc.appendObject(kind);
    DesignObject *o = doc.object(kind, n);
    WriteCreationDefaults(o->rows, KindTableOf(kind).rows);

    if (HasPoints(kind)) {
        // Pixel offsets from the click; the screen's Y grows downwards.
        auto at = [&](double dx, double dy, double flag) {
            // x and y are the click in metres. Screen offsets are scaled and dy is subtracted:
            // with 0.5 m per pixel, offset (20, 20) gives (x + 10, y - 10).
            return LocalPoint{x + dx * metresPerPixel, y - dy * metresPerPixel, flag};
        };
        if (kind == ObjectKind::Pol) {
            // A polygon starts as a triangle with its apex 20 px above the click and two corners
            // 20 px below, to the right and left. A road starts as a 40 px horizontal segment
            // centred on the click.
            o->points[0] = at(0, -20, 0);
            o->points[1] = at(20, 20, 0);
            o->points[2] = at(-20, 20, 0);
            o->rows.set(rows::pol::MAX, 1, Cell(qint64(3)));
        } else {
            o->points[0] = at(-20, 0, 0);
            o->points[1] = at(20, 0, 0);
            o->rows.set(rows::rte::MAX, 1, Cell(qint64(2)));
        }
    } else {
        o->rows.set(rows::POSX, 1, Cell(x));
        o->rows.set(rows::POSY, 1, Cell(y));
    }
    // The cache is filled before classification, which may rewrite the P3d TYPE cell.
    RefreshObjectCache(doc, kind, n);
    if (kind == ObjectKind::P3d) {
        ClassifyObjectType(doc, n, sink);
    }

    doc.selection.any = true;
    doc.selection.kind = kind;
    doc.selection.number = n;
    doc.selection.currentPoint = HasPoints(kind) ? 1 : 0;
    // The creating flag lets CancelCreation remove the object until ConfirmCreation clears it.
    doc.selection.creating = true;
    doc.touch();
    return n;
}

void ConfirmCreation(SceneryDocument &doc)
{
    doc.selection.creating = false;
}

void CancelCreation(SceneryDocument &doc)
{
    // Acts only while an object is being created and selected.
    if (!doc.selection.creating || !doc.selection.any)
        return;
    const ObjectKind kind = doc.selection.kind;
    // The object being created is always the last of its table.
    doc.removeObject(kind, doc.count(kind));
    doc.selection = Selection();
    doc.touch();
}

// ---------------------------------------------------------------------------
// Selection and point editing

void ClearSelection(SceneryDocument &doc)
{
    doc.selection = Selection();
    // Paste is disabled, but the clipboard's kind and number are kept.
    doc.clipboard.pasteAvailable = false;
}

void SelectObject(SceneryDocument &doc, ObjectKind kind, int n)
{
    if (!doc.object(kind, n)) {
        ClearSelection(doc);
        return;
    }
    doc.selection = Selection();
    doc.selection.any = true;
    doc.selection.kind = kind;
    doc.selection.number = n;
    doc.selection.currentPoint = HasPoints(kind) ? 1 : 0;
    // Selecting a building turns paste off; other kinds leave it as it was.
    if (kind == ObjectKind::Bat)
        doc.clipboard.pasteAvailable = false;
}

QString RemoveQuestion(const SceneryDocument &doc, ObjectKind kind, int n)
{
    const QString num = QString::number(n);
    switch (kind) {
    case ObjectKind::Pol: return QStringLiteral("Remove polygon ") + num + QStringLiteral(" ?");
    case ObjectKind::Rte:
        // A road with a nonzero width is named a road, otherwise a line.
        return (doc.cell(kind, n, rows::rte::LARGEUR, 1).number() != 0.0 ? QStringLiteral("Remove road ")
                                                                           : QStringLiteral("Remove line "))
            + num + QStringLiteral(" ?");
    case ObjectKind::Bat: return QStringLiteral("Remove building ") + num + QStringLiteral(" ?");
    case ObjectKind::P3d: return QStringLiteral("Remove poly3d ") + num + QStringLiteral(" ?");
    case ObjectKind::Dyn: return QStringLiteral("Remove dynamic ") + num + QStringLiteral(" ?");
    case ObjectKind::Pos: return QStringLiteral("Remove initial location ") + num + QStringLiteral(" ?");
    case ObjectKind::Pis: return QStringLiteral("Remove runway ") + num + QStringLiteral(" ?");
    case ObjectKind::Ati: return QStringLiteral("Remove Atis ") + num + QStringLiteral(" ?");
    case ObjectKind::Vor: return QStringLiteral("Remove Vor ") + num + QStringLiteral(" ?");
    case ObjectKind::Ndb: return QStringLiteral("Remove Ndb ") + num + QStringLiteral(" ?");
    case ObjectKind::Fue: return QStringLiteral("Remove fuel area ?");
    }
    // Reached only for an ObjectKind value not listed above, giving an empty question.
    return {};
}

DeleteResult DeleteSelection(SceneryDocument &doc, Prompter &prompter)
{
    Selection &sel = doc.selection;
    if (!sel.any || !doc.object(sel.kind, sel.number))
        return DeleteResult::Nothing;
    const ObjectKind kind = sel.kind;
    const int n = sel.number;

    if (HasPoints(kind)) {
        const int count = doc.pointCount(kind, n);
        const int minimum = kind == ObjectKind::Pol ? 3 : 2;
        // While more than the minimum remain (3 for polygons, 2 for roads), deletion removes the
        // current point instead of the object.
        if (count > minimum && sel.currentPoint >= 1 && sel.currentPoint <= count) {
            DesignObject *o = doc.object(kind, n);
            // Erasing and then appending an empty slot keeps the vector at MaxPoints.
            o->points.erase(o->points.begin() + (sel.currentPoint - 1));
            o->points.emplace_back();
            o->rows.set(maxRow(kind), 1, Cell(qint64(count - 1)));
            // The current point moves back one, wrapping from 1 to the new last point. With 5
            // points, current 1 becomes 4 and current 3 becomes 2.
            sel.currentPoint = sel.currentPoint == 1 ? count - 1 : sel.currentPoint - 1;
            doc.touch();
            return DeleteResult::PointRemoved;
        }
    }

    Message q = errorBox(RemoveQuestion(doc, kind, n), MessageIcon::Warning);
    // Any answer other than Yes leaves the document unchanged.
    if (prompter.ask(q, Buttons::YesNo) != Answer::Yes)
        return DeleteResult::Refused;

    doc.removeObject(kind, n);
    if (kind == ObjectKind::Pol)
        shiftPolygonBases(doc, n);
    // Deleting runway 1 marks the DYN2 section absent, so its defaults are no longer filled.
    if (kind == ObjectKind::Pis && n == 1)
        doc.dyn2Present = false;
    // The clipboard may refer to this table; Paste goes off with any deletion.
    ClearSelection(doc);
    // The clipboard number follows the same shift as the list. With clipboard 5, deleting 3 makes
    // it 4; deleting 5 empties it.
    if (doc.clipboard.full && doc.clipboard.kind == kind) {
        if (doc.clipboard.number == n)
            doc.clipboard.full = false;
        else if (doc.clipboard.number > n)
            --doc.clipboard.number;
    }
    doc.touch();
    return DeleteResult::ObjectRemoved;
}

bool InsertPoint(SceneryDocument &doc)
{
    Selection &sel = doc.selection;
    if (!sel.any || !HasPoints(sel.kind))
        return false;
    DesignObject *o = doc.object(sel.kind, sel.number);
    const int count = doc.pointCount(sel.kind, sel.number);
    // Refused when all MaxPoints are in use or no point is counted.
    if (!o || count >= MaxPoints || count < 1)
        return false;
    const int current = std::clamp(sel.currentPoint, 1, count);
    auto &pts = o->points;
    int at;  // index of the new point
    LocalPoint before, after;
    // The new point is the midpoint after the current one. From the last point it goes between the
    // last and the first and becomes point 1. Example: 4 points with current 2 make the midpoint
    // of 2 and 3 the new point 3.
    if (current < count) {
        at = current;  // after the current point
        before = pts[size_t(current - 1)];
        after = pts[size_t(current)];
    } else {
        at = 0;        // becomes point 1
        before = pts[size_t(count - 1)];
        after = pts[0];
    }
    LocalPoint p{(before.x + after.x) / 2.0, (before.y + after.y) / 2.0, 0.0};
    // For polygons, the new point's z flag is 1 only when both neighbours have 1.
    if (sel.kind == ObjectKind::Pol)
        p.z = (before.z == 1.0 && after.z == 1.0) ? 1.0 : 0.0;
    pts.insert(pts.begin() + at, p);
    // pop_back drops an unused trailing slot (count was below MaxPoints), keeping the vector at
    // MaxPoints.
    pts.pop_back();
    o->rows.set(maxRow(sel.kind), 1, Cell(qint64(count + 1)));
    sel.currentPoint = at + 1;
    doc.touch();
    return true;
}

bool MoveSelectionTo(SceneryDocument &doc, double x, double y, bool refreshCache)
{
    const Selection &sel = doc.selection;
    if (!sel.any || !doc.object(sel.kind, sel.number))
        return false;
    if (HasPoints(sel.kind)) {
        // Only a point that is in use can be moved.
        if (sel.currentPoint < 1 || sel.currentPoint > doc.pointCount(sel.kind, sel.number))
            return false;
        LocalPoint p = doc.point(sel.kind, sel.number, sel.currentPoint);
        p.x = x;
        p.y = y;
        return doc.setPoint(sel.kind, sel.number, sel.currentPoint, p);
    }
    doc.setCell(sel.kind, sel.number, rows::POSX, 1, Cell(x));
    doc.setCell(sel.kind, sel.number, rows::POSY, 1, Cell(y));
    // The cache position is updated directly. A full refresh leaves P3d out, so its cache keeps
    // the rounded length and width from RebuildCatalogueFootprint.
    if (DesignObject *o = doc.object(sel.kind, sel.number); o && HasCache(sel.kind)) {
        o->cache.posX = x;
        o->cache.posY = y;
        if (refreshCache && sel.kind != ObjectKind::P3d)
            RefreshObjectCache(doc, sel.kind, sel.number);
    }
    return true;
}

bool RotateSelection(SceneryDocument &doc, bool clockwise)
{
    const Selection &sel = doc.selection;
    if (!sel.any || !doc.object(sel.kind, sel.number))
        return false;
    int row = 0;
    switch (sel.kind) {
    case ObjectKind::Bat: row = rows::bat::ORIENTATION; break;
    case ObjectKind::P3d: row = rows::p3d::ORIENTATION; break;
    case ObjectKind::Dyn: row = rows::dyn::ORIENTATION; break;
    case ObjectKind::Pos: row = rows::pos::CAP; break;
    default: return false;
    }
    // The heading steps one degree with no wrap. Clockwise needs a value below 359 and
    // counter-clockwise one above 0, so 358.5 can still turn to 359.5.
    double heading = doc.cell(sel.kind, sel.number, row, 1).number();
    if (clockwise) {
        if (!(heading < 359))
            return false;
        heading += 1;
    } else {
        if (!(heading > 0))
            return false;
        heading -= 1;
    }
    doc.setCell(sel.kind, sel.number, row, 1, Cell(heading));
    // P3d only gets its cached heading truncated, and Bat is refreshed in full; other kinds get no
    // cache update here.
    if (sel.kind == ObjectKind::P3d)
        doc.object(sel.kind, sel.number)->cache.heading = std::trunc(heading);
    else if (sel.kind == ObjectKind::Bat)
        RefreshObjectCache(doc, sel.kind, sel.number);
    return true;
}

bool ToggleEdgeFlag(SceneryDocument &doc)
{
    Selection &sel = doc.selection;
    if (!sel.any || sel.kind != ObjectKind::Pol)
        return false;
    DesignObject *o = doc.object(ObjectKind::Pol, sel.number);
    const int count = doc.pointCount(ObjectKind::Pol, sel.number);
    if (!o || count < 1)
        return false;
    // The toggled flag belongs to the point after the current one, wrapping from the last to 1;
    // any z other than 1 becomes 1.
    const int next = sel.currentPoint >= count ? 1 : sel.currentPoint + 1;
    LocalPoint &p = o->points[size_t(next - 1)];
    p.z = p.z == 1.0 ? 0.0 : 1.0;
    doc.touch();
    return true;
}

// ---------------------------------------------------------------------------
// Clipboard

bool CopySelection(SceneryDocument &doc)
{
    const Selection &sel = doc.selection;
    // Only point-like kinds are copied. The clipboard holds a kind and number, not the object, so
    // a paste copies the source as it is at paste time.
    if (!sel.any || !IsPointLike(sel.kind) || !doc.object(sel.kind, sel.number))
        return false;
    doc.clipboard.full = true;
    doc.clipboard.kind = sel.kind;
    doc.clipboard.number = sel.number;
    doc.clipboard.pasteAvailable = true;
    return true;
}

DeleteResult CutSelection(SceneryDocument &doc, Prompter &prompter)
{
    // Only point-like objects go into the clipboard; the deletion happens for every
    // kind (a polygon or road loses its current point).
    CopySelection(doc);
    return DeleteSelection(doc, prompter);
}

int PasteObject(SceneryDocument &doc, double x, double y, MessageSink &sink)
{
    // Taken by value, since the clipboard may be reset below.
    const ObjectClipboard clip = doc.clipboard;
    if (!clip.full || !clip.pasteAvailable)
        return 0;
    // The referred object must still stand at its number.
    const DesignObject *source = doc.object(clip.kind, clip.number);
    // A number that no longer exists empties the clipboard.
    if (!source) {
        doc.clipboard = ObjectClipboard();
        return 0;
    }
    if (doc.isFull(clip.kind)) {
        Message m = errorBox(QString::fromLatin1(KindTableOf(clip.kind).refusal));
        // For buildings the refusal is shown as a warning with its own title rather than an error.
        if (clip.kind == ObjectKind::Bat) {
            m.title = QStringLiteral("Veldrin ") + VersionText() + QStringLiteral(" WARNING");
            m.icon = MessageIcon::Warning;
        }
        sink.message(m);
        return 0;
    }
    // The source is copied before appendObject, because push_back may reallocate the list and
    // leave `source` dangling.
    const DesignObject copy = *source;
    const int n = doc.appendObject(clip.kind);
    DesignObject *o = doc.object(clip.kind, n);
    *o = copy;
    // Only the position is replaced, in the cells and the cache; every other value, cache field
    // and point comes from the source.
    o->rows.set(rows::POSX, 1, Cell(x));
    o->rows.set(rows::POSY, 1, Cell(y));
    o->cache.posX = x;
    o->cache.posY = y;
    doc.selection = Selection();
    doc.selection.any = true;
    doc.selection.kind = clip.kind;
    doc.selection.number = n;
    // A pasted P3d whose type starts with '@' is handed to macroReader when one is set.
    if (clip.kind == ObjectKind::P3d && o->rows.text(rows::p3d::TYPE, 1).startsWith(u'@') && doc.macroReader)
        doc.macroReader(doc, n);
    // Unlike CreateObject, the pasted object is selected without the creating flag, so
    // CancelCreation leaves it.
    doc.touch();
    return n;
}

// ---------------------------------------------------------------------------
// 3D object types

void ClassifyObjectType(SceneryDocument &doc, int n, MessageSink &sink)
{
    DesignObject *o = doc.object(ObjectKind::P3d, n);
    if (!o)
        return;
    // An '@' type has class 3 and no catalogue entry, and a catalogue match takes the entry's
    // class. Anything else is rewritten as '@' + name + ".api" with a leading '&' dropped, e.g.
    // "&tower" becomes "@tower.api".
    QString type = o->rows.text(rows::p3d::TYPE, 1);
    if (type.startsWith(u'@')) {
        o->cache.typeClass = 3;
        o->cache.catalogueEntry = -1;
        return;
    }
    if (const std::optional<int> entry = FindCatalogueEntry(type)) {
        o->cache.typeClass = Catalogue().entries[size_t(*entry)].objectClass;
        o->cache.catalogueEntry = *entry;
        return;
    }
    QString name = type;
    if (name.startsWith(u'&'))
        name.remove(0, 1);
    const QString newType = QLatin1Char('@') + name + QLatin1String(".api");
    o->rows.set(rows::p3d::TYPE, 1, Cell(newType));
    o->cache.typeClass = 3;
    o->cache.catalogueEntry = -1;
    Message m;
    m.icon = MessageIcon::Warning;
    m.title = ErrorTitle();
    m.text = QStringLiteral("Invalid type for 3D object %1 . It will be converted to '%2'.").arg(n).arg(newType);
    sink.message(m);
}

void RebuildCatalogueFootprint(SceneryDocument &doc, int n)
{
    using namespace rows::p3d;
    DesignObject *o = doc.object(ObjectKind::P3d, n);
    if (!o)
        return;
    PropertyTable &t = o->rows;
    // The footprint is rebuilt only when TAILLE is nonzero; otherwise LONGUEUR and LARGEUR keep
    // their values.
    if (cellIsZeroOrEmpty(t.cell(TAILLE, 1)))
        return;
    // Without a catalogue footprint, the object counts as a fixed 25 by 25.
    double length = 25.0;
    double width = 25.0;
    FootprintRule rule = FootprintRule::Fixed;
    if (const auto footprint = CatalogueFootprint(t.text(TYPE, 1).toUpper())) {
        length = footprint->length;
        width = footprint->width;
        rule = footprint->rule;
    }
    // This rule takes the width from half-width column 3 of COULEUR (default 10) and keeps the
    // catalogue length. The other rule takes both sizes from columns 1 and 2 (defaults 100 and
    // 10). Halves are truncated and written back.
    if (rule == FootprintRule::WidthFromHalfWidth3) {
        if (cellIsZeroOrEmpty(t.cell(COULEUR, 3)))
            t.set(COULEUR, 3, Cell(qint64(10)));
        const double half = std::trunc(t.number(COULEUR, 3));
        t.set(COULEUR, 3, Cell(qint64(half)));
        width = std::trunc(2.0 * half);
    } else if (rule == FootprintRule::SizeFromHalfSizes1And2) {
        if (cellIsZeroOrEmpty(t.cell(COULEUR, 1)))
            t.set(COULEUR, 1, Cell(qint64(100)));
        if (cellIsZeroOrEmpty(t.cell(COULEUR, 2)))
            t.set(COULEUR, 2, Cell(qint64(10)));
        const double halfLength = std::trunc(t.number(COULEUR, 1));
        const double halfWidth = std::trunc(t.number(COULEUR, 2));
        t.set(COULEUR, 1, Cell(qint64(halfLength)));
        t.set(COULEUR, 2, Cell(qint64(halfWidth)));
        length = 2.0 * halfLength;
        width = 2.0 * halfWidth;
    }
    // Sizes scale by TAILLE times the design scale. Example: half-width 10, TAILLE 1.5 and scale 1
    // give width 20 · 1.5 = 30.
    const double factor = t.number(TAILLE, 1) * doc.derived.scale;
    length *= factor;
    width *= factor;
    t.set(LONGUEUR, 1, Cell(length));
    t.set(LARGEUR, 1, Cell(width));
    // The cells keep the unrounded sizes; the cache gets them rounded with RoundHalfEven.
    o->cache.length = RoundHalfEven(length);
    o->cache.width = RoundHalfEven(width);
}

} // namespace veldrin
