#pragma once

// Drawing a whole design onto an image without a window.

#include "MapTypes.h"

#include "model/SceneryDocument.h"

#include <QImage>
#include <QSize>

namespace veldrin {

// The design as the map shows it after opening with a zoom of 0: the view fitted
// to the design on a surface of this size, the given display switches and colour
// scheme, nothing else drawn over it. `view` receives the view that was used.
QImage RenderDesign(const SceneryDocument &doc, QSize size, const MapDisplay &display = {},
                    ViewState *view = nullptr);

} // namespace veldrin
