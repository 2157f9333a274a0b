// The installer's one window: in install mode a two-page wizard (agreement,
// then components, options and folder), in uninstall mode one page with a
// note and the question. Pages are made by moving controls, not by hiding
// them. The window gathers the plan, runs the installer over it and shows
// what the installer reports.
#pragma once
#include <string>

#include "common/qxcommon.h"
#include "nistrel/installer.h"
#include "ui/ui.h"

class TfoMain : public ui::Form, private nistrel::InstallReport {
 public:
  // firstArgument: the first argument of the command line ("" when none).
  TfoMain(ui::Application& app, std::string firstArgument);

  ui::Memo* mmReadme;
  ui::Button* buBack;
  ui::Button* buNext;
  ui::Button* buCancel;
  ui::GroupBox* gbComponent;
  ui::CheckBox* cbTolvane;
  ui::CheckBox* cbPavrel;
  ui::CheckBox* cbMortavel;
  ui::CheckBox* cbQuenlish;
  ui::GroupBox* gbOption;
  ui::CheckBox* cbStartMenu;
  ui::CheckBox* cbDesktop;
  ui::GroupBox* gbFolder;
  ui::Edit* edFolder;
  ui::Button* buFolder;

  bool UninstallMode = false;
  int PageNo = 1;
  std::string SourceDir, ListFile, InstallDir, MenuDir;
  // The choice taken from the boxes when Install is pressed.
  struct Choice {
    bool tolvane = true, pavrel = true, mortavel = true, quenlish = true, startMenu = true, desktop = true;
  } Chosen;
  TQXCommon QX;

  void FormShow();
  void buNextClick();
  void buBackClick();
  void buCancelClick();
  void buFolderClick();

  // What the window decided, for the installer.
  nistrel::InstallPlan Plan() const;

 private:
  void LoadAgreement(const std::string& path);
  std::string Say(const std::string& ja, const std::string& en) const { return QX.Japanese() ? ja : en; }

  // What the installer reports.
  void Busy(bool busy) override;
  void Stopped(const std::string& message) override;
  void Left(const std::string& message) override;

  std::string argument_;
  std::string lastBrowsed_;  // the folder chosen last with buFolder in this run
};
