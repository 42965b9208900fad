// The code flow check: each fault text, the special checks and how the walk ends.

#include "FlowTestSupport.h"

#include "analyser/FlowCheck.h"
#include "analyser/Opcodes.h"

#include <gtest/gtest.h>

using namespace bgltest;
namespace ft = mervak::FaultText;

namespace {

// Turns a Latin-1 fault text constant into a QString, so that it compares equal with the message
// field that faultsOf returns.
QString msg(const char *text)
{
    return QString::fromLatin1(text);
}

// One row of the table: a name for SCOPED_TRACE, the code bytes, the flags handed to faultsOf, and
// the faults expected, in the order they are reported.
struct FlowCase
{
    const char *name;
    QByteArray code;
    // Either 0 or mervak::ExtendedShadowTest in the table below; the shadow cases show that the
    // same bytes give a fault only with that flag.
    quint32 flags;
    // Each Shown is written as {offset, level, message}; RunawayRecursionIsAborted reads the same
    // fields as offset, level and message.
    QList<Shown> expected;
};

// Takes the Code by value, so a chain of builder calls on a temporary can be turned into bytes
// inside a table row.
QByteArray bytesOf(Code c)
{
    return c.bytes();
}

} // namespace

TEST(FlowCheck, FaultsOfSmallPrograms)
{
    // Worked example, third row: a call at 0 goes to 8 and a jump at 4 goes to 12, the end of the
    // code. The subroutine at 8 runs through 8 and 10 and off the end. So EndWithoutReturn is at
    // 10 and SubroutineWithoutReturn is at the calling offset 0, both at level 1.
    const QList<FlowCase> cases = {
        {"only a return at level 0 is reported at the code start",
         bytesOf(Code().ins(op::Return, 2)), 0, {{0, 0, msg(ft::ReturnWithoutSubroutine)}}},
        {"a branch to itself", bytesOf(Code().disp(op::Branch, 16, 0)), 0, {{0, 0, msg(ft::EndlessLoop)}}},
        {"a call into code that runs off the end",
         bytesOf(Code().to(op::Call, 4, 8).to(op::Jump, 4, 12).ins(op::Plain, 2).ins(op::Plain, 2)), 0,
         {{0, 1, msg(ft::SubroutineWithoutReturn)}, {10, 1, msg(ft::EndWithoutReturn)}}},
        {"a called subroutine with its return",
         bytesOf(Code().to(op::Call, 4, 8).to(op::Jump, 4, 12).ins(op::Plain, 2).ins(op::Return, 2)), 0, {}},
        {"perspective call to no perspective command",
         bytesOf(Code().to(op::PerspectiveCall, 4, 8).to(op::Jump, 4, 12).ins(op::Plain, 2).ins(op::Return, 2)),
         0, {{0, 0, msg(ft::NotPerspective)}}},
        {"perspective call (0x75) to no perspective command",
         bytesOf(Code().to(0x75, 4, 8).to(op::Jump, 4, 12).ins(op::Plain, 2).ins(op::Return, 2)), 0,
         {{0, 0, msg(ft::NotPerspective)}}},
        {"perspective call to a perspective command",
         bytesOf(Code().to(op::PerspectiveCall, 4, 8).to(op::Jump, 4, 12).ins(op::Perspective, 2).ins(op::Return, 2)),
         0, {}},
        {"perspective call out of the area",
         bytesOf(Code().disp(op::PerspectiveCall, 4, 0x4000).to(op::Jump, 4, 8)), 0,
         {{0, 0, msg(ft::NotPerspective)}}},
        {"shadow call to a perspective command",
         bytesOf(Code().to(op::ShadowCall, 4, 8).to(op::Jump, 4, 12).ins(op::Perspective, 2).ins(op::Return, 2)),
         0, {{0, 0, msg(ft::ShadowToPerspective)}}},
        {"0x06 in shadow code, extended test on",
         bytesOf(Code().to(op::ShadowCall, 4, 8).to(op::Jump, 4, 18).ins(op::Plain8, 8).ins(op::Return, 2)),
         mervak::ExtendedShadowTest, {{8, 1, msg(ft::NotInShadowCall)}}},
        {"0x07 in shadow code called from shadow code, extended test on",
         bytesOf(Code().to(op::ShadowCall, 4, 8).to(op::Jump, 4, 24).to(op::Call, 4, 14).ins(op::Return, 2)
                     .ins(0x07, 8).ins(op::Return, 2)),
         mervak::ExtendedShadowTest, {{14, 2, msg(ft::NotInShadowCall)}}},
        {"0x06 in shadow code, extended test off",
         bytesOf(Code().to(op::ShadowCall, 4, 8).to(op::Jump, 4, 18).ins(op::Plain8, 8).ins(op::Return, 2)), 0, {}},
        {"0x06 outside shadow code",
         bytesOf(Code().to(op::Call, 4, 8).to(op::Jump, 4, 18).ins(op::Plain8, 8).ins(op::Return, 2)),
         mervak::ExtendedShadowTest, {}},
        {"a vector jump with three zero words is reported and followed",
         bytesOf(Code().to(op::VectorJump, 14, 18).ins(op::Plain, 2).ins(op::Plain, 2).disp(op::Branch, 16, 0)), 0,
         {{0, 0, msg(ft::IllegalVector)}, {18, 0, msg(ft::EndlessLoop)}}},
        {"a vector jump with a vector",
         bytesOf(Code().raw(QByteArray("\x25\x00\x10\x00\x00\x00\x01\x00\x00\x00\x00\x00\x00\x00", 14))
                     .ins(op::Plain, 2)),
         0, {}},
        {"a branch to the end of the area is legal", bytesOf(Code().to(op::Branch, 16, 16)), 0, {}},
        {"a branch beyond the end", bytesOf(Code().ins(op::Plain, 2).to(op::Branch, 16, 20)), 0,
         {{2, 0, msg(ft::IllegalDestination)}}},
        {"a branch before the code", bytesOf(Code().ins(op::Plain, 2).to(op::Branch, 16, -4)), 0,
         {{2, 0, msg(ft::IllegalDestination)}}},
        {"an instruction running past the end", bytesOf(Code().ins(op::Plain, 2).raw(QByteArray("\x06\x00\x00\x00", 4))), 0,
         {{0, 0, msg(ft::IllegalDestination)}}},
        {"an unknown opcode", bytesOf(Code().ins(op::Plain, 2).ins(0x01, 2)), 0,
         {{2, 0, msg(ft::UnknownInstruction)}}},
        {"a jump to itself", bytesOf(Code().disp(op::Jump, 4, 0)), 0, {{0, 0, msg(ft::EndlessLoop)}}},
        {"a circle of jumps is reported at the jump that closes it",
         bytesOf(Code().to(op::Jump, 4, 4).to(op::Jump, 4, 0)), 0, {{4, 0, msg(ft::EndlessLoop)}}},
        {"a circle of 32-bit jumps", bytesOf(Code().to32(op::Jump32, 6, 6).to32(op::Jump32, 6, 0)), 0,
         {{6, 0, msg(ft::EndlessLoop)}}},
        {"a backward branch", bytesOf(Code().ins(op::Plain, 2).ins(op::Plain, 2).to(op::Branch, 16, 2)), 0,
         {{4, 0, msg(ft::EndlessLoop)}}},
        {"a jump back to a branch whose destination waits",
         bytesOf(Code().to(op::Branch, 16, 20).to(op::Jump, 4, 0).ins(op::Plain, 2)), 0,
         {{16, 0, msg(ft::EndlessLoop)}}},
        {"interlocking branches",
         bytesOf(Code().ins(op::Plain, 2).ins(op::Plain, 2).to(op::Branch, 16, 0).to(op::Branch, 16, 2)), 0,
         {{4, 0, msg(ft::EndlessLoop)}, {20, 0, msg(ft::EndlessLoop)}}},
        {"a call to itself", bytesOf(Code().disp(op::Call, 4, 0)), 0, {{0, 0, msg(ft::EndlessLoop)}}},
        {"a subroutine calling its caller",
         bytesOf(Code().to(op::Call, 4, 8).to(op::Jump, 4, 20).to(op::Call, 4, 14).ins(op::Return, 2)
                     .to(op::Call, 4, 8).ins(op::Return, 2)),
         0, {{14, 2, msg(ft::EndlessLoop)}}},
        {"a subroutine that falls back onto its own call",
         bytesOf(Code().ins(op::Plain, 2).ins(op::Plain, 2).to(op::Call, 4, 2).ins(op::Return, 2)), 0,
         {{0, 0, msg(ft::ReturnWithoutSubroutine)}, {4, 1, msg(ft::EndlessLoop)}}},
        {"a call to the start of its own path",
         bytesOf(Code().ins(op::Plain, 2).to(op::Call, 4, 0).ins(op::Return, 2)), 0,
         {{0, 0, msg(ft::ReturnWithoutSubroutine)}, {2, 0, msg(ft::EndlessLoop)}}},
        {"the 32-bit call", bytesOf(Code().to32(op::Call32, 6, 10).to(op::Jump, 4, 12).ins(op::Return, 2)), 0, {}},
        {"a split: the code after it is a subroutine",
         bytesOf(Code().to(op::Split, 4, 6).ins(op::Return, 2).ins(op::Plain, 2)), 0, {}},
        {"a split whose subroutine has no return",
         bytesOf(Code().to(op::Split, 4, 6).ins(op::Plain, 2).ins(op::Plain, 2)), 0,
         {{0, 1, msg(ft::SubroutineWithoutReturn)}, {6, 1, msg(ft::EndWithoutReturn)}}},
        {"a far 32-bit jump", bytesOf(Code().ins(op::Plain, 2).disp(op::Jump32, 6, 0x7FFFFFFF, true)), 0,
         {{2, 0, msg(ft::IllegalDestination)}}},
        {"a far 32-bit jump backwards",
         bytesOf(Code().ins(op::Plain, 2).disp(op::Jump32, 6, qint32(0x80000000), true)), 0,
         {{2, 0, msg(ft::IllegalDestination)}}},
        {"a far 32-bit call", bytesOf(Code().disp(op::Call32, 6, qint32(0x80000000), true).ins(op::Plain, 2)), 0,
         {{0, 1, msg(ft::IllegalDestination)}}},
        {"an instruction of negative length",
         bytesOf(Code().ins(op::Plain, 2).raw(QByteArray("\x27\x00\x9C\xFF", 4)).ins(op::Plain, 10)), 0,
         {{2, 0, msg(ft::UnknownInstruction)}}},
        {"a return reached from a branch at level 0 is reported at the branch",
         bytesOf(Code().to(op::Branch, 16, 20).to(op::Jump, 4, 22).ins(op::Return, 2)), 0,
         {{0, 0, msg(ft::ReturnWithoutSubroutine)}}},
    };
    // Every row runs even after an earlier row fails; the trace names the failing row.
    for (const FlowCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The whole list is compared, so a missing fault, an extra fault or a different order each
        // fail the row.
        EXPECT_EQ(faultsOf(c.code, c.flags), c.expected);
    }
}

