#include "editors/SimColours.h"
#include "editors/TextureHeader.h"

#include "TestSupport.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace veldrin;

namespace {

quint32 u32(const QByteArray &b, int at)
{
    return qFromLittleEndian<quint32>(b.constData() + at);
}

quint16 u16(const QByteArray &b, int at)
{
    return qFromLittleEndian<quint16>(b.constData() + at);
}

} // namespace

// The file the build wrote beside the programs, field by field.
TEST(TextureHeaderFile, BuiltFileHasTheBitmapLayoutAndThePalette)
{
    const QByteArray b = testsupport::readFileBytes(testsupport::binaryDir() + QStringLiteral("/resource/r8bmp.dat"));
    ASSERT_EQ(b.size(), 1078);
    EXPECT_EQ(b.left(2), QByteArray("BM"));
    EXPECT_EQ(u32(b, 2), 1078u + 65536u);   // file size with the pixels behind it
    EXPECT_EQ(u32(b, 6), 0u);               // reserved
    EXPECT_EQ(u32(b, 10), 1078u);           // pixel offset
    EXPECT_EQ(u32(b, 14), 40u);             // information header size
    EXPECT_EQ(u32(b, 18), 256u);            // width
    EXPECT_EQ(u32(b, 22), 256u);            // height
    EXPECT_EQ(u16(b, 26), 1u);              // planes
    EXPECT_EQ(u16(b, 28), 8u);              // bits per pixel
    EXPECT_EQ(u32(b, 30), 0u);              // no compression
    EXPECT_EQ(u32(b, 34), 65536u);          // image size
    EXPECT_EQ(u32(b, 38), 0u);              // horizontal resolution
    EXPECT_EQ(u32(b, 42), 0u);              // vertical resolution
    EXPECT_EQ(u32(b, 46), 256u);            // colours used
    EXPECT_EQ(u32(b, 50), 0u);              // important colours: all
    for (int i = 0; i < 256; ++i) {
        const QRgb c = SimPalette()[std::size_t(i)];
        const int at = 54 + 4 * i;
        EXPECT_EQ(quint8(b[at]), qBlue(c)) << "entry " << i;
        EXPECT_EQ(quint8(b[at + 1]), qGreen(c)) << "entry " << i;
        EXPECT_EQ(quint8(b[at + 2]), qRed(c)) << "entry " << i;
        EXPECT_EQ(b[at + 3], 0) << "entry " << i;
    }
    EXPECT_EQ(b, MakeTextureHeader());
}

// Behind the header, 65536 raw bytes are a picture in the palette's colours,
// its first row at the bottom.
TEST(TextureHeaderFile, HeaderMakesRawBytesAPicture)
{
    QByteArray pixels(65536, char(0x10));
    pixels[0] = char(116);                    // bottom-left: red
    pixels[65535] = char(44);                 // top-right
    const QImage image = QImage::fromData(MakeTextureHeader() + pixels, "BMP");
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(256, 256));
    EXPECT_EQ(image.pixel(0, 255) & 0xFFFFFF, SimPalette()[116] & 0xFFFFFF);
    EXPECT_EQ(image.pixel(255, 0) & 0xFFFFFF, SimPalette()[44] & 0xFFFFFF);
    EXPECT_EQ(image.pixel(100, 100) & 0xFFFFFF, SimPalette()[0x10] & 0xFFFFFF);
}

TEST(TextureHeaderFile, ReadingNeedsTheWholeHeader)
{
    QTemporaryDir dir;
    const QByteArray header = MakeTextureHeader();
    const struct
    {
        const char *name;
        QByteArray bytes;
        bool readable;
    } cases[] = {
        {"exact.dat", header, true},
        {"with-pixels.dat", header + QByteArray(65536, 'x'), true},
        {"short.dat", header.left(1077), false},
        {"empty.dat", QByteArray(), false},
    };
    for (const auto &c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        ASSERT_TRUE(testsupport::writeFileBytes(path, c.bytes));
        const std::optional<QByteArray> read = ReadTextureHeader(path);
        EXPECT_EQ(read.has_value(), c.readable) << c.name;
        if (read) {
            EXPECT_EQ(*read, header) << c.name;
        }
    }
    EXPECT_FALSE(ReadTextureHeader(dir.filePath(QStringLiteral("missing.dat"))));
    EXPECT_FALSE(ReadTextureHeader(dir.path()));   // a folder
    const QString fifo = dir.filePath(QStringLiteral("fifo.dat"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_FALSE(ReadTextureHeader(fifo));         // refused at once, never waited on
}

TEST(TextureHeaderFile, MissingFileMessageNamesTheFileInBothLanguages)
{
    const QString text = MissingTextureHeaderText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("The file resource/r8bmp.dat is missing in your Veldrin folder. "
                                               "Please reinstall Veldrin.\n\n")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("Le File resource/r8bmp.dat est absent de votre dossier Veldrin. "
                                             "Veuillez réinstaller Veldrin.")));
    EXPECT_TRUE(TextureHeaderPath().endsWith(QStringLiteral("/resource/r8bmp.dat")));
}
