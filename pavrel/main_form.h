// The cleanup wizard's one window: a result page with the drive list, the
// found files and the four buttons, and a settings page with the rule boxes,
// the folders never entered and the extra extensions. The window gathers
// what the search and the deletion are to do, shows their progress and
// their results; the work itself is in search.cpp and deletion.cpp.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "common/qxcommon.h"
#include "pavrel/search.h"
#include "ui/ui.h"

// The progress window of one search (no code of its own).
class TfoProgress : public ui::Form {
 public:
  explicit TfoProgress(ui::Application& app);
  ui::Label* laProgress;
  ui::ProgressBar* ProgressBar;
};

class TfoMain : public ui::Form {
 public:
  explicit TfoMain(ui::Application& app);

  ui::PageControl* pcMain;
  ui::TabSheet* tsMain;
  ui::ComboBox* cbDrive;
  ui::ListView* lvFile;
  ui::Label* laResult;
  ui::SpeedButton* sbSearch;
  ui::SpeedButton* sbDeleteFile;
  ui::SpeedButton* sbHelp;
  ui::SpeedButton* sbClose;
  ui::TabSheet* tsSetting;
  ui::CheckBox* cbBackupFile;
  ui::CheckBox* cbTempFile;
  ui::CheckBox* cbRecentlyFile;
  ui::CheckBox* cbGidFile;
  ui::CheckBox* cbWindowsTextFile;
  ui::CheckBox* cbWindowsTempFile;
  ui::CheckBox* cbClusterFile;
  ui::CheckBox* cbMscreateDir;
  ui::CheckBox* cbAutoRun;
  ui::GroupBox* gbFolder;
  ui::Edit* edFolder[5];
  ui::Button* buFolder[5];
  ui::GroupBox* gbExt;
  ui::Edit* edExt[10];  // edExt1 .. edExt9, edExtA

  // Every folder the last search searched, sorted. It is never shown, so it
  // is a plain list rather than a hidden list box.
  std::vector<std::string> lbDir;
  // The volume each drive of the last search led to: its rows are deleted
  // only from there.
  SearchedVolumes SearchedDrives;

  std::string CurrentStep;
  std::string ProgramDir;      // the executable's folder, no trailing backslash
  std::string WindowsTempDir;  // WinDir + "\Temp"
  std::string PchealthDir;     // WinDir + "\PCHEALTH", never entered
  std::string DownloadedDir;   // WinDir + "\Downloaded Program Files", never entered
  std::string LastFolder;      // the folder picked last through a folder button
  TQXCommon QX;

  void FormShow();
  void FormCloseQuery(bool& canClose);
  void sbSearchClick();
  void sbDeleteFileClick();
  void sbHelpClick();
  void sbCloseClick();
  void buFolderClick(int index);  // buFolder1Click .. buFolder5Click (index 0 .. 4)
  void SubAppException(const std::exception& error);

 private:
  void ReadSettings();
  void WriteSettings();
  SearchOptions SearchChoices();
};
