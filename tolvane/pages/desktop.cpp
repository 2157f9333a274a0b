// The desktop page: its boxes, their handlers, and its rows.
#include "tolvane/pages/desktop.h"

#include "common/qxcommon.h"
#include "tolvane/pages/keys.h"
#include "tolvane/pages/kit.h"

namespace tolvane {

std::string ControlPanelFolder(const TQXCommon& qx) {
  return qx.DesktopDir() + (qx.Japanese() ? "\\ｺﾝﾄﾛｰﾙ ﾊﾟﾈﾙ." : "\\Control Panel.") + kControlPanel;
}

std::string PrintersFolder(const TQXCommon& qx) {
  return qx.DesktopDir() + (qx.Japanese() ? "\\ﾌﾟﾘﾝﾀ." : "\\Printers.") + kPrinters;
}

DesktopPage::DesktopPage(ui::TabSheet& sheet, Catalogue& catalogue, PageEnv& env)
    : cbNoActiveDesktop(Box(sheet, "cbNoActiveDesktop", {16, 44, 330, 17}, "アクティブデスクトップを無効にする",
                            "Disable Active Desktop")),
      cbDesktopControlPanel(Box(sheet, "cbDesktopControlPanel", {16, 72, 330, 17},
                                "デスクトップにコントロールパネルを追加する", "Create 'Control Panel' icon on desktop")),
      cbDesktopPrinter(Box(sheet, "cbDesktopPrinter", {16, 100, 330, 17}, "デスクトップにプリンタを追加する",
                           "Create 'Printers' icon on desktop")),
      cbPaintDesktopVersion(Box(sheet, "cbPaintDesktopVersion", {16, 128, 330, 17},
                                "デスクトップにWindowsのバージョンを表示する", "Paint Windows Version on desktop")),
      gbTaskbar(sheet.Add<ui::GroupBox>("gbTaskbar", {360, 12, 310, 84}, "タスクバー、タスクトレイ",
                                        "Taskbar, TaskTray")),
      cbNoTrayItemsDisplay(Box(gbTaskbar, "cbNoTrayItemsDisplay", {12, 24, 286, 17}, "タスクトレイのアイコンを隠す",
                               "Remove Tray Items from Taskbar")),
      cbNoToolbarsOnTaskbar(Box(gbTaskbar, "cbNoToolbarsOnTaskbar", {12, 52, 286, 17},
                                "タスクバーのツールバーを無効にする", "Remove the Toolbars on the Taskbar")),
      env_(env) {
  for (ui::CheckBox* box : {&cbNoActiveDesktop, &cbDesktopControlPanel, &cbDesktopPrinter, &cbPaintDesktopVersion,
                            &cbNoTrayItemsDisplay, &cbNoToolbarsOnTaskbar})
    box->OnClick = [this](ui::Control&) { env_.applyEnabled(); };

  catalogue.Add(Rows());
  read = catalogue.Rows({"cbNoActiveDesktop", "cbDesktopControlPanel", "cbDesktopPrinter", "cbPaintDesktopVersion",
                         "cbNoTrayItemsDisplay", "cbNoToolbarsOnTaskbar"});
  apply = read;  // step 6 writes in the order of the reads
  standard = read;
}

RowTable DesktopPage::Rows() {
  const auto logoff = ChangeClass::NeedLogoff;
  const char* s = "Desktop";
  const char* pe = kPoliciesExplorer;
  return {
      DwordFlag{.check = Of(cbNoActiveDesktop), .at = {"HKCU", pe, "NoActiveDesktop"}, .cls = logoff,
                .file = {{s, "NoActiveDesktop", FileForm::Boolean, "0"}}},
      FolderPresence{.check = Of(cbDesktopControlPanel),
                     .path = [](const RowContext& c) { return ControlPanelFolder(c.qx); },
                     .file = {{s, "Control Panel", FileForm::Boolean, "0"}}},
      FolderPresence{.check = Of(cbDesktopPrinter), .path = [](const RowContext& c) { return PrintersFolder(c.qx); },
                     .file = {{s, "Printers", FileForm::Boolean, "0"}}},
      // Custom: older systems keep it as a string, whose "1" ticks the box too; apply writes the DWORD.
      Custom{.control = "cbPaintDesktopVersion",
             .read =
                 [this](RowContext& c) {
                   cbPaintDesktopVersion.SetChecked(
                       c.qx.ReadRegInteger("HKCU", kControlPanelDesktop, "PaintDesktopVersion", 0) == 1 ||
                       c.qx.ReadRegString("HKCU", kControlPanelDesktop, "PaintDesktopVersion", "0") == "1");
                   return Loaded{};
                 },
             .write =
                 [this](RowContext& c) {
                   c.qx.WriteRegInteger("HKCU", kControlPanelDesktop, "PaintDesktopVersion",
                                        cbPaintDesktopVersion.Checked() ? 1 : 0);
                 },
             .standard = [this](RowContext&) { cbPaintDesktopVersion.SetChecked(false); },
             .state = [this] { return Loaded{cbPaintDesktopVersion.Checked()}; },
             .cls = logoff,
             .file = {{s, "PaintDesktopVersion", FileForm::Boolean, "0"}}},
      DwordFlag{.check = Of(cbNoTrayItemsDisplay), .at = {"HKCU", pe, "NoTrayItemsDisplay"}, .cls = logoff,
                .file = {{s, "NoTrayItemsDisplay", FileForm::Boolean, "0"}}},
      DwordFlag{.check = Of(cbNoToolbarsOnTaskbar), .at = {"HKCU", pe, "NoToolbarsOnTaskbar"}, .cls = logoff,
                .file = {{s, "NoToolbarsOnTaskbar", FileForm::Boolean, "0"}}},
  };
}

}  // namespace tolvane
