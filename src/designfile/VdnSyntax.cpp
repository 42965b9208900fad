/*
 * Splits design file bytes into lines and words, and converts values between their file spelling
 * and text. VdnLineReader pulls lines from VdnLineSource, reports progress, decodes each line from
 * code page 1252 into VdnWords and skips lines without words. VdnWords holds spans into one reused
 * buffer and upper-cases the line's first word, its key. The encode and decode functions escape
 * blanks, semicolons, carriage returns and percent signs so that a value survives as its words,
 * with "%" alone standing for the empty value. Short decoded words are shared through a per-thread
 * cache.
 */
#include "VdnSyntax.h"

#include "Cp1252.h"
#include "model/Interaction.h"

#include "model/Numbers.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace veldrin {

// ---- lines -------------------------------------------------------------------

VdnLineSource::VdnLineSource(QByteArrayView bytes)
    : m_bytes(bytes),
      m_lineFeedOnly(!bytes.isEmpty() && std::memchr(bytes.data(), '\r', size_t(bytes.size())) == nullptr)
{
}

// The line end is chosen once per buffer: "\n" when no "\r" occurs anywhere, otherwise "\r" with
// one following "\n" swallowed. So "A\r\nB" gives "A" then "B", while a bare "\n" in a file that
// has "\r" stays inside its line.
QByteArrayView VdnLineSource::nextLine()
{
    if (atEnd())
        return {};
    const char end = m_lineFeedOnly ? '\n' : '\r';
    const char *start = m_bytes.data() + m_pos;
    const qsizetype left = m_bytes.size() - m_pos;
    const void *hit = std::memchr(start, end, size_t(left));
    const qsizetype length = hit ? static_cast<const char *>(hit) - start : left;
    m_pos += length;
    if (m_pos < m_bytes.size()) {
        ++m_pos;  // the line end
        if (!m_lineFeedOnly && m_pos < m_bytes.size() && m_bytes[m_pos] == '\n')
            ++m_pos;
    }
    ++m_line;
    // Every line end counts two bytes whichever ending the file uses. The total can therefore pass
    // the buffer size, and next() clamps the percentage at 100.
    m_progressBytes += length + 2;
    return QByteArrayView(start, length);
}

// ---- words -------------------------------------------------------------------

void VdnWords::split(QStringView line, int lineNumber)
{
    m_text = line.toString();
    m_lineNumber = lineNumber;
    splitHeld();
}

void VdnWords::split(QString &&line, int lineNumber)
{
    m_text = std::move(line);
    m_lineNumber = lineNumber;
    splitHeld();
}

void VdnWords::splitBytes(QByteArrayView line, int lineNumber)
{
    // One buffer serves every line of a file.
    if (m_text.capacity() < line.size() || !m_text.isDetached())
        m_text.reserve(std::max<qsizetype>(line.size(), 256));
    // The buffer is reserved again only when it is too small or shared. Spans from the previous
    // line are invalid after this call.
    DecodeCp1252(line, m_text);
    m_lineNumber = lineNumber;
    splitHeld();
}

void VdnWords::splitHeld()
{
    // Only the space character separates words, and ";" ends the line. At most MaxWordsPerLine
    // words are kept. For example, "  pos  12;x y" yields "POS" and "12".
    m_count = 0;
    const QChar *d = m_text.constData();
    const int n = int(m_text.size());
    int i = 0;
    while (m_count < MaxWordsPerLine) {
        while (i < n && d[i] == u' ')
            ++i;
        if (i >= n || d[i] == u';')
            break;
        const int start = i;
        while (i < n && d[i] != u' ' && d[i] != u';')
            ++i;
        m_spans[size_t(m_count++)] = {start, i - start};
        if (i < n && d[i] == u';')
            break;
    }
    // The key is upper-cased in place, ASCII by subtracting 32 and other letters through toUpper,
    // one unit each, so the spans stay valid.
    if (m_count > 0) {
        QChar *w = m_text.data() + m_spans[0].first;
        for (int k = 0; k < m_spans[0].second; ++k) {
            const char16_t c = w[k].unicode();
            if (c >= u'a' && c <= u'z')
                w[k] = QChar(char16_t(c - 32));
            else if (c >= 0x80)
                w[k] = w[k].toUpper();
        }
    }
}

VdnLineReader::VdnLineReader(QByteArrayView bytes, Progress *progress)
    : m_source(bytes), m_progress(progress)
{
    // Progress runs from 0 to 3000, and next() maps whole percentages onto that range.
    if (m_progress)
        m_progress->setRange(0, 3000);
}

bool VdnLineReader::next(VdnWords &words)
{
    while (!m_source.atEnd()) {
        const QByteArrayView line = m_source.nextLine();
        if (m_progress && m_source.size() > 0) {
            qint64 percent = m_source.progressBytes() * 100 / m_source.size();
            if (percent > 100)
                percent = 100;
            // setValue is called only when the whole percentage changes, at most about a hundred
            // times per file.
            if (percent != m_percent) {
                m_percent = int(percent);
                m_progress->setValue(m_percent * 3000 / 100);
            }
        }
        words.splitBytes(line, m_source.lineNumber());
        if (!words.isEmpty())
            return true;
    }
    // At the end the words are emptied, so callers never see the last line's words again.
    words.split(QStringView(), m_source.lineNumber());
    return false;
}

