#pragma once

// The texture header: the 1078 bytes of a bitmap file header, a bitmap
// information header and a 256-entry colour table that turn the 65536 bytes
// of a raw 256 x 256 texture into a viewable bitmap. The program keeps it in
// resource/r8bmp.dat of its folder and reads it at start-up.

#include <QByteArray>
#include <QString>

#include <optional>

namespace veldrin {

inline constexpr int TextureHeaderSize = 1078;       // 14 + 40 + 256 x 4
inline constexpr int RawTextureSize = 256 * 256;     // one byte per pixel

// ProgramFolder() + "/resource/r8bmp.dat".
QString TextureHeaderPath();

// The header as the build writes it: the simulator's palette (SimPalette) in
// an 8-bit, 256 x 256, uncompressed bitmap's headers.
QByteArray MakeTextureHeader();

// The first 1078 bytes of the file; none when it cannot be read or is shorter.
std::optional<QByteArray> ReadTextureHeader(const QString &path);

// The message of a missing or short header file (both languages).
QString MissingTextureHeaderText();

// The header read at start-up, for the texture previews (empty until set).
void SetTextureHeader(const QByteArray &header);
const QByteArray &TextureHeader();

} // namespace veldrin
