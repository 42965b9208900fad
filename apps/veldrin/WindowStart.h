#pragma once

#include <QStringList>

namespace veldrin {

// Starts the designer's window: the preferences, the start-up picture, the
// window opened maximised with the command line's design (the first argument,
// taken whole as a path) or the last design; returns the exit code.
int RunWindow(const QStringList &arguments);

// veldrin --screenshot OUT.png [DESIGN.vdn] [--size WxH] [--language CODE]:
// the window without a display, the design opened, the whole window written to
// OUT.png. Exit code 0 when the picture was written, 1 when the design or the
// picture failed, 2 for a wrong command line.
bool IsScreenshotCommand(const QStringList &arguments);
int RunScreenshotCommand(const QStringList &arguments);

} // namespace veldrin
