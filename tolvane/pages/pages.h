// Where the settings pages plug into the main window's roads. The roads
// (startup.cpp, apply.cpp, commands.cpp, settings_file.cpp) fix the order of
// the page groups and the progress; the pages (pages.cpp puts them together)
// do the reading, writing and standard values of their own rows. The pages
// take a narrow host from the main window: its sheets, its hidden work
// lists, the paths made at start, and the few services they call.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "tolvane/pages/catalogue.h"

class TQXCommon;
class TfoIconList;
namespace ui {
class Application;
class ListBox;
class TabSheet;
}  // namespace ui

namespace tolvane {

class IconPages;
class ListPages;

// The page reads of start-up, in the order the road runs them.
enum class ReadGroup {
  Registration,  // the registration fields of the system page
  Icons,
  Desktop,
  Explorer,
  ContextMenu,
  Network,  // with the recycle bin
  Window,
  InternetExplorer,
  StartPanel,
  Restriction,
  Performance,
  NumLock,
  Uninstall,
  Run,
  Logon2,
  Logon1,
  ShellNew,
};

// The apply steps that page slices fill (the other steps are the road's own).
enum class ApplyStep {
  Icons = 5,
  Desktop = 6,
  Explorer = 7,
  ContextMenu = 8,
  Network = 9,
  RecycleBin = 10,
  Window = 11,
  Toolbar = 12,  // toolbar bitmaps, then search URL, titles, FTP text, source editor
  StartPanel = 13,
  Restriction = 14,
  Performance = 15,
  System = 16,
  FolderIconVerb = 17,
  PendingMoves = 18,
  LogonCleanup = 19,
  Logon = 20,
  IconCache = 22,  // only called when IconChanged is set
};

class Pages {
 public:
  virtual ~Pages() = default;
  // Start-up: the reads of one group into the controls; each row takes its
  // loaded value right after its control was filled.
  virtual void Read(ReadGroup group) = 0;
  // Apply: the writes of one step; a row whose state differs from its loaded
  // value marks its change class in the host's flags. Flags are not reset
  // and loaded values not taken here.
  virtual void Apply(ApplyStep step) = 0;
  // sbStandardClick: every page's standard values into its controls, in the
  // standard order. Nothing is written.
  virtual void Standard() = 0;
  // Apply step 25: every loaded value := the control's state now.
  virtual void TakeLoaded() = 0;
  // Before apply (and before a settings file is saved): every numeric edit
  // decides its number from its whole text. False when one refused its text;
  // its sheet is then shown and the warning named the field.
  virtual bool DecideNumbers() { return true; }
  // After a settings file was loaded: every numeric edit shows its number
  // (the standard values do this themselves).
  virtual void ShowNumbers() {}
  // The settings file: the catalogue whose rows carry the file keys.
  virtual const Catalogue* FileRows() const { return nullptr; }
  // The icon pages with their held locations (the settings file and tests
  // reach them here); nullptr for pages without them.
  virtual IconPages* Icons() { return nullptr; }
  // The list pages with the start-up programs' commands they hold (the
  // settings file reports them); nullptr for pages without them.
  virtual const ListPages* Lists() const { return nullptr; }
};

// The main window's tab sheets that hold the pages.
struct PageSheets {
  ui::TabSheet &tsIcon1, &tsIcon2, &tsDesktop, &tsExplorer, &tsNetwork, &tsContextMenu, &tsShellNew, &tsWindow,
      &tsRestriction, &tsIE1, &tsIE2, &tsStartMenu, &tsLogon1, &tsLogon2, &tsPerformance, &tsSystem, &tsUninstall,
      &tsRun;
};

// The main window's hidden work lists.
struct PageWorkLists {
  ui::ListBox &lbIdentities, &lbAdapterID, &lbTemp;
  ui::ListBox &lbCopyCurrent, &lbCopyDelete, &lbDeltaCurrent, &lbDeltaDelete, &lbDeltaCurrentRun, &lbDeltaDeleteRun,
      &lbCopyCurrentShellNew, &lbCopyDeleteShellNew, &lbDeltaCurrentShellNew, &lbDeltaDeleteShellNew;
};

// The paths and commands made at start. The pages are built before start-up
// makes them, so they read them each time a row runs.
struct PagePaths {
  const std::string &ProgramFolder, &Shell32Path, &SyncuiPath, &NetshellPath, &OccachePath, &WebcheckPath,
      &ZipfldrPath, &IEPath, &TransparentIconLocation, &TransparentIconLocationJA;
  const std::string &FolderIconCommand, &NotepadCommand, &AutoCleanCommand;
  const int& ShellIconSize;
};

// What the pages take from the main window.
struct PageHost {
  ui::Application& app;
  TQXCommon& qx;
  ChangeFlags& flags;
  std::function<void()> applyEnabled;
  PageSheets sheets;
  PageWorkLists lists;
  PagePaths paths;
  std::string& iconDir;                  // the icon picker's folder, which apply stores
  std::function<TfoIconList*()> picker;  // null before the program block made it
  std::function<void()> step;            // one step of the bar of the road that runs
  std::function<void(int)> position;     // the apply bar to a position, repainted
  std::function<void()> passwordSetting;  // buPasswordSetting: the lock password's dialog
};

// Creates the page controls on the host's sheets and returns their slices.
// The program passes tolvane::MakePages; a test may pass its own.
using PagesFactory = std::function<std::unique_ptr<Pages>(PageHost&)>;
std::unique_ptr<Pages> MakePages(PageHost& host);

}  // namespace tolvane
