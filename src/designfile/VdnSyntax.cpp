#include "VdnSyntax.h"

#include "Cp1252.h"
#include "model/Interaction.h"

#include <cstring>

namespace veldrin {

// ---- lines -------------------------------------------------------------------

VdnLineSource::VdnLineSource(QByteArrayView bytes)
    : m_bytes(bytes),
      m_lineFeedOnly(!bytes.isEmpty() && std::memchr(bytes.data(), '\r', size_t(bytes.size())) == nullptr)
{
}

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

void VdnWords::splitHeld()
{
    m_count = 0;
    const QChar *d = m_text.constData();
    int n = int(m_text.size());
    for (int i = 0; i < n; ++i)
        if (d[i] == u';') {
            n = i;
            break;
        }
    int i = 0;
    while (i < n && m_count < MaxWordsPerLine) {
        while (i < n && d[i] == u' ')
            ++i;
        if (i >= n)
            break;
        const int start = i;
        while (i < n && d[i] != u' ')
            ++i;
        m_spans[size_t(m_count++)] = {start, i - start};
    }
    if (m_count > 0) {
        QChar *w = m_text.data() + m_spans[0].first;
        for (int k = 0; k < m_spans[0].second; ++k)
            w[k] = w[k].toUpper();
    }
}

VdnLineReader::VdnLineReader(QByteArrayView bytes, Progress *progress)
    : m_source(bytes), m_progress(progress)
{
    if (m_progress)
        m_progress->setRange(0, 3000);
}

bool VdnLineReader::next(VdnWords &words)
{
    while (!m_source.atEnd()) {
        DecodeCp1252(m_source.nextLine(), m_line);
        if (m_progress && m_source.size() > 0) {
            qint64 percent = m_source.progressBytes() * 100 / m_source.size();
            if (percent > 100)
                percent = 100;
            if (percent != m_percent) {
                m_percent = int(percent);
                m_progress->setValue(m_percent * 3000 / 100);
            }
        }
        words.split(std::move(m_line), m_source.lineNumber());
        m_line = QString();
        if (!words.isEmpty())
            return true;
    }
    words.split(QStringView(), m_source.lineNumber());
    return false;
}

// ---- values ------------------------------------------------------------------

namespace {

int hexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    return -1;
}

// The character of an escape at text[i] ("%20", "%3B", "%0D", "%25"), or 0.
char16_t escapeAt(QStringView text, qsizetype i)
{
    if (i + 2 >= text.size() || text[i] != u'%')
        return 0;
    const int hi = hexValue(text[i + 1]);
    const int lo = hexValue(text[i + 2]);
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

enum class Mode { Text, Word, Words };

QString encode(QStringView value, Mode mode)
{
    QString out;
    out.reserve(value.size() + 8);
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        switch (c.unicode()) {
        case u' ':
            if (mode == Mode::Text)
                out += u'_';
            else if (mode == Mode::Word)
                out += u"%20";
            else
                out += c;
            break;
        case u'\r':
            out += mode == Mode::Text ? QStringView(u"~") : QStringView(u"%0D");
            break;
        case u';':
            out += u"%3B";
            break;
        case u'%': {
            // Escaped when it would read as an escape, or when it would stand
            // alone as a word (the empty-value word).
            const bool wordStart = i == 0 || (mode == Mode::Words && value[i - 1] == u' ');
            const bool wordEnd = i + 1 == value.size() || (mode == Mode::Words && value[i + 1] == u' ');
            if (escapeAt(value, i) || (wordStart && wordEnd))
                out += u"%25";
            else
                out += c;
            break;
        }
        default:
            out += c;
        }
    }
    return out;
}

bool needsDecoding(QStringView word, bool text)
{
    for (QChar c : word)
        if (c == u'%' || (text && (c == u'_' || c == u'~')))
            return true;
    return false;
}

QString decode(QStringView word, bool text)
{
    if (IsEmptyValueWord(word))
        return QString();
    if (!needsDecoding(word, text))
        return word.toString();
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
    return encode(text, Mode::Text);
}

QString DecodeText(QStringView word)
{
    return decode(word, true);
}

QString EncodeWord(QStringView value)
{
    return encode(value, Mode::Word);
}

QString DecodeWord(QStringView word)
{
    return decode(word, false);
}

QString EncodeWords(QStringView value)
{
    return encode(value, Mode::Words);
}

bool IsEmptyValueWord(QStringView word)
{
    return word.size() == 1 && word[0] == u'%';
}

} // namespace veldrin
