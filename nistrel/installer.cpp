// The install and uninstall steps of the installer, over its plan.
#include "nistrel/installer.h"

#include <algorithm>
#include <stdexcept>

#include "platform/files.h"
#include "platform/text.h"

namespace nistrel {

namespace {

const char kUninstallKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
const char kSuiteKey[] = "Software\\Tazet\\Tolvane";
// The components in the order the steps copy and link them.
const char* const kComponents[] = {"Tolvane", "pavrel", "Mortavel", "Quenlish"};
// The keys of earlier versions that an install removes, in this order.
const char* const kOldKeys[][2] = {
    {"HKCU", "Software\\Tazet"},
    {"HKLM", "SOFTWARE\\tazet\\トルヴァネ ver4.1 for Windows95"},
    {"HKLM", "SOFTWARE\\tazet\\トルヴァネ ver4.2 for Windows98"},
};
const char* const kOldEntries[] = {"TOLVANE411", "TOLVANE412", "TOLVANE413", "TOLVANE43", "TOLVANE431"};
// What the uninstall clears away, in its order.
const char* const kUninstalled[] = {"Tolvane", "Brisken", "pavrel", "Mortavel", "Quenlish", "Common"};
// The most paths a box names; the rest are counted.
constexpr size_t kNamedAtMost = 15;

// A message as a box shows it: with its closing full stop (a text from
// below the steps, a registry error, may lack one).
std::string WithFullStop(std::string text) {
  static const std::string kStops[] = {".", "。", "!", "?", "！", "？"};
  for (const std::string& stop : kStops)
    if (text.size() >= stop.size() && text.compare(text.size() - stop.size(), stop.size(), stop) == 0) return text;
  return text + ".";
}

// The hourglass for as long as the steps run, however they end.
class BusyWhile {
 public:
  explicit BusyWhile(InstallReport& report) : report_(report) { report_.Busy(true); }
  ~BusyWhile() { report_.Busy(false); }
  BusyWhile(const BusyWhile&) = delete;
  BusyWhile& operator=(const BusyWhile&) = delete;

