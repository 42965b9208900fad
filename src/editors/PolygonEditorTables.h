#pragma once

// The polygon editor's fields and the tests of its OK, without widgets: the
// dialog tests the values typed into it with them, the design check the values
// a polygon holds.

#include "EditorFields.h"

#include <QString>
#include <span>

namespace veldrin {

extern const char *const kPolygonRangeMessage;
extern const char *const kPolygonResolutionMessage;
extern const char *const kPolygonLayerMessage;
extern const char *const kPolygonBaseMessage;

// The visibility range: whole metres, feet, kilometres or nautical miles from
// 100 metres to less than 50 kilometres, tested on the whole number it stores.
extern const FieldEntry kPolygonRangeField;

// The fields the table loads, tests and writes. The look (which of colours and
// texture), the layer, the mountain check and its base polygon follow their
// own rules. The colour and texture cells are written from what the look left
// in their controls: emptied controls write empty cells.
std::span<const FieldEntry> PolygonFields();

// "Texture file: <name> Not Found in FS Folders"
QString PolygonTextureMissingText(const QString &texture);

// The texture resolution of the texture look (metres per pixel): an empty
// text becomes "1"; false when it is not above 0.1 and below 255.
bool PolygonResolutionPasses(QString &resolution);

// The range as OK shows it before its test: an empty text reads as "0", a
// numeric text shows the integer part it will store (whether or not it passes).
QString PolygonRangeShown(const QString &range, int unit);

// The layer: a text without a leading number, or with 0, is left blank;
// false for a layer outside 1 to 80.
bool PolygonLayerPasses(QString &layer);

// The base polygon of a mountain top: an empty text becomes "1", a passing
// one shows the polygon number it stores; false unless it is one of the
// design's `polygonCount` polygons other than polygon `own`.
bool PolygonBasePasses(QString &base, int polygonCount, int own);

} // namespace veldrin
