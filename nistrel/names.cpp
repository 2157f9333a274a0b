// The rules for names in the installer's list and for the installation folder.
#include "nistrel/names.h"

#include <vector>

#include "platform/text.h"

namespace nistrel {

namespace {

// The names between the separators of a path.
std::vector<std::string> Names(const std::string& path) {
  std::vector<std::string> names;
  size_t at = 0;
  while (at <= path.size()) {
    size_t end = path.find_first_of("\\/", at);
    if (end == std::string::npos) end = path.size();
    names.push_back(path.substr(at, end - at));
    at = end + 1;
  }
  return names;
}

bool IsDevice(const std::string& name) {
  // Windows reads a device in the name's part before its first dot, blanks
  // after it dropped.
  std::string base = name.substr(0, name.find('.'));
  while (!base.empty() && base.back() == ' ') base.pop_back();
  base = port::UpperNoCase(base);
  if (base == "CON" || base == "PRN" || base == "AUX" || base == "NUL") return true;
  return base.size() == 4 && (base.compare(0, 3, "COM") == 0 || base.compare(0, 3, "LPT") == 0) && base[3] >= '1' &&
         base[3] <= '9';
}

}  // namespace

bool StaysInside(const std::string& name) {
  if (name.find("..") != std::string::npos) return false;
  if (name.find_first_of(":*?") != std::string::npos) return false;
  return name.empty() || (name[0] != '\\' && name[0] != '/');
}

bool HoldsForbiddenCharacter(const std::string& text) {
  for (unsigned char c : text)
    if (c < 0x20 || c == '"' || c == '<' || c == '>' || c == '|' || c == '*' || c == '?' || c == ':') return true;
  return false;
}

bool NamesSubfolder(const std::string& text) { return text.find_first_of("\\/") != std::string::npos; }

std::optional<std::string> DeviceIn(const std::string& path) {
  for (const std::string& name : Names(path))
    if (IsDevice(name)) return name;
  return std::nullopt;
}

size_t PathLength(const std::string& path) { return port::Utf8ToUtf16(path).size(); }

}  // namespace nistrel
