#include "code_scan.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "xp_rules.h"

using namespace xpgate;

namespace {

constexpr uint64_t kBase = 0x400000;

// A code section at 0x1000: function A (named by the unwind table) calls
// routine B (not named, as an assembler routine), data lies between them,
// and function C loads from an absolute address.
std::vector<uint8_t> Code() {
  return {
      0x55,                          // 1000 A: push ebp
      0x89, 0xe5,                    // 1001    mov ebp, esp
      0x0f, 0x44, 0xc2,              // 1003    cmove eax, edx
      0xe8, 0x15, 0x00, 0x00, 0x00,  // 1006    call B
      0x5d,                          // 100b    pop ebp
      0xc3,                          // 100c    ret
      0x90, 0x90, 0x90,              // 100d    padding
      0x0f, 0x44, 0xc2, 0x0f, 0x10, 0x45, 0x08, 0xd6,  // 1010 data: would read as cmove, movups, then nothing
      0x00, 0x00, 0x00, 0x00, 0xff, 0xff, 0xff, 0xff,
      0xdb, 0xf1,                    // 1020 B: fcomi
      0xc3,                          // 1022    ret
      0x0f, 0x10, 0x45, 0x08,        // 1023    never reached: movups
      0x90,                          // 1027
      0xa1, 0x00, 0x10, 0x40, 0x00,  // 1028 C: mov eax, [0x401000]
      0xc3,                          // 102d    ret
      0x90, 0x90,
  };
}

CodeImage Image() {
  CodeImage code;
  code.imageBase = kBase;
  code.sections.push_back({0x1000, Code()});
  code.functions = {{0x1000, 0x100d}, {0x1028, 0x102e}};
  code.relocations = {0x1029};
  return code;
}

void SetCall(CodeImage& code, uint32_t target) {  // of the call at 1006
  uint32_t rel = target - 0x100b;
  std::memcpy(&code.sections[0].bytes[7], &rel, 4);
}

using Features = std::map<std::string, std::pair<size_t, uint32_t>>;  // count, first

TEST(CodeScan, ReadsNamedFunctionsAndWhatTheyCallButNoData) {
  struct Case {
    const char* what;
    void (*change)(CodeImage&);
    Features features;
    std::vector<std::string> faults;  // each a part of one fault, in order
  };
  const Features both = {{"CMOVcc", {1, 0x1003}}, {"FCOMI/FUCOMI(P)", {1, 0x1020}}};
  const Case cases[] = {
      {"as built", [](CodeImage&) {}, both, {}},
      {"reached from the entry point alone",
       [](CodeImage& c) { c.functions.clear(), c.entries = {0x1000}; }, both, {}},
      {"a call of address zero: a weak function that is absent",
       [](CodeImage& c) { SetCall(c, static_cast<uint32_t>(-kBase)); }, {{"CMOVcc", {1, 0x1003}}}, {}},
      {"an address in data that points at data", [](CodeImage& c) { c.stored = {0x1010, 0x1020}; }, both, {}},
      {"a relocation off the instruction's address field", [](CodeImage& c) { c.relocations = {0x102a}; }, both,
       {"the relocated address at 0x0040102a is no address field"}},
      {"an unwind entry that ends inside an instruction", [](CodeImage& c) { c.functions = {{0x1000, 0x1004}}; },
       {{"CMOVcc", {1, 0x1003}}}, {"the instruction at 0x00401003 runs past the end of its function"}},
      {"a call into the middle of an instruction", [](CodeImage& c) { SetCall(c, 0x1004); },
       {{"CMOVcc", {1, 0x1003}}}, {"the jump at 0x00401006 lands inside the instruction before 0x00401004"}},
      {"an unwind entry over data",
       [](CodeImage& c) { c.functions.push_back({0x1010, 0x1020}); },
       {{"CMOVcc", {2, 0x1003}}, {"FCOMI/FUCOMI(P)", {1, 0x1020}}, {"SSE", {1, 0x1013}}},
       {"no instruction the gate knows at 0x00401017 in the function at 0x00401010 (bytes d6 00 00 00 00 ff)"}},
      {"an address in data that points inside an instruction", [](CodeImage& c) { c.stored = {0x1004}; }, both,
       {"an address that data holds, 0x00401004, lies inside an instruction"}},
      {"an entry outside the code", [](CodeImage& c) { c.entries = {0x5000}; }, both,
       {"control goes to 0x00405000 (an entry), outside the code sections"}},
  };
  for (const Case& c : cases) {
    CodeImage code = Image();
    c.change(code);
    CodeScan scan = ScanCode(code);
    Features got;
    for (const auto& [feature, use] : scan.beyondPentium) got[feature] = {use.count, use.first};
    EXPECT_EQ(got, c.features) << c.what;
    ASSERT_EQ(scan.faults.size(), c.faults.size()) << c.what << ": " << (scan.faults.empty() ? "" : scan.faults[0]);
    for (size_t i = 0; i < c.faults.size(); ++i)
      EXPECT_NE(scan.faults[i].find(c.faults[i]), std::string::npos) << c.what << ": " << scan.faults[i];
  }
  CodeScan scan = ScanCode(Image());
  EXPECT_EQ(scan.instructions, 10u);  // A's 6, B's 2, C's 2: no padding, no data
  EXPECT_EQ(scan.bytes, 13u + 3u + 6u);
}

// A program laid out as it is loaded: section i at 0x1000 * (i + 1), in the
// file at the same offset.
struct Program {
  struct Section {
    const char* name;
    uint32_t flags;
    std::vector<uint8_t> bytes;
  };
  std::vector<Section> sections;
  uint32_t entry = 0x1000;
  PeDirectory relocations, tls;