// Mutual calls never return, so each round of A, B and C adds three levels until the walk gives up
// with a single EndlessRecursion fault.
TEST(FlowCheck, RunawayRecursionIsAborted)
{
    // A calls B, B calls C, C calls A: each round is one level deeper.
    Code c;
    // The entry calls A and then jumps to 26, the end of the code: 8 bytes of entry plus three
    // subroutines of 6 bytes each.
    c.to(op::Call, 4, 8).to(op::Jump, 4, 26);
    c.to(op::Call, 4, 14).ins(op::Return, 2);  // A at 8
    c.to(op::Call, 4, 20).ins(op::Return, 2);  // B at 14
    c.to(op::Call, 4, 8).ins(op::Return, 2);   // C at 20
    const QList<Shown> faults = faultsOf(c.bytes());
    ASSERT_EQ(faults.size(), 1);
    EXPECT_EQ(faults[0].message, msg(ft::EndlessRecursion));
    // The fault is recorded at the level where the walk stops, and the summary reports the same
    // 256 as the maximum level.
    EXPECT_EQ(faults[0].level, 256);
    const QStringList report = reportOfCode(c.bytes());
    // Only one queued path was ever waiting, so the queue peak is 1.
    EXPECT_TRUE(report.contains(QStringLiteral("Error count 1   Max subroutine level 256  Qmax = 1")));
}

