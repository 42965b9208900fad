#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <array>
#include <string>

namespace veldrin {

class Progress;

// ---- lines -------------------------------------------------------------------

// Cuts the bytes of a design file into lines. A line ends at a carriage return,
// which may be followed by one line feed; a line feed alone belongs to the line.
// A file without any carriage return (written on a system that ends lines with a
// bare line feed) is cut at its line feeds instead.
class VdnLineSource
{
public:
    explicit VdnLineSource(QByteArrayView bytes);

    bool atEnd() const { return m_pos >= m_bytes.size(); }
    // The next line, without its line end.
    QByteArrayView nextLine();
    // Number (from 1) of the line last returned.
    int lineNumber() const { return m_line; }
    // Bytes read so far as the progress display counts them: each line's length
    // plus 2 for its line end.
    qint64 progressBytes() const { return m_progressBytes; }
    qint64 size() const { return m_bytes.size(); }
    bool endsLinesWithLineFeed() const { return m_lineFeedOnly; }

private:
    QByteArrayView m_bytes;
    qsizetype m_pos = 0;
    int m_line = 0;
    qint64 m_progressBytes = 0;
    bool m_lineFeedOnly = false;
};

// ---- words -------------------------------------------------------------------

inline constexpr int MaxWordsPerLine = 200;

// The words of one line: split at blanks (runs of blanks count as one), cut at
// the first ";" (the rest is a comment), at most 200 words, the first one in
// upper case. Words are views into the decoded line held here.
class VdnWords
{
public:
    int count() const { return m_count; }
    bool isEmpty() const { return m_count == 0; }
    // Word i from 0; the empty view beyond the last word.
    QStringView word(int i) const
    {
        if (i < 0 || i >= m_count)
            return {};
        return QStringView(m_text).mid(m_spans[size_t(i)].first, m_spans[size_t(i)].second);
    }
    // Value word tN as the design file tables name them: t3 is the first value.
    QStringView value(int n) const { return word(n - 1); }
    QStringView first() const { return word(0); }
    // A key line: its first word begins with "-".
    bool isKeyLine() const { return m_count > 0 && m_text.at(m_spans[0].first) == u'-'; }
    int lineNumber() const { return m_lineNumber; }

    // Splits a decoded line (see above).
    void split(QStringView line, int lineNumber = 0);
    void split(QString &&line, int lineNumber = 0);
    // Decodes a line of Windows-1252 bytes and splits it.
    void splitBytes(QByteArrayView line, int lineNumber = 0);

private:
    void splitHeld();

    QString m_text;
    std::array<std::pair<int, int>, MaxWordsPerLine> m_spans{};
    int m_count = 0;
    int m_lineNumber = 0;
};

// Reads lines until one has at least one word (true) or the bytes end (false).
// When a progress display is given, it shows the share of the file read on a
// scale of 0 to 3000, updated whenever the whole percentage changes.
class VdnLineReader
{
public:
    explicit VdnLineReader(QByteArrayView bytes, Progress *progress = nullptr);
    bool next(VdnWords &words);
    const VdnLineSource &source() const { return m_source; }

private:
    VdnLineSource m_source;
    Progress *m_progress;
    int m_percent = -1;
};

// ---- values ------------------------------------------------------------------
//
// Every value of a line is one word. Texts (names, comments, messages) are
// written with their blanks as "_" and their carriage returns as "~"; reading
// turns every "_" back into a blank and every "~" into a carriage return.
//
// What a word cannot carry otherwise is escaped with a per-cent sign and two hex
// digits: "%3B" for ";" (which would end the line), and in values written without
// the text encoding (identifiers, file paths) also "%20" for a blank and "%0D" for
// a carriage return. A "%" that would read as one of these escapes is written
// "%25". A word that is only "%" stands for an empty value, so that an empty
// column followed by a filled one keeps its place. Nothing else changes, so
// files without these sequences read exactly as they always have.

// A text value, written with "_" and "~".
QString EncodeText(QStringView text);
QString DecodeText(QStringView word);
// A value written as it is (identifiers, codes, paths).
QString EncodeWord(QStringView value);
QString DecodeWord(QStringView word);
// A value of several words separated by blanks (macro parameters): blanks stay.
QString EncodeWords(QStringView value);

// The same encodings appended as Windows-1252 bytes to a file being written;
// characters the code page cannot hold become "?" and are counted in `lost`.
enum class ValueEncoding { Text, Word, Words };
void AppendEncoded(std::string &out, QStringView value, ValueEncoding encoding, int &lost);

// The word that stands for an empty value before a filled one.
inline constexpr char16_t EmptyValueWord[] = u"%";
bool IsEmptyValueWord(QStringView word);

} // namespace veldrin
