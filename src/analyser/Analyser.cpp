#include "Analyser.h"

#include "Angles.h"
#include "Opcodes.h"
#include "Signature.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <new>

namespace mervak {

namespace {

// The lines of the present sections, in the order the file-information block
// prints them; a null text stands for the "Not supported" line.
struct SectionLine
{
    int section;
    int field;
    const char *text;
};

const SectionLine kSectionLines[] = {
    {0, 0x12, "NAV (ILS/VOR) sect  0 ->%6lX\n"},
    {9, 0x3A, "VIS scenery   sect  9 ->%6lX\n"},
    {10, 0x3E, "BGL Obj.Lib.  sect 10 ->%6lX\n"},
    {11, 0x42, "Menu,         sect 11 ->%6lX\n"},
    {13, 0x4A, "ATIS,         sect 13 ->%6lX\n"},
    {14, 0x4E, "NDB,          sect 14 ->%6lX\n"},
    {15, 0x52, "Dynamic,      sect 15 ->%6lX\n"},
    {16, 0x66, "Markers, etc. sect 16 ->%6lX\n"},
    {18, 0x6E, "Magvar,       sect 18 ->%6lX\n"},
    {7, 0x32, nullptr},
    {8, 0x36, nullptr},
    {12, 0x46, nullptr},
    {17, 0x6A, nullptr},
    {19, 0x72, "Exclude data  sect 19 ->%6lX\n"},
};
constexpr const char *kNotSupported = "Not supported sect %2d ->%6lX\n";
constexpr int kSection20Field = 0x76;
constexpr int kSynthFields[6] = {0x1A, 0x1E, 0x22, 0x26, 0x2A, 0x2E};

// Area types: header length and the width of the length field.
struct AreaType
{
    quint8 type;
    int headerLength;
    int lengthWidth;
    bool reported; // "unknown Area typ" although it is analysed
};

const AreaType kAreaTypes[] = {
    {0x05, 12, 2, false},
    {0x08, 12, 2, false},
    {0x0B, 12, 2, false},
    {0x0A, 11, 1, true},
    {0x0E, 14, 4, true},
};

qint32 readInt32(const uchar *p)
{
    return qint32(quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24));
}

// Offsets and addresses are printed as the 32-bit values the file holds.
unsigned long hex32(qint64 value)
{
    return (unsigned long)quint32(value);
}

} // namespace

// ---------------------------------------------------------------- BglHeader

qint16 BglHeader::identifier() const
{
    return qint16(quint16(bytes[0] | (bytes[1] << 8)));
}

qint32 BglHeader::int32At(int offset) const
{
    return readInt32(bytes + offset);
}

std::vector<qint32> BglHeader::sectionOffsets() const
{
    std::vector<qint32> offsets;
    offsets.push_back(int32At(0x12));
    for (int field = 0x1A; field <= 0x52; field += 4)
        offsets.push_back(int32At(field));
    for (int field = 0x66; field <= 0x72; field += 4)
        offsets.push_back(int32At(field));
    return offsets;
}

// ---------------------------------------------------------------- Analyser

Analyser::Analyser(ReportBuffer &report, FileSystem &files, AnalysisHost *host)
    : m_report(report), m_files(files), m_host(host)
{
    m_flow.output = this;
}

Analyser::~Analyser() = default;

void Analyser::queueOverflow()
{
    m_report.print("queue overflow");
}

void Analyser::repaint()
{
    if (m_host && (m_report.flags() & ReportBuffer::RequestRepaints))
        m_host->repaintRequest();
}