  std::vector<uint8_t> Bytes() const {
    std::vector<uint8_t> f(0x1000 * (sections.size() + 1), 0);
    auto put16 = [&](size_t at, uint32_t v) { f[at] = v & 0xff, f[at + 1] = (v >> 8) & 0xff; };
    auto put32 = [&](size_t at, uint32_t v) { put16(at, v & 0xffff), put16(at + 2, v >> 16); };
    f[0] = 'M', f[1] = 'Z';
    put32(0x3c, 0x40);
    put32(0x40, 0x4550);
    put16(0x44, kMachineI386);
    put16(0x46, static_cast<uint32_t>(sections.size()));
    put16(0x54, 224);
    size_t opt = 0x58;
    put16(opt, 0x10b);
    put32(opt + 16, entry);
    put32(opt + 28, static_cast<uint32_t>(kBase));
    put32(opt + 92, 16);
    put32(opt + 96 + 5 * 8, relocations.rva), put32(opt + 100 + 5 * 8, relocations.size);
    put32(opt + 96 + 9 * 8, tls.rva), put32(opt + 100 + 9 * 8, tls.size);
    for (size_t i = 0; i < sections.size(); ++i) {
      size_t h = opt + 224 + i * 40;
      uint32_t at = static_cast<uint32_t>(0x1000 * (i + 1));
      std::memcpy(&f[h], sections[i].name, std::strlen(sections[i].name));
      put32(h + 8, static_cast<uint32_t>(sections[i].bytes.size()));
      put32(h + 12, at);
      put32(h + 16, static_cast<uint32_t>(sections[i].bytes.size()));
      put32(h + 20, at);
      put32(h + 36, sections[i].flags);
      std::copy(sections[i].bytes.begin(), sections[i].bytes.end(), f.begin() + at);
    }
    return f;
  }
};

struct Bytes : std::vector<uint8_t> {
  void U32(uint32_t v) {
    for (int i = 0; i < 4; ++i) push_back(static_cast<uint8_t>(v >> (8 * i)));
  }
  void Pad() {
    while (size() % 4) push_back(0);  // DW_CFA_nop
  }
  void Length(size_t at) {  // of the entry whose length field is at `at`
    uint32_t n = static_cast<uint32_t>(size() - at - 4);
    std::memcpy(data() + at, &n, 4);
  }
};

// An unwind table at `va`: a CIE "zR" (its FDEs hold pc-relative 4-byte
// addresses) and a CIE "zPLR" (with a personality routine, read indirectly,
// and an LSDA); the functions' FDEs take turns between them.
std::vector<uint8_t> UnwindTable(uint64_t va, const std::vector<std::pair<uint64_t, uint32_t>>& functions) {
  Bytes b;
  b.U32(0), b.U32(0);
  b.insert(b.end(), {1, 'z', 'R', 0, 1, 0x7c, 8, 1, 0x1b, 0x0c, 4, 4});
  b.Pad(), b.Length(0);
  size_t second = b.size();
  b.U32(0), b.U32(0);
  b.insert(b.end(), {1, 'z', 'P', 'L', 'R', 0, 1, 0x7c, 8, 7, 0x9b});
  b.U32(0x100);
  b.insert(b.end(), {0x1b, 0x1b});
  b.Pad(), b.Length(second);
  for (size_t i = 0; i < functions.size(); ++i) {
    size_t at = b.size();
    b.U32(0);
    b.U32(static_cast<uint32_t>(b.size() - (i % 2 ? second : 0)));
    b.U32(static_cast<uint32_t>(functions[i].first - (va + b.size())));
    b.U32(functions[i].second);
    b.push_back(i % 2 ? 4 : 0);  // the augmentation: the LSDA's address
    if (i % 2) b.U32(0x40);
    b.Pad(), b.Length(at);
  }
  b.U32(0);
  return b;
}

Program WholeProgram(std::vector<std::pair<uint64_t, uint32_t>> functions = {{kBase + 0x1000, 0xd},
                                                                              {kBase + 0x1028, 6}}) {
  Program p;
  p.sections.push_back({".text", 0x60000020, Code()});
  p.sections.push_back({".eh_fram", 0x40000040, UnwindTable(kBase + 0x2000, functions)});
  Bytes data;
  data.U32(kBase + 0x1020);  // a pointer to routine B
  data.U32(kBase + 0x3000);  // a pointer to data
  data.U32(0), data.U32(0);
  data.U32(0), data.U32(0), data.U32(0), data.U32(kBase + 0x3028);  // the TLS directory at 0x3010
  data.U32(0), data.U32(0);
  data.U32(kBase + 0x1028), data.U32(0);  // its callbacks at 0x3028
  p.sections.push_back({".data", 0xc0000040, data});
  Bytes reloc;
  reloc.U32(0x1000), reloc.U32(12);
  reloc.insert(reloc.end(), {0x29, 0x30, 0, 0});  // 1029; padding
  reloc.U32(0x3000), reloc.U32(16);
  reloc.insert(reloc.end(), {0x00, 0x30, 0x04, 0x30, 0x1c, 0x30, 0x28, 0x30});
  p.sections.push_back({".reloc", 0x42000040, reloc});
  p.relocations = {0x4000, static_cast<uint32_t>(reloc.size())};
  p.tls = {0x3010, 24};
  return p;
}

bool Read(const Program& p, CodeImage& code, std::string& error) {
  std::vector<uint8_t> bytes = p.Bytes();
  PeImage image;
  return ReadPe(bytes, image, error) && ReadCode(bytes, image, code, error);
}

TEST(CodeScan, ReadsTheUnwindTableEntriesAndRelocationsOfAProgram) {
  CodeImage code;
  std::string error;
  ASSERT_TRUE(Read(WholeProgram(), code, error)) << error;
  EXPECT_EQ(code.imageBase, kBase);
  EXPECT_EQ(code.functions, (std::vector<std::pair<uint32_t, uint32_t>>{{0x1000, 0x100d}, {0x1028, 0x102e}}));
  EXPECT_EQ(code.entries, (std::vector<uint32_t>{0x1000, 0x1028}));  // the entry point, the TLS callback
  EXPECT_EQ(code.stored, (std::vector<uint32_t>{0x1020, 0x1028}));   // not the data pointers
  EXPECT_EQ(code.relocations, (std::vector<uint32_t>{0x1029}));
  CodeScan scan = ScanCode(code);
  EXPECT_TRUE(scan.faults.empty()) << scan.faults[0];
  EXPECT_EQ(scan.beyondPentium.size(), 2u);
  EXPECT_EQ(scan.instructions, 10u);
}

TEST(CodeScan, RefusesAProgramWhoseCodeItCannotTellFromData) {
  struct Case {
    const char* what;
    void (*change)(Program&);
    const char* error;
  };
  const Case cases[] = {
      {"no unwind table", [](Program& p) { p.sections[1].name = ".rdata"; }, "no readable unwind table"},
      {"an unwind entry below the image",
       [](Program& p) { p.sections[1].bytes = UnwindTable(kBase + 0x2000, {{0x100, 4}}); },
       "names code outside the program"},
      {"an unwind entry that runs past its section",
       [](Program& p) { p.sections[1].bytes.resize(p.sections[1].bytes.size() - 12); }, "runs past its section"},
      {"a relocation of a 64-bit program", [](Program& p) { p.sections[3].bytes[9] = 0xa0; }, "of type 10"},
      {"a relocation block of 6 bytes", [](Program& p) { p.sections[3].bytes[4] = 6; }, "has the size 6"},
  };
  for (const Case& c : cases) {
    Program p = WholeProgram();
    c.change(p);
    CodeImage code;
    std::string error;
    EXPECT_FALSE(Read(p, code, error)) << c.what;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
  }
}

TEST(CodeScan, ReadsABrokenProgramWithoutCrashing) {
  // Any one byte of the headers, the code, the unwind table, the data or the
  // relocations set to 0xff or 0x80: read or refused, never a read outside
  // the file (the sanitized tree checks).
  std::vector<uint8_t> whole = WholeProgram().Bytes();
  for (size_t i = 0; i < whole.size(); ++i) {
    if (whole[i] == 0 && i >= 0x400 && i % 0x1000 > 0x100) continue;  // padding
    for (uint8_t v : {0xff, 0x80}) {
      std::vector<uint8_t> broken = whole;
      broken[i] = v;
      PeImage image;
      CodeImage code;
      std::string error;
      if (ReadPe(broken, image, error) && ReadCode(broken, image, code, error)) ScanCode(code);
    }
  }
}

TEST(CodeScan, TheGateNamesEachFeatureAndItsFirstUse) {
  CodeScan scan;
  scan.instructions = 1200, scan.bytes = 4000;
  EXPECT_EQ(InstructionSetLine("p.exe", scan),
            "instruction set: p.exe: 1200 instructions in 4000 bytes of code read, none beyond the Pentium (i586)");
  EXPECT_TRUE(CheckInstructionSet("p.exe", scan, kBase).empty());

  scan.beyondPentium["CMOVcc"] = {3, 0x1003};
  scan.beyondPentium["SSE"] = {1, 0x2000};
  scan.faults = {"no instruction the gate knows at 0x00401017 in the function at 0x00401010 (bytes d6)"};
  EXPECT_EQ(InstructionSetLine("p.exe", scan),
            "instruction set: p.exe: 1200 instructions in 4000 bytes of code read, 4 beyond the Pentium (i586): "
            "CMOVcc 3, SSE 1; 1 place unreadable");
  EXPECT_EQ(CheckInstructionSet("p.exe", scan, kBase),
            (std::vector<std::string>{
                "p.exe: 3 instructions need CMOVcc, which a Pentium (i586) lacks; the first at 0x00401003",
                "p.exe: 1 instruction needs SSE, which a Pentium (i586) lacks; the first at 0x00402000",
                "p.exe: cannot read its code: no instruction the gate knows at 0x00401017 in the function at "
                "0x00401010 (bytes d6)"}));
}

}  // namespace
