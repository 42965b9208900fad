#include "MapWidget.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QWheelEvent>
#include <algorithm>

namespace veldrin {

// ---------------------------------------------------------------------------
// Translations

int MapButtonsOf(Qt::MouseButtons buttons)
{
    int bits = NoButton;
    if (buttons & Qt::LeftButton)
        bits |= LeftButton;
    if (buttons & Qt::RightButton)
        bits |= RightButton;
    if (buttons & Qt::MiddleButton)
        bits |= MiddleButton;
    return bits;
}

int MapModifiersOf(Qt::KeyboardModifiers modifiers)
{
    int bits = NoModifier;
    if (modifiers & Qt::ShiftModifier)
        bits |= ShiftModifier;
    if (modifiers & Qt::ControlModifier)
        bits |= CtrlModifier;
    if (modifiers & Qt::AltModifier)
        bits |= AltModifier;
    return bits;
}

MapKey MapKeyOf(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Left: return MapKey::Left;
    case Qt::Key_Right: return MapKey::Right;
    case Qt::Key_Up: return MapKey::Up;
    case Qt::Key_Down: return MapKey::Down;
    case Qt::Key_F7: return MapKey::F7;
    case Qt::Key_F8: return MapKey::F8;
    case Qt::Key_F11: return MapKey::F11;
    case Qt::Key_F12: return MapKey::F12;
    case Qt::Key_Delete: return MapKey::Delete;
    case Qt::Key_Insert: return MapKey::Insert;
    case Qt::Key_Return:
    case Qt::Key_Enter: return MapKey::Enter;
    case Qt::Key_Space: return MapKey::Space;
    case Qt::Key_Escape: return MapKey::Escape;
    default: return MapKey::None;
    }
}

ToolkitScrollRange ToolkitScrollRangeOf(const ScrollBarRange &range)
{
    ToolkitScrollRange out;
    out.negated = range.minimum > range.maximum;
    if (out.negated) {
        out.minimum = -range.minimum;
        out.maximum = -range.maximum;
        out.value = -range.value;
    } else {
        out.minimum = range.minimum;
        out.maximum = range.maximum;
        out.value = range.value;
    }
    out.value = std::clamp(out.value, out.minimum, out.maximum);
    return out;
}

// ---------------------------------------------------------------------------
// The widget

namespace {

// One wheel notch.
constexpr int WheelStep = 120;

bool isArrow(MapKey key)
{
    return key == MapKey::Left || key == MapKey::Right || key == MapKey::Up || key == MapKey::Down;
}

} // namespace

MapWidget::MapWidget(MapView &view, QWidget *parent)
    : QWidget(parent), m_view(view)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);

    m_hBar = new QScrollBar(Qt::Horizontal, this);
    m_vBar = new QScrollBar(Qt::Vertical, this);
    for (QScrollBar *bar : {m_hBar, m_vBar}) {
        // The keys stay with the map; the bars show the ordinary arrow pointer.
        bar->setFocusPolicy(Qt::NoFocus);
        bar->setCursor(Qt::ArrowCursor);
    }
    // Both the thumb being dragged and the arrows and page clicks change the value.
    connect(m_hBar, &QScrollBar::valueChanged, this, [this](int v) { onScrolled(Qt::Horizontal, v); });
    connect(m_vBar, &QScrollBar::valueChanged, this, [this](int v) { onScrolled(Qt::Vertical, v); });

    QPointer<MapWidget> self(this);
    std::function<void()> before = m_view.imageChanged;
    m_view.imageChanged = [self, before] {
        if (before)
            before();
        if (self)
            self->onImageChanged();
    };
    m_view.showPopupMenu = [self](QPointF at, const std::vector<PopupItem> &items) {
        if (self)
            self->showPopup(at, items);
    };
    choosePopup = [this](QPoint at, const std::vector<PopupItem> &items) { return execPopupMenu(at, items); };

    m_lastToolbar = m_view.toolbar();
    m_lastMenus = m_view.menus();
    layoutChildren();
    syncScrollValues();
}

QRect MapWidget::mapArea() const
{
    if (!scrollBarsWanted())
        return rect();
    const int across = m_vBar->sizeHint().width();
    const int down = m_hBar->sizeHint().height();
    return QRect(0, 0, std::max(0, width() - across), std::max(0, height() - down));
}