int Analyser::RunAnalysis(const QString &bglPath, const QString &mapPath, const AnalysisOptions &options)
{
    // 1. A fresh run.
    m_options = options;
    m_options.linesAroundError = std::clamp(m_options.linesAroundError, 0, kMaxLinesAroundError);
    m_flow.counters = {};
    m_flow.extendedShadowTest = m_options.has(ExtendedShadowTest);
    m_faultyAreas = 0;
    m_area = {};
    m_areaHeaderLength = 0;
    m_analysedAreas.clear();
    m_lastGroup = 0;
    m_source.close();

    // 2. The area buffer, with zeroed room behind an area for reads past its end.
    try {
        m_buffer.assign(size_t(kAreaBufferSize + kBufferPadding), 0);
    } catch (const std::bad_alloc &) {
        m_report.print("no buffer space");
        return 1;
    }

    // 3. The file.
    const QByteArray bglName = bglPath.toLocal8Bit();
    m_file = m_files.open(bglPath);
    if (!m_file) {
        m_report.print("cannot open: \"%s\"\n", bglName.constData());
        return 1;
    }
    m_bglFolder = QFileInfo(bglPath).absolutePath();

    // 4. The header; a short file leaves the rest of it zero.
    m_header = {};
    m_file->readAt(0, reinterpret_cast<char *>(m_header.bytes), BglHeader::kSize);
    m_section9 = m_header.int32At(BglHeader::kVisualSectionField);
    m_shownFile.clear();
    m_haveShownFile = false;

    // 5. The map file.
    if (m_options.has(UseMapFile) && !m_map.open(m_files, mapPath)) {
        m_report.print("cannot find map file: %s\n", mapPath.toLocal8Bit().constData());
        m_options.set(UseMapFile, false);
        m_options.set(AreaLines | HexDumps, true);
    }

    // 6.
    m_report.print("; MERVAK 2.02 analysing file:\n; %s\n;\n", bglName.constData());

    // 7.
    if (!m_options.has(UseMapFile))
        m_options.set(AreaLines | HexDumps, true);

    // 8. - 9.
    if (m_options.has(ShowFileInfo))
        ReportFileInfo();
    repaint();

    // 10.
    if (m_options.has(AnalyseScenery)) {
        if (m_section9 >= 1) {
            WalkVisualSection();
            m_map.close();
        } else {
            m_report.print("Section 9 not found\n");
        }
    }

    // 11. - 13. The summary.
    m_report.print("\n");
    if (m_flow.counters.callAsmCount != 0)
        m_report.print("Number of CallAsm()'s: %d\n", m_flow.counters.callAsmCount);
    if (m_flow.counters.moduleCount != 0)
        m_report.print("Attention: \"TALMIRO.FSO\" is required (%d)\n", m_flow.counters.moduleCount);
    if (m_options.has(AnalyseScenery))
        m_report.print("Error count %d   Max subroutine level %d  Qmax = %d\n", m_faultyAreas,
                       m_flow.counters.maxLevel, m_flow.counters.maxQueue);

    // 14.
    m_file.reset();
    m_map.close();
    m_source.close();
    m_buffer.clear();
    m_buffer.shrink_to_fit();
    return 0;
}

void Analyser::ReportFileInfo()
{
    // 1. Identifier and bounds.
    QByteArray bounds;
    const int flags = AngleNoFraction | AngleNoRounding;
    FormatLatLon(flags | AngleLatitude, m_header.int32At(0x02), 0, bounds);
    FormatLatLon(flags | AngleLatitude, m_header.int32At(0x06), 0, bounds);
    FormatLatLon(flags | AngleLongitude, 0, m_header.int32At(0x0A), bounds);
    FormatLatLon(flags | AngleLongitude, 0, m_header.int32At(0x0E), bounds);
    m_report.print("ID=%d    ", int(m_header.identifier()));
    m_report.print("%s\n", bounds.constData());

    // 2. Synthetic scenery.
    bool synth = false;
    for (int field : kSynthFields)
        synth = synth || m_header.int32At(field) != 0;
    if (synth)
        m_report.print("Synth 1:%06lX  2:%06lX  3:%06lX  4:%06lX  5:%06lX  6:%06lX\n",
                       hex32(m_header.int32At(kSynthFields[0])), hex32(m_header.int32At(kSynthFields[1])),
                       hex32(m_header.int32At(kSynthFields[2])), hex32(m_header.int32At(kSynthFields[3])),
                       hex32(m_header.int32At(kSynthFields[4])), hex32(m_header.int32At(kSynthFields[5])));

    // 3. - 4. The section table.
    for (const SectionLine &line : kSectionLines) {
        const qint32 offset = m_header.int32At(line.field);
        if (offset == 0)
            continue;
        if (line.text)
            m_report.print(line.text, hex32(offset));
        else
            m_report.print(kNotSupported, line.section, hex32(offset));
    }
    const qint32 field20 = m_header.int32At(kSection20Field);
    if (quint32(field20) == BglHeader::kExtendedMarker)
        m_report.print("Extended BGL file header\n");
    else if (field20 != 0)
        m_report.print(kNotSupported, 20, hex32(field20));

    // 5.
    m_report.print("--------\n");

    // 6. The first and second section.
    qint64 first = -1, second = -1;
    for (qint32 offset : m_header.sectionOffsets()) {
        if (offset <= 0)
            continue;
        if (first < 0 || offset < first) {
            second = first;
            first = offset;
        } else if (second < 0 || offset < second) {
            second = offset;
        }
    }

    // 7. The signature block: 64 bytes before the second section, or the last 64
    // bytes of the file; a block that would start before the file starts at 0.
    const bool checkSignature = m_options.has(SignatureCheck);
    SignatureInfo signature;
    if (checkSignature) {
        const qint64 end = second > 0 ? second : m_file->size();
        const qint64 start = std::max<qint64>(0, end - kSignatureBlockSize);
        QByteArray block(qsizetype(end - start), '\0');
        const qint64 got = m_file->readAt(start, block.data(), block.size());
        block.truncate(qsizetype(got));
        signature = ReadSignatureBlock(block);
    }

    // 8. The header text.
    QByteArray headerText;
    if (first > BglHeader::kSize) {
        const qint64 length = std::min<qint64>(first - BglHeader::kSize, kMaxHeaderText);
        headerText.resize(qsizetype(length));
        const qint64 got = m_file->readAt(BglHeader::kSize, headerText.data(), length);
        headerText.truncate(qsizetype(got));
        QByteArray shown = headerText;
        const qsizetype zero = shown.indexOf('\0');
        if (zero >= 0)
            shown.truncate(zero);
        m_report.print("%s\n", shown.constData());
    }

    // 9. The signature and its check.
    if (checkSignature) {
        if (signature.lengthFigure < 1) {
            m_report.print("No signature available\n");
        } else if (signature.lengthFigure < 33) {
            m_report.print("Signature: %s", signature.text.constData());
            if (!headerText.isEmpty() && HeaderCheckValue(headerText) != signature.checkValue)
                m_report.print(" =>> Header was manipulated !!!\n");
            else
                m_report.print(" =>> OK\n");
        } else {
            m_report.print("Signature unknown\n");
        }
    }

    // 10.
    if (first > 0 && first < 118)
        m_report.print("\nWarning! corrupted file header\n");
}