// ---- values ------------------------------------------------------------------

namespace {

// The character of an escape at text[i] ("%20", "%3B", "%0D", "%25"), or 0.
char16_t escapeAt(QStringView text, qsizetype i)
{
    // An escape needs two hex digits after "%", and only four codes count. "%41" therefore stays
    // literal text.
    if (i + 2 >= text.size() || text[i] != u'%')
        return 0;
    const int hi = HexDigitValue(text[i + 1]);
    const int lo = HexDigitValue(text[i + 2]);
    if (hi < 0 || lo < 0)
        return 0;
    switch (hi * 16 + lo) {
    case 0x20: return u' ';
    case 0x3B: return u';';
    case 0x0D: return u'\r';
    case 0x25: return u'%';
    default: return 0;
    }
}

// Writes the encoded characters of a value through `put`.
template <typename Put>
void encodeValue(QStringView value, ValueEncoding mode, Put put)
{
    auto putAscii = [&](const char16_t *s) {
        for (; *s; ++s)
            put(*s);
    };
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char16_t c = value[i].unicode();
        switch (c) {
        // Text writes a blank as "_" and Word writes it as "%20". Words keeps it, since there the
        // blanks separate words.
        case u' ':
            if (mode == ValueEncoding::Text)
                put(u'_');
            else if (mode == ValueEncoding::Word)
                putAscii(u"%20");
            else
                put(c);
            break;
        case u'\r':
            putAscii(mode == ValueEncoding::Text ? u"~" : u"%0D");
            break;
        // ";" is always escaped because it would end the line when read.
        case u';':
            putAscii(u"%3B");
            break;
        case u'%': {
            // Escaped when it would read as an escape, or when it would stand
            // alone as a word (the empty-value word).
            const bool wordStart = i == 0 || (mode == ValueEncoding::Words && value[i - 1] == u' ');
            const bool wordEnd = i + 1 == value.size() || (mode == ValueEncoding::Words && value[i + 1] == u' ');
            // For example, "%20" is written as "%2520" so that it reads back as "%20". A lone "%"
            // becomes "%25" because it would otherwise read as the empty value.
            if (escapeAt(value, i) || (wordStart && wordEnd))
                putAscii(u"%25");
            else
                put(c);
            break;
        }
        default:
            put(c);
        }
    }
}

QString encode(QStringView value, ValueEncoding mode)
{
    QString out;
    out.reserve(value.size() + 8);
    encodeValue(value, mode, [&](char16_t c) { out += QChar(c); });
    return out;
}

bool needsDecoding(QStringView word, bool text)
{
    for (QChar c : word)
        if (c == u'%' || (text && (c == u'_' || c == u'~')))
            return true;
    return false;
}

// Short words (units, "O"/"N" flags, codes) recur on every line: they are
// kept once and shared, rather than made anew for every cell.
QString sharedShortWord(QStringView word)
{
    // Only words of up to three characters reach here. The length plus three 7-bit codes fits in
    // 32 bits, so no two words share a key. Words with non-ASCII characters bypass the cache.
    quint32 key = quint32(word.size());
    for (QChar c : word) {
        if (c.unicode() >= 0x80)
            return word.toString();
        key = (key << 7) | c.unicode();
    }
    // Per-thread, so no locking is needed; the map only grows, with one entry per distinct short
    // word.
    thread_local std::unordered_map<quint32, QString> words;
    auto found = words.find(key);
    if (found == words.end())
        found = words.emplace(key, word.toString()).first;
    return found->second;
}

QString decode(QStringView word, bool text)
{
    // The lone "%" decodes to a null QString.
    if (IsEmptyValueWord(word))
        return QString();
    if (!needsDecoding(word, text))
        return word.size() <= 3 ? sharedShortWord(word) : word.toString();
    QString out;
    out.reserve(word.size());
    for (qsizetype i = 0; i < word.size(); ++i) {
        const QChar c = word[i];
        if (text && c == u'_') {
            out += u' ';
        } else if (text && c == u'~') {
            out += u'\r';
        } else if (const char16_t e = escapeAt(word, i)) {
            out += QChar(e);
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

QString EncodeText(QStringView text)
{
    return encode(text, ValueEncoding::Text);
}

QString DecodeText(QStringView word)
{
    return decode(word, true);
}

QString EncodeWord(QStringView value)
{
    return encode(value, ValueEncoding::Word);
}

QString DecodeWord(QStringView word)
{
    return decode(word, false);
}

QString EncodeWords(QStringView value)
{
    return encode(value, ValueEncoding::Words);
}

void AppendEncoded(std::string &out, QStringView value, ValueEncoding encoding, int &lost)
{
    // ASCII passes as it is and other characters are mapped to code page 1252. A character without
    // a byte becomes "?" and adds to `lost`, which accumulates across calls.
    encodeValue(value, encoding, [&](char16_t c) {
        if (c < 0x80) {
            out.push_back(char(c));
            return;
        }
        const int b = Cp1252Byte(c);
        if (b < 0) {
            out.push_back('?');
            ++lost;
        } else {
            out.push_back(char(b));
        }
    });
}

bool IsEmptyValueWord(QStringView word)
{
    return word.size() == 1 && word[0] == u'%';
}

} // namespace veldrin
