#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace testsupport {

// Path of a file under the repository (for examples/ and tests/data/).
QString sourcePath(const QString &relative);

// Reads a whole file; fails the current test when it cannot be read.
QByteArray readFileBytes(const QString &path);

// Writes bytes to a file, creating folders as needed.
bool writeFileBytes(const QString &path, const QByteArray &bytes);

// Folder where the built programs (veldrin, mervak) live.
QString binaryDir();

} // namespace testsupport
