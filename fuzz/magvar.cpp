// libFuzzer target: the magnetic variation grid on arbitrary bytes.
//
// Input: bytes 0-1 a latitude, bytes 2-3 a longitude (little-endian, signed);
// the rest is the grid file. Byte 4 also picks the folder spelling of the file
// ("scenery/magdec.bgl" or "SCENERY/MAGDEC.BGL") in a private folder made once.
//
// Checked: the value is a whole number of degrees within -180..180; the file and
// the same bytes in memory give the same value; longitudes a full turn apart
// give the same value; every position the grid holds can be read.

#include "model/MagVar.h"

#include "TempFolder.h"

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

using namespace veldrin;

[[noreturn]] void fail(const char *what, int latitude, int longitude)
{
    std::fprintf(stderr, "magvar: %s at latitude %d, longitude %d\n", what, latitude, longitude);
    std::abort();
}


int memoryValue(QBuffer &buffer, int latitude, int longitude)
{
    const int v = GridMagneticVariation(buffer, latitude, longitude);
    if (v < -180 || v > 180)
        fail("the value is out of -180..180", latitude, longitude);
    return v;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 4)
        return 0;
    const int latitude = int16_t(uint16_t(data[0] | (data[1] << 8)));
    const int longitude = int16_t(uint16_t(data[2] | (data[3] << 8)));
    const QByteArray grid(reinterpret_cast<const char *>(data + 4), qsizetype(size - 4));

    QBuffer buffer;
    buffer.setData(grid);
    buffer.open(QIODevice::ReadOnly);
    const int v = memoryValue(buffer, latitude, longitude);
    for (int turn : {-360, 360, 720})
        if (memoryValue(buffer, latitude, longitude + turn) != v)
            fail("longitudes a full turn apart differ", latitude, longitude);

    // Every whole-degree position inside the grid reads the two bytes it names.
    for (int lon = 0; lon < 360; ++lon) {
        const qint64 column = 362LL * lon + 316;
        if (column - 180 + 2 > grid.size())
            break;
        for (int lat = -90; lat <= 90; ++lat) {
            const qint64 at = column + 2LL * lat;
            if (at + 2 > grid.size())
                break;
            const int raw = int16_t(uint16_t(uint8_t(grid[at]) | (uint8_t(grid[at + 1]) << 8)));
            // The stored value counts 65536ths of a full turn; the result turns its sign.
            const double degrees = -raw * 360.0 / 65536.0;
            if (std::fabs(memoryValue(buffer, lat, lon) - degrees) > 0.5)
                fail("a position inside the grid is not read to its nearest degree", lat, lon);
        }
    }

    // The file in a simulator folder gives what the bytes give.
    const bool upper = size > 4 && (data[4] & 1);
    const QString root = FuzzTempFolder();
    const QString scenery = root + (upper ? QStringLiteral("/SCENERY") : QStringLiteral("/scenery"));
    const QString file = scenery + (upper ? QStringLiteral("/MAGDEC.BGL") : QStringLiteral("/magdec.bgl"));
    QDir().mkpath(scenery);
    {
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(grid) != grid.size())
            fail("cannot write the grid file", latitude, longitude);
    }
    if (FindMagneticGridFile(root) != file)
        fail("the grid file is not found", latitude, longitude);
    if (SimMagneticVariation(root, latitude, longitude) != v)
        fail("the file and the bytes give different values", latitude, longitude);
    QFile::remove(file);
    QDir(root).rmdir(upper ? QStringLiteral("SCENERY") : QStringLiteral("scenery"));
    return 0;
}
