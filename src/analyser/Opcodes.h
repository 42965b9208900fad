#pragma once

#include <QtGlobal>

namespace mervak {

// How the scenery code flows through an instruction.
enum class FlowClass : qint8 {
    Plain = 0,
    Jump = 1,
    Branch = 2,       // conditional jump: execution may also continue after it
    Call = 3,
    Return = 4,
    Counted = 5,      // counted instructions (0x54 is "CallAsm")
    Split = 6,        // the code after it is a subroutine, the destination continues the path
    VectorJump = 7,
    ModuleJump = 8,   // a jump that needs the add-on module
};

// One known opcode.
struct OpcodeDescriptor
{
    qint8 baseLength = 0;    // negative: fixed part of a grid-sized instruction
    qint8 countOffset = 0;   // 0, or offset of a signed 16-bit element count
    qint8 elementSize = 0;   // bytes per counted element or per grid cell
    quint8 destination = 0;  // 0 none; bits 0-6 offset of the displacement, bit 7: 32-bit
    FlowClass flow = FlowClass::Plain;

    bool known() const { return baseLength != 0 || countOffset != 0; }
};

// Opcodes with a meaning of their own in the checks.
constexpr quint8 kPerspectiveOpcode = 0x76;
constexpr quint8 kShadowCallOpcode = 0x3F;
constexpr quint8 kCallAsmOpcode = 0x54;
constexpr quint8 kModuleJumpOpcode = 0x4B;

// The descriptor of an opcode (an unknown one has known() == false).
const OpcodeDescriptor &Descriptor(quint8 opcode);
// How many opcodes are known.
int KnownOpcodeCount();

// Length of the instruction at `bytes` by its descriptor, without looking at the
// opcode's high byte; 0 for an unknown opcode. Reads bytes 0 to 5.
int DescriptorLength(const uchar *bytes);
// The length used by the listing: as DescriptorLength, but 0 when the high byte of
// the opcode word is not zero. Reads bytes 0 to 5.
int InstructionLength(const uchar *bytes);
// The same over a bounded buffer: bytes past `available` count as zero.
int InstructionLength(const uchar *bytes, qsizetype available);

// The signed displacement of a flow instruction (16 or 32 bits as its descriptor says).
qint64 Displacement(const OpcodeDescriptor &d, const uchar *bytes);

} // namespace mervak