void Analyser::WalkVisualSection()
{
    uchar record[9];
    qint64 position = m_section9;
    auto readRecord = [&]() {
        const qint64 got = m_file->readAt(position, reinterpret_cast<char *>(record), 9);
        position += 9;
        return got == 9;
    };
    if (!readRecord())
        return;
    while (record[0] == 0x15) {
        if (m_stop.load(std::memory_order_relaxed))
            return;
        qint64 start = m_section9 + readInt32(record + 5);
        // Each area is analysed once: chains that overlap, or records that point
        // into a chain already walked, end where they meet it.
        while (m_analysedAreas.insert(start).second) {
            if (m_stop.load(std::memory_order_relaxed))
                return;
            const qint64 length = AnalyseArea(start);
            if (length <= 0)
                break;
            start += length;
        }
        if (!readRecord())
            return;
    }
}

int Analyser::ReadAreaHeader(qint64 areaOffset)
{
    m_area = {};
    uchar bytes[16] = {};
    if (m_file->readAt(areaOffset, reinterpret_cast<char *>(bytes), 1) != 1)
        return 0;
    m_area.type = bytes[0];
    if (m_area.type == 0)
        return 0;
    const AreaType *type = nullptr;
    for (const AreaType &t : kAreaTypes)
        if (t.type == m_area.type)
            type = &t;
    if (!type || type->reported)
        m_report.print("unknown Area typ 0x%02X at %05lX\n", unsigned(m_area.type), (unsigned long)areaOffset);
    if (!type)
        return 0;
    const int rest = type->headerLength - 1;
    if (m_file->readAt(areaOffset + 1, reinterpret_cast<char *>(bytes + 1), rest) < rest)
        return type->headerLength; // the length stays 0
    m_area.latitude = readInt32(bytes + 1);
    m_area.longitude = readInt32(bytes + 5);
    m_area.parameter = bytes[9];
    switch (type->lengthWidth) {
    case 1:
        m_area.length = bytes[10];
        break;
    case 2:
        m_area.length = quint32(bytes[10] | (bytes[11] << 8));
        break;
    default:
        m_area.length = quint32(readInt32(bytes + 10));
        break;
    }
    return type->headerLength;
}

void Analyser::PrintAreaLine()
{
    QByteArray position;
    FormatLatLon(AngleLatitude | AngleLongitude, m_area.latitude, m_area.longitude, position);
    m_report.print("\nArea( %X ", unsigned(int(qint8(m_area.type))));
    m_report.print("%s", position.constData());
    m_report.print("%3d )\n", int(m_area.parameter));
}

