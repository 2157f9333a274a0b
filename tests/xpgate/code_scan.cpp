#include "code_scan.h"

#include <algorithm>
#include <cstdio>

#include "x86_decode.h"

namespace xpgate {
namespace {

std::string Hex(uint64_t v) {
  char s[24];
  std::snprintf(s, sizeof s, "0x%08llx", static_cast<unsigned long long>(v));
  return s;
}

// A bounds-checked reader of a byte range; a read past its end sets `ok`
// false and yields zeros.
class Cursor {
 public:
  Cursor(const std::vector<uint8_t>& b, size_t at, size_t end) : b_(b), at_(at), end_(std::min(end, b.size())) {}
  bool ok = true;
  size_t at() const { return at_; }
  uint8_t U8() { return Has(1) ? b_[at_++] : Fail(); }
  uint64_t Fixed(int n) {  // little-endian, n bytes
    if (!Has(n)) return Fail();
    uint64_t v = 0;
    for (int i = 0; i < n; ++i) v |= uint64_t{b_[at_ + i]} << (8 * i);
    at_ += n;
    return v;
  }
  uint64_t Uleb() {
    uint64_t v = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      uint8_t c = U8();
      v |= uint64_t{c & 0x7fu} << shift;
      if (!(c & 0x80)) return v;
    }
    return Fail();
  }
  int64_t Sleb() {
    uint64_t v = 0;
    int shift = 0;
    uint8_t c = 0;
    do {
      c = U8();
      if (shift < 64) v |= uint64_t{c & 0x7fu} << shift;
      shift += 7;
    } while ((c & 0x80) && ok);
    if (shift < 64 && (c & 0x40)) v |= ~uint64_t{0} << shift;
    return static_cast<int64_t>(v);
  }
  std::string Text() {
    std::string s;
    for (uint8_t c = U8(); ok && c != 0; c = U8()) s += static_cast<char>(c);
    return s;
  }
  void Skip(uint64_t n) { at_ = n <= end_ - at_ ? at_ + n : (Fail(), end_); }

