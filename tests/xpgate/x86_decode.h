// A decoder of 32-bit x86 instructions for the XP gate: the length of each
// instruction, where it sends control, and the processor feature it needs
// beyond the Pentium's (i586) instruction set. It knows every instruction of
// the Pentium and the later ones that compilers and runtime libraries emit
// (CMOVcc, the P6 x87 compares and moves, MMX, 3DNow!, SSE to SSE4, VEX,
// EVEX and XOP encodings); bytes that begin no instruction it knows are
// refused, so a scan that lost its way among data shows itself.
#pragma once
#include <cstddef>
#include <cstdint>

namespace xpgate {

// Where control goes after an instruction.
enum class Flow : uint8_t {
  kNext,    // on to the next instruction (an indirect call too)
  kJump,    // to `target` only
  kBranch,  // to `target` or on
  kCall,    // to `target`, then on
  kStop,    // nowhere the gate can follow: a return, an indirect jump, a trap
};

struct Instruction {
  uint8_t length = 0;
  // The feature beyond the Pentium's instruction set that the instruction
  // needs ("CMOVcc", "SSE", ...), or nullptr for one every Pentium runs.
  const char* needs = nullptr;
  Flow flow = Flow::kNext;
  int32_t target = 0;  // of a direct jump, branch or call: relative to the instruction's end
  // The offsets of the instruction's 4-byte fields that may hold an absolute
  // address (its displacement, its immediate), 0 where it has none.
  uint8_t displacementAt = 0, immediateAt = 0;
};

// Decodes the instruction at `bytes` (at most `size` of them readable).
// False when they begin no instruction the decoder knows, or end inside one.
bool DecodeX86(const uint8_t* bytes, size_t size, Instruction& out);

}  // namespace xpgate
