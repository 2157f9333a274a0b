#include "x86_decode.h"

namespace xpgate {
namespace {

// What follows an opcode byte.
enum : uint8_t {
  kModrm = 1 << 0,
  kImm8 = 1 << 1,
  kImmZ = 1 << 2,    // 4 bytes, 2 after the operand-size prefix
  kImm16 = 1 << 3,
  kRel8 = 1 << 4,
  kRelZ = 1 << 5,    // 4 bytes, 2 after the operand-size prefix
  kOwnCase = 1 << 6,  // read by a case of its own
  kUndefined = 1 << 7,
};

struct Maps {
  uint8_t one[256] = {};
  uint8_t two[256] = {};  // after 0F

  Maps() {
    auto set = [](uint8_t* map, int from, int to, uint8_t f) {
      for (int op = from; op <= to; ++op) map[op] = f;
    };
    // One byte. 00-3F: eight arithmetic rows (r/m forms, AL,ib and eAX,iz),
    // with the segment pushes, prefixes and decimal adjusts between them.
    for (int op = 0; op < 0x40; ++op) {
      int low = op & 7;
      one[op] = low < 4 ? kModrm : low == 4 ? kImm8 : low == 5 ? kImmZ : 0;
    }
    set(one, 0x62, 0x62, kModrm | kOwnCase);  // BOUND, or EVEX
    set(one, 0x63, 0x63, kModrm);
    set(one, 0x68, 0x68, kImmZ);
    set(one, 0x69, 0x69, kModrm | kImmZ);
    set(one, 0x6a, 0x6a, kImm8);
    set(one, 0x6b, 0x6b, kModrm | kImm8);
    set(one, 0x70, 0x7f, kRel8);
    set(one, 0x80, 0x80, kModrm | kImm8);
    set(one, 0x81, 0x81, kModrm | kImmZ);
    set(one, 0x82, 0x83, kModrm | kImm8);
    set(one, 0x84, 0x8e, kModrm);
    set(one, 0x8f, 0x8f, kOwnCase);  // POP r/m, or XOP
    set(one, 0x9a, 0x9a, kOwnCase);  // far call
    set(one, 0xa0, 0xa3, kOwnCase);  // moves to and from an address
    set(one, 0xa8, 0xa8, kImm8);
    set(one, 0xa9, 0xa9, kImmZ);
    set(one, 0xb0, 0xb7, kImm8);
    set(one, 0xb8, 0xbf, kImmZ);
    set(one, 0xc0, 0xc1, kModrm | kImm8);
    set(one, 0xc2, 0xc2, kImm16);
    set(one, 0xc4, 0xc5, kOwnCase);  // LES, LDS, or VEX
    set(one, 0xc6, 0xc7, kModrm | kOwnCase);
    set(one, 0xc8, 0xc8, kOwnCase);  // ENTER iw, ib
    set(one, 0xca, 0xca, kImm16);
    set(one, 0xcd, 0xcd, kImm8);
    set(one, 0xd0, 0xd3, kModrm);
    set(one, 0xd4, 0xd5, kImm8);
    set(one, 0xd6, 0xd6, kUndefined);
    set(one, 0xd8, 0xdf, kModrm | kOwnCase);  // x87
    set(one, 0xe0, 0xe3, kRel8);
    set(one, 0xe4, 0xe7, kImm8);
    set(one, 0xe8, 0xe9, kRelZ);
    set(one, 0xea, 0xea, kOwnCase);  // far jump
    set(one, 0xeb, 0xeb, kRel8);
    set(one, 0xf1, 0xf1, kUndefined);
    set(one, 0xf6, 0xf7, kModrm | kOwnCase);
    set(one, 0xfe, 0xff, kModrm | kOwnCase);

    // Two bytes, 0F xx.
    set(two, 0x00, 0x03, kModrm);
    set(two, 0x04, 0x04, kUndefined);
    set(two, 0x0a, 0x0a, kUndefined);
    set(two, 0x0c, 0x0c, kUndefined);
    set(two, 0x0d, 0x0d, kModrm);
    set(two, 0x0f, 0x0f, kModrm | kImm8);  // 3DNow!: its opcode comes last
    set(two, 0x10, 0x23, kModrm);
    set(two, 0x24, 0x27, kUndefined);
    set(two, 0x28, 0x2f, kModrm);
    set(two, 0x36, 0x36, kUndefined);
    set(two, 0x38, 0x38, kOwnCase);
    set(two, 0x39, 0x39, kUndefined);
    set(two, 0x3a, 0x3a, kOwnCase);
    set(two, 0x3b, 0x3f, kUndefined);
    set(two, 0x40, 0x6f, kModrm);
    set(two, 0x70, 0x73, kModrm | kImm8);
    set(two, 0x74, 0x76, kModrm);
    set(two, 0x78, 0x79, kModrm);
    set(two, 0x7a, 0x7b, kUndefined);
    set(two, 0x7c, 0x7f, kModrm);
    set(two, 0x80, 0x8f, kRelZ);
    set(two, 0x90, 0x9f, kModrm);
    set(two, 0xa3, 0xa3, kModrm);
    set(two, 0xa4, 0xa4, kModrm | kImm8);
    set(two, 0xa5, 0xa5, kModrm);
    set(two, 0xa6, 0xa7, kUndefined);
    set(two, 0xab, 0xab, kModrm);
    set(two, 0xac, 0xac, kModrm | kImm8);
    set(two, 0xad, 0xb8, kModrm);
    set(two, 0xb9, 0xb9, kUndefined);
    set(two, 0xba, 0xba, kModrm | kImm8);
    set(two, 0xbb, 0xc1, kModrm);
    set(two, 0xc2, 0xc2, kModrm | kImm8);
    set(two, 0xc3, 0xc3, kModrm);
    set(two, 0xc4, 0xc6, kModrm | kImm8);
    set(two, 0xc7, 0xc7, kModrm);
    set(two, 0xd0, 0xfe, kModrm);
    set(two, 0xff, 0xff, kUndefined);
  }
};

const Maps& Map() {
  static const Maps maps;
  return maps;
}

struct Prefixes {
  bool operand16 = false, address16 = false, rep = false, repne = false;
};

// Reads an opcode's operands one field after another, never past `size`.
class Operands {
 public:
  Operands(const uint8_t* p, size_t size, size_t at, const Prefixes& px, Instruction& out)
      : p_(p), size_(size), at_(at), px_(px), out_(out) {}

