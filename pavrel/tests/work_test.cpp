// The cleanup wizard's work without its window, on the memory ports: the
// search over the options a window would decide (the folders never entered
// in every form Windows reads as the folder), the volumes it records, and
// the deletion with its question, whatever happens to the drive meanwhile.
#include <gtest/gtest.h>

#include <functional>

#include "pavrel/deletion.h"
#include "pavrel/search.h"
#include "platform/memory/memory_files.h"
#include "platform/memory/memory_system.h"

namespace {

using Rows = std::vector<std::string>;

class Work : public ::testing::Test {
 protected:
  void SetUp() override {
    files_.AddDrive('D');
    options_.drives = {"D: [  ] NTFS"};
    options_.allDrives = false;
    options_.backup = true;
  }
  SearchResult Search() {
    SearchProgress quiet;
    return SearchUnneeded(files_, system_, options_, quiet, step_);
  }
  // The files a search lists, as "folder\name".
  Rows Found() {
    Rows rows;
    for (const FoundFile& f : Search().files) rows.push_back(f.folder + f.name);
    return rows;
  }

  port::MemoryFiles files_;
  port::MemorySystem system_;
  SearchOptions options_;
  std::string step_;
};

// What the deletion asked and reported, and what the user answers; a test
// can act while the question is open.
class Asked : public DeletionDialogue {
 public:
  bool ForceReadOnly(const std::string& path) override {
    said.push_back("question " + path);
    if (auto act = std::exchange(whileAsking, nullptr)) act();
    return yes;
  }
  void NotRemoved(const std::string& path, NotRemovedWhy why) override {
    static const char* const kWhy[] = {"missing", "changed", "in use", "not forced", "shared attributes"};
    said.push_back(path + " " + kWhy[static_cast<int>(why)]);
  }
  bool yes = true;
  std::function<void()> whileAsking;
  Rows said;
};

TEST_F(Work, TheSearchRunsOnOptionsAloneAndTellsItsProgress) {
  files_.AddFile("D:\\a.bak", "12");
  files_.AddFile("D:\\sub\\b.old", "123");
  files_.AddFile("D:\\sub\\c.txt", "x");
  files_.AddFile("D:\\sub\\deep\\d.tmp", "x");
  files_.SetVolumeSerial('D', 0x1234);
  struct Told : SearchProgress {
    void Preparing(const std::string& drive) override { said.push_back("preparing " + drive); }
    void FolderFound(const std::string& folder) override { said.push_back("found " + folder); }
    void Searching(const std::string& folder, int done, int count) override {
      said.push_back("searching " + folder + " " + std::to_string(done) + "/" + std::to_string(count));
    }
    Rows said;
  } told;
  options_.temp = true;
  SearchResult result = SearchUnneeded(files_, system_, options_, told, step_);
  EXPECT_EQ(told.said, (Rows{"preparing D: [  ] NTFS", "found D:\\sub", "found D:\\sub\\deep", "searching D: 1/3",
                             "searching D:\\sub 2/3", "searching D:\\sub\\deep 3/3"}));
  EXPECT_EQ(result.folders, (Rows{"D:", "D:\\sub", "D:\\sub\\deep"}));
  ASSERT_EQ(result.files.size(), 3u);
  EXPECT_EQ(result.files[1].folder, "D:\\sub\\");
  EXPECT_EQ(result.files[1].name, "b.old");
  EXPECT_EQ(result.files[1].size, 3u);
  EXPECT_EQ(result.total, 6u);
  EXPECT_EQ(step_, "Search End");
  ASSERT_EQ(result.volumes.count("D:"), 1u);
  ASSERT_TRUE(result.volumes["D:"].has_value()) << "the volume the drive led to is recorded";
  EXPECT_EQ(result.volumes["D:"]->serial, 0x1234u);
}

TEST_F(Work, AFolderNeverEnteredIsKeptOutInEveryFormWindowsReadsAsIt) {
  files_.AddFile("D:\\keep\\k.bak", "k");
  files_.AddFile("D:\\Long folder name\\l.bak", "l");
  files_.SetShortName("D:\\Long folder name", "LONGFO~1");
  files_.AddFile("D:\\x\\x.bak", "x");
  files_.AddFile("\\\\?\\D:\\dot.\\d.bak", "d");  // a folder whose name ends in a dot, beside none without
  const Rows all = {"D:\\dot.\\d.bak", "D:\\keep\\k.bak", "D:\\Long folder name\\l.bak", "D:\\x\\x.bak"};
  const Rows noKeep = {"D:\\dot.\\d.bak", "D:\\Long folder name\\l.bak", "D:\\x\\x.bak"};
  const Rows noLong = {"D:\\dot.\\d.bak", "D:\\keep\\k.bak", "D:\\x\\x.bak"};
  struct Case {
    const char* typed;
    Rows found;
  } cases[] = {
      {"D:\\keep", noKeep},
      {"d:\\KEEP\\", noKeep},
      {"D:\\keep ", noKeep},             // a trailing blank
      {"D:\\keep.", noKeep},             // a trailing dot
      {"D:\\keep. . ", noKeep},          // dots and blanks
      {" D:\\keep", noKeep},             // a leading blank
      {"   d:/keep/", noKeep},
      {"D:\\x\\..\\keep", noKeep},       // a step back
      {"D:\\.\\keep\\.", noKeep},        // steps that stay
      {"D:\\x\\..\\..\\keep", noKeep},   // no step above the root
      {"D:\\x.\\..\\keep", noKeep},
      {"\\\\?\\D:\\keep", noKeep},       // the exact form
      {"\\\\?\\D:\\keep\\", noKeep},
      {"\\\\.\\D:\\keep", noKeep},       // the device form
      {"D:\\LONGFO~1", noLong},          // a short name
      {"d:\\longfo~1\\", noLong},
      {"D:\\x\\..\\LONGFO~1.", noLong},
      {"D:\\dot", all},                  // the usual form names D:\dot, which is not there...
      {"\\\\?\\D:\\dot.", {"D:\\keep\\k.bak", "D:\\Long folder name\\l.bak", "D:\\x\\x.bak"}},  // ...the exact one does
      {"D:\\dot.", {"D:\\keep\\k.bak", "D:\\Long folder name\\l.bak", "D:\\x\\x.bak"}},  // as typed, too
      // Texts that name no folder of a drive are compared as typed.
      {"keep", all},
      {"D:keep", all},
      {"\\\\server\\share\\keep", all},
      {"\\\\?\\D:\\keep.", all},         // exactly "keep.", which is not there
      {"D:\\kee", all},
      {"D:\\GONE~1", all},
      {"", all},
      {"   ", all},
      // A drive kept out whole.
      {" D:\\.", {}},
      {"\\\\?\\D:\\", {}},
  };
  for (const Case& c : cases) {
    for (int slot : {0, 4}) {
      options_.folders = {};
      options_.folders[slot] = c.typed;
      EXPECT_EQ(Found(), c.found) << "\"" << c.typed << "\" in box " << slot + 1;
    }
  }
}

TEST_F(Work, ResolvedFoldersAreTheFolderWindowsReads) {
  files_.AddFolder("D:\\Long folder name\\Inner folder");
  files_.SetShortName("D:\\Long folder name", "LONGFO~1");
  files_.SetShortName("D:\\Long folder name\\Inner folder", "INNERF~1");
  struct Case {
    const char* typed;
    std::optional<std::string> folder;
  } cases[] = {
      {"D:\\LONGFO~1\\INNERF~1", "D:\\Long folder name\\Inner folder"},
      {"d:\\LONGFO~1\\gone~1", "D:\\LONGFO~1\\gone~1"},  // not there: made no longer
      {"  D:\\a. \\b..\\..\\c ", "D:\\a\\c"},
      {"\\\\?\\D:\\a. \\..", "D:\\a. \\.."},
      {"D:", std::nullopt},
      {"D:\\", "D:"},
      {"1:\\x", std::nullopt},
      {"\\x", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ResolvedFolder(files_, c.typed), c.folder) << c.typed;
}

class Deletion : public Work {
 protected:
  void SetUp() override {
    Work::SetUp();
    // E: holds the same paths as D:, and a read-only file of its own.
    files_.AddDrive('E');
    for (char drive : {'D', 'E'}) {
      std::string root = std::string(1, drive) + ":\\";
      files_.AddFile(root + "d\\a.bak", root + "a");
      files_.AddFile(root + "d\\ro.bak", root + "ro", port::kAttrReadOnly);
    }
    files_.AddFile("E:\\keep\\locked.bak", "kept", port::kAttrReadOnly);
    found_ = Search();
    ASSERT_EQ(found_.files.size(), 2u);
    before_ = files_.Entries();
  }
  DeletionTotals Delete() { return DeleteFound(files_, found_.volumes, found_.files, asked_); }
  Rows Gone() {
    std::vector<port::MemoryFiles::Entry> after = files_.Entries();
    Rows gone;
    for (const auto& e : before_)
      if (std::find(after.begin(), after.end(), e) == after.end()) gone.push_back(e.path);
    return gone;
  }

  SearchResult found_;
  std::vector<port::MemoryFiles::Entry> before_;
  Asked asked_;
};

TEST_F(Deletion, TheListedFilesGoAfterTheQuestion) {
  DeletionTotals totals = Delete();
  EXPECT_EQ(asked_.said, Rows{"question D:\\d\\ro.bak"});
  EXPECT_EQ(Gone(), (Rows{"D:\\d\\a.bak", "D:\\d\\ro.bak"}));
  EXPECT_EQ(totals.removed, 2);
  EXPECT_EQ(totals.size, 9u) << "the sizes listed";
}

TEST_F(Deletion, ADriveLetterLeadingToAnotherVolumeSinceTheSearchDeletesNothing) {
  files_.SwapDrives('D', 'E');  // a disk swapped under the letter
  DeletionTotals totals = Delete();
  EXPECT_EQ(asked_.said, (Rows{"D:\\d\\a.bak changed", "D:\\d\\ro.bak changed"}));
  EXPECT_EQ(totals.removed, 0);
  files_.SwapDrives('D', 'E');
  EXPECT_EQ(Gone(), Rows{});
}

TEST_F(Deletion, ADriveMadeAnewFromAnotherFolderOfTheSameVolumeDeletesNothing) {
  // As a drive made from a folder (subst) and made again from another one:
  // the same volume serial, another root folder.
  files_.SetVolumeSerial('E', found_.volumes["D:"]->serial);
  files_.SwapDrives('D', 'E');
  Delete();
  EXPECT_EQ(asked_.said, (Rows{"D:\\d\\a.bak changed", "D:\\d\\ro.bak changed"}));
  files_.SwapDrives('D', 'E');
  EXPECT_EQ(Gone(), Rows{});
}

TEST_F(Deletion, ADriveLetterChangedWhileTheQuestionIsOpenDeletesNothingMore) {
  asked_.whileAsking = [&] { files_.SwapDrives('D', 'E'); };
  DeletionTotals totals = Delete();
  EXPECT_EQ(asked_.said, (Rows{"question D:\\d\\ro.bak", "D:\\d\\ro.bak changed"}));
  EXPECT_EQ(totals.removed, 1);
  files_.SwapDrives('D', 'E');
  EXPECT_EQ(Gone(), Rows{"D:\\d\\a.bak"}) << "only the file removed before the question";
}

TEST_F(Deletion, AFolderSwappedForAJunctionWhileTheQuestionIsOpenKeepsTheFilesItLeadsTo) {
  files_.AddJunction("D:\\lnk", "E:\\d");
  before_ = files_.Entries();
  asked_.whileAsking = [&] { ASSERT_TRUE(files_.Move("D:\\d", "D:\\d.real") && files_.Move("D:\\lnk", "D:\\d")); };
  Delete();
  EXPECT_EQ(asked_.said, (Rows{"question D:\\d\\ro.bak", "D:\\d\\ro.bak changed"}));
  EXPECT_EQ(files_.ReadAll("E:\\d\\ro.bak"), "E:\\ro");
  EXPECT_EQ(files_.ReadAll("D:\\d.real\\ro.bak"), "D:\\ro");
}

// A read-only file given a second name outside the drive, before Remove or
// while its question is open: neither name is changed.
TEST_F(Deletion, AReadOnlyFileWithAnotherNameIsNeverChanged) {
  ASSERT_TRUE(files_.AddHardLink("D:\\d\\ro.bak", "E:\\keep\\second name.bak"));
  Delete();
  EXPECT_EQ(asked_.said, Rows{"D:\\d\\ro.bak shared attributes"}) << "no question its Yes could not honour";
  EXPECT_EQ(files_.Attributes("E:\\keep\\second name.bak"), port::kAttrReadOnly);
  EXPECT_EQ(files_.ReadAll("D:\\d\\ro.bak"), "D:\\ro");
}

TEST_F(Deletion, AReadOnlyFileGivenAnotherNameWhileTheQuestionIsOpenIsNeverChanged) {
  asked_.whileAsking = [&] { ASSERT_TRUE(files_.AddHardLink("D:\\d\\ro.bak", "E:\\keep\\second name.bak")); };
  Delete();
  EXPECT_EQ(asked_.said, (Rows{"question D:\\d\\ro.bak", "D:\\d\\ro.bak shared attributes"}));
  EXPECT_EQ(files_.Attributes("E:\\keep\\second name.bak"), port::kAttrReadOnly) << "after the Yes";
  EXPECT_EQ(files_.ReadAll("D:\\d\\ro.bak"), "D:\\ro");
}

TEST_F(Deletion, ADriveTheSearchCouldNotTellIsNeverTrusted) {
  found_.volumes["D:"].reset();
  Delete();
  EXPECT_EQ(asked_.said, (Rows{"D:\\d\\a.bak changed", "D:\\d\\ro.bak changed"}));
  EXPECT_EQ(Gone(), Rows{});
}

}  // namespace
