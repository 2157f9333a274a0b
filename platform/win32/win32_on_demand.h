// System libraries that only some commands need (the common dialogs, COM,
// the shell), loaded from the system folder at their first use and kept
// until the program ends, so that a start-up maps none of them; and COM on
// the thread of a port that needs it, started at that first use.
#pragma once
#include <windows.h>
#include <objbase.h>

#include <string>
#include <utility>
#include <vector>

namespace port {

inline constexpr wchar_t kDialogsLibrary[] = L"comdlg32.dll";
inline constexpr wchar_t kComLibrary[] = L"ole32.dll";
inline constexpr wchar_t kShellLibrary[] = L"shell32.dll";

class OnDemandLibraries {
 public:
  // Every system call goes through this table, so a test can make one fail.
  struct Api {
    decltype(&::GetSystemDirectoryW) systemFolder = ::GetSystemDirectoryW;
    decltype(&::LoadLibraryW) load = ::LoadLibraryW;
    decltype(&::GetProcAddress) find = ::GetProcAddress;
  };
  Api api;

  // Puts the entry `name` of the system library `dll` in `slot`, unless the
  // slot holds a function already (found before, or a test's own). False
  // when the library cannot be loaded or lacks the entry; the next call
  // tries again.
  template <typename Function>
  bool Bind(Function& slot, const wchar_t* dll, const char* name) {
    // Through void (*)(), the one function type every other converts to.
    if (!slot) slot = reinterpret_cast<Function>(reinterpret_cast<void (*)()>(Find(dll, name)));
    return slot != nullptr;
  }

 private:
  FARPROC Find(const wchar_t* dll, const char* name);
  std::vector<std::pair<std::wstring, HMODULE>> loaded_;  // each library once, never freed
};

// COM on the thread of one port: started (CoInitialize) at the port's first
// need, ended with the port when it was started there. A thread whose COM
// runs in another mode already keeps it.
class ComOnThread {
 public:
  using Initialize = decltype(&::CoInitialize);
  using Uninitialize = decltype(&::CoUninitialize);
  void Start(OnDemandLibraries& libraries, Initialize& initialize);
  void End(OnDemandLibraries& libraries, Uninitialize& uninitialize);

 private:
  bool tried_ = false, started_ = false;
};

}  // namespace port
