// libFuzzer target: the background map's picture reader and the texture
// look-up, on arbitrary files.
//
// Input: one byte choosing the file's name (and, for raw textures, padding the
// bytes to the 64 KB of a whole r8 texture), then the file's bytes.
//
// Checked: a picture the reader accepts has pixels, and its reported size is
// the decoded image's; a texture is found whenever its file is readable, with
// a description unless it rounds to 0 kilobytes, and a preview, when there is
// one, has pixels.

#include "editors/SimColours.h"
#include "editors/TextureHeader.h"
#include "editors/TextureLookup.h"
#include "mapview/BackgroundMap.h"

#include "TempFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

using namespace veldrin;

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "pictures: %s\n", what);
    std::abort();
}

const char *const kNames[] = {"map.bmp", "map.png", "map.jpg", "map.gif", "tex.r8", "TEX.R8", "tex.bmp", "tex"};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Image format plug-ins are found through the application.
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const int choice = data[0];
    const char *name = kNames[choice % std::size(kNames)];
    QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    // Raw textures are classed by size: let some inputs reach the 64 KB class.
    if ((choice & 0x80) && bytes.size() < 65536)
        bytes.append(QByteArray(65536 - bytes.size(), char(choice)));

    const QString folder = FuzzTempFolder();
    static const bool made = QDir(folder).mkpath(QStringLiteral("Texture"));
    (void)made;
    const QString path = folder + QStringLiteral("/Texture/") + QString::fromLatin1(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        fail("cannot write the input file");
    file.close();

    if (QByteArray(name).startsWith("map")) {
        const BackgroundPicture picture = ReadBackgroundPicture(path);
        if (picture.isValid()) {
            if (picture.image.size() != picture.size)
                fail("the reported size is not the decoded image's");
            if (picture.size.width() <= 0 || picture.size.height() <= 0)
                fail("an accepted picture without pixels");
        }
    } else {
        static const QByteArray header = MakeTextureHeader();
        TextureFolders folders;
        folders.programFolder = folder;
        const TextureInfo info = LookupTexture(QString::fromLatin1(name), folders, header);
        if (!info.found)
            fail("a readable texture was not found");
        // Files that round to 0 kilobytes are found without a kind.
        if (info.description.isEmpty() != (RoundedKilobytes(bytes.size()) == 0))
            fail("a description for an empty texture, or none for another");
        if (!info.preview.isNull() && (info.preview.width() <= 0 || info.preview.height() <= 0))
            fail("a preview without pixels");
    }
    QFile::remove(path);
    return 0;
}
