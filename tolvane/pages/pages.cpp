// Every settings page on the host's sheets, and their slices at their places
// in the roads: which page's orders each start-up group, apply step and the
// standard values run.
#include "tolvane/pages/pages.h"

#include "tolvane/pages/uninstall_run_shell_new.h"
#include "tolvane/pages/context_menu.h"
#include "tolvane/pages/desktop.h"
#include "tolvane/pages/env.h"
#include "tolvane/pages/explorer.h"
#include "tolvane/pages/icon1_icon2.h"
#include "tolvane/pages/ie1_ie2.h"
#include "tolvane/pages/logon1_logon2.h"
#include "tolvane/pages/network.h"
#include "tolvane/pages/performance.h"
#include "tolvane/pages/restriction.h"
#include "tolvane/pages/start_menu.h"
#include "tolvane/pages/system.h"
#include "tolvane/pages/window.h"
#include "ui/application.h"

namespace tolvane {

namespace {

class MainPages : public Pages {
 public:
  explicit MainPages(PageHost& host)
      : env_{host.app,
             host.qx,
             *host.app.Ports().files,
             *host.app.Ports().dialogs,
             host.flags,
             host.applyEnabled,
             [&host] { return host.paths.ProgramFolder; },
             [&host] { return host.paths.Shell32Path; }},
        icons_(host.sheets.tsIcon1, host.sheets.tsIcon2, host.sheets.tsDesktop, catalogue_, env_,
               {host.paths.Shell32Path, host.paths.SyncuiPath, host.paths.NetshellPath, host.paths.OccachePath,
                host.paths.WebcheckPath, host.paths.ZipfldrPath, host.paths.IEPath,
                host.paths.TransparentIconLocation, host.paths.TransparentIconLocationJA, host.paths.ShellIconSize,
                host.iconDir, host.picker, host.step, host.position}),
        desktop_(host.sheets.tsDesktop, catalogue_, env_),
        explorer_(host.sheets.tsExplorer, catalogue_, env_),
        network_(host.sheets.tsNetwork, catalogue_, env_, host.lists.lbAdapterID, host.lists.lbTemp),
        context_(host.sheets.tsContextMenu, catalogue_, env_,
                 {[&host] { return host.paths.FolderIconCommand; }, [&host] { return host.paths.NotepadCommand; }}),
        ie_(host.sheets.tsIE1, host.sheets.tsIE2, catalogue_, env_, host.lists.lbIdentities),
        performance_(host.sheets.tsPerformance, catalogue_, env_),
        system_(host.sheets.tsSystem, catalogue_, env_),
        logon_(host.sheets.tsLogon1, host.sheets.tsLogon2, catalogue_, env_,
               {[&host] { return host.paths.AutoCleanCommand; }}),
        window_(host.sheets.tsWindow, catalogue_, env_),
        startMenu_(host.sheets.tsStartMenu, catalogue_, env_),
        restriction_(host.sheets.tsRestriction, catalogue_, env_, host.passwordSetting),
        lists_(host.sheets.tsUninstall, host.sheets.tsRun, host.sheets.tsShellNew, env_,
               {host.lists.lbTemp, host.lists.lbCopyCurrent, host.lists.lbCopyDelete, host.lists.lbDeltaCurrent,
                host.lists.lbDeltaDelete, host.lists.lbDeltaCurrentRun, host.lists.lbDeltaDeleteRun,
                host.lists.lbCopyCurrentShellNew, host.lists.lbCopyDeleteShellNew, host.lists.lbDeltaCurrentShellNew,
                host.lists.lbDeltaDeleteShellNew}) {}

  void Read(ReadGroup group) override {
    RowContext ctx = env_.Context();
    switch (group) {
      case ReadGroup::Registration: ReadRows(system_.readRegistration, ctx); break;
      case ReadGroup::Icons: icons_.ReadIcons(ctx); break;
      case ReadGroup::Desktop:
        ReadRows(desktop_.read, ctx);
        ReadRows(restriction_.readDesktop, ctx);
        icons_.ReadColour(ctx);  // after the desktop and taskbar switches
        break;
      case ReadGroup::Explorer: ReadRows(explorer_.readExplorer, ctx); break;
      case ReadGroup::ContextMenu: ReadRows(context_.read, ctx); break;
      case ReadGroup::Network:
        ReadRows(network_.read, ctx);
        ReadRows(ie_.readLimits, ctx);
        ReadRows(explorer_.readRecycleBin, ctx);
        break;
      case ReadGroup::InternetExplorer:
        ReadRows(explorer_.readToolbar, ctx);
        ReadRows(ie_.read, ctx);
        break;
      case ReadGroup::Window: ReadRows(window_.read, ctx); break;
      case ReadGroup::StartPanel: ReadRows(startMenu_.read, ctx); break;
      case ReadGroup::Restriction: ReadRows(restriction_.read, ctx); break;
      case ReadGroup::Performance: ReadRows(performance_.read, ctx); break;
      case ReadGroup::NumLock: ReadRows(system_.readNumLock, ctx); break;
      case ReadGroup::Logon2: ReadRows(logon_.readLogon2, ctx); break;
      case ReadGroup::Logon1: ReadRows(logon_.readLogon1, ctx); break;
      case ReadGroup::Uninstall: lists_.ReadUninstall(); break;
      case ReadGroup::Run: lists_.ReadRun(); break;
      case ReadGroup::ShellNew: lists_.ReadShellNew(); break;
    }
  }

