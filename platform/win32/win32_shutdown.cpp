#include "platform/win32/win32_shutdown.h"

#include <windows.h>

#include <cstdio>
#include <string>

namespace port {

bool Win32Shutdown::EnableShutdownPrivilege() {
  HANDLE token = nullptr;
  if (!api.openToken(api.currentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token)) return false;
  TOKEN_PRIVILEGES tp{};
  if (!api.lookupPrivilege(nullptr, L"SeShutdownPrivilege", &tp.Privileges[0].Luid)) {
    api.closeHandle(token);
    return false;
  }
  tp.PrivilegeCount = 1;
  tp.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
  api.adjustPrivileges(token, FALSE, &tp, 0, nullptr, nullptr);
  api.closeHandle(token);
  return true;
}

void Win32Shutdown::EndSession(uint32_t flags) {
  wchar_t record[MAX_PATH];
  DWORD n = api.getEnv(L"SUITE_SHUTDOWN_RECORD", record, MAX_PATH);
  if (n > 0 && n < MAX_PATH) {
    if (FILE* f = _wfopen(record, L"a")) {
      std::fputs(flags == kExitReboot ? "reboot\n" : flags == kExitLogoff ? "logoff\n" : "other\n", f);
      std::fclose(f);
    }
    return;
  }
  api.exitWindows(flags, 0);
}

}  // namespace port
