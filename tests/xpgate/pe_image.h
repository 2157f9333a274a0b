// What a loader reads of a Windows program before its first line runs: the
// machine, the versions in the header, and the DLLs and functions it imports
// (at load and, through delay-load descriptors, at first call). Every read is
// bounds-checked: a truncated or malformed file is refused with a reason.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace xpgate {

struct ImportedDll {
  std::string dll;                 // as the file names it ("KERNEL32.dll")
  std::vector<std::string> names;  // functions imported by name
  std::vector<uint16_t> ordinals;  // functions imported by ordinal
  bool delayed = false;            // bound on first call, not at load
  // Delay-loaded functions whose address slot holds zero instead of their
  // loading stub: the first call jumps to address zero.
  std::vector<std::string> unbound;
};

struct PeSection {
  std::string name;  // ".text"; a long name as the file's string table gives it
  uint32_t va = 0, virtualSize = 0, rawOffset = 0, rawSize = 0, flags = 0;
  bool Executable() const { return (flags & 0x20000020) != 0; }  // code, or executable
};

struct PeDirectory {
  uint32_t rva = 0, size = 0;
};

struct PeImage {
  uint16_t machine = 0;  // 0x14c: i386
  bool pe32plus = false;
  uint16_t osMajor = 0, osMinor = 0;
  uint16_t subsystemMajor = 0, subsystemMinor = 0;
  std::vector<ImportedDll> imports;
  uint64_t imageBase = 0;
  uint32_t entry = 0;  // relative to the image base, 0 for none
  std::vector<PeSection> sections;
  PeDirectory relocations, tls;  // the base relocations and the thread-local storage directory
};

constexpr uint16_t kMachineI386 = 0x14c;

// Reads the image; on failure returns false and says why in `error`.
bool ReadPe(const std::vector<uint8_t>& file, PeImage& out, std::string& error);

// The file offset of `n` bytes at `rva` (an address relative to the image
// base), or nullopt when they do not all lie in one section's bytes in the file.
std::optional<uint64_t> FileOffset(const PeImage& image, size_t fileSize, uint32_t rva, uint32_t n);

// The runs of printable ASCII (at least `min` long, NUL-ended) in the file:
// names that a program passes to GetProcAddress are among them.
std::vector<std::string> AsciiStrings(const std::vector<uint8_t>& file, size_t min);

}  // namespace xpgate
