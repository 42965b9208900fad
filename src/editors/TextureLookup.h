#pragma once

// Finding a texture file by name, naming its kind and making its preview.
//
// The name's file part is looked for in the texture folder beside the scenery
// folder, then in the simulator's texture folder, then in the program's own
// texture folder; letter case does not matter. The file's size (in whole
// kilobytes) gives its kind; the bitmap sizes count only for files that begin
// with the bitmap signature "BM". Raw 256 x 256 textures, and compressed ones
// once unpacked, are shown through the texture header; everything is decoded
// in memory.

#include <QByteArray>
#include <QImage>
#include <QString>

#include <functional>
#include <optional>

namespace veldrin {

struct Preferences;

// The folders a texture is looked for in (each may be empty).
struct TextureFolders
{
    QString fsDirectory;     // the simulator; its textures are in <fsDirectory>/Texture
    QString bglDirectory;    // the scenery folder; textures are in its sibling Texture folder
    QString programFolder;   // the program's own textures are in <programFolder>/Texture
};

// The folders of the preferences, with ProgramFolder().
TextureFolders TextureFoldersOf(const Preferences &prefs);

// Unpacks a compressed r8 texture; none when it cannot. Without one given,
// UnpackCompressedR8 of the tools is used.
using R8Unpacker = std::function<std::optional<QByteArray>(const QByteArray &packed)>;

struct TextureInfo
{
    bool found = false;     // the file is there and could be read
    QString path;           // where it was found
    QString description;    // its kind ("Standard r8 Texture File  256 x 256"...)
    QImage preview;         // null when there is none or it could not be decoded; raw and
                            // compressed textures need all their 65536 bytes for one
    bool compressed = false;   // a compressed r8 texture
};

// The largest texture file read.
inline constexpr qint64 TextureFileLimit = 64LL * 1024 * 1024;

// The whole kilobytes of a size, halves rounded to even (65024 bytes: 64).
qint64 RoundedKilobytes(qint64 bytes);

// Looks the texture up. `name` may carry folders ("dir\\name.r8",
// "x/y.bmp"): only the part after the last "\" or "/" is used; "." and ".."
// are no names. `header` is the texture header (TextureHeader()); without a
// whole one, raw textures have no preview.
TextureInfo LookupTexture(const QString &name, const TextureFolders &folders, const QByteArray &header,
                          const R8Unpacker &unpack = {});

// Where LookupTexture finds a texture's file, without reading it; empty when
// it is in none of the folders.
QString FindTexture(const QString &name, const TextureFolders &folders);

// Describes and previews one given file, wherever it is (the file a texture
// browser shows), as LookupTexture does for the file it finds. Not found when
// the path names no regular file or the file cannot be read.
TextureInfo DescribeTextureFile(const QString &path, const QByteArray &header, const R8Unpacker &unpack = {});

// The file part of a texture name, trimmed; empty for "", "." and "..".
QString TextureFileName(const QString &name);

} // namespace veldrin
