/*
 * Renders the design into one image and turns toolkit-neutral mouse and key events into edits of
 * the document, toolbar states and status texts. Drawing is cached in two layers, split at the
 * selected "lifted" object: objects below it and objects above it. Each frame copies the lower
 * layer, draws the lifted object, then lays the upper layer on top. Requests are lazy. redrawScene
 * marks the layers stale and asks for a full frame, redrawLifted asks only for an incremental one,
 * and flush (called by paint, image() and outlines()) does the work. Each edit sits inside
 * begin/end, which forward to the host's beginChange/endChange callbacks. A drag is armed by
 * pressing on the item already selected, starts once the pointer is close enough, and ends on
 * release or Escape.
 */
#include "MapView.h"

#include "SceneGeometry.h"

#include "model/Units.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <system_error>
#include <thread>

namespace veldrin {

namespace {

// Drag tests use <= and editor tests use strictly <. A selection 8.5 pixels away therefore opens
// the editor on a double click but does not start a point drag.
constexpr int DragStartPointPixels = 8;     // polygon and road points
constexpr int DragStartObjectPixels = 28;   // every other kind but runways
constexpr int EditorPointPixels = 9;        // double click: strictly closer than these
constexpr int EditorObjectPixels = 29;

const QString DragHint = QStringLiteral("Press the ESC key to cancel Drag Operation.");

int modifierBits(int modifiers)
{
    // Drops button or other bits, so only the three modifiers are compared.
    return modifiers & (ShiftModifier | CtrlModifier | AltModifier);
}

bool singleModifier(int bits)
{
    // True for exactly one modifier; no modifier or two or more give false.
    return bits == ShiftModifier || bits == CtrlModifier || bits == AltModifier;
}

bool isArrow(MapKey key)
{
    return key == MapKey::Left || key == MapKey::Right || key == MapKey::Up || key == MapKey::Down;
}

QPoint wholePixel(QPointF p)
{
    // A non-finite value gives 0. The clamp keeps the int conversion in range. nearbyint rounds in
    // the current rounding mode, which by default sends 2.5 to 2.
    auto v = [](double d) { return std::isfinite(d) ? int(std::nearbyint(std::clamp(d, -1e9, 1e9))) : 0; };
    return {v(p.x()), v(p.y())};
}

} // namespace

int PickKindCode(ObjectKind kind)
{
    switch (kind) {
    case ObjectKind::Pol: return 1;
    case ObjectKind::Rte: return 2;
    case ObjectKind::Bat: return 3;
    case ObjectKind::P3d: return 4;
    case ObjectKind::Dyn: return 5;
    case ObjectKind::Pis: return 6;
    case ObjectKind::Fue: return 7;
    case ObjectKind::Vor: return 8;
    case ObjectKind::Ati: return 9;
    case ObjectKind::Ndb: return 10;
    case ObjectKind::Pos: return 11;
    }
    return 0;
}

MapView::MapView(SceneryDocument &doc, MessageSink &sink, Prompter &prompter)
    : m_doc(doc), m_sink(sink), m_prompter(prompter)
{
}

template <typename F> void MapView::paint(F &&f)
{
    // With no surface there is nothing to draw on.
    if (m_image.isNull())
        return;
    // Composes the pending frame first, so the extra drawing lands on the current map.
    flush();
    QPainter painter(&m_image);
    ScenePainter scene(painter, m_doc, view, display, m_image.size(), m_outlines);
    f(scene);
    // Whatever this extra drawing covered is remembered. The next incremental frame recomposes
    // that area and so takes the drawing off again.
    m_frameExtra |= scene.drawnBounds() & m_image.rect();
}

// ---------------------------------------------------------------------------
// The scene cache

std::optional<std::pair<ObjectKind, int>> MapView::liftedObject() const
{
    const Selection &sel = m_doc.selection;
    // A selection whose object has gone lifts nothing, so the layers are cut as if nothing were
    // selected.
    if (!sel.any || !m_doc.object(sel.kind, sel.number))
        return std::nullopt;
    return std::make_pair(sel.kind, sel.number);
}

bool MapView::layersMatch() const
{
    const auto lifted = liftedObject();
    // The cached layers are reused only if they are not stale, match the image size, and match the
    // view, display switches and lifted object. A change to any of these makes flush redraw both
    // layers.
    return !m_layersStale && !m_layers.below.isNull() && m_layers.below.size() == m_image.size()
           && m_layers.view == view && m_layers.display == display && m_layers.lifted == lifted.has_value()
           && (!lifted || (m_layers.kind == lifted->first && m_layers.number == lifted->second));
}

void MapView::drawLayers()
{
    SceneLayers &l = m_layers;
    // The lower layer is opaque because it starts with the base drawing. It is reallocated only
    // when the size changes.
    if (l.below.size() != m_image.size())
        l.below = QImage(m_image.size(), QImage::Format_RGB32);
    const auto lifted = liftedObject();
    l.view = view;
    l.display = display;
    l.lifted = lifted.has_value();
    // Without a lifted object, kind and number hold filler values that layersMatch never compares.
    l.kind = lifted ? lifted->first : ObjectKind::Pos;
    l.number = lifted ? lifted->second : 0;
    l.aboveBounds = QRect();

    // The layers part at the lifted object, which neither holds; without one,
    // where the work halves. The upper layer is drawn on a second thread while
    // this one draws the lower.
    const SceneOrder order = MapSceneOrder(m_doc, display);
    size_t split = BalancedSplit(m_doc, order);
    size_t aboveFirst = split;
    if (lifted) {
        const auto at = std::find_if(order.begin(), order.end(), [&](const SceneItem &item) {
            return item.kind == lifted->first && item.number == lifted->second;
        });
        // If the lifted object is not in the draw order, `at` is the end: everything goes below
        // and nothing above.
        split = size_t(at - order.begin());
        aboveFirst = at == order.end() ? split : split + 1;
    }
    // Outlines are prepared before the second thread starts, because both threads read them while
    // drawing.
    m_outlines.prepare(m_doc);
    const QSize size = m_image.size();
    const bool anyAbove = aboveFirst < order.size();
    if (anyAbove) {
        if (l.above.size() != size)
            l.above = QImage(size, QImage::Format_ARGB32_Premultiplied);
    } else {
        // An empty upper layer is dropped, so composeFrame and drawLifted skip it.
        l.above = QImage();
    }
    // The second thread reads its own copies: drawing the background may drop a
    // picture that breaks from the live view meanwhile.
    auto drawAbove = [&, v = view, d = display] {
        // The upper layer starts transparent, so only its own objects cover the lower layer when
        // it is laid on.
        l.above.fill(Qt::transparent);
        QPainter painter(&l.above);
        ScenePainter scene(painter, m_doc, v, d, size, m_outlines);
        scene.drawObjects(order, aboveFirst, order.size());
        // Only the part actually painted is kept, which limits later composing to that rectangle.
        l.aboveBounds = scene.drawnBounds() & QRect(QPoint(0, 0), size);
    };
    std::thread upper;
    // With a single hardware thread, the upper layer is drawn here after the lower one.
    if (anyAbove && std::thread::hardware_concurrency() > 1) {
        try {
            upper = std::thread(drawAbove);
        } catch (const std::system_error &) {
            // No thread to be had: both layers are drawn here, one after the other.
        }
    }

    std::function<void(QPainter &)> background;
    if (drawBackgroundMap)
        background = [this](QPainter &p) { drawBackgroundMap(p, m_layers.view); };
    {
        QPainter below(&l.below);
        ScenePainter scene(below, m_doc, view, display, size, m_outlines);
        scene.drawBase(background);
        scene.drawObjects(order, 0, split);
    }
    // The thread must finish before the layers are marked current, since it writes the upper layer
    // and its bounds.
    if (upper.joinable())
        upper.join();
    else if (anyAbove)
        drawAbove();
    m_layersStale = false;
    ++m_sceneDraws;
}

QRect MapView::drawLifted(QPainter &painter, bool measureOnly)
{
    if (!m_layers.lifted)
        return {};
    // While an object is dragged its inverted feedback stands for it; a dragged
    // point's polygon or road stays drawn without the mark.
    const bool object = !(m_dragging && !HasPoints(m_layers.kind));
    // The mark of the selected point is left out while dragging, because the drag feedback shows
    // the point.
    const bool marker = !m_dragging;
    ScenePainter scene(painter, m_doc, view, display, m_image.size(), m_outlines);
    scene.setMeasureOnly(measureOnly);
    if (measureOnly) {
        // In measure mode only the bounds the object and mark would cover are wanted. flush uses
        // them to size an incremental frame.
        scene.drawLifted(m_layers.kind, m_layers.number, object, marker);
        return scene.drawnBounds() & m_image.rect();
    }
    // The object goes between the layers; the mark of its point, drawn last of
    // all, over the upper one.
    scene.drawLifted(m_layers.kind, m_layers.number, object, false);
    // The slice of the upper layer is limited to the clip set by composeFrame, so an incremental
    // frame touches nothing outside its area.
    const QRect clip = painter.hasClipping() ? painter.clipBoundingRect().toAlignedRect() : m_image.rect();
    const QRect upper = m_layers.aboveBounds & clip;
    if (!m_layers.above.isNull() && !upper.isEmpty()) {
        // The upper layer is blended over, so its transparent pixels leave the lifted object
        // visible.
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.drawImage(upper.topLeft(), m_layers.above, upper);
    }
    scene.drawLifted(m_layers.kind, m_layers.number, false, marker);
    return scene.drawnBounds() & m_image.rect();
}

void MapView::composeFrame(const QRect &area)
{
    // An empty area leaves the previous frame in place.
    if (area.isEmpty())
        return;
    QPainter painter(&m_image);
    if (area != m_image.rect())
        painter.setClipRect(area);
    // Source mode copies the lower layer over the area, replacing whatever feedback, band or old
    // symbol was there.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(area.topLeft(), m_layers.below, area);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (m_layers.lifted) {
        // The area the lifted object now covers becomes the extra area, so the next incremental
        // frame also clears its old place.
        m_frameExtra = drawLifted(painter, false);
    } else {
        m_frameExtra = QRect();
        const QRect upper = m_layers.aboveBounds & area;
        if (!m_layers.above.isNull() && !upper.isEmpty())
            painter.drawImage(upper.topLeft(), m_layers.above, upper);
    }
}

