// The installer's steps over a plan, on the memory ports and without its
// window: the list file and the names it may hold, the install and the
// uninstall, the refusals that come before anything is written or deleted,
// and what the uninstall tells when it cannot remove something.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>

#include "common/qxcommon.h"
#include "nistrel/installer.h"
#include "nistrel/list_file.h"
#include "nistrel/tests/machine.h"

namespace {

using namespace nistrel_test;
using nistrel::Outcome;
using port::Root;

const char kInstalledList[] = "C:\\Program Files\\Tolvane\\nistrel.ini";

// What the steps told, in order: "busy", "idle", "stopped: …", "left: …".
struct Heard : nistrel::InstallReport {
  std::vector<std::string> said;
  std::string stopped, left;
  void Busy(bool busy) override { said.push_back(busy ? "busy" : "idle"); }
  void Stopped(const std::string& message) override {
    said.push_back("stopped: " + message);
    stopped = message;
  }
  void Left(const std::string& message) override {
    said.push_back("left: " + message);
    left = message;
  }
};

class Steps : public ::testing::Test, public Machine {
 protected:
  // The plan the window makes on this machine with every box ticked.
  nistrel::InstallPlan Plan(bool japanese = true) {
    nistrel::InstallPlan plan;
    plan.sourceDir = kSetup;
    plan.listFile = std::string(kSetup) + "\\nistrel.ini";
    plan.program = std::string(kSetup) + "\\nistrel.exe";
    plan.installDir = kInstall;
    plan.menuDir = std::string(kPrograms) + (japanese ? "\\トルヴァネ" : "\\Kelvorin");
    plan.desktopDir = kDesktop;
    plan.title = japanese ? "トルヴァネ ver6.01 for WindowsXP" : "Kelvorin ver6.01 for WindowsXP";
    plan.japanese = japanese;
    return plan;
  }
  // The plan of the installed copy's uninstall (started from the entry).
  nistrel::InstallPlan UninstallPlan(bool japanese = true) {
    nistrel::InstallPlan plan = Plan(japanese);
    plan.sourceDir = kInstall;
    plan.listFile = kInstalledList;
    plan.program = std::string(kInstall) + "\\NISTREL.EXE";
    return plan;
  }
  Outcome Install(const nistrel::InstallPlan& plan) { return Run(plan, true); }
  Outcome Install(std::function<void(nistrel::InstallPlan&)> choose = {}) {
    nistrel::InstallPlan plan = Plan();
    if (choose) choose(plan);
    return Install(plan);
  }
  Outcome Uninstall(const nistrel::InstallPlan& plan) { return Run(plan, false); }
  Outcome Uninstall() { return Uninstall(UninstallPlan()); }

  Outcome Run(const nistrel::InstallPlan& plan, bool install) {
    if (plan.japanese) Japanese(); else English();
    TQXCommon qx(ports_);
    qx.ReadSystemInfo();
    heard_ = Heard();
    nistrel::Installer installer(qx, plan, heard_);
    return install ? installer.SubInstall() : installer.SubUninstall();
  }

