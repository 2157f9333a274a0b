// The installer's work apart from its window: the install and the uninstall
// over an install plan (what the window decided), on the ports of the
// shared component. What the steps have to say goes to a report that the
// window gives them; they never touch a control.
#pragma once
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/qxcommon.h"
#include "nistrel/list_file.h"

namespace nistrel {

// What the window decided when Install or Uninstall was pressed.
struct InstallPlan {
  std::string sourceDir;   // the folder of the running installer, without trailing backslash
  std::string listFile;    // the list beside it
  std::string program;     // the running installer's own file
  std::string installDir;  // the installation folder, the folder box's text unchanged (install only)
  std::string menuDir;     // the suite's Start-menu folder
  std::string desktopDir;  // the account's desktop folder
  std::string title;       // the uninstall entry's DisplayName: the application title
  bool japanese = true;    // the system's language: the setup section, shortcut names, messages
  bool tolvane = true, pavrel = true, mortavel = true, quenlish = true;  // the components ticked
  bool startMenu = true, desktop = true;                                // the options ticked
};

// What the steps tell the one who started them.
class InstallReport {
 public:
  virtual ~InstallReport() = default;
  // The steps begin (true) and have ended (false): the hourglass.
  virtual void Busy(bool busy) = 0;
  // The steps stopped; the message says why, in the plan's language.
  virtual void Stopped(const std::string& message) = 0;
  // The uninstall ran to its end and left what the message names.
  virtual void Left(const std::string& message) = 0;
};

enum class Outcome {
  Done,        // everything done; the end message is the window's
  Stopped,     // the report heard why; a refusal comes before anything is written or deleted
  Incomplete,  // the uninstall left files, shortcuts or folders; the report heard which; the entry stays
};

class Installer {
 public:
  Installer(TQXCommon& qx, InstallPlan plan, InstallReport& report);

  // The whole install. The folder and the whole list are checked before
  // the first step: whatever a step would stop on is refused there.
  Outcome SubInstall();
  // The whole uninstall, from the folder the installer runs from. A list
  // it cannot read is refused before anything is deleted. What cannot be
  // removed is told, and the entry, the list and the installer stay for
  // another try once the cause is mended.
  Outcome SubUninstall();

 private:
  Outcome Run(const std::function<void()>& steps);
  void Install();
  void Uninstall();

  // Checks before anything is written (install_checks.cpp).
  void CheckFolder();
  void OpenList(const std::vector<std::string>& copied);
  void RequireSections(const std::vector<std::string>& sections);
  void CheckOwnFiles(const std::vector<std::string>& sections);
  void CheckSources(const std::vector<std::string>& sections);
  void CheckTargets(const std::vector<std::string>& sections);

  // The steps.
  void MakeInstallDir();
  void SubDeleteShortcut(const std::string& folder, const std::string& section);
  void SubDeleteFile(const std::string& folder, const std::string& section);
  void SubCopyFile(const std::string& fromFolder, const std::string& section);
  void SubCreateShortcut(const std::string& folder, const std::string& section);
  std::runtime_error FolderRefused(const std::string& folder) const;
  // Deletes a file; in the uninstall, one that stays is told.
  void Remove(const std::string& path);

  // The shortcut a section gets in a folder; empty when it gets none (no
  // name in this language, or no program to start).
  std::string LinkOf(const std::string& folder, const std::string& section) const;
  std::string ShortcutName(const std::string& section) const;
  std::vector<std::string> CopiedSections() const;
  const char* CommonSection() const { return plan_.japanese ? "Common_JA" : "Common_EN"; }
  std::string Say(const std::string& ja, const std::string& en) const { return plan_.japanese ? ja : en; }

  TQXCommon& qx_;
  InstallPlan plan_;
  InstallReport& report_;
  ListFile list_;
  bool uninstalling_ = false;
  std::vector<std::string> left_;      // what the uninstall could not remove
  std::vector<std::string> deferred_;  // the list and the running installer: removed last
};

// A folder's or file's path as the file system resolves it, for telling
// whether two texts name one thing: one separator, no "." or "..", no
// trailing backslash, letters without case.
std::string PathKey(const std::string& path);

}  // namespace nistrel