void MapView::flush()
{
    // Nothing happens while the frame is current, there is no image, or the map is hidden.
    // Requests made meanwhile wait until a later flush.
    if (m_frame == FrameState::Fresh || m_image.isNull() || !m_shown)
        return;
    if (!layersMatch()) {
        drawLayers();
        // New layers invalidate every pixel, so even an incremental request becomes a full frame.
        m_frame = FrameState::Full;
    }
    QRect area = m_image.rect();
    if (m_frame == FrameState::Incremental) {
        // Where the lifted object and whatever else was drawn over the layers
        // were, and where the object is now.
        QPainter measure(&m_image);
        area = (m_frameExtra | drawLifted(measure, true)) & m_image.rect();
        measure.end();
        // Past half the map a whole frame costs no more.
        if (qint64(area.width()) * area.height() * 2 > qint64(m_image.width()) * m_image.height())
            area = m_image.rect();
    }
    // Marked fresh before composing, so paint calls made while composing do not start another
    // flush.
    m_frame = FrameState::Fresh;
    composeFrame(area);
}

const QImage &MapView::image() const
{
    // Reading the image composes any pending frame first. This is why these const readers cast
    // away constness.
    const_cast<MapView *>(this)->flush();
    return m_image;
}

const OutlineStore &MapView::outlines() const
{
    // Hit tests need outlines of the view as last drawn, which flush brings up to date.
    const_cast<MapView *>(this)->flush();
    return m_outlines;
}

