// The unneeded-file search: the folders of the chosen drives gathered level
// by level, then each folder's files tested against the enabled rules.
#include "pavrel/search.h"

#include <algorithm>
#include <unordered_map>

#include "platform/text.h"

namespace {

const char kCr[] = "\r";

// Characters (code points) of a UTF-8 text, for the step text.
size_t Characters(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

// The names of one folder that address the same file as another name there
// (the file system compares names without case, and names it could not
// decode come out alike): such a name can reach either file.
class Twins {
 public:
  void Add(const std::string& name) { ++seen_[port::UpperNoCase(name)]; }
  bool Of(const std::string& name) const {
    auto it = seen_.find(port::UpperNoCase(name));
    return it != seen_.end() && it->second > 1;
  }

 private:
  std::unordered_map<std::string, int> seen_;
};

std::string TypedKey(std::string folder) {
  for (char& c : folder)
    if (c == '/') c = '\\';
  std::string key;
  for (char c : folder)
    if (c != '\\' || key.empty() || key.back() != '\\') key += c;
  while (!key.empty() && key.back() == '\\') key.pop_back();
  return port::UpperNoCase(key);
}

// One search: the level walk's working lists and what it found.
class Search {
 public:
  Search(port::Files& files, const SearchOptions& options, SearchProgress& progress, std::string& step)
      : files_(files), options_(options), progress_(progress), step_(step) {
    for (const std::string& f : options.folders)
      for (std::string& key : ExclusionKeys(files, f)) excluded_.push_back(std::move(key));
    for (const std::string& f : options.neverEntered) excluded_.push_back(TypedKey(f));
  }

  // The roots. A drive the user protects as a whole (D:\ from the folder
  // browser) is not searched.
  void Roots(SearchResult& result) {
    for (const std::string& entry : options_.drives) {
      step_ = options_.allDrives ? "Preparetion of Search for all local drive" : "Preparetion of Search for specify drive";
      progress_.Preparing(entry);
      std::string root = entry.substr(0, 2);
      if (Excluded(port::UpperNoCase(root))) continue;
      lbQuestion.push_back(root);
      result.folders.push_back(root);
      // Which volume the drive leads to, so that the deletion never takes
      // a file of another volume that the letter leads to since.
      result.volumes[port::UpperNoCase(root)] = port::IdentifyVolume(files_, root + "\\");
    }
  }

  // One level of the walk: the subfolders of lbQuestion into lbAnswer.
  void EnumSubDir() {
    step_ = "Before loop step in EnumSubDir";
    lbAnswer.clear();
    std::string path;
    for (std::string& entry : lbQuestion) {
      step_ = "Loop step in EnumSubDir - " + entry + kCr + "Length=" + std::to_string(Characters(entry));
      if (entry.empty() || entry.back() != '\\') entry += '\\';
      step_ += kCr;
      step_ += "FindFirst Start" + entry;
      noted_ = 0;
      folders_.clear();
      // The folder as written: D:\dd.\ must not list D:\dd.
      files_.ForEachEntry(ExactPath(entry), [&](const port::FolderEntry& found) {
        path.assign(entry).append(found.name);
        step_.assign("repeat step in EnumSubDir").append(entry).append(kCr).append(path);
        if (found.name == "." || found.name == "..") return true;
        Note(found.name);
        if (!(found.attributes & port::kAttrDirectory)) return true;
        // A junction or mounted folder is never entered: it could lead back up
        // the tree, into an excluded folder or onto another drive. Nor is a
        // folder whose name no path gives back.
        if ((found.attributes & port::kAttrReparsePoint) || !found.exact) return true;
        folders_.push_back(found.name);
        return true;
      });
      if (folders_.empty()) continue;
      Twins twins;
      for (size_t i = 0; i < noted_; ++i) twins.Add(names_[i]);
      for (const std::string& name : folders_) {
        if (twins.Of(name)) continue;
        path.assign(entry).append(name);
        if (Excluded(port::UpperNoCase(path))) continue;
        lbAnswer.push_back(path);
        progress_.FolderFound(path);
      }
    }
  }

  // The walk, breadth-first: every folder of one depth before the next.
  void Walk(SearchResult& result) {
    step_ = "EnumSubDir Start";
    EnumSubDir();
    while (!lbAnswer.empty()) {
      result.folders.insert(result.folders.end(), lbAnswer.begin(), lbAnswer.end());
      lbQuestion = lbAnswer;
      EnumSubDir();
    }
  }

  void FilePass(SearchResult& result) {
    FileRules rules;
    rules.backup = options_.backup;
    rules.temp = options_.temp;
    rules.gid = options_.gid;
    rules.cluster = options_.cluster;
    rules.mscreate = options_.mscreate;
    for (const std::string& e : options_.extensions) rules.extensions.push_back("." + AsciiUpper(e));
    std::string recentDir = AsciiUpper(options_.recentDir), winDir = AsciiUpper(options_.winDir);
    std::string tempDir = AsciiUpper(options_.windowsTempDir);
    int passed = 0;                          // the bar's steps, one a folder
    std::vector<port::FolderEntry> matches;  // the folder's files that the rules take
    for (const std::string& folder : result.folders) {
      step_ = "Search loop";
      progress_.Searching(folder, ++passed, static_cast<int>(result.folders.size()));
      step_ = "Search loop Dir=" + folder;
      std::string upper = AsciiUpper(folder);
      rules.wholeFolder = (options_.recently && upper == recentDir) || (options_.windowsTemp && upper == tempDir);
      rules.windowsText = options_.windowsText && upper == winDir;
      std::string shown = folder.back() == '\\' ? folder : folder + "\\";
      noted_ = 0;
      matches.clear();
      // The folder as written, so that D:\dd. is never listed as D:\dd.
      files_.ForEachEntry(ExactPath(shown), [&](const port::FolderEntry& entry) {
        step_ = "Search repeat";
        Note(entry.name);
        if (entry.attributes & port::kAttrDirectory) return true;
        // A name that no path can address exactly is never offered for deletion.
        if (entry.exact && IsUnneeded(rules, entry.name, entry.attributes)) matches.push_back(entry);
        return true;
      });
      if (matches.empty()) continue;
      Twins twins;
      for (size_t i = 0; i < noted_; ++i) twins.Add(names_[i]);
      for (const port::FolderEntry& entry : matches) {
        if (twins.Of(entry.name)) continue;
        result.files.push_back({shown, entry.name, entry.size});
        result.total += entry.size;
      }
    }
  }

 private:
  // One name of the folder being listed, kept for the twin check (the
  // texts are reused from folder to folder: most folders need no check).
  void Note(const std::string& name) {
    if (noted_ < names_.size()) names_[noted_].assign(name);
    else names_.push_back(name);
    ++noted_;
  }
  bool Excluded(const std::string& key) const {
    return std::find(excluded_.begin(), excluded_.end(), key) != excluded_.end();
  }

  port::Files& files_;
  const SearchOptions& options_;
  SearchProgress& progress_;
  std::string& step_;
  std::vector<std::string> excluded_;
  std::vector<std::string> lbQuestion, lbAnswer;  // the level being walked, the subfolders found on it
  std::vector<std::string> names_, folders_;      // one folder's names, and its subfolders to take
  size_t noted_ = 0;                              // how many of names_ are the folder's
};

}  // namespace

std::string ExactPath(const std::string& path) { return "\\\\?\\" + path; }

std::optional<std::string> ResolvedFolder(port::Files& files, const std::string& typed) {
  size_t lead = typed.find_first_not_of(' ');
  if (lead == std::string::npos) return std::nullopt;
  std::string text = typed.substr(lead);
  // The exact form takes each name as written; the device form "\\.\" is
  // read as the usual one.
  bool exact = text.rfind("\\\\?\\", 0) == 0;
  if (exact || text.rfind("\\\\.\\", 0) == 0) text = text.substr(4);
  if (!exact)
    for (char& c : text)
      if (c == '/') c = '\\';
  char letter = text.empty() ? 0 : static_cast<char>(text[0] & ~0x20);
  if (text.size() < 3 || letter < 'A' || letter > 'Z' || text[1] != ':' || text[2] != '\\') return std::nullopt;
  std::vector<std::string> names;
  for (size_t from = 3; from <= text.size();) {
    size_t end = text.find('\\', from);
    if (end == std::string::npos) end = text.size();
    std::string name = text.substr(from, end - from);
    from = end + 1;
    if (!exact) {
      if (name == ".") continue;
      if (name == "..") {
        if (!names.empty()) names.pop_back();
        continue;
      }
      while (!name.empty() && (name.back() == '.' || name.back() == ' ')) name.pop_back();
    }
    if (!name.empty()) names.push_back(name);
  }
  std::string folder(1, letter);
  folder += ':';
  for (const std::string& name : names) folder += "\\" + name;
  if (names.empty()) return folder;
  // Short names made long, where the folder is there to ask: in the usual
  // form, which names the same folder once no name ends in a dot or a blank
  // (Wine makes no name of the "\\?\" form long).
  bool plain = true;
  for (const std::string& name : names) plain = plain && name.back() != '.' && name.back() != ' ';
  if (std::optional<std::string> longer = files.LongPath(plain ? folder : ExactPath(folder))) {
    std::string found = *longer;
    if (found.rfind("\\\\?\\", 0) == 0) found = found.substr(4);
    while (found.size() > 2 && found.back() == '\\') found.pop_back();
    if (found.size() >= 2 && port::EqualNoCase(found.substr(0, 2), folder.substr(0, 2))) return found;
  }
  return folder;
}

std::vector<std::string> ExclusionKeys(port::Files& files, const std::string& typed) {
  std::vector<std::string> keys{TypedKey(typed)};
  if (std::optional<std::string> resolved = ResolvedFolder(files, typed)) {
    std::string key = port::UpperNoCase(*resolved);
    if (key != keys[0]) keys.push_back(key);
  }
  return keys;
}

std::string AsciiUpper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

bool IsUnneeded(const FileRules& rules, const std::string& name, uint32_t attributes) {
  std::string upper = AsciiUpper(name);
  size_t dot = upper.rfind('.');
  std::string ext = dot == std::string::npos ? std::string() : upper.substr(dot);
  bool match = rules.wholeFolder;
  if (rules.backup) match = match || ext == ".BAK" || ext == ".OLD" || (ext.size() > 1 && ext[1] == '$');
  if (rules.temp) match = match || (!upper.empty() && upper[0] == '~') || ext == ".TMP";
  if (rules.gid) match = match || ext == ".GID";
  if (rules.windowsText) match = match || ext == ".TXT";
  if (rules.cluster) match = match || ext == ".CHK";
  if (rules.mscreate) match = match || upper == "MSCREATE.DIR";
  if (!ext.empty())
    for (const std::string& e : rules.extensions) match = match || ext == e;
  if (!match) return false;
  if (upper == "DATA.BAK" || upper == "DESKTOP.INI" || upper == "EDB.CHK") return false;
  return (attributes & port::kAttrSystem) == 0;
}

SearchResult SearchUnneeded(port::Files& files, port::System& system, const SearchOptions& options,
                            SearchProgress& progress, std::string& step) {
  SearchResult result;
  Search search(files, options, progress, step);
  search.Roots(result);
  search.Walk(result);
  step = "EnumSubDir End";
  std::stable_sort(result.folders.begin(), result.folders.end(),
                   [&](const std::string& a, const std::string& b) { return system.CompareListText(a, b) < 0; });
  search.FilePass(result);
  step = "Search End";
  return result;
}
