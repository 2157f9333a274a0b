// The installer's window on the memory ports: its modes, pages and gates,
// the plan it hands the installer, and how it ends after what the installer
// reports (the steps themselves are tested without the window, beside this).
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "nistrel/main_form.h"
#include "nistrel/program.h"
#include "nistrel/tests/machine.h"

namespace {

using namespace nistrel_test;
using port::Root;

class Nistrel : public ::testing::Test, public Machine {
 protected:
  TfoMain& Start(const std::string& argument = "") {
    main_ = nullptr;
    app_.reset();
    app_ = std::make_unique<ui::Application>(ports_);
    RunNistrel(*app_, argument);
    main_ = dynamic_cast<TfoMain*>(app_->MainForm());
    return *main_;
  }
  void Click(ui::Control& c) {
    app_->Dispatch(&c, [&] { c.UserClick(); });
  }
  // From page 1 to the end of the install, with the boxes as the test set them.
  void Install(std::function<void(TfoMain&)> choose = {}) {
    TfoMain& m = Start();
    Click(*m.buNext);
    if (choose) choose(m);
    dialogs_.ClearCalls();
    Click(*m.buNext);
  }
  std::vector<port::MemoryDialogs::Call> Messages() const { return dialogs_.Calls(); }

  std::unique_ptr<ui::Application> app_;
  TfoMain* main_ = nullptr;
};

// ---------------------------------------------------------------- the window

TEST_F(Nistrel, TheFirstArgumentChoosesTheMode) {
  struct Case {
    const char* argument;
    bool uninstall;
  } cases[] = {{"/U", true}, {"/u", true}, {"/Uxyz", true}, {"/Uninstall", true},
               {"-U", false}, {"U", false}, {"", false}, {"/", false}};
  for (const Case& c : cases) {
    TfoMain& m = Start(c.argument);
    EXPECT_EQ(m.UninstallMode, c.uninstall) << c.argument;
    EXPECT_EQ(m.buNext->Caption(), c.uninstall ? "アンインストール" : "同意する") << c.argument;
    EXPECT_EQ(m.buCancel->Caption(), c.uninstall ? "中止" : "同意しない") << c.argument;
    EXPECT_FALSE(m.buBack->Enabled());
  }
}

TEST_F(Nistrel, InstallModeShowsTheAgreementInTheSystemsLanguage) {
  TfoMain& m = Start();
  EXPECT_EQ(m.Caption(), "トルヴァネ ver6.01 for WindowsXP");
  EXPECT_EQ(app_->Title(), m.Caption());
  EXPECT_EQ(m.mmReadme->Lines(), (std::vector<std::string>{"使用許諾", "第一条"}));
  EXPECT_EQ(m.mmReadme->EffectiveFont().name, "ＭＳ ゴシック");
  EXPECT_EQ(m.edFolder->Text(), kInstall);
  EXPECT_TRUE(Messages().empty());

  English();
  TfoMain& e = Start();
  EXPECT_EQ(e.Caption(), "Kelvorin ver6.01 for WindowsXP");
  EXPECT_EQ(app_->Title(), "Kelvorin ver6.01 for WindowsXP");
  EXPECT_EQ(e.mmReadme->Lines(), (std::vector<std::string>{"Licence", "First"}));
  EXPECT_EQ(e.mmReadme->EffectiveFont().name, "MS Sans Serif");
  EXPECT_EQ(e.mmReadme->EffectiveFont().charset, ui::kAnsiCharset);
  EXPECT_EQ(e.EffectiveFont().name, "MS Sans Serif");
  EXPECT_EQ(e.buNext->Caption(), "I Agree");
  EXPECT_EQ(e.gbComponent->Caption(), "Select components ...");
  EXPECT_EQ(e.cbDesktop->Caption(), "Create shortcut of Tolvane on desktop");
  EXPECT_EQ(e.buFolder->Caption(), "...");
}

TEST_F(Nistrel, AMissingAgreementShowsTheStandardBoxAndTheWindowStillInstalls) {
  // (A listed agreement that is missing would stop the install as any missing file.)
  PutList(kSetup, Without(Without(kList, "File3=licence_ja.txt\r\n"), "File3=licence_en.txt\r\n"));
  files_.RemoveFile(std::string(kSetup) + "\\licence_ja.txt");
  TfoMain& m = Start();
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0].icon, port::MbIcon::Error);
  EXPECT_NE(Messages()[0].text.find("licence_ja.txt"), std::string::npos);
  EXPECT_TRUE(m.Visible());
  EXPECT_TRUE(m.mmReadme->Text().empty());
  Click(*m.buNext);
  Click(*m.buNext);
  ASSERT_EQ(Messages().size(), 2u);
  EXPECT_EQ(Messages()[1].text, "セットアップが終了しました。");
  EXPECT_TRUE(files_.FileExists(std::string(kInstall) + "\\tolvane.exe"));

  // The English box ends with its full stop, after the quoted name.
  English();
  files_.RemoveFile(std::string(kSetup) + "\\licence_en.txt");
  dialogs_.ClearCalls();
  Start();
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0].text, "Cannot open file \"C:\\setup\\licence_en.txt\".");
  EXPECT_EQ(Messages()[0].caption, "Kelvorin ver6.01 for WindowsXP");
}

