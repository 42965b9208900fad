/*
 * Renders a document without a window: it fits a view to the requested size, hands that view back
 * when asked, and then paints the whole scene onto a fresh RGB32 image.
 */
#include "RenderDesign.h"

#include "ScenePainter.h"
#include "ViewTransform.h"

#include <QPainter>

namespace veldrin {

QImage RenderDesign(const SceneryDocument &doc, QSize size, const MapDisplay &display, ViewState *viewOut)
{
    ViewState view;
    view.ZoomFactor = 0;  // fit the design
    MapSurface surface;
    surface.width = size.width();
    surface.height = size.height();
    InitialiseView(view, doc, display, surface);
    if (viewOut)
        *viewOut = view;

    QImage image(size, QImage::Format_RGB32);
    // When Qt cannot allocate an image of this size, the caller still gets the view, along with an
    // unpainted null image.
    if (image.isNull())
        return image;
    QPainter painter(&image);
    // The pixel outlines recorded while painting go into this local store and are dropped when the
    // function returns.
    OutlineStore outlines;
    ScenePainter(painter, doc, view, display, size, outlines).redrawScene();
    return image;
}

} // namespace veldrin
