/*
 * Checks the control flow of one area of code, from S to E, and collects faults such as endless
 * loops, illegal destinations, missing or stray returns and unknown instructions. Paths are taken
 * one at a time from WorkQueue, a fixed ring of entries holding start, origin, subroutine level
 * and shadow depth. Each instruction is checked once per level and depth: the Impl contexts record
 * which path reached it and where. A path that meets one already checked stops there, and merge
 * reuses that path's recorded ending. FlowCheck returns 1 when any fault was found or the walk was
 * aborted, else 0.
 */
#include "FlowCheck.h"

#include "Opcodes.h"

#include <algorithm>

namespace mervak {

// ---------------------------------------------------------------- WorkQueue

WorkQueue::WorkQueue() : m_slots(size_t(kSlots)) {}

// m_maxCount is left as is, so it keeps the highest fill over every area since construction.
void WorkQueue::reset()
{
    m_head = m_tail = m_count = 0;
    m_waiting.clear();
}

quint64 WorkQueue::key(qint64 start, int level, int shadow)
{
    // Starts lie within about +-2^31 of the area; levels and depths stay below 512.
    const quint64 s = quint64(start + (qint64(1) << 34)) & ((quint64(1) << 40) - 1);
    return (s << 20) | (quint64(level & 0x3FF) << 10) | quint64(shadow & 0x3FF);
}

bool WorkQueue::push(const PathEntry &entry)
{
    // One slot always stays empty; the ring counts as full at kSlots - 1 entries, and the caller
    // reports the overflow.
    if (m_count >= kSlots - 1)
        return false;
    m_slots[size_t(m_tail)] = entry;
    m_tail = (m_tail + 1) % kSlots;
    ++m_count;
    m_maxCount = std::max(m_maxCount, m_count);
    // A count rather than a flag, because a split pushes without asking contains, so equal keys
    // can wait together.
    ++m_waiting[key(entry.start, entry.level, entry.shadow)];
    return true;
}

bool WorkQueue::pop(PathEntry &entry)
{
    if (m_count == 0)
        return false;
    entry = m_slots[size_t(m_head)];
    m_head = (m_head + 1) % kSlots;
    --m_count;
    const auto it = m_waiting.find(key(entry.start, entry.level, entry.shadow));
    // The key goes only when its last waiting entry is taken, which makes contains false again.
    if (it != m_waiting.end() && --it->second == 0)
        m_waiting.erase(it);
    return true;
}

bool WorkQueue::contains(qint64 start, int level, int shadow) const
{
    return m_waiting.find(key(start, level, shadow)) != m_waiting.end();
}

// ---------------------------------------------------------------- FaultTable

bool FaultTable::add(qint64 offset, int level, const char *message)
{
    // Only the first fault at an offset is kept; later ones there, and all beyond kCapacity, are
    // dropped.
    if (int(m_faults.size()) >= kCapacity || find(offset))
        return false;
    m_faults.push_back({offset, level, message});
    return true;
}

const FaultTable::Fault *FaultTable::find(qint64 offset) const
{
    for (const Fault &f : m_faults)
        if (f.offset == offset)
            return &f;
    return nullptr;
}

// ---------------------------------------------------------------- FlowChecker

namespace {

// Which path checked an instruction at one level and shadow depth, and where.
struct Slot
{
    // Matched against the context's generation, so a dense array left over from an earlier area
    // reads as unchecked without being cleared.
    quint32 generation = 0;
    quint32 path = 0;
    quint32 index = 0;   // position of the instruction in that path
    quint32 segment = 0; // level-0 jumps the path had taken before it
};

// The checked instructions of one level and shadow depth: a plain array over the
// area for the first few combinations, a hash map for the rare rest.
struct Context
{
    bool dense = true;
    std::vector<Slot> slots;
    std::unordered_map<qint64, Slot> sparse;
    quint32 generation = 0;

