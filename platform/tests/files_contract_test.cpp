// The file-system port's contract, on the memory file system and on the real
// one: attributes as GetFileAttributes shows them, existence, contents,
// files and folders held by handle, and deletion through them.
#include <map>

#include "platform/files_removal.h"
#include "platform/tests/scratch_files.h"
#include "platform/text.h"

namespace porttest {
namespace {

using namespace port;

class FilesContract : public ScratchTest {
 protected:
  // The folders of a full path held from its drive's root down, the last
  // one first in line to be let go.
  std::vector<Held> HoldAlong(const std::string& path) {
    std::vector<Held> chain;
    auto found = SplitFoundPath(path + "\\x");
    if (!found) return chain;
    chain.push_back(files().HoldRoot(found->root));
    for (const std::string& name : found->folders)
      if (chain.back()) chain.push_back(files().HoldIn(chain.back(), name, HoldFor::Walking));
    return chain;
  }
  // A full path as the file system names it ("C:\Users\..."), from the
  // facts of its held folders.
  std::string Stored(const std::string& path) {
    std::vector<Held> chain = HoldAlong(path);
    std::optional<HeldFacts> facts = !chain.empty() && chain.back() ? files().Facts(chain.back()) : std::nullopt;
    EXPECT_TRUE(facts.has_value()) << path;
    return facts ? path.substr(0, 2) + facts->path : "";
  }
  // MoveFileEx without flags, as another program does it.
  bool Rename(const std::string& from, const std::string& to) {
#ifdef _WIN32
    if (!memory()) return MoveFileExW(Wide(from).c_str(), Wide(to).c_str(), 0) != 0;
#endif
    return dynamic_cast<MemoryFiles&>(files()).Move(from, to);
  }
  bool Link(const std::string& existing, const std::string& path) {
#ifdef _WIN32
    if (!memory()) return CreateHardLinkW(Wide(path).c_str(), Wide(existing).c_str(), nullptr) != 0;
#endif
    return dynamic_cast<MemoryFiles&>(files()).AddHardLink(existing, path);
  }
#ifdef _WIN32
  static std::wstring Wide(const std::string& s) {
    std::u16string w = Utf8ToUtf16(s);
    return std::wstring(w.begin(), w.end());
  }
#endif
};

TEST_P(FilesContract, AttributesOfFilesAndFoldersReadBackAsSet) {
  std::string file = Put("a.txt", "x");
  std::string folder = Folder("sub");
  EXPECT_EQ(files().Attributes(file), kAttrArchive) << "a new file carries the archive bit";
  EXPECT_EQ(files().Attributes(folder), kAttrDirectory);

  // Wine differs from XP in two ways: a folder never shows the archive or
  // the read-only bit, and a file without attributes shows archive (0x20)
  // instead of "normal".
  struct Case {
    uint32_t set, file, folder, wineFile, wineFolder;
  } cases[] = {
      {0x22, 0x22, 0x32, 0x22, 0x12},  // hidden + archive
      {0x25, 0x25, 0x35, 0x25, 0x14},  // read-only + system + archive
      {0x24, 0x24, 0x34, 0x24, 0x14},
      {0x21, 0x21, 0x31, 0x21, 0x10},
      {0x20, 0x20, 0x30, 0x20, 0x10},
      {0x00, 0x80, 0x10, 0x20, 0x10},  // nothing left: a file is "normal"
      {0x80, 0x80, 0x10, 0x20, 0x10},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(files().SetAttributes(file, c.set));
    ASSERT_TRUE(files().SetAttributes(folder, c.set));
    EXPECT_EQ(files().Attributes(file), memory() ? c.file : c.wineFile) << std::hex << c.set;
    EXPECT_EQ(files().Attributes(folder), memory() ? c.folder : c.wineFolder) << std::hex << c.set;
  }
}

TEST_P(FilesContract, ExistenceTellsFilesFromFolders) {
  std::string file = Put("b.txt", "");
  std::string folder = Folder("dir");
  EXPECT_TRUE(files().FileExists(file));
  EXPECT_FALSE(files().FolderExists(file));
  EXPECT_TRUE(files().FolderExists(folder));
  EXPECT_FALSE(files().FileExists(folder));
  EXPECT_TRUE(files().FolderExists(folder + "\\"));
  EXPECT_TRUE(files().FileExists(folder + "\\..\\B.TXT")) << "names match without case";
  std::string missing = Path("missing");
  EXPECT_FALSE(files().Exists(missing));
  EXPECT_FALSE(files().SetAttributes(missing, kAttrArchive));
  EXPECT_FALSE(files().Exists(missing + "\\x"));
}

TEST_P(FilesContract, ContentsAndTheirRefusals) {
  std::string file = Put("c.txt", "first");
  EXPECT_EQ(files().ReadAll(file), "first");
  ASSERT_TRUE(files().SetAttributes(file, kAttrHidden | kAttrSystem));
  EXPECT_TRUE(files().WriteAll(file, "2nd")) << "a hidden system file can be rewritten";
  EXPECT_EQ(files().ReadAll(file), "2nd");
  EXPECT_EQ(files().Attributes(file), kAttrHidden | kAttrSystem | kAttrArchive)
      << "keeps its attributes and is marked changed";

  // Wine run as root (the test machines) lets a read-only file be changed;
  // XP refuses.
  if (memory()) {
    ASSERT_TRUE(files().SetAttributes(file, kAttrReadOnly));
    EXPECT_FALSE(files().WriteAll(file, "third"));
    EXPECT_FALSE(files().RemoveFile(file));
    EXPECT_EQ(files().ReadAll(file), "2nd");
    ASSERT_TRUE(files().SetAttributes(file, kAttrArchive));
  }

  EXPECT_FALSE(files().WriteAll(Path("nofolder") + "\\d.txt", "x")) << "the folder must exist";
  std::string folder = Folder("full");
  Put("full\\e.txt", "x");
  EXPECT_FALSE(files().RemoveFolder(folder)) << "a folder with files stays";
  EXPECT_FALSE(files().ReadAll(folder).has_value());
}

TEST_P(FilesContract, CopiesTakeBytesAndAttributesAndRefuseWhatCopyFileRefuses) {
  std::string from = Put("from.txt", "payload");
  std::string to = Path("to.txt");
  EXPECT_TRUE(files().CopyFile(from, to, true));
  EXPECT_EQ(files().ReadAll(to), "payload");
  EXPECT_EQ(files().Attributes(to), kAttrArchive);

  ASSERT_TRUE(files().WriteAll(from, "second"));
  EXPECT_FALSE(files().CopyFile(from, to, false)) << "an existing target without overwrite";
  EXPECT_EQ(files().ReadAll(to), "payload");
  EXPECT_TRUE(files().CopyFile(from, to, true));
  EXPECT_EQ(files().ReadAll(to), "second");

  ASSERT_TRUE(files().SetAttributes(from, kAttrReadOnly | kAttrArchive));
  std::string locked = Path("locked.txt");
  EXPECT_TRUE(files().CopyFile(from, locked, true));
  EXPECT_EQ(files().Attributes(locked), kAttrReadOnly | kAttrArchive) << "the copy is read-only as its source";
  // Wine run as root replaces a read-only target; XP refuses.
  if (memory()) {
    EXPECT_FALSE(files().CopyFile(to, locked, true));
  }
  ASSERT_TRUE(files().SetAttributes(locked, kAttrArchive));
  ASSERT_TRUE(files().SetAttributes(from, kAttrArchive));

  EXPECT_FALSE(files().CopyFile(from, from, true)) << "a file onto itself";
  EXPECT_EQ(files().ReadAll(from), "second");
  EXPECT_FALSE(files().CopyFile(Path("missing.txt"), Path("x.txt"), true));
  EXPECT_FALSE(files().CopyFile(from, Path("nofolder") + "\\y.txt", true)) << "the folder must exist";
  EXPECT_FALSE(files().CopyFile(Folder("adir"), Path("z.txt"), true)) << "a folder is no file";
}

TEST_P(FilesContract, ListingsShowEveryEntryWithAttributesAndSize) {
  std::string folder = Folder("list");
  Put("list\\one.txt", "12345");
  std::string hidden = Put("list\\two.bin", "");
  ASSERT_TRUE(files().SetAttributes(hidden, kAttrHidden | kAttrSystem));
  Folder("list\\sub");
  std::map<std::string, FolderEntry> seen;
  ASSERT_TRUE(files().ForEachEntry(folder, [&](const FolderEntry& e) { seen[e.name] = e; return true; }));
  ASSERT_EQ(seen.size(), 5u) << "., .., two files and a folder";
  EXPECT_TRUE(seen["."].attributes & kAttrDirectory);
  EXPECT_TRUE(seen[".."].attributes & kAttrDirectory);
  EXPECT_EQ(seen["one.txt"].size, 5u);
  EXPECT_EQ(seen["one.txt"].attributes, kAttrArchive);
  EXPECT_EQ(seen["two.bin"].attributes & (kAttrHidden | kAttrSystem), kAttrHidden | kAttrSystem);
  EXPECT_TRUE(seen["sub"].attributes & kAttrDirectory);
  EXPECT_TRUE(seen["one.txt"].exact);
  int visits = 0;
  EXPECT_TRUE(files().ForEachEntry(folder + "\\", [&](const FolderEntry&) { return ++visits < 2; }));
  EXPECT_EQ(visits, 2) << "the visitor stops the listing";
  EXPECT_FALSE(files().ForEachEntry(Path("nothere"), [](const FolderEntry&) { return true; }));

  EXPECT_EQ(files().DriveTypeOf("C:\\"), DriveType::Fixed);
  EXPECT_EQ(files().DriveTypeOf("Q:\\"), DriveType::NoRoot) << "the test machines map no Q:";
  auto volume = files().Volume("C:\\");
  ASSERT_TRUE(volume.has_value());
  EXPECT_FALSE(volume->fileSystem.empty());
  EXPECT_FALSE(files().Volume("Q:\\").has_value());
}

TEST_P(FilesContract, TheExactFormKeepsATrailingDot) {
  std::string plain = Put("dot", "plain");
  std::string dotted = "\\\\?\\" + Path("dot.");
  ASSERT_TRUE(files().WriteAll(dotted, "dotted"));
  EXPECT_EQ(files().ReadAll(Path("dot.")), "plain") << "the usual form drops the dot";
  EXPECT_EQ(files().ReadAll(dotted), "dotted");
  EXPECT_TRUE(files().RemoveFile(dotted));
  EXPECT_FALSE(files().Exists(dotted));
  EXPECT_EQ(files().ReadAll(plain), "plain");
}

TEST_P(FilesContract, AnEntryComesWithTheNameTheFileSystemHolds) {
  Put("Mixed.Case", "12345");
  Folder("Dir");
  auto file = files().EntryAt(m_->base + "\\MIXED.case");
  ASSERT_TRUE(file.has_value());
  EXPECT_EQ(file->name, "Mixed.Case") << "the stored name, not the one asked for";
  EXPECT_EQ(file->size, 5u);
  EXPECT_EQ(file->attributes, kAttrArchive);
  EXPECT_TRUE(file->exact);
  auto folder = files().EntryAt("\\\\?\\" + m_->base + "\\dir");
  ASSERT_TRUE(folder.has_value());
  EXPECT_EQ(folder->name, "Dir");
  EXPECT_TRUE(folder->attributes & kAttrDirectory);

  std::string dotted = "\\\\?\\" + Path("dot.");
  ASSERT_TRUE(files().WriteAll(dotted, "d"));
  ASSERT_TRUE(files().EntryAt(dotted).has_value());
  EXPECT_EQ(files().EntryAt(dotted)->name, "dot.");
  EXPECT_FALSE(files().EntryAt("\\\\?\\" + m_->base + "\\dot").has_value()) << "the exact form keeps the dot";

  for (std::string nothing : {m_->base + "\\missing", m_->base + "\\Mixed.*", m_->base + "\\Mi?ed.Case",
                              m_->base + "\\*", m_->base + "\\Dir\\", std::string("C:\\"), std::string("C:")})
    EXPECT_FALSE(files().EntryAt(nothing).has_value()) << nothing;
}

TEST_P(FilesContract, AHeldFolderOrFileCannotBeRenamedOrDeletedUntilLetGo) {
  std::string folder = Folder("held");
  std::string file = Put("held\\f.txt", "f");
  std::string moved = Path("moved");
  {
    std::vector<Held> chain = HoldAlong(folder);
    ASSERT_TRUE(chain.back()) << "every folder from the root down is held";
    EXPECT_FALSE(Rename(folder, moved)) << "a held folder keeps its name";
    EXPECT_FALSE(files().RemoveFolder(folder));
    EXPECT_TRUE(Rename(file, folder + "\\g.txt")) << "the names inside it are not held";
    ASSERT_TRUE(Rename(folder + "\\g.txt", file));
    Held held = files().HoldIn(chain.back(), "f.txt", HoldFor::Deleting);
    ASSERT_TRUE(held);
    EXPECT_FALSE(Rename(file, folder + "\\g.txt")) << "a file held for deleting keeps its name";
    EXPECT_FALSE(files().RemoveFile(file));
    HoldRefusal why = HoldRefusal::Missing;
    EXPECT_FALSE(files().HoldIn(chain.back(), "f.txt", HoldFor::Deleting, &why)) << "nor can it be held so twice";
    EXPECT_EQ(why, HoldRefusal::InUse);
    Held look = files().HoldIn(chain.back(), "f.txt", HoldFor::Looking);
    EXPECT_TRUE(look) << "its facts can still be read";
    EXPECT_FALSE(files().HoldIn(chain.back(), "none.txt", HoldFor::Looking, &why));
    EXPECT_EQ(why, HoldRefusal::Missing);
    for (const char* name : {"..", ".", "a\\b", "*.txt", ""})
      EXPECT_FALSE(files().HoldIn(chain.back(), name, HoldFor::Looking)) << "no path, only a name: " << name;
  }
  EXPECT_TRUE(Rename(folder, moved)) << "let go, it can be renamed";
  EXPECT_TRUE(Rename(moved, folder));
  {
    std::vector<Held> chain = HoldAlong(folder);
    Held look = files().HoldIn(chain.back(), "f.txt", HoldFor::Looking);
    chain.clear();
    ASSERT_TRUE(look);
    EXPECT_TRUE(Rename(file, folder + "\\g.txt")) << "a file held for its facts only keeps nobody from it";
    ASSERT_TRUE(Rename(folder + "\\g.txt", file));
  }
}

TEST_P(FilesContract, HeldFactsTellWhereTheFileIsAndHowManyNamesItHas) {
  Folder("Facts");
  std::string file = Put("Facts\\Mixed.Case", "12345");
  std::string stored = Stored(m_->base + "\\Facts");
  ASSERT_FALSE(stored.empty());
  std::vector<Held> chain = HoldAlong(stored);
  std::optional<HeldFacts> root = files().Facts(chain.front());
  ASSERT_TRUE(root.has_value());
  EXPECT_EQ(root->path, "\\");
  EXPECT_TRUE(root->attributes & kAttrDirectory);
  Held held = files().HoldIn(chain.back(), "MIXED.case", HoldFor::Looking);
  ASSERT_TRUE(held) << "a name is found without regard to case";
  std::optional<HeldFacts> facts = files().Facts(held);
  ASSERT_TRUE(facts.has_value());
  EXPECT_EQ(stored.substr(0, 2) + facts->path, stored + "\\Mixed.Case") << "the path with the names as stored";
  EXPECT_EQ(facts->attributes, kAttrArchive);
  EXPECT_EQ(facts->volumeSerial, root->volumeSerial);
  EXPECT_EQ(facts->links, 1u);
  EXPECT_EQ(IdentifyVolume(files(), stored.substr(0, 3)), (VolumeIdentity{root->volumeSerial, root->fileIndex}));

  std::string second = Path("Facts\\second name.txt");
  ASSERT_TRUE(Link(file, second));
  Held other = files().HoldIn(chain.back(), "second name.txt", HoldFor::Looking);
  ASSERT_TRUE(other);
  EXPECT_EQ(files().Facts(other)->links, 2u);
  EXPECT_EQ(files().Facts(held)->links, 2u);
  EXPECT_EQ(files().Facts(other)->fileIndex, facts->fileIndex) << "two names of one file";
  EXPECT_NE(files().Facts(chain.back())->fileIndex, facts->fileIndex);
}

TEST_P(FilesContract, DeletingThroughAHandleTakesTheNameItWasHeldBy) {
  Folder("del");
  std::string file = Put("del\\a.bak", "shared bytes");
  std::string other = Path("del\\other name.bak");
  ASSERT_TRUE(Link(file, other));
  std::string ro = Put("del\\ro.bak", "r");
  ASSERT_TRUE(files().SetAttributes(ro, kAttrReadOnly | kAttrHidden));
  std::vector<Held> chain = HoldAlong(m_->base + "\\del");
  {
    Held held = files().HoldIn(chain.back(), "a.bak", HoldFor::Deleting);
    ASSERT_TRUE(held);
    EXPECT_EQ(files().DeleteHeld(held), HeldDeletion::Marked);
  }
  EXPECT_FALSE(files().Exists(file)) << "gone once let go";
  EXPECT_EQ(files().ReadAll(other), "shared bytes") << "its other name stays";
  {
    Held look = files().HoldIn(chain.back(), "other name.bak", HoldFor::Looking);
    EXPECT_EQ(files().DeleteHeld(look), HeldDeletion::Refused) << "held for its facts only";
    Held held = files().HoldIn(chain.back(), "ro.bak", HoldFor::Deleting);
    ASSERT_TRUE(held);
    EXPECT_EQ(files().DeleteHeld(held), HeldDeletion::ReadOnly);
    // Wine lets any handle change the attributes; XP asks for the right.
    if (memory()) {
      EXPECT_FALSE(files().SetHeldAttributes(held, kAttrArchive)) << "not held for changing attributes";
    }
  }
  EXPECT_TRUE(files().FileExists(other));
  EXPECT_TRUE(files().FileExists(ro));
  {
    Held held = files().HoldIn(chain.back(), "ro.bak", HoldFor::Forcing);
    ASSERT_TRUE(held);
    EXPECT_TRUE(files().SetHeldAttributes(held, kAttrArchive));
    EXPECT_EQ(files().Facts(held)->attributes, kAttrArchive);
    EXPECT_EQ(files().DeleteHeld(held), HeldDeletion::Marked);
  }
  EXPECT_FALSE(files().Exists(ro));
}

TEST_P(FilesContract, AFoundFileIsRemovedOnlyWhereAndAsItWasFound) {
  Folder("Found");
  Folder("Found\\Sub");
  std::string stored = Stored(m_->base + "\\Found\\Sub");
  ASSERT_FALSE(stored.empty());
  std::optional<VolumeIdentity> volume = IdentifyVolume(files(), stored.substr(0, 3));
  ASSERT_TRUE(volume.has_value());
  auto found = [&](const std::string& name) { return *SplitFoundPath(stored + "\\" + name); };
  Put("Found\\Sub\\plain.bak", "p");
  std::string ro = Put("Found\\Sub\\ro.bak", "r");
  ASSERT_TRUE(files().SetAttributes(ro, kAttrReadOnly));
  std::string linked = Put("Found\\Sub\\linked.bak", "l");
  std::string outside = Path("outside name.bak");
  ASSERT_TRUE(Link(linked, outside));
  ASSERT_TRUE(files().SetAttributes(linked, kAttrReadOnly | kAttrArchive));
  Folder("Found\\Sub\\now a folder.bak");

  struct Case {
    const char* name;
    bool force;
    Removal removal;
  } cases[] = {
      {"plain.bak", false, Removal::Removed},
      {"plain.bak", false, Removal::Missing},
      {"ro.bak", false, Removal::ReadOnly},
      {"ro.bak", true, Removal::Removed},
      {"linked.bak", false, Removal::SharedAttributes},
      {"linked.bak", true, Removal::SharedAttributes},
      {"now a folder.bak", false, Removal::Changed},
  };
  for (const Case& c : cases) EXPECT_EQ(RemoveFound(files(), found(c.name), *volume, c.force), c.removal) << c.name;
  EXPECT_EQ(files().Attributes(outside), kAttrReadOnly | kAttrArchive) << "another name keeps the attribute it shares";
  EXPECT_EQ(files().Attributes(linked), kAttrReadOnly | kAttrArchive);

  Put("Found\\Sub\\again.bak", "a");
  FoundPath gone = found("again.bak");
  gone.folders.back() = "Gone";
  EXPECT_EQ(RemoveFound(files(), gone, *volume, false), Removal::Missing) << "a folder on the way is gone";
  VolumeIdentity other = *volume;
  other.serial ^= 1;
  EXPECT_EQ(RemoveFound(files(), found("again.bak"), other, false), Removal::Changed) << "another volume";
  other = *volume;
  other.rootIndex ^= 1;
  EXPECT_EQ(RemoveFound(files(), found("again.bak"), other, false), Removal::Changed) << "another root folder";
  EXPECT_TRUE(files().Exists(m_->base + "\\Found\\Sub\\again.bak"));
  EXPECT_EQ(RemoveFound(files(), found("again.bak"), *volume, false), Removal::Removed);
}

TEST_P(FilesContract, LongPathsNameEachFolderByItsLongName) {
  std::string folder = Folder("A long folder name");
  std::string file = Put("A long folder name\\inner.txt", "x");
  std::string shortName;
#ifdef _WIN32
  if (!memory()) {
    wchar_t buf[MAX_PATH];
    DWORD n = GetShortPathNameW(Wide(folder).c_str(), buf, MAX_PATH);
    ASSERT_GT(n, 0u);
    std::u16string s(reinterpret_cast<char16_t*>(buf), n);
    shortName = Utf16ToUtf8(s.substr(s.rfind(u'\\') + 1));
  }
#endif
  if (memory()) {
    shortName = "ALONGF~1";
    dynamic_cast<MemoryFiles&>(files()).SetShortName(folder, shortName);
  }
  ASSERT_NE(shortName, "A long folder name");
  std::optional<std::string> longer = files().LongPath(m_->base + "\\" + shortName + "\\inner.txt");
  ASSERT_TRUE(longer.has_value());
  EXPECT_TRUE(EqualNoCase(*longer, file)) << *longer;
  EXPECT_TRUE(files().FileExists(m_->base + "\\" + shortName + "\\inner.txt")) << "the short name reaches it";
  EXPECT_FALSE(files().LongPath(m_->base + "\\" + shortName + "\\missing").has_value());
}

INSTANTIATE_TEST_SUITE_P(Ports, FilesContract, ::testing::ValuesIn(MachineNames()),
                         [](const auto& info) { return info.param; });

TEST(MemoryFiles, ResolvesPathsAsWindowsDoes) {
  MemoryFiles fs;
  fs.AddFolder("C:\\Work\\Sub");
  fs.SetCurrentFolder("C:\\Work");
  struct Case {
    const char* in;
    const char* full;
  } cases[] = {
      {"C:\\", "C:\\"},         {"c:\\work\\sub\\", "C:\\work\\sub"},
      {"Sub", "C:\\Work\\Sub"}, {"\\Desktop.ini", "C:\\Desktop.ini"},
      {"C:/a//b/./c/..", "C:\\a\\b"}, {"D:x", "D:\\x"},
      {"\\\\server\\share", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(fs.FullPath(c.in), c.full) << c.in;
}

TEST(MemoryFiles, PlaysJunctionsCaseTwinsAndNamesListedAsAnotherText) {
  MemoryFiles fs;
  fs.AddFile("C:\\target\\t.txt", "t");
  fs.AddJunction("C:\\j", "C:\\target");
  auto junction = fs.EntryAt("\\\\?\\C:\\j");
  ASSERT_TRUE(junction.has_value());
  EXPECT_EQ(junction->attributes, kAttrDirectory | kAttrReparsePoint) << "a junction is given as itself";
  EXPECT_EQ(fs.EntryAt("C:\\j\\T.TXT")->name, "t.txt") << "the folders before the last name are followed";
  EXPECT_TRUE(fs.WriteAll("C:\\j\\new.txt", "n"));
  EXPECT_EQ(fs.ReadAll("C:\\target\\new.txt"), "n");
  EXPECT_TRUE(fs.RemoveFile("C:\\j\\t.txt"));
  EXPECT_FALSE(fs.Exists("C:\\target\\t.txt"));

  fs.AddFile("C:\\c\\V.BAK", "upper");
  fs.AddCaseTwin("C:\\c\\v.bak", "lower");
  std::vector<std::string> names;
  fs.ForEachEntry("C:\\c", [&](const FolderEntry& e) { names.push_back(e.name); return true; });
  EXPECT_EQ(names, (std::vector<std::string>{".", "..", "V.BAK", "v.bak"}));
  EXPECT_EQ(fs.ReadAll("C:\\c\\v.bak"), "lower") << "the exact name first";
  EXPECT_EQ(fs.ReadAll("C:\\c\\V.bak"), "upper") << "else either";
  EXPECT_TRUE(fs.RemoveFile("C:\\c\\V.BAK"));
  EXPECT_EQ(fs.ReadAll("C:\\c\\V.BAK"), "lower") << "the twin answers once the other is gone";
  EXPECT_EQ(fs.EntryAt("C:\\c\\V.BAK")->name, "v.bak");

  fs.AddFile("C:\\s\\a1.txt", "1");
  fs.SetListedName("C:\\s\\a1.txt", "back\\slash");
  fs.AddFile("C:\\s\\a2.txt", "2");
  fs.SetListedName("C:\\s\\a2.txt", "\xEF\xBF\xBD.txt");
  std::vector<FolderEntry> listed;
  fs.ForEachEntry("C:\\s", [&](const FolderEntry& e) { listed.push_back(e); return true; });
  ASSERT_EQ(listed.size(), 4u);
  EXPECT_EQ(listed[2].name, "back\\slash");
  EXPECT_FALSE(listed[2].exact) << "a backslash in a name is no name of a path";
  EXPECT_EQ(listed[3].name, "\xEF\xBF\xBD.txt");
  EXPECT_TRUE(listed[3].exact);
  EXPECT_EQ(fs.ReadAll("C:\\s\\\xEF\xBF\xBD.txt"), "2") << "the listed name reaches the file";
}

TEST(MemoryFiles, DeniedTreeRefusesEveryChange) {
  MemoryFiles fs;
  fs.AddFile("C:\\Locked\\f.txt", "x");
  fs.DenyWrite("C:\\Locked");
  EXPECT_FALSE(fs.WriteAll("C:\\Locked\\f.txt", "y"));
  EXPECT_FALSE(fs.WriteAll("C:\\Locked\\new.txt", "y"));
  EXPECT_FALSE(fs.SetAttributes("C:\\Locked", 0x04));
  EXPECT_FALSE(fs.RemoveFile("C:\\Locked\\f.txt"));
  EXPECT_EQ(fs.ReadAll("C:\\locked\\F.TXT"), "x") << "reading is still allowed";
  EXPECT_TRUE(fs.WriteAll("C:\\LockedNot.txt", "y")) << "a name that only begins alike is not inside";
}

}  // namespace
}  // namespace porttest
