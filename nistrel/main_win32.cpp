// nistrel.exe: the installer on the real ports.
#include <windows.h>

#include <cstdlib>
#include <string>

#include "nistrel/program.h"
#include "platform/text.h"
#include "platform/win32/win32_ports.h"
#include "ui/win32/renderer.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  // (The shell port starts COM for the shell-link object at the first link.)
  port::Win32Ports real;

  // The arguments as the C runtime split them at start (the shell's splitter
  // would load the shell's library for this alone).
  std::string first;
  if (__argc > 1 && __wargv) first = port::Utf16ToUtf8(reinterpret_cast<const char16_t*>(__wargv[1]));
  ui::Application app(real.ports);
  ui::win32::Renderer renderer(app);
  return RunNistrel(app, first);
}
