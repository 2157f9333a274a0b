// The three list pages: uninstall entries (tsUninstall), programs run at
// start-up (tsRun) and the Explorer New menu (tsShellNew). Each page shows a
// current list and a removed list; a move between them only records a
// pending move, which apply carries out in its fixed order. Removed entries
// wait in the suite's stores (DeleteUninstall, DeleteRun, HKCR
// Tolvane.Backup) until a later run brings them back.
//
// Every visible list with a key list keeps the two row-aligned: row i of the
// key list is the registry key of row i of the visible list.
#pragma once
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tolvane/pages/env.h"
#include "ui/controls.h"

namespace tolvane {

class ListPages {
 public:
  // The main window's hidden work lists that these pages use.
  struct WorkLists {
    ui::ListBox& lbTemp;
    ui::ListBox &lbCopyCurrent, &lbCopyDelete, &lbDeltaCurrent, &lbDeltaDelete;
    ui::ListBox &lbDeltaCurrentRun, &lbDeltaDeleteRun;
    ui::ListBox &lbCopyCurrentShellNew, &lbCopyDeleteShellNew, &lbDeltaCurrentShellNew, &lbDeltaDeleteShellNew;
  };
  ListPages(ui::TabSheet& tsUninstall, ui::TabSheet& tsRun, ui::TabSheet& tsShellNew, PageEnv& env,
            WorkLists lists);

  // --- tsUninstall ---
  ui::GroupBox& gbCurrentUninstall;
  ui::ListBox& lbCurrentUninstall;
  ui::Button &buCurrentToDelete, &buDeleteToCurrent;
  ui::GroupBox& gbRemovedUninstall;
  ui::ListBox& lbDeleteUninstall;
  ui::Button& buDeleteUninstall;
  ui::Label& laUninstallNote;
  // --- tsRun ---
  ui::GroupBox& gbCurrentAutorun;
  ui::ListBox& lbCurrentRun;
  ui::Button &buCurrentToDeleteForRun, &buDeleteToCurrentForRun;
  ui::GroupBox& gbRemovedAutorun;
  ui::ListBox& lbDeleteRun;
  ui::Label& laAutorunNote;
  // --- tsShellNew ---
  ui::GroupBox& gbCurrentNew;
  ui::ListBox& lbCurrentShellNew;
  ui::Button &buCurrentToDeleteForShellNew, &buDeleteToCurrentForShellNew;
  ui::GroupBox& gbRemovedNew;
  ui::ListBox& lbDeleteShellNew;

  WorkLists lists;

  // Start-up reads: the uninstall pair, the Run pair, the New-menu pair.
  // Each list is filled in one assignment.
  void ReadUninstall();
  void ReadRun();
  void ReadShellNew();
  // Apply: the pending moves, in their order (uninstall entries out and
  // back, start-up programs out and back, New-menu entries out and back).
  // A pair whose entries moved is read again; an entry that could not be
  // copied whole stays where it was, and a message names it.
  void ApplyPendingMoves();

  // The command of a start-up program of the current store, as the Run key
  // held it when the list was read (empty for a name it did not hold, and
  // for a value that is no text).
  std::string RunCommand(const std::string& name) const;
  // Another step wrote or deleted these start-up programs: their commands
  // are read again.
  void RunValuesWritten(const std::vector<std::string>& names);

  void buCurrentToDeleteClick();
  void buDeleteToCurrentClick();
  void buCurrentToDeleteForRunClick();
  void buDeleteToCurrentForRunClick();
  void buCurrentToDeleteForShellNewClick();
  void buDeleteToCurrentForShellNewClick();
  void buDeleteUninstallClick();

  // Start-up programs that Windows needs; compared with the upper-cased name.
  static bool ProtectedRunName(const std::string& name);
  // At most this many extensions are looked at on each side of the New menu.
  static constexpr int kExtensionLimit = 499;
  // Where the names the tool gave older copies are recorded: one subkey per
  // removed store below the suite key, one value per name.
  static constexpr const char* kOlderCopies = "SOFTWARE\\Tazet\\Tolvane\\OlderCopies";

