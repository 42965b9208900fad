#include "TextureLookup.h"

#include "TextureHeader.h"

#include "model/FileAccess.h"
#include "model/ProcessRunner.h"
#include "settings/Preferences.h"
#include "tools/CompressedR8.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>

#include <algorithm>

namespace veldrin {

namespace {

// Texture pictures are at most 512 x 512; a picture file that claims far more
// is not decoded.
constexpr int kDecodeLimitMegabytes = 16;

// Sets Qt's decoding limit for the time of one decoding and puts the old one
// back (the designer decodes on its one user-interface thread).
class AllocationLimit
{
public:
    explicit AllocationLimit(int megabytes) : m_old(QImageReader::allocationLimit())
    {
        if (m_old == 0 || m_old > megabytes)
            QImageReader::setAllocationLimit(megabytes);
    }
    ~AllocationLimit() { QImageReader::setAllocationLimit(m_old); }
    AllocationLimit(const AllocationLimit &) = delete;
    AllocationLimit &operator=(const AllocationLimit &) = delete;

private:
    int m_old;
};

QImage decodePicture(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return {};
    AllocationLimit limit(kDecodeLimitMegabytes);
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() * 4 > qint64(kDecodeLimitMegabytes) * 1024 * 1024)
        return {};
    QImage image;
    if (!reader.read(&image))
        return {};
    return image;
}

// A raw 256 x 256 texture shown through the header, in memory.
QImage rawTexturePicture(const QByteArray &header, const QByteArray &pixels)
{
    if (header.size() != TextureHeaderSize || pixels.size() < RawTextureSize)
        return {};
    AllocationLimit limit(kDecodeLimitMegabytes);
    return QImage::fromData(header + pixels.left(RawTextureSize), "BMP");
}

// The regular file of that name in <folder>/Texture (any letter case), or empty.
QString findIn(const QString &folder, const QString &file)
{
    if (folder.isEmpty())
        return {};
    const QString found = FindFileNoCase(folder, QStringLiteral("Texture/") + file);
    return !found.isEmpty() && IsRegularFile(found) ? found : QString();
}

QString sceneryTextureParent(const QString &bglDirectory)
{
    if (bglDirectory.trimmed().isEmpty())
        return {};
    const QString clean = QDir::cleanPath(bglDirectory);
    const QString parent = QFileInfo(clean).path();
    return parent == clean ? QString() : parent;   // a root has no sibling folder
}

struct SizeClass
{
    QString description;
    enum Preview { None, Picture, Raw, Compressed } preview = Picture;
};

bool hasBitmapSignature(const QByteArray &bytes)
{
    return bytes.startsWith("BM");
}

// The kind of a file by its size; the bitmap rows need the bitmap signature,
// so a compressed texture of a bitmap's size stays a compressed texture.
SizeClass classify(qint64 bytes, bool bitmap, const QString &fileName)
{
    const qint64 kb = RoundedKilobytes(bytes);
    if (kb == 0)
        return {QString(), SizeClass::None};
    if (kb == 64) {
        // Sizes from 65024 bytes round to 64 kilobytes; only a whole raw
        // texture of 65536 bytes is shown.
        return {QStringLiteral("Standard r8 Texture File  256 x 256"),
                bytes >= RawTextureSize ? SizeClass::Raw : SizeClass::None};
    }
    if (bitmap) {
        switch (kb) {
        case 23:
            return {QStringLiteral("Extended Bitmap File 8 bits 128 x 128"), SizeClass::Picture};
        case 66:
            return {QStringLiteral("Normal Bitmap File  -  8 bits 256 x 256"), SizeClass::Picture};
        case 86:
            return {QStringLiteral("Extended Bitmap File of 8 bits 256 x 256"), SizeClass::Picture};
        case 171:
            return {QStringLiteral("Extended Bitmap File of 16 bits 256 x 256"), SizeClass::Picture};
        case 342:
            return {QStringLiteral("Extended Bitmap File of 8 bits 512 x 512"), SizeClass::Picture};
        case 683:
            return {QStringLiteral("Extended Bitmap File of 16 bits 512 x 512"), SizeClass::Picture};
        default:
            break;
        }
    }
    if (kb < 64 && fileName.endsWith(QStringLiteral("R8"), Qt::CaseInsensitive))
        return {QStringLiteral("Compressed r8 Texture File"), SizeClass::Compressed};
    return {QStringLiteral("Unrecognized Bitmap file of %1 Kbytes").arg(kb), SizeClass::Picture};
}

} // namespace

TextureFolders TextureFoldersOf(const Preferences &prefs)
{
    return {prefs.FSDirectory, prefs.BGLDirectory, ProgramFolder()};
}

qint64 RoundedKilobytes(qint64 bytes)
{
    if (bytes <= 0)
        return 0;
    const qint64 whole = bytes / 1024;
    const qint64 rest = bytes % 1024;
    if (rest > 512 || (rest == 512 && whole % 2 == 1))
        return whole + 1;
    return whole;
}

QString TextureFileName(const QString &name)
{
    const qsizetype cut = std::max(name.lastIndexOf(u'\\'), name.lastIndexOf(u'/'));
    const QString file = name.mid(cut + 1).trimmed();
    if (file == u"." || file == u"..")
        return {};
    return file;
}

QString FindTexture(const QString &name, const TextureFolders &folders)
{
    const QString file = TextureFileName(name);
    if (file.isEmpty())
        return {};
    // The scenery's own textures come before the simulator's; the program's
    // folder is the last resort.
    QString path = findIn(sceneryTextureParent(folders.bglDirectory), file);
    if (path.isEmpty())
        path = findIn(folders.fsDirectory, file);
    if (path.isEmpty())
        path = findIn(folders.programFolder, file);
    return path;
}

TextureInfo LookupTexture(const QString &name, const TextureFolders &folders, const QByteArray &header,
                          const R8Unpacker &unpack)
{
    const QString path = FindTexture(name, folders);
    if (path.isEmpty())
        return {};
    return DescribeTextureFile(path, header, unpack);
}

TextureInfo DescribeTextureFile(const QString &path, const QByteArray &header, const R8Unpacker &unpack)
{
    TextureInfo info;
    if (path.isEmpty())
        return info;
    QByteArray bytes;
    const ReadResult read = ReadRegularFile(path, TextureFileLimit, bytes);
    qint64 size = bytes.size();
    if (read.failure == ReadFailure::TooLarge) {
        // There, but more than any texture: named by its size, not decoded.
        size = QFileInfo(path).size();
        bytes.clear();
    } else if (!read.ok()) {
        return info;
    }

    const SizeClass kind = classify(size, hasBitmapSignature(bytes), QFileInfo(path).fileName());
    info.found = true;
    info.path = path;
    info.description = kind.description;
    if (bytes.isEmpty())
        return info;
    switch (kind.preview) {
    case SizeClass::None:
        break;
    case SizeClass::Picture:
        info.preview = decodePicture(bytes);
        break;
    case SizeClass::Raw:
        info.preview = rawTexturePicture(header, bytes);
        break;
    case SizeClass::Compressed: {
        info.compressed = true;
        const std::optional<QByteArray> unpacked = unpack ? unpack(bytes) : UnpackCompressedR8(bytes);
        if (unpacked)
            info.preview = rawTexturePicture(header, *unpacked);
        break;
    }
    }
    return info;
}

} // namespace veldrin