    Slot *find(qint64 offset)
    {
        if (dense) {
            // Direct indexing: the offset must lie in [0, end), with end the area size the slots
            // were sized to.
            Slot &s = slots[size_t(offset)];
            return s.generation == generation ? &s : nullptr;
        }
        const auto it = sparse.find(offset);
        // The sparse map is cleared when its context is handed out, so its entries need no
        // generation check.
        return it == sparse.end() ? nullptr : &it->second;
    }
    Slot &insert(qint64 offset)
    {
        if (dense) {
            Slot &s = slots[size_t(offset)];
            s = Slot{};
            s.generation = generation;
            return s;
        }
        Slot &s = sparse[offset];
        s = Slot{};
        s.generation = generation;
        return s;
    }
};

// Terminal covers reaching E (a return, an unknown instruction or an illegal destination
// included); Merged ended on another path; Cycle met its own path again.
enum class PathEnd : quint8 { Open, Terminal, Merged, Cycle };

struct PathRecord
{
    PathEnd end = PathEnd::Open;
    qint64 endAt = 0;        // Merged / Cycle: the instruction where it stopped
    bool illegal = false;    // left the area
    bool endLevel = false;   // ended above level 0
    bool returnAtZero = false;
    qint64 last = 0;
    int lastLength = 0;
    quint32 finalSegment = 0;
};

struct CallRecord
{
    Context *context;
    qint64 offset;
};

// Only the first 8 contexts of an area get a slot array of the area's size; later ones use hash
// maps to bound memory.
constexpr int kDenseContexts = 8;

} // namespace

struct FlowChecker::Impl
{
    quint32 generation = 0;
    std::vector<std::unique_ptr<Context>> pool;
    int used = 0;
    std::unordered_map<quint32, Context *> contexts;
    std::vector<PathRecord> paths;
    std::unordered_multimap<qint64, CallRecord> callsByDestination;
    std::vector<quint8> countedSeen; // 0x54 / 0x4B instructions already counted

    void newArea(qint64 end)
    {
        // Generation 0 is skipped because a fresh Slot has generation 0 and would look checked.
        if (++generation == 0)
            generation = 1;
        used = 0;
        contexts.clear();
        paths.clear();
        // Id 0 means no path is open, which endPath relies on.
        paths.push_back({}); // path ids start at 1
        callsByDestination.clear();
        // One flag per offset, so each 0x54 / 0x4B instruction is counted once however many paths
        // cross it.
        countedSeen.assign(size_t(end), 0);
    }