 private:
  bool Has(size_t n) const { return at_ <= end_ && n <= end_ - at_; }
  uint8_t Fail() {
    ok = false;
    at_ = end_;
    return 0;
  }
  const std::vector<uint8_t>& b_;
  size_t at_, end_;
};

// A pointer of the unwind table in its DWARF encoding; `fieldVa` is where it
// lies, for the pc-relative ones. False for an encoding the gate does not read
// (an indirect one is read as the address of the pointer).
bool Encoded(Cursor& c, uint8_t encoding, uint64_t fieldVa, uint64_t& value) {
  switch (encoding & 0x0f) {
    case 0x00: case 0x03: value = c.Fixed(4); break;  // the pointer size of an i386 program
    case 0x01: value = c.Uleb(); break;
    case 0x02: value = c.Fixed(2); break;
    case 0x04: value = c.Fixed(8); break;
    case 0x09: value = static_cast<uint64_t>(c.Sleb()); break;
    case 0x0a: value = static_cast<uint64_t>(static_cast<int16_t>(c.Fixed(2))); break;
    case 0x0b: value = static_cast<uint64_t>(static_cast<int32_t>(c.Fixed(4))); break;
    case 0x0c: value = c.Fixed(8); break;
    default: return false;
  }
  if ((encoding & 0x70) == 0x10) value += fieldVa;
  else if ((encoding & 0x70) != 0) return false;
  value &= 0xffffffffu;
  return true;
}

// The functions that the unwind table (.eh_frame) names.
bool ReadUnwindTable(const std::vector<uint8_t>& eh, uint64_t va, uint64_t imageBase,
                     std::vector<std::pair<uint32_t, uint32_t>>& out, std::string& error) {
  std::vector<std::pair<size_t, uint8_t>> cies;  // (offset, its FDEs' pointer encoding)
  auto cieEncoding = [&](size_t at, uint8_t& encoding) {
    for (const auto& [offset, e] : cies) {
      if (offset != at) continue;
      encoding = e;
      return true;
    }
    Cursor c(eh, at, eh.size());
    size_t length = c.Fixed(4);
    Cursor cie(eh, c.at(), c.at() + length);
    if (!c.ok || cie.Fixed(4) != 0) return false;
    int version = cie.U8();
    std::string augmentation = cie.Text();
    if (augmentation.find("eh") != std::string::npos) cie.Fixed(4);
    cie.Uleb();  // the code and data alignment factors
    cie.Sleb();
    if (version == 1) cie.U8();  // the return address register
    else cie.Uleb();
    encoding = 0;
    if (!augmentation.empty() && augmentation[0] == 'z') {
      cie.Uleb();
      for (char a : augmentation.substr(1)) {
        uint64_t ignored;
        if (a == 'R') encoding = cie.U8();
        else if (a == 'L') cie.U8();
        else if (a == 'P' && !Encoded(cie, cie.U8(), 0, ignored)) return false;
        else if (a != 'S' && a != 'B' && a != 'P') break;
      }
    }
    if (!cie.ok) return false;
    cies.emplace_back(at, encoding);
    return true;
  };

  Cursor c(eh, 0, eh.size());
  while (c.ok) {
    size_t at = c.at();
    uint64_t length = c.Fixed(4);
    if (!c.ok || length == 0) break;  // the end (or the table's zero terminator)
    if (length == 0xffffffff || length > eh.size() - c.at()) {
      error = "the unwind table's entry at " + Hex(va + at) + " runs past its section";
      return false;
    }
    Cursor entry(eh, c.at(), c.at() + length);
    c.Skip(length);
    uint64_t id = entry.Fixed(4);
    if (id == 0) continue;  // a CIE, read when an FDE names it
    uint8_t encoding = 0;
    size_t cieAt = entry.at() - 4;
    if (id > cieAt || !cieEncoding(cieAt - id, encoding)) {
      error = "the unwind table's entry at " + Hex(va + at) + " names no readable CIE";
      return false;
    }
    uint64_t begin = 0, range = 0;
    uint64_t fieldVa = va + entry.at();
    if ((encoding & 0x80) || !Encoded(entry, encoding, fieldVa, begin) || !Encoded(entry, encoding & 0x0f, 0, range) ||
        !entry.ok) {
      error = "the unwind table's entry at " + Hex(va + at) + " is in a form the gate does not read";
      return false;
    }
    if (range == 0) continue;
    if (begin < imageBase || begin - imageBase + range > 0xffffffffu) {
      error = "the unwind table's entry at " + Hex(va + at) + " names code outside the program (" + Hex(begin) + ")";
      return false;
    }
    uint32_t rva = static_cast<uint32_t>(begin - imageBase);
    out.emplace_back(rva, static_cast<uint32_t>(rva + range));
  }
  return true;
}

const CodeImage::Section* SectionOf(const CodeImage& code, uint32_t rva) {
  for (const CodeImage::Section& s : code.sections)
    if (rva >= s.rva && rva - s.rva < s.bytes.size()) return &s;
  return nullptr;
}

}  // namespace

