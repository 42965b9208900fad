/*
 * Finds the simulator's magnetic grid file by folder and file name without regard to case. It then
 * reads one little-endian signed 16-bit value at an offset computed from the whole-degree
 * position, and turns that value into whole degrees with the sign flipped.
 */
#include "MagVar.h"

#include "Numbers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace veldrin {

namespace {

// The entry of a folder named `name` that is a folder (or a regular file),
// preferring the exact spelling, then any spelling that differs only in letter
// case. Empty when there is none.
QString findEntry(const QString &folder, const QString &name, bool wantFolder)
{
    const auto fits = [wantFolder](const QString &path) {
        const QFileInfo info(path);
        return wantFolder ? info.isDir() : info.isFile();
    };
    const QDir dir(folder);
    // The exact spelling is tried first, so the folder is listed only when that fails.
    if (fits(dir.filePath(name)))
        return dir.filePath(name);
    // Hidden and system entries are listed too, so no case variant is missed.
    const QDir::Filters filters = (wantFolder ? QDir::Dirs | QDir::NoDotAndDotDot : QDir::Files)
                                  | QDir::Hidden | QDir::System;
    const QStringList entries = dir.entryList(filters);
    for (const QString &e : entries)
        if (e.compare(name, Qt::CaseInsensitive) == 0 && fits(dir.filePath(e)))
            return dir.filePath(e);
    return QString();
}


} // namespace

QString FindMagneticGridFile(const QString &simulatorFolder)
{
    QString folder = simulatorFolder.trimmed();
    // Trailing separators are dropped, but a lone "/" is kept.
    while (folder.size() > 1 && (folder.endsWith(u'/') || folder.endsWith(u'\\')))
        folder.chop(1);
    if (folder.isEmpty())
        return QString();
    const QString scenery = findEntry(folder, QStringLiteral("scenery"), true);
    if (scenery.isEmpty())
        return QString();
    return findEntry(scenery, QStringLiteral("magdec.bgl"), false);
}

int SimMagneticVariation(const QString &simulatorFolder, int latitude, int longitude)
{
    if (latitude < -90 || latitude > 90)
        return 0;
    const QString path = FindMagneticGridFile(simulatorFolder);
    if (path.isEmpty())
        return 0;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    return GridMagneticVariation(file, latitude, longitude);
}

int GridMagneticVariation(QIODevice &grid, int latitude, int longitude)
{
    if (latitude < -90 || latitude > 90)
        return 0;
    // C++ % keeps the sign, so -1 stays -1 and becomes 359, while 725 gives 5.
    int lon = longitude % 360;
    if (lon < 0)
        lon += 360;
    const qint64 offset = 362LL * lon + 2LL * latitude + 316;
    // The grid must hold both bytes at the offset; for longitude -1 and latitude 0 that offset is
    // 362 × 359 + 316 = 130274.
    if (grid.size() < offset + 2 || !grid.seek(offset))
        return 0;
    const QByteArray bytes = grid.read(2);
    if (bytes.size() != 2)
        return 0;
    const auto lo = quint16(quint8(bytes[0]));
    const auto hi = quint16(quint8(bytes[1]));
    const qint16 v = qint16(quint16(lo | (hi << 8)));
    // Example: bytes 00 10 read as 4096, and 4096 × 360 / 65536 = 22.5, which rounds half-even to
    // 22, giving -22.
    return int(-RoundHalfEven(double(v) * 360.0 / 65536.0));
}

} // namespace veldrin
