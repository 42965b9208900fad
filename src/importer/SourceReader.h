#pragma once

#include <QByteArray>
#include <QString>

namespace veldrin {

// Reads an assembler source as a stream of commands: a command is a word followed
// by "(" and blank-separated arguments that may run over the following lines up to
// the closing ")". Text is read as Latin-1; lines end with LF, CR LF or CR.
class SourceReader
{
public:
    explicit SourceReader(QByteArray bytes);

    // The word returned once the whole text has been read.
    static QString endOfFile() { return QStringLiteral("END OF FILE"); }

    // The next command word in upper case, or endOfFile(). Keeps the text after "("
    // as the current argument text and clears the end-of-arguments flag.
    QString NextCommand();

    // The next token of the current argument text, in upper case. When the text is
    // used up, the following lines of the source are read. A ")" ends the
    // arguments: the token written against it is returned, and every later call
    // returns "" until the next command. Throws ImportError when the source ends
    // before the ")".
    QString NextToken();

    // The argument text not yet read (for commands that read it whole).
    QString argumentText() const { return m_arguments.mid(m_position); }
    bool argumentsEnded() const { return m_ended; }

    // Bytes read so far, counting each line as its length + 2.
    qint64 bytesRead() const { return m_bytesRead; }
    // Bytes of the whole source, counted the same way (lines + 2 each).
    qint64 totalBytes() const { return m_totalBytes; }
    // Number (from 1) of the line read last; 0 before the first.
    int lineNumber() const { return m_lineNumber; }

private:
    bool readLine(QString &line);
    static QString clean(const QByteArray &raw);

    QByteArray m_bytes;
    qsizetype m_offset = 0;
    qint64 m_bytesRead = 0;
    qint64 m_totalBytes = 0;
    int m_lineNumber = 0;
    QString m_arguments;
    qsizetype m_position = 0;
    bool m_ended = false;
};

// The leading number of a text: an optional sign, digits and one decimal point
// ("." or ","). A text without one gives 0. Sets *overflow (when given) and gives 0
// when the number is too large to hold.
double LeadingNumber(QStringView text, bool *overflow = nullptr);

// The leading hexadecimal number of a text (an optional sign, then the digits
// 0-9 and A-F in either case); 0 when there is none. Sets *overflow (when given)
// and gives 0 beyond 32 bits.
qint64 LeadingHex(QStringView text, bool *overflow = nullptr);
} // namespace veldrin
