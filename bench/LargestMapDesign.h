/*
 * Builds a repeatable drawing-test design. It resets a shared linear congruential generator, then
 * creates objects of each kind at drawn positions until each table holds its capacity. Polygons
 * get wobbled rings, roads get random walks, and buildings, 3D objects and runways get rows set
 * before their caches are refreshed. Because the generator state is global, any change in the
 * number or order of MapRandom calls moves every later object.
 */
#pragma once

// The largest design drawn on the map: every table filled to its capacity (300
// polygons and 300 roads of 200 points, 300 buildings, 1000 3D objects, 20 runways
// with all their furniture, every station and dynamic object) scattered over 8 km,
// from a fixed pseudo-random sequence so that every run draws the same map.
// Shared by the drawing benchmark and the drawing tests.

#include "model/SceneryDocument.h"

#include <cmath>

namespace veldrin {

// Generator state shared by every MapRandom call; FillLargestMapDesign resets it, so draws made
// elsewhere between fills do not change the design.
inline quint32 g_mapSeed = 1987;
inline double MapRandom(double lo, double hi)
{
    g_mapSeed = g_mapSeed * 1664525u + 1013904223u;
    // A step modulo 2^32 by unsigned wraparound; the top 24 bits give a fraction in [0, 1). A
    // state of 0x80000000 gives 0x800000 / 2^24 = 0.5, so MapRandom(-4000, 4000) returns 0.
    return lo + (hi - lo) * double(g_mapSeed >> 8) / double(1u << 24);
}

inline void SetMapRow(SceneryDocument &doc, ObjectKind kind, int n, int row, int column, const QString &value)
{
    doc.object(kind, n)->rows.set(row, column, Cell(value));
}

inline void FillLargestMapDesign(SceneryDocument &doc)
{
    NullMessageSink quiet;
    ClearDocument(doc);
    g_mapSeed = 1987;  // the same design on every call
    // Half-width of the square that holds the placed objects: coordinates run from -4000 to 4000.
    const double extent = 4000;
    auto create = [&](ObjectKind kind) {
        // The north coordinate is drawn first: every compiler must give the
        // same design (the kept test pictures were drawn from this sequence).
        const double y = MapRandom(-extent, extent);
        const double x = MapRandom(-extent, extent);
        const int n = CreateObject(doc, kind, x, y, 1.0, quiet);
        ConfirmCreation(doc);
        return n;
    };
    for (int i = 0; i < doc.capacity(ObjectKind::Pol); ++i) {
        const int n = create(ObjectKind::Pol);
        DesignObject *o = doc.object(ObjectKind::Pol, n);
        // Drawn after create's own two draws, so each polygon takes 2 + 3 + MaxPoints draws in
        // all.
        const double cx = MapRandom(-extent, extent), cy = MapRandom(-extent, extent), r = MapRandom(40, 160);
        for (int p = 0; p < MaxPoints; ++p) {
            const double a = 2 * M_PI * p / MaxPoints;
            // Only the east offset gets the random 0.8 to 1.2 factor. Point 0 and every seventh
            // point after it get third coordinate 1.
            o->points[size_t(p)] = LocalPoint{cx + r * std::cos(a) * MapRandom(0.8, 1.2), cy + r * std::sin(a),
                                              p % 7 == 0 ? 1.0 : 0.0};
        }
        o->rows.set(rows::pol::MAX, 1, Cell(qint64(MaxPoints)));
    }
    const char *roadTypes[] = {"", "TAXI", "ROUTE", "FLEUVE"};
    for (int i = 0; i < doc.capacity(ObjectKind::Rte); ++i) {
        const int n = create(ObjectKind::Rte);
        DesignObject *o = doc.object(ObjectKind::Rte, n);
        double x = MapRandom(-extent, extent), y = MapRandom(-extent, extent), heading = MapRandom(0, 2 * M_PI);
        for (int p = 0; p < MaxPoints; ++p) {
            // Each step turns by up to 0.3 radians either way and advances 15, so a road ends at
            // most 15 * MaxPoints from its first draw.
            heading += MapRandom(-0.3, 0.3);
            x += 15 * std::cos(heading);
            y += 15 * std::sin(heading);
            o->points[size_t(p)] = LocalPoint{x, y, 0};
        }
        o->rows.set(rows::rte::MAX, 1, Cell(qint64(MaxPoints)));
        // Types cycle by i % 4. Indices 0, 4, 8… get the empty type and width 0, the rest width
        // 20. Since i % 8 == 4 implies i % 4 == 0, the POLY3D row falls only on empty-type roads.
        const char *type = roadTypes[i % 4];
        SetMapRow(doc, ObjectKind::Rte, n, rows::rte::TYPE, 1, QString::fromLatin1(type));
        SetMapRow(doc, ObjectKind::Rte, n, rows::rte::LARGEUR, 1, i % 4 == 0 ? QStringLiteral("0") : QStringLiteral("20"));
        if (i % 8 == 4)
            SetMapRow(doc, ObjectKind::Rte, n, rows::rte::POLY3D, 1, QStringLiteral("HANGAR1"));
    }
    for (int i = 0; i < doc.capacity(ObjectKind::Bat); ++i) {
        const int n = create(ObjectKind::Bat);
        // Orientation cycles with the index: object index 365 gets 5.
        SetMapRow(doc, ObjectKind::Bat, n, rows::bat::ORIENTATION, 1, QString::number(i % 360));
        RefreshObjectCache(doc, ObjectKind::Bat, n);
    }
    for (int i = 0; i < doc.capacity(ObjectKind::P3d); ++i) {
        const int n = create(ObjectKind::P3d);
        // Odd indices get a type naming an .api file. Classification, footprint rebuild and cache
        // refresh then run in that order.
        if (i % 2)
            SetMapRow(doc, ObjectKind::P3d, n, rows::p3d::TYPE, 1, QStringLiteral("@object.api"));
        SetMapRow(doc, ObjectKind::P3d, n, rows::p3d::ORIENTATION, 1, QString::number(i % 360));
        ClassifyObjectType(doc, n, quiet);
        RebuildCatalogueFootprint(doc, n);
        RefreshObjectCache(doc, ObjectKind::P3d, n);
    }
    for (int i = 0; i < doc.capacity(ObjectKind::Pis); ++i) {
        using namespace rows::pis;
        const int n = create(ObjectKind::Pis);
        // Writes one cell of runway n from a Latin-1 literal.
        auto set = [&](int row, int column, const char *v) { SetMapRow(doc, ObjectKind::Pis, n, row, column, QString::fromLatin1(v)); };
        set(CAP, 1, "45");
        set(SEUILDEBUT, 1, "3"); set(SEUILDEBUT, 2, "150"); set(SEUILDEBUT, 3, "M"); set(SEUILDEBUT, 4, "100"); set(SEUILDEBUT, 5, "M");
        set(SEUILFIN, 1, "2"); set(SEUILFIN, 4, "100"); set(SEUILFIN, 5, "M");
        set(SIGNALDEBUT, 2, "MALSR"); set(SIGNALFIN, 2, "ALSF-1");
        set(VASIDEBUT, 1, "3"); set(PAPIFIN, 1, "1"); set(PAPIFIN, 2, "3"); set(TVASIDEBUT, 1, "3");
        set(ILSDEBUT, 1, "110.3"); set(ILSDEBUTRANGE, 1, "1"); set(ILSDEBUTRANGE, 2, "NM");
        set(ILSFIN, 1, "109.5"); set(ILSFINRANGE, 1, "1"); set(ILSFINRANGE, 2, "NM");
        set(VORDEBUT, 1, "500"); set(VORDEBUT, 2, "M"); set(NDBFIN, 1, "600"); set(NDBFIN, 2, "M");
        set(IMDEBUT, 1, "0.1"); set(IMDEBUT, 2, "KM"); set(MMDEBUT, 1, "0.3"); set(MMDEBUT, 2, "NM");
        set(OMDEBUT, 1, "0.5"); set(OMDEBUT, 2, "NM");
        RefreshObjectCache(doc, ObjectKind::Pis, n);
    }
    const char *dynTypes[] = {"CESSNA", "MILJET", "LEARJET", "BIGJET", "TRUCK"};
    for (int i = 0; i < doc.capacity(ObjectKind::Dyn); ++i) {
        const int n = create(ObjectKind::Dyn);
        // Types cycle by i % 5: index 7 gets LEARJET.
        SetMapRow(doc, ObjectKind::Dyn, n, rows::dyn::TYPE, 1, QString::fromLatin1(dynTypes[i % 5]));
    }
    // These kinds get no rows. They are created until isFull reports the table full, not counted
    // up to capacity().
    for (ObjectKind kind : {ObjectKind::Pos, ObjectKind::Ati, ObjectKind::Ndb, ObjectKind::Vor, ObjectKind::Fue})
        while (!doc.isFull(kind))
            create(kind);
    ClearSelection(doc);
}

} // namespace veldrin