TEST_F(Nistrel, UninstallNoteHasSixJapaneseOrFiveEnglishLines) {
  TfoMain& m = Start("/U");
  ASSERT_EQ(m.mmReadme->Lines().size(), 6u);
  EXPECT_EQ(m.mmReadme->Lines()[5], "「トルヴァネ」を今すぐアンインストールしますか？");
  EXPECT_EQ(m.mmReadme->Lines()[4], "");
  English();
  TfoMain& e = Start("/u");
  ASSERT_EQ(e.mmReadme->Lines().size(), 5u);
  EXPECT_EQ(e.mmReadme->Lines()[1], "you have to press \"Standard\" button and \"Apply\" button");
  EXPECT_EQ(e.buNext->Caption(), "Uninstall");
  EXPECT_EQ(e.buCancel->Caption(), "Cancel");
}

TEST_F(Nistrel, PagesMoveTheirControlsAndBackKeepsTheChoices) {
  TfoMain& m = Start();
  EXPECT_EQ(m.gbComponent->Left(), 509);
  EXPECT_EQ(m.mmReadme->Left(), 3);
  Click(*m.buNext);
  EXPECT_EQ(m.PageNo, 2);
  EXPECT_TRUE(m.buBack->Enabled());
  EXPECT_EQ(m.buNext->Caption(), "インストール");
  EXPECT_EQ(m.buCancel->Caption(), "中止");
  EXPECT_EQ(m.mmReadme->Left(), 510);
  for (ui::Control* g : {m.gbComponent, m.gbOption, m.gbFolder}) EXPECT_EQ(g->Left(), 20) << g->Name();
  Click(*m.cbPavrel);
  Click(*m.cbDesktop);
  Click(*m.buBack);
  EXPECT_EQ(m.PageNo, 1);
  EXPECT_FALSE(m.buBack->Enabled());
  EXPECT_EQ(m.buNext->Caption(), "同意する");
  EXPECT_EQ(m.buCancel->Caption(), "同意しない");
  EXPECT_EQ(m.mmReadme->Left(), 3);
  for (ui::Control* g : {m.gbComponent, m.gbOption, m.gbFolder}) EXPECT_EQ(g->Left(), 520) << g->Name();
  Click(*m.buNext);
  EXPECT_TRUE(m.cbTolvane->Checked());
  EXPECT_FALSE(m.cbPavrel->Checked());
  EXPECT_FALSE(m.cbDesktop->Checked());
  EXPECT_TRUE(m.cbStartMenu->Checked());
}

TEST_F(Nistrel, CancelEndsWithoutAQuestionOnEveryPageAndMode) {
  for (int page = 1; page <= 3; ++page) {
    TfoMain& m = Start(page == 3 ? "/U" : "");
    if (page == 2) Click(*m.buNext);
    Click(*m.buCancel);
    EXPECT_TRUE(app_->IsTerminated()) << page;
  }
  EXPECT_TRUE(Messages().empty());
  EXPECT_FALSE(KeyExists(Root::HKLM, kEntry));
}

