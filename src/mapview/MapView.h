#pragma once

// The map of the open design without its window: the view, the off-screen image
// it draws into, and the selection and editing state machine fed by toolkit-neutral
// mouse and key events. The window layer translates its events, shows `image()`,
// the pointer shape, the status texts and the enable state of its buttons, and
// answers the hooks (saving the view state, opening editors, the pop-up menu).

#include "HitTest.h"
#include "MapCommands.h"
#include "MapTypes.h"
#include "ScenePainter.h"
#include "ViewTransform.h"

#include "model/DesignSnapshot.h"
#include "model/Interaction.h"
#include "model/SceneryDocument.h"

#include <QImage>
#include <QLocale>
#include <QPointF>
#include <array>
#include <functional>
#include <optional>
#include <vector>

class QPainter;

namespace veldrin {

// What a click picked when it changed the selection: the kind code, the object,
// the point (polygons and roads) and the exact position of the item at that moment.
struct PickRecord
{
    ObjectKind kind = ObjectKind::Pos;
    int number = 0;
    int point = 0;
    QPointF position;
};

// The kind codes of the last-picked record: 1 polygon, 2 road, 3 building,
// 4 3D object, 5 dynamic object, 6 runway, 7 fuel area, 8 VOR, 9 ATIS, 10 NDB,
// 11 initial position.
int PickKindCode(ObjectKind kind);

class MapView
{
public:
    MapView(SceneryDocument &doc, MessageSink &sink, Prompter &prompter);

    SceneryDocument &document() { return m_doc; }
    const SceneryDocument &document() const { return m_doc; }

    // The view fields (loaded and stored by the window layer) and the display
    // switches of the preferences.
    ViewState view;
    MapDisplay display;

    // ---- hooks the window layer answers (each may stay empty)
    std::function<void()> saveViewState;
    std::function<void()> loadViewState;
    // Opens the modal editor of an object; the map redraws afterwards if pending.
    std::function<void(ObjectKind, int)> openEditor;
    // Shows the map's pop-up menu at a surface position.
    std::function<void(QPointF, const std::vector<PopupItem> &)> showPopupMenu;
    // Paints the background bitmap right after the map is cleared.
    std::function<void(QPainter &, const ViewState &)> drawBackgroundMap;
    // Arrow keys with two modifiers (they slide the background bitmap).
    std::function<bool(MapKey, int modifiers)> slideBackgroundMap;
    // The image has new pixels.
    std::function<void()> imageChanged;
    // Every change the map makes to the design lies between these two: begin
    // before the first write, with what it may touch and a merge id (repeated
    // key moves or turns of one object make one step), end after the last. A
    // drag is one change from its first move to the release or Escape; a
    // creation lasts until its editor closes.
    std::function<void(const ChangeScope &, int mergeId)> beginChange;
    std::function<void()> endChange;
    enum MergeId { NoMerge = -1, MergeKeyMove = 1, MergeRotate = 2 };

    void setLocale(const QLocale &locale) { m_locale = locale; }

    // ---- surface and life cycle
    // Sets the surface size (the image follows); nothing is drawn.
    void setSurface(const MapSurface &surface);
    const MapSurface &surface() const { return m_surface; }
    // A design has been opened, created or imported: set up the view and draw it.
    void graphMain();
    // The design was closed: the map is hidden and ignores events.
    void hide();
    bool isShown() const { return m_shown; }
    bool isInitialised() const { return m_initialised; }
    // The window was resized: the stored view is loaded again (loadViewState), the
    // view centre follows the new size and the map is redrawn.
    void resize(const MapSurface &surface);
    // The design, the view or the display changed: the whole map is drawn again
    // before it is next shown.
    void redrawScene();
    void redrawIfPending();

    // The map as it stands; drawing that waits is done first, so that any number
    // of view changes between two frames cost one drawing.
    const QImage &image() const;
    const OutlineStore &outlines() const;
    // Full drawings of the map's layers since the map was made (one per change
    // of the design from outside, of the view, the display or the selection).
    int sceneDrawCount() const { return m_sceneDraws; }

    // ---- state shown by the window
    const ToolbarState &toolbar() const { return m_toolbar; }
    const MenuState &menus() const { return m_menus; }
    // Status bar panels 1 to 3.
    QString statusText(int panel) const;
    MapPointer pointer() const { return m_pointer; }
    const ScrollBarRange &horizontalScroll() const { return m_hScroll; }
    const ScrollBarRange &verticalScroll() const { return m_vScroll; }
    QPointF lastPointer() const { return m_lastPointer; }
    QPointF lastRightRelease() const { return m_rightRelease; }
    bool measuring() const { return m_measure.active; }
    bool dragArmed() const { return m_armed; }
    bool dragging() const { return m_dragging; }
    const std::optional<PickRecord> &lastPicked() const { return m_lastPicked; }

    // ---- events
    void mousePress(const MapMouseEvent &e);
    void mouseMove(const MapMouseEvent &e);
    void mouseRelease(const MapMouseEvent &e);
    void mouseDoubleClick(const MapMouseEvent &e);
    // True when the map used the key.
    bool keyPress(const MapKeyEvent &e);
    // A click on the status bar writes the view's diagnostic line into panel 3.
    void statusBarClicked();
    // Measuring ends whenever the window is activated.
    void windowActivated();

