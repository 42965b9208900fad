#pragma once

#include <QStringList>

namespace mervak {

// mervak's options that run without a display.
bool IsHeadlessCommand(const QStringList &arguments);
// Runs them (needs a QCoreApplication); returns the exit code.
int RunHeadlessCommand(const QStringList &arguments);

} // namespace mervak
