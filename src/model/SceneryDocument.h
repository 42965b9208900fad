#pragma once

#include "Geo.h"
#include "Interaction.h"
#include "LocalPoint.h"
#include "MacroDescription.h"
#include "ObjectKind.h"
#include "PropertyRows.h"
#include "PropertyTable.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace veldrin {

// Numeric copies of an object's rows used by the map drawing, kept beside the rows
// of buildings, 3D objects and runways.
struct ObjectCache
{
    double posX = 0, posY = 0;
    double length = 0, width = 0;
    double height = 0;
    double heading = 0;
    double altitude = 0;
    QString detail;
    // 3D objects only: 1 built-in shape, 2 catalogue macro, 3 macro file; the
    // catalogue entry (or -1); the macro file's description.
    int typeClass = 0;
    int catalogueEntry = -1;
    std::shared_ptr<const MacroDescription> macro;
};

// One object of a table: its rows, its points (polygons and roads) and its cache.
struct DesignObject
{
    PropertyTable rows;
    std::vector<LocalPoint> points;   // point p at index p - 1
    ObjectCache cache;

    // The same rows and points (the cache follows from them).
    bool sameContent(const DesignObject &other) const { return rows == other.rows && points == other.points; }
};

struct Selection
{
    bool any = false;
    ObjectKind kind = ObjectKind::Pos;
    int number = 0;         // 0 when nothing is selected
    int currentPoint = 0;   // polygons and roads
    bool creating = false;  // the editor of a just-created object is open

    int selected(ObjectKind k) const { return any && kind == k ? number : 0; }
    bool operator==(const Selection &) const = default;
};

// Refers to one copied object of a point-like kind; holds no copy of its rows.
struct ObjectClipboard
{
    bool full = false;
    ObjectKind kind = ObjectKind::Pos;
    int number = 0;
    bool pasteAvailable = false;
    bool operator==(const ObjectClipboard &) const = default;
};

// Values derived from the design-wide sections, refreshed whenever they change.
struct DerivedValues
{
    double scale = 1.0;                // GENERAL ECHELLE
    double inverseScale = 1.0;         // 1 / scale, 0 for a scale of 0
    double magneticVariation = 0.0;    // SCENE CORMAG, degrees
    QString airportElevationMetres = QStringLiteral("0");
    ReferencePoint reference;          // REFERENCE as numbers, with the scale
};

// The open design: design-wide sections, one object table per kind, the selection,
// the clipboard and the Modified flag.
class SceneryDocument
{
public:
    SceneryDocument();

    // ---- design-wide sections
    PropertyTable &section(Section s) { return m_sections[size_t(s)]; }
    const PropertyTable &section(Section s) const { return m_sections[size_t(s)]; }
    PropertyTable &general() { return section(Section::General); }
    PropertyTable &reference() { return section(Section::Reference); }
    PropertyTable &scene() { return section(Section::Scene); }
    PropertyTable &dyn2() { return section(Section::Dyn2); }
    PropertyTable &inclure() { return section(Section::Inclure); }
    const PropertyTable &general() const { return section(Section::General); }
    const PropertyTable &reference() const { return section(Section::Reference); }
    const PropertyTable &scene() const { return section(Section::Scene); }
    const PropertyTable &dyn2() const { return section(Section::Dyn2); }
    const PropertyTable &inclure() const { return section(Section::Inclure); }

    bool dyn2Present = false;
    bool inclurePresent = false;
    // The VISUEL macro lines (always 40 slots); INCLURE MAX c1 holds how many are used.
    std::array<PropertyTable, MaxMacroLines> macroLines;
    int macroLineCount() const;

    Fs2000Settings fs2000;

    // ---- object tables
    int count(ObjectKind kind) const { return int(m_objects[size_t(KindIndex(kind))].size()); }
    int capacity(ObjectKind kind) const { return KindTableOf(kind).capacity; }
    bool isFull(ObjectKind kind) const { return count(kind) >= capacity(kind); }
    bool fuelPresent() const { return count(ObjectKind::Fue) > 0; }

    // Objects are numbered from 1; numbers outside 1..count give nullptr.
    DesignObject *object(ObjectKind kind, int n);
    const DesignObject *object(ObjectKind kind, int n) const;

    // Cell access; reads outside the tables give the empty cell. setCell sets Modified.
    const Cell &cell(ObjectKind kind, int n, int row, int column) const;
    bool setCell(ObjectKind kind, int n, int row, int column, const Cell &value);

