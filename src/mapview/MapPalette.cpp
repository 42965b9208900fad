/*
 * Names and palettes of the map's colour schemes, held in one static table indexed by scheme
 * number. Any number outside 0 to ColorSchemeCount-1 falls back to scheme 0 in both lookups.
 */
#include "MapPalette.h"

namespace veldrin {

namespace {

struct SchemeRow
{
    const char *name;
    MapPalette palette;
};

const std::array<SchemeRow, ColorSchemeCount> &schemes()
{
    // background, runway, grid axis A, grid axis B, taxi colour
    static const std::array<SchemeRow, ColorSchemeCount> table{{
        {"White on Black (Default)",
         {QColor(0, 0, 0), QColor(240, 240, 240), QColor(245, 245, 245), QColor(200, 200, 200), QColor(0, 0, 255)}},
        {"Black on White",
         {QColor(255, 255, 255), QColor(0, 0, 0), QColor(0, 0, 255), QColor(0, 0, 255), QColor(0, 0, 255)}},
        {"White on Blue",
         {QColor(0, 0, 255), QColor(255, 255, 255), QColor(255, 255, 0), QColor(255, 255, 0), QColor(255, 255, 0)}},
    }};
    return table;
}

int validScheme(int scheme)
{
    // For example, 5 or -1 gives 0, the default white on black.
    return scheme >= 0 && scheme < ColorSchemeCount ? scheme : 0;
}

} // namespace

QString ColorSchemeName(int scheme)
{
    return QString::fromLatin1(schemes()[size_t(validScheme(scheme))].name);
}

MapPalette SetColorScheme(int scheme)
{
    return schemes()[size_t(validScheme(scheme))].palette;
}

} // namespace veldrin
