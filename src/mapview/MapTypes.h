#pragma once

// Plain data of the map view: the display switches taken from the preferences
// (the view fields themselves are the preferences' ViewState), the drawing
// surface, and the toolkit-neutral events that the window layer translates its
// own events into.

#include "settings/Preferences.h"

#include <QPointF>
#include <QString>

namespace veldrin {

// Display switches, colour scheme and keyboard steps taken from the preferences.
// The defaults are those of a fresh user.
struct MapDisplay
{
    bool showPolygons = true;
    bool showRoads = true;
    bool showPoints = true;
    bool showNav = true;
    bool showExclude = false;
    bool showFlatten = false;
    bool showColor = true;
    int colorScheme = 0;      // 0 white on black, 1 black on white, 2 white on blue
    int language = 0;         // for catalogue names in the selection text
    int shiftIncr = 100;      // arrow-key steps in hundredths of a metre
    int ctrlIncr = 500;
    int altIncr = 2000;

    bool operator==(const MapDisplay &) const = default;
};

// The display switches, colour scheme, language and steps of the preferences.
MapDisplay MapDisplayOf(const Preferences &prefs);

// The drawing surface: its size in pixels, and the heights of the toolbar and the
// status bar that cover part of it in the window (0 for an image).
struct MapSurface
{
    int width = 0;
    int height = 0;
    int toolbarHeight = 0;
    int statusBarHeight = 0;

    // Bottom of the visible map: the surface height less the two bars.
    int visibleBottom() const { return height - toolbarHeight - statusBarHeight; }
    bool isEmpty() const { return width <= 0 || height <= 0; }
};

// Buttons and modifiers of map events, as bit values.
enum MapButton { NoButton = 0, LeftButton = 1, RightButton = 2, MiddleButton = 4 };
enum MapModifier { NoModifier = 0, ShiftModifier = 1, CtrlModifier = 2, AltModifier = 4 };

// A mouse event on the map: for a press, release or double click the button that
// changed; for a move the buttons held. The position is in surface pixels.
struct MapMouseEvent
{
    int button = NoButton;
    int modifiers = NoModifier;
    QPointF pos;
};

// Keys the map reacts to; typed characters come in `text`.
enum class MapKey {
    None, Left, Right, Up, Down, F7, F8, F11, F12, Delete, Insert, Enter, Space, Escape,
};

struct MapKeyEvent
{
    MapKey key = MapKey::None;
    int modifiers = NoModifier;
    QString text;   // the typed character, if any ("+", "-", "C", "T", "0", "9")
};

// The pointer shape the window should show over the map.
enum class MapPointer { Crosshair, Pencil, Hourglass, PanNW, PanUp, PanNE, PanLeft, PanRight, PanSW, PanDown, PanSE };

} // namespace veldrin