// The self-branch at 0 is 16 bytes long and the return follows at 16; only one fault is kept per
// offset, and the first one found wins.
TEST(FlowCheck, SecondFaultAtAnOffsetIsNotRecorded)
{
    // The branch at 0 loops; the return at level 0 would be reported at 0 as well.
    const QList<Shown> faults = faultsOf(Code().disp(op::Branch, 16, 0).ins(op::Return, 2).bytes());
    // The extra parentheses keep the braced list from being split into macro arguments.
    EXPECT_EQ(faults, (QList<Shown>{{0, 0, msg(ft::EndlessLoop)}}));
}

TEST(FlowCheck, FiftyFaultsAtMost)
{
    Code c;
    // Sixty self-branches of 16 bytes each at 0, 16, 32 and so on; each one would be its own
    // EndlessLoop fault.
    for (int i = 0; i < 60; ++i)
        c.disp(op::Branch, 16, 0);
    const QList<Shown> faults = faultsOf(c.bytes());
    // Recording stops after 50 faults, so the last one kept is the 50th branch, at 49 × 16 = 784.
    ASSERT_EQ(faults.size(), 50);
    EXPECT_EQ(faults.last().offset, 49 * 16);
}

TEST(FlowCheck, QueueOverflowEndsTheArea)
{
    // 5000 calls to different returns: the 5000th entry does not fit.
    Code c;
    const int calls = 5000;
    // The 5000 four-byte calls fill 20000 bytes and the jump adds 4, so the returns start at
    // 20004, and return i sits at 20004 + 2i.
    const int table = calls * 4 + 4;
    for (int i = 0; i < calls; ++i)
        c.to(op::Call, 4, table + 2 * i);
    // Jumps to 20004 + 10000 = 30004, just past the last return, which is the end of the code.
    c.to(op::Jump, 4, table + 2 * calls);
    for (int i = 0; i < calls; ++i)
        c.ins(op::Return, 2);
    const QStringList report = reportOfCode(c.bytes());
    const QString joined = report.join(QLatin1Char('\n'));
    EXPECT_TRUE(joined.contains(QStringLiteral("queue overflow"))) << joined.left(400).toStdString();
    // mid(8) drops the first eight characters of the formatted line, so only its remainder is
    // matched.
    EXPECT_TRUE(joined.contains(faultLine(0x8A, 0x0C, 0, ft::QueueOverflow).mid(8)));
    // The queue holds at most 4999 entries (see WorkQueue below), so the overflow is the single
    // error and Qmax is reported at that peak.
    EXPECT_TRUE(report.contains(QStringLiteral("Error count 1   Max subroutine level 0  Qmax = 4999")));
}

