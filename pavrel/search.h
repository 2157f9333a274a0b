// The unneeded-file search, apart from any window: what the window decided
// goes in as options, the folders searched, the files found and the volumes
// they lie on come out; progress is told to whoever shows it.
#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/files_removal.h"
#include "platform/system.h"

struct SearchOptions {
  // The drive list's entries to search ("C: [ SYSTEM ] NTFS"), in its order;
  // each begins with its two-character drive name.
  std::vector<std::string> drives;
  bool allDrives = true;  // the entry "all fixed drives" was chosen
  // The folders never entered: the five the user typed or picked, and the
  // program's own (the help centre, the downloaded controls).
  std::array<std::string, 5> folders;
  std::vector<std::string> neverEntered;
  // The rule boxes.
  bool backup = false, temp = false, recently = false, gid = false, windowsText = false, windowsTemp = false,
       cluster = false, mscreate = false;
  std::array<std::string, 10> extensions;  // without the dot, as typed
  std::string winDir, recentDir, windowsTempDir;
};

// A file the search lists: its folder ending in a backslash ("C:\" for a
// root), its name and its whole size.
struct FoundFile {
  std::string folder;
  std::string name;
  uint64_t size = 0;
};

// The volume each searched drive ("C:") led to when it was searched; nullopt
// when that could not be told.
using SearchedVolumes = std::map<std::string, std::optional<port::VolumeIdentity>>;

struct SearchResult {
  std::vector<std::string> folders;  // every folder searched, sorted as the list control sorts
  std::vector<FoundFile> files;      // grouped by folder in that order
  uint64_t total = 0;
  SearchedVolumes volumes;
};

// What the search tells while it runs.
class SearchProgress {
 public:
  virtual ~SearchProgress() = default;
  virtual void Preparing(const std::string& drive) { (void)drive; }       // a drive entry's turn
  virtual void FolderFound(const std::string& folder) { (void)folder; }  // the walk took a folder
  // The file pass reached a folder: the `done`th of `count`.
  virtual void Searching(const std::string& folder, int done, int count) { (void)folder, (void)done, (void)count; }
};

// Runs the whole search. `step` holds, all along, the step under way as the
// error report names it.
SearchResult SearchUnneeded(port::Files& files, port::System& system, const SearchOptions& options,
                            SearchProgress& progress, std::string& step);

// A file name and its folder's rules: whether the enabled rules list it.
struct FileRules {
  bool backup = false, temp = false, gid = false, cluster = false, mscreate = false;
  bool wholeFolder = false;  // rules 7 and 9: every file of this folder
  bool windowsText = false;  // rule 8: .TXT files of this folder
  std::vector<std::string> extensions;  // ".EXT", upper-cased (rules 12-21)
};
bool IsUnneeded(const FileRules& rules, const std::string& name, uint32_t attributes);
// ASCII letters a-z become A-Z; nothing else changes.
std::string AsciiUpper(std::string text);
// The exact form of a full path ("\\?\D:\dd."): Windows takes each name as
// written, where the usual form drops a trailing dot or blank.
std::string ExactPath(const std::string& path);
// The keys a folder never entered is compared by, letters without case: the
// folder as typed ("/" as "\", no doubled or trailing backslash) and, when
// it is a full path of a drive, the folder Windows reads the text as.
std::vector<std::string> ExclusionKeys(port::Files& files, const std::string& typed);
// The folder Windows reads a full path as: leading blanks, "." and ".."
// steps, the trailing dots and blanks of each name and the "\\?\" prefix
// resolved, short (8.3) names made long where the folder exists. nullopt
// for a text that names no folder of a drive (a relative path, a share).
std::optional<std::string> ResolvedFolder(port::Files& files, const std::string& typed);
