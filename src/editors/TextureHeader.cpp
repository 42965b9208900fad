#include "TextureHeader.h"

#include "SimColours.h"

#include "model/FileAccess.h"
#include "settings/Preferences.h"

#include <QtEndian>

namespace veldrin {

namespace {

// A header file with a whole bitmap behind its header is accepted too; no
// more than this is read.
constexpr qint64 kHeaderFileLimit = 1024 * 1024;

void putU16(QByteArray &out, quint16 v)
{
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

void putU32(QByteArray &out, quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

QByteArray &storedHeader()
{
    static QByteArray header;
    return header;
}

} // namespace

QString TextureHeaderPath()
{
    return ProgramFolder() + QStringLiteral("/resource/r8bmp.dat");
}

QByteArray MakeTextureHeader()
{
    QByteArray out;
    out.reserve(TextureHeaderSize);
    // File header: "BM", the size of header and pixels, two reserved words,
    // where the pixels start.
    out.append("BM", 2);
    putU32(out, TextureHeaderSize + RawTextureSize);
    putU16(out, 0);
    putU16(out, 0);
    putU32(out, TextureHeaderSize);
    // Information header: 256 x 256 (rows bottom-up), one plane, 8 bits, no
    // compression, the pixel bytes, no resolution, 256 colours, all important.
    putU32(out, 40);
    putU32(out, 256);
    putU32(out, 256);
    putU16(out, 1);
    putU16(out, 8);
    putU32(out, 0);
    putU32(out, RawTextureSize);
    putU32(out, 0);
    putU32(out, 0);
    putU32(out, 256);
    putU32(out, 0);
    // Colour table: blue, green, red, 0.
    for (QRgb c : SimPalette()) {
        out.append(char(qBlue(c)));
        out.append(char(qGreen(c)));
        out.append(char(qRed(c)));
        out.append('\0');
    }
    return out;
}

std::optional<QByteArray> ReadTextureHeader(const QString &path)
{
    QByteArray bytes;
    if (!ReadRegularFile(path, kHeaderFileLimit, bytes).ok() || bytes.size() < TextureHeaderSize)
        return std::nullopt;
    bytes.truncate(TextureHeaderSize);
    return bytes;
}

QString MissingTextureHeaderText()
{
    return QStringLiteral("The file resource/r8bmp.dat is missing in your Veldrin folder. Please reinstall Veldrin.\n\n"
                          "Le File resource/r8bmp.dat est absent de votre dossier Veldrin. "
                          "Veuillez réinstaller Veldrin.");
}

void SetTextureHeader(const QByteArray &header)
{
    storedHeader() = header;
}

const QByteArray &TextureHeader()
{
    return storedHeader();
}

} // namespace veldrin
