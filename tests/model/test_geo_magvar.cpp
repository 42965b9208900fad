/*
 * Tests the magnetic variation lookup against grid files built in memory and written into a
 * temporary folder. Each value is a little-endian 16-bit count at a fixed offset per whole degree
 * of latitude and longitude. SimMagneticVariation finds the file under the folder passed in and
 * reads one value. GridMagneticVariation reads the same layout from any open device. Missing,
 * cut-short or non-regular files, and positions outside what the grid holds, all give 0.
 */
#include "model/MagVar.h"

#include "TestSupport.h"

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace veldrin;

namespace {

// Bytes before the first value, plus 360 longitude columns of 181 two-byte latitude values.
constexpr int kGridSize = 136 + 360 * 181 * 2;

qint64 offsetOf(int latitude, int longitude)
{
    // Negative longitudes go to the same column as their positive form: -8 becomes 352.
    if (longitude < 0)
        longitude += 360;
    // Each column is 362 bytes (181 values of 2 bytes). 316 is 136 plus 2*90, so latitude -90 at
    // longitude 0 is at byte 136, and latitude 90 at longitude 359 is at byte 130454, the last two
    // bytes of kGridSize (130456).
    return 362LL * longitude + 2LL * latitude + 316;
}

void put(QByteArray &grid, int latitude, int longitude, qint16 v)
{
    const qint64 at = offsetOf(latitude, longitude);
    // Low byte first, then high byte. The count goes through quint16 so that negative values keep
    // their two's-complement bits.
    grid[at] = char(quint16(v) & 0xff);
    grid[at + 1] = char(quint16(v) >> 8);
}

class MagVar : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString sim() const { return dir.filePath("FS2000"); }
    // Writes into the simulator folder under a relative path, so tests can also try other letter
    // cases or names.
    bool writeGrid(const QByteArray &grid, const QString &relative = "scenery/magdec.bgl")
    {
        return testsupport::writeFileBytes(QDir(sim()).filePath(relative), grid);
    }
};

} // namespace

TEST_F(MagVar, ReadsTheGridAtAWholeDegreePosition)
{
    QByteArray grid(kGridSize, '\0');
    put(grid, 47, 8, 16384);     // 90 degrees east -> -90
    put(grid, 47, -8, -2731);    // 15.0018 west -> 15
    put(grid, -90, 0, 4096);     // 22.5 -> 22, halves to even
    put(grid, 90, 359, 12288);   // 67.5 -> 68
    put(grid, -33, -151, -4096); // -22.5 -> -22 -> 22
    ASSERT_TRUE(writeGrid(grid));
    EXPECT_EQ(SimMagneticVariation(sim(), 47, 8), -90);
    EXPECT_EQ(SimMagneticVariation(sim(), 47, -8), 15);
    // 352 lands in the same column as -8.
    EXPECT_EQ(SimMagneticVariation(sim(), 47, 352), 15);
    EXPECT_EQ(SimMagneticVariation(sim(), -90, 0), -22);
    // -1 reads column 359.
    EXPECT_EQ(SimMagneticVariation(sim(), 90, -1), -68);
    EXPECT_EQ(SimMagneticVariation(sim(), -33, -151), 22);
    // A position whose bytes were left zero.
    EXPECT_EQ(SimMagneticVariation(sim(), 10, 10), 0);
    // A trailing slash on the folder finds the same file.
    EXPECT_EQ(SimMagneticVariation(sim() + "/", 47, 8), -90);
}

TEST_F(MagVar, FolderAndFileNamesIgnoreLetterCase)
{
    QByteArray grid(kGridSize, '\0');
    put(grid, 0, 0, 16384);
    // Upper- and mixed-case names are still found, both by the lookup and by FindMagneticGridFile.
    ASSERT_TRUE(writeGrid(grid, "SCENERY/MagDec.BGL"));
    EXPECT_EQ(SimMagneticVariation(sim(), 0, 0), -90);
    EXPECT_FALSE(FindMagneticGridFile(sim()).isEmpty());
}

