// The system page: its controls and handlers, and its rows.
#include "tolvane/pages/system.h"

#include "common/qxcommon.h"

namespace tolvane {

namespace {

constexpr const char* kCV = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";
constexpr const char* kKeyboard = ".DEFAULT\\Control Panel\\Keyboard";

}  // namespace

SystemPage::SystemPage(ui::TabSheet& sheet, Catalogue& catalogue, PageEnv& env)
    : gbRegistration(sheet.Add<ui::GroupBox>("gbRegistration", {16, 8, 654, 132}, "登録情報", "Registration")),
      laProductName(gbRegistration.Add<ui::Label>("laProductName", {12, 24, 628, 15})),
      laProductId(gbRegistration.Add<ui::Label>("laProductId", {12, 46, 628, 15})),
      edRegOwner(gbRegistration.Add<ui::Edit>("edRegOwner", {12, 70, 320, 21})),
      edRegOrganization(gbRegistration.Add<ui::Edit>("edRegOrganization", {12, 100, 320, 21})),
      cbNumLock(sheet.Add<ui::CheckBox>("cbNumLock", {16, 152, 654, 17}, "起動時にNum Lockをオンにする",
                                        "Enable Num Lock after starting")),
      env_(env) {
  // Apply follows a click into the owner or organisation edit, not typing;
  // both are written at every apply all the same.
  auto applyEnabled = [this](ui::Control&) { env_.applyEnabled(); };
  edRegOwner.OnClick = applyEnabled;
  edRegOrganization.OnClick = applyEnabled;
  cbNumLock.OnClick = applyEnabled;

  catalogue.Add(Rows());
  readRegistration = catalogue.Rows({"laProductName", "laProductId", "edRegOwner", "edRegOrganization"});
  readNumLock = catalogue.Rows({"cbNumLock"});
  apply = catalogue.Rows({"edRegOwner", "edRegOrganization", "cbNumLock"});
  standard = readNumLock;
}

RowTable SystemPage::Rows() {
  const char* s = "System";
  return {
      ShownValue{.text = Of(laProductName), .at = {"HKLM", kCV, "ProductName"}},
      ShownValue{.text = Of(laProductId), .at = {"HKLM", kCV, "ProductId"}},
      Text{.edit = Of(edRegOwner), .at = {"HKLM", kCV, "RegisteredOwner"},
           .file = {{s, "RegisteredOwner", FileForm::Text, ""}}},
      Text{.edit = Of(edRegOrganization), .at = {"HKLM", kCV, "RegisteredOrganization"},
           .file = {{s, "RegisteredOrganization", FileForm::Text, ""}}},
      StringFlag{.check = Of(cbNumLock), .at = {"HKU", kKeyboard, "InitialKeyboardIndicators"}, .on = "2", .off = "0",
                 .absent = "0", .file = {{s, "NumLock", FileForm::Boolean, "0"}}},
  };
}

}  // namespace tolvane
