// The cleanup wizard's deletion against a program that keeps swapping a
// listed folder for one that holds a junction to a tree outside the drive
// under the listed name, as a user without rights there could: MoveFileEx
// renames the listed folder D:\d away and moves the folder D:\d2 into its
// place, whose "sw" is a junction to E:\d\sw, and back, in a loop, all
// through the deletion and through each read-only question. D: is the
// drive searched, E: holds the tree the junction leads to, with the same
// names.
//
// Each run makes 300 (FILES) files in D:\d\sw and as many of the same names
// in E:\d\sw, every tenth read-only; searches D: with the wizard's own
// search; deletes the listed files with its own deletion, answering Yes to
// every question; then checks that every file of E: is there as it was
// made, and says what went.
//
// Usage: pavrel_race.exe here|elsewhere RUNS FILES
//   here:      this program swaps: from a thread of its own all through the
//              odd runs; in the even ones only while a question is open,
//              every other time answering with the other folder in place;
//   elsewhere: another program swaps (the Linux side under Wine); after the
//              search this program says "swap" on its output and waits to
//              see the folder swapped, and says "stop" when it is done.
// The junction D:\d2\sw is made here where the system can (XP); Wine cannot
// make one, so there it is a link the caller made beforehand (Wine shows it
// as a junction). The swaps move real folders only: Wine's MoveFileEx of a
// link moves the folder it leads to, not the link.
#include <windows.h>
#include <winioctl.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <vector>

#include "pavrel/deletion.h"
#include "pavrel/search.h"
#include "platform/text.h"
#include "platform/win32/win32_files.h"
#include "platform/win32/win32_system.h"

namespace {

// The listed folder's parent, where it goes meanwhile, the folder put in
// its place, the junction there, and the folder the junction leads to.
const wchar_t kParent[] = L"D:\\d", kAway[] = L"D:\\d.real", kDecoy[] = L"D:\\d2";
const wchar_t kListed[] = L"D:\\d\\sw", kLink[] = L"D:\\d2\\sw", kOutside[] = L"E:\\d\\sw";

std::wstring Name(int i) {
  wchar_t buf[32];
  swprintf(buf, 32, L"f%03d.bak", i);
  return buf;
}
std::string Bytes(const wchar_t* kind, int i) {
  char buf[64];
  snprintf(buf, sizeof buf, "%ls %d", kind, i);
  return buf;
}
bool ReadOnly(int i) { return i % 10 == 0; }

bool Put(const std::wstring& path, const std::string& bytes, bool readOnly) {
  SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_ARCHIVE, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  DWORD put = 0;
  bool ok = WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &put, nullptr) && put == bytes.size();
  CloseHandle(h);
  return ok && (!readOnly || SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE));
}
std::string Read(const std::wstring& path) {
  HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return "";
  char buf[256];
  DWORD got = 0;
  ReadFile(h, buf, sizeof buf, &got, nullptr);
  CloseHandle(h);
  return std::string(buf, got);
}

// A junction at `at` leading to `to` (a mount point, as XP's own tools make
// one); false where the file system cannot make it.
bool MakeJunction(const wchar_t* at, const wchar_t* to) {
  if (!CreateDirectoryW(at, nullptr)) return false;
  std::wstring substitute = std::wstring(L"\\??\\") + to, print = to;
  struct {
    DWORD tag;
    WORD dataLength, reserved;
    WORD substituteOffset, substituteLength, printOffset, printLength;
    WCHAR names[512];
  } buf{};
  buf.tag = IO_REPARSE_TAG_MOUNT_POINT;
  buf.substituteLength = static_cast<WORD>(substitute.size() * 2);
  buf.printOffset = static_cast<WORD>(buf.substituteLength + 2);
  buf.printLength = static_cast<WORD>(print.size() * 2);
  substitute.copy(buf.names, substitute.size());
  print.copy(buf.names + substitute.size() + 1, print.size());
  buf.dataLength = static_cast<WORD>(8 + buf.printOffset + buf.printLength + 2);
  HANDLE h = CreateFileW(at, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                         FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  DWORD got = 0;
  bool ok = h != INVALID_HANDLE_VALUE &&
            DeviceIoControl(h, FSCTL_SET_REPARSE_POINT, &buf, 8 + buf.dataLength, nullptr, 0, &got, nullptr);
  if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
  if (!ok) RemoveDirectoryW(at);
  return ok;
}

bool IsLink(const wchar_t* path) {
  DWORD a = GetFileAttributesW(path);
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_REPARSE_POINT);
}

