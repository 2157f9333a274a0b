// A found file's removal while another program changes the tree between
// any two of the removal's calls: it renames a listed folder away and moves
// a junction out of the drive into its place (as a user would, with
// MoveFileEx), trades the drive letter's volume, or replaces the file. On
// the memory file system, which refuses what XP refuses to a held name.
#include <gtest/gtest.h>

#include <functional>

#include "platform/files_removal.h"
#include "platform/memory/memory_files.h"

namespace porttest {
namespace {

using namespace port;

// The memory file system with another program beside it: before the port's
// call number `at` of a removal, `race` runs once.
class RacedFiles : public MemoryFiles {
 public:
  Held HoldRoot(const std::string& root) override {
    Tick();
    return MemoryFiles::HoldRoot(root);
  }
  Held HoldIn(const Held& folder, const std::string& name, HoldFor purpose, HoldRefusal* why) override {
    Tick();
    return MemoryFiles::HoldIn(folder, name, purpose, why);
  }
  std::optional<HeldFacts> Facts(const Held& held) override {
    Tick();
    return MemoryFiles::Facts(held);
  }
  bool SetHeldAttributes(const Held& held, uint32_t attributes) override {
    Tick();
    return MemoryFiles::SetHeldAttributes(held, attributes);
  }
  HeldDeletion DeleteHeld(const Held& held) override {
    Tick();
    return MemoryFiles::DeleteHeld(held);
  }
  std::function<void(RacedFiles&)> race;
  int at = -1, calls = 0;
  bool raced = false;

 protected:
  void Release(uintptr_t id) override {
    Tick();
    MemoryFiles::Release(id);
  }

