#pragma once

#include "AnalysisOptions.h"
#include "FileAccess.h"
#include "FlowCheck.h"
#include "MapFile.h"
#include "ReportBuffer.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <memory>
#include <unordered_set>
#include <vector>

namespace mervak {

// What the analysis asks of the window it runs for.
class AnalysisHost
{
public:
    virtual ~AnalysisHost() = default;
    // Repaint what the report shows so far.
    virtual void repaintRequest() {}
};

// The first 128 bytes of a BGL file.
struct BglHeader
{
    static constexpr int kSize = 128;
    static constexpr quint32 kExtendedMarker = 0x87654321u;
    static constexpr int kVisualSectionField = 0x3A;

    uchar bytes[kSize] = {};

    qint16 identifier() const;
    qint32 int32At(int offset) const;
    // The offsets that take part in finding the first and second section:
    // 0x12, 0x1A to 0x52 and 0x66 to 0x72.
    std::vector<qint32> sectionOffsets() const;
};

// The first bytes of an area.
struct AreaHeader
{
    quint8 type = 0;
    qint32 latitude = 0;
    qint32 longitude = 0;
    quint8 parameter = 0;
    quint32 length = 0;
};

// One analysis of one BGL file, writing its report through ReportPrint.
class Analyser : private FlowOutput
{
public:
    static constexpr int kAreaBufferSize = 70000;
    static constexpr int kBufferPadding = 16;
    static constexpr int kMaxHeaderText = 510;
    static constexpr int kMaxLinesAroundError = 1000;

    Analyser(ReportBuffer &report, FileSystem &files, AnalysisHost *host = nullptr);
    ~Analyser() override;

    // 0 when the file was analysed, 1 when the run stopped at once.
    int RunAnalysis(const QString &bglPath, const QString &mapPath, const AnalysisOptions &options);

    // A request to stop early (closing the window); checked between areas.
    void requestStop() { m_stop.store(true); }

    // The steps of a run, for a caller that has set up the run state.
    void ReportFileInfo();
    void WalkVisualSection();
    int ReadAreaHeader(qint64 areaOffset);
    void PrintAreaLine();
    qint64 AnalyseArea(qint64 areaOffset);
    void HexDump(const uchar *bytes, qint64 address, int count);

    // Run results.
    const FlowCounters &counters() const { return m_flow.counters; }
    int faultyAreas() const { return m_faultyAreas; }
    const AreaHeader &areaHeader() const { return m_area; }

private:
    void queueOverflow() override;
    void printFault(qint64 area, qint64 offset, const FaultTable::Fault &fault, int dumpCount);
    void openSourceFile(const QByteArray &name);
    void repaint();

    ReportBuffer &m_report;
    FileSystem &m_files;
    AnalysisHost *m_host;
    std::atomic<bool> m_stop{false};

    // Run state.
    AnalysisOptions m_options;
    std::unique_ptr<RandomFile> m_file;
    BglHeader m_header;
    qint64 m_section9 = 0;
    std::vector<uchar> m_buffer;
    AreaHeader m_area;
    int m_areaHeaderLength = 0;
    int m_faultyAreas = 0;
    FlowChecker m_flow;
    MapFile m_map;
    SourceFile m_source;
    QString m_bglFolder;
    QByteArray m_shownFile;
    bool m_haveShownFile = false;
    qint64 m_lastGroup = 0;
    std::unordered_set<qint64> m_analysedAreas;
};

// The map file of a BGL file: its extension replaced by ".MPF" (appended when the
// file name has none; a dot in a folder name does not count).
QString MapPathFor(const QString &bglPath);

// Runs one analysis on the files of the disk.
int RunAnalysis(ReportBuffer &report, const QString &bglPath, const QString &mapPath,
                const AnalysisOptions &options, AnalysisHost *host = nullptr);

} // namespace mervak