TEST(FlowCheck, CountedCallsAndModuleJumps)
{
    Code c;
    // The 6-byte CallAsm at 0 is followed by the 8-byte ModuleJump at 6, whose destination 14 is
    // the end of the code.
    c.ins(op::CallAsm, 6).to(op::ModuleJump, 8, 14);
    const QStringList report = reportOfCode(c.bytes());
    EXPECT_TRUE(report.contains(QStringLiteral("Number of CallAsm()'s: 1")));
    // The count in parentheses is the number of module jumps seen, here one.
    EXPECT_TRUE(report.contains(QStringLiteral("Attention: \"TALMIRO.FSO\" is required (1)")));
}

TEST(FlowCheck, ManyBranchesIntoOneTailAreCheckedOnce)
{
    // 2000 forward branches over a long tail: every path joins the first one.
    Code c;
    for (int i = 0; i < 2000; ++i)
        c.to(op::Branch, 16, c.here() + 16);
    // The shared tail is 20000 two-byte instructions, 40000 bytes, that every one of the 2000
    // paths reaches.
    for (int i = 0; i < 20000; ++i)
        c.ins(op::Plain, 2);
    EXPECT_TRUE(faultsOf(c.bytes()).isEmpty());
}

TEST(WorkQueue, FirstInFirstOutAndFullAt4999)
{
    // A fixed-size queue of path entries: push fails rather than grows when it is full.
    mervak::WorkQueue q;
    // The first field of each entry is its start offset; 4999 pushes all fit.
    for (int i = 0; i < 4999; ++i)
        ASSERT_TRUE(q.push({i, 0, 0, 0}));
    // The 5000th push is refused, which is the limit QueueOverflowEndsTheArea runs into.
    EXPECT_FALSE(q.push({9999, 0, 0, 0}));
    EXPECT_TRUE(q.contains(17, 0, 0));
    // contains matches on more than the start: the same start with a different second value is not
    // found.
    EXPECT_FALSE(q.contains(17, 1, 0));
    mervak::PathEntry e;
    ASSERT_TRUE(q.pop(e));
    EXPECT_EQ(e.start, 0);
    // A popped entry is no longer found by contains.
    EXPECT_FALSE(q.contains(0, 0, 0));
    // Wrapping round the array keeps the order.
    for (int round = 0; round < 3; ++round) {
        // Each push and pop in turn moves both ends one slot past the array's end, and the entries
        // still come out as 1, 2, 3.
        ASSERT_TRUE(q.push({100000 + round, 0, 0, 0}));
        ASSERT_TRUE(q.pop(e));
        EXPECT_EQ(e.start, 1 + round);
    }
    // maxCount keeps the peak number of entries, not the current number.
    EXPECT_EQ(q.maxCount(), 4999);
}

