/*
 * Copies each of the twelve MapDisplay fields from the preference of the same name, so no default
 * of MapDisplay survives the copy.
 */
#include "MapTypes.h"

namespace veldrin {

MapDisplay MapDisplayOf(const Preferences &prefs)
{
    MapDisplay d;
    d.showPolygons = prefs.ShowPolygons;
    d.showRoads = prefs.ShowRoads;
    d.showPoints = prefs.ShowPoints;
    d.showNav = prefs.ShowNav;
    d.showExclude = prefs.ShowExclude;
    d.showFlatten = prefs.ShowFlatten;
    d.showColor = prefs.ShowColor;
    d.colorScheme = prefs.ColorScheme;
    d.language = prefs.Language;
    d.shiftIncr = prefs.ShiftIncr;
    d.ctrlIncr = prefs.CtrlIncr;
    d.altIncr = prefs.AltIncr;
    return d;
}

} // namespace veldrin
