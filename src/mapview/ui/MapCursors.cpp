/*
 * Builds the map's mouse pointers: stock crosshair and wait cursors, plus a pencil and eight pan
 * arrows painted into transparent MapCursorSize squares. One upward arrow outline is turned about
 * the picture's centre for each direction, and its hot spot follows the turned tip. The MapCursors
 * constructor fills its table, indexed by the MapPointer value, from these pictures once.
 */
#include "MapCursors.h"

#include <QPainter>
#include <QPainterPath>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <optional>

namespace veldrin {

namespace {

// Degrees clockwise from "up" of each pan arrow.
std::optional<double> panAngle(MapPointer pointer)
{
    // Only the eight pan pointers have an angle; any other pointer yields none, and DrawPanCursor
    // then returns an empty picture.
    switch (pointer) {
    case MapPointer::PanUp: return 0.0;
    case MapPointer::PanNE: return 45.0;
    case MapPointer::PanRight: return 90.0;
    case MapPointer::PanSE: return 135.0;
    case MapPointer::PanDown: return 180.0;
    case MapPointer::PanSW: return 225.0;
    case MapPointer::PanLeft: return 270.0;
    case MapPointer::PanNW: return 315.0;
    default: return std::nullopt;
    }
}

QPixmap blankPicture()
{
    QPixmap pixmap(MapCursorSize, MapCursorSize);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

QPoint clampedPixel(QPointF p)
{
    // Rounds to the nearest pixel and keeps it inside the picture; for example, the arrow tip's y
    // of 1.5 rounds to 2.
    auto c = [](double v) { return std::clamp(int(std::lround(v)), 0, MapCursorSize - 1); };
    return {c(p.x()), c(p.y())};
}

} // namespace

CursorPicture DrawPanCursor(MapPointer pointer)
{
    const std::optional<double> angle = panAngle(pointer);
    if (!angle)
        return {};
    // An upward arrow around the centre, its tip one pixel below the top edge;
    // turned about the centre for the other directions.
    const QPointF centre(MapCursorSize / 2.0, MapCursorSize / 2.0);
    const QPointF tip(centre.x(), 1.5);
    QPainterPath arrow;
    arrow.moveTo(tip);
    arrow.lineTo(centre.x() + 10, 12);
    arrow.lineTo(centre.x() + 3.5, 12);
    arrow.lineTo(centre.x() + 3.5, 28);
    arrow.lineTo(centre.x() - 3.5, 28);
    arrow.lineTo(centre.x() - 3.5, 12);
    arrow.lineTo(centre.x() - 10, 12);
    arrow.closeSubpath();

    // Moving the centre to the origin, rotating and moving back turns the arrow about the centre
    // rather than the top left corner.
    QTransform turn;
    turn.translate(centre.x(), centre.y());
    turn.rotate(*angle);
    turn.translate(-centre.x(), -centre.y());

    // The same transform maps the tip for the hot spot and paints the path, so the click point
    // stays on the drawn tip in every direction.
    CursorPicture out{blankPicture(), clampedPixel(turn.map(tip))};
    QPainter painter(&out.pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setTransform(turn);
    painter.setPen(QPen(Qt::black, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin));
    painter.setBrush(Qt::white);
    painter.drawPath(arrow);
    return out;
}

CursorPicture DrawPencilCursor()
{
    // Drawn along +x from the tip at the origin, then laid at 45 degrees with the
    // tip near the lower left corner.
    const QPointF tipAt(2, MapCursorSize - 3);
    // In Qt's y-down coordinates a rotation of -45 degrees points +x up and to the right, so the
    // pencil runs from the lower left towards the upper right.
    QTransform lay;
    lay.translate(tipAt.x(), tipAt.y());
    lay.rotate(-45);

    // The drawing's origin lands on tipAt, so the untransformed tipAt is the hot spot.
    CursorPicture out{blankPicture(), clampedPixel(tipAt)};
    QPainter painter(&out.pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setTransform(lay);
    painter.setPen(QPen(Qt::black, 1.2));

    QPainterPath wood;   // the sharpened end
    wood.moveTo(0, 0);
    wood.lineTo(9, -4);
    wood.lineTo(9, 4);
    wood.closeSubpath();
    painter.setBrush(QColor(235, 200, 150));
    painter.drawPath(wood);
    // The lead is painted after the wood so that it sits on top of the sharpened end.
    painter.setBrush(Qt::black);   // the lead
    QPainterPath lead;
    lead.moveTo(0, 0);
    lead.lineTo(3.5, -1.6);
    lead.lineTo(3.5, 1.6);
    lead.closeSubpath();
    painter.drawPath(lead);
    painter.setBrush(QColor(250, 210, 40));   // the body
    painter.drawRect(QRectF(9, -4, 20, 8));
    painter.setBrush(QColor(230, 120, 140));  // the eraser
    painter.drawRect(QRectF(29, -4, 6, 8));
    return out;
}

MapCursors::MapCursors()
{
    m_cursors[size_t(MapPointer::Crosshair)] = QCursor(Qt::CrossCursor);
    m_cursors[size_t(MapPointer::Hourglass)] = QCursor(Qt::WaitCursor);
    const CursorPicture pencil = DrawPencilCursor();
    m_cursors[size_t(MapPointer::Pencil)] = QCursor(pencil.pixmap, pencil.hotSpot.x(), pencil.hotSpot.y());
    // Each of the eight directions gets its own turned arrow and hot spot.
    for (MapPointer p : {MapPointer::PanNW, MapPointer::PanUp, MapPointer::PanNE, MapPointer::PanLeft,
                         MapPointer::PanRight, MapPointer::PanSW, MapPointer::PanDown, MapPointer::PanSE}) {
        const CursorPicture arrow = DrawPanCursor(p);
        m_cursors[size_t(p)] = QCursor(arrow.pixmap, arrow.hotSpot.x(), arrow.hotSpot.y());
    }
}

} // namespace veldrin
