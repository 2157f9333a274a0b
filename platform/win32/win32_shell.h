// The real shell: programs started as WinExec does (through CreateProcessW, so
// that paths outside the ANSI code page work), ShellExecuteW, SHChangeNotify,
// and shell links through the shell-link object's wide interfaces. The
// shell's library and COM's are loaded at their first use, and COM is
// started on the calling thread at the first link.
#pragma once
#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>

#include "platform/shell.h"
#include "platform/win32/win32_on_demand.h"

namespace port {

// What Open answers when the shell's library or its entry cannot be had: a
// failure, as ShellExecute's own SE_ERR_DLLNOTFOUND.
constexpr uintptr_t kOpenWithoutShell = 32;

class Win32Shell : public Shell {
 public:
  // Every system call goes through this table, so a test can make one fail.
  // The entries from the shell's and COM's libraries are null until their
  // first call finds them through `libraries` (or a test puts its own).
  struct Api {
    decltype(&::CreateProcessW) createProcess = ::CreateProcessW;
    decltype(&::CloseHandle) closeHandle = ::CloseHandle;
    decltype(&::ShellExecuteW) shellExecute = nullptr;
    decltype(&::SHChangeNotify) changeNotify = nullptr;
    decltype(&::CoInitialize) comInitialize = nullptr;
    decltype(&::CoUninitialize) comUninitialize = nullptr;
    decltype(&::CoCreateInstance) createInstance = nullptr;
  };
  Api api;
  OnDemandLibraries libraries;

  Win32Shell() = default;
  Win32Shell(const Win32Shell&) = delete;
  Win32Shell& operator=(const Win32Shell&) = delete;
  ~Win32Shell() override;

  uint32_t Exec(const std::string& commandLine, int show) override;
  uintptr_t Open(uintptr_t window, const std::string& verb, const std::string& file,
                 const std::string& parameters, const std::string& directory, int show) override;
  void ChangeNotify(int32_t event, uint32_t flags) override;
  LinkResult CreateShellLink(const std::string& target, const std::string& workingFolder,
                             const std::string& linkFile) override;
  std::optional<Link> ReadShellLink(const std::string& linkFile) override;

 private:
  struct LinkObject;
  ComOnThread com_;
};

}  // namespace port
