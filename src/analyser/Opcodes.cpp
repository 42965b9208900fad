/*
 * Builds one 256-entry descriptor table on first use and answers every query from it. Instruction
 * lengths come from the descriptor plus bytes read from the instruction itself, and flow targets
 * come from a displacement at the offset the descriptor names. The fixed and counted rows give
 * lengths, and the flow rows give the flow class and where the destination lies. Only a length row
 * makes an opcode known.
 */
#include "Opcodes.h"

#include <array>
#include <cstring>
#include <initializer_list>

namespace mervak {

namespace {

struct FixedRow
{
    int length;
    std::initializer_list<int> opcodes;
};

// Instructions of fixed length.
const FixedRow kFixedLengths[] = {
    {2, {0x02, 0x05, 0x08, 0x09, 0x0C, 0x22, 0x38, 0x76, 0x7D, 0x7F}},
    {4, {0x0D, 0x0F, 0x10, 0x12, 0x13, 0x14, 0x17, 0x1E, 0x1F, 0x23, 0x30, 0x32, 0x3F, 0x40,
         0x48, 0x50, 0x51, 0x52, 0x53, 0x56, 0x5A, 0x5B, 0x5E, 0x65, 0x66, 0x67, 0x71, 0x75,
         0x80, 0x81, 0x87, 0x8E, 0x92, 0x93, 0x99, 0xA5}},
    {6, {0x16, 0x26, 0x2B, 0x2D, 0x2E, 0x3B, 0x41, 0x54, 0x61, 0x74, 0x7E, 0x88, 0x89, 0x8A,
         0x8C, 0x8F, 0x96}},
    {8, {0x06, 0x07, 0x37, 0x39, 0x4B, 0x5D, 0x5F, 0x68, 0x6A, 0x6C, 0x6D, 0x6F, 0x84, 0x8B}},
    {10, {0x0A, 0x0B, 0x0E, 0x24, 0x28, 0x33, 0x34, 0x55, 0x57, 0x69, 0x6B, 0x6E, 0x95, 0xA1}},
    {12, {0x11, 0x3A, 0x4A, 0x83, 0xA8}},
    {14, {0x25}},
    {16, {0x19, 0x1C, 0x35, 0x45, 0x4C, 0x73}},
    {18, {0x31, 0x49, 0x58, 0x63}},
    {20, {0x72, 0x82, 0x9E}},
    {22, {0x1B, 0x21, 0x46, 0x98}},
    {24, {0x18, 0x3D}},
    {28, {0x3C}},
    {32, {0x2F, 0x77}},
    {64, {0x44}},
};

struct CountedRow
{
    int base, countOffset, elementSize;
    std::initializer_list<int> opcodes;
};

// Instructions whose length is a base plus a signed 16-bit count of elements
// (rounded up to even), and grid-sized ones (negative base: |base| +
// (byte 2 + 1) x (byte 4 + 1) x element size).
const CountedRow kCountedLengths[] = {
    {0, 2, 1, {0x43}},
    {15, 2, 1, {0x90}},
    {14, 2, 2, {0x27, 0x2A, 0x3E}},
    {16, 2, 2, {0x1D}},
    {14, 2, 6, {0x20, 0x7A}},
    {16, 2, 6, {0x60, 0x7B}},
    {6, 4, 2, {0x62, 0x64}},
    {6, 4, 4, {0x70}},
    {6, 4, 6, {0x1A}},
    {6, 4, 12, {0x29}},
    {-18, 0, 4, {0x15}},
    {-24, 0, 2, {0x9A}},
    {-88, 0, 2, {0xA3}},
};

constexpr quint8 kDisp16 = 2;        // 16-bit displacement at offset 2
constexpr quint8 kDisp32 = 2 | 0x80; // 32-bit displacement at offset 2

struct FlowRow
{
    FlowClass flow;
    quint8 destination;
    std::initializer_list<int> opcodes;
};

const FlowRow kFlowClasses[] = {
    {FlowClass::Jump, kDisp16, {0x0D, 0x64, 0x96, 0x98}},
    {FlowClass::Jump, kDisp32, {0x88}},
    {FlowClass::Branch, kDisp16, {0x1B, 0x1C, 0x21, 0x24, 0x2F, 0x34, 0x39, 0x3A, 0x3C, 0x4C,
                                  0x5F, 0x62, 0x6D, 0x70, 0x73, 0x77, 0x83}},
    {FlowClass::Call, kDisp16, {0x23, 0x32, 0x33, 0x3B, 0x3F, 0x41, 0x46, 0x4A, 0x5A, 0x74,
                                0x75, 0x95}},
    {FlowClass::Call, kDisp32, {0x2B, 0x8A, 0x8B}},
    {FlowClass::Return, 0, {0x22}},
    {FlowClass::Counted, 0, {0x54, 0x8C}},
    {FlowClass::Split, kDisp16, {0x56}},
    {FlowClass::VectorJump, kDisp16, {0x25}},
    {FlowClass::ModuleJump, kDisp16, {0x4B}},
};

struct Table
{
    std::array<OpcodeDescriptor, 256> entries{};
    int known = 0;

