// Random moves on the uninstall and New-menu pages over two entries of one
// name, one current and one removed, one of which holds a value that cannot
// be copied (a name with a lone UTF-16 surrogate). After every apply each
// entry lies whole in exactly one place, and the lists show what the apply
// did: a row stands elsewhere than before the apply only when a message
// named it.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "tolvane/tests/list_tool.h"

namespace tolvane::test {

inline constexpr const char* kTrialBackup = "Tolvane.Backup";
inline constexpr const char* kUncopyable = "bad\xEF\xBF\xBD";  // as the key lists it: U+FFFD for the surrogate

// Plants the value that cannot be copied in a key.
using Uncopyable = std::function<void(port::Root, const std::string& key)>;

template <class Tool>
class MoveTrial {
 public:
  MoveTrial(Tool& t, unsigned seed, Uncopyable bad) : t_(t), rng_(seed), bad_(std::move(bad)) {
    // Which of the two of one name cannot be copied: the older or the newer.
    badId_ = seed % 2 ? "newer" : "older";
    Entry(kUninstall, "TrialX", "newer", "TrialX 2.0");
    Entry(kDeleteUninstall, "TrialX", "older", "TrialX 1.0");
    Entry(kUninstall, "TrialY", "y", "TrialY");
    Entry(kDeleteUninstall, "TrialZ", "z", "TrialZ");
    t_.Extension(".trialx", "trialxfile", "Trial X Document");
    t_.Extension(".trialy", "trialyfile", "Trial Y Document");
    NewEntry(".trialx\\ShellNew", "newer");
    NewEntry(std::string(kTrialBackup) + "\\.trialx\\ShellNew", "older");
    NewEntry(".trialy\\ShellNew", "y");
  }

  void Run(int steps) {
    t_.Start();
    Check("at start");
    for (int step = 0; step < steps && !::testing::Test::HasFatalFailure(); ++step) {
      switch (rng_() % 5) {
        case 0: case 1: MoveOne(false); break;
        case 2: case 3: MoveOne(true); break;
        default: Apply(step); break;
      }
    }
    Apply(steps);
  }
  // The messages of entries that stayed where they were, over the run.
  int Refusals() const { return refusals_; }

 private:
  using Row = std::tuple<std::string, bool, std::string, std::string>;  // page, removed side, key, text

  void Entry(const std::string& store, const std::string& sub, const std::string& id, const std::string& name) {
    t_.Program(store, sub, name);
    t_.PutText(port::Root::HKLM, Sub(store, sub), "id", id);
    if (id == badId_) bad_(port::Root::HKLM, Sub(store, sub));
  }
  void NewEntry(const std::string& at, const std::string& id) {
    t_.ShellNew(at);
    t_.PutText(port::Root::HKCR, at, "id", id);
    if (id == badId_) bad_(port::Root::HKCR, at);
  }

  // The trial's own rows (a real registry lists other entries too).
  std::vector<Row> Rows() {
    ListPages& p = *t_.pages;
    std::vector<Row> rows;
    auto add = [&rows](const char* page, bool removed, const ui::ListBox& keys, const ui::ListBox& texts) {
      for (int i = 0; i < keys.Items.Count(); ++i)
        if (keys.Items[i].starts_with("Trial") || keys.Items[i].starts_with(".trial"))
          rows.emplace_back(page, removed, keys.Items[i], texts.Items[i]);
    };
    add("uninstall", false, p.lists.lbCopyCurrent, p.lbCurrentUninstall);
    add("uninstall", true, p.lists.lbCopyDelete, p.lbDeleteUninstall);
    add("new", false, p.lists.lbCopyCurrentShellNew, p.lbCurrentShellNew);
    add("new", true, p.lists.lbCopyDeleteShellNew, p.lbDeleteShellNew);
    std::sort(rows.begin(), rows.end());
    return rows;
  }

  void MoveOne(bool back) {
    ListPages& p = *t_.pages;
    const bool uninstall = rng_() % 2;
    ui::ListBox& keys = uninstall ? (back ? p.lists.lbCopyDelete : p.lists.lbCopyCurrent)
                                  : (back ? p.lists.lbCopyDeleteShellNew : p.lists.lbCopyCurrentShellNew);
    ui::ListBox& list = uninstall ? (back ? p.lbDeleteUninstall : p.lbCurrentUninstall)
                                  : (back ? p.lbDeleteShellNew : p.lbCurrentShellNew);
    ui::Button& button = uninstall ? (back ? p.buDeleteToCurrent : p.buCurrentToDelete)
                                   : (back ? p.buDeleteToCurrentForShellNew : p.buCurrentToDeleteForShellNew);
    std::vector<int> ours;
    for (int i = 0; i < keys.Items.Count(); ++i)
      if (keys.Items[i].starts_with("Trial") || keys.Items[i].starts_with(".trial")) ours.push_back(i);
    if (ours.empty()) return;
    const int row = ours[rng_() % ours.size()];
    trace_ += std::string(back ? " <-" : " ->") + (uninstall ? "u:" : "n:") + keys.Items[row];
    t_.Move(list, row, button);
  }

