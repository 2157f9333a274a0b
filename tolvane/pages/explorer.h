// The Explorer page (tsExplorer): the Shared Documents entry of My Computer,
// the hidden drive letters, a double-click on My Computer that opens Explorer,
// the Explorer toolbar picture, and the recycle bin's name and places.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "tolvane/pages/catalogue.h"
#include "tolvane/pages/env.h"
#include "tolvane/pages/toolbar_picture.h"
#include "ui/controls.h"

namespace tolvane {

class ExplorerPage {
 public:
  ExplorerPage(ui::TabSheet& sheet, Catalogue& catalogue, PageEnv& env);

  ui::CheckBox& cbDelegateFolders;
  ui::GroupBox& gbHideDrives;
  std::array<ui::CheckBox*, 26> cbDrive{};  // cbA .. cbZ
  ui::Label& laHideDrivesNote;
  ui::CheckBox& cbDblClickExplorer;
  ui::CheckBox& cbBackBitmap;
  ui::GroupBox& gbWallpaperOfToolbar;
  ui::Image& imBackBitmap;
  ui::GroupBox& gbNameOfRecycleBin;
  ui::Edit& edTrushName;
  ui::CheckBox &cbTrush, &cbMyComputerTrush;

  // The Explorer toolbar bitmap; empty: none.
  std::string BackBitmapPath;

  void imBackBitmapClick();
  void cbBackBitmapClick();
  // The hidden-drives mask: the ticked boxes (bit n: drive A + n) and the
  // bits beyond Z as the start-up read them.
  int32_t DriveMask() const;

  // Start-up reads: the Explorer group, the recycle bin (after the network
  // page) and the toolbar bitmap (before the browser pages).
  Order readExplorer, readRecycleBin, readToolbar;
  // Apply steps 7, 10 and 12 (the first write of that step).
  Order applyExplorer, applyRecycleBin, applyToolbar;
  Order standard;

 private:
  RowTable Rows();
  void ReadDriveMask(int32_t mask);
  static constexpr uint32_t kDriveBits = 0x03FFFFFF;  // A to Z
  uint32_t drivesBeyondZ_ = 0;
  PageEnv& env_;
  ToolbarPicture backBitmap_;
};

// The recycle bin's name when none is stored, and its standard name.
std::string DefaultRecycleBinName(const TQXCommon& qx);

}  // namespace tolvane
