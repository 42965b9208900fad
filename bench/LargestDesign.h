/*
 * Clears the document, then creates objects of each kind until its table reports full, labels each
 * in its COMMENT row and, for kinds with points, fills every point slot and the point count; the
 * dynamic row, macro lines and group follow, and CompleteDefaults runs last.
 */
#pragma once

// The largest design the tables allow: every table full, 200 points in every
// polygon and road, 40 macro lines. Shared by the benchmarks.

#include "model/SceneryDocument.h"

namespace veldrin {

inline void FillLargestDesign(SceneryDocument &doc)
{
    NullMessageSink quiet;
    ClearDocument(doc);
    for (ObjectKind kind : AllObjectKinds) {
        for (int i = 0; !doc.isFull(kind); ++i) {
            // Positions grow with i, 10.25 east and 3.5 south per object, so no two objects of a
            // kind share a position.
            const int n = CreateObject(doc, kind, 10.25 * i, -3.5 * i, 1.0, quiet);
            ConfirmCreation(doc);
            DesignObject *o = doc.object(kind, n);
            const int comment = RowOf(kind, u"COMMENT");
            o->rows.set(comment, 1, Cell(QStringLiteral("Object %1 of its table").arg(n)));
            if (HasPoints(kind)) {
                // Points are numbered from 1 and stored at index p - 1; the third coordinate is 1
                // for odd p and 0 for even p.
                for (int p = 1; p <= MaxPoints; ++p)
                    o->points[size_t(p - 1)] = LocalPoint{i * 100.0 + p * 1.5, p * -2.75, double(p % 2)};
                o->rows.set(kind == ObjectKind::Pol ? rows::pol::MAX : rows::rte::MAX, 1, Cell(qint64(MaxPoints)));
            }
        }
    }
    doc.dyn2Present = true;
    doc.dyn2().set(rows::dyn2::TYPE, 1, Cell("BIGJET"));
    doc.inclurePresent = true;
    for (int i = 0; i < MaxMacroLines; ++i) {
        doc.macroLines[size_t(i)].set(1, 1, Cell(QStringLiteral("macro%1.api").arg(i + 1)));
        doc.macroLines[size_t(i)].set(1, 2, Cell(QStringLiteral("1   2.5   A   ")));
    }
    doc.inclure().set(rows::inclure::MAX, 1, Cell(qint64(MaxMacroLines)));
    doc.fs2000.group = QStringLiteral("Veldrin");
    CompleteDefaults(doc, quiet);
}

} // namespace veldrin
