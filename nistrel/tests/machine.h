// A Windows XP machine on the memory ports for the installer's tests: an
// administrator's profile folders, the distribution unpacked in C:\setup
// with its list as the distribution ships it, and what a test reads back.
#pragma once
#include <optional>
#include <string>

#include "platform/memory/memory_dialogs.h"
#include "platform/memory/memory_files.h"
#include "platform/memory/memory_icons.h"
#include "platform/memory/memory_library.h"
#include "platform/memory/memory_profile.h"
#include "platform/memory/memory_registry.h"
#include "platform/memory/memory_shell.h"
#include "platform/memory/memory_system.h"
#include "platform/ports.h"

namespace nistrel_test {

inline const char kSetup[] = "C:\\setup";
inline const char kInstall[] = "C:\\Program Files\\Tolvane";
inline const char kPrograms[] = "C:\\Documents and Settings\\Admin\\Start Menu\\Programs";
inline const char kDesktop[] = "C:\\Documents and Settings\\Admin\\Desktop";
inline const char kEntry[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\TOLVANE";
inline const char kSuite[] = "Software\\Tazet\\Tolvane";

// The suite's list in the shape of the real one, smaller.
inline const char kList[] =
    "[Tolvane]\r\nJA=トルヴァネ\r\nEN=Kelvorin\r\nFile1=tolvane.exe\r\nFile2=tamrel.exe\r\n"
    "[pavrel]\r\nJA=パヴレル\r\nEN=Vennick\r\nFile1=pavrel.exe\r\n"
    "[Mortavel]\r\nJA=モルタヴェル\r\nEN=Morlisk\r\n"
    "[Quenlish]\r\nJA=クエンリッシュ\r\nEN=Quendrop\r\n"
    "[Brisken]\r\nJA=ブリスケン\r\nEN=Brisken\r\nFile1=brisken.exe\r\n"
    "[Common]\r\nJA=旧版の説明\r\nEN=Old readme\r\nFile1=readme_old.txt\r\n"
    "[Common_JA]\r\nJA=トルヴァネ セットアップ\r\nFile1=nistrel.exe\r\nFile2=nistrel.ini\r\nFile3=licence_ja.txt\r\n"
    "[Common_EN]\r\nEN=Kelvorin Setup\r\nFile1=nistrel.exe\r\nFile2=nistrel.ini\r\nFile3=licence_en.txt\r\n"
    "[DeleteFile]\r\nFile1=obsolete.dll\r\n";

// A list's text as the distribution ships it: UTF-16LE after its byte-order mark.
std::string Shipped(const std::string& text);
// The list without a piece of its text (which must be there).
std::string Without(std::string list, const std::string& text);
// The list with one more line at the top of a section.
std::string WithLine(std::string list, const std::string& section, const std::string& line);
// 3,000 bytes of a program where the list should be.
std::string AProgram();

class Machine {
 public:
  Machine();
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  // A distribution folder with the list (its bytes as given) and every file it names.
  void PutSetup(const std::string& folder, const std::string& listBytes);
  // Another list in the folder, shipped as the distribution ships it.
  void PutList(const std::string& folder, const std::string& text);
  void English();
  void Japanese();

  void SetReg(port::Root root, const std::string& key, const std::string& name, const std::string& value);
  std::optional<port::RegValue> GetValue(port::Root root, const std::string& key, const std::string& name);
  std::optional<std::string> GetReg(port::Root root, const std::string& key, const std::string& name);
  bool KeyExists(port::Root root, const std::string& key);
  std::string LinkTarget(const std::string& link);
  // A shortcut in the suite's Japanese Start-menu folder.
  static std::string Menu(const std::string& name);

  port::MemoryRegistry registry_;
  port::MemorySystem system_;
  port::MemoryLibrary library_;
  port::MemoryIcons icons_;
  port::MemoryDialogs dialogs_;
  port::MemoryShell shell_;
  port::MemoryFiles files_;
  port::MemoryProfile profile_{files_};
  port::Ports ports_;
};

}  // namespace nistrel_test