// ---------------------------------------------------------------------------
// Life cycle

void MapView::setSurface(const MapSurface &surface)
{
    m_surface = surface;
    // An empty surface drops the image. paint, flush and the band then do nothing until a
    // non-empty surface arrives.
    if (surface.isEmpty()) {
        m_image = QImage();
        return;
    }
    if (m_image.size() != QSize(surface.width, surface.height)) {
        m_image = QImage(surface.width, surface.height, QImage::Format_RGB32);
        // A new image starts in the scheme's background colour and needs new layers. Keeping the
        // same size keeps the image and the cache.
        m_image.fill(SetColorScheme(display.colorScheme).background);
        m_layersStale = true;
        m_frame = FrameState::Full;
    }
}

void MapView::graphMain()
{
    m_shown = true;
    // The view is initialised before the first full redraw.
    graphInit();
    redrawScene();
}

void MapView::graphInit()
{
    InitialiseView(view, m_doc, display, m_surface);
    m_hScroll = ScrollBarRange();
    m_vScroll = ScrollBarRange();
    m_hScroll.value = view.CurrentX;
    m_vScroll.value = view.CurrentY;
    m_pointer = MapPointer::Crosshair;
    m_measure = Measure();
    m_dragging = m_armed = false;
    m_feedbackLines.clear();
    m_feedbackObject = false;
    m_lastPicked.reset();
    m_initialised = true;
    // Starting the map clears any selection and ends object creation. With nothing selected, only
    // Measure among the map-driven buttons is enabled.
    ClearSelection(m_doc);
    m_doc.selection.creating = false;
    m_toolbar.set(ToolButton::Measure, true);
    ApplySelectionButtons(m_toolbar, std::nullopt);
    syncToolbar();
}

void MapView::hide()
{
    m_shown = false;
    m_initialised = false;
    m_measure = Measure();
    m_dragging = m_armed = false;
    // Every button goes off. Through syncToolbar this also turns Paste off and writes that back
    // into the clipboard's pasteAvailable.
    m_toolbar = ToolbarState();
    syncToolbar();
    m_status = {};
}

void MapView::resize(const MapSurface &surface)
{
    setSurface(surface);
    if (!m_shown)
        return;
    // The host may restore a saved view before the origin is set for the new size.
    if (loadViewState)
        loadViewState();
    SetViewOrigin(view, m_surface);
    redrawScene();
}

void MapView::redrawScene()
{
    m_layersStale = true;
    m_frame = FrameState::Full;
    afterRedraw();
}

void MapView::followChangesElsewhere()
{
    // A change made elsewhere and not drawn yet needs the whole map: the layers
    // would show the design as it was.
    if (m_doc.redrawPending)
        m_layersStale = true;
}

void MapView::redrawLifted()
{
    // A pending full frame stays full. Only a current frame drops to incremental.
    if (m_frame == FrameState::Fresh)
        m_frame = FrameState::Incremental;
    afterRedraw();
}

void MapView::afterRedraw()
{
    // The scroll ranges widen even while hidden, so they always include the current position.
    WidenScrollRange(m_hScroll, view.CurrentX);
    WidenScrollRange(m_vScroll, view.CurrentY);
    if (!m_shown)
        return;
    // The next frame is composed afresh, without the drag feedback or the band.
    m_feedbackLines.clear();
    m_feedbackObject = false;
    m_measure.bandShown = false;
    // This only ever turns Cut on. Cut goes off through ApplySelectionButtons, when
    // followSelection finds nothing selected.
    if (m_doc.selection.any && m_doc.object(m_doc.selection.kind, m_doc.selection.number)) {
        m_toolbar.set(ToolButton::Cut, true);
        syncToolbar();
    }
    // The document's pending redraw is settled here. redrawIfPending and followChangesElsewhere
    // look at this flag.
    m_doc.redrawPending = false;
    setStatus(3, SelectionText(m_doc, display));
    changed();
}

void MapView::redrawIfPending()
{
    if (m_doc.redrawPending)
        redrawScene();
}

QString MapView::statusText(int panel) const
{
    // Panels are numbered 1 to 3. Any other number reads as empty.
    return panel >= 1 && panel <= 3 ? m_status[size_t(panel - 1)] : QString();
}

void MapView::setStatus(int panel, const QString &text)
{
    m_status[size_t(panel - 1)] = text;
}

void MapView::save()
{
    if (saveViewState)
        saveViewState();
}

void MapView::changed()
{
    if (imageChanged)
        imageChanged();
}

