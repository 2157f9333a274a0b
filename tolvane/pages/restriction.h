// The restriction page (tsRestriction): two Control Panel and registry-editor
// restrictions, My Computer's properties, the list of the only programs a
// user may run, and the button that changes the lock password.
#pragma once
#include <array>
#include <functional>
#include <string>

#include "tolvane/pages/catalogue.h"
#include "tolvane/pages/env.h"
#include "ui/controls.h"

namespace tolvane {

class RestrictionPage {
 public:
  // passwordSetting: the lock password's dialog (buPasswordSettingClick).
  RestrictionPage(ui::TabSheet& sheet, Catalogue& catalogue, PageEnv& env, std::function<void()> passwordSetting);

  ui::GroupBox& gbRestriction;
  ui::CheckBox &cbNoDispCPL, &cbDisableRegistryTools;
  ui::CheckBox& cbNoPropertiesMyComputer;
  ui::Button& buPasswordSetting;
  ui::GroupBox& gbRestrictRun;
  ui::CheckBox& cbRestrictRun;
  ui::ListBox& lbRestrictRun;
  ui::Button &buRestrictRunAdd, &buRestrictRunDelete;

  void cbRestrictRunClick();
  void buRestrictRunAddClick();
  void buRestrictRunDeleteClick();

  // Start-up reads: My Computer's properties (after the taskbar values of the
  // desktop page) and the restriction group. Apply steps 6 (after the
  // desktop values) and 14. The standard values.
  Order readDesktop, read, applyDesktop, apply, standard;

 private:
  RowTable Rows();
  PageEnv& env_;
  std::function<void()> passwordSetting_;
};

// The programs that the restricted-run list always allows, in the order the
// apply writes them first: the settings tool itself, so that the restriction
// never locks it out, and the registry editor.
inline constexpr std::array<const char*, 2> kAlwaysAllowedPrograms = {"TOLVANE.EXE", "REGEDIT.EXE"};
// The names never shown in the list: the two above and the name older
// versions wrote for the settings tool.
bool AlwaysAllowedProgram(const std::string& name);

}  // namespace tolvane