    // ---- commands
    void zoomIn();
    void zoomOut();
    void centerView();
    void toggleMeasure();
    void scrollHorizontal(int value);
    void scrollVertical(int value);
    bool rotateSelection(bool clockwise);
    bool stepPoint(bool next);
    void insertPoint();
    void deleteSelection();
    void cutSelection();
    void copySelection();
    void toggleEdgeFlag();
    void clearSelection();
    void openSelectedEditor();
    void runPopupCommand(PopupCommand command);
    // The selection was changed outside the map (object lists, creation, paste):
    // the toolbar, the status text and the last-picked record follow it.
    void selectionChangedElsewhere();

private:
    void graphInit();
    void syncToolbar();
    void followSelection();
    void notePick();
    void save();
    void changed();
    void setStatus(int panel, const QString &text);

    void leftPress(const MapMouseEvent &e);
    bool isSelected(const MapHit &hit) const;
    void select(const MapHit &hit);
    std::optional<QPointF> selectedPosition() const;
    void moveSelectionTo(QPointF local, bool refreshCache = false);
    void begin(const ChangeScope &scope, int mergeId = NoMerge);
    void end();
    // Brackets one change for the length of a block.
    struct ChangeBracket
    {
        ChangeBracket(MapView &map, const ChangeScope &scope, int mergeId = NoMerge) : map(map)
        {
            map.begin(scope, mergeId);
        }
        ~ChangeBracket() { map.end(); }
        ChangeBracket(const ChangeBracket &) = delete;
        ChangeBracket &operator=(const ChangeBracket &) = delete;
        MapView &map;
    };
    void moveSelectionBy(MapKey key, int modifiers);
    double selectionPixelDistance(QPointF pixel) const;
    bool closeForDrag(QPointF pixel) const;
    bool closeForEditor(QPointF pixel) const;
    void dragMove(QPointF pixel);
    void drawDragFeedback();
    void cancelDrag();
    void endDrag();

    void measurePress(QPointF pixel);
    void measureMove(QPointF pixel);
    void toggleBand();

    template <typename F> void paint(F &&f);

    // ---- the scene cache
    // The map keeps itself as two layers around the selected object, which is
    // "lifted" out of them: `below` holds the background, the grid and every
    // object the map's order draws before it, `above` (transparent elsewhere)
    // every object drawn after it. A frame is below, the lifted object, above
    // and the point mark; moving, turning or dragging the selection redraws the
    // frame, and only the part it touched, never the layers. With nothing
    // selected the layers part where the drawing work halves. The two layers
    // are drawn at once, on two threads.
    struct SceneLayers
    {
        QImage below;
        QImage above;
        QRect aboveBounds;
        ViewState view;
        MapDisplay display;
        bool lifted = false;
        ObjectKind kind = ObjectKind::Pos;
        int number = 0;
    };
    enum class FrameState { Fresh, Incremental, Full };
    // The selection's object, if any: the one the layers leave out.
    std::optional<std::pair<ObjectKind, int>> liftedObject() const;
    bool layersMatch() const;
    void drawLayers();
    // Draws the lifted object and its mark as the frame shows them (or, when
    // measuring, only widens the returned rectangle).
    QRect drawLifted(QPainter &painter, bool measureOnly);
    void composeFrame(const QRect &area);
    // Draws whatever waits: the layers when stale, then the frame.
    void flush();
    // Only the selected object changed: the next frame is composed from the
    // layers where it was and where it is now.
    void redrawLifted();
    // Before the map's own drawing from the layers: a design changed elsewhere
    // and not yet drawn makes them stale.
    void followChangesElsewhere();
    void afterRedraw();

    SceneryDocument &m_doc;
    MessageSink &m_sink;
    Prompter &m_prompter;
    QLocale m_locale;

    MapSurface m_surface;
    QImage m_image;
    OutlineStore m_outlines;
    SceneLayers m_layers;
    bool m_layersStale = true;
    FrameState m_frame = FrameState::Full;
    QRect m_frameExtra;     // pixels of the frame drawn over the layers since composing
    int m_sceneDraws = 0;
    bool m_shown = false;
    bool m_initialised = false;

    ToolbarState m_toolbar;
    MenuState m_menus;
    std::array<QString, 3> m_status;
    MapPointer m_pointer = MapPointer::Crosshair;
    ScrollBarRange m_hScroll;
    ScrollBarRange m_vScroll;
    QPointF m_lastPointer;
    QPointF m_rightRelease;

    // Measuring: the start in whole metres and the rubber band on screen.
    struct Measure
    {
        bool active = false;
        bool startSet = false;
        QPoint start;
        bool bandShown = false;
        QPoint bandEnd;
    } m_measure;

    // Selection and dragging.
    std::optional<PickRecord> m_lastPicked;
    bool m_armed = false;
    bool m_dragging = false;
    QPoint m_dragPixel;
    std::optional<PickRecord> m_dragStart;      // the item where this drag began
    std::vector<QLineF> m_feedbackLines;        // inverted lines now on screen
    bool m_feedbackObject = false;              // the inverted object now on screen
    bool m_dragChange = false;                  // a drag's change is open
};

} // namespace veldrin