void MapView::syncToolbar()
{
    // Paste needs both a full clipboard and an earlier paste permission. SyncMenuToButtons may
    // then turn it off, and the final state is written back to pasteAvailable.
    m_toolbar.set(ToolButton::Paste, m_doc.clipboard.full && m_doc.clipboard.pasteAvailable);
    m_menus = SyncMenuToButtons(m_toolbar);
    m_doc.clipboard.pasteAvailable = m_toolbar[ToolButton::Paste];
}

void MapView::followSelection()
{
    const Selection &sel = m_doc.selection;
    const bool any = sel.any && m_doc.object(sel.kind, sel.number);
    // A selection of a removed object turns every selection button off.
    ApplySelectionButtons(m_toolbar, any ? std::optional<ObjectKind>(sel.kind) : std::nullopt);
    syncToolbar();
    setStatus(3, SelectionText(m_doc, display));
}

void MapView::notePick()
{
    const Selection &sel = m_doc.selection;
    const std::optional<QPointF> at = selectedPosition();
    if (!sel.any || !at) {
        m_lastPicked.reset();
        return;
    }
    // Kinds without points store point 0, matching the comparison in cancelDrag.
    m_lastPicked = PickRecord{sel.kind, sel.number, HasPoints(sel.kind) ? sel.currentPoint : 0, *at};
}

void MapView::selectionChangedElsewhere()
{
    notePick();
    followSelection();
}

void MapView::statusBarClicked()
{
    setStatus(3, ViewDiagnosticText(view));
}

void MapView::windowActivated()
{
    // Measure mode does not survive leaving and re-entering the window: it is switched off and the
    // band removed.
    if (m_measure.active)
        toggleMeasure();
    syncToolbar();
}

// ---------------------------------------------------------------------------
// Selection helpers

std::optional<QPointF> MapView::selectedPosition() const
{
    const Selection &sel = m_doc.selection;
    if (!sel.any || !m_doc.object(sel.kind, sel.number))
        return std::nullopt;
    if (HasPoints(sel.kind)) {
        // Points are numbered from 1. A current point outside 1 to count gives no position, so
        // nothing can be dragged or stepped from it.
        if (sel.currentPoint < 1 || sel.currentPoint > m_doc.pointCount(sel.kind, sel.number))
            return std::nullopt;
        const LocalPoint p = m_doc.point(sel.kind, sel.number, sel.currentPoint);
        return QPointF(p.x, p.y);
    }
    return ObjectPosition(m_doc, sel.kind, sel.number);
}

void MapView::begin(const ChangeScope &scope, int mergeId)
{
    // Changes made elsewhere are folded into the cache before an edit starts, so the layers never
    // show the design as it was.
    followChangesElsewhere();
    if (beginChange)
        beginChange(scope, mergeId);
}

void MapView::end()
{
    if (endChange)
        endChange();
}

void MapView::moveSelectionTo(QPointF local, bool refreshCache)
{
    MoveSelectionTo(m_doc, local.x(), local.y(), refreshCache);
}

bool MapView::isSelected(const MapHit &hit) const
{
    const Selection &sel = m_doc.selection;
    // For polygons and roads the picked point must also match. Picking another point of the
    // selected object counts as a new pick.
    return sel.any && sel.kind == hit.kind && sel.number == hit.number
           && (!HasPoints(hit.kind) || sel.currentPoint == hit.point);
}

void MapView::select(const MapHit &hit)
{
    SelectObject(m_doc, hit.kind, hit.number);
    // SelectObject chooses the object; for point kinds the clicked point then becomes current.
    if (HasPoints(hit.kind))
        m_doc.selection.currentPoint = hit.point;
    notePick();
    followSelection();
    m_toolbar.set(ToolButton::Cut, true);
    syncToolbar();
    // The lifted object changes with the selection, so the layers must be cut again.
    redrawScene();
}

double MapView::selectionPixelDistance(QPointF pixel) const
{
    const std::optional<QPointF> at = selectedPosition();
    // With no position the distance is infinite, so neither a drag nor the editor starts.
    if (!at)
        return INFINITY;
    const QPointF d = LocalToScreen(view, *at) - pixel;
    return std::hypot(d.x(), d.y());
}

namespace {

double halfRunwayPixels(const SceneryDocument &doc, const ViewState &view, int n)
{
    const double width = ToMetres(doc.cell(ObjectKind::Pis, n, rows::pis::LARGEUR, 1),
                                  doc.cell(ObjectKind::Pis, n, rows::pis::LARGEUR, 2));
    // Half the runway width in pixels, truncated. For example, scale 1, width 45 m and zoom 2 give
    // trunc(11.25) = 11. A zero zoom gives a non-finite value, which becomes 0.
    const double half = doc.derived.scale * width / view.ZoomFactor / 2.0;
    return std::isfinite(half) ? std::trunc(half) : 0.0;
}

} // namespace

bool MapView::closeForDrag(QPointF pixel) const
{
    const Selection &sel = m_doc.selection;
    const double d = selectionPixelDistance(pixel);
    if (HasPoints(sel.kind))
        return d <= DragStartPointPixels;
    if (sel.kind == ObjectKind::Pis)
        return d <= halfRunwayPixels(m_doc, view, sel.number);
    return d <= DragStartObjectPixels;
}

bool MapView::closeForEditor(QPointF pixel) const
{
    const Selection &sel = m_doc.selection;
    const double d = selectionPixelDistance(pixel);
    if (HasPoints(sel.kind))
        return d < EditorPointPixels;
    if (sel.kind == ObjectKind::Pis)
        return d <= halfRunwayPixels(m_doc, view, sel.number);
    return d < EditorObjectPixels;
}

// ---------------------------------------------------------------------------
// Mouse

