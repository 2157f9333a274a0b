// The real message box and common dialogs (wide-char Win32). The dialogs'
// library, the shell's and COM's are loaded at the first dialog that needs
// them; one that cannot be had answers as a cancelled dialog.
#pragma once
#include <windows.h>
#include <commdlg.h>
#include <shlobj.h>
#undef MessageBox
#undef ChooseColor

#include "platform/dialogs.h"
#include "platform/win32/win32_on_demand.h"

namespace port {

class Win32Dialogs : public Dialogs {
 public:
  // Every system call goes through this table, so a test can make one fail.
  // The entries from the dialogs', the shell's and COM's libraries are null
  // until their first call finds them through `libraries` (or a test puts
  // its own).
  struct Api {
    decltype(&::MessageBoxW) messageBox = ::MessageBoxW;
    decltype(&::GetFileAttributesW) getAttributes = ::GetFileAttributesW;
    decltype(&::SendMessageW) sendMessage = ::SendMessageW;
    decltype(&::GetOpenFileNameW) openFileName = nullptr;
    decltype(&::GetSaveFileNameW) saveFileName = nullptr;
    decltype(&::ChooseColorW) chooseColor = nullptr;
    decltype(&::CoInitialize) comInitialize = nullptr;
    decltype(&::CoUninitialize) comUninitialize = nullptr;
    decltype(&::SHBrowseForFolderW) browseForFolder = nullptr;
    decltype(&::SHGetPathFromIDListW) pathFromItem = nullptr;
    decltype(&::CoTaskMemFree) freeTaskMemory = nullptr;
  };
  Api api;
  OnDemandLibraries libraries;

  Win32Dialogs() = default;
  Win32Dialogs(const Win32Dialogs&) = delete;
  Win32Dialogs& operator=(const Win32Dialogs&) = delete;
  ~Win32Dialogs() override;

  MbResult MessageBox(uintptr_t owner, const std::string& text, const std::string& caption, MbIcon icon,
                      MbButtons buttons) override;
  std::optional<std::string> OpenFile(uintptr_t owner, const FileDialogOptions& options) override;
  std::optional<std::string> SaveFile(uintptr_t owner, const FileDialogOptions& options) override;
  std::optional<std::string> OpenPicture(uintptr_t owner, const FileDialogOptions& options) override;
  std::optional<uint32_t> ChooseColor(uintptr_t owner, uint32_t initial) override;
  std::optional<std::string> BrowseFolder(uintptr_t owner, const std::string& title,
                                          const std::string& initial) override;

 private:
  std::optional<std::string> RunFileDialog(bool save, uintptr_t owner, const FileDialogOptions& options);
  ComOnThread com_;
};

// "Text | *.ext | Other | *.*" as the common dialogs want it: pairs
// separated by NULs, the blanks around each "|" dropped.
std::u16string FilterForDialog(const std::string& filter);

}  // namespace port