TEST_F(Nistrel, TheFolderButtonTakesTheChosenFolderAsReturnedAndPreselectsIt) {
  TfoMain& m = Start();
  Click(*m.buNext);
  dialogs_.Script(std::optional<std::string>("C:\\Program Files"));
  Click(*m.buFolder);
  EXPECT_EQ(m.edFolder->Text(), "C:\\Program Files") << "nothing is appended";
  dialogs_.Cancel();
  Click(*m.buFolder);
  EXPECT_EQ(m.edFolder->Text(), "C:\\Program Files");
  ASSERT_EQ(dialogs_.Calls().size(), 2u);
  EXPECT_EQ(dialogs_.Calls()[0].initial, "");
  EXPECT_EQ(dialogs_.Calls()[1].initial, "C:\\Program Files");
  EXPECT_EQ(dialogs_.Calls()[1].caption, "") << "no title text";
  Click(*m.buNext);
  EXPECT_TRUE(files_.FileExists("C:\\Program Files\\tolvane.exe"));
  EXPECT_EQ(GetReg(Root::HKLM, kSuite, "InstalledDir"), "C:\\Program Files");
}

TEST_F(Nistrel, TheGatesEndTheProgramWithOneMessageWindowsFirst) {
  port::VersionInfo w2k;
  w2k.major = 5, w2k.minor = 0;
  system_.SetVersion(w2k);
  registry_.DenyWrite(Root::HKLM, "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion");
  Start();
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0].text, "このソフトはWindowsXPの環境で動作致します。\r\r他の環境には導入できません。");
  EXPECT_EQ(Messages()[0].icon, port::MbIcon::Error);
  EXPECT_TRUE(app_->IsTerminated());

  dialogs_.ClearCalls();
  system_.SetVersion(port::VersionInfo{});
  English();
  Start("/U");
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0].caption, "Authority Check");
  EXPECT_EQ(Messages()[0].text,
            "This software require Administrator authority.\rPlease contact to your system administrator.\r"
            "Install process will cancel.");
  EXPECT_EQ(Messages()[0].icon, port::MbIcon::Information);
  EXPECT_TRUE(app_->IsTerminated());
  EXPECT_TRUE(KeyExists(Root::HKCU, "Software\\Microsoft")) << "nothing was uninstalled";
}

// ---------------------------------------------------------------- what the window hands the steps, and how it ends

TEST_F(Nistrel, ThePlanIsWhatTheWindowDecided) {
  for (bool english : {false, true}) {
    if (english) English();
    TfoMain& m = Start();
    Click(*m.buNext);
    Click(*m.cbMortavel);
    Click(*m.cbDesktop);
    m.edFolder->SetText("D:\\Tools\\Tolvane");
    m.Chosen = {m.cbTolvane->Checked(), m.cbPavrel->Checked(),   m.cbMortavel->Checked(),
                m.cbQuenlish->Checked(), m.cbStartMenu->Checked(), m.cbDesktop->Checked()};
    m.InstallDir = m.edFolder->Text();
    nistrel::InstallPlan plan = m.Plan();
    EXPECT_EQ(plan.sourceDir, kSetup);
    EXPECT_EQ(plan.listFile, "C:\\setup\\nistrel.ini");
    EXPECT_EQ(plan.program, "C:\\setup\\nistrel.exe");
    EXPECT_EQ(plan.installDir, "D:\\Tools\\Tolvane");
    EXPECT_EQ(plan.menuDir, std::string(kPrograms) + (english ? "\\Kelvorin" : "\\トルヴァネ"));
    EXPECT_EQ(plan.desktopDir, kDesktop);
    EXPECT_EQ(plan.title, english ? "Kelvorin ver6.01 for WindowsXP" : "トルヴァネ ver6.01 for WindowsXP");
    EXPECT_EQ(plan.japanese, !english);
    EXPECT_TRUE(plan.tolvane && plan.pavrel && plan.quenlish && plan.startMenu);
    EXPECT_FALSE(plan.mortavel || plan.desktop);
  }
}

// A finished install: the window hides, the end message of the system's
// language, the program ends; the next start proposes the folder.
TEST_F(Nistrel, AFinishedInstallHidesTheWindowSaysSoAndEnds) {
  Install();
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0].text, "セットアップが終了しました。");
  EXPECT_EQ(Messages()[0].caption, "トルヴァネ セットアップ");
  EXPECT_EQ(Messages()[0].icon, port::MbIcon::Information);
  EXPECT_FALSE(main_->Visible());
  EXPECT_TRUE(app_->IsTerminated());
  EXPECT_TRUE(files_.FileExists(std::string(kInstall) + "\\tolvane.exe"));

  // A second start shows the folder of the first; a second install converges.
  SetReg(Root::HKLM, kSuite, "InstalledDir", "D:\\Elsewhere");
  EXPECT_EQ(Start().edFolder->Text(), "D:\\Elsewhere");
  SetReg(Root::HKLM, kSuite, "InstalledDir", kInstall);
  TfoMain& again = Start();
  EXPECT_EQ(again.edFolder->Text(), kInstall);
  auto before = files_.Entries();
  Click(*again.buNext);
  Click(*again.buNext);
  EXPECT_EQ(files_.Entries(), before);

  English();
  Install();
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0].text, "Setup finished completely.");
  EXPECT_EQ(Messages()[0].caption, "Pelrond Grellow Setup");
  EXPECT_EQ(GetReg(Root::HKLM, kEntry, "DisplayName"), "Kelvorin ver6.01 for WindowsXP");
}

