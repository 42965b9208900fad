// libFuzzer target: one analysis of a BGL file and its map file, both taken
// from the input; no file outside memory is touched.
//
// Input: byte 0 chooses options, bytes 1-2 give the map file's length M
// (little-endian, cut to what is there), then M bytes of map file, then the BGL file.

#include "analyser/Analyser.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 3)
        return 0;
    const uint8_t choice = data[0];
    size_t mapLength = size_t(data[1]) | (size_t(data[2]) << 8);
    const uint8_t *rest = data + 3;
    size_t restSize = size - 3;
    if (mapLength > restSize)
        mapLength = restSize;

    // One analyser for the whole run: its work space is reused as in the program.
    static mervak::MemoryFileSystem files;
    static mervak::ReportBuffer report;
    static mervak::Analyser analyser(report, files);
    const QString bglPath = QStringLiteral("/fuzz/scenery.bgl");
    const QString mapPath = QStringLiteral("/fuzz/scenery.MPF");
    files.addFile(mapPath, QByteArray(reinterpret_cast<const char *>(rest), qsizetype(mapLength)));
    files.addFile(bglPath, QByteArray(reinterpret_cast<const char *>(rest + mapLength),
                                      qsizetype(restSize - mapLength)));
    files.addFile(QStringLiteral("/fuzz/src.tvx"), QByteArray("\tline one\r\nline two\n\n\tthree\n" + QByteArray(90, 'x')));

    mervak::AnalysisOptions options;
    if (choice & 1)
        options.flags |= mervak::SignatureCheck;
    if (choice & 2)
        options.flags |= mervak::ExtendedShadowTest;
    if (choice & 4)
        options.flags &= ~quint32(mervak::UseMapFile);
    if (choice & 8)
        options.flags &= ~quint32(mervak::ShowFileInfo);
    options.linesAroundError = (choice >> 4) - 2;

    report.reset(0);
    analyser.RunAnalysis(bglPath, mapPath, options);
    (void)report.savedText();
    return 0;
}
