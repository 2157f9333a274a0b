// The real ports' system calls through their tables: one call of each made
// to fail, and what the port then answers; the dialogs', COM's and the
// shell's libraries loaded once, at their first use, and a library or entry
// that cannot be had answered as the port's own failure.
#include <gtest/gtest.h>

#include <windows.h>

#include <cwchar>
#include <string>
#include <vector>

#include "platform/text.h"
#include "platform/win32/win32_dialogs.h"
#include "platform/win32/win32_files.h"
#include "platform/win32/win32_profile.h"
#include "platform/win32/win32_shell.h"
#include "platform/win32/win32_shutdown.h"

namespace {

const char* const kCmd = "C:\\windows\\system32\\cmd.exe";

std::string SystemFolder() {
  wchar_t folder[MAX_PATH] = {};
  UINT n = GetSystemDirectoryW(folder, MAX_PATH);
  return port::Utf16ToUtf8(std::u16string(folder, folder + n));
}

// A folder of its own under the temporary folder, removed at the end.
struct Scratch {
  port::Win32Files files;
  std::string folder;
  explicit Scratch(const std::string& name) {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    folder = port::Utf16ToUtf8(reinterpret_cast<char16_t*>(temp)) + name + "-" +
             std::to_string(GetCurrentProcessId());
    files.MakeFolder(folder);
  }
  ~Scratch() {
    files.ForEachEntry(folder, [&](const port::FolderEntry& e) {
      files.RemoveFile(folder + "\\" + e.name);
      return true;
    });
    files.RemoveFolder(folder);
  }
};

// What the fakes below saw; each test starts it afresh.
struct Seen {
  std::vector<std::string> loads;   // libraries loaded, by whole path
  std::vector<std::string> calls;   // the fakes called, in order, with what matters
  int comStarts = 0, comEnds = 0;
  HRESULT comStart = S_OK;          // what the fake CoInitialize answers
};
Seen seen;

std::string Narrow(const wchar_t* w) { return w ? port::Utf16ToUtf8(reinterpret_cast<const char16_t*>(w)) : "(none)"; }

// The libraries.
HMODULE WINAPI CountedLoad(LPCWSTR file) {
  seen.loads.push_back(Narrow(file));
  return LoadLibraryW(file);
}
HMODULE WINAPI NoLibrary(LPCWSTR) {
  SetLastError(ERROR_MOD_NOT_FOUND);
  return nullptr;
}
FARPROC WINAPI NoEntry(HMODULE, LPCSTR) {
  SetLastError(ERROR_PROC_NOT_FOUND);
  return nullptr;
}

// COM.
HRESULT WINAPI CountedComStart(LPVOID) {
  ++seen.comStarts;
  return seen.comStart;
}
void WINAPI CountedComEnd() { ++seen.comEnds; }
HRESULT WINAPI NoClass(REFCLSID, LPUNKNOWN, DWORD, REFIID, LPVOID* object) {
  *object = nullptr;
  return REGDB_E_CLASSNOTREG;
}

// The shell.
BOOL WINAPI NoProcess(LPCWSTR, LPWSTR, LPSECURITY_ATTRIBUTES, LPSECURITY_ATTRIBUTES, BOOL, DWORD, LPVOID, LPCWSTR,
                      LPSTARTUPINFOW, LPPROCESS_INFORMATION) {
  SetLastError(ERROR_PATH_NOT_FOUND);
  return FALSE;
}
BOOL WINAPI CountedClose(HANDLE h) {
  seen.calls.push_back("close");
  return CloseHandle(h);
}
HINSTANCE WINAPI DeniedOpen(HWND, LPCWSTR, LPCWSTR file, LPCWSTR, LPCWSTR, INT) {
  seen.calls.push_back("open " + Narrow(file));
  return reinterpret_cast<HINSTANCE>(SE_ERR_ACCESSDENIED);
}
void WINAPI RecordedNotify(LONG event, UINT flags, LPCVOID, LPCVOID) {
  seen.calls.push_back("notify " + std::to_string(event) + " " + std::to_string(flags));
}

// The dialogs.
int WINAPI NoBox(HWND, LPCWSTR, LPCWSTR, UINT) { return 0; }
BOOL WINAPI CancelledFile(LPOPENFILENAMEW) { return FALSE; }
BOOL WINAPI ChosenFile(LPOPENFILENAMEW ofn) {
  wcscpy(ofn->lpstrFile, L"C:\\写真\\a.txt");
  return TRUE;
}
BOOL WINAPI CancelledColor(LPCHOOSECOLORW) { return FALSE; }
DWORD WINAPI NoSuchFile(LPCWSTR) { return INVALID_FILE_ATTRIBUTES; }
LRESULT WINAPI RecordedSend(HWND, UINT message, WPARAM, LPARAM data) {
  if (message == BFFM_SETSELECTIONW) seen.calls.push_back("select " + Narrow(reinterpret_cast<LPCWSTR>(data)));
  return 0;
}
const PIDLIST_ABSOLUTE kItem = reinterpret_cast<PIDLIST_ABSOLUTE>(0x1000);
// The folder dialog: its callback told it started, then the user's answer.
PIDLIST_ABSOLUTE WINAPI CancelledBrowse(LPBROWSEINFOW bi) {
  seen.calls.push_back(bi->lpfn ? "browse, told started" : "browse");
  if (bi->lpfn) bi->lpfn(nullptr, BFFM_INITIALIZED, 0, bi->lParam);
  return nullptr;
}
PIDLIST_ABSOLUTE WINAPI ChosenBrowse(LPBROWSEINFOW bi) {
  CancelledBrowse(bi);
  return kItem;
}
BOOL WINAPI NoPath(PCIDLIST_ABSOLUTE, LPWSTR) { return FALSE; }
void WINAPI RecordedFree(LPVOID p) { seen.calls.push_back(p == kItem ? "free the item" : "free another"); }

// The shutdown.
const HANDLE kToken = reinterpret_cast<HANDLE>(0x1234);
BOOL WINAPI GivenToken(HANDLE, DWORD, PHANDLE token) {
  *token = kToken;
  return TRUE;
}
BOOL WINAPI NoToken(HANDLE, DWORD, PHANDLE) {
  SetLastError(ERROR_ACCESS_DENIED);
  return FALSE;
}
BOOL WINAPI FoundPrivilege(LPCWSTR, LPCWSTR name, PLUID) {
  seen.calls.push_back("look up " + Narrow(name));
  return TRUE;
}
BOOL WINAPI NoPrivilege(LPCWSTR, LPCWSTR, PLUID) { return FALSE; }
BOOL WINAPI RefusedAdjust(HANDLE, BOOL, PTOKEN_PRIVILEGES p, DWORD, PTOKEN_PRIVILEGES, PDWORD) {
  seen.calls.push_back(p->PrivilegeCount == 1 && p->Privileges[0].Attributes == SE_PRIVILEGE_ENABLED ? "enable"
                                                                                                      : "adjust");
  return FALSE;
}
BOOL WINAPI RecordedClose(HANDLE h) {
  seen.calls.push_back(h == kToken ? "close the token" : "close another");
  return TRUE;
}
DWORD WINAPI NoGuard(LPCWSTR, LPWSTR, DWORD) {
  SetLastError(ERROR_ENVVAR_NOT_FOUND);
  return 0;
}
BOOL WINAPI RecordedEnd(UINT flags, DWORD) {
  seen.calls.push_back("end " + std::to_string(flags));
  return TRUE;
}

// The profile.
BOOL WINAPI NoEnd(HANDLE) { return FALSE; }
BOOL WINAPI FailedClose(HANDLE h) {
  CloseHandle(h);
  return FALSE;
}

class Win32Calls : public testing::Test {
 protected:
  void SetUp() override { seen = Seen(); }
};

TEST_F(Win32Calls, TheShellAndComLoadOnceFromTheSystemFolderAtTheirFirstUse) {
  Scratch scratch("suite-on-demand");
  {
    port::Win32Shell shell;
    shell.libraries.api.load = CountedLoad;
    EXPECT_GT(shell.Exec(std::string(kCmd) + " /c exit", SW_HIDE), 31u);
    EXPECT_TRUE(seen.loads.empty()) << "starting a program needs no library of the shell";
    EXPECT_EQ(shell.Open(0, "", scratch.folder + "\\missing.txt", "", "", SW_HIDE), static_cast<uintptr_t>(SE_ERR_FNF));
    EXPECT_GT(shell.Open(0, "open", kCmd, "/c exit", "", SW_HIDE), 32u);
    shell.ChangeNotify(port::kShcneAssocChanged, port::kShcnfFlush);
    std::string link = scratch.folder + "\\cmd.LNK";
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(shell.CreateShellLink(kCmd, "C:\\windows\\", link), port::Shell::LinkResult::Written);
      ASSERT_TRUE(shell.ReadShellLink(link).has_value());
      EXPECT_TRUE(port::EqualNoCase(shell.ReadShellLink(link)->target, kCmd));
    }
  }
  EXPECT_EQ(seen.loads, (std::vector<std::string>{SystemFolder() + "\\shell32.dll", SystemFolder() + "\\ole32.dll"}));
  // The libraries stay: a later port's call finds them mapped.
  EXPECT_NE(GetModuleHandleW(L"shell32.dll"), nullptr);
  EXPECT_NE(GetModuleHandleW(L"ole32.dll"), nullptr);
}

