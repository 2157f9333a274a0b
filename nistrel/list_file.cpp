// Reading the installer's list whole, and telling the first entry its steps could not carry out.
#include "nistrel/list_file.h"

#include <algorithm>

#include "platform/text.h"

namespace nistrel {

namespace {
constexpr int kMaxFiles = 999;
const ListSection kNone;

// The number of a file key ("File12" → 12), as the steps spell it: decimal,
// no leading zero, 1 … 999; 0 for any other key.
int FileNumber(const std::string& key) {
  if (key.size() < 5 || key.size() > 7 || !port::EqualNoCase(key.substr(0, 4), "File") || key[4] == '0') return 0;
  int n = 0;
  for (size_t i = 4; i < key.size(); ++i) {
    if (key[i] < '0' || key[i] > '9') return 0;
    n = n * 10 + (key[i] - '0');
  }
  return n;
}

// What is wrong with a name of the list, by the rules of its kind.
std::optional<ListFault::Kind> NameFault(const std::string& name, bool oneName) {
  if (!StaysInside(name)) return ListFault::Outside;
  if (oneName && NamesSubfolder(name)) return ListFault::Subfolder;
  if (HoldsForbiddenCharacter(name)) return ListFault::Character;
  if (DeviceIn(name)) return ListFault::Device;
  return std::nullopt;
}
}  // namespace

void ListFile::Read(port::Profile& profile, const std::string& path) {
  sections_.clear();
  for (const char* name : kSections) {
    ListSection s;
    std::vector<std::string> keys = profile.KeyNames(path, name);
    s.present = !keys.empty();
    s.ja = profile.Read(path, name, "JA", "");
    s.en = profile.Read(path, name, "EN", "");
    for (int n = 1; n <= kMaxFiles; ++n) {
      std::string file = profile.Read(path, name, "File" + std::to_string(n), "");
      if (file.empty()) break;
      s.files.push_back(file);
    }
    // A later file key that still has a value: the list was meant to go on.
    int end = static_cast<int>(s.files.size()) + 1, stray = 0;
    for (const std::string& key : keys) {
      int n = FileNumber(key);
      if (n > end && (stray == 0 || n < stray) && !profile.Read(path, name, key, "").empty()) stray = n;
    }
    if (stray) {
      std::string key = "File" + std::to_string(stray);
      s.stray = key + "=" + profile.Read(path, name, key, "");
    }
    sections_[port::UpperNoCase(name)] = std::move(s);
  }
}

const ListSection& ListFile::Section(const std::string& name) const {
  auto it = sections_.find(port::UpperNoCase(name));
  return it == sections_.end() ? kNone : it->second;
}

std::optional<ListFault> ListFile::FirstFault(const std::vector<std::string>& copied) const {
  for (const char* name : kSections) {
    const ListSection& s = Section(name);
    std::string section = std::string("[") + name + "] ";
    // A shortcut is made in its folder itself; a copied file lands in the
    // installation folder itself (the steps make no subfolder).
    for (const auto& [key, value] : {std::pair{"JA=", &s.ja}, std::pair{"EN=", &s.en}})
      if (auto kind = NameFault(*value, true)) return ListFault{*kind, section + key + *value, ""};
    bool copiedHere = std::any_of(copied.begin(), copied.end(),
                                  [&](const std::string& c) { return port::EqualNoCase(c, name); });
    for (size_t i = 0; i < s.files.size(); ++i)
      if (auto kind = NameFault(s.files[i], copiedHere))
        return ListFault{*kind, section + "File" + std::to_string(i + 1) + "=" + s.files[i], ""};
    if (!s.stray.empty())
      return ListFault{ListFault::Gap, section + s.stray, "File" + std::to_string(s.files.size() + 1)};
  }
  return std::nullopt;
}

bool ListFile::HoldsAnySection() const {
  for (const auto& [name, section] : sections_)
    if (section.present) return true;
  return false;
}

bool ListFile::Lists(const std::vector<std::string>& sections, const std::string& file) const {
  for (const std::string& name : sections)
    for (const std::string& listed : Section(name).files)
      if (port::EqualNoCase(listed, file)) return true;
  return false;
}

}  // namespace nistrel