void MapView::mousePress(const MapMouseEvent &e)
{
    if (!m_shown)
        return;
    m_lastPointer = e.pos;
    // Every press disarms. Only a press on the selected item arms a drag again.
    m_armed = false;
    if (m_measure.active) {
        measurePress(e.pos);
        return;
    }
    if (view.PanArrowFlag) {
        const PanZone zone = PanZoneAt(view, m_surface, e.pos);
        // Any of the three buttons in a pan zone pans and consumes the press. Outside a zone the
        // view is still saved, and the press goes on to selection.
        if (zone != PanZone::None && (e.button & (LeftButton | RightButton | MiddleButton))) {
            PanTowards(view, zone);
            redrawScene();
            m_pointer = PointerOfZone(zone);
            save();
            return;
        }
        save();
    }
    if (e.button == LeftButton)
        leftPress(e);
    // Recentring follows selection. A Shift+left press therefore both picks and recentres.
    if (e.button == MiddleButton || (modifierBits(e.modifiers) & ShiftModifier)) {
        RecentreOn(view, e.pos);
        redrawScene();
    }
}

void MapView::leftPress(const MapMouseEvent &e)
{
    const QPointF local = ScreenToLocal(view, e.pos);
    // Alt+left moves the selection to the click inside its own change, then still goes on to the
    // hit test below.
    if (modifierBits(e.modifiers) == AltModifier && m_doc.selection.any) {
        {
            ChangeBracket change(*this, ChangeScope::object(m_doc.selection.kind, m_doc.selection.number));
            moveSelectionTo(local, true);
        }
        redrawLifted();
    }
    if (m_dragging)
        return;
    flush();  // the outlines of the view as drawn
    const std::optional<MapHit> hit = HitTest(m_doc, m_outlines, display, local, wholePixel(e.pos));
    if (!hit)
        return;
    if (isSelected(*hit)) {
        // A press on the item already selected does not reselect. It arms a drag that mouseMove
        // starts once the pointer is close enough.
        m_armed = true;
        return;
    }
    select(*hit);
}

void MapView::mouseMove(const MapMouseEvent &e)
{
    if (!m_shown)
        return;
    m_lastPointer = e.pos;
    if (m_measure.active) {
        measureMove(e.pos);
        return;
    }
    // The pointer shape and readouts update on every move, dragging or not.
    m_pointer = PointerOfZone(PanZoneAt(view, m_surface, e.pos));
    const Readout r = PointerReadout(view, m_doc, e.pos, m_locale);
    setStatus(1, r.panel1);
    setStatus(2, r.panel2);
    if (e.button & LeftButton) {
        if (m_armed && m_doc.selection.any)
            dragMove(e.pos);
        // The hint shows whenever the left button is held, even if no drag started.
        setStatus(3, DragHint);
    }
}

void MapView::mouseRelease(const MapMouseEvent &e)
{
    if (!m_shown)
        return;
    if (m_dragging)
        endDrag();
    else if (e.button == LeftButton && !m_measure.active)
        setStatus(3, SelectionText(m_doc, display));
    if (e.button == RightButton) {
        m_lastPointer = e.pos;
        // Kept for the pop-up commands, which act at the point of this release.
        m_rightRelease = e.pos;
        if (showPopupMenu)
            showPopupMenu(e.pos, MapPopupMenu(m_menus, m_doc.selection.any));
    }
}

void MapView::mouseDoubleClick(const MapMouseEvent &e)
{
    if (!m_shown || m_measure.active || !m_doc.selection.any)
        return;
    m_lastPointer = e.pos;
    // A double click opens the editor only close to the selected item, using the editor distances.
    if (closeForEditor(m_lastPointer))
        openSelectedEditor();
}

// ---------------------------------------------------------------------------
// Dragging

void MapView::drawDragFeedback()
{
    const Selection &sel = m_doc.selection;
    if (HasPoints(sel.kind)) {
        // The edges that meet at the point, drawn to the pointer.
        const int count = m_doc.pointCount(sel.kind, sel.number);
        const int p = sel.currentPoint;
        std::vector<int> neighbours;
        if (sel.kind == ObjectKind::Pol) {
            if (count >= 2) {
                // A polygon is closed, so its neighbours wrap: with 5 points, point 1 has 5 and 2,
                // and point 5 has 4 and 1.
                neighbours.push_back(p == 1 ? count : p - 1);
                neighbours.push_back(p == count ? 1 : p + 1);
            }
        } else {
            // A road is open, so its ends have one neighbour each.
            if (p > 1)
                neighbours.push_back(p - 1);
            if (p < count)
                neighbours.push_back(p + 1);
        }
        m_feedbackLines.clear();
        for (int q : neighbours) {
            const LocalPoint lp = m_doc.point(sel.kind, sel.number, q);
            // Each line joins a neighbouring point on the screen to the rounded pointer position.
            m_feedbackLines.emplace_back(LocalToScreen(view, lp.x, lp.y), QPointF(m_dragPixel));
        }
        paint([&](ScenePainter &scene) { scene.drawFeedbackLines(m_feedbackLines); });
        return;
    }
    paint([&](ScenePainter &scene) { scene.drawObject(sel.kind, sel.number, mapcolour::Selection, DrawMode::Invert); });
    // Recorded so the next move or a redraw knows there is inverted feedback to take off.
    m_feedbackObject = true;
}

