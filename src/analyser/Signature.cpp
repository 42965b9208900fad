/*
 * Computes a 16-bit check value over header bytes, encodes signature text byte by byte, and packs
 * both into a fixed-size block. The block is written from its last byte backwards: first the two
 * check bytes, then the encoded text, ended by a zero byte.
 */
#include "Signature.h"

namespace mervak {

quint16 HeaderCheckValue(const uchar *bytes, qsizetype count)
{
    quint32 reg = 0;
    for (qsizetype i = 0; i < count; ++i) {
        reg |= bytes[i];
        for (int bit = 0; bit < 8; ++bit) {
            reg <<= 1;
            // When a bit shifts into bit 24, the generator is XORed into bits 8-23; those 16 bits
            // are the check value.
            if (reg & 0x1000000u)
                reg ^= quint32(kCheckGenerator) << 8;
            reg &= 0x1FFFFFFu; // nothing above bit 24 ever comes back
        }
    }
    return quint16((reg >> 8) & 0xFFFF);
}

// The text is XORed with a constant and rotated three bits; only 0xC3 becomes zero,
// which never occurs in a readable signature.
uchar EncodeSignatureByte(uchar character)
{
    const uchar x = uchar(character ^ 0xC3);
    return uchar((x << 3) | (x >> 5));
}

uchar DecodeSignatureByte(uchar stored)
{
    // Rotates right by three bits and XORs again, which undoes EncodeSignatureByte.
    const uchar x = uchar((stored >> 3) | (stored << 5));
    return uchar(x ^ 0xC3);
}

SignatureInfo ReadSignatureBlock(const QByteArray &block)
{
    SignatureInfo info;
    int taken = 0;
    for (qsizetype i = block.size() - 1; i >= 0 && taken < kSignatureBlockSize; --i) {
        const uchar b = uchar(block[i]);
        if (b == 0)
            break;
        if (taken < 2)
            info.checkValue = quint16((info.checkValue << 8) | b);
        else
            info.text.append(char(DecodeSignatureByte(b)));
        ++taken;
    }
    info.lengthFigure = taken > 0 ? taken - 1 : 0;
    return info;
}

QByteArray MakeSignatureBlock(const QByteArray &text, const QByteArray &headerText)
{
    QByteArray block(kSignatureBlockSize, '\0');
    const quint16 check = HeaderCheckValue(headerText);
    qsizetype at = block.size() - 1;
    block[at--] = char(check >> 8);
    block[at--] = char(check & 0xFF);
    // The text stops at byte 1, so byte 0 stays zero and ReadSignatureBlock finds an end even when
    // the text is too long for the block.
    for (qsizetype i = 0; i < text.size() && at >= 1; ++i)
        block[at--] = char(EncodeSignatureByte(uchar(text[i])));
    return block;
}

} // namespace mervak