qint64 Analyser::AnalyseArea(qint64 areaOffset)
{
    // 1. The header. An unknown type has no known length and ends the chain, and
    // so does a header cut off by the end of the file.
    const int H = ReadAreaHeader(areaOffset);
    m_areaHeaderLength = H;
    if (m_area.type == 0 || H == 0 || m_area.length == 0)
        return 0;
    const qint64 L = m_area.length;

    // 2.
    if (L >= kAreaBufferSize) {
        m_report.print("Block too long (%u) ... skipped..", unsigned(L));
        return L;
    }

    // 3. Bytes past the end of the file, and the padding behind the area, read as zero.
    uchar *buffer = m_buffer.data();
    const qint64 got = m_file->readAt(areaOffset, reinterpret_cast<char *>(buffer), L);
    std::memset(buffer + got, 0, size_t(L - got + kBufferPadding));

    // 4. - 5.
    if (m_flow.FlowCheck(buffer, H, L) == 0)
        return L;

    // 6.
    ++m_faultyAreas;
    if (m_options.has(AreaLines))
        PrintAreaLine();

    // 7. The faulty instructions, in the order of the code.
    for (qint64 o = H; o < L;) {
        int k = InstructionLength(buffer + o);
        if (const FaultTable::Fault *f = m_flow.faults().find(o)) {
            int dump = (k == 0) ? 16 : std::min(k, 16);
            dump = int(std::min<qint64>(dump, L - o)); // only bytes of the area
            if (dump < 1)
                dump = 1;
            printFault(areaOffset, o, *f, dump);
        }
        if (k < 1)
            k = int(L - o);
        o += k;
    }

    // 8.
    repaint();
    return L;
}

void Analyser::printFault(qint64 area, qint64 offset, const FaultTable::Fault &fault, int dumpCount)
{
    const uchar *bytes = m_buffer.data() + offset;
    if (!m_options.has(UseMapFile)) {
        m_report.print("%06lX: %04lX: %d: %s\n", hex32(area), hex32(offset), fault.level, fault.message);
        if (m_options.has(HexDumps))
            HexDump(bytes, area + offset, dumpCount);
        return;
    }

    const MapMatch r = m_map.MapLookup(quint32(area + offset));
    if (!m_haveShownFile || r.fileName != m_shownFile) {
        m_shownFile = r.fileName;
        m_haveShownFile = true;
        m_report.print("\nFile: %s\n", r.fileName.constData());
        m_lastGroup = 0;
        openSourceFile(r.fileName);
    } else if (m_lastGroup != 0 && r.group != m_lastGroup) {
        m_report.print("\n");
    }

    if (r.found) {
        const qint64 N = m_options.linesAroundError;
        const qint64 first = std::max<qint64>(1, r.line - N);
        for (qint64 n = first; n <= r.line + N; ++n) {
            const QByteArray text = m_source.SourceLineReader(n);
            m_report.print("%4ld: %s\n", long(n), text.constData());
            if (n == r.line)
                m_report.print("%4ld: %06lX: %04lX: %d: %s\n", long(r.line), hex32(area), hex32(offset),
                               fault.level, fault.message);
        }
        m_report.print("      ...\n");
    } else {
        m_report.print("      no match on the following address!\n      ");
        HexDump(bytes, area + offset, dumpCount);
        m_report.print("      %06lX: %04lX: %d: %s\n", hex32(area), hex32(offset), fault.level, fault.message);
    }
    m_lastGroup = r.group;
}

void Analyser::openSourceFile(const QByteArray &name)
{
    m_source.close();
    if (name.isEmpty())
        return;
    // A relative name is taken from the BGL file's folder, where the assembler ran.
    QString path = QString::fromLocal8Bit(name);
    if (QFileInfo(path).isRelative())
        path = QDir(m_bglFolder).filePath(path);
    if (m_source.open(m_files, path))
        return;
    if (name.contains('\\')) {
        QString unixName = QString::fromLocal8Bit(name);
        unixName.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (QFileInfo(unixName).isRelative())
            unixName = QDir(m_bglFolder).filePath(unixName);
        m_source.open(m_files, unixName);
    }
}

void Analyser::HexDump(const uchar *bytes, qint64 address, int count)
{
    for (int lineStart = 0; lineStart < count; lineStart += 16) {
        const int n = std::min(16, count - lineStart);
        m_report.print("%06lX:", hex32(address + lineStart));
        for (int i = 0; i < n; ++i)
            m_report.print(" %02X", unsigned(bytes[lineStart + i]));
        m_report.print("  ");
        for (int i = 0; i < n; ++i) {
            const uchar b = bytes[lineStart + i];
            m_report.print("%c", (b < 32 || b >= 128) ? '.' : char(b));
        }
        m_report.print("\n");
    }
}

// ---------------------------------------------------------------- helpers

QString MapPathFor(const QString &bglPath)
{
    const qsizetype slash = bglPath.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = bglPath.lastIndexOf(QLatin1Char('.'));
    if (dot > slash)
        return bglPath.left(dot) + QStringLiteral(".MPF");
    return bglPath + QStringLiteral(".MPF");
}

int RunAnalysis(ReportBuffer &report, const QString &bglPath, const QString &mapPath,
                const AnalysisOptions &options, AnalysisHost *host)
{
    DiskFileSystem files;
    Analyser analyser(report, files, host);
    return analyser.RunAnalysis(bglPath, mapPath, options);
}

} // namespace mervak