void MapView::dragMove(QPointF pixel)
{
    const Selection &sel = m_doc.selection;
    if (!m_dragging) {
        // The drag starts only within the drag distance of the selection. Until then moves with
        // the button held change nothing.
        if (!closeForDrag(pixel))
            return;
        m_dragging = true;
        // One change covers the whole drag. endDrag closes it, whether the drag finishes or is
        // cancelled.
        begin(ChangeScope::object(sel.kind, sel.number));
        m_dragChange = true;
        m_dragStart.reset();
        if (const auto at = selectedPosition())
            m_dragStart = PickRecord{sel.kind, sel.number, HasPoints(sel.kind) ? sel.currentPoint : 0, *at};
        if (HasPoints(sel.kind)) {
            // The mark of the point goes; the edges follow the pointer.
            paint([&](ScenePainter &scene) { scene.drawPointMarker(sel.kind, sel.number, sel.currentPoint); });
        } else {
            // The object leaves the map; its inverted symbol follows the pointer.
            redrawLifted();
        }
    } else if (HasPoints(sel.kind)) {
        // Drawing the previous feedback again takes it off before the point moves.
        paint([&](ScenePainter &scene) { scene.drawFeedbackLines(m_feedbackLines); });
        m_feedbackLines.clear();
    } else if (m_feedbackObject) {
        paint([&](ScenePainter &scene) { scene.drawObject(sel.kind, sel.number, mapcolour::Selection, DrawMode::Invert); });
        m_feedbackObject = false;
    }
    m_dragPixel = wholePixel(pixel);
    // The cached shape is not refreshed during the drag; endDrag does that once.
    moveSelectionTo(ScreenToLocal(view, pixel));
    drawDragFeedback();
    changed();
}

void MapView::endDrag()
{
    m_dragging = false;
    m_feedbackObject = false;
    m_feedbackLines.clear();
    if (DesignObject *o = m_doc.object(m_doc.selection.kind, m_doc.selection.number);
        o && m_doc.selection.any && HasCache(m_doc.selection.kind) && m_doc.selection.kind != ObjectKind::P3d)
        RefreshObjectCache(m_doc, m_doc.selection.kind, m_doc.selection.number);
    // The change is closed only if this drag opened one.
    if (m_dragChange) {
        m_dragChange = false;
        end();
    }
    redrawLifted();
}

void MapView::cancelDrag()
{
    // Escape does nothing unless a drag is under way and a pick was recorded.
    if (!m_dragging || !m_lastPicked)
        return;
    const Selection &sel = m_doc.selection;
    // The item goes back where it was picked, exactly; should the record belong to
    // another item, to where this drag began.
    std::optional<PickRecord> back = m_lastPicked;
    if (back->kind != sel.kind || back->number != sel.number || (HasPoints(sel.kind) && back->point != sel.currentPoint))
        back = m_dragStart;
    // With neither record usable, the item stays where the drag left it.
    if (back)
        moveSelectionTo(back->position);
    m_armed = false;
    // The restored position is still inside the drag's change, which endDrag then closes.
    endDrag();
}

// ---------------------------------------------------------------------------
// Keys

bool MapView::keyPress(const MapKeyEvent &e)
{
    if (!m_shown)
        return false;
    const int mods = modifierBits(e.modifiers);
    if (isArrow(e.key)) {
        // Plain arrows pan. One modifier moves the selection. Any other combination goes to the
        // background-map callback, if there is one.
        if (mods == NoModifier) {
            PanForArrowKey(view, e.key);
            save();
            redrawScene();
            return true;
        }
        if (singleModifier(mods)) {
            moveSelectionBy(e.key, mods);
            return true;
        }
        return slideBackgroundMap ? slideBackgroundMap(e.key, mods) : false;
    }
    switch (e.key) {
    case MapKey::F7: rotateSelection(true); return true;
    case MapKey::F8: rotateSelection(false); return true;
    case MapKey::F11: stepPoint(true); return true;
    case MapKey::F12: stepPoint(false); return true;
    case MapKey::Delete: deleteSelection(); return true;
    case MapKey::Insert: insertPoint(); return true;
    case MapKey::Enter: openSelectedEditor(); return true;
    case MapKey::Space: clearSelection(); return true;
    case MapKey::Escape: cancelDrag(); return true;
    default: break;
    }
    // Typed characters are tested only for keys not handled above. Anything else returns false so
    // the window can handle it.
    const QString t = e.text;
    if (t == u"+")
        zoomIn();
    else if (t == u"-")
        zoomOut();
    else if (t == u"C" || t == u"c")
        centerView();
    else if (t == u"T" || t == u"t")
        toggleEdgeFlag();
    else if (t == u"0")
        stepPoint(true);
    else if (t == u"9")
        stepPoint(false);
    else
        return false;
    return true;
}

void MapView::moveSelectionBy(MapKey key, int modifiers)
{
    const Selection &sel = m_doc.selection;
    const std::optional<QPointF> at = selectedPosition();
    if (!at)
        return;
    // Only single modifiers reach this function, so the last branch is Alt. With the defaults of
    // 100, 500 and 2000 hundredths, the steps are 1 m, 5 m and 20 m.
    const int hundredths = modifiers == ShiftModifier ? display.shiftIncr
                           : modifiers == CtrlModifier ? display.ctrlIncr
                                                       : display.altIncr;
    const double step = hundredths / 100.0;
    QPointF to = *at;
    switch (key) {
    // Up increases the local Y coordinate.
    case MapKey::Up: to.ry() += step; break;
    case MapKey::Down: to.ry() -= step; break;
    case MapKey::Right: to.rx() += step; break;
    case MapKey::Left: to.rx() -= step; break;
    default: return;
    }
    {
        // The braces limit the change to the move. The merge id goes to beginChange with the
        // scope.
        ChangeBracket change(*this, ChangeScope::object(sel.kind, sel.number), MergeKeyMove);
        moveSelectionTo(to, true);
    }
    // The frame is composed again where the item was and where it is, so that
    // nothing under the moved item is lost.
    redrawLifted();
    // The readout shows the new position, not the pointer.
    const Readout r = PointReadout(view, m_doc, to, m_locale);
    setStatus(1, r.panel1);
    setStatus(2, r.panel2);
    save();
}