  void Apply(int step) {
    SCOPED_TRACE("apply after step " + std::to_string(step) + ":" + trace_);
    const std::vector<Row> before = Rows();
    t_.dialogs.ClearCalls();
    t_.Apply();
    const std::vector<Row> after = Rows();
    std::vector<Row> moved;
    std::set_symmetric_difference(before.begin(), before.end(), after.begin(), after.end(),
                                  std::back_inserter(moved));
    const auto boxes = t_.Boxes();
    refusals_ += static_cast<int>(boxes.size());
    EXPECT_EQ(moved.empty(), boxes.empty()) << "a row stands elsewhere than the window showed iff a message says so";
    for (const Row& r : moved) {
      std::string text = std::get<3>(r);
      if (const size_t mark = text.rfind(" ("); mark != std::string::npos && text.back() == ')') text.resize(mark);
      const bool named = std::any_of(boxes.begin(), boxes.end(), [&](const auto& b) {
        return b.text.find("「" + text + "」") != std::string::npos;
      });
      EXPECT_TRUE(named) << std::get<0>(r) << " " << std::get<2>(r) << " \"" << std::get<3>(r) << "\" moved unnamed"
                         << (boxes.empty() ? std::string() : ", said: " + boxes[0].text);
    }
    Check("after the apply");
    trace_ += " |";
  }

  bool Holds(port::Root root, const std::string& key) {
    const std::vector<std::string> names = t_.ValueNames(root, key);
    return std::find(names.begin(), names.end(), kUncopyable) != names.end();
  }

  // Where each entry lies whole: one place each.
  void Check(const char* when) {
    SCOPED_TRACE(when);
    std::map<std::string, std::vector<std::string>> places;
    auto look = [&](port::Root root, const std::string& key, bool uninstall) {
      std::optional<port::RegValue> id = t_.Get(root, key, "id");
      if (!id) return;
      const std::string which = (uninstall ? "uninstall " : "new ") + id->TextOf();
      const bool whole = (uninstall ? t_.Get(root, key, "DisplayName") && t_.Get(root, key, "UninstallString")
                                    : t_.Get(root, key, "NullFile").has_value()) &&
                         (id->TextOf() != badId_ || Holds(root, key));
      places[which].push_back(key + (whole ? "" : " (not whole)"));
    };
    for (const char* store : {kUninstall, kDeleteUninstall})
      for (const std::string& sub : t_.SubKeys(port::Root::HKLM, store))
        if (sub.starts_with("Trial")) look(port::Root::HKLM, Sub(store, sub), true);
    for (const char* e : {".trialx", ".trialy"}) look(port::Root::HKCR, std::string(e) + "\\ShellNew", false);
    for (const std::string& sub : t_.SubKeys(port::Root::HKCR, kTrialBackup))
      look(port::Root::HKCR, std::string(kTrialBackup) + "\\" + sub + "\\ShellNew", false);
    for (const char* which : {"uninstall newer", "uninstall older", "uninstall y", "uninstall z", "new newer",
                              "new older", "new y"}) {
      const std::vector<std::string>& at = places[which];
      EXPECT_EQ(at.size(), 1u) << which << " lies in " << at.size() << " places" << trace_;
      for (const std::string& place : at) EXPECT_FALSE(place.ends_with("(not whole)")) << which << ": " << place;
    }
    // Every row of the trial names an entry where its store holds it.
    for (const Row& r : Rows()) {
      const bool uninstall = std::get<0>(r) == "uninstall";
      const std::string key = uninstall ? Sub(std::get<1>(r) ? kDeleteUninstall : kUninstall, std::get<2>(r))
                                        : (std::get<1>(r) ? std::string(kTrialBackup) + "\\" : std::string()) +
                                              std::get<2>(r) + "\\ShellNew";
      EXPECT_TRUE(t_.Get(uninstall ? port::Root::HKLM : port::Root::HKCR, key, "id")) << key << trace_;
    }
  }

  Tool& t_;
  std::mt19937 rng_;
  Uncopyable bad_;
  std::string badId_;
  std::string trace_;
  int refusals_ = 0;
};

// Twenty runs, each with a tool of its own (after `clean`, when given);
// `bad` plants the value that cannot be copied on the tool's registry. Half
// the runs it lies in the older entry, half in the newer.
template <class Tool>
void RunMoveTrials(const std::function<void()>& clean, const std::function<Uncopyable(Tool&)>& bad) {
  int refusals = 0;
  for (unsigned seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    if (clean) clean();
    Tool t;
    MoveTrial<Tool> trial(t, seed, bad(t));
    trial.Run(16);
    if (::testing::Test::HasFatalFailure()) return;
    refusals += trial.Refusals();
  }
  EXPECT_GT(refusals, 0) << "the value that cannot be copied stopped some moves";
}

}  // namespace tolvane::test