    Context *context(int level, int shadow, qint64 end)
    {
        const quint32 key = (quint32(level & 0xFFFF) << 16) | quint32(shadow & 0xFFFF);
        const auto it = contexts.find(key);
        if (it != contexts.end())
            return it->second;
        // Contexts are reused over areas; a dense slot array only grows.
        if (used == int(pool.size()))
            pool.push_back(std::make_unique<Context>());
        Context *c = pool[size_t(used++)].get();
        // Dense or sparse depends only on the order in which combinations are first met in this
        // area.
        c->dense = used <= kDenseContexts;
        c->generation = generation;
        if (c->dense) {
            if (qint64(c->slots.size()) < end)
                c->slots.resize(size_t(end));
        } else {
            c->sparse.clear();
        }
        contexts.emplace(key, c);
        return c;
    }
};

FlowChecker::FlowChecker() : d(std::make_unique<Impl>()) {}
FlowChecker::~FlowChecker() = default;

int FlowChecker::FlowCheck(const uchar *code, qint64 S, qint64 E)
{
    m_queue.reset();
    m_faults.clear();
    // A negative E is sized as an empty area.
    d->newArea(std::max<qint64>(E, 0));
    bool fault = false;

    auto addFault = [&](qint64 at, int level, const char *message) {
        m_faults.add(at, level, message);
        fault = true;
    };
    auto flowOf = [&](qint64 at) {
        return Descriptor(code[at]).flow;
    };
    auto isBranchOrCall = [&](qint64 at) {
        // Origins and creators may be any offset; the range check keeps code[at] inside the area.
        if (at < S || at >= E)
            return false;
        const FlowClass f = flowOf(at);
        return f == FlowClass::Branch || f == FlowClass::VectorJump || f == FlowClass::Call;
    };

    // Follows the checked instructions from `from` on (in `ctx`) and tells whether
    // `target` lies ahead; with `sameSegment`, only up to the next level-0 jump.
    auto onChain = [&](Context *ctx, qint64 from, qint64 target, bool sameSegment) {
        const Slot *t = ctx->find(target);
        const Slot *s = ctx->find(from);
        if (!t || !s)
            return false;
        quint32 path = s->path, index = s->index, segment = s->segment;
        // Merge chains are followed at most kMaxMergeHops times; past that, target counts as not
        // ahead.
        for (int hop = 0; hop < kMaxMergeHops; ++hop) {
            if (t->path == path && t->index >= index && (!sameSegment || t->segment == segment))
                return true;
            const PathRecord &r = d->paths[path];
            if (sameSegment && r.finalSegment != segment)
                return false;
            // A cycle path repeats from endAt on, so target is ahead when it sits at or after the
            // re-entry point.
            if (r.end == PathEnd::Cycle && !sameSegment) {
                const Slot *c = ctx->find(r.endAt);
                return c && t->path == path && t->index >= c->index;
            }
            if (r.end != PathEnd::Merged)
                return false;
            const Slot *m = ctx->find(r.endAt);
            if (!m)
                return false;
            path = m->path;
            index = m->index;
            segment = m->segment;
        }
        return false;
    };

    // How the checked path ahead of `from` ends before its next level-0 jump.
    auto outcome = [&](Context *ctx, qint64 from) -> const PathRecord * {
        const Slot *s = ctx->find(from);
        if (!s)
            return nullptr;
        quint32 path = s->path, segment = s->segment;
        for (int hop = 0; hop < kMaxMergeHops; ++hop) {
            const PathRecord &r = d->paths[path];
            // A level-0 jump after `from` changes the segment, and then no outcome is given.
            if (r.finalSegment != segment)
                return nullptr;
            if (r.end == PathEnd::Terminal)
                return &r;
            if (r.end != PathEnd::Merged)
                return nullptr;
            const Slot *m = ctx->find(r.endAt);
            if (!m)
                return nullptr;
            path = m->path;
            segment = m->segment;
        }
        return nullptr;
    };

    // c == E means no open path, so the first pass of the loop pops the seeded entry. origin is
    // the queued creator or the latest level-0 jump; creator stays the queued one.
    qint64 origin = S, last = S, c = E, creator = S, lastTransfer = -1;
    int level = 0, shadow = 0, lastLength = 0;
    quint32 path = 0, index = 0, segment = 0;
    bool pathIllegal = false, pathReturnAtZero = false;
    Context *ctx = nullptr;

    auto endPath = [&](PathEnd how, qint64 at) {
        if (path == 0)
            return;
        PathRecord &r = d->paths[path];
        r.end = how;
        r.endAt = at;
        r.illegal = pathIllegal;
        r.endLevel = level != 0;
        r.returnAtZero = pathReturnAtZero;
        r.last = last;
        r.lastLength = lastLength;
        r.finalSegment = segment;
        path = 0;
    };

    // A path came to an instruction that another path has checked at the same
    // level and depth: what lies ahead was checked; only what depends on this
    // path's origin is added.
    auto merge = [&](qint64 at) {
        if (origin != S && isBranchOrCall(origin) && onChain(ctx, at, origin, false))
            addFault(origin, level, FaultText::EndlessLoop);
        if (creator != origin && creator != S && isBranchOrCall(creator) && onChain(ctx, at, creator, false))
            addFault(creator, level, FaultText::EndlessLoop);
        const auto calls = d->callsByDestination.equal_range(origin);
        for (auto it = calls.first; it != calls.second; ++it)
            if (it->second.context == ctx && onChain(ctx, at, it->second.offset, true))
                addFault(it->second.offset, level, FaultText::EndlessLoop);
        if (const PathRecord *r = outcome(ctx, at)) {
            if (r->illegal)
                addFault(origin, level, FaultText::IllegalDestination);
            if (r->endLevel) {
                addFault(origin, level, FaultText::SubroutineWithoutReturn);
                if (r->lastLength != 0)
                    addFault(r->last, level, FaultText::EndWithoutReturn);
            }
            if (r->returnAtZero)
                addFault(origin, level, FaultText::ReturnWithoutSubroutine);
        }
    };

    m_queue.push({S, S, 0, 0});
    counters.maxQueue = std::max(counters.maxQueue, m_queue.maxCount());

    auto push = [&](const PathEntry &e) {
        if (!m_queue.push(e)) {
            if (output)
                output->queueOverflow();
            return false;
        }
        counters.maxQueue = std::max(counters.maxQueue, m_queue.count());
        return true;
    };

    for (;;) {
        // Step 1: the destination must lie within the code.
        if (c < S || c > E) {
            // E itself is a normal end; anything below S or above E is faulted at the origin and
            // then treated as an end.
            addFault(origin, level, FaultText::IllegalDestination);
            pathIllegal = true;
            c = E;
        }
        // Step 2: the path has ended; take the next one.
        if (c == E) {
            // The path ran off the code while still inside a subroutine.
            if (level != 0) {
                addFault(origin, level, FaultText::SubroutineWithoutReturn);
                if (lastLength != 0)
                    addFault(last, level, FaultText::EndWithoutReturn);
            }
            endPath(PathEnd::Terminal, E);
            PathEntry e;
            if (!m_queue.pop(e))
                return fault ? 1 : 0;
            c = e.start;
            origin = creator = e.origin;
            level = e.level;
            shadow = e.shadow;
            last = e.start;
            lastLength = 0;
            counters.maxLevel = std::max(counters.maxLevel, level);
            // Too deep a level stops the whole check at once.
            if (level > kMaxLevel) {
                addFault(origin, level, FaultText::EndlessRecursion);
                return 1;
            }
            d->paths.push_back({});
            path = quint32(d->paths.size() - 1);
            index = segment = 0;
            lastTransfer = -1;
            pathIllegal = pathReturnAtZero = false;
            ctx = d->context(level, shadow, E);
            continue;
        }

        // Each instruction is checked once per level and shadow depth.
        if (Slot *seen = ctx->find(c)) {
            if (seen->path == path) {
                // A loop within one path: the jump or split that led back is blamed, or the origin
                // when there was none.
                addFault(lastTransfer >= 0 ? lastTransfer : origin, level, FaultText::EndlessLoop);
                endPath(PathEnd::Cycle, c);
            } else {
                merge(c);
                endPath(PathEnd::Merged, c);
            }
            c = E;
            // Level 0 keeps step 2 from also reporting a missing return for a path that stopped on
            // purpose.
            level = 0;
            lastLength = 0;
            continue;
        }
        Slot &slot = ctx->insert(c);
        slot.path = path;
        slot.index = index++;
        slot.segment = segment;

        // Step 3: decode.
        const quint8 op = code[c];
        const OpcodeDescriptor &desc = Descriptor(op);
        // A zero length ends the path as well, so c can never stay in place.
        const int length = desc.known() ? DescriptorLength(code + c) : 0;
        lastLength = length;
        if (length <= 0) {
            addFault(c, level, FaultText::UnknownInstruction);
            c = E;
            level = 0;
            continue;
        }

        // Step 4: by flow class.
        const qint64 destination = c + (desc.destination ? Displacement(desc, code + c) : 0);
        bool next = true; // go on with step 5
        switch (desc.flow) {
        case FlowClass::ModuleJump:
            // The fall-through lets a module jump also move the path like a plain jump.
            if (!d->countedSeen[size_t(c)]) {
                d->countedSeen[size_t(c)] = 1;
                ++counters.moduleCount;
            }
            [[fallthrough]];
        case FlowClass::Jump:
            // At level 0 a jump opens a new segment and becomes the origin of later faults.
            if (level == 0) {
                origin = c;
                ++segment;
            }
            last = c;
            lastTransfer = c;
            c = destination;
            next = false;
            break;
        case FlowClass::VectorJump:
        case FlowClass::Branch: {
            if (desc.flow == FlowClass::VectorJump) {
                const uchar *p = code + c;
                // A vector jump whose bytes 4 to 9 are all zero is faulted but still followed.
                if ((p[4] | p[5] | p[6] | p[7] | p[8] | p[9]) == 0)
                    addFault(c, level, FaultText::IllegalVector);
            }
            if (destination == c || (c == origin && origin != S)) {
                addFault(c, level, FaultText::EndlessLoop);
            } else if (!(destination < E && m_queue.contains(destination, level, shadow))) {
                if (!push({destination, c, level, shadow})) {
                    addFault(S, level, FaultText::QueueOverflow);
                    return 1;
                }
            }
            break;
        }
        case FlowClass::Call: {
            // Depth grows on the shadow-call opcode and, once inside shadow code, on every call.
            const int callShadow = (shadow > 0 || op == kShadowCallOpcode) ? shadow + 1 : shadow;
            if (destination == c || destination == origin || (c == origin && origin != S)) {
                addFault(c, level, FaultText::EndlessLoop);
                break;
            }
            if (!m_queue.contains(destination, level + 1, callShadow)) {
                if (!push({destination, c, level + 1, callShadow})) {
                    addFault(S, level, FaultText::QueueOverflow);
                    return 1;
                }
            }
            // Kept so a later merge into this destination can tell that the path loops back to the
            // call.
            d->callsByDestination.emplace(destination, CallRecord{ctx, c});
            // A destination outside the code holds no perspective command.
            const bool toPerspective = destination >= S && destination < E
                                       && code[destination] == kPerspectiveOpcode;
            // Opcodes 0x32 and 0x75 must call a perspective command.
            if ((op == 0x32 || op == 0x75) && !toPerspective)
                addFault(c, level, FaultText::NotPerspective);
            if (op == kShadowCallOpcode && toPerspective)
                addFault(c, level, FaultText::ShadowToPerspective);
            break;
        }
        case FlowClass::Return:
            // A return at level 0 marks the path, so paths merging into it later get the same
            // fault.
            if (level < 1) {
                addFault(origin, level, FaultText::ReturnWithoutSubroutine);
                pathReturnAtZero = true;
            }
            last = c;
            c = E;
            // Level 0 keeps step 2 from taking the return for a missing one.
            level = 0;
            lastLength = 0;
            next = false;
            break;
        case FlowClass::Counted:
            if (op == kCallAsmOpcode && !d->countedSeen[size_t(c)]) {
                d->countedSeen[size_t(c)] = 1;
                ++counters.callAsmCount;
            }
            break;
        case FlowClass::Split:
            last = c;
            // A split queues the following instruction one level deeper and follows its
            // destination at the current level.
            if (!push({c + length, c, level + 1, shadow})) {
                addFault(S, level, FaultText::QueueOverflow);
                return 1;
            }
            lastTransfer = c;
            c = destination;
            next = false;
            break;
        case FlowClass::Plain:
            break;
        }
        if (!next)
            continue;

        // Step 5: shadow code rules, then the next instruction.
        if (shadow > 0 && extendedShadowTest && (op == 0x06 || op == 0x07))
            addFault(c, level, FaultText::NotInShadowCall);
        last = c;
        c += length;
    }
}

} // namespace mervak