bool ReadCode(const std::vector<uint8_t>& file, const PeImage& image, CodeImage& out, std::string& error) {
  out = CodeImage{};
  out.imageBase = image.imageBase;
  if (image.machine != kMachineI386 || image.pe32plus) {
    error = "not an i386 program";
    return false;
  }
  auto bytes = [&](const PeSection& s, std::vector<uint8_t>& into) {
    uint32_t size = s.virtualSize != 0 && s.virtualSize < s.rawSize ? s.virtualSize : s.rawSize;
    auto at = FileOffset(image, file.size(), s.va, size);
    if (size != 0 && !at) return false;
    if (size != 0) into.assign(file.begin() + static_cast<std::ptrdiff_t>(*at),
                               file.begin() + static_cast<std::ptrdiff_t>(*at + size));
    return true;
  };
  const PeSection* unwind = nullptr;
  for (const PeSection& s : image.sections) {
    if (s.name == ".eh_frame" || s.name == ".eh_fram") unwind = &s;
    if (!s.Executable()) continue;
    out.sections.push_back({s.va, {}});
    if (!bytes(s, out.sections.back().bytes)) {
      error = "the code section " + s.name + " runs past the file";
      return false;
    }
  }
  if (out.sections.empty()) {
    error = "the program has no code section";
    return false;
  }
  std::vector<uint8_t> eh;
  if (!unwind || !bytes(*unwind, eh)) {
    error = "the program has no readable unwind table (.eh_frame), which tells its code from the data beside it";
    return false;
  }
  if (!ReadUnwindTable(eh, image.imageBase + unwind->va, image.imageBase, out.functions, error)) return false;

  auto pointerAt = [&](uint32_t rva, uint32_t& target) {
    auto at = FileOffset(image, file.size(), rva, 4);
    if (!at) return false;
    uint64_t va = uint64_t{file[*at]} | uint64_t{file[*at + 1]} << 8 | uint64_t{file[*at + 2]} << 16 |
                  uint64_t{file[*at + 3]} << 24;
    if (va < image.imageBase || va - image.imageBase > 0xffffffffu) return false;
    target = static_cast<uint32_t>(va - image.imageBase);
    return true;
  };
  if (image.entry != 0) out.entries.push_back(image.entry);
  // The TLS directory's callbacks: a list of addresses that ends with zero.
  uint32_t list = 0;
  if (image.tls.rva != 0 && pointerAt(image.tls.rva + 12, list)) {
    for (uint32_t i = 0, callback = 0; i < 64 && pointerAt(list + 4 * i, callback); ++i)
      out.entries.push_back(callback);
  }
  // Base relocations: blocks of a page's address, their size and 16-bit entries.
  auto relocations = FileOffset(image, file.size(), image.relocations.rva, image.relocations.size);
  if (image.relocations.rva != 0 && !relocations) {
    error = "the base relocations run past the file";
    return false;
  }
  Cursor r(file, relocations.value_or(0), relocations ? *relocations + image.relocations.size : 0);
  while (r.ok) {
    uint32_t page = static_cast<uint32_t>(r.Fixed(4)), size = static_cast<uint32_t>(r.Fixed(4));
    if (!r.ok || (page == 0 && size == 0)) break;  // the end, or zeros that pad the directory
    if (size < 8 || size % 2) {
      error = "a block of the base relocations has the size " + std::to_string(size);
      return false;
    }
    for (uint32_t i = 0; i < (size - 8) / 2 && r.ok; ++i) {
      uint16_t e = static_cast<uint16_t>(r.Fixed(2));
      if (e >> 12 == 0) continue;  // padding
      if (e >> 12 != 3) {
        error = "a base relocation of type " + std::to_string(e >> 12) + ", which an i386 program does not use";
        return false;
      }
      uint32_t rva = page + (e & 0xfff), target = 0;
      bool inUnwindTable = rva >= unwind->va && rva - unwind->va < std::max(unwind->virtualSize, unwind->rawSize);
      if (SectionOf(out, rva))
        out.relocations.push_back(rva);
      else if (!inUnwindTable && pointerAt(rva, target) && SectionOf(out, target))
        out.stored.push_back(target);  // a function pointer, a vtable slot, a jump table's entry
    }
  }
  std::sort(out.relocations.begin(), out.relocations.end());
  return true;
}

