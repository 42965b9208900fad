#include "MapFile.h"

#include <cstring>

namespace mervak {

namespace {
quint32 readU32(const char *p)
{
    const auto *b = reinterpret_cast<const uchar *>(p);
    return quint32(b[0]) | (quint32(b[1]) << 8) | (quint32(b[2]) << 16) | (quint32(b[3]) << 24);
}
} // namespace

bool MapFile::open(FileSystem &files, const QString &path)
{
    close();
    auto file = files.open(path);
    if (!file)
        return false;
    return openBytes(ReadAll(*file, kMaxMapBytes));
}

bool MapFile::openBytes(const QByteArray &bytes)
{
    close();
    if (bytes.size() < 20)
        return false;
    const qint32 table = qint32(readU32(bytes.constData() + 16));
    // A table offset of 0 marks an unusable file; one that is negative or lies
    // beyond the end cannot be read either.
    if (table <= 0 || table > bytes.size())
        return false;
    m_bytes = bytes;
    m_table = table;
    m_open = true;
    m_haveEarlier = false;
    m_earlier = {};
    rewind();
    m_lastAddress = -1;
    return true;
}

void MapFile::close()
{
    m_bytes.clear();
    m_open = false;
    m_fileName.clear();
    m_line = m_group = 0;
    m_position = 0;
    m_haveEarlier = false;
    m_earlier = {};
    m_lastAddress = -1;
}

void MapFile::rewind()
{
    m_fileName = QByteArrayLiteral("invalid");
    m_line = 0;
    m_group = 0;
    m_position = m_table;
}

bool MapFile::readRecord(qint64 at, quint32 &address, quint32 &value) const
{
    if (at < 0 || at + 8 > m_bytes.size())
        return false;
    address = readU32(m_bytes.constData() + at);
    value = readU32(m_bytes.constData() + at + 4);
    return true;
}

MapMatch MapFile::MapLookup(quint32 address)
{
    MapMatch result;
    if (!m_open)
        return result;
    // A result that is not found still names the file the reader is in.
    auto notFound = [this]() {
        MapMatch r;
        r.fileName = m_fileName;
        r.group = m_group;
        return r;
    };
    if (qint64(address) < m_lastAddress) {
        rewind();
        // A record kept from a lookup of a higher address could lie above this one.
        m_haveEarlier = false;
        m_earlier = {};
    }
    m_lastAddress = address;

    for (;;) {
        quint32 recordAddress = 0, value = 0;
        if (!readRecord(m_position, recordAddress, value))
            break; // end of the file: end of the table
        if (recordAddress == 0) {
            const qint32 n = qint32(value);
            if (n <= 0)
                break; // end of the table
            const qint64 nameAt = m_position + 8;
            const qint64 available = m_bytes.size() - nameAt;
            if (qint64(n) > available)
                break; // a name running past the end of the file ends the table
            QByteArray name = m_bytes.mid(nameAt, qsizetype(std::min<qint64>(n, kMaxNameBytes)));
            const qsizetype zero = name.indexOf('\0');
            if (zero >= 0)
                name.truncate(zero);
            m_fileName = name;
            m_line = 0;
            m_group = 0;
            m_position = nameAt + n;
            continue;
        }
        qint64 line = value;
        const bool startsGroup = (value & 0x80000000u) != 0;
        if (startsGroup)
            line = value & 0xFFFFF;
        if (recordAddress < address) {
            m_line = line;
            if (startsGroup)
                m_group = line;
            m_earlier.fileName = m_fileName;
            m_earlier.line = line;
            m_earlier.group = m_group;
            m_earlier.found = true;
            m_haveEarlier = true;
            m_position += 8;
            continue;
        }
        // The record is not consumed: a later lookup of a higher address needs it.
        if (recordAddress == address) {
            result.fileName = m_fileName;
            result.line = line;
            result.group = startsGroup ? line : m_group;
            result.found = true;
            return result;
        }
        // Above the address: the instruction belongs to the statement before when
        // this record continues the same group.
        if (line == m_group && m_haveEarlier && m_earlier.line > 0)
            return m_earlier;
        return notFound();
    }
    // After the last record: the instruction belongs to the last statement.
    if (m_haveEarlier && m_earlier.line > 0)
        return m_earlier;
    return notFound();
}

bool SourceFile::open(FileSystem &files, const QString &path)
{
    close();
    auto file = files.open(path);
    if (!file)
        return false;
    m_bytes = ReadAll(*file, kMaxSourceBytes);
    m_open = true;
    return true;
}

void SourceFile::close()
{
    m_bytes.clear();
    m_open = false;
    m_position = 0;
    m_linesRead = 0;
}

QByteArray SourceFile::SourceLineReader(qint64 n)
{
    if (!m_open)
        return {};
    if (n <= m_linesRead) {
        m_position = 0;
        m_linesRead = 0;
    }
    QByteArray text;
    int column = 0;
    const qsizetype size = m_bytes.size();
    while (m_position < size) {
        const char c = m_bytes[m_position++];
        if (c == '\n') {
            ++m_linesRead;
            if (m_linesRead == n)
                return text;
            text.clear();
            column = 0;
            continue;
        }
        if (c == '\r' || c == '\0')
            continue;
        if (c == '\t') {
            const int next = std::min((column / 8 + 1) * 8, kMaxColumns);
            while (column < next) {
                text.append(' ');
                ++column;
            }
        } else if (column < kMaxColumns) {
            text.append(c);
            ++column;
        }
    }
    return text;
}

} // namespace mervak
