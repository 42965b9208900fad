/*
 * Fills a design in code with a small airfield around the origin, one object of each kind drawn by
 * the map view. The reference point is set first and derived values refreshed, then a runway with
 * its lights, ILS, VOR and markers, polygons, roads, buildings, 3D objects, dynamic objects and
 * stations are added through the Design helpers, which refresh each object's cache after every
 * cell. Two steps go beyond plain cells: the catalogue 3D object's footprint is rebuilt after its
 * orientation changes, and the macro object's type is classified after its type text is set.
 */
#pragma once

// A small airfield with one object of every kind, filled in code.

#include "MapTestSupport.h"

namespace maptest {

inline void fillSampleAirfield(Design &d)
{
    using namespace veldrin::rows;
    SceneryDocument &doc = d.doc;
    // RefreshDerivedValues has to follow these cells so that the objects added next are placed
    // against this reference point.
    doc.reference().set(reference::LATITUDE, 2, Cell("45"));
    doc.reference().set(reference::LATITUDE, 4, Cell("30"));
    doc.reference().set(reference::LONGITUDE, 1, Cell("E"));
    doc.reference().set(reference::LONGITUDE, 2, Cell("5"));
    RefreshDerivedValues(doc);

    // Runway 09/27 with a displaced threshold, a stopway, VASI, PAPI, approach
    // lights, an ILS, a VOR and the three markers.
    const int r = d.runway(0, 0, 2000, 45, 90);
    d.set(ObjectKind::Pis, r, pis::SEUILDEBUT, 1, Cell("3"));
    d.set(ObjectKind::Pis, r, pis::SEUILDEBUT, 2, Cell("200"));
    d.set(ObjectKind::Pis, r, pis::SEUILDEBUT, 3, Cell("M"));
    d.set(ObjectKind::Pis, r, pis::SEUILDEBUT, 4, Cell("150"));
    d.set(ObjectKind::Pis, r, pis::SEUILDEBUT, 5, Cell("M"));
    d.set(ObjectKind::Pis, r, pis::VASIDEBUT, 1, Cell("3"));
    d.set(ObjectKind::Pis, r, pis::PAPIFIN, 1, Cell("1"));
    d.set(ObjectKind::Pis, r, pis::PAPIFIN, 2, Cell("3"));
    d.set(ObjectKind::Pis, r, pis::SIGNALDEBUT, 2, Cell("MALSR"));
    d.set(ObjectKind::Pis, r, pis::ILSDEBUT, 1, Cell("110.3"));
    d.set(ObjectKind::Pis, r, pis::ILSDEBUTRANGE, 1, Cell("1"));
    d.set(ObjectKind::Pis, r, pis::ILSDEBUTRANGE, 2, Cell("NM"));
    d.set(ObjectKind::Pis, r, pis::VORFIN, 1, Cell("800"));
    d.set(ObjectKind::Pis, r, pis::VORFIN, 2, Cell("M"));
    // The three markers mix KM and NM units in their second columns, so any drawing has to convert
    // each one.
    d.set(ObjectKind::Pis, r, pis::IMDEBUT, 1, Cell("0.1"));
    d.set(ObjectKind::Pis, r, pis::IMDEBUT, 2, Cell("KM"));
    d.set(ObjectKind::Pis, r, pis::MMDEBUT, 1, Cell("0.5"));
    d.set(ObjectKind::Pis, r, pis::MMDEBUT, 2, Cell("NM"));
    d.set(ObjectKind::Pis, r, pis::OMDEBUT, 1, Cell("1"));
    d.set(ObjectKind::Pis, r, pis::OMDEBUT, 2, Cell("KM"));

    // An apron with two taxiway edges, a grass area, a taxiway, a road, a river and lines.
    d.shape(ObjectKind::Pol, {{-300, 120, 0}, {300, 120, 1}, {300, 400, 1}, {-300, 400, 0}});
    d.shape(ObjectKind::Pol, {{-900, -200, 0}, {-500, -120, 0}, {-450, -450, 0}, {-850, -500, 0}});
    d.road({{-200, 25, 0}, {-200, 120, 0}}, 20, QStringLiteral("TAXI"));
    d.road({{200, 25, 0}, {200, 120, 0}}, 20, QStringLiteral("TAXI"));
    d.road({{-1200, 600, 0}, {-400, 650, 0}, {600, 700, 0}, {1300, 900, 0}}, 8, QStringLiteral("ROUTE"));
    d.road({{-1300, -700, 0}, {0, -600, 0}, {1300, -800, 0}}, 30, QStringLiteral("FLEUVE"));
    // A width of 0 makes a plain line; the next one also gets HANGAR1 in POLY3D, so it no longer
    // counts as a plain line.
    d.road({{-300, 450, 0}, {300, 450, 0}}, 0);
    const int objects = d.road({{-300, 500, 0}, {300, 500, 0}}, 0);
    d.set(ObjectKind::Rte, objects, rte::POLY3D, 1, Cell("HANGAR1"));

    // Buildings, a catalogue 3D object and a macro 3D object.
    d.building(-150, 300, 120, 60, 0);
    d.building(150, 300, 80, 40, 30);
    const int h = d.add(ObjectKind::P3d, 0, 250);
    d.set(ObjectKind::P3d, h, p3d::ORIENTATION, 1, Cell("45"));
    // The footprint is rebuilt after the orientation cell changed, since Design::set only
    // refreshes the cached object.
    RebuildCatalogueFootprint(doc, h);
    const int m = d.add(ObjectKind::P3d, 400, 300);
    d.set(ObjectKind::P3d, m, p3d::TYPE, 1, Cell("@tower.api"));
    // Classifying the type text may report to the design's sink.
    ClassifyObjectType(doc, m, d.sink);

    // Dynamic objects, positions, stations and the fuel area.
    const int c = d.add(ObjectKind::Dyn, -100, 200);
    d.set(ObjectKind::Dyn, c, dyn::ORIENTATION, 1, Cell("90"));
    const int j = d.add(ObjectKind::Dyn, 0, 180);
    d.set(ObjectKind::Dyn, j, dyn::TYPE, 1, Cell("LEARJET"));
    const int t = d.add(ObjectKind::Dyn, 100, 200);
    d.set(ObjectKind::Dyn, t, dyn::TYPE, 1, Cell("TRUCK"));
    const int p = d.add(ObjectKind::Pos, -900, 0);
    d.set(ObjectKind::Pos, p, pos::CAP, 1, Cell("90"));
    d.add(ObjectKind::Ati, 500, -250);
    d.add(ObjectKind::Vor, 800, -300);
    d.add(ObjectKind::Ndb, -600, 300);
    d.add(ObjectKind::Fue, 250, 200);
}

} // namespace maptest
