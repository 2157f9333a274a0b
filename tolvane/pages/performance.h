// The performance page (tsPerformance): four memory-management values of
// Windows, all read at the next restart.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "tolvane/pages/catalogue.h"
#include "tolvane/pages/env.h"
#include "tolvane/pages/number_edit.h"
#include "ui/controls.h"

namespace tolvane {

class PerformancePage {
 public:
  PerformancePage(ui::TabSheet& sheet, Catalogue& catalogue, PageEnv& env);

  ui::GroupBox& gbMemory;
  ui::CheckBox& cbDisablePagingExecutive;
  ui::GroupBox& gbIoPageLockLimit;
  ui::CheckBox& cbIoPageLockLimit;  // "entrust to Windows": the value 0
  ui::Label& laIoPageLockLimit;
  ui::RightEdit& edIoPageLockLimit;
  ui::UpDown& udIoPageLockLimit;
  ui::CheckBox &cbLargeSystemCache, &cbSecondLevelDataCache;
  ui::Label& laSecondLevelDataCache;

  void cbIoPageLockLimitClick();
  void udIoPageLockLimitChanging();

  // The value apply writes to IoPageLockLimit: 0 when Windows chooses, else
  // the up-down position in units of 1024 (KB, although the label says MB).
  int32_t IoPageLockLimitValue() const;

  // Start-up reads (the performance group), apply step 15, standard values.
  Order read, apply, standard;
  // edIoPageLockLimit, decided as a whole text.
  std::vector<std::unique_ptr<NumberEdit>> numbers;

 private:
  RowTable Rows();
  PageEnv& env_;
};

}  // namespace tolvane