  size_t at() const { return at_; }
  bool More(size_t n) const { return at_ <= size_ && n <= size_ - at_; }
  uint8_t Peek() const { return p_[at_]; }
  uint8_t Byte() { return p_[at_++]; }

  // A ModRM byte and the SIB byte and displacement it asks for.
  bool Modrm() {
    if (!More(1)) return false;
    modrm_ = p_[at_];
    int mod = modrm_ >> 6, rm = modrm_ & 7;
    size_t n = 1, disp32 = 0;
    if (mod == 3) {
    } else if (px_.address16) {
      n += mod == 1 ? 1 : (mod == 2 || (mod == 0 && rm == 6)) ? 2 : 0;
    } else {
      if (rm == 4) {
        if (!More(2)) return false;
        n = 2;
        if (mod == 0 && (p_[at_ + 1] & 7) == 5) disp32 = n;
      } else if (mod == 0 && rm == 5) {
        disp32 = n;
      }
      if (mod == 2) disp32 = n;
      n += disp32 ? 4 : mod == 1 ? 1 : 0;
    }
    if (!More(n)) return false;
    if (disp32) out_.displacementAt = static_cast<uint8_t>(at_ + disp32);
    at_ += n;
    return true;
  }
  uint8_t modrm() const { return modrm_; }
  int mod() const { return modrm_ >> 6; }
  int reg() const { return (modrm_ >> 3) & 7; }