// ---------------------------------------------------------------------------
// Commands

void MapView::zoomIn()
{
    if (!m_shown)
        return;
    // A full redraw happens only if the zoom actually changed. The view is saved in every case.
    if (ZoomIn(view))
        redrawScene();
    save();
}

void MapView::zoomOut()
{
    if (!m_shown)
        return;
    if (ZoomOut(view))
        redrawScene();
    save();
}

void MapView::centerView()
{
    if (!m_shown)
        return;
    CenterView(view);
    save();
    redrawScene();
}

void MapView::toggleMeasure()
{
    m_measure.active = !m_measure.active;
    // Each toggle discards the start and the band, so a new measurement begins from scratch.
    m_measure.startSet = false;
    m_measure.start = QPoint(0, 0);
    m_measure.bandShown = false;
    if (m_measure.active) {
        m_pointer = MapPointer::Pencil;
    } else {
        m_pointer = MapPointer::Crosshair;
        // Leaving measure mode recomposes the frame, which takes the XOR band off the map.
        followChangesElsewhere();
        redrawLifted();
    }
}

void MapView::scrollHorizontal(int value)
{
    // The value is clamped to the coordinate limit before it becomes the view position and the
    // scroll value.
    view.CurrentX = std::clamp(value, -ViewCoordinateLimit, ViewCoordinateLimit);
    m_hScroll.value = view.CurrentX;
    // A redraw happens only after initialisation and with scroll bars shown. Otherwise only the
    // position is stored.
    if (view.ShowScrollBars && m_initialised) {
        save();
        redrawScene();
    }
}

void MapView::scrollVertical(int value)
{
    view.CurrentY = std::clamp(value, -ViewCoordinateLimit, ViewCoordinateLimit);
    m_vScroll.value = view.CurrentY;
    if (view.ShowScrollBars && m_initialised) {
        save();
        redrawScene();
    }
}

bool MapView::rotateSelection(bool clockwise)
{
    const Selection &sel = m_doc.selection;
    if (!sel.any || !m_doc.object(sel.kind, sel.number))
        return false;
    // The change is opened before the rotation is tried, so a refused rotation still passes
    // through begin and end.
    ChangeBracket change(*this, ChangeScope::object(sel.kind, sel.number), MergeRotate);
    if (!RotateSelection(m_doc, clockwise))
        return false;
    // Composed again from the layers: erasing the old symbol in place would wipe
    // whatever lies under it.
    redrawLifted();
    return true;
}

bool MapView::stepPoint(bool next)
{
    Selection &sel = m_doc.selection;
    if (!sel.any || !HasPoints(sel.kind))
        return false;
    const int count = m_doc.pointCount(sel.kind, sel.number);
    if (count < 1)
        return false;
    // A current point out of range is clamped first: 0 becomes 1, so "next" then goes to 2.
    const int old = std::clamp(sel.currentPoint, 1, count);
    // The walk wraps: with 4 points, next from 4 gives 1 and previous from 1 gives 4.
    const int now = next ? (old >= count ? 1 : old + 1) : (old <= 1 ? count : old - 1);
    paint([&](ScenePainter &scene) {
        // The old mark is drawn again to take it off, and the new mark is drawn. The layers are
        // not redrawn.
        scene.drawPointMarker(sel.kind, sel.number, old);
        scene.drawPointMarker(sel.kind, sel.number, now);
    });
    sel.currentPoint = now;
    setStatus(3, SelectionText(m_doc, display));
    changed();
    return true;
}

void MapView::insertPoint()
{
    const Selection &sel = m_doc.selection;
    if (!sel.any)
        return;
    bool inserted = false;
    {
        ChangeBracket change(*this, ChangeScope::object(sel.kind, sel.number));
        inserted = InsertPoint(m_doc);
    }
    if (inserted) {
        // The inserted point becomes the recorded pick, so Escape on a later drag returns it to
        // where it was inserted.
        notePick();
        redrawLifted();
    }
}

namespace {

bool changedTheDocument(DeleteResult r)
{
    return r == DeleteResult::PointRemoved || r == DeleteResult::ObjectRemoved;
}

} // namespace

void MapView::deleteSelection()
{
    if (!m_doc.selection.any)
        return;
    DeleteResult r;
    {
        // The change covers the kind's whole table, since an object may be removed.
        ChangeBracket change(*this, ChangeScope::table(m_doc.selection.kind));
        r = DeleteSelection(m_doc, m_prompter);
    }
    if (r == DeleteResult::ObjectRemoved)
        m_lastPicked.reset();
    else if (r == DeleteResult::PointRemoved)
        notePick();
    if (changedTheDocument(r)) {
        followSelection();
        redrawScene();
    }
}

