#pragma once

// The map on screen: a thin widget over MapView that turns the toolkit's mouse,
// wheel, key, resize and activation events into the map's own events and shows
// what the map produces (its image, pointer shape, scroll ranges, pop-up menu).
// The status texts and the toolbar state stay in MapView; the widget only
// signals when they may have changed.

#include "MapCursors.h"

#include "mapview/MapView.h"

#include <QPoint>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class QScrollBar;

namespace veldrin {

// ---- translations between the toolkit's values and the map's

int MapButtonsOf(Qt::MouseButtons buttons);
int MapModifiersOf(Qt::KeyboardModifiers modifiers);
// The map key of a toolkit key code, or MapKey::None.
MapKey MapKeyOf(int qtKey);

// The map's scroll ranges keep their left (top) end in `minimum`, which is
// usually the larger number; a toolkit scroll bar wants minimum <= maximum with
// the minimum at the left. An inverted range is shown negated.
struct ToolkitScrollRange
{
    int minimum = 0;
    int maximum = 0;
    int value = 0;
    bool negated = false;

    // The map's value for a toolkit value.
    int mapValue(int toolkitValue) const { return negated ? -toolkitValue : toolkitValue; }
};
ToolkitScrollRange ToolkitScrollRangeOf(const ScrollBarRange &range);

class MapWidget : public QWidget
{
    Q_OBJECT

public:
    // Installs the map's imageChanged hook (calling any hook set before it) and
    // its showPopupMenu hook.
    explicit MapWidget(MapView &view, QWidget *parent = nullptr);

    MapView &mapView() { return m_view; }
    QScrollBar *horizontalScrollBar() const { return m_hBar; }
    QScrollBar *verticalScrollBar() const { return m_vBar; }
    // The part of the widget that shows the map; the map's surface has its size.
    QRect mapArea() const;
    // The cursor now shown over the map.
    QCursor mapCursor() const { return cursor(); }
    // How many times the map's image was painted.
    int paintCount() const { return m_paints; }

    // Turns the caption of a pop-up item into the text shown (languages); the
    // caption as it is when empty.
    std::function<QString(PopupCommand, const QString &caption)> popupCaption;
    // Shows the pop-up items at a widget position and returns the chosen command,
    // if any. By default a menu runs there; tests answer in its place.
    std::function<std::optional<PopupCommand>(QPoint, const std::vector<PopupItem> &)> choosePopup;

public Q_SLOTS:
    // Brings the scroll bars, the pointer and the signals up to date after the
    // view was driven from outside (toolbar, menus, preferences).
    void syncWithView();

Q_SIGNALS:
    // After every event the map received: the status texts may have changed.
    void statusChanged();
    // The map's toolbar or menu state changed.
    void toolbarChanged();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    MapMouseEvent mapEvent(const QMouseEvent *event, bool heldButtons) const;
    bool isMapKey(const QKeyEvent *event) const;
    void onImageChanged();
    void showPopup(QPointF at, const std::vector<PopupItem> &items);
    std::optional<PopupCommand> execPopupMenu(QPoint at, const std::vector<PopupItem> &items);
    void layoutChildren();
    bool scrollBarsWanted() const;
    void syncScrollValues();
    void onScrolled(Qt::Orientation orientation, int toolkitValue);
    void afterEvent();

    MapView &m_view;
    MapCursors m_cursors;
    QScrollBar *m_hBar = nullptr;
    QScrollBar *m_vBar = nullptr;
    bool m_syncing = false;
    bool m_layoutQueued = false;
    bool m_drawQueued = false;
    int m_wheelRemainder = 0;
    ToolbarState m_lastToolbar;
    MenuState m_lastMenus;
    std::optional<MapPointer> m_shownPointer;
    int m_paints = 0;
};

} // namespace veldrin
