// What a name in the installer's list, or the installation folder, may be:
// the rules Windows holds file and folder names to, so that the installer
// can refuse a name before it writes anything instead of failing halfway.
#pragma once
#include <cstddef>
#include <optional>
#include <string>

namespace nistrel {

// A file or shortcut name that stays inside the folder it is joined to: no
// "..", no drive or stream colon, no leading backslash or slash, no wildcard.
bool StaysInside(const std::string& name);
// Whether the text holds a character that no file or folder name can have:
// " < > | * ? :, or a control character. Backslash and slash separate names
// and are not counted.
bool HoldsForbiddenCharacter(const std::string& text);
// Whether the text names something in a subfolder (holds \ or /).
bool NamesSubfolder(const std::string& text);
// The first name of a path (the parts between \ and /) that Windows takes
// for a device rather than a file or folder: CON, PRN, AUX, NUL, COM1 to
// COM9 and LPT1 to LPT9, in any case, also with an extension or blanks
// before it ("nul.txt", "CON "). nullopt when there is none.
std::optional<std::string> DeviceIn(const std::string& path);
// The length Windows counts for a path: UTF-16 units.
size_t PathLength(const std::string& path);
// The longest path of a file (MAX_PATH less its terminating NUL), and of a
// folder, which keeps room for a short file name in it.
constexpr size_t kLongestPath = 259;
constexpr size_t kLongestFolder = 247;

}  // namespace nistrel