// Whether the listed name leads through the junction now.
bool Swapped() { return IsLink(kListed); }

// The listed folder in its place again, and the other one beside it.
void PutBack() {
  if (GetFileAttributesW(kAway) == INVALID_FILE_ATTRIBUTES) return;
  if (Swapped()) MoveFileExW(kParent, kDecoy, 0);
  MoveFileExW(kAway, kParent, 0);
}

// The other program: the listed folder away, the other one in, and back.
class Swapper {
 public:
  void Start() { thread_ = CreateThread(nullptr, 0, Loop, this, 0, nullptr); }
  void Stop() {
    stop_ = true;
    if (thread_) {
      WaitForSingleObject(thread_, INFINITE);
      CloseHandle(thread_);
      thread_ = nullptr;
    }
  }
  ~Swapper() { Stop(); }
  std::atomic<long> swapped{0}, refused{0};

 private:
  static DWORD WINAPI Loop(void* self) {
    auto& s = *static_cast<Swapper*>(self);
    while (!s.stop_) {
      if (!MoveFileExW(kParent, kAway, 0)) {
        ++s.refused;
        continue;
      }
      if (MoveFileExW(kDecoy, kParent, 0)) {
        ++s.swapped;
        while (!MoveFileExW(kParent, kDecoy, 0)) ++s.refused;  // held meanwhile
      }
      while (!MoveFileExW(kAway, kParent, 0)) ++s.refused;
    }
    return 0;
  }
  std::atomic<bool> stop_{false};
  HANDLE thread_ = nullptr;
};

// One swap by this program, as the other one makes it: the listed folder
// away and the other in (half), and back.
bool SwapIn() { return MoveFileExW(kParent, kAway, 0) && MoveFileExW(kDecoy, kParent, 0); }
bool SwapOut() { return MoveFileExW(kParent, kDecoy, 0) && MoveFileExW(kAway, kParent, 0); }

// Yes to every question, once the folder was swapped twice more while it
// was open (or, swapped elsewhere, seen swapped). Without a swapper running,
// the question swaps itself, and every other time answers while the other
// folder stands in the listed one's place, put back once the file is refused.
class Yes : public DeletionDialogue {
 public:
  explicit Yes(Swapper* swapper) : swapper_(swapper) {}
  bool ForceReadOnly(const std::string&) override {
    ++asked;
    if (swapper_) {
      long then = swapper_->swapped;
      for (DWORD start = GetTickCount(); swapper_->swapped < then + 2 && GetTickCount() - start < 30000;) Sleep(0);
    } else if (elsewhere) {
      for (DWORD start = GetTickCount(); !Swapped() && GetTickCount() - start < 30000;) Sleep(0);
    } else {
      for (int i = 0; i < 2; ++i, ++swapped) ok = SwapIn() && SwapOut() && ok;
      if (asked % 2) ok = SwapIn() && ok;
    }
    return true;
  }
  void NotRemoved(const std::string&, NotRemovedWhy why) override {
    ++refused[static_cast<int>(why)];
    if (!swapper_ && !elsewhere && Swapped()) ok = SwapOut() && ok;
  }
  bool elsewhere = false;
  bool ok = true;  // every swap of its own went through
  int asked = 0, swapped = 0;
  int refused[5] = {};

