// Deleting a found file through handles held from its drive's root down.
#include "platform/files_removal.h"

#include "platform/text.h"

namespace port {

namespace {

std::string Below(const std::string& folder, const std::string& name) {
  return !folder.empty() && folder.back() == '\\' ? folder + name : folder + "\\" + name;
}

// Whether a held name is still what was found at `path` on the volume:
// nullopt when it is, else why not. A name that answers in another letter
// case is another file (the found one is gone); a name somewhere else is a
// link followed (a file system that cannot hold a link as itself).
std::optional<Removal> Differs(const HeldFacts& facts, const std::string& path, const VolumeIdentity& volume,
                               bool folder) {
  bool isFolder = (facts.attributes & kAttrDirectory) != 0;
  if (isFolder != folder || (facts.attributes & kAttrReparsePoint) || facts.volumeSerial != volume.serial)
    return Removal::Changed;
  if (facts.path == path) return std::nullopt;
  return EqualNoCase(facts.path, path) ? Removal::Missing : Removal::Changed;
}

// The held folders of one removal, let go from the innermost out.
struct Chain {
  std::vector<Held> held;
  ~Chain() {
    while (!held.empty()) held.pop_back();
  }
};

}  // namespace

std::optional<VolumeIdentity> IdentifyVolume(Files& files, const std::string& root) {
  Held held = files.HoldRoot(root);
  std::optional<HeldFacts> facts = held ? files.Facts(held) : std::nullopt;
  if (!facts || !(facts->attributes & kAttrDirectory)) return std::nullopt;
  return VolumeIdentity{facts->volumeSerial, facts->fileIndex};
}

std::optional<FoundPath> SplitFoundPath(const std::string& path) {
  if (path.size() < 4 || path[1] != ':' || path[2] != '\\') return std::nullopt;
  char letter = static_cast<char>(path[0] & ~0x20);
  if (letter < 'A' || letter > 'Z') return std::nullopt;
  FoundPath found;
  found.root = path.substr(0, 3);
  for (size_t from = 3;;) {
    size_t end = path.find('\\', from);
    std::string name = path.substr(from, end == std::string::npos ? std::string::npos : end - from);
    if (name.empty()) return std::nullopt;
    if (end == std::string::npos) {
      found.name = name;
      return found;
    }
    found.folders.push_back(name);
    from = end + 1;
  }
}

Removal RemoveFound(Files& files, const FoundPath& found, const VolumeIdentity& volume, bool force) {
  Chain chain;
  chain.held.push_back(files.HoldRoot(found.root));
  std::optional<HeldFacts> root = chain.held.back() ? files.Facts(chain.held.back()) : std::nullopt;
  if (!root || !(root->attributes & kAttrDirectory) || root->path.empty() ||
      VolumeIdentity{root->volumeSerial, root->fileIndex} != volume)
    return Removal::Changed;

  // Each folder held before the next name is opened in it: from then on
  // nothing can rename it, move it or put a link in its place.
  std::string at = root->path;
  for (const std::string& name : found.folders) {
    HoldRefusal why = HoldRefusal::Missing;
    Held folder = files.HoldIn(chain.held.back(), name, HoldFor::Walking, &why);
    if (!folder) return why == HoldRefusal::Missing ? Removal::Missing : Removal::InUse;
    at = Below(at, name);
    std::optional<HeldFacts> facts = files.Facts(folder);
    if (!facts) return Removal::Changed;
    if (auto differs = Differs(*facts, at, volume, true)) return *differs;
    chain.held.push_back(std::move(folder));
  }

  std::string path = Below(at, found.name);
  HoldRefusal why = HoldRefusal::Missing;
  Held file = files.HoldIn(chain.held.back(), found.name, force ? HoldFor::Forcing : HoldFor::Deleting, &why);
  if (!file) {
    if (why == HoldRefusal::Missing) return Removal::Missing;
    // Open elsewhere or refused: still the file found, and read-only or not?
    Held look = files.HoldIn(chain.held.back(), found.name, HoldFor::Looking);
    std::optional<HeldFacts> facts = look ? files.Facts(look) : std::nullopt;
    if (!facts) return Removal::InUse;
    if (auto differs = Differs(*facts, path, volume, false)) return *differs;
    if ((facts->attributes & kAttrReadOnly) && !force) return facts->links > 1 ? Removal::SharedAttributes : Removal::ReadOnly;
    return Removal::InUse;
  }
  std::optional<HeldFacts> facts = files.Facts(file);
  if (!facts) return Removal::InUse;
  if (auto differs = Differs(*facts, path, volume, false)) return *differs;
  if (facts->attributes & kAttrReadOnly) {
    if (facts->links > 1) return Removal::SharedAttributes;
    if (!force) return Removal::ReadOnly;
    if (!files.SetHeldAttributes(file, kAttrArchive)) return Removal::InUse;
    if (files.DeleteHeld(file) == HeldDeletion::Marked) return Removal::Removed;
    files.SetHeldAttributes(file, facts->attributes);  // it stays as it was
    return Removal::InUse;
  }
  switch (files.DeleteHeld(file)) {
    case HeldDeletion::Marked:
      return Removal::Removed;
    case HeldDeletion::ReadOnly:  // made read-only since its facts were read
      return force ? Removal::InUse : Removal::ReadOnly;
    default:
      return Removal::InUse;
  }
}

}  // namespace port
