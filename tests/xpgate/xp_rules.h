// What Windows XP SP3 offers a program, read from the gate's list, and the
// check of one program against it.
#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "code_scan.h"
#include "pe_image.h"

namespace xpgate {

struct XpSystem {
  std::set<std::string> dlls;                        // "KERNEL32.DLL", "HHCTRL.OCX"
  std::set<std::string> lacking;                     // "KERNEL32!GetTickCount64"
  std::vector<std::pair<std::string, std::string>> lackingPatterns;  // ("MSVCRT", "*_s")
  std::map<std::string, std::string> lookups;        // "HHCTRL.OCX!HtmlHelpA" -> its XP fallback
  std::set<std::string> firstUse;                    // "SHELL32": loaded at its first use, never imported
};

// Lines "dll NAME", "lacks DLL!function" (a function may begin or end with
// "*"), "lookup DLL!function | fallback", "first-use DLL"; "#" begins a comment. False, with
// the line, on a line it cannot read.
bool ParseXpSystem(const std::string& text, XpSystem& out, std::string& error);

// The key of a DLL in the list: upper case, ".DLL" dropped ("KERNEL32").
std::string DllKey(const std::string& dll);

// Every reason why Windows XP SP3 would refuse to load the program or would
// fail a call it makes, one line each, beginning with the program's name.
std::vector<std::string> CheckProgram(const std::string& program, const PeImage& image,
                                      const std::vector<std::string>& strings, const XpSystem& xp);

// The processor that the programs promise to need: a Pentium (i586), the
// least that Windows XP SP3 runs on (a Pentium MMX, an AMD K6, a VIA C3 has
// no CMOVcc, FCOMI or SSE). One fault for each feature beyond its instruction
// set that the code uses, and for code that the gate could not read.
std::vector<std::string> CheckInstructionSet(const std::string& program, const CodeScan& scan, uint64_t imageBase);

// One line on the instruction set of a program's code, for the gate's log.
std::string InstructionSetLine(const std::string& program, const CodeScan& scan);

}  // namespace xpgate