 private:
  // An entry removed while the removed store holds one of the same name:
  // the older copy takes another name first (chosen at the move, so that
  // its row shows it at once).
  struct Renaming {
    std::string entry;      // the key of the pending removal
    std::string older;      // the older copy's key in the removed store ("" when none is listed)
    std::string olderName;  // the key it takes
    bool entryWasMarked = false, olderWasMarked = false;
  };
  // What a pair keeps besides its lists: the names the tool made in its
  // removed store (only these carry its mark; a name a program chose never
  // does), as recorded and as the window has them now, and the renamings
  // that its pending removals need.
  struct PairState {
    explicit PairState(const char* subkey) : record(subkey) {}
    const char* record;              // the subkey of kOlderCopies
    std::set<std::string> marked;    // upper-cased first parts, as the window has them
    std::set<std::string> recorded;  // upper-cased first parts, as recorded
    std::vector<Renaming> renamings;
  };
  // One page's pair of lists and where its entries live, as moves and apply
  // use them (Run rows have no key lists: their text is the value name).
  struct Pair {
    ui::ListBox& current;
    ui::ListBox* currentKeys;
    ui::ListBox& removed;
    ui::ListBox* removedKeys;
    ui::ListBox &pendingRemoval, &pendingRestore;
    bool firstPart;  // an older copy's mark goes on the path's first part
    PairState& state;
    std::function<bool(bool removed, const std::string& entry)> exists;
    // Whether a name is taken in the removed store, where that is more than
    // its entry's being there (on the New menu: its first part, the key an
    // older copy's row stands for).
    std::function<bool(const std::string& name)> taken;
    // False when the entry could not be copied whole (nothing changed then).
    std::function<bool(bool fromRemoved, const std::string& from, bool toRemoved, const std::string& to)> move;
    std::function<void()> read;

    bool Taken(const std::string& name) const;
    ui::ListBox& Keys(bool removedSide) const;
    ui::ListBox& Visible(bool removedSide) const { return removedSide ? removed : current; }
  };
  Pair UninstallPair();
  Pair RunPair();
  Pair ShellNewPair();
  // The entry's name without the tool's mark, when the tool made it.
  bool IsMarked(const Pair& pair, const std::string& key) const;
  std::string Original(const Pair& pair, const std::string& key) const;
  // A row's text on a side: the removed side shows an older copy's number.
  std::string TextFor(const Pair& pair, bool removedSide, const std::string& base, const std::string& key) const;
  std::string BaseText(const Pair& pair, bool removedSide, int row) const;
  // The first older name of the entry that the removed store, its list and
  // the pending renamings leave free.
  std::string FreeOlderName(const Pair& pair, const std::string& original) const;
  void MoveToRemoved(Pair pair);
  bool MoveToCurrent(Pair pair);  // false: refused with a message
  void ReadMarks(PairState& state);
  void Record(PairState& state, const std::string& head, const std::string& original);
  void Forget(PairState& state, const std::string& head);
  void ReadUninstallSide(bool removed);
  void ReadShellNewSide(bool removed);
  // A pending move that did not happen although its entry is there.
  struct Failure {
    enum Kind { NotCopied, OlderNotCopied, NameTaken } kind;
    bool fromRemoved;   // the side the entry stays on
    std::string key;    // its key there
    std::string text, olderText;
  };
  std::vector<Failure> CarryOut(Pair& pair);
  void Report(const Pair& pair, const std::vector<Failure>& failures);
  PageEnv& env_;
  PairState uninstall_{"Uninstall"}, run_{"Run"}, shellNew_{"ShellNew"};
  std::map<std::string, std::string> runCommands_;  // by upper-cased name
};

}  // namespace tolvane
