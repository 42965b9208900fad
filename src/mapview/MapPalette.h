#pragma once

// The colours of the map: the three colour schemes and the colours that are the
// same in every scheme.

#include <QColor>
#include <QString>
#include <array>

namespace veldrin {

// The colours that change with the colour scheme.
struct MapPalette
{
    QColor background;
    QColor runway;      // unselected runways
    QColor gridAxisA;   // the vertical axis
    QColor gridAxisB;   // the horizontal axis
    QColor taxi;        // taxiway roads and flagged polygon edges

    bool operator==(const MapPalette &) const = default;
};

inline constexpr int ColorSchemeCount = 3;

// "White on Black (Default)", "Black on White", "White on Blue".
QString ColorSchemeName(int scheme);

// The palette of a scheme (0, 1 or 2); any other number gives scheme 0.
MapPalette SetColorScheme(int scheme);

// Colours common to every scheme.
namespace mapcolour {
inline const QColor Selection{255, 0, 0};
inline const QColor PolygonEdge{185, 185, 255};
inline const QColor PolygonPoint{255, 255, 255};
inline const QColor River{0, 0, 200};
inline const QColor WideRoad{200, 100, 200};
inline const QColor Line{255, 255, 0};
inline const QColor ObjectLine{0, 255, 0};
inline const QColor Building{185, 185, 185};
inline const QColor CatalogueObject{0, 0, 255};
inline const QColor MacroObject{255, 255, 0};
inline const QColor DynamicObject{255, 170, 0};   // red 1700, limited to 255
inline const QColor Position{255, 255, 0};
inline const QColor Atis{255, 255, 0};
inline const QColor Vor{0, 255, 0};
inline const QColor Ndb{0, 0, 255};
inline const QColor Fuel{0, 255, 255};
inline const QColor RunwayFill{0, 128, 128};
inline const QColor LightBar{255, 0, 0};
inline const QColor Stopway{255, 255, 0};
inline const QColor Ils{128, 0, 0};
inline const QColor InnerMarker{255, 255, 255};
inline const QColor MiddleMarker{255, 255, 0};
inline const QColor OuterMarker{128, 0, 128};
inline const QColor Fs2000Exclusion{255, 255, 0};
inline const QColor SceneExclusion{0, 255, 0};
inline const QColor Flatten{255, 0, 0};
inline const QColor VerticalGrid{160, 160, 160};
inline const QColor HorizontalGrid{128, 128, 128};
} // namespace mapcolour

} // namespace veldrin
