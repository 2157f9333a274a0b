// Deleting a file that a search found, only if it is still that file in
// that place: its drive still the volume searched, every folder on its path
// still the folder of that name (held from the root down, so that nothing
// can rename or replace them meanwhile), and the file itself reached by its
// exact name inside the last held folder and deleted through the same handle.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"

namespace port {

// Which volume a drive letter led to: its serial number and the number of
// the drive's root folder on it (a drive made from a folder names a folder
// of another volume).
struct VolumeIdentity {
  uint32_t serial = 0;
  uint64_t rootIndex = 0;
  bool operator==(const VolumeIdentity&) const = default;
};
// The volume a drive root ("D:\\") leads to now; nullopt when it leads nowhere.
std::optional<VolumeIdentity> IdentifyVolume(Files& files, const std::string& root);

// A file as a search listed it: its drive root ("D:\\"), the folders from
// the root down and its name, each exactly as the folder listed it.
struct FoundPath {
  std::string root;
  std::vector<std::string> folders;
  std::string name;
};
// A listed path ("D:\\dir\\sub\\name") taken apart; nullopt when it is not
// a full path of a drive.
std::optional<FoundPath> SplitFoundPath(const std::string& path);

enum class Removal {
  Removed,
  Missing,           // the file, or a folder on its way, is not there (or only another in another case)
  Changed,           // another volume, or a folder on its way replaced (a link, a file), or the file is now a folder or a link
  InUse,             // refused: open elsewhere without shared deletion, no rights
  ReadOnly,          // read-only: removed only when forced
  SharedAttributes,  // read-only with other names, which clearing the attribute would clear for too
};

// Removes the file if it is still the one found on the volume identified
// then. Forced, a read-only file loses that attribute first (and gets its
// attributes back when the deletion fails); a read-only file with more than
// one name is never changed: its attributes are its other names' too.
Removal RemoveFound(Files& files, const FoundPath& found, const VolumeIdentity& volume, bool force);

}  // namespace port
