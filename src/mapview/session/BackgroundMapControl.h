#pragma once

// The background map of the open design: draws the kept picture under the map,
// slides it with the arrow keys, takes the dialog's choice, hides it, and
// forgets a stored picture whose file is gone. Its settings are the view
// state's BitMap fields; every change of them is saved with the view.

#include "mapview/BackgroundMap.h"
#include "mapview/MapView.h"
#include "model/Interaction.h"

#include <QObject>

#include <functional>

namespace veldrin {

// What the background map dialog chose.
struct BackgroundMapChoice
{
    BackgroundPicture picture;   // read and checked by the dialog
    double scale = 1.0;          // picture pixels per 100 m
    int offsetX = 0;             // metres east
    int offsetY = 0;             // metres south
};

// The information box of a picture that could no longer be drawn:
// "Error in showing Bitmap - " + why + a line break + "Zoom = " + zoom +
// "  gl_vdnfondscale=" + scale, titled "Veldrin Graphics Error".
QString BackgroundDrawErrorText(const QString &path, double zoom, double scale);
QString BackgroundDrawErrorTitle();

class BackgroundMapControl : public QObject
{
    Q_OBJECT

public:
    // Installs the map's drawBackgroundMap and slideBackgroundMap hooks;
    // `saveView` stores the view state of the open design.
    BackgroundMapControl(MapView &map, MessageSink &sink, std::function<void()> saveView,
                         QObject *parent = nullptr);

    // A picture is shown (the view names a file).
    bool shown() const { return !m_map.view.BitMapFile.isEmpty(); }
    const BackgroundMap &picture() const { return m_picture; }

    // The dialog's OK: the picture, scale and offsets become the view's; the view
    // state is saved and the map redrawn.
    void apply(const BackgroundMapChoice &choice);
    // Hides the picture (the view names no file), saves the view state, redraws.
    void hide();
    // A design is shown, closed or its view was read again: a stored picture
    // whose file no longer exists is forgotten and the view state saved (true
    // when it was); with no picture named, the kept one is let go.
    bool forgetMissingFile();

Q_SIGNALS:
    // The picture was shown or hidden.
    void shownChanged();

private:
    void drawFailed();
    void reportFailure();

    MapView &m_map;
    MessageSink &m_sink;
    std::function<void()> m_saveView;
    BackgroundMap m_picture;
    // A failed drawing waiting to be told once the redraw is over.
    QString m_failedPath;
    double m_failedZoom = 0;
    double m_failedScale = 0;
    bool m_reportQueued = false;
};

} // namespace veldrin
