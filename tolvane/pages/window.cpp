// The window page: its controls and handlers, and its rows.
#include "tolvane/pages/window.h"

#include <cstdint>
#include <optional>

#include "common/qxcommon.h"
#include "platform/dialogs.h"
#include "platform/text.h"
#include "tolvane/pages/keys.h"
#include "tolvane/pages/kit.h"
#include "ui/application.h"

namespace tolvane {

namespace {

constexpr const char* kComdlg = "Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Comdlg32";
// The places bar's own places, under the dialogs' policies.
std::string PlacesBar() { return std::string(kComdlg) + "\\PlacesBar"; }

// The place value that stands for a text, in both directions.
constexpr int32_t kPlaceText = 999;

}  // namespace

WindowPage::WindowPage(ui::TabSheet& sheet, Catalogue& catalogue, PageEnv& env)
    : cbSmoothScroll(Box(sheet, "cbSmoothScroll", {16, 8, 330, 17}, "スクロールを滑らかにする",
                         "Enable to smooth scroll")),
      cbMinAnimate(Box(sheet, "cbMinAnimate", {16, 30, 330, 17}, "最小化時のアニメーションをやめる",
                       "Disable to animation when you minimized window")),
      cbMenuDropAlignment(Box(sheet, "cbMenuDropAlignment", {16, 52, 330, 17}, "プルダウンメニューを右揃えにする",
                              "Arrange pull-down menu to right side")),
      cbClassicShell(Box(sheet, "cbClassicShell", {16, 74, 330, 17}, "従来のWindowsスタイルでウィンドウ表示する",
                         "Display window by old style")),
      laClassicShellNote(Note(sheet, "laClassicShellNote", {34, 93, 312, 54},
                              "この設定を有効にすると、Webスタイルでは表示されません。",
                              "If you want to hide menu corresponding to Web page, validate this setting. If you "
                              "validate this setting, the window will not be displayed by web page, 'LogOff' menu "
                              "appear in ShutDown menu.")),
      cbNoSaveSettings(Box(sheet, "cbNoSaveSettings", {16, 150, 330, 17}, "設定の保存の無効化",
                           "Disable saving the window setting")),
      // No English form: blank in English mode.
      laNoSaveSettingsNote(Note(sheet, "laNoSaveSettingsNote", {34, 169, 312, 64},
                                "デスクトップで何らかの変更（例えばフォルダを開き、フォルダウィンドウのサイズを変更する等）を"
                                "行ってWindowsを終了すると、変更した設定は恒久的に（次回変更時迄）保存されます。"
                                "これはこの保存機能を無効にできます。")),
      cbForegroundLockTimeout(Box(sheet, "cbForegroundLockTimeout", {16, 236, 330, 17}, "タスクバー上で点滅させない",
                                  "Disable flash in taskbar")),
      laForegroundLockTimeout(Note(sheet, "laForegroundLockTimeout", {34, 255, 312, 50},
                                   "既に起動しているアプリケーションの別セッションを起動した際にタスクバー上で３回点滅するの"
                                   "ではなくフォアグラウンドにします。",
                                   "If you trigger session of same application, this setting move foreground, not "
                                   "flash 3 times in taskbar.")),
      gbPlaceBar(sheet.Add<ui::GroupBox>("gbPlaceBar", {356, 8, 314, 298}, "コモンダイアログのプレースバー",
                                         "Place Bar in Common Dialog")),
      cbNoPlaceBar(Box(gbPlaceBar, "cbNoPlaceBar", {12, 20, 290, 17}, "プレースバーを隠す", "Hide Place Bar")),
      laPlaceBar(Note(gbPlaceBar, "laPlaceBar", {12, 190, 290, 104},
                      "アプリケーションで「開く」や「名前を付けて保存」を選択したときに表示される共通のダイアログの左側の"
                      "領域がプレースバーです。標準では「最近使ったファイル」、「デスクトップ」、「マイドキュメント」、"
                      "「マイコンピュータ」、「マイネットワーク」の順です。",
                      "Place bar is new function upon WindowsMe or Windows2000. When you select 'Open' or 'Save as', "
                      "you can see common dialog. Place bar means left object within this dialog.")),
      env_(env) {
  for (int i = 0; i < 5; ++i) {
    const std::string n = std::to_string(i);
    const int top = 48 + i * 28;
    edPlace[i] = &gbPlaceBar.Add<ui::Edit>("edPlace" + n, {12, top, 240, 21});
    buPlace[i] = &gbPlaceBar.Add<ui::Button>("buPlace" + n, {258, top, 44, 21}, "参照", "...");
  }

  auto applyEnabled = [this](ui::Control&) { env_.applyEnabled(); };
  for (ui::CheckBox* box : {&cbSmoothScroll, &cbMinAnimate, &cbMenuDropAlignment, &cbClassicShell, &cbNoSaveSettings,
                            &cbForegroundLockTimeout, &cbNoPlaceBar})
    box->OnClick = applyEnabled;
  for (int i = 0; i < 5; ++i) {
    edPlace[i]->OnChange = applyEnabled;
    buPlace[i]->OnClick = [this, i](ui::Control&) { buPlaceClick(i); };
  }

  catalogue.Add(Rows());
  read = catalogue.Rows({"cbSmoothScroll", "cbMinAnimate", "cbMenuDropAlignment", "cbNoSaveSettings", "cbClassicShell",
                         "cbForegroundLockTimeout", "cbNoPlaceBar", "edPlace0", "edPlace1", "edPlace2", "edPlace3",
                         "edPlace4"});
  apply = read;  // step 11 writes in the order of the reads
  standard = catalogue.Rows({"cbSmoothScroll", "cbMinAnimate", "cbMenuDropAlignment", "cbClassicShell",
                             "cbNoSaveSettings", "cbForegroundLockTimeout", "cbNoPlaceBar", "edPlace0", "edPlace1",
                             "edPlace2", "edPlace3", "edPlace4"});
}

RowTable WindowPage::Rows() {
  const auto logoff = ChangeClass::NeedLogoff;
  const char* s = "Window";
  // Custom: a place is a special-folder number (a DWORD) or a folder (a string), 999 standing for a text.
  auto place = [this](int i) {
    const std::string value = "Place" + std::to_string(i);
    ui::Edit& edit = *edPlace[i];
    return Custom{
        .control = edit.Name(),
        .read =
            [&edit, value](RowContext& c) {
              int32_t n = c.qx.ReadRegInteger("HKCU", PlacesBar(), value, kPlaceText);
              edit.SetText(n == kPlaceText ? c.qx.ReadRegString("HKCU", PlacesBar(), value, "") : std::to_string(n));
              return Loaded{};
            },
        .write =
            [&edit, value, i](RowContext& c) {
              // The key is written anew on every apply from the first place on, so that empty edits
              // leave gaps and no value of an earlier apply stays.
              if (i == 0) c.qx.DeleteRegKey("HKCU", PlacesBar());
              const std::string text = edit.Text();
              if (text.empty()) return;
              int32_t n = port::ParseInt32(text).value_or(kPlaceText);
              if (n == kPlaceText)
                c.qx.WriteRegString("HKCU", PlacesBar(), value, text);
              else
                c.qx.WriteRegInteger("HKCU", PlacesBar(), value, n);
            },
        .standard = [&edit](RowContext&) { edit.SetText(""); },
        .state = [&edit] { return Loaded{edit.Text()}; },
        .file = {{"Window", value, FileForm::Text, ""}}};
  };

  return {
      BinaryFlag{.check = Of(cbSmoothScroll), .at = {"HKCU", kControlPanelDesktop, "SmoothScroll"}, .cls = logoff,
                 .file = {{s, "SmoothScroll", FileForm::Boolean, "0"}}},
      StringFlag{.check = Of(cbMinAnimate), .at = {"HKCU", kWindowMetrics, "MinAnimate"}, .on = "0", .off = "1",
                 .cls = logoff, .file = {{s, "MinAnimate", FileForm::Boolean, "0"}}},
      StringFlag{.check = Of(cbMenuDropAlignment), .at = {"HKCU", kControlPanelDesktop, "MenuDropAlignment"},
                 .on = "1", .off = "0", .cls = logoff, .file = {{s, "MenuDropAlignment", FileForm::Boolean, "0"}}},
      DwordFlag{.check = Of(cbClassicShell), .at = {"HKCU", kPoliciesExplorer, "ClassicShell"}, .cls = logoff,
                .file = {{s, "ClassicShell", FileForm::Boolean, "0"}}},
      DwordFlag{.check = Of(cbNoSaveSettings), .at = {"HKCU", kPoliciesExplorer, "NoSaveSettings"}, .cls = logoff,
                .file = {{s, "NoSaveSettings", FileForm::Boolean, "0"}}},
      // Ticked: a window started again comes to the front at once instead of
      // flashing; unticked, the system's own time is written back.
      DwordFlag{.check = Of(cbForegroundLockTimeout), .at = {"HKCU", kControlPanelDesktop, "ForegroundLockTimeout"},
                .on = 0, .off = 200000, .absent = 200000, .cls = logoff,
                .file = {{s, "ForegroundLockTimeout", FileForm::Boolean, "0"}}},
      DwordFlag{.check = Of(cbNoPlaceBar), .at = {"HKCU", kComdlg, "NoPlacesBar"},
                .file = {{s, "NoPlaceBar", FileForm::Boolean, "0"}}},
      place(0), place(1), place(2), place(3), place(4),
  };
}

void WindowPage::buPlaceClick(int i) {
  const char* title = env_.qx.Japanese() ? "フォルダを選択して下さい" : "Select folder";
  std::optional<std::string> folder = env_.dialogs.BrowseFolder(env_.app.ActiveWindowHandle(), title, "");
  if (folder) edPlace[i]->SetText(*folder);  // its change enables Apply
}

}  // namespace tolvane
