// The peers of edits and memos: their window styles, the text both ways,
// leaving the edit, and a click into it.
#include "ui/win32/node.h"

#include <algorithm>

namespace ui::win32 {

namespace {

struct EditPeer : Node {
  Edit& edit() { return static_cast<Edit&>(*control); }
  // The style of the kind's own window (a memo's lines and scroll bars). A
  // right-aligned edit is a single line that scrolls sideways, so that it
  // takes every character typed or pasted, however narrow it is (a
  // multi-line edit right-aligned cannot scroll sideways: it refuses what
  // does not fit).
  virtual DWORD KindStyle() { return ES_AUTOHSCROLL | (edit().RightAligned ? ES_RIGHT : 0); }
  WindowSpec Spec() override {
    Edit& e = edit();
    WindowSpec s;
    s.cls = WC_EDITW;
    s.ex = WS_EX_CLIENTEDGE;
    s.caption = false;  // the text is pushed as the model's
    s.style |= WS_TABSTOP | KindStyle();
    if (e.PasswordChar) s.style |= ES_PASSWORD;
    if (e.Case == CharCase::Upper) s.style |= ES_UPPERCASE;
    if (e.Case == CharCase::Lower) s.style |= ES_LOWERCASE;
    if (e.ReadOnly) s.style |= ES_READONLY;
    return s;
  }
  void Made() override {
    if (edit().PasswordChar) SendMessageW(hwnd, EM_SETPASSWORDCHAR, edit().PasswordChar, 0);
    if (edit().MaxLength) SendMessageW(hwnd, EM_SETLIMITTEXT, static_cast<WPARAM>(edit().MaxLength), 0);
  }
  void Push(Prop what) override {
    switch (what) {
      case Prop::Caption: break;  // an edit shows its text
      case Prop::Text:
        if (WindowText(hwnd) != edit().Text()) SetWindowTextW(hwnd, Wide(edit().Text()).c_str());
        break;
      default: Node::Push(what);
    }
  }
  bool Command(UINT code) override {
    if (code == EN_CHANGE) {
      std::string t = WindowText(hwnd);
      User(*this, [&] { edit().UserType(t); });
    } else if (code == EN_KILLFOCUS) {
      User(*this, [&] { edit().UserExit(); });
    }
    return true;
  }
  bool Message(UINT m, WPARAM wp, LPARAM lp, LRESULT& result) override {
    if (m == WM_PASTE) return Paste();
    if (m != WM_LBUTTONUP) return false;
    // A click into the edit, once the edit has taken it (placed the caret).
    HWND w = hwnd;
    result = CallWindowProcW(oldProc, w, m, wp, lp);
    if (Node* again = NodeOf(w)) User(*again, [again] { again->control->Click(); });
    return true;
  }
  bool GreyedWhenDisabled() const override { return false; }

  // A right-aligned edit (a number) takes a pasted text of several lines
  // whole: a one-line edit would take its first line alone, and a number the
  // user never saw whole would be taken. The model gets the whole text
  // whatever the window keeps of it.
  bool Paste() {
    if (!edit().RightAligned || !OpenClipboard(hwnd)) return false;
    std::wstring pasted;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT))
      if (auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
        pasted = chars;
        GlobalUnlock(data);
      }
    CloseClipboard();
    if (pasted.find_first_of(L"\r\n") == std::wstring::npos) return false;
    DWORD from = 0, to = 0;
    SendMessageW(hwnd, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    std::wstring now = Wide(WindowText(hwnd));
    std::wstring whole = now.substr(0, std::min<size_t>(from, now.size())) + pasted + now.substr(std::min<size_t>(to, now.size()));
    ++pushing;
    SetWindowTextW(hwnd, whole.c_str());
    SendMessageW(hwnd, EM_SETSEL, from + pasted.size(), from + pasted.size());
    --pushing;
    std::string text = Narrow(whole);
    User(*this, [&] { edit().UserType(text); });
    return true;
  }
};

struct MemoPeer : EditPeer {
  DWORD KindStyle() override {
    auto& m = static_cast<Memo&>(*control);
    return ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | (m.WordWrap ? 0 : ES_AUTOHSCROLL | WS_HSCROLL) |
           (m.ScrollBars ? WS_VSCROLL : 0);
  }
  bool GreyedWhenDisabled() const override { return true; }
};

}  // namespace

std::unique_ptr<Node> MakeEditPeer() { return std::make_unique<EditPeer>(); }
std::unique_ptr<Node> MakeMemoPeer() { return std::make_unique<MemoPeer>(); }

}  // namespace ui::win32
