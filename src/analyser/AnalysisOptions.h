#pragma once

#include <QtGlobal>

namespace mervak {

// What an analysis run does; the window's options dialog and F11 change them.
enum OptionFlag : quint32 {
    ListFaults = 0x04,          // list the faulty instructions of an area (always on)
    AnalyseScenery = 0x08,      // "Analyse scenery file"
    UseMapFile = 0x10,          // "Use .MPF map file"
    AreaLines = 0x20,           // print area lines (switched on by a run without map file)
    HexDumps = 0x40,            // hex dumps of faulty instructions (likewise)
    ShowFileInfo = 0x80,        // "Show file Info"
    SignatureCheck = 0x200,     // F11
    ExtendedShadowTest = 0x400, // "Extended shadow test"
};

struct AnalysisOptions
{
    static constexpr quint32 kDefaultFlags = ListFaults | AnalyseScenery | UseMapFile | ShowFileInfo; // 0x9C
    static constexpr int kDefaultLinesAroundError = 3;

    quint32 flags = kDefaultFlags;
    int linesAroundError = kDefaultLinesAroundError;

    bool has(quint32 flag) const { return (flags & flag) != 0; }
    void set(quint32 flag, bool on) { flags = on ? (flags | flag) : (flags & ~flag); }
};

} // namespace mervak
