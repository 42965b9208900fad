#pragma once

// The pointer shapes of the map: the toolkit's cross and busy pointers, and a
// pencil and eight pan arrows drawn into 32x32 pictures.

#include "mapview/MapTypes.h"

#include <QCursor>
#include <QPixmap>
#include <QPoint>
#include <array>

namespace veldrin {

inline constexpr int MapCursorSize = 32;

// A drawn pointer: its picture and the pixel that points.
struct CursorPicture
{
    QPixmap pixmap;
    QPoint hotSpot;
};

// The arrow of a pan pointer (PanNW ... PanSE), pointing towards its edge, with
// the hot spot at the arrow's tip. Any other shape gives an empty picture.
CursorPicture DrawPanCursor(MapPointer pointer);
// A pencil lying from the upper right to its tip at the lower left (the hot spot).
CursorPicture DrawPencilCursor();

// Every map pointer as a cursor. The pictures are drawn once, when the set is
// made (a GUI application must exist by then).
class MapCursors
{
public:
    MapCursors();
    const QCursor &cursor(MapPointer pointer) const { return m_cursors[size_t(pointer)]; }

private:
    std::array<QCursor, size_t(MapPointer::PanSE) + 1> m_cursors;
};

} // namespace veldrin
