#include "BglBuilder.h"

#include "analyser/Analyser.h"

namespace bgltest {

void putInt16(QByteArray &bytes, qsizetype at, qint16 value)
{
    bytes[at] = char(value & 0xFF);
    bytes[at + 1] = char((value >> 8) & 0xFF);
}

void putInt32(QByteArray &bytes, qsizetype at, qint32 value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char((quint32(value) >> (8 * i)) & 0xFF);
}

QByteArray int32Bytes(qint32 value)
{
    QByteArray b(4, '\0');
    putInt32(b, 0, value);
    return b;
}

Code &Code::ins(quint8 opcode, int length)
{
    QByteArray b(length, '\0');
    b[0] = char(opcode);
    m_bytes += b;
    return *this;
}

Code &Code::disp(quint8 opcode, int length, qint32 displacement, bool wide)
{
    QByteArray b(length, '\0');
    b[0] = char(opcode);
    if (wide)
        putInt32(b, 2, displacement);
    else
        putInt16(b, 2, qint16(displacement));
    m_bytes += b;
    return *this;
}

Code &Code::to(quint8 opcode, int length, int target)
{
    return disp(opcode, length, target - here());
}

Code &Code::to32(quint8 opcode, int length, int target)
{
    return disp(opcode, length, target - here(), true);
}

Code &Code::raw(const QByteArray &bytes)
{
    m_bytes += bytes;
    return *this;
}

int headerLength(quint8 type)
{
    switch (type) {
    case 0x0A:
        return 11;
    case 0x0E:
        return 14;
    default:
        return 12;
    }
}

QByteArray area(const QByteArray &code, quint8 type, qint32 latitude, qint32 longitude, quint8 parameter)
{
    const int h = headerLength(type);
    QByteArray a(h, '\0');
    a[0] = char(type);
    putInt32(a, 1, latitude);
    putInt32(a, 5, longitude);
    a[9] = char(parameter);
    const qint64 length = h + code.size();
    if (h == 11)
        a[10] = char(length);
    else if (h == 12)
        putInt16(a, 10, qint16(length));
    else
        putInt32(a, 10, qint32(length));
    return a + code;
}

QByteArray visualSection(const QList<QList<QByteArray>> &chains)
{
    const qsizetype recordsSize = 9 * chains.size() + 1;
    QByteArray records, body;
    for (const QList<QByteArray> &chain : chains) {
        QByteArray r(9, '\0');
        r[0] = char(0x15);
        putInt32(r, 5, qint32(recordsSize + body.size()));
        records += r;
        for (const QByteArray &a : chain)
            body += a;
        body += QByteArray(1, '\0'); // type 0 ends the chain
    }
    records += QByteArray(1, '\0');
    return records + body;
}

namespace {
QByteArray firstSectionOf(const BglFile &f)
{
    if (f.firstSection.isEmpty() && f.signature)
        return QByteArray(16, '\x7F');
    return f.firstSection;
}
} // namespace

qint32 BglFile::section9Offset() const
{
    return qint32(128 + headerText.size() + firstSectionOf(*this).size()
                  + (signature ? mervak::kSignatureBlockSize : 0));
}

QByteArray BglFile::build() const
{
    QByteArray header(128, '\0');
    putInt16(header, 0, id);
    for (int i = 0; i < 4; ++i)
        putInt32(header, 2 + 4 * i, bounds[i]);
    if (!section9.isEmpty())
        putInt32(header, kSection9, section9Offset());
    for (const auto &[field, value] : extraFields)
        putInt32(header, field, value);
    const QByteArray first = firstSectionOf(*this);
    if (!first.isEmpty())
        putInt32(header, kSection0, qint32(128 + headerText.size()));
    QByteArray file = header + headerText + first;
    if (signature)
        file += mervak::MakeSignatureBlock(signatureText, headerText);
    return file + section9;
}

MapBuilder &MapBuilder::file(const QByteArray &name)
{
    QByteArray r(8, '\0');
    putInt32(r, 4, qint32(name.size() + 1));
    m_records += r + name + QByteArray(1, '\0');
    return *this;
}

MapBuilder &MapBuilder::line(quint32 address, quint32 line, bool startsGroup)
{
    QByteArray r(8, '\0');
    putInt32(r, 0, qint32(address));
    putInt32(r, 4, qint32(startsGroup ? (line | 0x80000000u) : line));
    m_records += r;
    return *this;
}

QByteArray MapBuilder::build(qint32 tableOffset) const
{
    QByteArray m(20, '\0');
    putInt32(m, 16, tableOffset);
    return m + m_records + QByteArray(8, '\0');
}

QStringList AnalysisRun::report()
{
    mervak::MemoryFileSystem fs;
    fs.addFile(QString::fromLatin1(kBglPath), bgl);
    if (!map.isEmpty())
        fs.addFile(QString::fromLatin1(kMapPath), map);
    for (const auto &[path, bytes] : files)
        fs.addFile(path, bytes);
    mervak::ReportBuffer buffer;
    mervak::Analyser analyser(buffer, fs);
    result = analyser.RunAnalysis(QString::fromLatin1(kBglPath), QString::fromLatin1(kMapPath), options);
    saved = buffer.savedText();
    QStringList lines = QString::fromLatin1(saved).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString faultLine(qint64 area, qint64 offset, int level, const char *message)
{
    return QString::asprintf("%06lX: %04lX: %d: %s", (unsigned long)area, (unsigned long)offset, level, message);
}

} // namespace bgltest
