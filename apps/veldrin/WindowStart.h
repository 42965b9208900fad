#pragma once

#include <QStringList>

namespace veldrin {

struct ParsedCommandLine;

// Starts the designer's window: the preferences, the start-up picture, the
// window opened maximised with the command line's design (taken whole as a
// path; empty: none) or the last design; returns the exit code.
int RunWindow(const QString &program, const QString &design);

// veldrin --screenshot OUT.png [DESIGN.vdn] [--size WxH] [--language CODE]:
// the window without a display, the design opened, the whole window written to
// OUT.png. Exit code 0 when the picture was written, 1 when the design or the
// picture failed, 2 for a wrong command line.
int RunScreenshotCommand(const ParsedCommandLine &command);

} // namespace veldrin