 private:
  void Tick() {
    if (calls++ == at && race) {
      raced = true;
      race(*this);
    }
  }
};

// D:\d\sw\x.bak and ro.bak are the files found; E: holds the same paths,
// and read-only files of its own. Each file's bytes tell where it was made.
void MakeTree(RacedFiles& fs) {
  for (char drive : {'D', 'E'}) {
    fs.AddDrive(drive);
    std::string root = std::string(1, drive) + ":\\";
    std::string kind = drive == 'D' ? "listed:" : "outside:";
    fs.AddFile(root + "d\\sw\\x.bak", kind + root + "d\\sw\\x.bak");
    fs.AddFile(root + "d\\sw\\ro.bak", kind + root + "d\\sw\\ro.bak", kAttrReadOnly | kAttrArchive);
  }
  fs.AddFile("E:\\keep\\x.bak", "outside:E:\\keep\\x.bak", kAttrReadOnly | kAttrArchive);
  fs.AddFile("E:\\keep\\ro.bak", "outside:E:\\keep\\ro.bak", kAttrReadOnly | kAttrArchive);
  fs.AddJunction("D:\\d\\lnk", "E:\\keep");
  fs.AddJunction("D:\\lnk", "E:\\d");
}

TEST(FoundFileRemoval, NothingOutsideTheFoundPathGoesWhateverChangesBetweenTwoCalls) {
  struct Race {
    const char* what;
    std::function<void(RacedFiles&)> act;
  } races[] = {
      {"the listed folder renamed away and a junction moved in",
       [](RacedFiles& fs) { fs.Move("D:\\d\\sw", "D:\\d\\sw.real") && fs.Move("D:\\d\\lnk", "D:\\d\\sw"); }},
      {"the folder above it swapped the same way",
       [](RacedFiles& fs) { fs.Move("D:\\d", "D:\\d.real") && fs.Move("D:\\lnk", "D:\\d"); }},
      {"the drive letter given another volume", [](RacedFiles& fs) { fs.SwapDrives('D', 'E'); }},
      {"the file replaced by a name of a read-only file outside",
       [](RacedFiles& fs) {
         for (const char* name : {"x.bak", "ro.bak"})
           fs.Move(std::string("D:\\d\\sw\\") + name, std::string("D:\\d\\sw\\") + name + ".old") &&
               fs.AddHardLink(std::string("E:\\keep\\") + name, std::string("D:\\d\\sw\\") + name);
       }},
      {"the file replaced by a junction",
       [](RacedFiles& fs) {
         fs.Move("D:\\d\\sw\\x.bak", "D:\\d\\sw\\x.old") && fs.Move("D:\\d\\lnk", "D:\\d\\sw\\x.bak");
       }},
  };
  for (bool wine : {false, true})
  for (const Race& race : races)
    for (const char* name : {"x.bak", "ro.bak"})
      for (bool force : {false, true})
        for (int at = 0;; ++at) {
          RacedFiles fs;
          MakeTree(fs);
          fs.PlayWine(wine);
          VolumeIdentity volume = *IdentifyVolume(fs, "D:\\");
          std::vector<MemoryFiles::Entry> before = fs.Entries();
          fs.race = race.act;
          fs.at = at;
          fs.calls = 0;
          Removal removal = RemoveFound(fs, *SplitFoundPath(std::string("D:\\d\\sw\\") + name), volume, force);
          if (!fs.raced) break;  // the removal made fewer calls than that
          std::string context = std::string(race.what) + ", before call " + std::to_string(at) + ", " + name +
                                (force ? ", forced" : "") + (wine ? ", as Wine" : "");
          std::vector<MemoryFiles::Entry> after = fs.Entries();
          // Every file made outside keeps its name (on whichever letter its
          // volume has now) and its attributes; of the files listed, only
          // the one removed is gone.
          std::string gone;
          for (const MemoryFiles::Entry& e : before) {
            if (e.attributes & kAttrDirectory) continue;
            bool outside = e.bytes.rfind("outside:", 0) == 0, kept = false;
            for (const MemoryFiles::Entry& a : after)
              kept = kept || (a.bytes == e.bytes && (!outside || (a.path.substr(1) == e.path.substr(1) &&
                                                                   a.attributes == e.attributes)));
            EXPECT_TRUE(kept || !outside) << context << ": " << e.path << " went or changed";
            if (!kept && !outside) gone += e.bytes;
          }
          EXPECT_EQ(gone, removal == Removal::Removed ? std::string("listed:D:\\d\\sw\\") + name : "") << context;
        }
}

// Wine reports a name's path without the trailing dots of its names and
// the trailing blanks of its last: a folder "dd." beside its twin "dd" is
// still told from it, by the file it is.
TEST(FoundFileRemoval, ANameEndingInADotIsToldFromItsTwinWhereItsPathLosesTheDot) {
  for (bool wine : {false, true}) {
    RacedFiles fs;
    fs.AddDrive('D');
    fs.AddFile("D:\\dd\\own.bak", "twin");
    fs.AddFile("\\\\?\\D:\\dd.\\own.bak", "found");
    fs.AddFile("\\\\?\\D:\\sp \\x.bak ", "found");
    fs.AddFile("D:\\sp\\x.bak", "twin");
    fs.AddFolder("\\\\?\\D:\\alone.");
    fs.AddFile("\\\\?\\D:\\alone.\\a.bak", "found");
    fs.PlayWine(wine);
    VolumeIdentity volume = *IdentifyVolume(fs, "D:\\");
    const char* context = wine ? "as Wine" : "as XP";
    EXPECT_EQ(RemoveFound(fs, FoundPath{"D:\\", {"dd."}, "own.bak"}, volume, false), Removal::Removed) << context;
    EXPECT_EQ(fs.ReadAll("D:\\dd\\own.bak"), "twin") << context;
    EXPECT_EQ(RemoveFound(fs, FoundPath{"D:\\", {"sp "}, "x.bak "}, volume, false), Removal::Removed) << context;
    EXPECT_EQ(fs.ReadAll("D:\\sp\\x.bak"), "twin") << context;
    EXPECT_EQ(RemoveFound(fs, FoundPath{"D:\\", {"alone."}, "a.bak"}, volume, false), Removal::Removed) << context;
    // The found folder replaced by a link to its twin without the dot.
    fs.AddFile("\\\\?\\D:\\dd.\\own.bak", "found again");
    ASSERT_TRUE(fs.Move("\\\\?\\D:\\dd.", "D:\\away"));
    fs.AddJunction("\\\\?\\D:\\dd.", "D:\\dd");
    EXPECT_EQ(RemoveFound(fs, FoundPath{"D:\\", {"dd."}, "own.bak"}, volume, false), Removal::Changed) << context;
    EXPECT_EQ(fs.ReadAll("D:\\dd\\own.bak"), "twin") << context;
  }
}

TEST(FoundFileRemoval, AHeldPathTurnsEveryoneElsesRenameAway) {
  RacedFiles fs;
  MakeTree(fs);
  VolumeIdentity volume = *IdentifyVolume(fs, "D:\\");
  // Right before the file is held, the folders on its way are held: a swap
  // tried then changes nothing, and the file goes.
  int refused = 0;
  fs.race = [&](RacedFiles& other) {
    refused += !other.Move("D:\\d\\sw", "D:\\d\\sw.real");
    refused += !other.Move("D:\\d", "D:\\d.real");
  };
  fs.calls = 0;
  fs.at = 6;  // the root held, its facts; d, its facts; sw, its facts: then the file
  EXPECT_EQ(RemoveFound(fs, *SplitFoundPath("D:\\d\\sw\\x.bak"), volume, false), Removal::Removed);
  EXPECT_EQ(refused, 2);
  EXPECT_FALSE(fs.Exists("D:\\d\\sw\\x.bak"));
  EXPECT_EQ(fs.ReadAll("E:\\d\\sw\\x.bak"), "outside:E:\\d\\sw\\x.bak");
}

}  // namespace
}  // namespace porttest
