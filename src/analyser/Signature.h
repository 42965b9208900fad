#pragma once

#include <QByteArray>

namespace mervak {

// The header signature: the signing tool stores a short text, transformed byte by
// byte, and a 16-bit check value of the header text in the 64 bytes before the
// second section (see SignatureBlock below).

constexpr int kSignatureBlockSize = 64;
constexpr int kMaxSignatureText = 31;
constexpr quint16 kCheckGenerator = 0x1021;

// The 16-bit check value of the header text, computed bit by bit in a register
// that starts at zero.
quint16 HeaderCheckValue(const uchar *bytes, qsizetype count);
inline quint16 HeaderCheckValue(const QByteArray &bytes)
{
    return HeaderCheckValue(reinterpret_cast<const uchar *>(bytes.constData()), bytes.size());
}

// The reversible per-byte transform of the signature text.
uchar EncodeSignatureByte(uchar character);
uchar DecodeSignatureByte(uchar stored);

// What a signature block holds.
struct SignatureInfo
{
    int lengthFigure = 0; // bytes taken by the backward scan, minus one (0 when none)
    quint16 checkValue = 0;
    QByteArray text;
};

// Reads a block the way the analyser does: backwards from its last byte, while
// the byte is not zero and fewer than 64 bytes were taken.
SignatureInfo ReadSignatureBlock(const QByteArray &block);

// Builds the 64-byte block the signing tool writes for `text` and the header
// text `headerText`: zeros, a zero byte, the transformed text (its first
// character nearest the end), the check value (high byte last).
QByteArray MakeSignatureBlock(const QByteArray &text, const QByteArray &headerText);

} // namespace mervak
