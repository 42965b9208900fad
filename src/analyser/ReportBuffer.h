#pragma once

#include <QByteArray>

#include <array>
#include <atomic>
#include <cstdarg>

namespace mervak {

// The analyser's report: up to 1000 lines of up to 130 characters.
//
// One thread writes (the analysis, through ReportPrint), others read: a line
// becomes visible once it is completed. The writer fills the line's text and
// length first and then raises the completed-line count with release order;
// readers take the count with acquire order and read only lines below it.
class ReportBuffer
{
public:
    static constexpr int kMaxLines = 1000;
    static constexpr int kMaxColumns = 130;
    static constexpr int kTabWidth = 8;
    static constexpr int kMaxFormatted = 5000;

    enum Flag : int {
        FollowEnd = 0x1,        // keep the last completed line in view
        RequestRepaints = 0x100 // an analysis asks the window to repaint while it writes
    };

    ReportBuffer();
    ReportBuffer(const ReportBuffer &) = delete;
    ReportBuffer &operator=(const ReportBuffer &) = delete;

    // ReportReset: empties the buffer and sets its flags. Not while another thread writes.
    void reset(int flags);
    // ReportPrint: formats (printf rules, at most 5000 characters) and appends.
    int print(const char *format, ...) __attribute__((format(printf, 2, 3)));
    int printv(const char *format, va_list arguments);
    // Appends raw text: a line feed completes the line, a carriage return is skipped,
    // a tab fills up to the next multiple of 8 columns.
    void append(const char *text, qsizetype length);

    // Readers (any thread).
    int lineCount() const { return m_completed.load(std::memory_order_acquire); }
    QByteArray line(int index) const;   // a completed line; empty otherwise
    int longestWidth() const { return m_longest.load(std::memory_order_acquire); }
    int flags() const { return m_flags.load(std::memory_order_relaxed); }

    // The view's position (kept here so that following the end can move it).
    int topLine() const { return m_top.load(std::memory_order_relaxed); }
    void setTopLine(int line) { m_top.store(line, std::memory_order_relaxed); }
    int firstColumn() const { return m_firstColumn.load(std::memory_order_relaxed); }
    void setFirstColumn(int column) { m_firstColumn.store(column, std::memory_order_relaxed); }
    // The number of lines the view shows (V); following the end needs it. 0 = no view.
    void setVisibleLines(int lines) { m_visible.store(lines, std::memory_order_relaxed); }

    // The text as Save writes it: every line in use (the completed ones and a line
    // still being built), each followed by CR LF. Not while another thread writes.
    QByteArray savedText() const;

private:
    struct Line
    {
        int number = -1;   // -1: unused
        int length = 0;
        char text[kMaxColumns];
    };

    void completeLine();

    std::array<Line, kMaxLines> m_lines;
    std::atomic<int> m_completed{0};
    int m_column = 0;
    std::atomic<int> m_longest{0};
    std::atomic<int> m_top{0};
    std::atomic<int> m_firstColumn{0};
    std::atomic<int> m_visible{0};
    std::atomic<int> m_flags{0};
};

// The report functions by their usual names.
int ReportPrint(ReportBuffer &report, const char *format, ...) __attribute__((format(printf, 2, 3)));
inline void ReportReset(ReportBuffer &report, int flags) { report.reset(flags); }

} // namespace mervak
