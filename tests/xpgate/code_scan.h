// The instructions of a Windows program, as the XP gate reads them: where
// its code lies and which processor features it needs beyond the Pentium's.
//
// A program's code sections also hold data (the exception tables and the
// constructor lists lie in .text), so the gate reads no section from end to
// end. It reads each function that the unwind table (.eh_frame) names from
// its first byte to its last, and follows every direct jump and call from
// there, from the entry point and from the TLS callbacks into code that the
// table does not name (the runtime's assembler routines, the import thunks).
// Addresses stored in data are not followed, since some lead to data in the
// code section (the destructor list's end); an assembler routine without
// unwind entries that is only ever reached through such an address stays
// unread. The base relocations check the reading: each relocated field
// inside read code must be an address field of its instruction, and each
// jump and each code address stored in data must land on an instruction's
// first byte, not inside one.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "pe_image.h"

namespace xpgate {

struct CodeImage {
  struct Section {
    uint32_t rva = 0;  // relative to the image base
    std::vector<uint8_t> bytes;
  };
  uint64_t imageBase = 0;
  std::vector<Section> sections;                          // the executable ones
  std::vector<std::pair<uint32_t, uint32_t>> functions;  // [begin, end) from the unwind table
  std::vector<uint32_t> entries;      // the entry point and the TLS callbacks
  std::vector<uint32_t> stored;       // addresses in the code sections that data holds
  std::vector<uint32_t> relocations;  // addresses of relocated 4-byte fields in the code sections
};

// Reads the code sections, the unwind table, the entries and the relocations
// of an i386 program; on failure returns false and says why in `error`.
bool ReadCode(const std::vector<uint8_t>& file, const PeImage& image, CodeImage& out, std::string& error);

struct FeatureUse {
  size_t count = 0;
  uint32_t first = 0;  // the lowest address that uses it, relative to the image base
};

struct CodeScan {
  size_t instructions = 0, bytes = 0;
  std::map<std::string, FeatureUse> beyondPentium;  // by feature ("CMOVcc", "SSE", ...)
  std::vector<std::string> faults;                  // code the gate could not read
};

CodeScan ScanCode(const CodeImage& code);

}  // namespace xpgate
