#pragma once

// Shared by the parts of the source import: the reading context of one import and
// the command handlers. Not for use outside the importer.

#include "ImportAngle.h"
#include "ImportError.h"
#include "ImportState.h"
#include "SourceReader.h"
#include "model/Interaction.h"
#include "model/SceneryDocument.h"
#include "model/Version.h"

#include <QString>
#include <initializer_list>

namespace veldrin {

class ImportContext
{
public:
    ImportContext(SceneryDocument &doc, ImportState &state, SourceReader &reader, MessageSink &sink,
                  const QString &fileName)
        : doc(doc), state(state), reader(reader), sink(sink), fileName(fileName)
    {
    }

    SceneryDocument &doc;
    ImportState &state;
    SourceReader &reader;
    MessageSink &sink;
    QString fileName;
    QString command;

    // ---- tokens of the current command
    QString token() { return reader.NextToken(); }
    double real() { return realOf(token()); }
    int integer() { return integerOf(token()); }
    qint64 hex() { return hexOf(token()); }
    GeoAngle latitude() { return ParseImportAngle(token(), GeoAxis::Latitude); }
    GeoAngle longitude() { return ParseImportAngle(token(), GeoAxis::Longitude); }

    static double realOf(const QString &token);     // throws Overflow when too large
    static int integerOf(const QString &token);     // rounded halves to even; 32 bits
    static qint64 hexOf(const QString &token);

    // ---- positions
    // Local position of a latitude and longitude; throws Overflow when it cannot be held.
    LocalPoint offset(const GeoAngle &latitude, const GeoAngle &longitude) const;
    // Local position of the current reference point of the area.
    LocalPoint referenceOffset() const { return offset(state.referenceLatitude, state.referenceLongitude); }
    // Source units of the current area to design units: the reference point's scale
    // (0 counts as 1) times the design's scale.
    double sourceUnit() const;
    // A point of the current area in design units; throws Overflow when out of range.
    LocalPoint toLocal(double x, double z, const LocalPoint &origin) const;
    double designScale() const;
    // A length of the current area in design units; throws Overflow when too large.
    double toLength(double sourceLength) const;

    // ---- messages
    void report(MessageIcon icon, const QString &title, const QString &text) const;
    void error(const QString &text) const;  // the usual error title and icon

    // ---- objects
    // Appends an object after checking the table; a full table shows `refusal`.
    // Returns the new number or 0.
    int create(ObjectKind kind, const QString &refusal, const QString &title = QString());
    // Called once an object is complete.
    void finish(ObjectKind kind, int n);
    PropertyTable &rows(ObjectKind kind, int n) { return doc.object(kind, n)->rows; }

    // The area density as a DETAIL word ("VERYSPARSE" outside an area).
    QString detailWord() const;
    bool pointsPending() const { return state.pointCount > 0 && !state.pendingKind.isEmpty(); }
};

// Sets cells 1, 2, ... of a row in order.
void SetCells(PropertyTable &table, int row, std::initializer_list<Cell> cells);

// Turns the pending point list into a road, polygon or 3D object, then empties it.
void FlushPendingObject(ImportContext &ctx);
// Turns the buffered dotted lines into edge lights of the last polygon, or into a
// polygon of their own, then empties the buffer.
void FlushDottedLines(ImportContext &ctx);

// Runs the handler of a command word; unknown words are skipped.
void DispatchCommand(ImportContext &ctx, const QString &command);

} // namespace veldrin
