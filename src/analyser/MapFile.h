#pragma once

#include "FileAccess.h"

#include <QByteArray>
#include <QString>

namespace mervak {

// What MapLookup found for a BGL file offset.
struct MapMatch
{
    QByteArray fileName; // the source file the statement came from
    qint64 line = 0;
    qint64 group = 0;
    bool found = false;
};

// The assembler's map file (.MPF): a table of {address, value} records that
// relates BGL file offsets to source lines. Lookups must come in ascending
// order to be fast; a lower address rewinds the table.
class MapFile
{
public:
    static constexpr qint64 kMaxMapBytes = qint64(256) << 20;
    static constexpr qint64 kMaxNameBytes = 4096;

    // Opens a map file; false when it is missing, no regular file, or unusable (its
    // table offset is 0, negative or beyond the end of the file).
    bool open(FileSystem &files, const QString &path);
    // Uses bytes already in memory (tests).
    bool openBytes(const QByteArray &bytes);
    void close();
    bool isOpen() const { return m_open; }
    void rewind();
    MapMatch MapLookup(quint32 address);

private:
    bool readRecord(qint64 at, quint32 &address, quint32 &value) const;

    QByteArray m_bytes;
    bool m_open = false;
    qint64 m_table = 0;
    qint64 m_position = 0;      // next record to read
    QByteArray m_fileName;
    qint64 m_line = 0;
    qint64 m_group = 0;
    bool m_haveEarlier = false; // the nearest line record below the address
    MapMatch m_earlier;
    qint64 m_lastAddress = -1;
};

// The source file of the fault shown last: reads numbered lines, cut at 70 columns.
class SourceFile
{
public:
    static constexpr int kMaxColumns = 70;
    static constexpr qint64 kMaxSourceBytes = qint64(256) << 20;

    bool open(FileSystem &files, const QString &path);
    void close();
    bool isOpen() const { return m_open; }
    // The text of line n (from 1); empty when no file is open. A line past the end
    // of the file gives the text of an unfinished last line, or nothing.
    QByteArray SourceLineReader(qint64 n);

private:
    QByteArray m_bytes;
    bool m_open = false;
    qint64 m_position = 0;
    qint64 m_linesRead = 0;
};

} // namespace mervak