TEST(Opcodes, TableAndLengths)
{
    // The opcode table has 138 entries; any other first byte has length 0.
    EXPECT_EQ(mervak::KnownOpcodeCount(), 138);
    struct LengthCase
    {
        std::vector<uchar> bytes;
        int length;
    };
    // Each row holds the first six bytes of an instruction and the length that InstructionLength
    // should return for them.
    const LengthCase cases[] = {
        {{0x02, 0, 0, 0, 0, 0}, 2},
        {{0x44, 0, 0, 0, 0, 0}, 64},
        {{0x43, 0, 3, 0, 0, 0}, 4},        // 0 + 3 x 1, rounded up to even
        {{0x90, 0, 2, 0, 0, 0}, 18},       // 15 + 2 = 17 -> 18
        {{0x27, 0, 5, 0, 0, 0}, 24},       // 14 + 5 x 2
        {{0x1D, 0, 1, 0, 0, 0}, 18},
        {{0x20, 0, 2, 0, 0, 0}, 26},       // 14 + 2 x 6
        {{0x7B, 0, 1, 0, 0, 0}, 22},
        {{0x62, 0, 0, 0, 3, 0}, 12},       // 6 + 3 x 2 (count at 4)
        {{0x70, 0, 0, 0, 2, 0}, 14},
        {{0x1A, 0, 0, 0, 1, 0}, 12},
        {{0x29, 0, 0, 0, 1, 0}, 18},
        {{0x15, 0, 1, 0, 2, 0}, 18 + 2 * 3 * 4},
        {{0x9A, 0, 0, 0, 0, 0}, 26},
        {{0xA3, 0, 255, 0, 255, 0}, 88 + 256 * 256 * 2},
        {{0x01, 0, 0, 0, 0, 0}, 0},        // unknown
        {{0x02, 1, 0, 0, 0, 0}, 0},        // high byte set
    };
    for (const LengthCase &c : cases) {
        SCOPED_TRACE(c.bytes[0]);
        EXPECT_EQ(mervak::InstructionLength(c.bytes.data()), c.length);
    }
    // The bounded form reads missing bytes as zero.
    const uchar shortCounted[] = {0x27, 0x00};
    // With only two bytes available the count reads as zero, giving the 14-byte base that the 0x27
    // row above adds 5 × 2 to.
    EXPECT_EQ(mervak::InstructionLength(shortCounted, 2), 14);
    // Flow classes from the table.
    EXPECT_EQ(mervak::Descriptor(0x88).flow, mervak::FlowClass::Jump);
    EXPECT_EQ(mervak::Descriptor(0x88).destination, 0x82);
    EXPECT_EQ(mervak::Descriptor(0x64).flow, mervak::FlowClass::Jump);
    EXPECT_EQ(mervak::Descriptor(0x83).flow, mervak::FlowClass::Branch);
    EXPECT_EQ(mervak::Descriptor(0x8B).flow, mervak::FlowClass::Call);
    EXPECT_EQ(mervak::Descriptor(0x8C).flow, mervak::FlowClass::Counted);
}
