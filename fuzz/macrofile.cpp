// Reads arbitrary bytes as a macro file: its header and its footprint.

#include "designfile/MacroFile.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace veldrin;
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    MacroDescription description;
    ReadMacroHeaderText(bytes, description);
    const MacroFootprint footprint = ReadMacroFootprint(bytes, 1.5);
    // Whatever the bytes say, both ends of every edge must lie within 0..400.
    for (const auto &edge : footprint.slot.edges)
        if (edge.first < 0 || edge.first > 400 || edge.second < 0 || edge.second > 400)
            __builtin_trap();
    // The point list always has the fixed length MaxPointsPerSlot, even when the input is empty or
    // holds no footprint.
    if (footprint.slot.points.size() != size_t(FootprintTables::MaxPointsPerSlot))
        __builtin_trap();
    return 0;
}
