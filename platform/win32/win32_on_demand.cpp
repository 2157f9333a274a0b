// Loading the dialogs', COM's and the shell's libraries at their first use,
// and COM on a port's thread.
#include "platform/win32/win32_on_demand.h"

namespace port {

FARPROC OnDemandLibraries::Find(const wchar_t* dll, const char* name) {
  HMODULE module = nullptr;
  for (const auto& [file, loaded] : loaded_)
    if (file == dll) module = loaded;
  if (!module) {
    // By its whole path in the system folder: never a file of that name
    // that lies beside the program or in the current folder.
    wchar_t folder[MAX_PATH];
    UINT n = api.systemFolder(folder, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return nullptr;
    module = api.load((std::wstring(folder, n) + L"\\" + dll).c_str());
    if (!module) return nullptr;
    loaded_.emplace_back(dll, module);
  }
  return api.find(module, name);
}

void ComOnThread::Start(OnDemandLibraries& libraries, Initialize& initialize) {
  if (tried_ || !libraries.Bind(initialize, kComLibrary, "CoInitialize")) return;
  tried_ = true;
  // S_FALSE (started before on this thread) counts once more, and is ended once more.
  started_ = SUCCEEDED(initialize(nullptr));
}

void ComOnThread::End(OnDemandLibraries& libraries, Uninitialize& uninitialize) {
  if (started_ && libraries.Bind(uninitialize, kComLibrary, "CoUninitialize")) uninitialize();
  started_ = false;
}

}  // namespace port
