#pragma once

#include <QString>

class QWidget;

namespace veldrin {

// Renders a window with its children into a PNG file written whole. False,
// with the reason in `error`, when the picture could not be made or written.
bool GrabWindowPng(QWidget *window, const QString &path, QString *error = nullptr);

} // namespace veldrin
