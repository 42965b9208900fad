/*
 * Renders the widget into a PNG held in memory, then hands the bytes to WriteFileWhole.
 */
#include "WindowGrab.h"

#include "model/FileAccess.h"

#include <QBuffer>
#include <QPixmap>
#include <QWidget>

namespace veldrin {

bool GrabWindowPng(QWidget *window, const QString &path, QString *error)
{
    const QPixmap picture = window->grab();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Encoding finishes before any write, so a failed draw leaves the file at path untouched.
    if (picture.isNull() || !picture.save(&buffer, "PNG")) {
        if (error)
            *error = QStringLiteral("the window could not be drawn");
        return false;
    }
    return WriteFileWhole(path, bytes, error);
}

} // namespace veldrin
