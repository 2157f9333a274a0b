// Captions that must fit (grown, wrapped or cut at a word, by the rule of
// each kind's peer) and the tooltips of hints and cut captions.
#include "ui/win32/node.h"

#include <algorithm>

namespace ui::win32 {

namespace {

// The text's size in the control's font: on one line, or wrapped at width.
SIZE MeasureText(Node& n, const std::wstring& text, int wrapWidth, bool noPrefix) {
  static HDC dc = CreateCompatibleDC(nullptr);  // the screen's metrics, without a window's DC
  HGDIOBJ old = SelectObject(dc, n.font);
  RECT r{0, 0, std::max(wrapWidth, 1), 0};
  UINT flags = DT_CALCRECT | (wrapWidth > 0 ? DT_WORDBREAK : DT_SINGLELINE) | (noPrefix ? DT_NOPREFIX : 0);
  DrawTextW(dc, text.c_str(), -1, &r, flags);
  SelectObject(dc, old);
  return {r.right - r.left, r.bottom - r.top};
}

// How far right the control may grow: to the next control at its height, or
// to its parent's inner edge.
int RoomRight(Node& n, const RECT& r) {
  RECT pc;
  GetClientRect(n.parent->hwnd, &pc);
  std::optional<CaptionFit> around = n.parent->Fit();
  int limit = pc.right - (around && around->frame ? 8 : 4);
  for (auto& s : n.parent->children) {
    if (s.get() == &n) continue;
    RECT sr = s->Placement();
    if (sr.top < r.bottom && sr.bottom > r.top && sr.left > r.left) limit = std::min(limit, static_cast<int>(sr.left) - 4);
  }
  return std::max(limit, static_cast<int>(r.right));
}

// Whether a caption may be cut before text[at]: at a blank, or beside a
// character of the Japanese (and other East Asian) scripts, never inside a
// character that takes two UTF-16 units.
bool BreaksBefore(const std::wstring& text, size_t at) {
  auto wide = [](wchar_t c) { return c >= 0x2E80 && !(c >= 0xD800 && c <= 0xDFFF) && !(c >= 0xFE00 && c <= 0xFE0F); };
  wchar_t before = text[at - 1], here = text[at];
  if (here >= 0xDC00 && here <= 0xDFFF) return false;
  return here == L' ' || wide(before) || wide(here) || (before >= 0xDC00 && before <= 0xDFFF);
}

}  // namespace

// Makes the caption visible whole: as it stands; else the control grows to
// the right where there is room; else the text wraps within its height; else
// the control keeps its size, shows the words that fit (Japanese: the
// characters) and its tooltip the whole text. A word is never cut.
void FitCaption(Node& n) {
  if (!n.hwnd || !n.font || !n.parent) return;
  std::optional<CaptionFit> rule = n.Fit();
  if (!rule) return;
  Control& c = *n.control;
  RECT r = n.Placement();
  int width = r.right - r.left, height = r.bottom - r.top;
  std::wstring text = Wide(c.Caption());
  const int extra = rule->extra, inner = height - rule->inset;
  const bool group = rule->frame, byItself = rule->wrapsByItself, canWrap = rule->canWrap;
  auto fits = [&](const std::wstring& t, int w, bool wrap) {
    if (t.empty()) return true;
    SIZE sz = MeasureText(n, t, wrap ? w - extra : 0, rule->noPrefix);
    return sz.cx + extra <= w && (group || sz.cy <= inner);
  };

  bool wrap = byItself, cut = false;
  std::wstring shown = text;
  if (!fits(text, width, byItself)) {
    int room = RoomRight(n, r) - r.left;
    int line = static_cast<int>(MeasureText(n, text, 0, rule->noPrefix).cx) + extra;
    if (fits(text, std::min(room, line), byItself)) {
      width = std::min(room, line);
    } else if (fits(text, room, byItself)) {
      width = room;
    } else if (canWrap && fits(text, width, true)) {
      wrap = true;
    } else if (canWrap && fits(text, room, true)) {
      wrap = true;
      width = room;
    } else {
      // The words that fit, and an ellipsis. Japanese has no blanks between
      // its words: it breaks between any two of its characters.
      cut = true;
      shown = L"...";
      for (size_t at = 1; at < text.size(); ++at) {
        if (!BreaksBefore(text, at)) continue;
        std::wstring head = text.substr(0, at);
        while (!head.empty() && head.back() == L' ') head.pop_back();
        if (head.empty()) continue;
        if (!fits(head + L"...", width, byItself)) break;
        shown = head + L"...";
      }
    }
  }

  ++n.pushing;
  LONG_PTR style = GetWindowLongPtrW(n.hwnd, GWL_STYLE), want = n.WrapStyle(style, wrap);
  if (want != style) SetWindowLongPtrW(n.hwnd, GWL_STYLE, want);
  if (WindowText(n.hwnd) != Narrow(shown)) SetWindowTextW(n.hwnd, shown.c_str());
  RECT now;
  GetWindowRect(n.hwnd, &now);
  if (now.right - now.left != width || now.bottom - now.top != height || want != style)
    SetWindowPos(n.hwnd, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  --n.pushing;
  if (cut) SetPropW(n.hwnd, kCutProp, reinterpret_cast<HANDLE>(1));
  else if (n.cut) RemovePropW(n.hwnd, kCutProp);
  if (cut != n.cut || cut || n.tipShown) {
    n.cut = cut;
    SyncTip(n);
  }
}

// The tooltip of a control: its hint where it shows hints, else the whole
// caption where the caption is cut. Two tools: the control's window, and its
// rectangle in the parent (a disabled window's mouse goes to its parent).
void SyncTip(Node& n) {
  Control& c = *n.control;
  if (!n.hwnd || !n.parent) return;
  std::wstring text = c.ShowHint() && !c.Hint().empty() ? Wide(c.Hint()) : n.cut ? Wide(c.Caption()) : std::wstring();
  Node& root = RootOf(n);
  if (text.empty() && !n.tipShown) return;
  if (!root.tip) {
    root.tip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, root.hwnd, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
    if (!root.tip) return;
    SendMessageW(root.tip, TTM_SETMAXTIPWIDTH, 0, 480);
  }
  TTTOOLINFOW byWindow{}, byRect{};
  byWindow.cbSize = byRect.cbSize = sizeof(TTTOOLINFOW);
  byWindow.hwnd = byRect.hwnd = n.parent->hwnd;
  byWindow.uFlags = TTF_IDISHWND;
  byWindow.uId = reinterpret_cast<UINT_PTR>(n.hwnd);
  byRect.uId = n.id;
  if (n.tipShown) {
    SendMessageW(root.tip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&byWindow));
    SendMessageW(root.tip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&byRect));
    n.tipShown = false;
  }
  if (text.empty()) return;
  GetWindowRect(n.hwnd, &byRect.rect);
  MapWindowPoints(nullptr, n.parent->hwnd, reinterpret_cast<POINT*>(&byRect.rect), 2);
  byWindow.lpszText = byRect.lpszText = text.data();
  SendMessageW(root.tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&byWindow));
  SendMessageW(root.tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&byRect));
  n.tipShown = true;
}

}  // namespace ui::win32