TEST_F(Win32Calls, ALibraryOrEntryThatCannotBeHadAnswersAsThePortsOwnFailure) {
  Scratch scratch("suite-no-library");
  const std::string link = scratch.folder + "\\cmd.LNK";
  for (bool noLibrary : {true, false}) {
    SCOPED_TRACE(noLibrary ? "no library" : "no entry");
    port::Win32Shell shell;
    port::Win32Dialogs dialogs;
    for (port::OnDemandLibraries* l : {&shell.libraries, &dialogs.libraries}) {
      if (noLibrary) l->api.load = NoLibrary;
      else l->api.find = NoEntry;
    }
    EXPECT_EQ(shell.Open(0, "open", kCmd, "/c exit", "", SW_HIDE), port::kOpenWithoutShell);
    shell.ChangeNotify(port::kShcneAssocChanged, port::kShcnfFlush);  // nothing: not a call to address zero
    EXPECT_EQ(shell.CreateShellLink(kCmd, "C:\\windows\\", link), port::Shell::LinkResult::NoObject);
    EXPECT_FALSE(shell.ReadShellLink(link).has_value());
    EXPECT_FALSE(dialogs.OpenFile(0, {}).has_value());
    EXPECT_FALSE(dialogs.SaveFile(0, {}).has_value());
    EXPECT_FALSE(dialogs.OpenPicture(0, {}).has_value());
    EXPECT_FALSE(dialogs.ChooseColor(0, 0x336699).has_value());
    EXPECT_FALSE(dialogs.BrowseFolder(0, "", "C:\\windows").has_value());
    // Not remembered as missing: the next call tries again.
    shell.libraries.api = {};
    EXPECT_GT(shell.Open(0, "open", kCmd, "/c exit", "", SW_HIDE), 32u);
    EXPECT_EQ(shell.CreateShellLink(kCmd, "C:\\windows\\", link), port::Shell::LinkResult::Written);
  }
}