TEST_F(MagVar, MissingShortOrHostileFilesGiveZero)
{
    EXPECT_EQ(SimMagneticVariation(sim(), 47, 8), 0) << "no file";
    EXPECT_EQ(SimMagneticVariation(QString(), 47, 8), 0) << "no folder";

    QByteArray grid(kGridSize, '\0');
    put(grid, 90, 359, 16384);
    put(grid, 0, 0, 16384);
    // Keeps only the low byte of the last value, so that value is incomplete and reads as 0 while
    // earlier ones still read.
    grid.truncate(int(offsetOf(90, 359)) + 1);  // the last value is cut in half
    ASSERT_TRUE(writeGrid(grid));
    EXPECT_EQ(SimMagneticVariation(sim(), 90, 359), 0);
    EXPECT_EQ(SimMagneticVariation(sim(), 0, 0), -90);
    // latitudes outside the grid would read a neighbouring column
    EXPECT_EQ(SimMagneticVariation(sim(), 91, 0), 0);
    EXPECT_EQ(SimMagneticVariation(sim(), -91, 0), 0);
    // Longitude 360 reads column 0.
    EXPECT_EQ(SimMagneticVariation(sim(), 0, 360), -90) << "longitudes are taken modulo 360";

    // Replaces the grid with an empty file.
    ASSERT_TRUE(writeGrid(QByteArray()));
    EXPECT_EQ(SimMagneticVariation(sim(), 0, 0), 0) << "empty file";
}

TEST_F(MagVar, AFolderOrPipeInPlaceOfTheFileGivesZero)
{
    // Makes a folder at the very path where the grid file is looked for.
    ASSERT_TRUE(QDir().mkpath(QDir(sim()).filePath("scenery/magdec.bgl")));
    EXPECT_EQ(SimMagneticVariation(sim(), 0, 0), 0);

    const QString other = dir.filePath("other");
    // Uses "Scenery" with a capital letter here, so the pipe is still found through the case-blind
    // search.
    ASSERT_TRUE(QDir().mkpath(other + "/Scenery"));
    const QByteArray fifo = QFile::encodeName(other + "/Scenery/magdec.bgl");
    ASSERT_EQ(mkfifo(fifo.constData(), 0600), 0);
    EXPECT_EQ(SimMagneticVariation(other, 0, 0), 0) << "a pipe is never opened";
}

// Checks the device reader and the file reader on the same short grid. A position past the end
// reads 0, and so does a latitude beyond ±90.
TEST_F(MagVar, AGridInMemoryReadsOnlyThePositionsItHolds)
{
    // Longitude 0 up to latitude 10: the grid ends after that position's two bytes.
    QByteArray grid(int(offsetOf(10, 0)) + 2, '\0');
    put(grid, 10, 0, 16384);
    put(grid, -90, 0, -4096);
    // -720 wraps to column 0. (0, 1) lies in column 1, which is entirely past the end.
    struct Case { int latitude, longitude, expected; } const cases[] = {
        {10, 0, -90}, {10, 360, -90}, {10, -720, -90}, {-90, 0, 22}, {11, 0, 0}, {0, 1, 0}, {91, 0, 0}, {-91, 0, 0},
    };
    // GridMagneticVariation takes an already open device, so the buffer is opened read-only before
    // the loop.
    QBuffer buffer(&grid);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    for (const Case &c : cases)
        EXPECT_EQ(GridMagneticVariation(buffer, c.latitude, c.longitude), c.expected) << c.latitude << " " << c.longitude;
    // The same bytes written as a file must give the same results through the folder lookup.
    ASSERT_TRUE(writeGrid(grid));
    for (const Case &c : cases)
        EXPECT_EQ(SimMagneticVariation(sim(), c.latitude, c.longitude), c.expected) << c.latitude << " " << c.longitude;
}
