// The Explorer page: its controls, their handlers, the drive mask, and its rows.
#include "tolvane/pages/explorer.h"

#include "common/qxcommon.h"
#include "tolvane/pages/keys.h"
#include "tolvane/pages/kit.h"

namespace tolvane {

namespace {

constexpr const char* kDelegateFolders =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\MyComputer\\NameSpace\\DelegateFolders\\"
    "{59031a47-3f72-44a7-89c5-5595fe6b30ee}";
constexpr const char* kFolderShell = "Folder\\Shell";
constexpr const char* kMuiCache = "Software\\Microsoft\\Windows\\ShellNoRoam\\MUICache";
// The recycle bin in the desktop's and in My Computer's name spaces.
std::string NameSpace(const char* where) {
  return std::string("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\explorer\\") + where + "\\NameSpace\\" + kRecycleBin;
}

ui::CheckBox& DriveBox(ui::GroupBox& group, int n) {
  std::string letter(1, static_cast<char>('A' + n));
  int column = n / 5, row = n % 5;
  return group.Add<ui::CheckBox>("cb" + letter, {16 + column * 52, 22 + row * 24, 40, 17}, letter);
}

}  // namespace

std::string DefaultRecycleBinName(const TQXCommon& qx) { return qx.Japanese() ? "ごみ箱" : "Recycle Bin"; }

ExplorerPage::ExplorerPage(ui::TabSheet& sheet, Catalogue& catalogue, PageEnv& env)
    : cbDelegateFolders(Box(sheet, "cbDelegateFolders", {16, 12, 330, 17}, "マイコンピュータから共有ドキュメントを隠す",
                            "Hide shared documents icon within 'My Computer'")),
      gbHideDrives(sheet.Add<ui::GroupBox>("gbHideDrives", {16, 36, 330, 150},
                                           "マイコンピュータウィンドウ内のドライブシンボルを隠す",
                                           "Select drives you wish to hide within explorer below :  ")),
      laHideDrivesNote(Note(
          sheet, "laHideDrivesNote", {16, 192, 330, 44},
          "この設定をＯＮにすると、スタートボタン上の右クリックで表示される「エクスプローラ」「開く」が選択不可となります。",
          "If you validate this setting, 'explorer' and 'open' menus on start button will be disabled.")),
      cbDblClickExplorer(Box(sheet, "cbDblClickExplorer", {16, 244, 330, 17},
                             "マイコンピュータをダブルクリックしたらエクスプローラを起動",
                             "Run explorer when you double-click on 'My Computer'")),
      cbBackBitmap(Box(sheet, "cbBackBitmap", {360, 12, 310, 17}, "ツールバーの背景を変更する",
                       "Change wallpaper of toolbar")),
      gbWallpaperOfToolbar(sheet.Add<ui::GroupBox>("gbWallpaperOfToolbar", {360, 36, 310, 112}, "ツールバー背景",
                                                   "Wallpaper of toolbar")),
      imBackBitmap(gbWallpaperOfToolbar.Add<ui::Image>("imBackBitmap", {12, 22, 80, 80})),
      gbNameOfRecycleBin(sheet.Add<ui::GroupBox>("gbNameOfRecycleBin", {360, 156, 310, 56}, "ごみ箱の名前",
                                                 "Name of Recycle Bin")),
      edTrushName(gbNameOfRecycleBin.Add<ui::Edit>("edTrushName", {12, 24, 286, 21})),
      cbTrush(Box(sheet, "cbTrush", {360, 220, 310, 17}, "ごみ箱アイコンを隠す", "Hide Recycle Bin icon")),
      cbMyComputerTrush(Box(sheet, "cbMyComputerTrush", {360, 246, 310, 17}, "マイコンピュータにごみ箱を表示",
                            "Display Recycle Bin within 'My Computer'")),
      env_(env),
      backBitmap_{env, cbBackBitmap, imBackBitmap, BackBitmapPath} {
  for (int n = 0; n < 26; ++n) cbDrive[n] = &DriveBox(gbHideDrives, n);
  imBackBitmap.SetCursor(ui::Cursor::HandPoint);

  auto applyEnabled = [this](ui::Control&) { env_.applyEnabled(); };
  for (ui::CheckBox* box : {&cbDelegateFolders, &cbDblClickExplorer, &cbTrush, &cbMyComputerTrush})
    box->OnClick = applyEnabled;
  for (ui::CheckBox* box : cbDrive) box->OnClick = applyEnabled;
  edTrushName.OnChange = applyEnabled;
  cbBackBitmap.OnClick = [this](ui::Control&) { cbBackBitmapClick(); };
  imBackBitmap.OnClick = [this](ui::Control&) { imBackBitmapClick(); };

  catalogue.Add(Rows());
  readExplorer = catalogue.Rows({"cbDblClickExplorer", "cbDelegateFolders", "gbHideDrives"});
  readRecycleBin = catalogue.Rows({"edTrushName", "cbTrush", "cbMyComputerTrush"});
  readToolbar = catalogue.Rows({"cbBackBitmap"});
  applyExplorer = readExplorer;
  applyRecycleBin = readRecycleBin;
  applyToolbar = readToolbar;
  standard = catalogue.Rows({"cbDelegateFolders", "gbHideDrives", "cbDblClickExplorer", "cbBackBitmap", "cbTrush",
                             "cbMyComputerTrush", "edTrushName"});
}

RowTable ExplorerPage::Rows() {
  const char* s = "Explorer";
  const std::string recycleBin = ClsidKey(kRecycleBin);
  const std::string myComputerOpen = ClsidKey(kMyComputer) + "\\shell\\open";
  std::vector<FileKey> driveKeys;
  for (int n = 0; n < 26; ++n)
    driveKeys.push_back({s, std::string("Hide Drive:") + static_cast<char>('A' + n), FileForm::Boolean, "0"});
  Value trushName = [this](const RowContext&) { return edTrushName.Text(); };
  Value shell32 = [this](const RowContext&) { return "@" + env_.shell32Path() + ",-8964"; };
  return {
      // Custom: either way of opening Explorer ticks the box; apply keeps only Folder\Shell as the switch.
      Custom{.control = "cbDblClickExplorer",
             .read =
                 [this, myComputerOpen](RowContext& c) {
                   cbDblClickExplorer.SetChecked(false);
                   if (c.qx.ReadRegString("HKCR", myComputerOpen + "\\command", "", "") == "explorer.exe")
                     cbDblClickExplorer.SetChecked(true);
                   if (c.qx.ReadRegString("HKCR", kFolderShell, "", "") == "explore")
                     cbDblClickExplorer.SetChecked(true);
                   return Loaded{};
                 },
             .write =
                 [this, myComputerOpen](RowContext& c) {
                   c.qx.DeleteRegKey("HKCR", myComputerOpen);
                   c.qx.WriteRegString("HKCR", kFolderShell, "", cbDblClickExplorer.Checked() ? "explore" : "");
                 },
             .standard = [this](RowContext&) { cbDblClickExplorer.SetChecked(false); },
             .state = [this] { return Loaded{cbDblClickExplorer.Checked()}; },
             .file = {{s, "DoubleClickThenExplorer", FileForm::Boolean, "0"}}},
      KeyPresence{.check = Of(cbDelegateFolders), .root = "HKLM", .key = kDelegateFolders, .tickedWhenPresent = false,
                  .text = "", .file = {{s, "HideDelegateFolders", FileForm::Boolean, "0"}}},
      // Custom: one mask for 26 boxes, read bit by bit; the bits beyond Z are written back as read.
      Custom{.control = "gbHideDrives",
             .read =
                 [this](RowContext& c) {
                   // As Explorer reads it: 0xFFFFFFFF, "hide every drive", ticks all 26. The bits beyond Z
                   // name no drive and have no box, so an apply that changed no box writes the mask as it
                   // was and asks nothing. The loaded value is the raw value read.
                   int32_t raw = c.qx.ReadRegInteger("HKCU", kPoliciesExplorer, "NoDrives", 0);
                   drivesBeyondZ_ = static_cast<uint32_t>(raw) & ~kDriveBits;
                   ReadDriveMask(raw);
                   return Loaded{raw};
                 },
             .write = [this](RowContext& c) { c.qx.WriteRegInteger("HKCU", kPoliciesExplorer, "NoDrives", DriveMask()); },
             .standard = [this](RowContext&) { ReadDriveMask(0); },
             .state = [this] { return Loaded{DriveMask()}; },
             .cls = ChangeClass::NeedLogoff,
             .file = driveKeys,
             .fileGet = [this](size_t i) { return Loaded{cbDrive.at(i)->Checked()}; },
             .fileSet = [this](size_t i, const Loaded& v) { cbDrive.at(i)->SetChecked(AsBool(v)); }},
      // The name goes to four places, so that the desktop, Explorer and the
      // localized shell name all show it.
      TextToPlaces{.edit = Of(edTrushName),
                   .from = {"HKCR", recycleBin, ""},
                   .absent = [](const RowContext& c) { return DefaultRecycleBinName(c.qx); },
                   .to = {{{"HKCR", recycleBin, ""}},
                          {{"HKCU", std::string(kExplorerClasses) + "\\" + kRecycleBin, ""}},
                          {{"HKCR", recycleBin, "LocalizedString"},
                           [shell32](const RowContext& c) { return shell32(c) + "@1041,"; }},
                          {{"HKCU", kMuiCache, shell32}}},
                   .standard = [](const RowContext& c) { return DefaultRecycleBinName(c.qx); },
                   .file = {{"Recycle Bin", "Name", FileForm::Text, ""}}},
      KeyPresence{.check = Of(cbTrush), .root = "HKLM", .key = NameSpace("Desktop"), .tickedWhenPresent = false,
                  .text = trushName, .file = {{"Recycle Bin", "NoRecycleBin", FileForm::Boolean, "0"}}},
      KeyPresence{.check = Of(cbMyComputerTrush), .root = "HKLM", .key = NameSpace("mycomputer"),
                  .tickedWhenPresent = true, .text = trushName,
                  .file = {{"Recycle Bin", "RecycleBinOnMyComputer", FileForm::Boolean, "0"}}},
      // A path that is no .BMP file, or is missing, stays ticked and kept with
      // no picture.
      ToolbarPictureRow{.picture = backBitmap_, .value = "BackBitmap", .cls = ChangeClass::NeedLogoff,
                        .file = {{s, "BackBitmap", FileForm::Boolean, "0"}, {s, "BackBitmapFile", FileForm::Text, ""}}},
  };
}

void ExplorerPage::ReadDriveMask(int32_t mask) {
  // Bit by bit, so that every set bit of the 26 ticks its drive whatever the
  // other bits hold (a mask with the sign bit set included), as Explorer
  // hides them.
  const uint32_t bits = static_cast<uint32_t>(mask);
  for (int n = 25; n >= 0; --n) cbDrive[n]->SetChecked((bits >> n) & 1u);
}

int32_t ExplorerPage::DriveMask() const {
  uint32_t mask = drivesBeyondZ_;
  for (int n = 0; n < 26; ++n)
    if (cbDrive[n]->Checked()) mask |= 1u << n;
  return static_cast<int32_t>(mask);
}

void ExplorerPage::imBackBitmapClick() { backBitmap_.Pick(); }

void ExplorerPage::cbBackBitmapClick() { backBitmap_.Click(); }

}  // namespace tolvane
