#include "x86_decode.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using namespace xpgate;

namespace {

std::vector<uint8_t> Bytes(const std::string& hex) {
  std::istringstream in(hex);
  std::vector<uint8_t> b;
  for (std::string h; in >> h;) b.push_back(static_cast<uint8_t>(std::stoi(h, nullptr, 16)));
  return b;
}

// Each row is one whole instruction: its length is the row's, and no shorter
// part of it decodes (the bytes would have ended inside it).
struct Row {
  const char* bytes;
  const char* needs;  // nullptr: every Pentium runs it
  const char* what;
};

void ExpectRows(const std::vector<Row>& rows) {
  for (const Row& r : rows) {
    std::vector<uint8_t> b = Bytes(r.bytes);
    Instruction ins;
    ASSERT_TRUE(DecodeX86(b.data(), b.size(), ins)) << r.what << ": " << r.bytes;
    EXPECT_EQ(ins.length, b.size()) << r.what << ": " << r.bytes;
    EXPECT_STREQ(ins.needs, r.needs) << r.what << ": " << r.bytes;
    for (size_t n = 0; n < b.size(); ++n) EXPECT_FALSE(DecodeX86(b.data(), n, ins)) << r.what << " cut to " << n;
  }
}

TEST(X86Decode, ThePentiumsOwnInstructionsNeedNothingMore) {
  ExpectRows({
      {"55", nullptr, "push"},
      {"8b 45 08", nullptr, "mov from the frame"},
      {"8b 04 24", nullptr, "SIB, no displacement"},
      {"8b 04 85 00 10 40 00", nullptr, "SIB without a base: a 4-byte displacement"},
      {"8b 84 24 00 01 00 00", nullptr, "SIB with a 4-byte displacement"},
      {"a1 00 10 40 00", nullptr, "mov from an address"},
      {"67 a1 00 10", nullptr, "mov from a 16-bit address"},
      {"66 a1 00 10 40 00", nullptr, "16-bit operand, 32-bit address"},
      {"c7 05 00 10 40 00 01 00 00 00", nullptr, "mov imm32 to an address"},
      {"66 c7 05 00 10 40 00 01 00", nullptr, "mov imm16 to an address"},
      {"c6 45 f8 2a", nullptr, "mov imm8"},
      {"81 c4 00 01 00 00", nullptr, "add imm32"},
      {"66 81 c4 00 01", nullptr, "add imm16"},
      {"6b c0 0c", nullptr, "imul imm8"},
      {"69 c0 e8 03 00 00", nullptr, "imul imm32"},
      {"f6 45 08 01", nullptr, "test takes an immediate"},
      {"f6 5d 08", nullptr, "neg of the same group takes none"},
      {"66 f7 c0 01 00", nullptr, "test imm16"},
      {"c8 10 00 00", nullptr, "enter"},
      {"9a 00 10 40 00 08 00", nullptr, "far call"},
      {"0f a4 c2 04", nullptr, "shld imm8"},
      {"f0 0f b1 0e", nullptr, "lock cmpxchg (486)"},
      {"0f c1 02", nullptr, "xadd (486)"},
      {"0f c8", nullptr, "bswap (486)"},
      {"0f a2", nullptr, "cpuid"},
      {"0f 31", nullptr, "rdtsc"},
      {"0f c7 0e", nullptr, "cmpxchg8b"},
      {"0f 0b", nullptr, "ud2 traps everywhere, as it should"},
      {"65 a1 14 00 00 00", nullptr, "segment override"},
      {"f3 a5", nullptr, "rep movs"},
      {"f3 90", nullptr, "pause runs as rep nop"},
      {"f3 c3", nullptr, "rep ret"},
      {"f3 0f bc c0", nullptr, "tzcnt runs as rep bsf, as compilers mean it"},
      {"0f bd c0", nullptr, "bsr"},
      {"8d b4 26 00 00 00 00", nullptr, "the assembler's 7-byte padding"},
      {"66 90", nullptr, "2-byte padding"},
      {"c4 45 08", nullptr, "les, not VEX: its ModRM names memory"},
      {"62 45 08", nullptr, "bound, not EVEX"},
      {"8f 45 08", nullptr, "pop to memory, not XOP"},
      {"d9 7d fe", nullptr, "fnstcw"},
      {"dd 05 00 10 40 00", nullptr, "fld from an address"},
      {"de c9", nullptr, "fmulp"},
      {"da e9", nullptr, "fucompp (387)"},
      {"df e0", nullptr, "fnstsw ax"},
      {"df 6d f8", nullptr, "fild qword"},
      {"db e3", nullptr, "fninit"},
      {"9b", nullptr, "fwait stands alone"},
      {"0f 01 10", nullptr, "lgdt"},
      {"cd 2e", nullptr, "int"},
  });
}

TEST(X86Decode, NamesWhatThePentiumLacks) {
  ExpectRows({
      {"0f 44 c2", "CMOVcc", "cmove"},
      {"0f 4f 45 f8", "CMOVcc", "cmovg from memory"},
      {"66 0f 42 c1", "CMOVcc", "16-bit cmovb"},
      {"da c1", "FCMOVcc", "fcmovb"},
      {"db d1", "FCMOVcc", "fcmovnbe"},
      {"db e9", "FCOMI/FUCOMI(P)", "fucomi"},
      {"db f1", "FCOMI/FUCOMI(P)", "fcomi"},
      {"df e9", "FCOMI/FUCOMI(P)", "fucomip"},
      {"df f1", "FCOMI/FUCOMI(P)", "fcomip"},
      {"df c0", "FFREEP", "ffreep"},
      {"db 4d f8", "FISTTP (SSE3)", "fisttp dword"},
      {"dd 4d f8", "FISTTP (SSE3)", "fisttp qword"},
      {"df 4d f8", "FISTTP (SSE3)", "fisttp word"},
      {"0f 1f 44 00 00", "long NOP", "nopl"},
      {"66 2e 0f 1f 84 00 00 00 00 00", "long NOP", "nopw with prefixes"},
      {"f3 0f 1e fb", "long NOP", "endbr32"},
      {"0f 6f c1", "MMX", "movq mm"},
      {"0f 77", "MMX", "emms"},
      {"0f ef c0", "MMX", "pxor mm"},
      {"0f 0f c1 9e", "3DNow!", "pfadd: its opcode comes last"},
      {"0f 0d 08", "3DNow!", "prefetchw"},
      {"0f 10 45 08", "SSE", "movups"},
      {"f3 0f 10 45 08", "SSE", "movss"},
      {"f2 0f 10 45 08", "SSE", "movsd"},
      {"66 0f ef c0", "SSE", "pxor xmm"},
      {"0f 18 08", "SSE", "prefetcht0"},
      {"0f ae f0", "SSE", "mfence"},
      {"0f ae 10", "SSE", "ldmxcsr"},
      {"0f ae 00", "FXSAVE", "fxsave"},
      {"0f c3 01", "SSE2", "movnti"},
      {"66 0f 38 00 c1", "SSSE3/SSE4", "pshufb"},
      {"66 0f 3a 0f c1 08", "SSSE3/SSE4", "palignr"},
      {"0f 38 f0 06", "SSSE3/SSE4", "movbe"},
      {"f3 0f b8 c0", "POPCNT", "popcnt"},
      {"f3 0f bd c0", "LZCNT", "lzcnt: not what bsr returns"},
      {"0f c7 f0", "RDRAND", "rdrand"},
      {"0f c7 f8", "RDSEED", "rdseed"},
      {"0f 34", "SYSENTER", "sysenter"},
      {"0f 33", "RDPMC", "rdpmc"},
      {"0f 05", "SYSCALL", "syscall"},
      {"0f 01 d0", "0F 01 extension", "xgetbv"},
      {"c5 f8 77", "AVX", "vzeroupper"},
      {"c5 fc 28 45 08", "AVX", "vmovaps"},
      {"c4 e2 79 18 45 08", "AVX", "vbroadcastss (0F38 map)"},
      {"c4 e3 79 04 c1 01", "AVX", "vpermilps (0F3A map, imm8)"},
      {"62 f1 7c 48 10 45 01", "AVX-512", "vmovups zmm"},
      {"62 f3 7d 48 1e c1 02", "AVX-512", "vpcmpud (imm8)"},
      {"8f e9 78 c1 c1", "XOP", "vphaddbw"},
      {"8f e8 78 c0 c1 02", "XOP", "vprotb (imm8)"},
      {"c7 f8 00 00 00 00", "RTM", "xbegin"},
      {"c6 f8 01", "RTM", "xabort"},
  });
}

TEST(X86Decode, RefusesBytesThatBeginNoInstruction) {
  for (const char* bytes : {"0f 04", "0f 0a", "0f ff", "d6", "f1", "ff ff", "fe 10", "8d c0", "c6 48 00 00",
                            "0f c7 c8", "0f b8 c0", "d9 d8", "db e0", "dd f0", "0f ae c0", "62 f0 7c 48 10 c0",
                            "8f f0 78 c0 c1", "c4 e4 79 18 c0",
                            "66 66 66 66 66 66 66 66 66 66 66 66 66 66 66 90"}) {
    std::vector<uint8_t> b = Bytes(bytes);
    b.resize(b.size() + 8, 0);  // room enough for any operands
    Instruction ins;
    EXPECT_FALSE(DecodeX86(b.data(), b.size(), ins)) << bytes << " decoded, length " << int{ins.length};
  }
}

TEST(X86Decode, FlowTargetsAndAddressFields) {
  struct Case {
    const char* bytes;
    Flow flow;
    int32_t target;
    uint8_t displacementAt, immediateAt;
  };
  const Case cases[] = {
      {"e8 10 00 00 00", Flow::kCall, 16, 0, 0},
      {"66 e8 10 00", Flow::kCall, 16, 0, 0},
      {"e9 fb ff ff ff", Flow::kJump, -5, 0, 0},
      {"eb fe", Flow::kJump, -2, 0, 0},
      {"74 02", Flow::kBranch, 2, 0, 0},
      {"0f 84 00 01 00 00", Flow::kBranch, 256, 0, 0},
      {"e3 80", Flow::kBranch, -128, 0, 0},
      {"c7 f8 08 00 00 00", Flow::kBranch, 8, 0, 0},
      {"c3", Flow::kStop, 0, 0, 0},
      {"c2 08 00", Flow::kStop, 0, 0, 0},
      {"f4", Flow::kStop, 0, 0, 0},
      {"0f 0b", Flow::kStop, 0, 0, 0},
      {"ff e0", Flow::kStop, 0, 0, 0},
      {"ff 25 00 10 40 00", Flow::kStop, 0, 2, 0},
      {"ea 00 10 40 00 08 00", Flow::kStop, 0, 0, 1},
      {"ff 15 00 10 40 00", Flow::kNext, 0, 2, 0},
      {"ff d0", Flow::kNext, 0, 0, 0},
      {"cc", Flow::kNext, 0, 0, 0},
      {"c7 05 00 10 40 00 01 00 00 00", Flow::kNext, 0, 2, 6},
      {"c7 44 24 04 00 10 40 00", Flow::kNext, 0, 0, 4},
      {"68 00 10 40 00", Flow::kNext, 0, 0, 1},
      {"a1 00 10 40 00", Flow::kNext, 0, 1, 0},
      {"64 8b 0d 00 00 00 00", Flow::kNext, 0, 3, 0},
      {"8b 84 24 00 01 00 00", Flow::kNext, 0, 3, 0},
      {"8b 44 85 f0", Flow::kNext, 0, 0, 0},
      {"66 c7 05 00 10 40 00 01 00", Flow::kNext, 0, 3, 0},
      {"67 a1 00 10", Flow::kNext, 0, 0, 0},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> b = Bytes(c.bytes);
    Instruction ins;
    ASSERT_TRUE(DecodeX86(b.data(), b.size(), ins)) << c.bytes;
    EXPECT_EQ(ins.flow, c.flow) << c.bytes;
    EXPECT_EQ(ins.target, c.target) << c.bytes;
    EXPECT_EQ(ins.displacementAt, c.displacementAt) << c.bytes;
    EXPECT_EQ(ins.immediateAt, c.immediateAt) << c.bytes;
  }
}

}  // namespace
