#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace veldrin {

// Design and macro files are single-byte Windows-1252 text. Every byte decodes to
// one character (the five bytes the code page leaves unassigned decode to the
// control characters of the same value), so decoding and encoding again gives
// the same bytes.
QString DecodeCp1252(QByteArrayView bytes);
void DecodeCp1252(QByteArrayView bytes, QString &out);

// Appends the bytes of a text. Characters the code page cannot hold are written
// as "?"; returns how many were.
int AppendCp1252(QStringView text, QByteArray &out);
// The byte of one character, or -1 when the code page cannot hold it.
int Cp1252Byte(char16_t c);
QByteArray EncodeCp1252(QStringView text);

} // namespace veldrin
