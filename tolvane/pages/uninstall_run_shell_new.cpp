// The list pages: their lists and buttons, the moves between current and
// removed entries, the reads of both sides and the pending moves of apply.
#include "tolvane/pages/uninstall_run_shell_new.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "common/qxcommon.h"
#include "platform/text.h"
#include "tolvane/pages/keys.h"
#include "tolvane/pages/kit.h"
#include "ui/application.h"

namespace tolvane {

namespace {

constexpr const char* kUninstall = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
// The suite's stores of the removed entries.
const std::string kDeleteUninstall = SuiteSubkey("DeleteUninstall"), kDeleteRun = SuiteSubkey("DeleteRun");
constexpr const char* kBackup = "Tolvane.Backup";
constexpr const char* kShellNewValues[] = {"NullFile", "Data", "FileName", "Command"};

// The page layout: a current list on the left, the two move buttons in the
// middle, the removed list on the right, a note below.
constexpr ui::Rect kLeftGroup{8, 8, 300, 250}, kRightGroup{384, 8, 300, 250};
constexpr ui::Rect kFullList{10, 20, 280, 220}, kShortList{10, 20, 280, 188};
constexpr ui::Rect kToRemoved{321, 100, 50, 25}, kToCurrent{321, 140, 50, 25};
constexpr ui::Rect kNote{8, 268, 676, 56};

// An older copy that a removed store keeps beside a newer one of the same
// name: the name with this mark and a number from 2, so that the copy goes
// back under its own name. On the New menu the mark goes on the extension
// (the first part of the path), where the removed list looks for it. Only
// names the tool made and recorded carry the mark.
constexpr const char* kOlderMark = " (Tolvane ";

std::string Head(const std::string& entry, bool firstPart) {
  return firstPart ? entry.substr(0, entry.find('\\')) : entry;
}

std::string Marked(const std::string& entry, int n, bool firstPart) {
  const size_t cut = firstPart ? std::min(entry.find('\\'), entry.size()) : entry.size();
  return entry.substr(0, cut) + kOlderMark + std::to_string(n) + ")" + entry.substr(cut);
}

// The number of the mark (0 without one) and the name without it.
int OlderNumber(const std::string& stored, bool firstPart, std::string* original = nullptr) {
  const size_t cut = firstPart ? std::min(stored.find('\\'), stored.size()) : stored.size();
  const std::string head = stored.substr(0, cut);
  const size_t mark = head.rfind(kOlderMark);
  if (mark == std::string::npos || head.empty() || head.back() != ')') return 0;
  const std::string digits = head.substr(mark + std::strlen(kOlderMark), head.size() - 1 - mark - std::strlen(kOlderMark));
  // Digits alone, from 1 and without a leading zero, as the tool writes them.
  const std::optional<int64_t> n = port::ParseInteger(digits);
  if (!n || digits.size() > 6 || digits[0] < '1' || digits[0] > '9') return 0;
  if (original) *original = head.substr(0, mark) + stored.substr(cut);
  return static_cast<int>(*n);
}

std::string Upper(const std::string& s) { return port::UpperNoCase(s); }

// Whether two keys name one entry of a store. On the New menu an extension
// lists one entry, so two paths of one extension are one name there.
bool SameName(const std::string& a, const std::string& b, bool firstPart) {
  return port::EqualNoCase(Head(a, firstPart), Head(b, firstPart));
}

int FindSame(const ui::ListBox& keys, const std::string& key, bool firstPart) {
  const std::vector<std::string>& rows = keys.Items.All();
  for (size_t i = 0; i < rows.size(); ++i)
    if (SameName(rows[i], key, firstPart)) return static_cast<int>(i);
  return -1;
}

}  // namespace

ListPages::ListPages(ui::TabSheet& tsUninstall, ui::TabSheet& tsRun, ui::TabSheet& tsShellNew, PageEnv& env,
                     WorkLists work)
    : gbCurrentUninstall(tsUninstall.Add<ui::GroupBox>("gbCurrentUninstall", kLeftGroup, "現在のアンインストール情報",
                                                       "Current uninstall information")),
      lbCurrentUninstall(gbCurrentUninstall.Add<ui::ListBox>("lbCurrentUninstall", kFullList)),
      buCurrentToDelete(tsUninstall.Add<ui::Button>("buCurrentToDelete", kToRemoved, "→", "->")),
      buDeleteToCurrent(tsUninstall.Add<ui::Button>("buDeleteToCurrent", kToCurrent, "←", "<-")),
      gbRemovedUninstall(tsUninstall.Add<ui::GroupBox>("gbRemovedUninstall", kRightGroup, "削除したアンインストール情報",
                                                       "Removed uninstall information")),
      lbDeleteUninstall(gbRemovedUninstall.Add<ui::ListBox>("lbDeleteUninstall", kShortList)),
      buDeleteUninstall(gbRemovedUninstall.Add<ui::Button>("buDeleteUninstall", {200, 216, 80, 25}, "クリア", "Clear")),
      laUninstallNote(Note(tsUninstall, "laUninstallNote", kNote,
                           "アンインストール情報の削除は、「アプリケーションの追加と削除」でアンインストールせず直接"
                           "ファイルを削除してしまった場合などにご利用下さい。",
                           "When you removed files directly, you can this function. This function not uninstall any "
                           "software.")),
      gbCurrentAutorun(tsRun.Add<ui::GroupBox>("gbCurrentAutorun", kLeftGroup, "現在の自動実行プログラム",
                                               "Current autorun")),
      lbCurrentRun(gbCurrentAutorun.Add<ui::ListBox>("lbCurrentRun", kFullList)),
      buCurrentToDeleteForRun(tsRun.Add<ui::Button>("buCurrentToDeleteForRun", kToRemoved, "→", "->")),
      buDeleteToCurrentForRun(tsRun.Add<ui::Button>("buDeleteToCurrentForRun", kToCurrent, "←", "<-")),
      gbRemovedAutorun(tsRun.Add<ui::GroupBox>("gbRemovedAutorun", kRightGroup, "削除した自動実行プログラム",
                                               "Removed autorun")),
      lbDeleteRun(gbRemovedAutorun.Add<ui::ListBox>("lbDeleteRun", kFullList)),
      laAutorunNote(Note(tsRun, "laAutorunNote", kNote,
                         "AUTOEXEC.BATに記述がないのに起動と同時に起動されるアプリケーションが多数あります。何かシステム"
                         "設定を変更してアプリケーションを起動したくない場合やトラブルの原因追求するときに一時的に無効に"
                         "したい場合等に使用する機能です。",
                         "Some application run automatically without AUTOEXEC.BAT. If you want to invalidate this "
                         "application, you can use this function.")),
      gbCurrentNew(tsShellNew.Add<ui::GroupBox>("gbCurrentNew", kLeftGroup, "現在の「新規作成」", "Current 'New'")),
      lbCurrentShellNew(gbCurrentNew.Add<ui::ListBox>("lbCurrentShellNew", kFullList)),
      buCurrentToDeleteForShellNew(tsShellNew.Add<ui::Button>("buCurrentToDeleteForShellNew", kToRemoved, "→", "->")),
      buDeleteToCurrentForShellNew(tsShellNew.Add<ui::Button>("buDeleteToCurrentForShellNew", kToCurrent, "←", "<-")),
      gbRemovedNew(tsShellNew.Add<ui::GroupBox>("gbRemovedNew", kRightGroup, "削除した「新規作成」", "Removed 'New'")),
      lbDeleteShellNew(gbRemovedNew.Add<ui::ListBox>("lbDeleteShellNew", kFullList)),
      lists(work),
      env_(env) {
  buCurrentToDelete.OnClick = [this](ui::Control&) { buCurrentToDeleteClick(); };
  buDeleteToCurrent.OnClick = [this](ui::Control&) { buDeleteToCurrentClick(); };
  buDeleteUninstall.OnClick = [this](ui::Control&) { buDeleteUninstallClick(); };
  buCurrentToDeleteForRun.OnClick = [this](ui::Control&) { buCurrentToDeleteForRunClick(); };
  buDeleteToCurrentForRun.OnClick = [this](ui::Control&) { buDeleteToCurrentForRunClick(); };
  buCurrentToDeleteForShellNew.OnClick = [this](ui::Control&) { buCurrentToDeleteForShellNewClick(); };
  buDeleteToCurrentForShellNew.OnClick = [this](ui::Control&) { buDeleteToCurrentForShellNewClick(); };
}

// ---------------------------------------------------------------- reading

void ListPages::ReadMarks(PairState& state) {
  // Only a recorded name that carries the mark counts: the record is the
  // tool's own, but a stray value there must not make a program's name one.
  env_.qx.GetRegValueNames("HKLM", std::string(kOlderCopies) + "\\" + state.record);
  state.recorded.clear();
  for (const std::string& name : env_.qx.StringList())
    if (OlderNumber(name, false) > 0) state.recorded.insert(Upper(name));
  state.marked = state.recorded;
  state.renamings.clear();
}

void ListPages::Record(PairState& state, const std::string& head, const std::string& original) {
  env_.qx.WriteRegString("HKLM", std::string(kOlderCopies) + "\\" + state.record, head, original);
  state.recorded.insert(Upper(head));
  state.marked.insert(Upper(head));
}

void ListPages::Forget(PairState& state, const std::string& head) {
  if (!state.recorded.erase(Upper(head))) return;
  env_.qx.DeleteRegValue("HKLM", std::string(kOlderCopies) + "\\" + state.record, head);
}

void ListPages::ReadUninstallSide(bool removed) {
  // Only entries that Add/Remove Programs can show and run count: both the
  // uninstall command and the display name must be there.
  TQXCommon& qx = env_.qx;
  const Pair pair = UninstallPair();
  const std::string store = removed ? kDeleteUninstall : kUninstall;
  qx.GetRegKeyNames("HKLM", store);
  std::vector<std::string> keys, rows;
  for (const std::string& key : qx.StringList()) {
    const std::string entry = store + "\\" + key;
    const std::string command = qx.ReadRegString("HKLM", entry, "UninstallString", "error");
    const std::string name = qx.ReadRegString("HKLM", entry, "DisplayName", "error");
    if (command == "error" || name == "error") continue;
    keys.push_back(key);
    rows.push_back(TextFor(pair, removed, name, key));
  }
  pair.Keys(removed).Items.Assign(keys);
  pair.Visible(removed).Items.Assign(rows);
}

void ListPages::ReadUninstall() {
  ReadMarks(uninstall_);
  ReadUninstallSide(false);
  ReadUninstallSide(true);
}

void ListPages::ReadRun() {
  // The commands come with the names, in the one enumeration of the key;
  // the settings file reports them.
  runCommands_.clear();
  std::vector<std::string> names;
  for (const auto& [name, value] : env_.qx.GetRegValues("HKLM", kRunKey)) {
    names.push_back(name);
    const bool text = value.type == port::kRegSz || value.type == port::kRegExpandSz;
    runCommands_.emplace(Upper(name), text ? value.TextOf() : std::string());
  }
  lbCurrentRun.Items.Assign(names);
  ReadMarks(run_);
  env_.qx.GetRegValueNames("HKLM", kDeleteRun);
  lbDeleteRun.Items.Assign(env_.qx.StringList());
}

std::string ListPages::RunCommand(const std::string& name) const {
  auto it = runCommands_.find(Upper(name));
  return it == runCommands_.end() ? std::string() : it->second;
}

void ListPages::RunValuesWritten(const std::vector<std::string>& names) {
  for (const std::string& name : names)
    if (auto it = runCommands_.find(Upper(name)); it != runCommands_.end())
      it->second = env_.qx.ReadRegString("HKLM", kRunKey, name, "");
}

void ListPages::ReadShellNewSide(bool removed) {
  TQXCommon& qx = env_.qx;
  const Pair pair = ShellNewPair();
  // The top-level names of HKCR (the empty path is the root itself), or the
  // names kept below the backup key. Shortcuts are never offered. Both
  // registries enumerate subkeys sorted by name, so every extension comes
  // before the first name whose first character sorts after the dot (only
  // names like "*" come before them): the scan of HKCR, whose thousands of
  // type names follow the extensions, stops there.
  std::vector<std::string> extensions;
  if (removed) {
    qx.GetRegKeyNames("HKCR", kBackup);
    for (const std::string& name : qx.StringList()) {
      if (static_cast<int>(extensions.size()) >= kExtensionLimit) break;
      if (name.starts_with(".")) extensions.push_back(name);
    }
  } else {
    qx.GetRegKeyNames("HKCR", "", [&extensions](const std::string& name) {
      if (static_cast<int>(extensions.size()) >= kExtensionLimit || name.empty() || name[0] > '.') return false;
      if (name.starts_with(".") && name.substr(0, 4) != ".lnk") extensions.push_back(name);
      return true;
    });
  }
  const std::string store = removed ? std::string(kBackup) + "\\" : std::string();
  auto offered = [&qx](const std::string& key) {
    for (const char* value : kShellNewValues)
      if (qx.RegValueExists("HKCR", key, value)) return true;
    return false;
  };
  // The type, its display name and the type key always come from the live
  // extension key, also for a removed entry (an older copy's without its
  // mark).
  std::vector<std::string> keys, rows;
  for (const std::string& e : extensions) {
    const std::string live = removed ? Original(pair, e) : e;
    const std::string type = qx.ReadRegString("HKCR", live, "", "");
    const std::string display = qx.ReadRegString("HKCR", type, "", "");
    if (offered(store + e + "\\ShellNew")) {
      if (display.empty()) continue;
      keys.push_back(e);
    } else if (qx.RegKeyExists("HKCR", live)) {
      const std::string p = qx.ReadRegString("HKCR", live, "", "error");
      if (p == "error" || !offered(store + e + "\\" + p + "\\ShellNew")) continue;
      keys.push_back(e + "\\" + p);
    } else {
      continue;
    }
    rows.push_back(TextFor(pair, removed, display, e));
  }
  pair.Keys(removed).Items.Assign(keys);
  pair.Visible(removed).Items.Assign(rows);
}

void ListPages::ReadShellNew() {
  ReadMarks(shellNew_);
  ReadShellNewSide(false);
  ReadShellNewSide(true);
}

// ---------------------------------------------------------------- moves

bool ListPages::ProtectedRunName(const std::string& name) {
  std::string upper = name;  // ASCII letters only, as the names are
  for (char& ch : upper)
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  for (const char* p : {"INTERNAT.EXE", "SCANREGISTRY", "LOADPOWERPROFILE", "TOLVANECLEANMRU", "SYSTEMTRAY"})
    if (upper == p) return true;
  return false;
}

bool ListPages::Pair::Taken(const std::string& name) const { return taken ? taken(name) : exists(true, name); }

ui::ListBox& ListPages::Pair::Keys(bool removedSide) const {
  ui::ListBox* keys = removedSide ? removedKeys : currentKeys;
  return keys ? *keys : Visible(removedSide);
}

ListPages::Pair ListPages::UninstallPair() {
  TQXCommon& qx = env_.qx;
  auto path = [](bool removed, const std::string& entry) {
    return std::string(removed ? kDeleteUninstall : kUninstall) + "\\" + entry;
  };
  return {lbCurrentUninstall, &lists.lbCopyCurrent, lbDeleteUninstall, &lists.lbCopyDelete, lists.lbDeltaDelete,
          lists.lbDeltaCurrent, false, uninstall_,
          [&qx, path](bool removed, const std::string& e) { return qx.RegKeyExists("HKLM", path(removed, e)); },
          nullptr,
          [&qx, path](bool fromRemoved, const std::string& from, bool toRemoved, const std::string& to) {
            return qx.MoveRegKey("HKLM", path(fromRemoved, from), path(toRemoved, to));
          },
          [this] { ReadUninstall(); }};
}

ListPages::Pair ListPages::RunPair() {
  TQXCommon& qx = env_.qx;
  auto key = [](bool removed) { return removed ? kDeleteRun : kRunKey; };
  return {lbCurrentRun, nullptr, lbDeleteRun, nullptr, lists.lbDeltaDeleteRun, lists.lbDeltaCurrentRun, false, run_,
          [&qx, key](bool removed, const std::string& n) { return qx.RegValueExists("HKLM", key(removed), n); },
          nullptr,
          // A start-up program keeps its type and data exactly (an expandable
          // command stays expandable); a refused write keeps the old value.
          [&qx, key](bool fromRemoved, const std::string& from, bool toRemoved, const std::string& to) {
            try {
              return qx.MoveRegValue("HKLM", key(fromRemoved), key(toRemoved), from, to);
            } catch (const RegistryError&) {
              return false;
            }
          },
          [this] { ReadRun(); }};
}

ListPages::Pair ListPages::ShellNewPair() {
  TQXCommon& qx = env_.qx;
  auto path = [](bool removed, const std::string& p) {
    return (removed ? std::string(kBackup) + "\\" : std::string()) + p + "\\ShellNew";
  };
  return {lbCurrentShellNew, &lists.lbCopyCurrentShellNew, lbDeleteShellNew, &lists.lbCopyDeleteShellNew,
          lists.lbDeltaDeleteShellNew, lists.lbDeltaCurrentShellNew, true, shellNew_,
          [&qx, path](bool removed, const std::string& p) { return qx.RegKeyExists("HKCR", path(removed, p)); },
          [&qx](const std::string& name) {
            return qx.RegKeyExists("HKCR", std::string(kBackup) + "\\" + Head(name, true));
          },
          [&qx, path](bool fromRemoved, const std::string& from, bool toRemoved, const std::string& to) {
            return qx.MoveRegKey("HKCR", path(fromRemoved, from), path(toRemoved, to));
          },
          [this] { ReadShellNew(); }};
}

bool ListPages::IsMarked(const Pair& pair, const std::string& key) const {
  return OlderNumber(key, pair.firstPart) > 0 && pair.state.marked.count(Upper(Head(key, pair.firstPart))) > 0;
}

std::string ListPages::Original(const Pair& pair, const std::string& key) const {
  std::string original = key;
  if (IsMarked(pair, key)) OlderNumber(key, pair.firstPart, &original);
  return original;
}

std::string ListPages::TextFor(const Pair& pair, bool removedSide, const std::string& base,
                               const std::string& key) const {
  if (!pair.currentKeys) return key;  // a start-up program shows its name
  if (!removedSide || !IsMarked(pair, key)) return base;
  return base + " (" + std::to_string(OlderNumber(key, pair.firstPart)) + ")";
}

std::string ListPages::BaseText(const Pair& pair, bool removedSide, int row) const {
  const std::string& text = pair.Visible(removedSide).Items[row];
  const std::string key = pair.Keys(removedSide).Items[row];
  if (!pair.currentKeys || !removedSide || !IsMarked(pair, key)) return text;
  const std::string number = " (" + std::to_string(OlderNumber(key, pair.firstPart)) + ")";
  return text.ends_with(number) ? text.substr(0, text.size() - number.size()) : text;
}

std::string ListPages::FreeOlderName(const Pair& pair, const std::string& original) const {
  const ui::ListBox& keys = pair.Keys(true);
  for (int n = 2;; ++n) {
    const std::string name = Marked(original, n, pair.firstPart);
    const std::string head = Upper(Head(name, pair.firstPart));
    bool planned = pair.state.marked.count(head) > 0;
    for (const Renaming& r : pair.state.renamings) planned = planned || SameName(r.olderName, name, pair.firstPart);
    if (!planned && FindSame(keys, name, pair.firstPart) < 0 && !pair.Taken(name)) return name;
  }
}

void ListPages::MoveToRemoved(Pair pair) {
  const int i = pair.current.ItemIndex();
  if (i < 0 || i >= pair.current.Items.Count()) return;
  const std::string k = pair.Keys(false).Items[i];
  const std::string base = BaseText(pair, false, i);
  // A row brought back in this run goes back to the name it had: its
  // restore is cancelled.
  std::string restored;
  for (const std::string& s : pair.pendingRestore.Items.All())
    if (Original(pair, s) == k) restored = s;
  if (!restored.empty()) {
    pair.pendingRestore.Items.Delete(pair.pendingRestore.Items.IndexOf(restored));
    pair.Keys(true).Items.Add(restored);
    if (pair.removedKeys) pair.removed.Items.Add(TextFor(pair, true, base, restored));
  } else {
    // The entry leaves the current store. An entry of that name in the
    // removed store takes an older name at once (apply renames it before the
    // newer one arrives), and the name the newer one arrives under is no
    // mark, whatever was recorded for it.
    Renaming r{k, "", "", pair.state.marked.count(Upper(Head(k, pair.firstPart))) > 0, false};
    ui::ListBox& keys = pair.Keys(true);
    if (int j = FindSame(keys, k, pair.firstPart); j >= 0) {
      const std::string olderBase = BaseText(pair, true, j);
      r.older = keys.Items[j];
      r.olderWasMarked = IsMarked(pair, r.older);
      r.olderName = FreeOlderName(pair, Original(pair, r.older));
      pair.state.marked.erase(Upper(Head(r.older, pair.firstPart)));
      pair.state.marked.insert(Upper(Head(r.olderName, pair.firstPart)));
      keys.Items.Set(j, r.olderName);
      if (pair.removedKeys) pair.removed.Items.Set(j, TextFor(pair, true, olderBase, r.olderName));
    }
    pair.state.marked.erase(Upper(Head(k, pair.firstPart)));
    pair.state.renamings.push_back(r);
    pair.pendingRemoval.Items.Add(k);
    pair.Keys(true).Items.Add(k);
    if (pair.removedKeys) pair.removed.Items.Add(base);
  }
  if (pair.currentKeys) pair.currentKeys->Items.Delete(i);
  pair.current.Items.Delete(i);
  pair.current.SetItemIndex(-1);  // the selected row is gone, as the list control shows it
}

bool ListPages::MoveToCurrent(Pair pair) {
  const int i = pair.removed.ItemIndex();
  if (i < 0 || i >= pair.removed.Items.Count()) return true;
  const std::string s = pair.Keys(true).Items[i];
  const std::string k = Original(pair, s);
  const std::string base = BaseText(pair, true, i);
  // The current store keeps the entry it holds, and one the window brings
  // back there: a removed copy of the same name stays removed. Only a row
  // removed in this run may go back, as long as its name is free.
  const int cancelled = pair.pendingRemoval.Items.IndexOf(s);
  bool leaving = false;
  for (const std::string& r : pair.pendingRemoval.Items.All()) leaving = leaving || port::EqualNoCase(r, k);
  if (FindSame(pair.Keys(false), k, pair.firstPart) >= 0 || (!leaving && pair.exists(false, k))) {
    const std::string& text = pair.removed.Items[i];
    env_.app.MessageBox(env_.qx.Japanese() ? "「" + text + "」と同じ名前の項目が現在の一覧にあるため、戻せません。"
                                           : "\"" + text + "\" cannot go back: the current list holds an entry of the "
                                             "same name.",
                        "", port::MbIcon::Warning);
    return false;
  }
  if (cancelled >= 0) {
    // Its removal is cancelled, and so is the renaming it needed: the older
    // copy takes its name back.
    pair.pendingRemoval.Items.Delete(cancelled);
    auto& renamings = pair.state.renamings;
    auto r = std::find_if(renamings.begin(), renamings.end(), [&s](const Renaming& x) { return x.entry == s; });
    if (r != renamings.end()) {
      ui::ListBox& keys = pair.Keys(true);
      const int j = r->older.empty() ? -1 : keys.Items.IndexOf(r->olderName);
      const std::string olderBase = j >= 0 ? BaseText(pair, true, j) : std::string();
      pair.state.marked.erase(Upper(Head(r->olderName, pair.firstPart)));
      if (r->olderWasMarked) pair.state.marked.insert(Upper(Head(r->older, pair.firstPart)));
      if (r->entryWasMarked) pair.state.marked.insert(Upper(Head(s, pair.firstPart)));
      if (j >= 0) {
        keys.Items.Set(j, r->older);
        if (pair.removedKeys) pair.removed.Items.Set(j, TextFor(pair, true, olderBase, r->older));
      }
      renamings.erase(r);
    }
  } else {
    pair.pendingRestore.Items.Add(s);
  }
  if (pair.removedKeys) pair.removedKeys->Items.Delete(i);
  pair.removed.Items.Delete(i);
  pair.removed.SetItemIndex(-1);
  pair.Keys(false).Items.Add(k);
  if (pair.currentKeys) pair.current.Items.Add(base);
  return true;
}

void ListPages::buCurrentToDeleteClick() {
  MoveToRemoved(UninstallPair());
  env_.applyEnabled();
  buDeleteUninstall.SetEnabled(false);  // the removed store must not be cleared under a pending move
}

void ListPages::buDeleteToCurrentClick() {
  MoveToCurrent(UninstallPair());
  env_.applyEnabled();
  buDeleteUninstall.SetEnabled(false);
}

void ListPages::buCurrentToDeleteForRunClick() {
  const int i = lbCurrentRun.ItemIndex();
  if (i >= 0 && i < lbCurrentRun.Items.Count() && ProtectedRunName(lbCurrentRun.Items[i])) {
    env_.app.MessageBox(lbCurrentRun.Items[i] + (env_.qx.Japanese() ? "は重要な自動実行プログラムの為、削除はできません"
                                                                    : " is important for Windows. You cannot remove this."),
                        "", port::MbIcon::Information);
  } else {
    MoveToRemoved(RunPair());
  }
  env_.applyEnabled();
}

void ListPages::buDeleteToCurrentForRunClick() {
  MoveToCurrent(RunPair());
  env_.applyEnabled();
}

void ListPages::buCurrentToDeleteForShellNewClick() {
  MoveToRemoved(ShellNewPair());
  env_.applyEnabled();
}

void ListPages::buDeleteToCurrentForShellNewClick() {
  MoveToCurrent(ShellNewPair());
  env_.applyEnabled();
}

void ListPages::buDeleteUninstallClick() {
  const bool ja = env_.qx.Japanese();
  if (env_.app.MessageBox(ja ? "削除したアンインストール情報をクリアします。\rクリアすると元に戻せなくなりますが宜しいですか"
                             : "If you clear deleted unistall information, you cannot return.\r Clear deleted uninstall "
                               "information ??",
                          "", port::MbIcon::Question, port::MbButtons::YesNo) != port::MbResult::Yes)
    return;
  lists.lbDeltaDelete.Items.Clear();
  lbDeleteUninstall.Items.Clear();
  lists.lbCopyDelete.Items.Clear();
  // At once, not at apply: the removed entries are lost for good, and so is
  // the record of their names.
  env_.qx.DeleteRegKey("HKLM", kDeleteUninstall);
  env_.qx.DeleteRegKey("HKLM", std::string(kOlderCopies) + "\\" + uninstall_.record);
  uninstall_.marked.clear();
  uninstall_.recorded.clear();
}

// ---------------------------------------------------------------- apply

std::vector<ListPages::Failure> ListPages::CarryOut(Pair& pair) {
  std::vector<Failure> failures;
  PairState& state = pair.state;
  // The row texts, as the window shows them now.
  auto text = [&pair, this](bool removedSide, const std::string& key) {
    const int row = pair.Keys(removedSide).Items.IndexOf(key);
    return row < 0 ? key : BaseText(pair, removedSide, row);
  };
  // An older copy goes aside under the name its row shows (or, when that
  // was taken meanwhile or no row showed it, the first free one), and the
  // name is recorded as the tool's.
  auto setAside = [&](const std::string& older, std::string name) {
    const std::string original = Original(pair, older);
    if (name.empty() || pair.Taken(name)) name = FreeOlderName(pair, original);
    if (!pair.move(true, older, true, name)) return false;
    Forget(state, Head(older, pair.firstPart));
    Record(state, Head(name, pair.firstPart), Head(original, pair.firstPart));
    return true;
  };
  // Removals first, then restores. An entry that vanished since start moves
  // nothing; an entry never replaces another: the removed store keeps its
  // older copy under an older name, and the current store keeps what it
  // holds (the copy stays removed).
  for (const std::string& k : pair.pendingRemoval.Items.All()) {
    if (!pair.exists(false, k)) {
      failures.push_back({Failure::NotCopied, false, k, text(true, k), ""});  // named only while it is listed
      continue;
    }
    auto r = std::find_if(state.renamings.begin(), state.renamings.end(),
                          [&k](const Renaming& x) { return x.entry == k; });
    bool aside = true;
    std::string olderText;
    if (r != state.renamings.end() && !r->older.empty() && pair.exists(true, r->older)) {
      // Its row shows the older name, or stands on the current side when
      // it is being brought back.
      olderText = pair.Keys(true).Items.IndexOf(r->olderName) >= 0 ? text(true, r->olderName) : text(false, k);
      aside = setAside(r->older, r->olderName);
    }
    if (aside && pair.exists(true, k)) {  // one of that name the list did not show
      olderText = k;
      aside = setAside(k, "");
    }
    if (!aside) {
      failures.push_back({Failure::OlderNotCopied, false, k, text(true, k), olderText});
      continue;
    }
    if (!pair.move(false, k, true, k)) {
      failures.push_back({Failure::NotCopied, false, k, text(true, k), ""});
      continue;
    }
    Forget(state, Head(k, pair.firstPart));  // the name is no mark now, whatever was recorded
  }
  for (const std::string& s : pair.pendingRestore.Items.All()) {
    const std::string k = Original(pair, s);
    if (!pair.exists(true, s)) {
      // Vanished, or its older name was never made (said above): named only
      // while it is listed (a start-up program whose name the port cannot
      // spell).
      failures.push_back({Failure::NotCopied, true, s, text(false, k), ""});
      continue;
    }
    if (pair.exists(false, k)) {
      failures.push_back({Failure::NameTaken, true, s, text(false, k), ""});
      continue;
    }
    if (!pair.move(true, s, false, k)) {
      failures.push_back({Failure::NotCopied, true, s, text(false, k), ""});
      continue;
    }
    Forget(state, Head(s, pair.firstPart));
  }
  state.renamings.clear();
  return failures;
}

void ListPages::Report(const Pair& pair, const std::vector<Failure>& failures) {
  const bool ja = env_.qx.Japanese();
  for (const Failure& f : failures) {
    // Only an entry still there is named: one that vanished moved nowhere.
    if (pair.Keys(f.fromRemoved).Items.IndexOf(f.key) < 0) continue;
    std::string message;
    switch (f.kind) {
      case Failure::NotCopied:
        message = ja ? "「" + f.text + "」は、すべてを写すことができないため移動しませんでした。元の場所に残っています。"
                     : "\"" + f.text + "\" was not moved: it cannot be copied whole. It stays where it was.";
        break;
      case Failure::OlderNotCopied:
        message = ja ? "「" + f.text + "」は移動しませんでした。削除した同じ名前の項目「" + f.olderText +
                           "」を別の名前に写すことができないため、どちらも元の場所に残っています。"
                     : "\"" + f.text + "\" was not moved: the removed entry of the same name, \"" + f.olderText +
                           "\", cannot be copied to another name. Both stay where they were.";
        break;
      case Failure::NameTaken:
        message = ja ? "「" + f.text + "」は戻しませんでした。同じ名前の項目が現在の一覧に残っています。"
                     : "\"" + f.text + "\" was not moved back: an entry of the same name stays in the current list.";
        break;
    }
    env_.app.MessageBox(message, "", port::MbIcon::Warning);
  }
}

void ListPages::ApplyPendingMoves() {
  // Page by page; only a pair whose entries moved is read again, so that
  // its lists show the stores as they are now (and a row that could not
  // move stands where its entry stayed).
  for (Pair pair : {UninstallPair(), RunPair(), ShellNewPair()}) {
    if (pair.pendingRemoval.Items.Count() == 0 && pair.pendingRestore.Items.Count() == 0) continue;
    const std::vector<Failure> failures = CarryOut(pair);
    pair.read();
    Report(pair, failures);
  }
}

}  // namespace tolvane
