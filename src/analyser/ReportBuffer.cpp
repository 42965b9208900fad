/*
 * Collects the report as fixed-size lines and shows a line to readers only once a line feed
 * completes it. The single writer appends through print, printv or ReportPrint, and append builds
 * the current line in place. completeLine then stores the line's length and the widest width, and
 * raises the completed count with release order to pair with the acquire loads of the readers.
 */
#include "ReportBuffer.h"

#include <algorithm>
#include <cstdio>

namespace mervak {

ReportBuffer::ReportBuffer()
{
    reset(0);
}

void ReportBuffer::reset(int flags)
{
    for (Line &l : m_lines) {
        l.number = -1;
        l.length = 0;
    }
    m_column = 0;
    m_longest.store(0, std::memory_order_relaxed);
    m_top.store(0, std::memory_order_relaxed);
    m_firstColumn.store(0, std::memory_order_relaxed);
    m_flags.store(flags, std::memory_order_relaxed);
    // The count is stored last, with release order, after the lines and the view state are
    // cleared.
    m_completed.store(0, std::memory_order_release);
}

int ReportBuffer::print(const char *format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const int n = printv(format, arguments);
    va_end(arguments);
    return n;
}

int ReportBuffer::printv(const char *format, va_list arguments)
{
    char text[kMaxFormatted + 1];
    // vsnprintf returns the length the whole text would have, so n is cut to the characters that
    // fit in the buffer.
    int n = std::vsnprintf(text, sizeof text, format, arguments);
    if (n < 0)
        return 0;
    n = std::min(n, kMaxFormatted);
    append(text, n);
    return n;
}

void ReportBuffer::completeLine()
{
    const int index = m_completed.load(std::memory_order_relaxed);
    Line &l = m_lines[size_t(index)];
    l.length = m_column;
    if (m_column > m_longest.load(std::memory_order_relaxed))
        m_longest.store(m_column, std::memory_order_release);
    m_column = 0;
    m_completed.store(index + 1, std::memory_order_release);
}

void ReportBuffer::append(const char *text, qsizetype length)
{
    int completed = m_completed.load(std::memory_order_relaxed);
    if (completed >= kMaxLines)
        return;
    // A numbered line counts as in use, so savedText includes a line that is still being built.
    if (length > 0)
        m_lines[size_t(completed)].number = completed;
    for (qsizetype i = 0; i < length; ++i) {
        const char c = text[i];
        if (c == '\n') {
            completeLine();
            if (++completed >= kMaxLines)
                break;
            // A line feed at the very end of the text leaves the next line unnumbered, so Save
            // writes no empty line after it.
            if (i + 1 < length)
                m_lines[size_t(completed)].number = completed;
            continue;
        }
        if (c == '\r')
            continue;
        Line &l = m_lines[size_t(completed)];
        if (c == '\t') {
            // From column 5 a tab pads three spaces to reach column 8; it never pads past column
            // 130, and other characters beyond 130 are dropped.
            const int next = std::min((m_column / kTabWidth + 1) * kTabWidth, kMaxColumns);
            while (m_column < next)
                l.text[m_column++] = ' ';
        } else if (m_column < kMaxColumns) {
            l.text[m_column++] = c;
        }
        // The length of the line being built is kept up to date for Save; the line
        // is shown only once it is completed.
        l.length = m_column;
    }
    const int visible = m_visible.load(std::memory_order_relaxed);
    // With 20 visible lines and 25 completed, the top line becomes 5, which puts the last
    // completed line at the bottom.
    if ((flags() & FollowEnd) && visible >= 1 && completed > visible)
        setTopLine(completed - visible);
}

QByteArray ReportBuffer::line(int index) const
{
    if (index < 0 || index >= lineCount())
        return {};
    const Line &l = m_lines[size_t(index)];
    return QByteArray(l.text, l.length);
}

QByteArray ReportBuffer::savedText() const
{
    QByteArray out;
    for (const Line &l : m_lines) {
        // Lines are used in order, so the first unnumbered one ends the text.
        if (l.number < 0)
            break;
        out.append(l.text, l.length);
        out.append("\r\n");
    }
    return out;
}

int ReportPrint(ReportBuffer &report, const char *format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const int n = report.printv(format, arguments);
    va_end(arguments);
    return n;
}

} // namespace mervak
