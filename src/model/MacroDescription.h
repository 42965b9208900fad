#pragma once

#include <QString>
#include <array>
#include <vector>

namespace veldrin {

// What the header of a macro file declares; the reset values are those before
// any file is read.
struct MacroDescription
{
    QString description;
    double defaultScale = 1.0;
    std::array<QString, 10> defaultParameters;
    std::array<QString, 10> parameterDescriptions;
    double defaultRange = 3000.0;
    int defaultDensity = 2;
    std::array<int, 12> outline{};   // x1, y1 ... x6, y6 in metres
    bool outlinePresent = false;
    std::array<QString, 6> textures;

    bool operator==(const MacroDescription &) const = default;
};

// One footprint read from a macro file: points (scaled metres), faces as point
// sequences, and the edges to draw, each once.
struct FootprintSlot
{
    struct Point { int x = 0; int y = 0; };
    std::vector<Point> points;                 // numbered 0 to 400
    std::vector<std::vector<int>> faces;       // point numbers
    std::vector<std::pair<int, int>> edges;    // point-number pairs
};

// The footprint slots of the open design: every reading of a macro file takes the
// next slot, slots are never reused, and clearing the design starts again at 1.
class FootprintTables
{
public:
    static constexpr int MaxSlots = 800;
    static constexpr int MaxPointsPerSlot = 401;

    // Takes the next slot; returns its number (from 1) or 0 when all are used.
    int takeSlot();
    FootprintSlot *slot(int number);
    const FootprintSlot *slot(int number) const;
    int usedSlots() const { return int(m_slots.size()); }
    void clear() { m_slots.clear(); }

private:
    std::vector<FootprintSlot> m_slots;
};

} // namespace veldrin
