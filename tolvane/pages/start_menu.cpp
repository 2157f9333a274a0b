// The start panel page: its controls and handlers, and its rows.
#include "tolvane/pages/start_menu.h"

#include <cstdint>

#include "common/qxcommon.h"
#include "platform/text.h"
#include "tolvane/pages/keys.h"
#include "tolvane/pages/kit.h"

namespace tolvane {

namespace {

constexpr const char* kAdvanced = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Advanced";
// The menu delay that means "open only on a click".
constexpr const char* kRequireClick = "65535";
constexpr int kMenuSpeedStandard = 200;

}  // namespace

StartMenuPage::StartMenuPage(ui::TabSheet& sheet, Catalogue& catalogue, PageEnv& env)
    : gbMenuSpeed(
          sheet.Add<ui::GroupBox>("gbMenuSpeed", {16, 8, 330, 104}, "スタートメニューの表示速度", "Menu Speed")),
      laMenuSpeedFast(gbMenuSpeed.Add<ui::Label>("laMenuSpeedFast", {12, 40, 40, 15}, "速い", "Fast")),
      tbMenuSpeed(gbMenuSpeed.Add<ui::TrackBar>("tbMenuSpeed", {52, 22, 226, 40})),
      laMenuSpeedSlow(gbMenuSpeed.Add<ui::Label>("laMenuSpeedSlow", {284, 40, 40, 15}, "遅い", "Slow")),
      cbMenuRequireClick(Box(gbMenuSpeed, "cbMenuRequireClick", {12, 74, 306, 17}, "クリックするまで開かないようにする",
                             "Wait for Click")),
      cbBalloon(Box(sheet, "cbBalloon", {16, 124, 330, 17}, "通知領域のバルーン表示（ヒント）を無効にする",
                    "Disable Balloon(Hint) in Notification Area")),
      gbHideStartMenuItem(sheet.Add<ui::GroupBox>("gbHideStartMenuItem", {356, 8, 314, 52},
                                                  "スタートメニュー項目を使用不可（隠す）にする",
                                                  "Disable item of start menu")),
      cbNoClose(Box(gbHideStartMenuItem, "cbNoClose", {12, 24, 290, 17}, "Windowsの終了", "Shut Down")),
      env_(env) {
  tbMenuSpeed.SetRange(0, 1000);
  tbMenuSpeed.LineSize = 100;
  tbMenuSpeed.PageSize = 100;
  tbMenuSpeed.Frequency = 100;
  tbMenuSpeed.Ticks = ui::TickMarks::TopLeft;

  auto applyEnabled = [this](ui::Control&) { env_.applyEnabled(); };
  for (ui::CheckBox* box : {&cbBalloon, &cbNoClose}) box->OnClick = applyEnabled;
  tbMenuSpeed.OnChange = applyEnabled;
  cbMenuRequireClick.OnClick = [this](ui::Control&) { cbMenuRequireClickClick(); };

  catalogue.Add(Rows());
  read = catalogue.Rows({"tbMenuSpeed", "cbMenuRequireClick", "cbBalloon", "cbNoClose"});
  apply = catalogue.Rows({"tbMenuSpeed", "cbBalloon", "cbNoClose"});
  // The track bar goes to its standard before the click box is unticked,
  // whose handler then enables it at the same position.
  standard = read;
}

RowTable StartMenuPage::Rows() {
  const auto logoff = ChangeClass::NeedLogoff;
  const char* s = "Start Menu";
  return {
      // Custom: a text of milliseconds ("65535": only on a click); a log-off follows the position, not the text.
      Custom{.control = "tbMenuSpeed",
             .read =
                 [this](RowContext& c) {
                   std::string t = c.qx.ReadRegString("HKCU", kControlPanelDesktop, "MenuShowDelay",
                                                      std::to_string(kMenuSpeedStandard));
                   tbMenuSpeed.SetPosition(port::ParseInt32(t).value_or(0));  // the track bar clamps to 0 .. 1000
                   return Loaded{int32_t{tbMenuSpeed.Position()}};
                 },
             .write =
                 [this](RowContext& c) {
                   c.qx.WriteRegString(
                       "HKCU", kControlPanelDesktop, "MenuShowDelay",
                       cbMenuRequireClick.Checked() ? kRequireClick : std::to_string(tbMenuSpeed.Position()));
                 },
             .standard = [this](RowContext&) { tbMenuSpeed.SetPosition(kMenuSpeedStandard); },
             .state = [this] { return Loaded{int32_t{tbMenuSpeed.Position()}}; },
             .cls = logoff,
             .file = {{s, "Speed", FileForm::Integer, "0"}}},
      // Custom: the same value as the track bar, whose row writes it.
      Custom{.control = "cbMenuRequireClick",
             .read =
                 [this](RowContext& c) {
                   cbMenuRequireClick.SetChecked(
                       c.qx.ReadRegString("HKCU", kControlPanelDesktop, "MenuShowDelay", "") == kRequireClick);
                   return Loaded{};
                 },
             .write = [](RowContext&) {},
             .standard = [this](RowContext&) { cbMenuRequireClick.SetChecked(false); },
             .state = [this] { return Loaded{cbMenuRequireClick.Checked()}; },
             .file = {{s, "RequireClick", FileForm::Boolean, "0"}}},
      DwordFlag{.check = Of(cbBalloon), .at = {"HKCU", kAdvanced, "EnableBalloonTips"}, .on = 0, .off = 1,
                .absent = 1, .file = {{s, "DisableBalloonTips", FileForm::Boolean, "0"}}},
      DwordFlag{.check = Of(cbNoClose), .at = {"HKCU", kPoliciesExplorer, "NoClose"}, .cls = logoff,
                .file = {{s, "NoClose", FileForm::Boolean, "0"}}},
  };
}

void StartMenuPage::cbMenuRequireClickClick() {
  if (cbMenuRequireClick.Checked()) {
    tbMenuSpeed.SetPosition(65535);  // clamped to the slowest
    tbMenuSpeed.SetEnabled(false);
  } else {
    tbMenuSpeed.SetEnabled(true);
    tbMenuSpeed.SetPosition(kMenuSpeedStandard);
  }
  env_.applyEnabled();
}

}  // namespace tolvane