    // Points of polygons and roads, numbered from 1 up to the object's MAX.
    int pointCount(ObjectKind kind, int n) const;
    LocalPoint point(ObjectKind kind, int n, int p) const;
    bool setPoint(ObjectKind kind, int n, int p, const LocalPoint &value);

    // Appends an object with key texts and empty values (no defaults); returns its
    // number, or 0 when the table is full. Used by creation, reading and imports.
    int appendObject(ObjectKind kind);
    // Removes object n; later objects move down one place.
    void removeObject(ObjectKind kind, int n);

    // The whole table of a kind, and a splice of it: `removed` objects from
    // index `start` (from 0) are replaced by `inserted`. Used to take changes
    // back and make them again; capacity is not checked.
    const std::vector<DesignObject> &objects(ObjectKind kind) const { return m_objects[size_t(KindIndex(kind))]; }
    void spliceObjects(ObjectKind kind, int start, int removed, const std::vector<DesignObject> &inserted);

    // ---- state
    Selection selection;
    ObjectClipboard clipboard;
    bool modified = false;
    bool redrawPending = false;
    void touch() { modified = true; redrawPending = true; }

    FootprintTables footprints;
    DerivedValues derived;

    // Reads the macro file of 3D object n (installed by the design-file layer).
    std::function<void(SceneryDocument &, int)> macroReader;

private:
    std::array<PropertyTable, 5> m_sections;
    std::array<std::vector<DesignObject>, ObjectKindCount> m_objects;
};

// ---- operations on the open design

// Empties the design and completes its defaults. The clipboard is emptied too.
void ClearDocument(SceneryDocument &doc);

// Writes every key text, fills missing defaults, converts legacy rows and refreshes
// the derived values. Warnings (converted 3D object types) go to the sink.
void CompleteDefaults(SceneryDocument &doc, MessageSink &sink);

// Recomputes the derived values (scale, magnetic variation, airport elevation and
// the reference point).
void RefreshDerivedValues(SceneryDocument &doc);
// Recomputes the reference point values from REFERENCE (part of RefreshDerivedValues).
void RefreshReference(SceneryDocument &doc);

// Recomputes the ObjectCache of object n from its rows.
void RefreshObjectCache(SceneryDocument &doc, ObjectKind kind, int n);

// Creates an object at a clicked position (local metres); metresPerPixel converts
// the pixel offsets of the first points of polygons and roads. Returns the new
// number, or 0 after the refusal message when the table is full. The object stays
// in the creating state until ConfirmCreation or CancelCreation.
int CreateObject(SceneryDocument &doc, ObjectKind kind, double x, double y,
                 double metresPerPixel, MessageSink &sink);
void ConfirmCreation(SceneryDocument &doc);
void CancelCreation(SceneryDocument &doc);

enum class DeleteResult { Nothing, PointRemoved, ObjectRemoved, Refused };

// Deletes the current point of the selected polygon or road, or the selected
// object after the user confirms.
DeleteResult DeleteSelection(SceneryDocument &doc, Prompter &prompter);

// Inserts a point after the current one (before point 1 when the last is current).
bool InsertPoint(SceneryDocument &doc);
// Switches the edge flag of the point after the current point of a polygon.
bool ToggleEdgeFlag(SceneryDocument &doc);

bool CopySelection(SceneryDocument &doc);
DeleteResult CutSelection(SceneryDocument &doc, Prompter &prompter);
// Pastes a copy of the clipboard's object at (x, y); returns its number or 0.
int PasteObject(SceneryDocument &doc, double x, double y, MessageSink &sink);

void ClassifyObjectType(SceneryDocument &doc, int n, MessageSink &sink);
void RebuildCatalogueFootprint(SceneryDocument &doc, int n);

// Moves the selected item to local (x, y): the current point of a polygon or
// road, otherwise the object's position. With `refreshCache` the drawing cache
// of buildings and runways is computed again (the position alone follows in
// any case; 3D objects keep their cache, whose footprint does not move).
bool MoveSelectionTo(SceneryDocument &doc, double x, double y, bool refreshCache);
// Turns the selected building, 3D object, dynamic object or position by one
// degree, within 0 to 359. False when nothing turned.
bool RotateSelection(SceneryDocument &doc, bool clockwise);

void ClearSelection(SceneryDocument &doc);
// Selects object n of a kind (clearing every other selection); for polygons and
// roads the current point becomes 1.
void SelectObject(SceneryDocument &doc, ObjectKind kind, int n);

// The confirmation text of deleting object n ("Remove runway 3 ?").
QString RemoveQuestion(const SceneryDocument &doc, ObjectKind kind, int n);

} // namespace veldrin
