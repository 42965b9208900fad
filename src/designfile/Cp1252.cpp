/*
 * Converts between Windows-1252 bytes and UTF-16 text. Decoding uses a 256-entry table built at
 * compile time, which gives each byte exactly one character. Encoding passes Latin-1 characters
 * through unchanged and searches the 32 high-control entries for any other character. AppendCp1252
 * does the encoding work; EncodeCp1252 wraps it, and Cp1252Byte answers for a single character.
 */
#include "Cp1252.h"

#include <array>

namespace veldrin {

namespace {

// Characters of bytes 0x80 to 0x9F; the rest of the code page is Latin-1.
constexpr char16_t HighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Bytes 0x80 to 0x9F take the table's characters; every other byte maps to the code point of the
// same value, e.g. 0x41 to U+0041 and 0xE9 to U+00E9.
constexpr std::array<char16_t, 256> DecodeTable = [] {
    std::array<char16_t, 256> t{};
    for (int b = 0; b < 256; ++b)
        t[size_t(b)] = (b >= 0x80 && b < 0xA0) ? HighControls[b - 0x80] : char16_t(b);
    return t;
}();

// Byte of a character outside Latin-1's direct range, or 0 when there is none.
char byteOfSpecial(char16_t c)
{
    // A linear search of the 32 entries. The returned 0 cannot be mistaken for a match, because
    // every match is 0x80 or above.
    for (int i = 0; i < 32; ++i)
        if (HighControls[i] == c)
            return char(0x80 + i);
    return 0;
}

} // namespace

void DecodeCp1252(QByteArrayView bytes, QString &out)
{
    // Sized to one character per byte so that the loop fills every slot; anything out held before
    // is overwritten.
    out.resize(bytes.size());
    QChar *d = out.data();
    const auto *s = reinterpret_cast<const unsigned char *>(bytes.data());
    for (qsizetype i = 0; i < bytes.size(); ++i)
        d[i] = QChar(DecodeTable[s[i]]);
}

QString DecodeCp1252(QByteArrayView bytes)
{
    QString out;
    DecodeCp1252(bytes, out);
    return out;
}

int Cp1252Byte(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    const char b = byteOfSpecial(c);
    return b ? static_cast<unsigned char>(b) : -1;
}

int AppendCp1252(QStringView text, QByteArray &out)
{
    int lost = 0;
    for (QChar qc : text) {
        const char16_t c = qc.unicode();
        // Characters below 0x80 or from 0xA0 to 0xFF are their own byte. Those from 0x80 to 0x9F
        // go on to the search, which finds only the five controls in the table (e.g. U+0081 gives
        // 0x81), so U+0080 becomes "?".
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            out.append(char(c));
        } else if (const char b = byteOfSpecial(c)) {
            out.append(b);
        } else {
            out.append('?');
            ++lost;
        }
    }
    return lost;
}

QByteArray EncodeCp1252(QStringView text)
{
    QByteArray out;
    out.reserve(text.size());
    AppendCp1252(text, out);
    return out;
}

} // namespace veldrin
