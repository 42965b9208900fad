#pragma once

// Small builders for BGL files, their areas and scenery code, and map files.

#include "analyser/AnalysisOptions.h"
#include "analyser/FileAccess.h"
#include "analyser/Signature.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <vector>

#include <ostream>

// Readable test output for Qt strings.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QByteArray &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace bgltest {

void putInt16(QByteArray &bytes, qsizetype at, qint16 value);
void putInt32(QByteArray &bytes, qsizetype at, qint32 value);
QByteArray int32Bytes(qint32 value);

// Header fields.
constexpr int kSection0 = 0x12;
constexpr int kSection9 = 0x3A;
constexpr int kSection20 = 0x76;
inline int sectionField(int n)
{
    if (n == 0)
        return 0x12;
    if (n >= 1 && n <= 15)
        return 0x1A + 4 * (n - 1);
    if (n >= 16 && n <= 19)
        return 0x66 + 4 * (n - 16);
    return 0x76;
}

// Scenery code of one area; offsets are counted from the start of the code.
class Code
{
public:
    // An instruction of `length` bytes: opcode, zero high byte, then zeros.
    Code &ins(quint8 opcode, int length);
    // A flow instruction whose 16-bit displacement (at offset 2) reaches `target`.
    Code &to(quint8 opcode, int length, int target);
    // The same with a 32-bit displacement.
    Code &to32(quint8 opcode, int length, int target);
    // An instruction with a raw displacement.
    Code &disp(quint8 opcode, int length, qint32 displacement, bool wide = false);
    Code &raw(const QByteArray &bytes);
    int here() const { return int(m_bytes.size()); }
    QByteArray bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

// Opcodes used by the tests, with their lengths.
namespace op {
constexpr quint8 Plain = 0x02;       // 2 bytes
constexpr quint8 Plain8 = 0x06;      // 8 bytes, not allowed in shadow code
constexpr quint8 Jump = 0x0D;        // 4
constexpr quint8 Jump32 = 0x88;      // 6
constexpr quint8 Branch = 0x1C;      // 16
constexpr quint8 Call = 0x23;        // 4
constexpr quint8 Call32 = 0x2B;      // 6
constexpr quint8 PerspectiveCall = 0x32; // 4
constexpr quint8 ShadowCall = 0x3F;  // 4
constexpr quint8 Return = 0x22;      // 2
constexpr quint8 Perspective = 0x76; // 2
constexpr quint8 VectorJump = 0x25;  // 14
constexpr quint8 CallAsm = 0x54;     // 6
constexpr quint8 ModuleJump = 0x4B;  // 8
constexpr quint8 Split = 0x56;       // 4
} // namespace op

// An area: header (type, position, parameter, length) and code.
QByteArray area(const QByteArray &code, quint8 type = 0x08, qint32 latitude = 0, qint32 longitude = 0,
                quint8 parameter = 0);
int headerLength(quint8 type);

// A visual scenery section: one chain record per chain, the chains after them,
// each ended by a zero type byte.
QByteArray visualSection(const QList<QList<QByteArray>> &chains);

// A whole BGL file: header, header text, optional signature block, section 9.
struct BglFile
{
    qint16 id = 1;
    qint32 bounds[4] = {0, 0, 0, 0};
    QByteArray headerText;
    QByteArray section9;
    QByteArray firstSection;  // section 0, placed before the signature block when there is one
    bool signature = false;
    QByteArray signatureText = "Veldrin";
    std::vector<std::pair<int, qint32>> extraFields; // header field offset, value

    QByteArray build() const;
    qint32 section9Offset() const;
};

// A map file: table at 20, file-name and line records, end record.
class MapBuilder
{
public:
    MapBuilder &file(const QByteArray &name);
    MapBuilder &line(quint32 address, quint32 line, bool startsGroup = false);
    QByteArray build(qint32 tableOffset = 20) const;

private:
    QByteArray m_records;
};

// Runs an analysis over files in memory; returns the report as Save writes it, split into lines.
struct AnalysisRun
{
    QByteArray bgl;
    QByteArray map;                 // none when empty
    QList<std::pair<QString, QByteArray>> files; // further files (sources)
    mervak::AnalysisOptions options;
    int result = -1;

    QStringList report();
    QByteArray saved;
};

constexpr const char *kBglPath = "/scenery/test.bgl";
constexpr const char *kMapPath = "/scenery/test.MPF";

// The fault line of the no-map listing.
QString faultLine(qint64 area, qint64 offset, int level, const char *message);

} // namespace bgltest
