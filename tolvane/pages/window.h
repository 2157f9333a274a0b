// The window page (tsWindow): window behaviour and the places bar of the
// common file dialogs.
#pragma once
#include <array>

#include "tolvane/pages/catalogue.h"
#include "tolvane/pages/env.h"
#include "ui/controls.h"

namespace tolvane {

class WindowPage {
 public:
  WindowPage(ui::TabSheet& sheet, Catalogue& catalogue, PageEnv& env);

  ui::CheckBox &cbSmoothScroll, &cbMinAnimate, &cbMenuDropAlignment, &cbClassicShell;
  ui::Label& laClassicShellNote;
  ui::CheckBox& cbNoSaveSettings;
  ui::Label& laNoSaveSettingsNote;
  ui::CheckBox& cbForegroundLockTimeout;
  ui::Label& laForegroundLockTimeout;
  ui::GroupBox& gbPlaceBar;
  ui::CheckBox& cbNoPlaceBar;
  std::array<ui::Edit*, 5> edPlace{};     // edPlace0 .. edPlace4
  std::array<ui::Button*, 5> buPlace{};   // buPlace0 .. buPlace4
  ui::Label& laPlaceBar;

  // buPlace0Click .. buPlace4Click: a folder into the edit of row i.
  void buPlaceClick(int i);

  // Start-up reads (the window group), apply step 11, the standard values.
  Order read, apply, standard;

 private:
  RowTable Rows();
  PageEnv& env_;
};

}  // namespace tolvane
