// UTF-8 inside the program, UTF-16 at the Win32 edge; paths split at their
// separators; integers read from text.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace port {

std::u16string Utf8ToUtf16(const std::string& s);
std::string Utf16ToUtf8(const std::u16string& s);
// UTF-16 code units as the bytes of a file, little- or big-endian (a
// Unicode text after its byte-order mark), and back (an odd last byte is
// dropped).
std::string Utf16Bytes(const std::u16string& s, bool littleEndian);
std::u16string Utf16FromBytes(const std::string& bytes, bool littleEndian);
// Compares without regard to case as the registry and the profile functions
// do (ASCII letters, Latin-1, Greek, Cyrillic and the full-width Latin letters).
bool EqualNoCase(const std::string& a, const std::string& b);
std::string UpperNoCase(const std::string& s);

// Paths. The separators a caller counts: the backslash alone for the paths
// the system gives and for registry keys; the backslash and the slash for
// paths a user or a file may give; with the colon a drive ends a folder too
// ("C:name").
//
// A path split at its last separator: the folder before it (without the
// separator) and the name after it. Without a separator the folder is empty,
// `separated` false and the name the whole path.
struct PathSplit {
  std::string folder, name;
  bool separated = false;
};
PathSplit SplitPath(std::string_view path, std::string_view separators = "\\");
// The parts between separators; empty parts (of doubled, leading or trailing
// separators) are left out: \A\\B\ has the parts A and B.
std::vector<std::string> PathParts(std::string_view path, std::string_view separators = "\\");

// Integers. The whole text is the number: a sign ('+' or '-') and decimal
// digits, with what the form adds.
struct IntegerForm {
  std::string_view blanks;  // characters passed over before the number
  bool hex0x = false;       // "0x" or "0X" and hex digits, without a sign
  bool hexDollar = false;   // '$' and hex digits, after the sign if any
};
// The number (a magnitude beyond the largest 64-bit number is held at it);
// nothing when the text is no number of the form.
std::optional<int64_t> ParseInteger(std::string_view text, IntegerForm form = {});
// The same as a 32-bit signed integer: a hex number of up to 32 bits stands
// for those bits ("0xFFFFFFFF" is -1); nothing for a number outside.
std::optional<int32_t> ParseInt32(std::string_view text, IntegerForm form = {});

}  // namespace port