TEST_F(Win32Calls, AFailedShellCallGivesTheShellsAnswer) {
  port::Win32Shell shell;
  shell.api.createProcess = NoProcess;
  EXPECT_EQ(shell.Exec(kCmd, SW_HIDE), static_cast<uint32_t>(ERROR_PATH_NOT_FOUND)) << "WinExec's error below 32";
  shell.api = {};
  shell.api.closeHandle = CountedClose;
  EXPECT_GT(shell.Exec(std::string(kCmd) + " /c exit", SW_HIDE), 31u);
  EXPECT_EQ(seen.calls, (std::vector<std::string>{"close", "close"})) << "the thread's handle and the process's";

  seen.calls.clear();
  shell.api.shellExecute = DeniedOpen;
  shell.api.changeNotify = RecordedNotify;
  EXPECT_EQ(shell.Open(0, "", "C:\\写真\\a.txt", "", "", SW_HIDE), static_cast<uintptr_t>(SE_ERR_ACCESSDENIED));
  shell.ChangeNotify(port::kShcneAssocChanged, port::kShcnfFlush);
  EXPECT_EQ(seen.calls, (std::vector<std::string>{"open C:\\写真\\a.txt", "notify 134217728 4096"}));
}

TEST_F(Win32Calls, AMissingShellLinkObjectFailsTheLinkAndComEndsWithThePortOnlyWhenItStarted) {
  struct Case {
    HRESULT start;
    int ends;
  };
  // S_FALSE: started before on this thread, counted once more.
  for (const Case c : {Case{S_OK, 1}, Case{S_FALSE, 1}, Case{RPC_E_CHANGED_MODE, 0}, Case{E_OUTOFMEMORY, 0}}) {
    seen = Seen();
    seen.comStart = c.start;
    {
      port::Win32Shell shell;
      shell.api.comInitialize = CountedComStart;
      shell.api.comUninitialize = CountedComEnd;
      shell.api.createInstance = NoClass;
      EXPECT_EQ(shell.CreateShellLink(kCmd, "C:\\", "C:\\a.LNK"), port::Shell::LinkResult::NoObject);
      EXPECT_FALSE(shell.ReadShellLink("C:\\a.LNK").has_value());
      EXPECT_EQ(seen.comStarts, 1) << "COM is started once a port";
      EXPECT_EQ(seen.comEnds, 0);
    }
    EXPECT_EQ(seen.comEnds, c.ends) << std::hex << c.start;
  }
  {
    port::Win32Shell unused;
    unused.api.comInitialize = CountedComStart;
    unused.api.comUninitialize = CountedComEnd;
  }
  EXPECT_EQ(seen.comStarts, 1) << "a port without links starts no COM";
}

