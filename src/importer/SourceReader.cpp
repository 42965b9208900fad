/*
 * Splits the source bytes into lines and hands them out as commands and then tokens. NextCommand
 * must come first for each command, because it resets the argument text, the position and the end
 * flag that NextToken works from. Each line is counted as its length plus 2, both over the whole
 * text in the constructor and again as lines are read, so bytesRead reaches totalBytes exactly at
 * the end of the source. Two free functions read the leading decimal or hexadecimal number of a
 * token.
 */
#include "SourceReader.h"

#include "ImportError.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace veldrin {

namespace {

// Where the line starting at `from` ends, and where the next one starts.
struct LineEnd
{
    qsizetype end;
    qsizetype next;
};

// A CR LF pair counts as one break. For "ab\r\ncd" from 0, this gives end 2 and next 4. A last
// line without a break ends at the size of the text.
LineEnd findLineEnd(const QByteArray &bytes, qsizetype from)
{
    const qsizetype size = bytes.size();
    qsizetype i = from;
    while (i < size && bytes[i] != '\n' && bytes[i] != '\r')
        ++i;
    if (i >= size)
        return {size, size};
    if (bytes[i] == '\r' && i + 1 < size && bytes[i + 1] == '\n')
        return {i, i + 2};
    return {i, i + 1};
}

// Cuts a line at its first ";" (the rest is a comment) and trims it.
QString cutComment(const QString &line)
{
    const qsizetype semicolon = line.indexOf(u';');
    return (semicolon < 0 ? line : line.left(semicolon)).trimmed();
}

} // namespace

// "ab\ncd" counts as (2+2)+(2+2) = 8. No empty line is counted after a final break.
SourceReader::SourceReader(QByteArray bytes) : m_bytes(std::move(bytes))
{
    for (qsizetype at = 0; at < m_bytes.size();) {
        const LineEnd e = findLineEnd(m_bytes, at);
        m_totalBytes += (e.end - at) + 2;
        at = e.next;
    }
}

// Tabs and other control characters become blanks before trimming, so they separate tokens just as
// blanks do in NextToken.
QString SourceReader::clean(const QByteArray &raw)
{
    QString line = QString::fromLatin1(raw);
    for (QChar &c : line)
        if (c.unicode() < 32)
            c = u' ';
    return line.trimmed();
}

// Returns false only at the end of the text. A blank line still returns true, with an empty line.
bool SourceReader::readLine(QString &line)
{
    if (m_offset >= m_bytes.size())
        return false;
    const LineEnd e = findLineEnd(m_bytes, m_offset);
    const QByteArray raw = m_bytes.mid(m_offset, e.end - m_offset);
    m_bytesRead += raw.size() + 2;
    m_offset = e.next;
    ++m_lineNumber;
    line = clean(raw);
    return true;
}

QString SourceReader::NextCommand()
{
    m_arguments.clear();
    m_position = 0;
    m_ended = false;
    QString line;
    while (readLine(line)) {
        if (line.isEmpty())
            continue;
        // A magnetic variation is read wherever it is written, comments included.
        const qsizetype magVar = line.indexOf(QLatin1String("MagVar"));
        if (magVar >= 0) {
            m_arguments = line.mid(magVar + 6 + 2);
            return QStringLiteral("MAGVAR");
        }
        if (line.startsWith(u';'))
            continue;
        line = cutComment(line);
        const qsizetype open = line.indexOf(u'(');
        // Any ")" is kept in the argument text for NextToken to handle. A line with neither "("
        // nor the word ENDA is skipped.
        if (open >= 0) {
            m_arguments = line.mid(open + 1).trimmed();
            return line.left(open).trimmed().toUpper();
        }
        if (line.compare(QLatin1String("ENDA"), Qt::CaseInsensitive) == 0)
            return QStringLiteral("ENDA");
    }
    return endOfFile();
}

QString SourceReader::NextToken()
{
    // Returns an empty token once the arguments have ended.
    if (m_ended)
        return QString();
    // Skip blanks; when the text is used up, continue on the next line.
    for (;;) {
        while (m_position < m_arguments.size() && m_arguments[m_position] == u' ')
            ++m_position;
        if (m_position < m_arguments.size())
            break;
        QString line;
        if (!readLine(line))
            throw ImportError::pastEnd();
        // Continuation lines have their comment cut. A line left empty is passed over by the loop.
        m_arguments = cutComment(line);
        m_position = 0;
    }
    const qsizetype start = m_position;
    while (m_position < m_arguments.size()) {
        const QChar c = m_arguments[m_position];
        // "5)" returns "5" and ends the arguments. In "( 1 2 )", the blank before ")" makes the
        // third call return "" as it ends them.
        if (c == u')') {
            m_ended = true;
            break;
        }
        if (c == u' ')
            break;
        ++m_position;
    }
    return m_arguments.mid(start, m_position - start).toUpper();
}

// The number is rebuilt as plain text and read with strtod. A comma becomes ".", and only the
// first point counts: "-12,5KM" gives -12.5, and "1.2.3" gives 1.2. A text with a sign or a point
// but no digit gives 0.
double LeadingNumber(QStringView text, bool *overflow)
{
    if (overflow)
        *overflow = false;
    std::string digits;
    qsizetype i = 0;
    const qsizetype n = text.size();
    if (i < n && (text[i] == u'-' || text[i] == u'+')) {
        if (text[i] == u'-')
            digits.push_back('-');
        ++i;
    }
    bool any = false;
    bool point = false;
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9') {
            digits.push_back(char(c.unicode()));
            any = true;
        } else if ((c == u'.' || c == u',') && !point) {
            digits.push_back('.');
            point = true;
        } else {
            break;
        }
    }
    if (!any)
        return 0.0;
    const double v = std::strtod(digits.c_str(), nullptr);
    // strtod gives an infinite value when the number is too large, for example a string of 400
    // digits.
    if (!std::isfinite(v)) {
        if (overflow)
            *overflow = true;
        return 0.0;
    }
    return v;
}

qint64 LeadingHex(QStringView text, bool *overflow)
{
    if (overflow)
        *overflow = false;
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        const int d = (c >= u'0' && c <= u'9')   ? c - u'0'
                      : (c >= u'A' && c <= u'F') ? c - u'A' + 10
                      : (c >= u'a' && c <= u'f') ? c - u'a' + 10
                                                 : -1;
        if (d < 0)
            break;
        // The limit is checked after each digit, so the value never exceeds 0xFFFFFFFF*16+15 and
        // cannot wrap. "FFFFFFFF" gives 4294967295, "100000000" reports overflow, and "-1F" gives
        // -31.
        value = value * 16 + d;
        if (value > 0xFFFFFFFFLL) {
            if (overflow)
                *overflow = true;
            return 0;
        }
    }
    return negative ? -value : value;
}

} // namespace veldrin