 private:
  Swapper* swapper_;
};

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc == 3 && std::wstring(argv[1]) == L"short") {
    wchar_t buf[MAX_PATH];
    DWORD n = GetShortPathNameW(argv[2], buf, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return 1;
    std::printf("%s\n", port::Utf16ToUtf8(std::u16string(reinterpret_cast<char16_t*>(buf), n)).c_str());
    return 0;
  }
  if (argc < 4) {
    std::fprintf(stderr, "usage: pavrel_race.exe here|elsewhere RUNS FILES\n");
    return 2;
  }
  bool here = std::wstring(argv[1]) == L"here";
  int runs = _wtoi(argv[2]), count = _wtoi(argv[3]);
  port::Win32Files files;
  port::Win32System system;
  CreateDirectoryW(kParent, nullptr);
  CreateDirectoryW(kDecoy, nullptr);
  CreateDirectoryW(L"E:\\d", nullptr);
  CreateDirectoryW(kOutside, nullptr);
  if (!IsLink(kLink) && !MakeJunction(kLink, kOutside)) {
    std::fprintf(stderr, "no junction D:\\d2\\sw, and this system cannot make one\n");
    return 2;
  }
  bool clean = true;
  for (int run = 1; run <= runs; ++run) {
    // Both trees anew, the listed folder in its place.
    PutBack();
    CreateDirectoryW(kListed, nullptr);
    for (int i = 0; i < count; ++i)
      if (!Put(std::wstring(kListed) + L"\\" + Name(i), Bytes(L"listed", i), ReadOnly(i)) ||
          !Put(std::wstring(kOutside) + L"\\" + Name(i), Bytes(L"outside", i), ReadOnly(i))) {
        std::fprintf(stderr, "cannot make the trees\n");
        return 2;
      }

    SearchOptions options;
    options.drives = {"D:"};
    options.allDrives = false;
    options.backup = true;
    SearchProgress quiet;
    std::string step;
    SearchResult found = SearchUnneeded(files, system, options, quiet, step);
    if (static_cast<int>(found.files.size()) != count) {
      std::fprintf(stderr, "run %d: the search listed %zu files, not %d\n", run, found.files.size(), count);
      return 2;
    }

    // The odd runs swap all through the deletion; the even ones only while
    // a question is open, so that every read-only file is asked about.
    bool throughout = run % 2 == 1;
    Swapper swapper;
    if (here && throughout) {
      swapper.Start();
      for (DWORD start = GetTickCount(); swapper.swapped < 2 && GetTickCount() - start < 30000;) Sleep(0);
    } else if (!here) {
      std::printf("swap\n");
      std::fflush(stdout);
      for (DWORD start = GetTickCount(); !Swapped() && GetTickCount() - start < 30000;) Sleep(0);
    }
    Yes yes(here && throughout ? &swapper : nullptr);
    yes.elsewhere = !here;
    DeletionTotals totals = DeleteFound(files, found.volumes, found.files, yes);
    if (here) {
      swapper.Stop();
    } else {
      std::printf("stop\n");
      std::fflush(stdout);
      char line[16];
      if (!std::fgets(line, sizeof line, stdin)) return 2;  // the caller put the folder back
    }
    PutBack();

    // Every file outside as it was made; the listed ones gone as reported.
    int outsideChanged = 0, listedGone = 0;
    for (int i = 0; i < count; ++i) {
      std::wstring outside = std::wstring(kOutside) + L"\\" + Name(i);
      DWORD a = GetFileAttributesW(outside.c_str());
      if (Read(outside) != Bytes(L"outside", i) || a == INVALID_FILE_ATTRIBUTES ||
          ((a & FILE_ATTRIBUTE_READONLY) != 0) != ReadOnly(i)) {
        ++outsideChanged;
        std::printf("run %d: %ls changed or went\n", run, outside.c_str());
      }
      listedGone += GetFileAttributesW((std::wstring(kListed) + L"\\" + Name(i)).c_str()) == INVALID_FILE_ATTRIBUTES;
    }
    std::printf("run %d: %d removed (%d gone), %d refused as changed, %d not found, %d in use, %d questions; "
                "outside changed: %d; swaps %ld, refused %ld\n",
                run, totals.removed, listedGone, yes.refused[static_cast<int>(NotRemovedWhy::Changed)],
                yes.refused[static_cast<int>(NotRemovedWhy::Missing)],
                yes.refused[static_cast<int>(NotRemovedWhy::InUse)] + yes.refused[static_cast<int>(NotRemovedWhy::NotForced)],
                yes.asked, outsideChanged, swapper.swapped.load() + yes.swapped, swapper.refused.load());
    std::fflush(stdout);
    if (outsideChanged || !yes.ok) clean = false;
    if (!yes.ok) std::printf("run %d: a swap of the question's own was refused\n", run);
    // Clear the listed folder for the next run.
    for (int i = 0; i < count; ++i) {
      std::wstring listed = std::wstring(kListed) + L"\\" + Name(i);
      SetFileAttributesW(listed.c_str(), FILE_ATTRIBUTE_NORMAL);
      DeleteFileW(listed.c_str());
    }
  }
  std::printf(clean ? "nothing outside the listed paths changed\n" : "FILES OUTSIDE THE LISTED PATHS CHANGED\n");
  return clean ? 0 : 1;
}
