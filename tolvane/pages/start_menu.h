// The start panel page (tsStartMenu): the start-menu delay or open-on-click,
// the notification balloons and the Shut Down item.
#pragma once
#include "tolvane/pages/catalogue.h"
#include "tolvane/pages/env.h"
#include "ui/controls.h"

namespace tolvane {

class StartMenuPage {
 public:
  StartMenuPage(ui::TabSheet& sheet, Catalogue& catalogue, PageEnv& env);

  ui::GroupBox& gbMenuSpeed;
  ui::Label& laMenuSpeedFast;
  ui::TrackBar& tbMenuSpeed;
  ui::Label& laMenuSpeedSlow;
  ui::CheckBox& cbMenuRequireClick;
  ui::CheckBox& cbBalloon;
  ui::GroupBox& gbHideStartMenuItem;
  ui::CheckBox& cbNoClose;

  void cbMenuRequireClickClick();

  // Start-up reads (the start panel group), apply step 13, standard values.
  Order read, apply, standard;

 private:
  RowTable Rows();
  PageEnv& env_;
};

}  // namespace tolvane
