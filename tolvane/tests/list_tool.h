// The three list pages on a form of their own, as the main window holds
// them, over a registry of the test's choice (the memory one, or the real one
// under Wine), with the memory ports for the rest.
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "common/qxcommon.h"
#include "platform/memory/memory_dialogs.h"
#include "platform/memory/memory_files.h"
#include "platform/memory/memory_icons.h"
#include "platform/memory/memory_library.h"
#include "platform/memory/memory_registry.h"
#include "platform/memory/memory_system.h"
#include "tolvane/pages/uninstall_run_shell_new.h"
#include "ui/ui.h"

namespace tolvane::test {

inline constexpr const char* kUninstall = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
inline constexpr const char* kDeleteUninstall = "SOFTWARE\\Tazet\\Tolvane\\DeleteUninstall";
inline constexpr const char* kRun = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\run";
inline constexpr const char* kDeleteRun = "SOFTWARE\\Tazet\\Tolvane\\DeleteRun";

inline std::string Sub(const std::string& key, const std::string& name) { return key + "\\" + name; }

// A registry that notes the key of every value written, in order (the
// targets of the pending moves show the order of the moves), and counts the
// enumerations of keys and the names they handed out.
class RecordingRegistry : public port::MemoryRegistry {
 public:
  port::KeyHandle Open(port::Root root, const std::string& path, uint32_t access) override {
    return Note(MemoryRegistry::Open(root, path, access), root, path);
  }
  port::KeyHandle Create(port::Root root, const std::string& path) override {
    return Note(MemoryRegistry::Create(root, path), root, path);
  }
  bool Set(port::KeyHandle key, const std::string& name, const port::RegValue& value) override {
    written.push_back(paths_[key]);
    return MemoryRegistry::Set(key, name, value);
  }
  std::vector<std::string> SubKeys(port::KeyHandle key) override {
    auto names = MemoryRegistry::SubKeys(key);
    Enumerated(key, names.size());
    return names;
  }
  std::vector<std::string> SubKeysWhile(port::KeyHandle key,
                                        const std::function<bool(const std::string&)>& more) override {
    size_t asked = 0;
    auto names = MemoryRegistry::SubKeysWhile(key, [&](const std::string& n) { return ++asked, more(n); });
    Enumerated(key, asked);
    return names;
  }
  std::vector<std::string> ValueNames(port::KeyHandle key) override {
    auto names = MemoryRegistry::ValueNames(key);
    Enumerated(key, names.size());
    return names;
  }
  std::vector<std::pair<std::string, port::RegValue>> Values(port::KeyHandle key) override {
    auto values = MemoryRegistry::Values(key);
    Enumerated(key, values.size());
    return values;
  }
  std::vector<std::string> written;
  // Per key ("HKLM\\..."), how often it was enumerated and how many names
  // the enumerations looked at.
  std::map<std::string, int> enumerations;
  std::map<std::string, size_t> namesSeen;

 private:
  port::KeyHandle Note(port::KeyHandle h, port::Root root, const std::string& path) {
    if (h) paths_[h] = std::string(root == port::Root::HKCR ? "HKCR\\" : "HKLM\\") + path;
    return h;
  }
  void Enumerated(port::KeyHandle key, size_t names) {
    ++enumerations[paths_[key]];
    namesSeen[paths_[key]] += names;
  }
  std::map<port::KeyHandle, std::string> paths_;
};

template <class Registry>
struct ListToolOn {
  explicit ListToolOn(uint32_t locale = 1041) {
    system.SetLocale(locale);
    if constexpr (std::is_base_of_v<port::MemoryRegistry, Registry>)
      PutText(port::Root::HKLM, "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion", "SystemRoot", "C:\\WINDOWS");
  }
  void Start() {
    qx.ReadSystemInfo();
    pages = std::make_unique<ListPages>(tsUninstall, tsRun, tsShellNew, env,
                                        ListPages::WorkLists{work("lbTemp"), work("lbCopyCurrent"),
                                                             work("lbCopyDelete"), work("lbDeltaCurrent"),
                                                             work("lbDeltaDelete"), work("lbDeltaCurrentRun"),
                                                             work("lbDeltaDeleteRun"), work("lbCopyCurrentShellNew"),
                                                             work("lbCopyDeleteShellNew"), work("lbDeltaCurrentShellNew"),
                                                             work("lbDeltaDeleteShellNew")});
    form.Show();
    pages->ReadUninstall();
    pages->ReadRun();
    pages->ReadShellNew();
    applyEnabled = 0;
  }
  ui::ListBox& work(const char* name) { return form.Add<ui::ListBox>(name); }
  // The user selects row i of a list and presses a button.
  void Move(ui::ListBox& list, int row, ui::Button& button) {
    list.UserSelect(row);
    button.UserClick();
  }
  std::vector<std::string> Rows(const ui::ListBox& list) const { return list.Items.All(); }
  // Apply step 18, then the emptying of the pending lists of step 25.
  void Apply() {
    pages->ApplyPendingMoves();
    for (ui::ListBox* pending :
         {&pages->lists.lbDeltaDelete, &pages->lists.lbDeltaCurrent, &pages->lists.lbDeltaDeleteRun,
          &pages->lists.lbDeltaCurrentRun, &pages->lists.lbDeltaDeleteShellNew, &pages->lists.lbDeltaCurrentShellNew})
      pending->Items.Clear();
  }

