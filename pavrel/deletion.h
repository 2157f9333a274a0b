// The deletion of the files the user left ticked, apart from any window:
// each file only where and as the search found it, on the volume searched;
// the questions and reports go to whoever shows them.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "pavrel/search.h"
#include "platform/files.h"

// Why a ticked file stays.
enum class NotRemovedWhy {
  Missing,           // it, or a folder on its way, is gone
  Changed,           // its drive now leads to another volume, or a folder on its way is no longer the one searched
  InUse,             // open in another program, or refused
  NotForced,         // read-only, the user said remove it, and the system refused all the same
  SharedAttributes,  // read-only with other names (hard links) that would lose that attribute too
};

class DeletionDialogue {
 public:
  virtual ~DeletionDialogue() = default;
  // The read-only question: true to remove the file all the same.
  virtual bool ForceReadOnly(const std::string& path) = 0;
  virtual void NotRemoved(const std::string& path, NotRemovedWhy why) = 0;
};

struct DeletionTotals {
  int removed = 0;
  uint64_t size = 0;  // the sizes the search listed for the removed files
};

// Deletes the files, in their order, each as the search found it on the
// volume it recorded; a file that is no longer so stays, and is reported.
DeletionTotals DeleteFound(port::Files& files, const SearchedVolumes& volumes, const std::vector<FoundFile>& ticked,
                           DeletionDialogue& dialogue);