  Heard heard_;
};

// A refused run: stopped with a message that names the cause and ends with
// one full stop of its language; nothing else was said.
void ExpectRefused(Outcome outcome, const Heard& heard, bool japanese, const std::string& named,
                   const std::string& context) {
  EXPECT_EQ(outcome, Outcome::Stopped) << context;
  const std::string& t = heard.stopped;
  EXPECT_NE(t.find(named), std::string::npos) << context << ": " << t;
  if (japanese)
    EXPECT_TRUE(t.size() > 3 && t.compare(t.size() - 3, 3, "。") == 0) << context << ": " << t;
  else
    EXPECT_TRUE(t.size() > 1 && t.back() == '.' && t[t.size() - 2] != '.' && static_cast<unsigned char>(t[0]) < 0x80)
        << context << ": " << t;
  EXPECT_TRUE(heard.left.empty()) << context;
}

// ---------------------------------------------------------------- the list file and its names

TEST_F(Steps, AListEndsAtItsFirstMissingOrEmptyFileAndNamesMatchWithoutCase) {
  files_.AddFile("C:\\l\\gap.ini",
                 "[TOLVANE]\r\nja=名\r\nen=Name\r\nfile1=a.exe\r\nFILE2=b.dll\r\nFile5=e.txt\r\nFile4=d.txt\r\n"
                 "[pavrel]\r\nFile1=p.exe\r\nFile2=q.txt\r\nFile3=\r\nFile4=r.txt\r\n"
                 "[Brisken]\r\nFile1=x.exe\r\nFile03=y.exe\r\nFile3=\r\nFileX=z\r\n");
  nistrel::ListFile list;
  list.Read(profile_, "C:\\l\\gap.ini");
  EXPECT_EQ(list.Section("Tolvane").files, (std::vector<std::string>{"a.exe", "b.dll"})) << "File3 missing";
  EXPECT_EQ(list.Section("PAVREL").files, (std::vector<std::string>{"p.exe", "q.txt"})) << "File3 empty";
  EXPECT_EQ(list.Section("Tolvane").ja, "名");
  EXPECT_EQ(list.Section("Tolvane").en, "Name");
  EXPECT_EQ(list.Section("Brisken").files, (std::vector<std::string>{"x.exe"}));
  EXPECT_TRUE(list.Section("Mortavel").files.empty());
  EXPECT_TRUE(list.Section("Nowhere").files.empty());
  // What follows the gap is told, the lowest first; keys the steps never
  // read and empty ones are no gap.
  EXPECT_EQ(list.Section("Tolvane").stray, "File4=d.txt");
  EXPECT_EQ(list.Section("pavrel").stray, "File4=r.txt");
  EXPECT_EQ(list.Section("Brisken").stray, "");
}

TEST(NistrelNames, ValuesThatLeadOutsideTheirFolderAreTold) {
  struct Case {
    const char* name;
    bool inside;
  } cases[] = {
      {"tolvane.exe", true},  {"help\\tolvane_ja.chm", true}, {"", true},
      {"..\\evil.exe", false}, {"sub\\..\\..\\x.dll", false},  {"C:\\WINDOWS\\x.dll", false},
      {"d:x.dll", false},      {"\\x.dll", false},             {"/x.dll", false},
      {"\\\\server\\s\\x", false}, {"*.exe", false},          {"a?.txt", false},
      {"file.txt:stream", false},
  };
  for (const Case& c : cases) EXPECT_EQ(nistrel::StaysInside(c.name), c.inside) << c.name;
}

TEST(NistrelNames, DevicesAreToldInAnyNameOfAPath) {
  struct Case {
    const char* path;
    const char* device;  // "" when none
  } cases[] = {
      {"CON", "CON"},           {"con.txt", "con.txt"}, {"NUL ", "NUL "},        {"Aux.dat.bak", "Aux.dat.bak"},
      {"COM1", "COM1"},         {"lpt9.log", "lpt9.log"}, {"prn", "prn"},        {"extra\\aux\\x.txt", "aux"},
      {"Program Files/nul/x", "nul"}, {"COM10", ""},    {"LPT0", ""},            {"CONSOLE", ""},
      {"icon.ico", ""},         {"NULL.txt", ""},       {"xcon", ""},            {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(nistrel::DeviceIn(c.path).value_or(""), c.device) << c.path;
}

// ---------------------------------------------------------------- install

TEST_F(Steps, InstallCopiesTheTickedComponentsLinksThemAndWritesTheEntry) {
  files_.AddFile(std::string(kInstall) + "\\obsolete.dll", "old");
  files_.AddFile(std::string(kInstall) + "\\mine.txt", "the user's");
  for (const char* k : {"SOFTWARE\\tazet\\トルヴァネ ver4.1 for Windows95\\Sub", "SOFTWARE\\tazet\\トルヴァネ ver4.2 for Windows98",
                        "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\TOLVANE43"})
    SetReg(Root::HKLM, k, "x", "1");
  SetReg(Root::HKCU, "Software\\Tazet\\Old", "x", "1");
  ASSERT_EQ(Install(), Outcome::Done) << heard_.stopped;
  EXPECT_EQ(heard_.said, (std::vector<std::string>{"busy", "idle"}));

  for (const char* f : {"tolvane.exe", "tamrel.exe", "pavrel.exe", "nistrel.exe", "nistrel.ini", "licence_ja.txt"})
    EXPECT_EQ(files_.ReadAll(std::string(kInstall) + "\\" + f), files_.ReadAll(std::string(kSetup) + "\\" + f)) << f;
  EXPECT_FALSE(files_.Exists(std::string(kInstall) + "\\licence_en.txt")) << "the other language's section";
  EXPECT_FALSE(files_.Exists(std::string(kInstall) + "\\obsolete.dll"));
  EXPECT_TRUE(files_.Exists(std::string(kInstall) + "\\mine.txt"));

  EXPECT_EQ(LinkTarget(Menu("トルヴァネ")), std::string(kInstall) + "\\tolvane.exe");
  EXPECT_EQ(LinkTarget(Menu("パヴレル")), std::string(kInstall) + "\\pavrel.exe");
  EXPECT_EQ(LinkTarget(Menu("トルヴァネ セットアップ")), std::string(kInstall) + "\\nistrel.exe");
  EXPECT_EQ(shell_.ReadShellLink(Menu("トルヴァネ"))->workingFolder, std::string(kInstall) + "\\");
  EXPECT_FALSE(files_.Exists(Menu("モルタヴェル"))) << "a component without files gets no shortcut";
  EXPECT_EQ(LinkTarget(std::string(kDesktop) + "\\トルヴァネ.LNK"), std::string(kInstall) + "\\tolvane.exe");

  EXPECT_EQ(GetReg(Root::HKLM, kEntry, "DisplayName"), "トルヴァネ ver6.01 for WindowsXP");
  EXPECT_EQ(GetReg(Root::HKLM, kEntry, "UninstallString"), "\"C:\\Program Files\\Tolvane\\NISTREL.EXE\" /U");
  EXPECT_EQ(GetReg(Root::HKLM, kEntry, "InstallLocation"), kInstall);
  EXPECT_EQ(GetReg(Root::HKLM, kEntry, "Publisher"), "Tazet");
  EXPECT_EQ(GetReg(Root::HKLM, kSuite, "InstalledDir"), kInstall);
  auto restore = GetValue(Root::HKLM, kSuite, "RestorePointCreated");
  ASSERT_TRUE(restore.has_value());
  EXPECT_EQ(*restore, port::RegValue::Dword(0));
  EXPECT_FALSE(KeyExists(Root::HKCU, "Software\\Tazet"));
  EXPECT_FALSE(KeyExists(Root::HKLM, "SOFTWARE\\tazet\\トルヴァネ ver4.1 for Windows95"));
  EXPECT_FALSE(KeyExists(Root::HKLM, "SOFTWARE\\tazet\\トルヴァネ ver4.2 for Windows98"));
  EXPECT_FALSE(KeyExists(Root::HKLM, "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\TOLVANE43"));

  // A second install converges.
  auto before = files_.Entries();
  ASSERT_EQ(Install(), Outcome::Done) << heard_.stopped;
  EXPECT_EQ(files_.Entries(), before);
}

TEST_F(Steps, EnglishInstallUsesTheEnglishSectionsNamesAndMenuFolder) {
  ASSERT_EQ(Install(Plan(false)), Outcome::Done) << heard_.stopped;
  std::string menu = std::string(kPrograms) + "\\Kelvorin\\";
  EXPECT_EQ(LinkTarget(menu + "Kelvorin.LNK"), std::string(kInstall) + "\\tolvane.exe");
  EXPECT_EQ(LinkTarget(menu + "Vennick.LNK"), std::string(kInstall) + "\\pavrel.exe");
  EXPECT_EQ(LinkTarget(menu + "Kelvorin Setup.LNK"), std::string(kInstall) + "\\nistrel.exe");
  EXPECT_EQ(LinkTarget(std::string(kDesktop) + "\\Kelvorin.LNK"), std::string(kInstall) + "\\tolvane.exe");
  EXPECT_TRUE(files_.Exists(std::string(kInstall) + "\\licence_en.txt"));
  EXPECT_FALSE(files_.Exists(std::string(kInstall) + "\\licence_ja.txt"));
  EXPECT_EQ(GetReg(Root::HKLM, kEntry, "DisplayName"), "Kelvorin ver6.01 for WindowsXP");
}

// The list as the distribution ships it: UTF-16LE with its byte-order mark,
// which the profile functions read as Unicode on every code page.
TEST_F(Steps, AUnicodeListInstallsOnAJapaneseAndAnEnglishSystem) {
  const std::string unicode = Shipped(kList);
  for (bool english : {false, true}) {
    PutSetup(kSetup, unicode);
    ASSERT_EQ(Install(Plan(!english)), Outcome::Done) << heard_.stopped;
    std::string menu = std::string(kPrograms) + (english ? "\\Kelvorin\\Kelvorin" : "\\トルヴァネ\\トルヴァネ");
    EXPECT_EQ(LinkTarget(menu + ".LNK"), std::string(kInstall) + "\\tolvane.exe") << english;
    EXPECT_EQ(files_.ReadAll(kInstalledList), unicode) << english;
    EXPECT_TRUE(files_.Exists(std::string(kInstall) + (english ? "\\licence_en.txt" : "\\licence_ja.txt")));
  }
}

TEST_F(Steps, OnlyTheCleanupWizardTickedGetsNoDesktopShortcutAndLosesTheOldOne) {
  files_.AddFile(std::string(kDesktop) + "\\トルヴァネ.LNK", "an older shortcut");
  ASSERT_EQ(Install([](nistrel::InstallPlan& p) { p.tolvane = p.mortavel = p.quenlish = false; }), Outcome::Done);
  EXPECT_TRUE(files_.Exists(Menu("パヴレル")));
  EXPECT_TRUE(files_.Exists(Menu("トルヴァネ セットアップ")));
  EXPECT_FALSE(files_.Exists(Menu("トルヴァネ")));
  EXPECT_FALSE(files_.Exists(std::string(kDesktop) + "\\トルヴァネ.LNK"));
  EXPECT_TRUE(files_.Exists(std::string(kInstall) + "\\pavrel.exe"));
  EXPECT_FALSE(files_.Exists(std::string(kInstall) + "\\tolvane.exe"));
  EXPECT_FALSE(files_.Exists(std::string(kInstall) + "\\tamrel.exe"));
}

TEST_F(Steps, WithoutStartMenuShortcutsTheOldOnesAndTheEmptyFolderGo) {
  std::string menu = std::string(kPrograms) + "\\トルヴァネ";
  for (const char* n : {"トルヴァネ", "ブリスケン", "旧版の説明", "トルヴァネ セットアップ"}) files_.AddFile(menu + "\\" + n + ".LNK", "old");
  ASSERT_EQ(Install([](nistrel::InstallPlan& p) { p.startMenu = false; }), Outcome::Done);
  EXPECT_FALSE(files_.Exists(menu));
  EXPECT_TRUE(files_.Exists(std::string(kDesktop) + "\\トルヴァネ.LNK"));

  // A folder that holds something of the user's stays, with that alone.
  files_.AddFile(menu + "\\パヴレル.LNK", "old");
  files_.AddFile(menu + "\\user.txt", "the user's");
  ASSERT_EQ(Install([](nistrel::InstallPlan& p) { p.startMenu = false; }), Outcome::Done);
  EXPECT_TRUE(files_.Exists(menu + "\\user.txt"));
  EXPECT_FALSE(files_.Exists(menu + "\\パヴレル.LNK"));
}

TEST_F(Steps, ReadOnlyCopiesOfAnEarlierInstallAreReplaced) {
  files_.AddFile(std::string(kInstall) + "\\tolvane.exe", "old", port::kAttrReadOnly | port::kAttrArchive);
  files_.AddFile(kInstalledList, "old", port::kAttrReadOnly | port::kAttrHidden);
  ASSERT_EQ(Install(), Outcome::Done) << heard_.stopped;
  EXPECT_EQ(files_.ReadAll(std::string(kInstall) + "\\tolvane.exe"), "bytes of tolvane.exe");
  EXPECT_EQ(files_.ReadAll(kInstalledList), Shipped(kList));
}

TEST_F(Steps, InstallingFromTheInstallationFolderCopiesNothingOntoItself) {
  PutSetup(kInstall, Shipped(kList));
  files_.SetAttributes(std::string(kInstall) + "\\tolvane.exe", port::kAttrReadOnly);
  auto before = files_.Entries();
  nistrel::InstallPlan plan = UninstallPlan();
  plan.installDir = "c:\\program files\\TOLVANE\\";  // as an earlier install may have written it
  ASSERT_EQ(Install(plan), Outcome::Done) << heard_.stopped;
  EXPECT_EQ(files_.Entries().size(), before.size() + 5) << "four shortcuts and the menu folder, no more";
  EXPECT_EQ(files_.Attributes(std::string(kInstall) + "\\tolvane.exe"), port::kAttrReadOnly) << "not touched";
  EXPECT_EQ(GetReg(Root::HKLM, kEntry, "UninstallString"), "\"c:\\program files\\TOLVANE\\\\NISTREL.EXE\" /U");
}

TEST_F(Steps, NoShortcutIsMadeWithAnEmptyNameOrTarget) {
  PutList(kSetup, Without(kList, "JA=パヴレル\r\n"));
  ASSERT_EQ(Install(), Outcome::Done) << heard_.stopped;
  EXPECT_TRUE(files_.Exists(std::string(kInstall) + "\\pavrel.exe"));
  EXPECT_FALSE(files_.Exists(Menu(""))) << "no \\.LNK";
  EXPECT_TRUE(files_.Exists(Menu("トルヴァネ")));
  for (const auto& e : files_.Entries()) EXPECT_EQ(e.path.find("\\.LNK"), std::string::npos) << e.path;
}

// ---------------------------------------------------------------- refusals before the first step

// The folder is taken as typed, and only as a full path on a fixed drive of
// this machine: a relative folder would land beside the installer and give
// an entry that cannot start.
TEST_F(Steps, TheFolderIsTakenAsAFullPathOnAFixedDriveOnly) {
  files_.AddDrive('E');
  files_.SetDriveType('E', port::DriveType::CdRom);
  files_.AddDrive('N');
  files_.SetDriveType('N', port::DriveType::Remote);
  files_.AddFile("C:\\Program Files\\Tolvane.txt", "a file of the user's");
  files_.SetCurrentFolder(kSetup);
  struct Case {
    std::string folder;
    std::string ja, en;  // what the refusal names
  } cases[] = {
      {"", "フォルダ名が空です", "its name is empty"},
      {"Tolvane2", "「Tolvane2」はドライブ名から始まるフルパスではありません", "\"Tolvane2\" is not a full path"},
      {"Program Files\\Tolvane", "フルパスではありません", "is not a full path"},
      {"\\Program Files\\Tolvane", "フルパスではありません", "is not a full path"},
      {"C:Tolvane", "フルパスではありません", "is not a full path"},
      {" C:\\Tolvane", "フルパスではありません", "is not a full path"},
      {"\\\\server\\share\\Tolvane", "フルパスではありません", "is not a full path"},
      {"C:\\Program Files\\Tol|vane", "フォルダ名に使えない文字", "a character that a folder name cannot have"},
      {"C:\\Tolvane?", "フォルダ名に使えない文字", "a character that a folder name cannot have"},
      {"C:\\Tol\"vane", "フォルダ名に使えない文字", "a character that a folder name cannot have"},
      {"C:\\Tolvane:2", "フォルダ名に使えない文字", "a character that a folder name cannot have"},
      {"C:\\Tol\tvane", "フォルダ名に使えない文字", "a character that a folder name cannot have"},
      {"C:\\CON", "CON はデバイス名", "CON is the name of a device"},
      {"C:\\Program Files\\lpt1.dir\\Tolvane", "lpt1.dir はデバイス名", "lpt1.dir is the name of a device"},
      {"C:\\" + std::string(246, 'x'), "247 文字以内", "at most 247 characters"},
      {"Q:\\Tolvane", "ドライブ Q: がありません", "on drive Q:, which does not exist"},
      {"E:\\Tolvane", "ドライブ E: はハードディスク", "on drive E:, which is not a fixed disk"},
      {"n:\\Tolvane", "ドライブ n: はハードディスク", "on drive n:, which is not a fixed disk"},
      {"C:\\Program Files\\Tolvane.txt\\Tolvane", "C:\\Program Files\\Tolvane.txt はファイルです",
       "C:\\Program Files\\Tolvane.txt is a file"},
  };
  auto before = files_.Entries();
  for (const Case& c : cases) {
    for (bool japanese : {true, false}) {
      nistrel::InstallPlan plan = Plan(japanese);
      plan.installDir = c.folder;
      ExpectRefused(Install(plan), heard_, japanese, japanese ? c.ja : c.en, c.folder);
      EXPECT_EQ(files_.Entries(), before) << c.folder << ": nothing is written";
      EXPECT_FALSE(KeyExists(Root::HKLM, kEntry)) << c.folder;
      EXPECT_FALSE(KeyExists(Root::HKLM, kSuite)) << c.folder;
    }
  }
  // What a folder may be.
  for (const char* folder : {"C:\\Tolvane", "c:/Program Files/Tolvane", "C:\\Program Files\\..\\Tolvane",
                             "C:\\Program Files\\Tolvane\\", "C:\\", "C:\\Program Files\\トルヴァネ 6.01"}) {
    nistrel::InstallPlan plan = Plan();
    plan.installDir = folder;
    EXPECT_EQ(Install(plan), Outcome::Done) << folder << ": " << heard_.stopped;
    EXPECT_EQ(GetReg(Root::HKLM, kSuite, "InstalledDir"), folder);
  }
}

// Every entry that a step would stop on, or pass over, is refused by the
// whole-list check, naming it: nothing is copied, linked or registered.
TEST_F(Steps, ListEntriesTheStepsCouldNotCarryOutStopTheInstallBeforeAnything) {
  struct Case {
    const char* section;
    const char* line;
    const char* ja;
    const char* en;
  } cases[] = {  // (each setup section is copied on its own language's system only)
      {"Tolvane", "File3=..\\..\\WINDOWS\\system32\\evil.dll", "フォルダの外を指す", "leads outside its folder"},
      {"pavrel", "File2=C:\\WINDOWS\\evil.dll", "フォルダの外を指す", "leads outside its folder"},
      {"DeleteFile", "File2=\\boot.ini", "フォルダの外を指す", "leads outside its folder"},
      {"Brisken", "File2=*.*", "フォルダの外を指す", "leads outside its folder"},
      {"Mortavel", "JA=..\\..\\Startup\\evil", "フォルダの外を指す", "leads outside its folder"},
      {"Tolvane", "File3=extra\\readme.txt", "サブフォルダを含む", "names a subfolder"},
      {"Common_JA", "File4=help/tolvane_ja.chm", "サブフォルダを含む", "names a subfolder"},
      {"Common_EN", "File4=help\\tolvane_en.chm", "サブフォルダを含む", "names a subfolder"},
      {"pavrel", "EN=Tools\\Vennick", "サブフォルダを含む", "names a subfolder"},
      {"Quenlish", "JA=ツール/クエンリッシュ", "サブフォルダを含む", "names a subfolder"},
      {"Tolvane", "File3=CON", "デバイス名", "names a device"},
      {"Brisken", "File2=old\\aux.dll", "デバイス名", "names a device"},
      {"Common", "JA=NUL", "デバイス名", "names a device"},
      {"pavrel", "File2=read|me.txt", "使えない文字", "a character that a file name cannot have"},
      {"Tolvane", "EN=Kel<vorin>", "使えない文字", "a character that a file name cannot have"},
  };
  for (const Case& c : cases) {
    for (bool japanese : {true, false}) {
      if (std::string(c.section) == (japanese ? "Common_EN" : "Common_JA")) continue;
      PutList(kSetup, WithLine(kList, c.section, c.line));
      files_.AddFile(std::string(kDesktop) + "\\トルヴァネ.LNK", "old");
      files_.AddFile(std::string(kDesktop) + "\\Kelvorin.LNK", "old");
      auto before = files_.Entries();
      std::string entry = std::string("[") + c.section + "] " + c.line;
      ExpectRefused(Install(Plan(japanese)), heard_, japanese, entry, c.line);
      EXPECT_NE(heard_.stopped.find(japanese ? c.ja : c.en), std::string::npos) << heard_.stopped;
      EXPECT_EQ(files_.Entries(), before) << c.line;
      EXPECT_FALSE(KeyExists(Root::HKLM, kEntry)) << c.line;
    }
  }
  // A subfolder in a section the install does not copy deletes nothing
  // amiss: the uninstall and the obsolete files may name one.
  PutList(kSetup, WithLine(WithLine(kList, "Common", "File2=help\\old.chm"), "DeleteFile", "File2=help\\older.chm"));
  EXPECT_EQ(Install(), Outcome::Done) << heard_.stopped;
}

// Lists the install cannot finish with: it must stop before its first step,
// with a message that names what is missing, and never end as "finished".
TEST_F(Steps, ADamagedListIsRefusedBeforeAnythingIsWritten) {
  const std::string commonJa =
      "[Common_JA]\r\nJA=トルヴァネ セットアップ\r\nFile1=nistrel.exe\r\nFile2=nistrel.ini\r\nFile3=licence_ja.txt\r\n";
  struct Case {
    const char* what;
    std::string list;  // the bytes of the file
    bool english;
    std::string named;
  } cases[] = {
      {"a program", AProgram(), false, "インストーラのセクションがひとつもありません"},
      {"a program, English", AProgram(), true, "holds none of the installer's sections"},
      {"UTF-8 without its mark", kList, false, "Unicode（バイト順マーク付きの UTF-16）で保存されていない"},
      {"UTF-8 with a mark", "\xEF\xBB\xBF" + std::string(kList), true,
       "it is not Unicode text (UTF-16 with its byte-order mark)"},
      {"no [Common_JA]", Shipped(Without(kList, commonJa)), false, "必要なセクションがありません: [Common_JA]。"},
      {"no [Common_EN]", Shipped(Without(kList, "[Common_EN]\r\nEN=Kelvorin Setup\r\n")), true,
       "lacks the sections it needs: [Common_EN]."},
      {"no [pavrel] while it is ticked",
       Shipped(Without(kList, "[pavrel]\r\nJA=パヴレル\r\nEN=Vennick\r\nFile1=pavrel.exe\r\n")), false, "[pavrel]"},
      {"the installer not copied",
       Shipped(Without(kList, "File1=nistrel.exe\r\nFile2=nistrel.ini\r\nFile3=licence_ja.txt\r\n")), false,
       "nistrel.exe、nistrel.ini をインストールしません"},
      {"the list not copied", Shipped(Without(kList, "File2=nistrel.ini\r\nFile3=licence_en.txt\r\n")), true,
       "does not install nistrel.ini, which the uninstall needs."},
      {"a gap in the numbering", Shipped(WithLine(kList, "Tolvane", "File4=tolvane_ja.chm")), false,
       "[Tolvane] File4=tolvane_ja.chm は、その前の File3 が空か欠けているため読み飛ばされます。"},
      {"an empty key in the numbering",
       Shipped(WithLine(kList, "Common_EN", "File4=\r\nFile5=tolvane_en.chm")), true,
       "[Common_EN] File5=tolvane_en.chm of C:\\setup\\nistrel.ini would be passed over: File4 before it"},
  };
  for (const Case& c : cases) {
    files_.AddFile(std::string(kSetup) + "\\nistrel.ini", c.list);
    auto before = files_.Entries();
    ExpectRefused(Install(Plan(!c.english)), heard_, !c.english, c.named, c.what);
    EXPECT_NE(heard_.stopped.find("C:\\setup\\nistrel.ini"), std::string::npos) << c.what << ": names the list";
    EXPECT_EQ(files_.Entries(), before) << c.what << ": nothing is written";
    EXPECT_FALSE(KeyExists(Root::HKLM, kEntry)) << c.what;
    EXPECT_FALSE(KeyExists(Root::HKLM, kSuite)) << c.what;
  }
}

// A file or shortcut the install would fail to make is refused before the
// first is made.
struct Unmakeable {
  const char* what;
  std::function<void(Machine&)> arrange;
  std::string named;
};
const std::string kLongName = std::string(259 - std::string(kInstall).size() - 2, 'x') + ".y";  // 260 in the folder
const Unmakeable kUnmakeable[] = {
    {"a folder where a file goes", [](Machine& m) { m.files_.AddFolder(std::string(kInstall) + "\\pavrel.exe"); },
     std::string(kInstall) + "\\pavrel.exe"},
    {"a folder where a shortcut goes", [](Machine& m) { m.files_.AddFolder(Machine::Menu("パヴレル")); },
     Machine::Menu("パヴレル")},
    {"a file where the menu folder goes",
     [](Machine& m) { m.files_.AddFile(std::string(kPrograms) + "\\トルヴァネ", "a file"); },
     std::string(kPrograms) + "\\トルヴァネ"},
    {"no desktop folder", [](Machine& m) { m.files_.RemoveFolder(kDesktop); }, std::string(kDesktop) + "\\トルヴァネ.LNK"},
    {"a path too long",
     [](Machine& m) {
       m.PutList(kSetup, WithLine(kList, "pavrel", "File2=" + kLongName));
       m.files_.AddFile(std::string(kSetup) + "\\" + kLongName, "long");
     },
     std::string(kInstall) + "\\" + kLongName},
};

void PrintTo(const Unmakeable& u, std::ostream* os) { *os << u.what; }

class StepUnmakeable : public Steps, public ::testing::WithParamInterface<Unmakeable> {};

TEST_P(StepUnmakeable, IsRefusedBeforeAnythingIsWritten) {
  const Unmakeable& c = GetParam();
  c.arrange(*this);
  auto before = files_.Entries();
  ExpectRefused(Install(), heard_, true, c.named, c.what);
  EXPECT_EQ(files_.Entries(), before) << "nothing is written";
  EXPECT_FALSE(KeyExists(Root::HKLM, kEntry));
}

struct Failure {
  const char* what;
  std::function<void(port::MemoryFiles&, port::MemoryShell&)> arrange;
  std::string named;
};
const Failure kFailures[] = {
    {"no list file", [](auto& f, auto&) { f.RemoveFile(std::string(kSetup) + "\\nistrel.ini"); }, "nistrel.ini"},
    {"a listed file missing", [](auto& f, auto&) { f.RemoveFile(std::string(kSetup) + "\\tamrel.exe"); },
     "C:\\setup\\tamrel.exe"},
    {"the folder refused", [](auto& f, auto&) { f.DenyWrite("C:\\Program Files"); }, "C:\\Program Files\\Tolvane"},
    {"a copy refused",
     [](auto& f, auto&) {
       f.AddFolder(kInstall);
       f.AddFile(std::string(kInstall) + "\\pavrel.exe", "in use");
       f.DenyWrite(std::string(kInstall) + "\\pavrel.exe");
     },
     "C:\\Program Files\\Tolvane\\pavrel.exe"},
    {"the menu folder refused", [](auto& f, auto&) { f.DenyWrite(kPrograms); }, std::string(kPrograms) + "\\トルヴァネ"},
    {"a link refused", [](auto& f, auto&) { f.DenyWrite(kDesktop); }, std::string(kDesktop) + "\\トルヴァネ.LNK"},
    {"no shell-link object", [](auto&, auto& s) { s.SetLinkObjectMissing(true); }, "シェルリンク"},
};

void PrintTo(const Failure& f, std::ostream* os) { *os << f.what; }

class StepFailure : public Steps, public ::testing::WithParamInterface<Failure> {};

// A step that fails at run time (rights, the shell) stops the install with a
// message that names what failed, before the entry is written.
TEST_P(StepFailure, StopsTheInstallNamingWhatFailedBeforeTheEntryIsWritten) {
  const Failure& c = GetParam();
  c.arrange(files_, shell_);
  ExpectRefused(Install(), heard_, true, c.named, c.what);
  EXPECT_EQ(heard_.said.size(), 3u) << "busy, idle, then the message";
  EXPECT_EQ(heard_.said[1], "idle") << "the box comes after the hourglass";
  EXPECT_FALSE(KeyExists(Root::HKLM, kEntry));
  EXPECT_FALSE(KeyExists(Root::HKLM, kSuite));
}

// A case's test name: its words joined.
template <class Info>
std::string CaseName(const Info& info) {
  std::string name;
  for (const char* p = info.param.what; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Failures, StepFailure, ::testing::ValuesIn(kFailures),
                         CaseName<::testing::TestParamInfo<Failure>>);
INSTANTIATE_TEST_SUITE_P(Unmakeable, StepUnmakeable, ::testing::ValuesIn(kUnmakeable),
                         CaseName<::testing::TestParamInfo<Unmakeable>>);

TEST_F(Steps, ARegistryErrorEndsWithItsFullStopToo) {
  registry_.DenyWrite(Root::HKLM, kEntry);
  EXPECT_EQ(Install(Plan(false)), Outcome::Stopped);
  ASSERT_FALSE(heard_.stopped.empty());
  EXPECT_EQ(heard_.stopped.back(), '.') << heard_.stopped;
  EXPECT_NE(heard_.stopped.substr(heard_.stopped.size() - 2), "..") << heard_.stopped;
}

// ---------------------------------------------------------------- uninstall

TEST_F(Steps, UninstallFromItsFolderRemovesEveryListedFileShortcutAndTheEntry) {
  // The list file is the first file listed: the uninstall still knows every
  // later section, and removes the list last.
  std::string list = kList;
  list.replace(list.find("File1=tolvane.exe"), std::string("File1=tolvane.exe").size(),
               "File1=nistrel.ini\r\nFile2=tolvane.exe");
  list.replace(list.find("File2=tamrel.exe"), std::string("File2=tamrel.exe").size(), "File3=tamrel.exe");
  PutSetup(kSetup, Shipped(list));
  ASSERT_EQ(Install(), Outcome::Done) << heard_.stopped;
  ASSERT_TRUE(files_.Exists(Menu("トルヴァネ")));
  std::string dir = kInstall;
  files_.AddFile(dir + "\\brisken.exe", "a sibling never installed");
  files_.AddFile(dir + "\\readme_old.txt", "left by an old version");
  files_.AddFile(dir + "\\MySettings.ini", "the user's snapshot");

  ASSERT_EQ(Uninstall(), Outcome::Done) << heard_.stopped << heard_.left;
  EXPECT_EQ(heard_.said, (std::vector<std::string>{"busy", "idle"}));
  for (const char* f : {"nistrel.ini", "tolvane.exe", "tamrel.exe", "pavrel.exe", "brisken.exe", "readme_old.txt",
                        "nistrel.exe", "licence_ja.txt"})
    EXPECT_FALSE(files_.Exists(dir + "\\" + f)) << f;
  EXPECT_TRUE(files_.Exists(dir + "\\MySettings.ini"));
  EXPECT_TRUE(files_.FolderExists(dir));
  EXPECT_FALSE(files_.Exists(std::string(kPrograms) + "\\トルヴァネ"));
  EXPECT_FALSE(files_.Exists(std::string(kDesktop) + "\\トルヴァネ.LNK"));
  EXPECT_FALSE(KeyExists(Root::HKLM, kEntry));
  EXPECT_EQ(GetReg(Root::HKLM, kSuite, "InstalledDir"), kInstall) << "the suite key stays";
  EXPECT_TRUE(files_.Exists(std::string(kSetup) + "\\tolvane.exe")) << "only the uninstaller's own folder";
}

// XP does not let the running installer delete itself: that is no file left.
TEST_F(Steps, TheRunningInstallerStayingIsNoFileLeft) {
  ASSERT_EQ(Install(), Outcome::Done) << heard_.stopped;
  files_.Lock(std::string(kInstall) + "\\nistrel.exe");
  ASSERT_EQ(Uninstall(), Outcome::Done) << heard_.left;
  EXPECT_TRUE(files_.Exists(std::string(kInstall) + "\\nistrel.exe"));
  EXPECT_FALSE(files_.Exists(kInstalledList));
  EXPECT_FALSE(KeyExists(Root::HKLM, kEntry));
}

// What the uninstall cannot remove is named, in the system's language; the
// entry, the list and the installer stay, so the entry can start another
// try once the cause is mended, and that try finishes.
TEST_F(Steps, WhatTheUninstallCannotRemoveIsToldAndTheEntryStays) {
  const std::string menu = std::string(kPrograms) + "\\トルヴァネ", menuEn = std::string(kPrograms) + "\\Kelvorin";
  struct Case {
    const char* what;
    bool english;
    std::function<void(port::MemoryFiles&)> arrange, mend;
    std::vector<std::string> named;
  } cases[] = {
      {"a read-only file", false,
       [](auto& f) { f.SetAttributes(std::string(kInstall) + "\\pavrel.exe", port::kAttrReadOnly); },
       [](auto& f) { f.SetAttributes(std::string(kInstall) + "\\pavrel.exe", port::kAttrArchive); },
       {std::string(kInstall) + "\\pavrel.exe"}},
      {"a read-only shortcut, English", true,
       [&](auto& f) { f.SetAttributes(menuEn + "\\Vennick.LNK", port::kAttrReadOnly); },
       [&](auto& f) { f.SetAttributes(menuEn + "\\Vennick.LNK", port::kAttrArchive); },
       {menuEn + "\\Vennick.LNK", menuEn}},
      {"the read-only list, removed last", false,
       [](auto& f) { f.SetAttributes(kInstalledList, port::kAttrReadOnly); },
       [](auto& f) { f.SetAttributes(kInstalledList, port::kAttrArchive); }, {kInstalledList}},
      {"the user's file in the menu folder", false, [&](auto& f) { f.AddFile(menu + "\\mine.txt", "the user's"); },
       [&](auto& f) { f.RemoveFile(menu + "\\mine.txt"); }, {menu}},
      {"a file in use", true, [](auto& f) { f.Lock(std::string(kInstall) + "\\tamrel.exe"); },
       [](auto& f) { f.AddFile(std::string(kInstall) + "\\tamrel.exe", "unlocked"); },
       {std::string(kInstall) + "\\tamrel.exe"}},
      {"a folder under a listed file's name", false,
       [](auto& f) {
         f.RemoveFile(std::string(kInstall) + "\\tolvane.exe");
         f.AddFile(std::string(kInstall) + "\\tolvane.exe\\inside.txt", "x");
       },
       [](auto& f) {
         f.RemoveFile(std::string(kInstall) + "\\tolvane.exe\\inside.txt");
         f.RemoveFolder(std::string(kInstall) + "\\tolvane.exe");
       },
       {std::string(kInstall) + "\\tolvane.exe"}},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(Install(Plan(!c.english)), Outcome::Done) << c.what << ": " << heard_.stopped;
    c.arrange(files_);
    ASSERT_EQ(Uninstall(UninstallPlan(!c.english)), Outcome::Incomplete) << c.what << ": " << heard_.stopped;
    const std::string& t = heard_.left;
    for (const std::string& path : c.named)
      EXPECT_NE(t.find("\r" + path + "\r"), std::string::npos) << c.what << ": " << t;
    if (c.english) {
      EXPECT_EQ(t.rfind("Uninstall could not remove these files and folders:\r", 0), 0u) << t;
      const std::string tail = "\rThe uninstall entry is kept: remove the cause and uninstall again.";
      EXPECT_EQ(t.substr(t.size() - std::min(t.size(), tail.size())), tail) << t;
    } else {
      EXPECT_EQ(t.rfind("次のファイルまたはフォルダを削除できませんでした。\r", 0), 0u) << t;
      const std::string tail = "\rアンインストール情報は残してあります。\r原因を取り除いてから、もう一度アンインストールして下さい。";
      EXPECT_EQ(t.substr(t.size() - std::min(t.size(), tail.size())), tail) << t;
    }
    EXPECT_TRUE(KeyExists(Root::HKLM, kEntry)) << c.what << ": the entry stays for another try";
    EXPECT_TRUE(files_.Exists(kInstalledList)) << c.what << ": the list stays for another try";
    EXPECT_TRUE(files_.Exists(std::string(kInstall) + "\\nistrel.exe")) << c.what;
    EXPECT_FALSE(files_.Exists(std::string(kInstall) + "\\licence_" + (c.english ? "en" : "ja") + ".txt"))
        << c.what << ": what could go went";

    c.mend(files_);
    ASSERT_EQ(Uninstall(UninstallPlan(!c.english)), Outcome::Done) << c.what << ": " << heard_.left;
    EXPECT_FALSE(KeyExists(Root::HKLM, kEntry)) << c.what;
    EXPECT_FALSE(files_.Exists(kInstalledList)) << c.what;
    EXPECT_FALSE(files_.Exists(c.english ? menuEn : menu)) << c.what;
  }
}

TEST_F(Steps, ALongListOfWhatStaysNamesFifteenAndCountsTheRest) {
  std::string list = kList, names;
  for (int i = 3; i <= 22; ++i) names += "File" + std::to_string(i) + "=extra" + std::to_string(i) + ".txt\r\n";
  list.insert(list.find("File2=tamrel.exe\r\n") + 18, names);
  PutSetup(kSetup, Shipped(list));
  for (int i = 3; i <= 22; ++i) files_.AddFile(std::string(kSetup) + "\\extra" + std::to_string(i) + ".txt", "x");
  ASSERT_EQ(Install(Plan(false)), Outcome::Done) << heard_.stopped;
  for (int i = 3; i <= 22; ++i)
    files_.SetAttributes(std::string(kInstall) + "\\extra" + std::to_string(i) + ".txt", port::kAttrReadOnly);
  ASSERT_EQ(Uninstall(UninstallPlan(false)), Outcome::Incomplete);
  EXPECT_NE(heard_.left.find("extra17.txt\rand 5 more\r\r"), std::string::npos) << heard_.left;
  EXPECT_EQ(heard_.left.find("extra18.txt"), std::string::npos) << heard_.left;
}

// The installed list is read as the installer left it, Unicode with its
// mark; one it cannot read is refused before anything is deleted, and the
// entry stays.
TEST_F(Steps, AnInstalledListTheUninstallCannotReadIsRefusedBeforeAnythingIsDeleted) {
  ASSERT_EQ(Install(), Outcome::Done) << heard_.stopped;
  struct Case {
    const char* what;
    std::string list;
    std::string ja, en;
  } cases[] = {
      {"UTF-8 without its mark", kList, "Unicode（バイト順マーク付きの UTF-16）で保存されていない",
       "it is not Unicode text (UTF-16 with its byte-order mark)"},
      {"no [Common_JA] or [Common_EN]",
       Shipped(Without(Without(kList, "[Common_JA]\r\nJA=トルヴァネ セットアップ\r\n"), "[Common_EN]\r\nEN=Kelvorin Setup\r\n")),
       "必要なセクションがありません", "lacks the sections it needs"},
      {"a gap in the numbering",
       Shipped(Without(kList, "File1=tolvane.exe\r\n")),
       "[Tolvane] File2=tamrel.exe は、その前の File1 が空か欠けているため読み飛ばされます",
       "[Tolvane] File2=tamrel.exe of C:\\Program Files\\Tolvane\\nistrel.ini would be passed over"},
      {"a device", Shipped(WithLine(kList, "Common", "File2=PRN")), "デバイス名", "names a device"},
      {"a program", AProgram(), "インストーラのセクションがひとつもありません", "holds none of the installer's sections"},
      {"no list", "", "が見つかりません", "is missing"},
      {"leads outside", Shipped(WithLine(kList, "Common", "File2=..\\..\\WINDOWS\\keep.dll")),
       "[Common] File2=..\\..\\WINDOWS\\keep.dll", "[Common] File2=..\\..\\WINDOWS\\keep.dll"},
  };
  files_.AddFile("C:\\WINDOWS\\keep.dll", "system");
  for (const Case& c : cases) {
    for (bool japanese : {true, false}) {
      if (std::string(c.what) == "no list")
        files_.RemoveFile(kInstalledList);
      else
        files_.AddFile(kInstalledList, c.list);
      auto before = files_.Entries();
      ExpectRefused(Uninstall(UninstallPlan(japanese)), heard_, japanese, japanese ? c.ja : c.en, c.what);
      EXPECT_NE(heard_.stopped.find(kInstalledList), std::string::npos) << c.what << ": names the list";
      EXPECT_EQ(files_.Entries(), before) << c.what << ": nothing is deleted";
      EXPECT_TRUE(KeyExists(Root::HKLM, kEntry)) << c.what;
    }
  }
}

}  // namespace