CodeScan ScanCode(const CodeImage& code) {
  CodeScan scan;
  auto va = [&](uint32_t rva) { return Hex((code.imageBase + rva) & 0xffffffffu); };
  // What the reading made of each byte of the code sections.
  constexpr uint8_t kStart = 1, kInside = 2, kField = 4;
  std::vector<std::vector<uint8_t>> marks;
  for (const CodeImage::Section& s : code.sections) marks.emplace_back(s.bytes.size(), 0);
  auto mark = [&](uint32_t rva) -> uint8_t* {
    for (size_t i = 0; i < code.sections.size(); ++i) {
      const CodeImage::Section& s = code.sections[i];
      if (rva >= s.rva && rva - s.rva < s.bytes.size()) return &marks[i][rva - s.rva];
    }
    return nullptr;
  };

  std::vector<std::pair<uint32_t, uint32_t>> functions = code.functions;  // merged where they overlap
  std::sort(functions.begin(), functions.end());
  std::vector<std::pair<uint32_t, uint32_t>> merged;
  for (const auto& f : functions) {
    if (!merged.empty() && f.first < merged.back().second) merged.back().second = std::max(merged.back().second, f.second);
    else merged.push_back(f);
  }
  auto inFunction = [&](uint32_t rva) {
    auto it = std::upper_bound(merged.begin(), merged.end(), std::make_pair(rva, ~uint32_t{0}));
    return it != merged.begin() && rva < std::prev(it)->second;
  };

  std::vector<std::pair<uint32_t, uint32_t>> jumps;  // (target, from)
  // Decodes the instruction at `rva`, marks and counts it; false (with a
  // fault) where no instruction the gate knows begins there.
  auto read = [&](uint32_t rva, const std::string& where, Instruction& ins) {
    const CodeImage::Section* s = SectionOf(code, rva);
    size_t off = rva - s->rva;
    if (!DecodeX86(s->bytes.data() + off, s->bytes.size() - off, ins)) {
      std::string b;
      for (size_t i = off; i < s->bytes.size() && i < off + 6; ++i) {
        char h[4];
        std::snprintf(h, sizeof h, " %02x", s->bytes[i]);
        b += h;
      }
      scan.faults.push_back("no instruction the gate knows at " + va(rva) + where + " (bytes" + b + ")");
      return false;
    }
    uint8_t* m = mark(rva);
    m[0] |= kStart;
    for (size_t i = 1; i < ins.length; ++i) m[i] |= kInside;
    if (ins.displacementAt) m[ins.displacementAt] |= kField;
    if (ins.immediateAt) m[ins.immediateAt] |= kField;
    ++scan.instructions;
    scan.bytes += ins.length;
    if (ins.needs) {
      FeatureUse& use = scan.beyondPentium[ins.needs];
      if (use.count++ == 0 || rva < use.first) use.first = rva;
    }
    uint32_t target = static_cast<uint32_t>(rva + ins.length + static_cast<uint32_t>(ins.target));
    // A call of address zero is a call of a weak function that is absent,
    // made only after the caller checked that it is there.
    bool absent = ((code.imageBase + target) & 0xffffffffu) == 0;
    if ((ins.flow == Flow::kJump || ins.flow == Flow::kBranch || ins.flow == Flow::kCall) && !absent)
      jumps.emplace_back(target, rva);
    return true;
  };

  for (const auto& [begin, end] : merged) {
    const CodeImage::Section* s = SectionOf(code, begin);
    if (!s || end - s->rva > s->bytes.size()) {
      scan.faults.push_back("the unwind table names code at " + va(begin) + "-" + va(end) +
                            ", outside the code sections");
      continue;
    }
    Instruction ins;
    for (uint32_t at = begin; at < end; at += ins.length) {
      if (!read(at, " in the function at " + va(begin), ins)) break;
      if (ins.length > end - at) {
        scan.faults.push_back("the instruction at " + va(at) + " runs past the end of its function at " +
                              va(begin) + ", " + va(end));
        break;
      }
    }
  }

  // Code that the unwind table does not name, from where control reaches it.
  std::vector<std::pair<uint32_t, uint32_t>> work;  // (address, from; the address itself for an entry)
  for (uint32_t e : code.entries) work.emplace_back(e, e);
  for (size_t next = 0, done = 0; done < work.size() || next < jumps.size();) {
    if (done == work.size()) {
      work.push_back(jumps[next++]);
      continue;
    }
    auto [at, from] = work[done++];
    const std::string whence = at == from ? " (an entry)" : " (reached from " + va(from) + ")";
    uint8_t* m = mark(at);
    if (!m) {
      scan.faults.push_back("control goes to " + va(at) + whence + ", outside the code sections");
      continue;
    }
    Instruction ins;
    while (m && !(*m & (kStart | kInside)) && !inFunction(at) && read(at, whence, ins)) {
      if (ins.flow == Flow::kStop || ins.flow == Flow::kJump) break;
      at += ins.length;
      m = mark(at);
    }
  }

  for (const auto& [target, from] : jumps) {
    const uint8_t* m = mark(target);
    if (m && (*m & kInside) && !(*m & kStart))
      scan.faults.push_back("the jump at " + va(from) + " lands inside the instruction before " + va(target));
  }
  for (uint32_t target : code.stored) {
    const uint8_t* m = mark(target);
    if (m && (*m & kInside) && !(*m & kStart))
      scan.faults.push_back("an address that data holds, " + va(target) + ", lies inside an instruction");
  }
  for (uint32_t r : code.relocations) {
    const uint8_t* m = mark(r);
    if (m && (*m & (kStart | kInside)) && !(*m & kField))
      scan.faults.push_back("the relocated address at " + va(r) +
                            " is no address field of the instruction there: its bounds were misread");
  }
  return scan;
}

}  // namespace xpgate
