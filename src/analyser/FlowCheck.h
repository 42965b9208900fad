#pragma once

#include <QtGlobal>

#include <memory>
#include <unordered_map>
#include <vector>

namespace mervak {

// One path to follow: where it starts, the instruction that created it, and the
// subroutine level and shadow depth it runs at.
struct PathEntry
{
    qint64 start = 0;
    qint64 origin = 0;
    int level = 0;
    int shadow = 0;
};

// The paths waiting to be followed: a circular array of 5000 slots, first in
// first out, full when 4999 entries wait.
class WorkQueue
{
public:
    static constexpr int kSlots = 5000;

    WorkQueue();
    void reset();
    bool push(const PathEntry &entry);
    bool pop(PathEntry &entry);
    // Whether an entry with this start, level and shadow depth waits (the origin is not compared).
    bool contains(qint64 start, int level, int shadow) const;
    int count() const { return m_count; }
    int maxCount() const { return m_maxCount; } // highest count since construction or resetMax()
    void resetMax() { m_maxCount = 0; }

private:
    static quint64 key(qint64 start, int level, int shadow);

    std::vector<PathEntry> m_slots;
    int m_head = 0, m_tail = 0, m_count = 0, m_maxCount = 0;
    std::unordered_map<quint64, int> m_waiting;
};

// The faults found in one area: at most 50, the first one at an offset wins.
class FaultTable
{
public:
    static constexpr int kCapacity = 50;

    struct Fault
    {
        qint64 offset = 0;
        int level = 0;
        const char *message = "";
    };

    void clear() { m_faults.clear(); }
    // Adds a fault unless the table is full or already holds one at `offset`.
    bool add(qint64 offset, int level, const char *message);
    const Fault *find(qint64 offset) const;
    int size() const { return int(m_faults.size()); }
    const std::vector<Fault> &faults() const { return m_faults; }

private:
    std::vector<Fault> m_faults;
};

// The fault texts.
namespace FaultText {
constexpr const char *IllegalDestination = "Illegal destination address";
constexpr const char *SubroutineWithoutReturn = "Call a subroutine or exit a subroutine without RETURN";
constexpr const char *EndWithoutReturn = "End of subroutine without RETURN";
constexpr const char *EndlessRecursion = "Probably subroutine call in an endless loop ? - aborted!";
constexpr const char *UnknownInstruction = "unknown instruction ...";
constexpr const char *IllegalVector = "Illegal Vector in VectorJump";
constexpr const char *EndlessLoop = "Endless loop !!!";
constexpr const char *QueueOverflow = "Queue overflow";
constexpr const char *NotPerspective = "destination should be a Perspective command !";
constexpr const char *ShadowToPerspective = "ShadowCall to a Perspective command !";
constexpr const char *ReturnWithoutSubroutine = "RETURN or jump to RETURN without a subroutine";
constexpr const char *NotInShadowCall = "...should not be used in a ShadowCall()";
} // namespace FaultText

// Counters that one run keeps across its areas.
struct FlowCounters
{
    int callAsmCount = 0;   // reached 0x54 instructions
    int moduleCount = 0;    // reached 0x4B instructions
    int maxLevel = 0;
    int maxQueue = 0;
};

// Where the check prints its few words without line end ("queue overflow").
class FlowOutput
{
public:
    virtual ~FlowOutput() = default;
    virtual void queueOverflow() {}
};

// Follows every path through the code of one area and fills the fault table.
//
// Each path runs at one subroutine level and shadow depth. An instruction is
// checked once for each level and shadow depth: a path that comes to an
// instruction another path has checked at the same level and depth stops there
// and takes over what lies ahead of it (an end without return, an illegal
// destination, a way back to the instruction that created the path); a path that
// comes back to an instruction it has checked itself runs in a circle and is
// reported as an endless loop.
class FlowChecker
{
public:
    static constexpr int kMaxLevel = 255;
    static constexpr int kMaxMergeHops = 4096;

    FlowChecker();
    ~FlowChecker();

    // The check of one area: `code` holds the area with at least 16 readable bytes
    // past `end`; the code runs from `start` to `end`. Returns 0 when no fault was
    // found, 1 when one was or the check was aborted.
    int FlowCheck(const uchar *code, qint64 start, qint64 end);

    bool extendedShadowTest = false;
    FlowCounters counters;
    FlowOutput *output = nullptr;
    const FaultTable &faults() const { return m_faults; }
    FaultTable &faults() { return m_faults; }

private:
    struct Impl;
    std::unique_ptr<Impl> d;
    FaultTable m_faults;
    WorkQueue m_queue;
};

} // namespace mervak
