/*
 * Connects the map's drawBackgroundMap and slideBackgroundMap hooks to a kept picture. It keeps
 * the view state's BitMap fields, the stored view and the shownChanged signal in step. Drawing
 * runs through the hook set in the constructor. A failed draw clears the file name at once and
 * queues reportFailure, so the message box opens only after the paint is over. apply, hide and
 * forgetMissingFile change the file name, and each emits shownChanged when that name goes from
 * empty to set or back.
 */
#include "BackgroundMapControl.h"

#include <QFileInfo>
#include <QPainter>

namespace veldrin {

QString BackgroundDrawErrorText(const QString &path, double zoom, double scale)
{
    const QFileInfo info(path);
    // isFile tells a file that is still there but could not be drawn apart from one removed since
    // it was chosen.
    const QString why = info.isFile() ? QStringLiteral("the picture %1 cannot be read.").arg(path)
                                      : QStringLiteral("the picture %1 no longer exists.").arg(path);
    return QStringLiteral("Error in showing Bitmap - ") + why + QLatin1Char('\n') + QStringLiteral("Zoom = ")
           + QString::number(zoom) + QStringLiteral("  gl_vdnfondscale=") + QString::number(scale);
}

QString BackgroundDrawErrorTitle()
{
    return QStringLiteral("Veldrin Graphics Error");
}

BackgroundMapControl::BackgroundMapControl(MapView &map, MessageSink &sink, std::function<void()> saveView,
                                           QObject *parent)
    : QObject(parent), m_map(map), m_sink(sink), m_saveView(std::move(saveView))
{
    m_map.drawBackgroundMap = [this](QPainter &painter, const ViewState &view) {
        if (view.BitMapFile.isEmpty())
            return;
        // A painter with no device passes an empty, invalid QSize as the surface.
        const QSize surface = painter.device() ? QSize(painter.device()->width(), painter.device()->height())
                                               : QSize();
        if (!m_picture.draw(painter, view, m_map.document().derived.scale, surface))
            drawFailed();
    };
    m_map.slideBackgroundMap = [this](MapKey key, int modifiers) {
        // The key goes back to the map as unhandled when no picture is shown or SlideBackgroundMap
        // returns false. Only a handled key saves the view and redraws.
        if (!shown() || !SlideBackgroundMap(m_map.view, key, modifiers))
            return false;
        if (m_saveView)
            m_saveView();
        m_map.redrawScene();
        return true;
    };
}

void BackgroundMapControl::apply(const BackgroundMapChoice &choice)
{
    // This is read before the fields change, so the signal fires only when shown() flips. Choosing
    // a first picture fires it; replacing one picture with another does not.
    const bool wasShown = shown();
    ViewState &v = m_map.view;
    v.BitMapFile = choice.picture.path;
    v.BitMapScale = choice.scale;
    v.BitMapOffsetX = choice.offsetX;
    v.BitMapOffsetY = choice.offsetY;
    m_picture.adopt(choice.picture);
    if (m_saveView)
        m_saveView();
    m_map.redrawScene();
    if (wasShown != shown())
        Q_EMIT shownChanged();
}

void BackgroundMapControl::hide()
{
    if (!shown())
        return;
    m_map.view.BitMapFile.clear();
    m_picture.clear();
    if (m_saveView)
        m_saveView();
    m_map.redrawScene();
    Q_EMIT shownChanged();
}

bool BackgroundMapControl::forgetMissingFile()
{
    const QString &file = m_map.view.BitMapFile;
    if (file.isEmpty()) {
        m_picture.clear();   // no picture of an earlier design stays in memory
        return false;
    }
    if (QFileInfo(file).isFile())
        return false;
    m_map.view.BitMapFile.clear();
    m_picture.clear();
    if (m_saveView)
        m_saveView();
    Q_EMIT shownChanged();
    return true;
}

void BackgroundMapControl::drawFailed()
{
    // The map is being drawn: the picture is dropped at once, so no later redraw
    // tries it again, and the box waits until the drawing is over.
    m_failedPath = m_map.view.BitMapFile;
    m_failedZoom = m_map.view.ZoomFactor;
    m_failedScale = m_map.view.BitMapScale;
    m_map.view.BitMapFile.clear();
    m_picture.clear();
    // Several failures before the queued report runs keep only the last path, zoom and scale, and
    // they give a single box.
    if (m_reportQueued)
        return;
    m_reportQueued = true;
    // The call is queued, so the box opens after the current paint has returned rather than inside
    // it.
    QMetaObject::invokeMethod(this, &BackgroundMapControl::reportFailure, Qt::QueuedConnection);
}

void BackgroundMapControl::reportFailure()
{
    // This is cleared first, so a failure in a later redraw can queue its own report.
    m_reportQueued = false;
    if (m_saveView)
        m_saveView();
    Q_EMIT shownChanged();
    Tell(m_sink, MessageIcon::Information, BackgroundDrawErrorTitle(),
         BackgroundDrawErrorText(m_failedPath, m_failedZoom, m_failedScale));
}

} // namespace veldrin