void MapView::cutSelection()
{
    if (!m_doc.selection.any)
        return;
    DeleteResult r;
    {
        ChangeBracket change(*this, ChangeScope::table(m_doc.selection.kind));
        r = CutSelection(m_doc, m_prompter);
    }
    if (r == DeleteResult::ObjectRemoved)
        m_lastPicked.reset();
    else if (r == DeleteResult::PointRemoved)
        notePick();
    // The clipboard may have changed even when nothing was removed, so Paste is re-evaluated
    // first.
    syncToolbar();
    if (changedTheDocument(r)) {
        followSelection();
        redrawScene();
    }
}

void MapView::copySelection()
{
    // Paste is re-evaluated only when something was copied.
    if (CopySelection(m_doc))
        syncToolbar();
}

void MapView::toggleEdgeFlag()
{
    const Selection &sel = m_doc.selection;
    if (!sel.any)
        return;
    bool toggled = false;
    {
        ChangeBracket change(*this, ChangeScope::object(sel.kind, sel.number));
        toggled = ToggleEdgeFlag(m_doc);
    }
    if (toggled)
        redrawLifted();
}

void MapView::clearSelection()
{
    ClearSelection(m_doc);
    m_lastPicked.reset();
    followSelection();
    // With nothing selected nothing is lifted, so the layers are redrawn without a split.
    redrawScene();
}

void MapView::openSelectedEditor()
{
    const Selection &sel = m_doc.selection;
    if (!sel.any || !m_doc.object(sel.kind, sel.number))
        return;
    if (openEditor)
        openEditor(sel.kind, sel.number);
    // The editor may change the document; its pending redraw is done once the callback returns.
    redrawIfPending();
}

void MapView::runPopupCommand(PopupCommand command)
{
    if (!m_shown)
        return;
    // Pop-up commands act at the place where the right button was released, converted to local
    // metres.
    const QPointF at = ScreenToLocal(view, m_rightRelease);
    if (const std::optional<ObjectKind> kind = CreatedKind(command)) {
        ChangeBracket change(*this, ChangeScope::table(*kind));
        // A positive result means an object was made. The selection is followed before the editor
        // opens and again after it closes, since the editor may move or change it.
        if (CreateObject(m_doc, *kind, at.x(), at.y(), view.ZoomFactor, m_sink) > 0) {
            selectionChangedElsewhere();
            if (openEditor)
                openEditor(m_doc.selection.kind, m_doc.selection.number);
            selectionChangedElsewhere();
        }
        // A pending redraw is done even when creation failed, since the document may have been
        // marked meanwhile.
        redrawIfPending();
        return;
    }
    switch (command) {
    case PopupCommand::EditSelected:
    case PopupCommand::EditSelectedObject: openSelectedEditor(); break;
    // Delete from the pop-up is a cut, so the removed object goes to the clipboard.
    case PopupCommand::DeleteObject: cutSelection(); break;
    case PopupCommand::CopyObject: copySelection(); break;
    case PopupCommand::PasteHere: {
        int pasted = 0;
        {
            // Paste creates an object of the clipboard's kind, so that table is the one bracketed.
            ChangeBracket change(*this, ChangeScope::table(m_doc.clipboard.kind));
            pasted = PasteObject(m_doc, at.x(), at.y(), m_sink);
        }
        if (pasted > 0) {
            selectionChangedElsewhere();
            redrawScene();
        }
        break;
    }
    case PopupCommand::CenterHere:
        RecentreOn(view, m_rightRelease);
        redrawScene();
        break;
    case PopupCommand::ZoomIn: zoomIn(); break;
    case PopupCommand::ZoomOut: zoomOut(); break;
    case PopupCommand::Measure: toggleMeasure(); break;
    default: break;
    }
}

// ---------------------------------------------------------------------------
// Measuring

void MapView::toggleBand()
{
    // The start is stored in local metres and projected with the current view. The end is a
    // surface pixel.
    const QPointF from = LocalToScreen(view, QPointF(m_measure.start));
    const QPointF to(m_measure.bandEnd);
    if (m_image.isNull())
        return;
    flush();
    QPainter painter(&m_image);
    // XOR drawing makes the band removable: drawing the same line again restores the pixels
    // beneath.
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    QPen pen(mapcolour::Line);
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.drawLine(wholePixel(from), wholePixel(to));
    // The band's box, widened by 2 pixels, joins the extra area, so the next incremental frame
    // also clears it.
    m_frameExtra |= QRect(wholePixel(from), wholePixel(to)).normalized().adjusted(-2, -2, 2, 2) & m_image.rect();
}

void MapView::measurePress(QPointF pixel)
{
    // Taking off the old band before moving the start keeps the XOR drawing paired.
    if (m_measure.bandShown) {
        toggleBand();
        m_measure.bandShown = false;
    }
    const QPointF local = ScreenToLocal(view, pixel);
    m_measure.start = wholePixel(local);  // whole metres
    m_measure.startSet = true;
    changed();
}

void MapView::measureMove(QPointF pixel)
{
    // No band is shown until a start has been set by a press.
    if (!m_measure.startSet)
        return;
    // Taking off the band at its old end before drawing it at the new one keeps only one band on
    // the map.
    if (m_measure.bandShown)
        toggleBand();
    m_measure.bandEnd = wholePixel(pixel);
    toggleBand();
    m_measure.bandShown = true;
    const QPointF local = ScreenToLocal(view, pixel);
    setStatus(1, QString());
    // Panel 2 shows the metre offsets from the start, and panel 1 is cleared. For example, a start
    // at (10, 20) with the pointer at (13, 24) gives the offsets 3 and 4.
    setStatus(2, MeasureReadout(local.x() - m_measure.start.x(), local.y() - m_measure.start.y(), m_locale));
    changed();
}

} // namespace veldrin