    Table()
    {
        for (const FixedRow &row : kFixedLengths)
            for (int op : row.opcodes)
                entries[size_t(op)].baseLength = qint8(row.length);
        // Counted rows run after the fixed rows, so for an opcode in both lists the counted base,
        // count offset and element size are the ones kept.
        for (const CountedRow &row : kCountedLengths)
            for (int op : row.opcodes) {
                entries[size_t(op)].baseLength = qint8(row.base);
                entries[size_t(op)].countOffset = qint8(row.countOffset);
                entries[size_t(op)].elementSize = qint8(row.elementSize);
            }
        // Flow rows set only the flow class and destination; they never change baseLength or
        // countOffset, so they do not make an opcode known.
        for (const FlowRow &row : kFlowClasses)
            for (int op : row.opcodes) {
                entries[size_t(op)].flow = row.flow;
                entries[size_t(op)].destination = row.destination;
            }
        for (const OpcodeDescriptor &d : entries)
            known += d.known() ? 1 : 0;
    }
};

const Table &table()
{
    // A function-local static is built once, at the first call, and the language makes that first
    // construction thread-safe.
    static const Table t;
    return t;
}

// Reads a little-endian 16-bit value and reinterprets it as signed, so the bytes FF FF give -1.
qint16 readInt16(const uchar *p)
{
    return qint16(quint16(p[0] | (p[1] << 8)));
}

} // namespace

const OpcodeDescriptor &Descriptor(quint8 opcode)
{
    return table().entries[opcode];
}

int KnownOpcodeCount()
{
    return table().known;
}

int DescriptorLength(const uchar *bytes)
{
    const OpcodeDescriptor &d = Descriptor(bytes[0]);
    if (!d.known())
        return 0;
    int length = d.baseLength;
    // Grid-sized: for 0x15 (base -18, element size 4) with byte 2 = 1 and byte 4 = 2, the length
    // is 18 + 2 x 4 x 3 = 42.
    if (length < 0)
        length = -length + (bytes[2] + 1) * d.elementSize * (bytes[4] + 1);
    // Counted: 0x90 (base 15, element size 1) with a count of 2 at bytes 2-3 gives 17, which is
    // rounded up to 18; a negative count shortens the instruction.
    if (d.countOffset != 0) {
        length += readInt16(bytes + d.countOffset) * d.elementSize;
        if (length & 1)
            ++length;
    }
    return length;
}

int InstructionLength(const uchar *bytes)
{
    // Only the low byte indexes the table, so without this test the word 0x0122 would be measured
    // as opcode 0x22.
    if (bytes[1] != 0)
        return 0;
    return DescriptorLength(bytes);
}

int InstructionLength(const uchar *bytes, qsizetype available)
{
    // Copies at most six bytes into a zeroed buffer, so DescriptorLength, which reads up to byte 5
    // (a count at offset 4 spans bytes 4-5), never reads past `available`.
    uchar local[6] = {};
    if (available > 0)
        std::memcpy(local, bytes, size_t(available < 6 ? available : 6));
    return InstructionLength(local);
}

qint64 Displacement(const OpcodeDescriptor &d, const uchar *bytes)
{
    // Bits 0-6 give the offset; kDisp32 also sets bit 7, so for 0x88 the four bytes from offset 2
    // are read as a signed 32-bit value.
    const uchar *p = bytes + (d.destination & 0x7F);
    if (d.destination & 0x80)
        return qint32(quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24));
    return readInt16(p);
}

} // namespace mervak
