#pragma once

// The editors of the small point-like objects: ATIS, VOR and NDB stations,
// initial positions, dynamic objects and the fuel area. Each is a table of
// fields and a table of layout rows on the editor base; the few things a
// table cannot say (the dynamic object's colour boxes, the fuel width's
// rewriting, the ATIS message's accents) are hooks of their own.

#include "EditorDialog.h"

#include "model/ObjectKind.h"

#include <array>
#include <memory>
#include <span>

class QLabel;

namespace veldrin {

class ColourBox;
class DesignSession;

// A caption in the dialog languages (french null: as English).
struct Caption
{
    const char *english = nullptr;
    const char *french = nullptr;

    QString in(bool french) const;
};

// One piece of a layout row.
enum class PieceKind {
    None,
    Line,     // a line edit named `name`, `chars` characters wide
    Units,    // the unit box of the field `name` (its child "name.unit")
    Check,    // a check box named `name`
    Combo,    // a list box named `name`
    Options,  // a frame named `name` holding the field's items as options name1, name2 ...
    Colour,   // a colour box named `name`
    Label,    // a label named `name` (text set by the dialog)
    Note,     // a fixed text
};

struct LayoutPiece
{
    PieceKind kind = PieceKind::None;
    const char *name = nullptr;
    int chars = 0;
    Caption text{};
};

// A row of a dialog: its frame (rows of one frame follow each other), the
// caption in front of it and up to four pieces. A frame whose first row is
// `beside` stands to the right of the frame before it.
struct LayoutRow
{
    Caption frame{};
    Caption label{};
    std::array<LayoutPiece, 4> pieces{};
    bool beside = false;
};

// A cell range OK empties (the legacy placement rows).
struct ClearedCells
{
    int row = 0;
    int firstColumn = 1;
    int lastColumn = 1;
};

struct PointEditorTable
{
    ObjectKind kind;
    int helpTopic;
    Caption caption;                 // the English caption is followed by " " + number when numbered
    bool numbered;
    bool plainErrorTitle;            // error boxes titled "Veldrin"
    bool showsNavaids;               // OK switches the navaid display on
    std::span<const FieldEntry> fields;
    std::span<const LayoutRow> layout;
    std::span<const ClearedCells> cleared;
};

// The editor of one point-like object.
class PointEditor : public EditorDialog
{
    Q_OBJECT

public:
    PointEditor(const PointEditorTable &table, const DialogServices &services, EditCopy copy, Commit commit,
                QWidget *parent = nullptr, int fsVersion = 0);

    const PointEditorTable &table() const { return m_table; }
    // The window caption for object `number` in a language.
    static QString captionOf(const PointEditorTable &table, int number, bool french);

protected:
    void writeMore(EditCopy &copy) override;

private:
    void build(int fsVersion);

    const PointEditorTable &m_table;
};

// The dynamic object: the type chooses which colour boxes are shown and
// names their parts.
class DynamicObjectEditor final : public PointEditor
{
    Q_OBJECT

public:
    DynamicObjectEditor(const DialogServices &services, EditCopy copy, Commit commit, QWidget *parent = nullptr,
                        int fsVersion = 0);

    ColourBox *colourBox(int i) const;
    QLabel *colourLabel(int i) const;

private:
    void showType(int item);
};

// The fuel area: an empty width counts as 0, and the width is rewritten as
// its integer part before it is tested.
class FuelAreaEditor final : public PointEditor
{
    Q_OBJECT

public:
    FuelAreaEditor(const DialogServices &services, EditCopy copy, Commit commit, QWidget *parent = nullptr);

protected:
    void acceptRequested() override;
};

// The tables of each kind (ati, vor, ndb, pos, dyn, fue).
const PointEditorTable &PointEditorTableOf(ObjectKind kind);
bool HasPointEditor(ObjectKind kind);

// The editor of object `number` of a point-like kind, on the session's design:
// OK writes one change; for the stations it also switches the navaid display on.
std::unique_ptr<PointEditor> CreatePointEditor(const DialogServices &services, DesignSession &session,
                                               ObjectKind kind, int number, QWidget *parent = nullptr);

// Opens the editor of object `number` modally; true on OK. The registry takes
// one opener per kind: OpenPointEditorOf<ObjectKind::Ati> and so on.
bool OpenPointEditor(ObjectKind kind, const DialogServices &services, DesignSession &session, int number,
                     QWidget *parent);
template <ObjectKind Kind>
bool OpenPointEditorOf(const DialogServices &services, DesignSession &session, int number, QWidget *parent)
{
    return OpenPointEditor(Kind, services, session, number, parent);
}

} // namespace veldrin
