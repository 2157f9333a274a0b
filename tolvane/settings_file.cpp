// The settings file: its sections and key orders, the writer that merges
// into the file in one write, the reader, and sbSaveClick and sbOpenClick.
#include "tolvane/settings_file.h"

#include <algorithm>
#include <map>
#include <unordered_set>
#include <vector>

#include "common/qxcommon.h"
#include "platform/profile.h"
#include "platform/profile_text.h"
#include "platform/system.h"
#include "platform/text.h"
#include "tolvane/main_form.h"
#include "tolvane/pages/uninstall_run_shell_new.h"
#include "tolvane/password.h"
#include "ui/controls.h"

namespace tolvane {

const std::array<const char*, 22> kWriteSections = {
    "Control",     "Windows",      "PC",        "Icon",   "Desktop",           "Explorer",   "Network Neighborhood",
    "Recycle Bin", "Context Menu", "ShellNew",  "Window", "Security",          "Internet Explorer",
    "Start Menu",  "Logon",        "Performance", "System", "Path",            "Directory",  "Users",
    "Uninstall",   "Run"};

const std::array<const char*, 14> kReadSections = {
    "Icon",   "Desktop",  "Explorer",          "Network Neighborhood", "Recycle Bin", "Context Menu", "Window",
    "Security", "Internet Explorer", "Start Menu", "MRU",             "Performance", "System",       "Logon"};

namespace {

// The file's own keys in the sections of the catalogue's rows: the lock
// password, and a key kept for older versions that is always written empty.
constexpr const char* kLockPasswordKey = "Code";
constexpr const char* kReceiveTrayKey = "Receive Tray";

// The keys of a section in the writer's order and in the reader's, by the
// rows that carry them: a row, or the control or field of a row that carries
// some of its keys apart (FileKey::carrier), stands for its keys of the
// section in the row's order. A name that carries no key of the section is a
// fault of the table (saving and loading throw). A key that no order names
// is written and read after the named ones.
struct KeyOrder {
  std::vector<std::string> write, read;
};

std::vector<std::string> IconOrder(bool reading) {
  std::vector<std::string> names = {
      "imMyComputer",     "imNetworkComputer", "imMyDocuments",  "imTask",         "imInternet",
      "imTrushEmpty",     "imTrushFull",       "imBriefCase",    "imShortCut",     "imUnknown",
      "imDosApplication", "imCloseFolder",     "imOpenFolder",   "imFloppy",       "imRemovable",
      "imHardDisk",       "imControlPanel",    "imPrinter",      "imDialup",       "imNetworkDrive",
      "imNetworkDrive2",  "imShare",           "imProgram2",     "imFind",         "imHelp",
      "imExec",           "imActivexCacheFolder", "imKoudoku"};
  if (!reading) names.push_back(kReceiveTrayKey);
  names.insert(names.end(), {"imEntireNetwork", "imWorkGroupComputer", "imWorkGroup", "imCompressedFolder",
                             "cbIsShortcut", "ra16Color", "ra256Color", "raHighColor", "raTrueColor", "ra32bitColor"});
  return names;
}

const std::map<std::string, KeyOrder>& KeyOrders() {
  static const std::map<std::string, KeyOrder> orders = [] {
    std::map<std::string, KeyOrder> o;
    o["Icon"] = {IconOrder(false), IconOrder(true)};
    std::vector<std::string> desktop = {"cbDesktopControlPanel", "cbDesktopPrinter",     "cbPaintDesktopVersion",
                                        "cbNoActiveDesktop",     "cbNoTrayItemsDisplay", "cbNoToolbarsOnTaskbar"};
    o["Desktop"] = {desktop, desktop};
    std::vector<std::string> explorer = {"cbDblClickExplorer", "cbDelegateFolders", "gbHideDrives", "cbBackBitmap"};
    o["Explorer"] = {explorer, explorer};
    o["Network Neighborhood"] = {
        {"cbNoNetHood", "cbNoEntireNetwork", "cbNoWorkgroupContents", "cbAdapterID", "lbAdapterID", "AdapterMtu",
         "cbDisableTcpWindowSize", "DefaultMssValue", "edTcpWindowSize", "cbDisableDefaultTTL", "udDefaultTTL",
         "cbEnablePMTUBHDetect", "cbEnablePMTUDiscovery"},
        {"cbNoNetHood", "cbNoEntireNetwork", "cbNoWorkgroupContents", "AdapterMtu", "cbDisableTcpWindowSize",
         "DefaultMssValue", "edTcpWindowSize", "cbDisableDefaultTTL", "udDefaultTTL", "cbEnablePMTUBHDetect",
         "cbEnablePMTUDiscovery"}};
    std::vector<std::string> recycle = {"edTrushName", "cbTrush", "cbMyComputerTrush"};
    o["Recycle Bin"] = {recycle, recycle};
    std::vector<std::string> context = {"cbFolderIcon", "cbNewWindow", "cbNotepad", "cbDosPrompt"};
    o["Context Menu"] = {context, context};
    std::vector<std::string> window = {"cbSmoothScroll",   "cbMinAnimate",   "cbMenuDropAlignment",
                                       "cbNoSaveSettings", "cbClassicShell", "cbForegroundLockTimeout",
                                       "cbNoPlaceBar"};
    for (int n = 0; n < 5; ++n) window.push_back("edPlace" + std::to_string(n));
    o["Window"] = {window, window};
    std::vector<std::string> security = {kLockPasswordKey, "cbNoDispCPL", "cbDisableRegistryTools", "cbRestrictRun",
                                         "lbRestrictRun", "cbNoPropertiesMyComputer"};
    o["Security"] = {security, security};
    o["Internet Explorer"] = {
        {"cbBackBitmapIE5", "cbIELogo", "cbSearchUrl", "edIETitle", "edOETitle", "edAnonymousFTP",
         "edViewSourceEditor", "udMaxConnectionsPerServer10", "udMaxConnectionsPerServer11"},
        {"cbBackBitmapIE5", "cbSearchUrl", "cbIELogo", "edIETitle", "edOETitle", "edAnonymousFTP",
         "edViewSourceEditor", "udMaxConnectionsPerServer10", "udMaxConnectionsPerServer11"}};
    std::vector<std::string> start = {"tbMenuSpeed", "cbMenuRequireClick", "cbBalloon", "cbNoClose"};
    o["Start Menu"] = {start, start};
    std::vector<std::string> logon = {"cbDontDisplayLastUserName", "cbAutoAdminLogon",     "edDefaultUserName",
                                      "edDefaultPassword",         "edLegalNoticeCaption", "edLegalNoticeText",
                                      "edWallpaper",               "paBackground",         "cbRmWinTempFile",
                                      "cbFilesOnly",               "cbRmRecent",           "cbRmFindMRU",
                                      "cbRmRunMRU"};
    o["Logon"] = {logon, logon};
    o["MRU"] = {{}, {"cbRmRecent", "cbRmFindMRU", "cbRmRunMRU"}};
    std::vector<std::string> performance = {"cbDisablePagingExecutive", "udIoPageLockLimit", "cbLargeSystemCache",
                                            "cbSecondLevelDataCache"};
    o["Performance"] = {performance, performance};
    std::vector<std::string> system = {"edRegOwner", "edRegOrganization", "cbNumLock"};
    o["System"] = {system, system};
    return o;
  }();
  return orders;
}

// The catalogue's keys by section, each with its row and index.
struct Carried {
  Row* row;
  size_t index;
  const FileKey* key;
  const std::string& Carrier() const { return key->carrier.empty() ? row->Control() : key->carrier; }
};
using KeyIndex = std::map<std::string, std::vector<Carried>>;  // by section

KeyIndex IndexKeys(TfoMain& main) {
  KeyIndex index;
  const Catalogue* rows = main.PageSlices().FileRows();
  if (!rows) return index;
  for (const auto& row : rows->All())
    for (size_t i = 0; i < row->File().size(); ++i) {
      const FileKey& k = row->File()[i];
      if (k.form != FileForm::None) index[k.section].push_back({row.get(), i, &k});
    }
  return index;
}

// The keys that one name of a section's order stands for, in their rows'
// order: none for the file's own keys, and none for pages that carry no
// keys. A name that carries no key is a fault of the order.
std::vector<const Carried*> KeysNamed(TfoMain& main, const KeyIndex& index, const std::string& section,
                                      const std::string& name) {
  std::vector<const Carried*> keys;
  if (!main.PageSlices().FileRows() || name == kLockPasswordKey || name == kReceiveTrayKey) return keys;
  if (auto it = index.find(section); it != index.end())
    for (const Carried& c : it->second)
      if (c.Carrier() == name) keys.push_back(&c);
  if (keys.empty())
    throw std::logic_error("the settings file's section " + section + " names " + name + ", which carries no key");
  return keys;
}

bool Named(const std::vector<std::string>& names, const Carried& c) {
  return std::find(names.begin(), names.end(), c.Carrier()) != names.end();
}

// The value of a control as the file carries it.
Loaded StateOf(ui::Control* c, const std::string& name) {
  if (auto* b = dynamic_cast<ui::CheckBox*>(c)) return b->Checked();
  if (auto* r = dynamic_cast<ui::RadioButton*>(c)) return r->Checked();
  if (auto* e = dynamic_cast<ui::Edit*>(c)) return e->Text();
  if (auto* cb = dynamic_cast<ui::ComboBox*>(c)) return cb->Text();
  if (auto* u = dynamic_cast<ui::UpDown*>(c)) return int32_t{u->Position()};
  if (auto* t = dynamic_cast<ui::TrackBar*>(c)) return int32_t{t->Position()};
  throw std::logic_error("the settings file cannot carry control " + name);
}

// Through the control's ordinary setter; an up-down or track bar keeps its
// position within its range.
void SetStateOf(ui::Control* c, const std::string& name, const Loaded& v) {
  if (auto* b = dynamic_cast<ui::CheckBox*>(c)) return b->SetChecked(AsBool(v));
  if (auto* r = dynamic_cast<ui::RadioButton*>(c)) return r->SetChecked(AsBool(v));
  if (auto* e = dynamic_cast<ui::Edit*>(c)) return e->SetText(AsText(v));
  if (auto* cb = dynamic_cast<ui::ComboBox*>(c)) return cb->SetText(AsText(v));
  if (auto* u = dynamic_cast<ui::UpDown*>(c)) return u->SetPosition(std::clamp(AsInt(v), u->Min(), u->Max()));
  if (auto* t = dynamic_cast<ui::TrackBar*>(c)) return t->SetPosition(std::clamp(AsInt(v), t->Min(), t->Max()));
  throw std::logic_error("the settings file cannot carry control " + name);
}

Loaded ByForm(FileForm form, const Loaded& v) {
  switch (form) {
    case FileForm::Boolean: return AsBool(v);
    case FileForm::Integer: return AsInt(v);
    default: return AsText(v);
  }
}

std::string Written(FileForm form, const Loaded& v) {
  switch (form) {
    case FileForm::Boolean: return AsBool(v) ? "1" : "0";
    case FileForm::Integer: return std::to_string(AsInt(v));
    default: return AsText(v);
  }
}

// Whether a key is entry n of a list of that name ("FileName3", "MTU(3)").
bool InList(const std::string& key, const std::string& list) {
  const bool paren = !list.empty() && list.back() == '(';
  if (key.size() <= list.size() + (paren ? 1 : 0)) return false;
  if (!port::EqualNoCase(key.substr(0, list.size()), list)) return false;
  std::string number = key.substr(list.size(), key.size() - list.size() - (paren ? 1 : 0));
  if (paren && key.back() != ')') return false;
  return !number.empty() && std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// One section being written: every key in turn, then the numbered keys of
// its lists that this save did not write are removed, so that the file holds
// exactly the lists.
class SectionWriter : public FileListOut {
 public:
  SectionWriter(port::ProfileText& file, std::string section) : file_(file), section_(std::move(section)) {}
  void Put(const std::string& key, const std::string& text) override {
    file_.Write(section_, key, FileText(text));
    written_.insert(port::UpperNoCase(key));
  }
  void Flag(const std::string& key, bool on) { Put(key, on ? "1" : "0"); }
  void Number(const std::string& key, int64_t n) { Put(key, std::to_string(n)); }
  void List(const std::string& name) { lists_.push_back(name); }
  void WholeSectionIsAList() { whole_ = true; }
  void Finish() {
    if (lists_.empty() && !whole_) return;
    for (const std::string& key : file_.KeyNames(section_)) {
      if (written_.count(port::UpperNoCase(key))) continue;
      bool surplus = whole_ || std::any_of(lists_.begin(), lists_.end(),
                                           [&](const std::string& list) { return InList(key, list); });
      if (surplus) file_.Delete(section_, key);
    }
  }

 private:
  port::ProfileText& file_;
  std::string section_;
  std::unordered_set<std::string> written_;  // upper-cased
  std::vector<std::string> lists_;
  bool whole_ = false;
};

// A key's raw text, or nothing when the file lacks it.
class SectionReader : public FileListIn {
 public:
  SectionReader(port::Profile& profile, const std::string& path, std::string section)
      : profile_(profile), path_(path), section_(std::move(section)) {}
  std::optional<std::string> Get(const std::string& key) override {
    static const std::string kAbsent = "\x01<absent>\x01";
    std::string v = profile_.Read(path_, section_, key, kAbsent);
    if (v == kAbsent) return std::nullopt;
    return v;
  }

 private:
  port::Profile& profile_;
  const std::string& path_;
  std::string section_;
};

std::vector<std::string> ItemsOf(TfoMain& main, const std::string& name) {
  ui::Control* c = main.Find(name);
  if (auto* lb = dynamic_cast<ui::ListBox*>(c)) return lb->Items.All();
  if (auto* lv = dynamic_cast<ui::ListView*>(c)) {
    std::vector<std::string> captions;
    for (int i = 0; i < lv->Count(); ++i) captions.push_back(lv->Item(i).caption);
    return captions;
  }
  return {};
}

void WriteKey(TfoMain& main, SectionWriter& out, const Carried& c) {
  if (c.key->form == FileForm::List) {
    out.List(c.key->key);
    c.row->FileWriteList(c.index, out);
    return;
  }
  out.Put(c.key->key, Written(c.key->form, FileValue(main, *c.row, c.index)));
}

void ReadKey(TfoMain& main, SectionReader& in, const Carried& c) {
  if (c.key->form == FileForm::List) {
    c.row->FileReadList(c.index, in);
    return;
  }
  std::string absent = c.key->absent;
  if (size_t at = absent.find("%WinDir%"); at != std::string::npos) absent.replace(at, 8, main.QX.WinDir());
  std::optional<std::string> raw = in.Get(c.key->key);
  if (c.key->form == FileForm::Boolean || c.key->form == FileForm::Integer) {
    std::optional<int32_t> n = raw ? FileInteger(*raw) : std::nullopt;
    if (!n) n = FileInteger(absent);
    if (!n) return;  // no default: the control keeps its state
    SetFileValue(main, *c.row, c.index, ByForm(c.key->form, *n));
    return;
  }
  SetFileValue(main, *c.row, c.index, raw ? *raw : absent);
}

}  // namespace

std::string FileText(const std::string& text) {
  if (text.empty()) return text;
  auto edge = [](char c) { return c == '"' || c == '\'' || c == ' ' || c == '\t'; };
  if (edge(text.front()) || edge(text.back())) return "\"" + text + "\"";
  return text;
}

std::string CannotWriteMessage(bool japanese, const std::string& path) {
  return japanese ? path + " に書き込めません" : "Cannot write to " + path;
}

Loaded FileValue(TfoMain& main, const Row& row, size_t index) {
  const FileForm form = row.File().at(index).form;
  if (std::optional<Loaded> v = row.FileGet(index)) return ByForm(form, *v);
  return ByForm(form, StateOf(main.Find(row.Control()), row.Control()));
}

void SetFileValue(TfoMain& main, Row& row, size_t index, const Loaded& value) {
  const Loaded v = ByForm(row.File().at(index).form, value);
  if (row.FileSet(index, v)) return;
  SetStateOf(main.Find(row.Control()), row.Control(), v);
}

void WriteSettingsFile(TfoMain& main, const std::string& path) {
  port::Profile& profile = *main.QX.Ports().profile;
  TQXCommon& qx = main.QX;
  // The file is read once, edited in memory as the profile functions would
  // edit it key by key, and written once.
  std::string text;
  if (!profile.Load(path, text)) throw SettingsFileError(path);
  port::ProfileText file(text);
  const KeyIndex index = IndexKeys(main);
  for (const char* section : kWriteSections) {
    SectionWriter out(file, section);
    const std::string s = section;
    if (s == "Control") {
      out.Put("Title", kFileTitle);
      out.Put("FileName", path);
      out.Put("Version", main.Caption());
    } else if (s == "Windows") {
      out.Number("MajorVersion", qx.MajorVersion());
      out.Number("MinorVersion", qx.MinorVersion());
      out.Number("BuildNumber", qx.BuildNumber());
      out.Put("CSDVersion", qx.CSDVersion());
      out.Put("Internet Explorer Version", qx.IEVersion());
      out.Flag("Windows95", qx.Win95());
      out.Flag("Windows98", qx.Win98());
      out.Flag("WindowsNT4.0", qx.NT40());
      out.Flag("Windows2000", qx.Win2000());
      out.Flag("WindowsME", qx.WinME());
      out.Flag("WindowsXP", qx.WinXP());
      out.Flag("ActiveDesktopInstalled", qx.ActiveDesktop());
      out.Flag("IE4", qx.IE4());
      out.Flag("IE5", qx.IE5());
      out.Flag("IE6", qx.IE6());
    } else if (s == "PC") {
      out.Put("Processor Type",
              qx.ReadRegString("HKLM", "Hardware\\Description\\System\\CentralProcessor\\0", "Identifier", ""));
      out.Number("Memory Size", static_cast<int64_t>(qx.Ports().system->TotalPhysicalMemory() / 1048576 + 1));
    } else if (s == "ShellNew") {
      // Key: the New-menu key of the row; value: the name shown in the same row.
      out.WholeSectionIsAList();
      std::vector<std::string> keys = main.lbCopyCurrentShellNew.Items.All();
      std::vector<std::string> names = ItemsOf(main, "lbCurrentShellNew");
      for (size_t i = 0; i < keys.size(); ++i)
        if (!keys[i].empty()) out.Put(keys[i], i < names.size() ? names[i] : "");
    } else if (s == "Path") {
      const std::pair<const char*, std::string> paths[] = {
          {"Tolvane", main.ProgramPath},          {"tamrel", main.FolderIconCommand},
          {"Internet Explorer", main.IEPath},     {"Paint", main.PaintPath},
          {"MSDOS.SYS", main.MsdosSysPath},       {"SYSTEM.INI", main.SystemIniPath},
          {"SHELL32.DLL", main.Shell32Path},      {"SYNCUI.DLL", main.SyncuiPath},
          {"SHDOCVW.DLL", main.ShdocvwPath},      {"OCCACHE.DLL", main.OccachePath},
          {"WEBCHECK.DLL", main.WebcheckPath},    {"RcvTrayCLSID", ""},
          {"RcvTrayPath", ""},                    {"TRANSPARENCY.ICO", main.TransparentIconLocation}};
      for (const auto& [key, value] : paths) out.Put(key, value);
    } else if (s == "Directory") {
      const std::pair<const char*, std::string> folders[] = {
          {"Tolvane", main.ProgramFolder}, {"RegBackup", main.RegBackFolder},   {"Icon", main.IconDir},
          {"Boot", qx.BootDir()},          {"Windows", qx.WinDir()},            {"System", qx.SysDir()},
          {"Desktop", qx.DesktopDir()},    {"Start Menu", qx.StartMenuDir()}, {"Recent", qx.RecentDir()}};
      for (const auto& [key, value] : folders) out.Put(key, value);
    } else if (s == "Users" || s == "Uninstall" || s == "Run") {
      out.List("");
      std::vector<std::string> rows = s == "Users"       ? main.lbUser.Items.All()
                                      : s == "Uninstall" ? ItemsOf(main, "lbCurrentUninstall")
                                                         : ItemsOf(main, "lbCurrentRun");
      // A start-up program's command as the list pages hold it from their
      // reading of the Run key.
      const ListPages* lists = main.PageSlices().Lists();
      for (size_t n = 0; n < rows.size(); ++n) {
        std::string text = rows[n];
        if (s == "Run")
          text += " ( " + (lists ? lists->RunCommand(rows[n]) : qx.ReadRegString("HKLM", kRunKey, rows[n], "")) + " )";
        out.Put(std::to_string(n), text);
      }
    } else {
      const KeyOrder& order = KeyOrders().at(s);
      for (const std::string& name : order.write) {
        if (name == kReceiveTrayKey) {
          out.Put(name, "");
        } else if (name == kLockPasswordKey) {
          out.Put(name, main.LockPassword.empty() ? "" : qx.ScramblePassword(main.LockPassword));
        }
        for (const Carried* c : KeysNamed(main, index, s, name)) WriteKey(main, out, *c);
      }
      if (auto it = index.find(s); it != index.end())
        for (const Carried& c : it->second)
          if (!Named(order.write, c)) WriteKey(main, out, c);
    }
    out.Finish();
  }
  if (!profile.Store(path, file.Text())) throw SettingsFileError(path);
}

bool ReadSettingsFile(TfoMain& main, const std::string& path) {
  port::Profile& profile = *main.QX.Ports().profile;
  TQXCommon& qx = main.QX;
  if (profile.Read(path, "Application", "Title", "") == kOlderFileTitle)
    main.App().MessageBox(
        "これは以前のバージョンの設定ファイルです。\rバージョン４．５Ａより設定ファイルの形式が変更になりました。\r\r"
        "バージョン４．５Ａ以降で保存した設定ファイルを指定して下さい。",
        "申し訳ございません", port::MbIcon::Information, port::MbButtons::OK);
  if (profile.Read(path, "Control", "Title", "") != kFileTitle) return false;

  const KeyIndex index = IndexKeys(main);
  for (const char* section : kReadSections) {
    const std::string s = section;
    SectionReader in(profile, path, s);
    const KeyOrder& order = KeyOrders().at(s);
    for (const std::string& name : order.read) {
      if (name == kLockPasswordKey) {
        // Only a text that unscrambles as a lock password replaces the lock.
        std::optional<std::string> code = in.Get(name);
        if (!code || code->empty()) {
          main.LockPassword.clear();
        } else if (code->size() <= kMaxPasswordLength && qx.IsScrambledPassword(*code)) {
          main.LockPassword = qx.UnscramblePassword(*code);
        } else {
          main.App().MessageBox(qx.Japanese() ? "設定ファイルのパスワード (Code) が正しくありません。\r"
                                                "現在のパスワードをそのまま使います。"
                                              : "The password (Code) in the setting file is not valid.\r"
                                                "The current password is kept.",
                                "", port::MbIcon::Warning, port::MbButtons::OK);
        }
      }
      // A key's other names first, so that the key's own value stays.
      std::vector<const Carried*> keys = KeysNamed(main, index, s, name);
      std::stable_partition(keys.begin(), keys.end(), [](const Carried* c) { return c->key->alias; });
      for (const Carried* c : keys) ReadKey(main, in, *c);
    }
    if (auto it = index.find(s); it != index.end())
      for (const Carried& c : it->second)
        if (!Named(order.read, c) && !Named(order.write, c)) ReadKey(main, in, c);
  }
  main.Changes.needLogoff = true;
  main.sbPlay.SetEnabled(true);
  return true;
}

void TfoMain::sbSaveClick() {
  std::string path;
  if (SnapshotSave) {
    path = ProgramFolder + "\\" + kSnapshotName;
  } else {
    // The file holds what the numeric edits show, or nothing is saved.
    if (pages_ && !pages_->DecideNumbers()) return;
    SaveDialog = ui::SaveDialog();
    SaveDialog.Filter = QX.Japanese() ? "設定ファイル (*.INI) | *.INI" : "Setting file (*.INI) | *.INI";
    SaveDialog.InitialDir = ProgramFolder;
    SaveDialog.DefaultExt = "INI";
    if (!SaveDialog.Execute()) return;
    path = SaveDialog.FileName;
  }
  // A file that cannot be written leaves the window as it is (and the apply
  // road goes on).
  try {
    WriteSettingsFile(*this, path);
  } catch (const SettingsFileError& e) {
    App().MessageBox(CannotWriteMessage(QX.Japanese(), e.Path()), "", port::MbIcon::Error, port::MbButtons::OK);
  }
}

void TfoMain::sbOpenClick() {
  OpenDialog = ui::OpenDialog();
  OpenDialog.Filter = QX.Japanese() ? "設定ファイル (*.INI) | *.INI" : "Setting file (*.INI) | *.INI";
  OpenDialog.InitialDir = ProgramFolder;
  if (!OpenDialog.Execute()) return;
  if (ReadSettingsFile(*this, OpenDialog.FileName) && pages_) pages_->ShowNumbers();
}

}  // namespace tolvane
