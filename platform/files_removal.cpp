// Deleting a found file through handles held from its drive's root down.
#include "platform/files_removal.h"

#include "platform/text.h"

namespace port {

namespace {

std::string Below(const std::string& folder, const std::string& name) {
  return !folder.empty() && folder.back() == '\\' ? folder + name : folder + "\\" + name;
}

// A name without its trailing dots and blanks.
std::string Bare(std::string name) {
  while (!name.empty() && (name.back() == '.' || name.back() == ' ')) name.pop_back();
  return name;
}

// A path with every name bare: Wine reports "\\dd.\\x" as "\\dd\\x" and a
// last name "sp " as "sp".
std::string BarePath(const std::string& path) {
  std::string bare, name;
  for (char c : path + "\\") {
    if (c != '\\') {
      name += c;
      continue;
    }
    bare += Bare(name) + "\\";
    name.clear();
  }
  return bare;
}

// Whether what was held by `name` inside a held folder (of facts `in`) is
// that name there, on the volume: nullopt when it is, else why not. A name
// that answers in another letter case is another file (the found one is
// gone); a name somewhere else is a link followed (a file system that
// cannot hold a link as itself).
std::optional<Removal> Differs(Files& files, const Held& folder, const HeldFacts& in, const std::string& name,
                               const HeldFacts& facts, const VolumeIdentity& volume, bool wantFolder) {
  bool isFolder = (facts.attributes & kAttrDirectory) != 0;
  if (isFolder != wantFolder || (facts.attributes & kAttrReparsePoint) || facts.volumeSerial != volume.serial)
    return Removal::Changed;
  std::string path = Below(in.path, name);
  if (facts.path == path) return std::nullopt;
  if (BarePath(facts.path) == BarePath(path)) {
    // Only how Wine writes names that end in dots or blanks: this name
    // itself, unless it is its twin without them that was opened.
    std::string bare = Bare(name);
    if (bare.empty() || bare == name) return std::nullopt;
    Held twin = files.HoldIn(folder, bare, HoldFor::Looking);
    std::optional<HeldFacts> other = twin ? files.Facts(twin) : std::nullopt;
    return other && other->fileIndex == facts.fileIndex ? std::optional(Removal::Changed) : std::nullopt;
  }
  return EqualNoCase(BarePath(facts.path), BarePath(path)) ? Removal::Missing : Removal::Changed;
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
  HeldFacts in = *root;
  for (const std::string& name : found.folders) {
    HoldRefusal why = HoldRefusal::Missing;
    Held folder = files.HoldIn(chain.held.back(), name, HoldFor::Walking, &why);
    if (!folder) return why == HoldRefusal::Missing ? Removal::Missing : Removal::InUse;
    std::optional<HeldFacts> facts = files.Facts(folder);
    if (!facts) return Removal::Changed;
    if (auto differs = Differs(files, chain.held.back(), in, name, *facts, volume, true)) return *differs;
    in = *facts;
    chain.held.push_back(std::move(folder));
  }

  const Held& last = chain.held.back();
  HoldRefusal why = HoldRefusal::Missing;
  Held file = files.HoldIn(last, found.name, force ? HoldFor::Forcing : HoldFor::Deleting, &why);
  if (!file) {
    if (why == HoldRefusal::Missing) return Removal::Missing;
    // Open elsewhere or refused: still the file found, and read-only or not?
    Held look = files.HoldIn(last, found.name, HoldFor::Looking);
    std::optional<HeldFacts> facts = look ? files.Facts(look) : std::nullopt;
    if (!facts) return Removal::InUse;
    if (auto differs = Differs(files, last, in, found.name, *facts, volume, false)) return *differs;
    if ((facts->attributes & kAttrReadOnly) && !force) return facts->links > 1 ? Removal::SharedAttributes : Removal::ReadOnly;
    return Removal::InUse;
  }
  std::optional<HeldFacts> facts = files.Facts(file);
  if (!facts) return Removal::InUse;
  if (auto differs = Differs(files, last, in, found.name, *facts, volume, false)) return *differs;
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
