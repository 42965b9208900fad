// A private folder for fuzz targets that must hand files to the code under
// test: made once per process, removed at exit. It lies in /dev/shm when that
// is a writable folder, so that writes and syncs cost no disk time.
#pragma once

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

inline const QString &FuzzTempFolder()
{
    static QTemporaryDir dir([] {
        const QFileInfo shm(QStringLiteral("/dev/shm"));
        const QString base = shm.isDir() && shm.isWritable() ? shm.filePath() : QDir::tempPath();
        return base + QStringLiteral("/veldrin-fuzz-XXXXXX");
    }());
    static const QString path = dir.path();
    if (!dir.isValid()) {
        std::fprintf(stderr, "cannot make a temporary folder\n");
        std::abort();
    }
    return path;
}
