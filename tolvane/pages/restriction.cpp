// The restriction page: its controls and handlers, the restricted-run list,
// and its rows.
#include "tolvane/pages/restriction.h"

#include <optional>

#include "common/qxcommon.h"
#include "platform/dialogs.h"
#include "platform/text.h"
#include "tolvane/pages/keys.h"
#include "tolvane/pages/kit.h"
#include "ui/application.h"

namespace tolvane {

namespace {

constexpr const char* kPoliciesSystem = "Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\System";

// The list of the programs a user may run.
std::string RestrictRunList() { return std::string(kPoliciesExplorer) + "\\RestrictRun"; }

// The file name of a path, without its folder (or its drive).
std::string FileNameOf(const std::string& path) { return port::SplitPath(path, "\\/:").name; }

}  // namespace

bool AlwaysAllowedProgram(const std::string& name) {
  return name == "TOLVANE.EXE" || name == "ZAVAROVOV.EXE" || name == "REGEDIT.EXE";
}

RestrictionPage::RestrictionPage(ui::TabSheet& sheet, Catalogue& catalogue, PageEnv& env,
                                 std::function<void()> passwordSetting)
    : gbRestriction(sheet.Add<ui::GroupBox>("gbRestriction", {16, 8, 330, 80}, "アクセス制限", "Restriction")),
      cbNoDispCPL(Box(gbRestriction, "cbNoDispCPL", {12, 24, 306, 17}, "コントロールパネル－画面",
                      "Control Panel -> Display")),
      cbDisableRegistryTools(Box(gbRestriction, "cbDisableRegistryTools", {12, 50, 306, 17}, "レジストリエディタ",
                                 "Registry Editor")),
      cbNoPropertiesMyComputer(Box(sheet, "cbNoPropertiesMyComputer", {16, 100, 330, 17},
                                   "マイコンピュータのプロパティを隠す", "Remove Properties from My Computer")),
      buPasswordSetting(sheet.Add<ui::Button>("buPasswordSetting", {16, 272, 260, 27}, "「トルヴァネ」のパスワード変更",
                                              "Change password of Kelvorin")),
      gbRestrictRun(sheet.Add<ui::GroupBox>("gbRestrictRun", {356, 8, 314, 298}, "実行可能なアプリケーション",
                                            "Executable application")),
      cbRestrictRun(Box(gbRestrictRun, "cbRestrictRun", {12, 20, 290, 17}, "実行可能なアプリケーションを制限する",
                        "Restrict executable application")),
      lbRestrictRun(gbRestrictRun.Add<ui::ListBox>("lbRestrictRun", {12, 44, 196, 244})),
      buRestrictRunAdd(gbRestrictRun.Add<ui::Button>("buRestrictRunAdd", {218, 44, 84, 25}, "追加", "Add")),
      buRestrictRunDelete(gbRestrictRun.Add<ui::Button>("buRestrictRunDelete", {218, 76, 84, 25}, "削除", "Delete")),
      env_(env),
      passwordSetting_(std::move(passwordSetting)) {
  auto applyEnabled = [this](ui::Control&) { env_.applyEnabled(); };
  for (ui::CheckBox* box : {&cbNoDispCPL, &cbDisableRegistryTools, &cbNoPropertiesMyComputer})
    box->OnClick = applyEnabled;
  cbRestrictRun.OnClick = [this](ui::Control&) { cbRestrictRunClick(); };
  buRestrictRunAdd.OnClick = [this](ui::Control&) { buRestrictRunAddClick(); };
  buRestrictRunDelete.OnClick = [this](ui::Control&) { buRestrictRunDeleteClick(); };
  buPasswordSetting.OnClick = [this](ui::Control&) { passwordSetting_(); };

  catalogue.Add(Rows());
  readDesktop = catalogue.Rows({"cbNoPropertiesMyComputer"});
  read = catalogue.Rows({"cbNoDispCPL", "cbDisableRegistryTools", "cbRestrictRun", "lbRestrictRun"});
  applyDesktop = readDesktop;
  apply = read;
  standard = catalogue.Rows({"cbNoDispCPL", "cbDisableRegistryTools", "cbNoPropertiesMyComputer", "cbRestrictRun"});
}

RowTable RestrictionPage::Rows() {
  const auto logoff = ChangeClass::NeedLogoff;
  const char* s = "Security";
  return {
      DwordFlag{.check = Of(cbNoDispCPL), .at = {"HKCU", kPoliciesSystem, "NoDispCPL"},
                .file = {{s, "NoDispCPL", FileForm::Boolean, "0"}}},
      DwordFlag{.check = Of(cbDisableRegistryTools), .at = {"HKCU", kPoliciesSystem, "DisableRegistryTools"},
                .file = {{s, "DisableRegistryTools", FileForm::Boolean, "0"}}},
      DwordFlag{.check = Of(cbNoPropertiesMyComputer), .at = {"HKCU", kPoliciesExplorer, "NoPropertiesMyComputer"},
                .cls = logoff, .file = {{s, "NoPropertiesMyComputer", FileForm::Boolean, "0"}}},
      DwordFlag{.check = Of(cbRestrictRun), .at = {"HKCU", kPoliciesExplorer, "RestrictRun"}, .deleteWhenOff = true,
                .cls = logoff, .file = {{s, "RestrictRun", FileForm::Boolean, "0"}}},
      // Custom: a list of values "1", "2", ... up to the first gap, the always-allowed programs first.
      Custom{.control = "lbRestrictRun",
             .read =
                 [this](RowContext& c) {
                   lbRestrictRun.Items.Clear();
                   for (int k = 1;; ++k) {
                     std::string t = c.qx.ReadRegString("HKCU", RestrictRunList(), std::to_string(k), "");
                     if (t.empty()) break;
                     if (!AlwaysAllowedProgram(t)) lbRestrictRun.Items.Add(t);
                   }
                   cbRestrictRunClick();  // the list's state follows the box, ticked or not
                   return Loaded{};
                 },
             .write =
                 [this](RowContext& c) {
                   // The always-allowed programs go first and are never shown, so that a restriction
                   // ticked here cannot lock the settings tool out at the next logon. Unticked, the list
                   // key goes and the rows are gone at the next start.
                   c.qx.DeleteRegKey("HKCU", RestrictRunList());
                   if (!cbRestrictRun.Checked()) return;
                   int k = 1;
                   for (const char* program : kAlwaysAllowedPrograms)
                     c.qx.WriteRegString("HKCU", RestrictRunList(), std::to_string(k++), program);
                   for (const std::string& program : lbRestrictRun.Items.All())
                     c.qx.WriteRegString("HKCU", RestrictRunList(), std::to_string(k++), program);
                 },
             .standard = [](RowContext&) {},  // the rows stay
             .state = nullptr,
             // The settings file: one key a row, "FileName0", "FileName1", ... up to the first that
             // is absent or empty.
             .file = {{s, "FileName", FileForm::List, ""}},
             .fileWriteList =
                 [this](size_t, FileListOut& out) {
                   for (int n = 0; n < lbRestrictRun.Items.Count(); ++n)
                     out.Put(FileListKey("FileName", n), lbRestrictRun.Items[n]);
                 },
             .fileReadList =
                 [this](size_t, FileListIn& in) {
                   lbRestrictRun.Items.Clear();
                   for (int n = 0;; ++n) {
                     std::optional<std::string> t = in.Get(FileListKey("FileName", n));
                     if (!t || t->empty()) break;
                     if (!AlwaysAllowedProgram(*t)) lbRestrictRun.Items.Add(*t);
                   }
                 }},
  };
}

void RestrictionPage::cbRestrictRunClick() {
  const bool on = cbRestrictRun.Checked();
  EnableEdit(lbRestrictRun, on);
  buRestrictRunAdd.SetEnabled(on);
  buRestrictRunDelete.SetEnabled(on);
  env_.applyEnabled();
}

void RestrictionPage::buRestrictRunAddClick() {
  port::FileDialogOptions options;
  options.filter = ExecutableFilter(env_.qx);
  std::optional<std::string> file = env_.dialogs.OpenFile(env_.app.ActiveWindowHandle(), options);
  if (!file) return;
  lbRestrictRun.Items.Add(FileNameOf(*file));
  env_.applyEnabled();
}

void RestrictionPage::buRestrictRunDeleteClick() {
  const int row = lbRestrictRun.ItemIndex();
  if (row < 0) return;
  lbRestrictRun.Items.Delete(row);
  lbRestrictRun.SetItemIndex(-1);  // as the list shows it: nothing selected
  env_.applyEnabled();
}

}  // namespace tolvane
