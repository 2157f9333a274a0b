// The deletion of the ticked files, through the files port's held handles.
#include "pavrel/deletion.h"

#include "platform/files_removal.h"
#include "platform/text.h"

DeletionTotals DeleteFound(port::Files& files, const SearchedVolumes& volumes, const std::vector<FoundFile>& ticked,
                           DeletionDialogue& dialogue) {
  DeletionTotals totals;
  for (const FoundFile& file : ticked) {
    std::string path = file.folder + file.name;
    std::optional<port::FoundPath> found = port::SplitFoundPath(path);
    auto volume = found ? volumes.find(port::UpperNoCase(found->root.substr(0, 2))) : volumes.end();
    // A drive whose volume the search could not tell is never trusted.
    if (volume == volumes.end() || !volume->second) {
      dialogue.NotRemoved(path, NotRemovedWhy::Changed);
      continue;
    }
    bool forced = false;
    port::Removal removal = port::RemoveFound(files, *found, *volume->second, false);
    if (removal == port::Removal::ReadOnly) {
      if (!dialogue.ForceReadOnly(path)) continue;
      // Everything is checked again: the question may have been open for long.
      forced = true;
      removal = port::RemoveFound(files, *found, *volume->second, true);
    }
    switch (removal) {
      case port::Removal::Removed:
        ++totals.removed;
        totals.size += file.size;
        break;
      case port::Removal::Missing: dialogue.NotRemoved(path, NotRemovedWhy::Missing); break;
      case port::Removal::Changed: dialogue.NotRemoved(path, NotRemovedWhy::Changed); break;
      case port::Removal::SharedAttributes: dialogue.NotRemoved(path, NotRemovedWhy::SharedAttributes); break;
      case port::Removal::InUse:
      case port::Removal::ReadOnly:
        dialogue.NotRemoved(path, forced ? NotRemovedWhy::NotForced : NotRemovedWhy::InUse);
        break;
    }
  }
  return totals;
}
