// The network page (tsNetwork): the network folder's three policies, the MTU
// of each TCP/IP adapter, the receive window, the time to live and the two
// path-MTU switches. The adapters are found through the page's own mirror of
// the adapter descriptions under the suite key (subkey Adapters), which the
// start-up rewrites.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tolvane/pages/catalogue.h"
#include "tolvane/pages/env.h"
#include "tolvane/pages/number_edit.h"
#include "ui/controls.h"

namespace tolvane {

class NetworkPage {
 public:
  // lbAdapterID and lbTemp: the main window's hidden work lists.
  NetworkPage(ui::TabSheet& sheet, Catalogue& catalogue, PageEnv& env, ui::ListBox& lbAdapterID, ui::ListBox& lbTemp);

  ui::CheckBox& cbNoNetHood;
  ui::GroupBox& gbIconsWithinNetwork;
  ui::CheckBox &cbNoEntireNetwork, &cbNoWorkgroupContents;
  ui::GroupBox& gbMTU;
  ui::ComboBox& cbAdapterID;
  ui::RightEdit& edMTU;
  ui::CheckBox& cbDisableMTU;
  ui::Label& laMTUNote;  // the legend of common MTUs, the same in both languages
  ui::GroupBox& gbTcpWindowSize;
  ui::RightEdit& edTcpWindowSize;
  ui::CheckBox& cbDisableTcpWindowSize;
  ui::GroupBox& gbDefaultTTL;
  ui::RightEdit& edDefaultTTL;
  ui::UpDown& udDefaultTTL;
  ui::CheckBox& cbDisableDefaultTTL;
  ui::CheckBox &cbEnablePMTUBHDetect, &cbEnablePMTUDiscovery;
  ui::ListBox &lbAdapterID, &lbTemp;

  // One slot per listed adapter (item i of cbAdapterID and lbAdapterID);
  // 1500 stands for the default, whose registry value apply deletes.
  static constexpr int kSlots = 51;
  std::array<int32_t, kSlots> AdapterMtu{};
  int32_t DefaultMssValue = 1460;  // MTU of the adapter last shown minus 40; carried only in the settings file
  int32_t TcpWindowSizeValue = 8760;
  int32_t DefaultTtlValue = 128;  // as stored, also one the up-down cannot show

  void cbAdapterIDSelect();
  void cbDisableMTUClick();
  void cbDisableTcpWindowSizeClick();
  void cbDisableDefaultTTLClick();
  void udDefaultTTLChangingEx(bool& allowChange, int16_t newValue);

  // The values TCP/IP accepts: the user types no number outside them, nor
  // does a settings file bring one; a stored number outside is kept as
  // stored until the user types another.
  static constexpr int32_t kMtuMin = 68, kMtuMax = 65535, kTcpWindowSizeMin = 1, kTcpWindowSizeMax = 1073741823,
                           kTtlMin = 1, kTtlMax = 255;
  static bool ValidMtu(int64_t n) { return n >= kMtuMin && n <= kMtuMax; }

  // Start-up reads (the network group), apply step 9 (this page's part) and
  // the standard values.
  Order read, apply, standard;
  // edMTU, edTcpWindowSize and edDefaultTTL, decided as a whole text.
  std::vector<std::unique_ptr<NumberEdit>> numbers;

 private:
  RowTable Rows();
  // The receive window and the time to live as their rows and edits hold
  // them: setting one shows it.
  IntRef TcpWindowSize();
  IntRef DefaultTtl();
  void MirrorAdapters(RowContext& c);
  void ListAdapters(RowContext& c);
  // The slot of the adapter shown, or nothing when no adapter is listed.
  std::optional<int> Shown() const;
  PageEnv& env_;
};

}  // namespace tolvane