bool MapWidget::scrollBarsWanted() const
{
    return m_view.view.ShowScrollBars;
}

void MapWidget::layoutChildren()
{
    const bool bars = scrollBarsWanted();
    const QRect area = mapArea();
    if (bars) {
        m_hBar->setGeometry(0, area.height(), area.width(), height() - area.height());
        m_vBar->setGeometry(area.width(), 0, width() - area.width(), area.height());
    }
    m_hBar->setVisible(bars);
    m_vBar->setVisible(bars);
    // The toolbar and the status bar lie outside this widget, so nothing covers
    // the surface: their heights in MapSurface are 0 and the whole surface is
    // visible map.
    const MapSurface &now = m_view.surface();
    if (now.width != area.width() || now.height != area.height()) {
        MapSurface surface;
        surface.width = area.width();
        surface.height = area.height();
        m_view.resize(surface);
    }
}

void MapWidget::syncScrollValues()
{
    const QSignalBlocker blockH(m_hBar);
    const QSignalBlocker blockV(m_vBar);
    const bool active = m_view.isShown() && scrollBarsWanted();
    const std::pair<QScrollBar *, const ScrollBarRange *> bars[] = {
        {m_hBar, &m_view.horizontalScroll()}, {m_vBar, &m_view.verticalScroll()}};
    for (const auto &[bar, range] : bars) {
        const ToolkitScrollRange r = ToolkitScrollRangeOf(*range);
        bar->setRange(r.minimum, r.maximum);
        bar->setValue(r.value);
        bar->setSingleStep(range->smallStep);
        bar->setPageStep(range->largeStep);
        bar->setEnabled(active);
    }
}

void MapWidget::onScrolled(Qt::Orientation orientation, int toolkitValue)
{
    if (orientation == Qt::Horizontal)
        m_view.scrollHorizontal(ToolkitScrollRangeOf(m_view.horizontalScroll()).mapValue(toolkitValue));
    else
        m_view.scrollVertical(ToolkitScrollRangeOf(m_view.verticalScroll()).mapValue(toolkitValue));
    afterEvent();
}

void MapWidget::onImageChanged()
{
    // The map draws when it is next shown or, at the latest, once the events
    // waiting now are handled: a burst of wheel notches or scroll-bar moves
    // costs one drawing, at the view the last of them left.
    if (!m_drawQueued) {
        m_drawQueued = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_drawQueued = false;
                m_view.image();
            },
            Qt::QueuedConnection);
    }
    update(mapArea());
    syncScrollValues();
    // Showing or hiding the bars resizes the map, which must not happen in the
    // middle of the map's own drawing: it waits for the event loop.
    if (scrollBarsWanted() == m_hBar->isHidden() && !m_layoutQueued) {
        m_layoutQueued = true;
        QMetaObject::invokeMethod(this, &MapWidget::syncWithView, Qt::QueuedConnection);
    }
}

void MapWidget::syncWithView()
{
    m_layoutQueued = false;
    update();
    afterEvent();
}

void MapWidget::afterEvent()
{
    if (scrollBarsWanted() == m_hBar->isHidden())
        layoutChildren();
    syncScrollValues();

    if (!m_view.isShown()) {
        if (m_shownPointer) {
            unsetCursor();
            m_shownPointer.reset();
        }
    } else if (m_shownPointer != m_view.pointer()) {
        m_shownPointer = m_view.pointer();
        setCursor(m_cursors.cursor(*m_shownPointer));
    }

    Q_EMIT statusChanged();
    if (m_view.toolbar() != m_lastToolbar || m_view.menus() != m_lastMenus) {
        m_lastToolbar = m_view.toolbar();
        m_lastMenus = m_view.menus();
        Q_EMIT toolbarChanged();
    }
}

// ---------------------------------------------------------------------------
// Events

bool MapWidget::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // The keys the map uses come here before any menu shortcut of the window.
        if (isMapKey(static_cast<QKeyEvent *>(event))) {
            event->accept();
            return true;
        }
        break;
    case QEvent::WindowActivate:
        // Sent to the window and passed on to its children when the window
        // becomes active: measuring ends and the menus follow the toolbar.
        m_view.windowActivated();
        afterEvent();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