  bool Immediate(size_t n) {
    if (!More(n)) return false;
    if (n == 4) out_.immediateAt = static_cast<uint8_t>(at_);
    at_ += n;
    return true;
  }
  bool ImmediateZ() { return Immediate(px_.operand16 ? 2 : 4); }
  bool Relative(size_t n) {
    if (!More(n)) return false;
    int32_t v = n == 1 ? static_cast<int8_t>(p_[at_])
                : n == 2 ? static_cast<int16_t>(p_[at_] | p_[at_ + 1] << 8)
                         : static_cast<int32_t>(p_[at_] | p_[at_ + 1] << 8 | p_[at_ + 2] << 16 |
                                                static_cast<uint32_t>(p_[at_ + 3]) << 24);
    out_.target = v;
    at_ += n;
    return true;
  }
  bool RelativeZ() { return Relative(px_.operand16 ? 2 : 4); }

 private:
  const uint8_t* p_;
  size_t size_, at_;
  const Prefixes& px_;
  Instruction& out_;
  uint8_t modrm_ = 0;
};

// The x87 escapes D8-DF: false for an encoding that no processor defines
// (or that only the 8087 and 80287 knew).
bool X87(uint8_t op, const Operands& o, const char*& needs) {
  int reg = o.reg();
  uint8_t r = o.modrm();
  if (o.mod() != 3) {
    if ((op == 0xdb || op == 0xdd || op == 0xdf) && reg == 1) needs = "FISTTP (SSE3)";
    switch (op) {
      case 0xd9: return reg != 1;
      case 0xdb: return reg != 4 && reg != 6;
      case 0xdd: return reg != 5;
      default: return true;
    }
  }
  switch (op) {
    case 0xd8: return true;
    case 0xd9: return r <= 0xd0 || r == 0xe0 || r == 0xe1 || r == 0xe4 || r == 0xe5 || (r >= 0xe8 && r <= 0xee) ||
                      r >= 0xf0;
    case 0xda:
      if (r < 0xe0) needs = "FCMOVcc";
      return r < 0xe0 || r == 0xe9;
    case 0xdb:
      if (r < 0xe0) needs = "FCMOVcc";
      if (r >= 0xe8 && r < 0xf8) needs = "FCOMI/FUCOMI(P)";
      return r < 0xe0 || r == 0xe2 || r == 0xe3 || (r >= 0xe8 && r < 0xf8);
    case 0xdc: return r < 0xd0 || r >= 0xe0;
    case 0xdd: return r < 0xc8 || (r >= 0xd0 && r < 0xf0);
    case 0xde: return r < 0xd0 || r == 0xd9 || r >= 0xe0;
    default:  // DF
      if (r < 0xc8) needs = "FFREEP";
      if (r >= 0xe8 && r < 0xf8) needs = "FCOMI/FUCOMI(P)";
      return r < 0xc8 || r == 0xe0 || (r >= 0xe8 && r < 0xf8);
  }
}

// The two-byte opcodes 0F xx after their operands: what they need beyond
// the Pentium, false for an encoding that no processor defines.
bool TwoByte(uint8_t op, const Operands& o, const Prefixes& px, const char*& needs) {
  int mod = o.mod(), reg = o.reg();
  bool simdPrefix = px.operand16 || px.rep || px.repne;
  if (op >= 0x40 && op <= 0x4f) {
    needs = "CMOVcc";
    return true;
  }
  if (op >= 0x19 && op <= 0x1f) {
    needs = "long NOP";
    return true;
  }
  switch (op) {
    case 0x00: return reg < 6;
    case 0x01:
      if (mod == 3) needs = "0F 01 extension";  // MONITOR, XGETBV, RDTSCP, VMX calls...
      return mod == 3 || reg != 5;
    case 0x05: case 0x07: needs = "SYSCALL"; return true;
    case 0x0b: return true;  // UD2: traps on every processor, which is what it is for
    case 0x0d: case 0x0e: case 0x0f: needs = "3DNow!"; return true;
    case 0x18: needs = "SSE"; return true;
    case 0x33: needs = "RDPMC"; return true;
    case 0x34: case 0x35: needs = "SYSENTER"; return true;
    case 0x37: needs = "GETSEC"; return true;
    case 0x77: needs = "MMX"; return !simdPrefix;  // EMMS
    case 0x78: case 0x79: needs = "VMX"; return true;
    case 0xae:
      if (mod == 3) {
        needs = reg >= 5 ? "SSE" : "FSGSBASE";  // the fences
        return reg >= 5 || px.rep;
      }
      needs = reg <= 1 ? "FXSAVE" : (reg >= 4 && reg <= 6) ? "XSAVE" : "SSE";
      return true;
    case 0xb8: needs = "POPCNT"; return px.rep;
    case 0xbd: if (px.rep) needs = "LZCNT"; return true;  // without F3: BSR
    case 0xc3: needs = "SSE2"; return mod != 3;
    case 0xc7:
      if (mod != 3 && reg == 1) return true;  // CMPXCHG8B
      needs = mod == 3 && reg == 6 ? "RDRAND" : mod == 3 && reg == 7 ? "RDSEED" : "0F C7 extension";
      return mod == 3 ? reg >= 6 : reg >= 3;
    default: break;
  }
  bool simd = (op >= 0x10 && op <= 0x17) || (op >= 0x28 && op <= 0x2f) || (op >= 0x50 && op <= 0x7f) ||
              (op >= 0xc2 && op <= 0xc6) || op >= 0xd0;
  if (simd) needs = !simdPrefix && ((op >= 0x60 && op <= 0x7f) || op >= 0xd0) ? "MMX" : "SSE";
  return true;
}

// The VEX, EVEX and XOP encodings: a payload, then the opcode of a map, then
// ModRM and what each map's opcodes take.
bool Extended(Operands& o, size_t payload, int map, bool vex) {
  if (!o.More(payload + 1)) return false;
  for (size_t i = 0; i < payload; ++i) o.Byte();
  uint8_t op = o.Byte();
  if (vex && map == 1 && op == 0x77) return true;  // VZEROUPPER, VZEROALL: no operands
  if (!o.Modrm()) return false;
  bool imm8 = map == 3 || map == 8 ||
              (map == 1 && ((op >= 0x70 && op <= 0x73) || (op >= 0xc4 && op <= 0xc6) || op == 0xc2));
  return o.Immediate(map == 0xa ? 4 : imm8 ? 1 : 0);
}

}  // namespace

bool DecodeX86(const uint8_t* p, size_t size, Instruction& out) {
  out = Instruction{};
  Prefixes px;
  size_t at = 0;
  for (; at < size; ++at) {
    uint8_t b = p[at];
    if (b == 0x66) px.operand16 = true;
    else if (b == 0x67) px.address16 = true;
    else if (b == 0xf3) px.rep = true;
    else if (b == 0xf2) px.repne = true;
    else if (b != 0xf0 && b != 0x2e && b != 0x36 && b != 0x3e && b != 0x26 && b != 0x64 && b != 0x65) break;
    if (at == 14) return false;  // prefixes only: no instruction is longer than 15 bytes
  }
  Operands o(p, size, at, px, out);
  if (!o.More(1)) return false;
  uint8_t op = o.Byte();
  const Maps& maps = Map();
  const char* needs = nullptr;

  if (op == 0x0f) {
    if (!o.More(1)) return false;
    op = o.Byte();
    uint8_t f = maps.two[op];
    if (f & kUndefined) return false;
    if (op == 0x38 || op == 0x3a) {  // three bytes: SSSE3 and later
      if (!o.More(1)) return false;
      o.Byte();
      if (!o.Modrm() || !o.Immediate(op == 0x3a ? 1 : 0)) return false;
      needs = "SSSE3/SSE4";
    } else {
      if ((f & kModrm) && !o.Modrm()) return false;
      if ((f & kImm8) && !o.Immediate(1)) return false;
      if (f & kRelZ) {
        if (!o.RelativeZ()) return false;
        out.flow = Flow::kBranch;
      }
      if (!TwoByte(op, o, px, needs)) return false;
      if (op == 0x0b) out.flow = Flow::kStop;
    }
  } else {
    uint8_t f = maps.one[op];
    if (f & kUndefined) return false;
    bool registerNext = o.More(1) && (o.Peek() & 0xc0) == 0xc0;
    if (f & kOwnCase) {
      switch (op) {
        case 0x62:  // EVEX where BOUND would name a register
          if (registerNext) {
            if (!o.More(2)) return false;
            int map = o.Peek() & 3;
            if (map == 0 || !Extended(o, 3, map, false)) return false;
            needs = "AVX-512";
          } else if (!o.Modrm()) {
            return false;
          }
          break;
        case 0x8f:  // XOP where POP's ModRM would name another operation
          if (!o.More(1)) return false;
          if ((o.Peek() >> 3) & 7) {
            int map = o.Peek() & 0x1f;
            if (map < 8 || map > 0xa || !Extended(o, 2, map, false)) return false;
            needs = "XOP";
          } else if (!o.Modrm()) {
            return false;
          }
          break;
        case 0xc4: case 0xc5:  // VEX where LES or LDS would name a register
          if (registerNext) {
            int map = 1;
            if (op == 0xc4) {
              map = o.Peek() & 0x1f;
              if (map < 1 || map > 3) return false;
            }
            if (!Extended(o, op == 0xc4 ? 2 : 1, map, true)) return false;
            needs = "AVX";
          } else if (!o.Modrm()) {
            return false;
          }
          break;
        case 0x9a: case 0xea:  // far call and jump: offset, selector
          if (!o.ImmediateZ() || !o.Immediate(2)) return false;
          if (op == 0xea) out.flow = Flow::kStop;
          break;
        case 0xa0: case 0xa1: case 0xa2: case 0xa3:  // an address, of the address size
          if (!o.More(px.address16 ? 2 : 4)) return false;
          if (!px.address16) out.displacementAt = static_cast<uint8_t>(o.at());
          for (int i = px.address16 ? 2 : 4; i > 0; --i) o.Byte();
          break;
        case 0xc6: case 0xc7:  // MOV r/m, imm; XABORT and XBEGIN
          if (!o.Modrm()) return false;
          if (o.reg() == 0) {
            if (!(op == 0xc6 ? o.Immediate(1) : o.ImmediateZ())) return false;
          } else if (o.modrm() == 0xf8) {
            needs = "RTM";
            if (!(op == 0xc6 ? o.Immediate(1) : o.RelativeZ())) return false;
            if (op == 0xc7) out.flow = Flow::kBranch;
          } else {
            return false;
          }
          break;
        case 0xc8:
          if (!o.Immediate(2) || !o.Immediate(1)) return false;
          break;
        case 0xf6: case 0xf7:  // TEST r/m, imm among the unary group
          if (!o.Modrm()) return false;
          if (o.reg() < 2 && !(op == 0xf6 ? o.Immediate(1) : o.ImmediateZ())) return false;
          break;
        case 0xfe:
          if (!o.Modrm() || o.reg() > 1) return false;
          break;
        case 0xff:
          if (!o.Modrm() || o.reg() == 7) return false;
          if ((o.reg() == 3 || o.reg() == 5) && o.mod() == 3) return false;  // far: memory only
          if (o.reg() == 4 || o.reg() == 5) out.flow = Flow::kStop;
          break;
        default:  // D8-DF
          if (!o.Modrm() || !X87(op, o, needs)) return false;
          break;
      }
    } else {
      if ((f & kModrm) && !o.Modrm()) return false;
      if (op == 0x8d && o.mod() == 3) return false;  // LEA of a register
      if ((f & kImm8) && !o.Immediate(1)) return false;
      if ((f & kImm16) && !o.Immediate(2)) return false;
      if ((f & kImmZ) && !o.ImmediateZ()) return false;
      if ((f & kRel8) && !o.Relative(1)) return false;
      if ((f & kRelZ) && !o.RelativeZ()) return false;
      if ((op >= 0x70 && op <= 0x7f) || (op >= 0xe0 && op <= 0xe3)) out.flow = Flow::kBranch;
      if (op == 0xe9 || op == 0xeb) out.flow = Flow::kJump;
      if (op == 0xe8) out.flow = Flow::kCall;
      if (op == 0xc2 || op == 0xc3 || op == 0xca || op == 0xcb || op == 0xcf || op == 0xf4) out.flow = Flow::kStop;
    }
  }
  if (o.at() > 15) return false;
  out.length = static_cast<uint8_t>(o.at());
  out.needs = needs;
  return true;
}

}  // namespace xpgate
