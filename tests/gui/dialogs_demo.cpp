// A window that opens the folder dialog and the colour dialog as the
// programs do, for the GUI tests: the label shows what each answered
// ("cancelled" when nothing). Argument: the folder the folder dialog starts in.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "platform/text.h"
#include "platform/win32/win32_ports.h"
#include "ui/dialogs.h"
#include "ui/win32/renderer.h"

class TfoDialogsTest : public ui::Form {
 public:
  TfoDialogsTest(ui::Application& app, std::string initial) : ui::Form(app, "foDialogsTest"), initial_(std::move(initial)) {
    SetCaption("Dialogs Test");
    Border = ui::BorderStyle::Single;
    BorderIcons = ui::biSystemMenu;
    SetClientSize(400, 80);
    Position = ui::FormPosition::ScreenCenter;
    auto& browse = Add<ui::Button>("buBrowse", {8, 8, 90, 25}, "Folder", "Folder");
    browse.OnClick = [this](ui::Control&) { laResult->SetCaption(Answer(ui::BrowseForFolder("Pick a folder", initial_))); };
    auto& colour = Add<ui::Button>("buColor", {106, 8, 90, 25}, "Colour", "Colour");
    colour.OnClick = [this](ui::Control&) {
      ui::ColorDialog dialog;
      dialog.Color = 0x336699;
      if (!dialog.Execute()) return laResult->SetCaption(Answer(""));
      char hex[16];
      std::snprintf(hex, sizeof hex, "%06X", static_cast<unsigned>(dialog.Color));
      laResult->SetCaption(hex);
    };
    laResult = &Add<ui::Label>("laResult", {8, 44, 380, 17});
  }
  ui::Label* laResult;

 private:
  static std::string Answer(const std::string& s) { return s.empty() ? "cancelled" : s; }
  std::string initial_;
};

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  port::Win32Ports real;
  std::string initial;
  if (__argc > 1 && __wargv) initial = port::Utf16ToUtf8(reinterpret_cast<const char16_t*>(__wargv[1]));
  ui::Application app(real.ports);
  ui::win32::Renderer renderer(app);
  app.CreateForm<TfoDialogsTest>(initial);
  app.Run();
  return 0;
}