  // An uninstall entry as a program's installer writes one.
  void Program(const std::string& store, const std::string& sub, const std::string& name) {
    PutText(port::Root::HKLM, Sub(store, sub), "DisplayName", name);
    PutText(port::Root::HKLM, Sub(store, sub), "UninstallString", "C:\\" + sub + "\\uninst.exe");
  }
  // An extension of the New menu: its type and the type's display name.
  void Extension(const std::string& e, const std::string& type, const std::string& display) {
    PutText(port::Root::HKCR, e, "", type);
    if (!display.empty()) PutText(port::Root::HKCR, type, "", display);
  }
  // A ShellNew key with a NullFile value at `at` (under HKCR).
  void ShellNew(const std::string& at) { PutText(port::Root::HKCR, at, "NullFile", ""); }

  void Put(port::Root root, const std::string& key, const std::string& name, const port::RegValue& v) {
    auto k = registry.Create(root, key);
    ASSERT_NE(k, 0u);
    ASSERT_TRUE(registry.Set(k, name, v));
    registry.Close(k);
  }
  void PutText(port::Root root, const std::string& key, const std::string& name, const std::string& v) {
    Put(root, key, name, port::RegValue::Text(v));
  }
  std::optional<port::RegValue> Get(port::Root root, const std::string& key, const std::string& name) {
    auto k = registry.Open(root, key, port::kKeyReadTest);
    if (!k) return std::nullopt;
    auto v = registry.Query(k, name);
    registry.Close(k);
    return v;
  }
  bool KeyExists(port::Root root, const std::string& key) {
    auto k = registry.Open(root, key, port::kKeyReadTest);
    if (k) registry.Close(k);
    return k != 0;
  }
  std::vector<std::string> SubKeys(port::Root root, const std::string& key) {
    auto k = registry.Open(root, key, port::kKeyReadTest);
    if (!k) return {};
    auto names = registry.SubKeys(k);
    registry.Close(k);
    return names;
  }
  std::vector<std::string> ValueNames(port::Root root, const std::string& key) {
    auto k = registry.Open(root, key, port::kKeyReadTest);
    if (!k) return {};
    auto names = registry.ValueNames(k);
    registry.Close(k);
    return names;
  }
  std::vector<port::MemoryDialogs::Call> Boxes() const {
    std::vector<port::MemoryDialogs::Call> boxes;
    for (const auto& c : dialogs.Calls())
      if (c.kind == port::MemoryDialogs::Kind::MessageBox) boxes.push_back(c);
    return boxes;
  }

  Registry registry;
  port::MemorySystem system;
  port::MemoryLibrary library;
  port::MemoryIcons icons;
  port::MemoryDialogs dialogs;
  port::MemoryFiles files;
  port::Ports ports{.registry = &registry, .system = &system, .library = &library, .icons = &icons,
                    .dialogs = &dialogs};
  ui::Application app{ports};
  TQXCommon qx{ports};
  ChangeFlags flags;
  int applyEnabled = 0;
  PageEnv env{app,   qx, files, dialogs, flags, [this] { ++applyEnabled; }, [] { return std::string(); },
              [] { return std::string(); }};
  ui::Form& form = app.CreateForm<ui::Form>("foMain");
  ui::PageControl& sheets = form.Add<ui::PageControl>("PageControl");
  ui::TabSheet& tsShellNew = sheets.Add<ui::TabSheet>("tsShellNew", {}, "新規作成", "New");
  ui::TabSheet& tsUninstall = sheets.Add<ui::TabSheet>("tsUninstall", {}, "アンインストール", "Uninstall");
  ui::TabSheet& tsRun = sheets.Add<ui::TabSheet>("tsRun", {}, "自動実行", "Autorun");
  std::unique_ptr<ListPages> pages;
};

using ListTool = ListToolOn<RecordingRegistry>;

}  // namespace tolvane::test