bool MapWidget::isMapKey(const QKeyEvent *event) const
{
    if (!m_view.isShown())
        return false;
    const MapKey key = MapKeyOf(event->key());
    if (key == MapKey::None)
        return false;
    // Arrows with any modifiers belong to the map (pan, move the selection,
    // slide the background); the other keys only alone, so that the window's
    // shortcuts such as Shift+F11 and Ctrl+F12 keep working.
    if (isArrow(key))
        return true;
    return MapModifiersOf(event->modifiers()) == NoModifier;
}

void MapWidget::paintEvent(QPaintEvent *)
{
    if (!m_view.isShown() || m_view.image().isNull())
        return;
    QPainter painter(this);
    painter.drawImage(0, 0, m_view.image());
    ++m_paints;
}

void MapWidget::resizeEvent(QResizeEvent *)
{
    layoutChildren();
    afterEvent();
}

MapMouseEvent MapWidget::mapEvent(const QMouseEvent *event, bool heldButtons) const
{
    MapMouseEvent e;
    e.button = MapButtonsOf(heldButtons ? event->buttons() : Qt::MouseButtons(event->button()));
    e.modifiers = MapModifiersOf(event->modifiers());
    e.pos = event->position();
    return e;
}

void MapWidget::mousePressEvent(QMouseEvent *event)
{
    // The corner between the scroll bars is no part of the map.
    if (!mapArea().contains(event->position().toPoint())) {
        event->ignore();
        return;
    }
    m_view.mousePress(mapEvent(event, false));
    event->accept();
    afterEvent();
}

void MapWidget::mouseMoveEvent(QMouseEvent *event)
{
    m_view.mouseMove(mapEvent(event, true));
    event->accept();
    afterEvent();
}

void MapWidget::mouseReleaseEvent(QMouseEvent *event)
{
    m_view.mouseRelease(mapEvent(event, false));
    event->accept();
    afterEvent();
}

void MapWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a double click arrives only as this event.
    if (!mapArea().contains(event->position().toPoint())) {
        event->ignore();
        return;
    }
    m_view.mouseDoubleClick(mapEvent(event, false));
    event->accept();
    afterEvent();
}

void MapWidget::wheelEvent(QWheelEvent *event)
{
    // The wheel zooms: each notch away from the user zooms in one step, each
    // notch towards the user zooms out one step, about the view centre as the
    // zoom commands do. Fine-grained wheels add up to whole notches.
    m_wheelRemainder += event->angleDelta().y();
    while (m_wheelRemainder >= WheelStep) {
        m_wheelRemainder -= WheelStep;
        m_view.zoomIn();
    }
    while (m_wheelRemainder <= -WheelStep) {
        m_wheelRemainder += WheelStep;
        m_view.zoomOut();
    }
    event->accept();
    afterEvent();
}

void MapWidget::keyPressEvent(QKeyEvent *event)
{
    MapKeyEvent e;
    e.key = MapKeyOf(event->key());
    e.modifiers = MapModifiersOf(event->modifiers());
    e.text = event->text();
    // A key the map does not use goes on to the window.
    event->setAccepted(m_view.keyPress(e));
    afterEvent();
}

// ---------------------------------------------------------------------------
// Pop-up menu

void MapWidget::showPopup(QPointF at, const std::vector<PopupItem> &items)
{
    std::vector<PopupItem> shown = items;
    if (popupCaption)
        for (PopupItem &item : shown)
            item.caption = popupCaption(item.command, item.caption);
    if (!choosePopup)
        return;
    const std::optional<PopupCommand> chosen = choosePopup(at.toPoint(), shown);
    if (!chosen)
        return;
    // Only an item that was offered and enabled runs.
    const auto offered = std::find_if(shown.begin(), shown.end(),
                                      [&](const PopupItem &item) { return item.command == *chosen; });
    if (offered == shown.end() || !offered->enabled)
        return;
    m_view.runPopupCommand(*chosen);
}

std::optional<PopupCommand> MapWidget::execPopupMenu(QPoint at, const std::vector<PopupItem> &items)
{
    QMenu menu(this);
    for (const PopupItem &item : items) {
        QAction *action = menu.addAction(item.caption);
        action->setEnabled(item.enabled);
        action->setData(int(item.command));
        if (item.separatorAfter)
            menu.addSeparator();
    }
    const QAction *chosen = menu.exec(mapToGlobal(at));
    if (!chosen)
        return std::nullopt;
    return PopupCommand(chosen->data().toInt());
}

} // namespace veldrin