TEST_F(Win32Calls, AFailedDialogCallAnswersAsCancelled) {
  port::Win32Dialogs dialogs;
  dialogs.api.messageBox = NoBox;
  EXPECT_EQ(dialogs.MessageBox(0, "text", "caption", port::MbIcon::Error, port::MbButtons::YesNo),
            port::MbResult::Cancel);
  dialogs.api.openFileName = CancelledFile;
  dialogs.api.saveFileName = CancelledFile;
  dialogs.api.chooseColor = CancelledColor;
  EXPECT_FALSE(dialogs.OpenFile(0, {}).has_value());
  EXPECT_FALSE(dialogs.OpenPicture(0, {}).has_value());
  EXPECT_FALSE(dialogs.SaveFile(0, {}).has_value());
  EXPECT_FALSE(dialogs.ChooseColor(0, 0x336699).has_value());
  dialogs.api.openFileName = ChosenFile;
  EXPECT_EQ(dialogs.OpenFile(0, {}), "C:\\写真\\a.txt");
  EXPECT_FALSE(dialogs.SaveFile(0, {}).has_value()) << "the save dialog has its own entry";

  // The folder dialog: the initial folder selected once it started, when the
  // folder is there; the item freed whether its path could be had or not.
  dialogs.api.comInitialize = CountedComStart;
  dialogs.api.comUninitialize = CountedComEnd;
  dialogs.api.sendMessage = RecordedSend;
  dialogs.api.browseForFolder = CancelledBrowse;
  dialogs.api.pathFromItem = NoPath;
  dialogs.api.freeTaskMemory = RecordedFree;
  EXPECT_FALSE(dialogs.BrowseFolder(0, "", "C:\\windows").has_value());
  dialogs.api.browseForFolder = ChosenBrowse;
  EXPECT_FALSE(dialogs.BrowseFolder(0, "", "").has_value());
  dialogs.api.getAttributes = NoSuchFile;
  EXPECT_FALSE(dialogs.BrowseFolder(0, "", "C:\\windows").has_value());
  EXPECT_EQ(seen.calls, (std::vector<std::string>{"browse, told started", "select C:\\windows", "browse",
                                                  "free the item", "browse", "free the item"}));
  EXPECT_EQ(seen.comStarts, 1);
}

TEST_F(Win32Calls, AFailedShutdownCallGivesTheShutdownsAnswer) {
  struct Case {
    const char* what;
    decltype(&::OpenProcessToken) open;
    decltype(&::LookupPrivilegeValueW) lookUp;
    bool enabled;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {"no token", NoToken, FoundPrivilege, false, {}},
      {"no such privilege", GivenToken, NoPrivilege, false, {"close the token"}},
      {"the adjustment refused (its result is not examined)", GivenToken, FoundPrivilege, true,
       {"look up SeShutdownPrivilege", "enable", "close the token"}},
  };
  for (const Case& c : cases) {
    seen = Seen();
    port::Win32Shutdown shutdown;
    shutdown.api.openToken = c.open;
    shutdown.api.lookupPrivilege = c.lookUp;
    shutdown.api.adjustPrivileges = RefusedAdjust;
    shutdown.api.closeHandle = RecordedClose;
    EXPECT_EQ(shutdown.EnableShutdownPrivilege(), c.enabled) << c.what;
    EXPECT_EQ(seen.calls, c.calls) << c.what;
  }

  // Without the test guard, the request goes to the system (here the fake).
  seen = Seen();
  port::Win32Shutdown shutdown;
  shutdown.api.exitWindows = RecordedEnd;
  shutdown.api.getEnv = NoGuard;
  shutdown.EndSession(port::kExitReboot);
  shutdown.EndSession(port::kExitLogoff);
  EXPECT_EQ(seen.calls, (std::vector<std::string>{"end 2", "end 0"}));
}

TEST_F(Win32Calls, AStoreWhoseFileCannotBeCutOrClosedFails) {
  Scratch scratch("suite-profile-calls");
  const std::string file = scratch.folder + "\\a.ini";
  port::Win32Profile profile;
  ASSERT_TRUE(profile.Store(file, "[S]\r\nK=1\r\n"));
  profile.api.setEndOfFile = NoEnd;
  EXPECT_FALSE(profile.Store(file, "[S]\r\n"));
  profile.api = {};
  profile.api.closeHandle = FailedClose;
  EXPECT_FALSE(profile.Store(file, "[S]\r\n"));
}

}  // namespace
