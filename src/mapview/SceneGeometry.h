#pragma once

// The shapes of the design's objects in local metres (x east, y north), shared by
// the drawing, the fit of the view and the hit test.

#include "model/Geo.h"
#include "model/SceneryDocument.h"

#include <QLineF>
#include <QPointF>
#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace veldrin {

// Unit vector of a compass heading (degrees clockwise from north).
QPointF HeadingVector(double headingDegrees);
// Unit vector to the right of a compass heading.
QPointF RightOfHeading(double headingDegrees);

// Rectangle of `length` along the compass heading and `width` across it, centred on
// `centre`: centre + L/2 u + W/2 v, centre + L/2 u - W/2 v, centre - L/2 u - W/2 v,
// centre - L/2 u + W/2 v, with u = (sin h, cos h) and v = (cos h, -sin h).
std::array<QPointF, 4> OrientedRectangle(QPointF centre, double length, double width, double headingDegrees);

// The position rows (POSX, POSY) of an object.
QPointF ObjectPosition(const SceneryDocument &doc, ObjectKind kind, int n);

// ---- runways

enum class MarkerKind { Inner, Middle, Outer };

struct RunwayEnd
{
    QPointF end;            // where the runway ends on its axis
    QPointF threshold;      // the displaced threshold, or the end
    QPointF outward;        // unit vector pointing away from the runway
    double displaced = 0;   // displaced threshold length, map metres
    double stopway = 0;     // stopway length, map metres
    QPointF distanceOrigin; // where distances of stations and markers count from
    int vasiBars = 0;       // 0 without VASI
    bool papi = false;
    bool tvasi = false;
    bool approachLights = false;
    bool ils = false;
    double ilsRange = 0;    // map metres
    std::vector<QPointF> vors;
    std::vector<QPointF> ndbs;
    std::vector<std::pair<QPointF, MarkerKind>> markers;
};

struct RunwayGeometry
{
    QPointF centre;
    double length = 0;      // map metres (S x LONGUEUR)
    double width = 0;       // map metres (S x LARGEUR)
    double heading = 0;     // true heading: CAP - CORMAG
    QPointF along;          // unit vector from end 1 towards end 2
    QPointF across;         // unit vector to the right of `along`
    std::array<QPointF, 4> corners;
    std::array<RunwayEnd, 2> ends;  // end 1 (DEBUT rows), end 2 (FIN rows)

    // Point at `fraction` of the way from the centre to the threshold of an end.
    QPointF towardsThreshold(int end, double fraction) const;
};

RunwayGeometry ComputeRunwayGeometry(const SceneryDocument &doc, int n);

// ---- 3D objects

struct ObjectShape
{
    std::vector<QPointF> outline;   // the closed outline (hit test, catalogue drawing)
    std::vector<QLineF> segments;   // the macro's drawing segments, when it has no outline
    bool macroFile = false;         // drawn as lines with a dot at its position
};

// The shape of 3D object n: the catalogue length-by-width rectangle; for a macro
// file its outline points or its footprint's segments, scaled by TAILLE and turned
// by ORIENTATION, or a square of 20 m when the macro gives neither.
ObjectShape ComputeObjectShape(const SceneryDocument &doc, int n);

// ---- dynamic objects and positions

// 0.8 for CESSNA, MILJET and TRUCK, 1.6 for LEARJET, 3.2 for BIGJET, else 0.
double DynamicSizeFactor(const QString &type);
// The closed outline of a dynamic object's symbol.
std::vector<QPointF> DynamicSymbol(QPointF position, const QString &type, double headingDegrees);
// The four segments of an initial position's symbol.
std::array<QLineF, 4> PositionSymbol(QPointF position, double headingDegrees);

// ---- exclusion and flatten areas

// A latitude or longitude written in one of the text forms ("N47 30.25",
// "-008:05.5", or decimal degrees); none when the text is not one of them.
std::optional<GeoAngle> ParseGeoText(GeoAxis axis, const QString &text);

// The two FS2000 exclusion corners and the four flatten corners in local metres,
// when their flags are set and every text reads.
std::optional<std::array<QPointF, 2>> ExclusionCorners(const SceneryDocument &doc);
std::optional<std::array<QPointF, 4>> FlattenCorners(const SceneryDocument &doc);
// The SCENE EXCLUSION box around the reference point, when its first value is above 0.
std::optional<std::array<QPointF, 4>> SceneExclusionBox(const SceneryDocument &doc);

ReferencePoint DocumentReference(const SceneryDocument &doc);

} // namespace veldrin
