#pragma once

#include <QStringList>

namespace veldrin {

// True when the arguments ask for work that runs without a window.
bool IsHeadlessCommand(const QStringList &arguments);

// Runs a headless command; returns the process exit code.
int RunHeadlessCommand(const QStringList &arguments);

} // namespace veldrin