// A refused install shows the standard error box (the title as caption) and
// the window stays on its choice page, the folder as the user typed it.
TEST_F(Nistrel, ARefusedInstallStaysOnTheChoicePage) {
  for (bool english : {false, true}) {
    if (english) English();
    TfoMain& m = Start();
    Click(*m.buNext);
    m.edFolder->SetText("Tolvane2");
    dialogs_.ClearCalls();
    Click(*m.buNext);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].icon, port::MbIcon::Error);
    EXPECT_EQ(Messages()[0].caption, app_->Title());
    EXPECT_EQ(Messages()[0].text, english ? "The installation folder \"Tolvane2\" is not a full path: give it with "
                                            "its drive, as in C:\\Program Files\\Tolvane."
                                          : "インストール先「Tolvane2」はドライブ名から始まるフルパスではありません。\r"
                                            "C:\\Program Files\\Tolvane のように指定して下さい。");
    EXPECT_TRUE(m.Visible());
    EXPECT_EQ(m.PageNo, 2);
    EXPECT_EQ(m.edFolder->Text(), "Tolvane2");
    EXPECT_FALSE(app_->IsTerminated());
    EXPECT_FALSE(files_.Exists("C:\\setup\\Tolvane2"));
    EXPECT_FALSE(KeyExists(Root::HKLM, kEntry));
  }
}

// The uninstall's three ends: finished (message, end), refused (the error
// box, the window stays for Cancel), left something (the box names it, the
// program ends, the entry stays).
TEST_F(Nistrel, TheUninstallEndsAsItsStepsReport) {
  Install();
  std::string dir = kInstall;
  system_.SetModulePath(dir + "\\NISTREL.EXE");

  files_.AddFile(dir + "\\nistrel.ini", kList);  // not as the installer left it
  TfoMain& refused = Start("/U");
  dialogs_.ClearCalls();
  Click(*refused.buNext);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0].icon, port::MbIcon::Error);
  EXPECT_EQ(Messages()[0].caption, app_->Title());
  EXPECT_NE(Messages()[0].text.find(dir + "\\nistrel.ini"), std::string::npos) << Messages()[0].text;
  EXPECT_TRUE(refused.Visible());
  EXPECT_FALSE(app_->IsTerminated()) << "no success message, no end";
  EXPECT_TRUE(files_.Exists(dir + "\\tolvane.exe"));

  PutList(dir, kList);
  files_.SetAttributes(dir + "\\tamrel.exe", port::kAttrReadOnly);
  English();
  TfoMain& left = Start("/U");
  dialogs_.ClearCalls();
  Click(*left.buNext);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0].icon, port::MbIcon::Warning);
  EXPECT_EQ(Messages()[0].caption, "Uninstall");
  EXPECT_EQ(Messages()[0].text, "Uninstall could not remove these files and folders:\r" + dir +
                                    "\\tamrel.exe\r\rThe uninstall entry is kept: remove the cause and uninstall again.");
  EXPECT_TRUE(app_->IsTerminated());
  EXPECT_TRUE(KeyExists(Root::HKLM, kEntry));

  files_.SetAttributes(dir + "\\tamrel.exe", port::kAttrArchive);
  Japanese();
  TfoMain& done = Start("/U");
  dialogs_.ClearCalls();
  Click(*done.buNext);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0].text, "「トルヴァネ」 をアンインストールしました。");
  EXPECT_EQ(Messages()[0].caption, "Uninstall");
  EXPECT_EQ(Messages()[0].icon, port::MbIcon::Information);
  EXPECT_TRUE(app_->IsTerminated());
  EXPECT_FALSE(KeyExists(Root::HKLM, kEntry));
  EXPECT_FALSE(files_.Exists(dir + "\\tamrel.exe"));
}

}  // namespace
