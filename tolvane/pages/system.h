// The system page (tsSystem): the product name and id of Windows, the
// registered owner and organisation, and Num Lock after start-up.
#pragma once
#include "tolvane/pages/catalogue.h"
#include "tolvane/pages/env.h"
#include "ui/controls.h"

namespace tolvane {

class SystemPage {
 public:
  SystemPage(ui::TabSheet& sheet, Catalogue& catalogue, PageEnv& env);

  ui::GroupBox& gbRegistration;
  ui::Label &laProductName, &laProductId;
  ui::Edit &edRegOwner, &edRegOrganization;
  ui::CheckBox& cbNumLock;

  // Start-up reads: the registration texts (first of all pages) and Num Lock
  // (after the performance page). Apply step 16. The standard values leave
  // the registration texts alone.
  Order readRegistration, readNumLock, apply, standard;

 private:
  RowTable Rows();
  PageEnv& env_;
};

}  // namespace tolvane
