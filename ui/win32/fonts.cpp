// Fonts: one shared font for each description, told to the GUI driver, and
// set on a window and its children (whose captions are fitted anew).
#include "ui/win32/node.h"

#include <map>

namespace ui::win32 {

namespace {

HFONT MakeFont(const Font& f) {
  LOGFONTW lf{};
  lf.lfHeight = f.height;
  lf.lfWeight = f.bold ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = f.italic;
  lf.lfUnderline = f.underline;
  lf.lfCharSet = static_cast<BYTE>(f.charset);
  lf.lfQuality = DEFAULT_QUALITY;
  std::wstring name = Wide(f.name);
  wcsncpy(lf.lfFaceName, name.c_str(), LF_FACESIZE - 1);
  return CreateFontIndirectW(&lf);
}

// The fonts in use, one for each description, with the atom that tells the
// GUI driver the description. A window program uses a handful of fonts: they
// are kept while it runs.
struct SharedFont {
  HFONT font = nullptr;
  ATOM atom = 0;
};

const SharedFont& FontFor(const Font& f) {
  static std::map<std::string, SharedFont> fonts;
  std::string described = std::to_string(f.height) + "|" + (f.bold ? "700" : "400") + "|" + (f.italic ? "1" : "0") + "|" +
                          std::to_string(f.charset) + "|" + f.name;
  std::string key = described + (f.underline ? "|u" : "");
  auto it = fonts.find(key);
  if (it == fonts.end())
    it = fonts.emplace(key, SharedFont{MakeFont(f), GlobalAddAtomW(Wide(described).c_str())}).first;
  return it->second;
}

}  // namespace

void ApplyFont(Node& n) {
  if (!n.hwnd) return;  // made later, in the font of then
  const SharedFont& f = FontFor(n.control->EffectiveFont());
  if (n.font != f.font) {
    SendMessageW(n.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(f.font), IsWindowVisible(n.hwnd));
    n.font = f.font;
    SetPropW(n.hwnd, kFontProp, reinterpret_cast<HANDLE>(static_cast<uintptr_t>(f.atom)));
  }
  FitCaption(n);
  for (auto& ch : n.children) ApplyFont(*ch);
}

}  // namespace ui::win32