  void Apply(ApplyStep step) override {
    RowContext ctx = env_.Context();
    switch (step) {
      case ApplyStep::Icons: icons_.ApplyIcons(ctx); break;
      case ApplyStep::Desktop:
        WriteRows(desktop_.apply, ctx);
        WriteRows(restriction_.applyDesktop, ctx);
        icons_.ApplyColour(ctx);  // after the desktop and taskbar switches
        break;
      case ApplyStep::Explorer: WriteRows(explorer_.applyExplorer, ctx); break;
      case ApplyStep::ContextMenu: WriteRows(context_.apply, ctx); break;
      case ApplyStep::Network:
        WriteRows(network_.apply, ctx);
        WriteRows(ie_.applyLimits, ctx);
        break;
      case ApplyStep::RecycleBin: WriteRows(explorer_.applyRecycleBin, ctx); break;
      case ApplyStep::Toolbar:
        WriteRows(explorer_.applyToolbar, ctx);
        WriteRows(ie_.apply, ctx);
        break;
      case ApplyStep::Window: WriteRows(window_.apply, ctx); break;
      case ApplyStep::StartPanel: WriteRows(startMenu_.apply, ctx); break;
      case ApplyStep::Restriction: WriteRows(restriction_.apply, ctx); break;
      case ApplyStep::Performance: WriteRows(performance_.apply, ctx); break;
      case ApplyStep::System: WriteRows(system_.apply, ctx); break;
      case ApplyStep::FolderIconVerb: WriteRows(context_.applyFolderIcon, ctx); break;
      case ApplyStep::LogonCleanup:
        WriteRows(logon_.applyCleanup, ctx);
        lists_.RunValuesWritten({std::begin(LogonPages::kRunValues), std::end(LogonPages::kRunValues)});
        break;
      case ApplyStep::Logon: WriteRows(logon_.applyLogon, ctx); break;
      case ApplyStep::PendingMoves: lists_.ApplyPendingMoves(); break;
      case ApplyStep::IconCache: icons_.RebuildIconCache(ctx); break;
    }
  }

  void Standard() override {
    RowContext ctx = env_.Context();
    icons_.StandardIcons(ctx);
    icons_.StandardShortcut(ctx);
    for (const Order* order : {&desktop_.standard, &explorer_.standard, &context_.standard, &network_.standard,
                               &ie_.standard, &window_.standard, &startMenu_.standard, &restriction_.standard,
                               &logon_.standard, &performance_.standard, &system_.standard})
      StandardRows(*order, ctx);
    ShowNumbers();
  }

  const Catalogue* FileRows() const override { return &catalogue_; }
  const ListPages* Lists() const override { return &lists_; }
  IconPages* Icons() override { return &icons_; }

  void TakeLoaded() override {
    catalogue_.TakeLoaded();
    icons_.TakeLoaded();
  }

  bool DecideNumbers() override { return DecideAll(Numbers()); }
  void ShowNumbers() override {
    for (NumberEdit* n : Numbers()) n->ShowHeld();
  }

 private:
  // The numeric edits in the order of the pages.
  std::vector<NumberEdit*> Numbers() {
    std::vector<NumberEdit*> all;
    for (auto* numbers : {&network_.numbers, &ie_.numbers, &performance_.numbers})
      for (auto& n : *numbers) all.push_back(n.get());
    return all;
  }
  PageEnv env_;
  Catalogue catalogue_;
  IconPages icons_;
  DesktopPage desktop_;
  ExplorerPage explorer_;
  NetworkPage network_;
  ContextMenuPage context_;
  IEPages ie_;
  PerformancePage performance_;
  SystemPage system_;
  LogonPages logon_;
  WindowPage window_;
  StartMenuPage startMenu_;
  RestrictionPage restriction_;
  ListPages lists_;
};

}  // namespace

std::unique_ptr<Pages> MakePages(PageHost& host) { return std::make_unique<MainPages>(host); }

}  // namespace tolvane
