// The installer's list file nistrel.ini, read whole when an install or an
// uninstall starts: the uninstall deletes the file itself, and every
// section must still be known after that.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "nistrel/names.h"
#include "platform/profile.h"

namespace nistrel {

// The sections the installer knows, in the order the uninstall walks them.
inline const char* const kSections[] = {"Tolvane", "Brisken", "pavrel", "Mortavel", "Quenlish",
                                        "Common",  "Common_JA", "Common_EN", "DeleteFile"};

struct ListSection {
  bool present = false;            // the list holds the section with at least one key
  std::string ja, en;              // the shortcut's name in each language
  std::vector<std::string> files;  // File1, File2 ... up to the first gap
  // A file key that comes after the gap which ends the list ("File4=x.txt"
  // after a missing File3), the lowest such; empty when none follows.
  std::string stray;
};

// An entry of the list that the installer's steps could not carry out, or
// that would lead them astray.
struct ListFault {
  enum Kind {
    Outside,    // leads outside its folder (the installer runs with administrator rights)
    Subfolder,  // a shortcut name, or a file the install copies, in a subfolder the steps never make
    Character,  // holds a character no name can have
    Device,     // names a device, not a file
    Gap,        // a file key after the gap that ends its section's list: the steps pass it over
  } kind;
  std::string entry;  // "[section] key=value"
  std::string gap;    // for a gap: the key that is missing or empty ("File3")
};

class ListFile {
 public:
  // Reads every known section through the profile functions (names match
  // without case; a missing or empty "File" + n ends a section's list).
  void Read(port::Profile& profile, const std::string& path);
  // The section by name, without regard to case; empty when absent.
  const ListSection& Section(const std::string& name) const;
  // The first entry, section by section, that the steps could not carry
  // out; `copied` names the sections an install copies (none for the
  // uninstall), whose files must sit in the folder itself. nullopt when
  // every entry is sound.
  std::optional<ListFault> FirstFault(const std::vector<std::string>& copied) const;
  // Whether any of the known sections is there: a file that holds none is
  // not a list of this installer (another file under its name, a damaged one).
  bool HoldsAnySection() const;
  // Whether one of the sections lists the file (names without case).
  bool Lists(const std::vector<std::string>& sections, const std::string& file) const;

 private:
  std::map<std::string, ListSection> sections_;  // by upper-cased name
};

}  // namespace nistrel