 private:
  InstallReport& report_;
};

}  // namespace

std::string PathKey(const std::string& path) {
  std::string p = path;
  for (char& c : p)
    if (c == '/') c = '\\';
  std::vector<std::string> parts;
  size_t at = 0;
  std::string head;
  if (p.size() >= 2 && p[1] == ':') {
    head = p.substr(0, 2);
    at = 2;
  }
  while (at <= p.size()) {
    size_t end = p.find('\\', at);
    if (end == std::string::npos) end = p.size();
    std::string part = p.substr(at, end - at);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    at = end + 1;
  }
  for (const std::string& part : parts) head += "\\" + part;
  return port::UpperNoCase(head);
}

Installer::Installer(TQXCommon& qx, InstallPlan plan, InstallReport& report)
    : qx_(qx), plan_(std::move(plan)), report_(report) {}

Outcome Installer::SubInstall() { return Run([this] { Install(); }); }

Outcome Installer::SubUninstall() {
  Outcome outcome = Run([this] { Uninstall(); });
  if (outcome != Outcome::Done || left_.empty()) return outcome;
  std::string named;
  for (size_t i = 0; i < left_.size() && i < kNamedAtMost; ++i) named += left_[i] + "\r";
  if (left_.size() > kNamedAtMost) {
    std::string more = std::to_string(left_.size() - kNamedAtMost);
    named += Say("ほか " + more + " 件\r", "and " + more + " more\r");
  }
  report_.Left(Say("次のファイルまたはフォルダを削除できませんでした。\r" + named +
                       "\rアンインストール情報は残してあります。\r原因を取り除いてから、もう一度アンインストールして下さい。",
                   "Uninstall could not remove these files and folders:\r" + named +
                       "\rThe uninstall entry is kept: remove the cause and uninstall again."));
  return Outcome::Incomplete;
}

Outcome Installer::Run(const std::function<void()>& steps) {
  std::string why;
  {
    BusyWhile busy(report_);
    try {
      steps();
      return Outcome::Done;
    } catch (const std::exception& e) {
      why = e.what();
    }
  }
  report_.Stopped(WithFullStop(why));
  return Outcome::Stopped;
}

std::vector<std::string> Installer::CopiedSections() const {
  std::vector<std::string> copied = {CommonSection()};
  const bool ticked[] = {plan_.tolvane, plan_.pavrel, plan_.mortavel, plan_.quenlish};
  for (int i = 0; i < 4; ++i)
    if (ticked[i]) copied.push_back(kComponents[i]);
  return copied;
}

void Installer::Install() {
  port::Files& files = *qx_.Ports().files;
  CheckFolder();
  std::vector<std::string> copied = CopiedSections();
  OpenList(copied);
  RequireSections(copied);
  CheckOwnFiles(copied);
  CheckSources(copied);
  CheckTargets(copied);

  MakeInstallDir();
  SubDeleteFile(plan_.installDir, "DeleteFile");
  for (const std::string& section : copied) SubCopyFile(plan_.sourceDir, section);

  if (files.FolderExists(plan_.menuDir)) {
    for (const char* section : kUninstalled) SubDeleteShortcut(plan_.menuDir, section);
    SubDeleteShortcut(plan_.menuDir, CommonSection());
    files.RemoveFolder(plan_.menuDir);  // only when nothing else is left in it
  }
  SubDeleteShortcut(plan_.desktopDir, "Tolvane");

  if (plan_.startMenu) {
    if (!files.FolderExists(plan_.menuDir) && !files.MakeFolder(plan_.menuDir))
      throw FolderRefused(plan_.menuDir);
    for (size_t i = 1; i < copied.size(); ++i) SubCreateShortcut(plan_.menuDir, copied[i]);
    SubCreateShortcut(plan_.menuDir, CommonSection());
  }
  if (plan_.desktop && plan_.tolvane) SubCreateShortcut(plan_.desktopDir, "Tolvane");

  // The uninstall entry starts the installed installer: without it in place
  // the entry would start nothing, so no registry step runs.
  std::string uninstaller = plan_.installDir + "\\NISTREL.EXE";
  if (!files.FileExists(uninstaller))
    throw std::runtime_error(Say("アンインストーラ " + uninstaller + " がないため、アンインストール情報を登録できません。",
                                 "The uninstaller " + uninstaller + " is not in place: no uninstall entry is written."));

  for (const auto& key : kOldKeys) qx_.DeleteRegKey(key[0], key[1]);
  for (const char* entry : kOldEntries) qx_.DeleteRegKey("HKLM", std::string(kUninstallKey) + "\\" + entry);

  std::string entry = std::string(kUninstallKey) + "\\TOLVANE";
  qx_.WriteRegString("HKLM", entry, "DisplayName", plan_.title);
  // Quoted, so that a folder with blanks cannot start another program.
  qx_.WriteRegString("HKLM", entry, "UninstallString", "\"" + plan_.installDir + "\\NISTREL.EXE\" /U");
  qx_.WriteRegString("HKLM", entry, "InstallLocation", plan_.installDir);
  qx_.WriteRegString("HKLM", entry, "Publisher", "Tazet");
  qx_.WriteRegString("HKLM", kSuiteKey, "InstalledDir", plan_.installDir);
  qx_.WriteRegInteger("HKLM", kSuiteKey, "RestorePointCreated", 0);
}

// Removes what the list names from the folder the uninstaller runs from,
// whatever was chosen at install; the folder, the suite key and every file
// not listed stay. The list and the running installer go last, and only
// when nothing else stayed: the entry starts that installer, which reads
// that list, for another try.
void Installer::Uninstall() {
  port::Files& files = *qx_.Ports().files;
  uninstalling_ = true;
  OpenList({});
  RequireSections({CommonSection()});

  for (const char* section : kUninstalled) SubDeleteShortcut(plan_.menuDir, section);
  SubDeleteShortcut(plan_.menuDir, CommonSection());
  files.RemoveFolder(plan_.menuDir);
  if (files.Exists(plan_.menuDir)) left_.push_back(plan_.menuDir);
  SubDeleteShortcut(plan_.desktopDir, "Tolvane");
  for (const char* section : kUninstalled) SubDeleteFile(plan_.sourceDir, section);
  SubDeleteFile(plan_.sourceDir, CommonSection());
  if (!left_.empty()) return;

  for (const std::string& path : deferred_)
    if (PathKey(path) != PathKey(plan_.program)) Remove(path);
  if (!left_.empty()) return;
  // The running installer cannot delete itself (XP refuses, Wine may let
  // it): that is no file left behind.
  for (const std::string& path : deferred_)
    if (PathKey(path) == PathKey(plan_.program)) files.RemoveFile(path);
  qx_.DeleteRegKey("HKLM", std::string(kUninstallKey) + "\\TOLVANE");
}

// The installation folder with any missing parents.
void Installer::MakeInstallDir() {
  port::Files& files = *qx_.Ports().files;
  if (files.FolderExists(plan_.installDir)) return;
  std::string path = plan_.installDir;
  while (path.size() > 1 && (path.back() == '\\' || path.back() == '/')) path.pop_back();
  std::vector<std::string> missing;
  for (std::string p = path; !p.empty() && !files.FolderExists(p);) {
    missing.push_back(p);
    size_t cut = p.find_last_of("\\/");
    if (cut == std::string::npos || cut < 2 || (cut == 2 && p[1] == ':')) break;
    p = p.substr(0, cut);
  }
  for (auto it = missing.rbegin(); it != missing.rend(); ++it)
    if (!files.FolderExists(*it) && !files.MakeFolder(*it)) throw FolderRefused(*it);
}

std::runtime_error Installer::FolderRefused(const std::string& folder) const {
  return std::runtime_error(Say("フォルダ " + folder + " を作成できません。", "Unable to create directory " + folder + "."));
}

std::string Installer::ShortcutName(const std::string& section) const {
  const ListSection& s = list_.Section(section);
  return plan_.japanese ? s.ja : s.en;
}

std::string Installer::LinkOf(const std::string& folder, const std::string& section) const {
  std::string name = ShortcutName(section);
  if (name.empty() || list_.Section(section).files.empty()) return "";  // no name to show, or nothing to start
  return folder + "\\" + name + ".LNK";
}

void Installer::Remove(const std::string& path) {
  port::Files& files = *qx_.Ports().files;
  if (!files.Exists(path)) return;  // never made, or already gone
  files.RemoveFile(path);
  if (uninstalling_ && files.Exists(path)) left_.push_back(path);
}

void Installer::SubDeleteShortcut(const std::string& folder, const std::string& section) {
  std::string name = ShortcutName(section);
  if (name.empty()) return;  // no shortcut of that section was ever made
  Remove(folder + "\\" + name + ".LNK");
}

void Installer::SubDeleteFile(const std::string& folder, const std::string& section) {
  for (const std::string& file : list_.Section(section).files) {
    std::string path = folder + "\\" + file;
    std::string key = PathKey(path);
    if (uninstalling_ && (key == PathKey(plan_.listFile) || key == PathKey(plan_.program))) {
      if (std::find(deferred_.begin(), deferred_.end(), path) == deferred_.end()) deferred_.push_back(path);
      continue;
    }
    Remove(path);
  }
}

void Installer::SubCopyFile(const std::string& fromFolder, const std::string& section) {
  port::Files& files = *qx_.Ports().files;
  // Installing from the installation folder itself: every file is in place.
  if (PathKey(fromFolder) == PathKey(plan_.installDir)) return;
  for (const std::string& file : list_.Section(section).files) {
    std::string source = fromFolder + "\\" + file, target = plan_.installDir + "\\" + file;
    files.SetAttributes(target, port::kAttrArchive);  // a read-only copy of an earlier install is replaced
    if (!files.CopyFile(source, target, true))
      throw std::runtime_error(Say(source + " を " + target + " にコピーできません。",
                                   "Unable to copy " + source + " to " + target + "."));
  }
}

void Installer::SubCreateShortcut(const std::string& folder, const std::string& section) {
  std::string link = LinkOf(folder, section);
  if (link.empty()) return;
  qx_.CreateShellLink(plan_.installDir + "\\" + list_.Section(section).files.front(), link);
}

}  // namespace nistrel
