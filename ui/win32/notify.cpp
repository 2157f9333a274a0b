// Notifications: the messages a container receives about its children
// (commands, notifications, scrolls, colours, deferred work), each handed to
// the child's peer, which turns it into the model's user event.
#include "ui/win32/node.h"

namespace ui::win32 {

bool ChildMessage(UINT m, WPARAM wp, LPARAM lp, LRESULT& result) {
  auto child = [](HWND ch) -> Node* { return ch ? NodeOf(ch) : nullptr; };
  switch (m) {
    case WM_COMMAND:
      if (Node* n = child(reinterpret_cast<HWND>(lp))) {
        result = 0;
        if (n->pushing) return true;  // an echo of the model's own change
        return n->Command(HIWORD(wp));
      }
      return false;
    case WM_NOTIFY: {
      auto* h = reinterpret_cast<NMHDR*>(lp);
      if (Node* n = child(h->hwndFrom)) {
        result = 0;
        return n->Notified(*h, result);
      }
      return false;
    }
    case WM_HSCROLL:
    case WM_VSCROLL:
      if (Node* n = child(reinterpret_cast<HWND>(lp)); n && n->Scrolled()) {
        result = 0;
        return true;
      }
      return false;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
      if (Node* n = child(reinterpret_cast<HWND>(lp))) {
        HDC dc = reinterpret_cast<HDC>(wp);
        const Font& f = n->control->EffectiveFont();
        bool disabled = !n->control->Enabled() && n->GreyedWhenDisabled();
        SetTextColor(dc, disabled ? GetSysColor(COLOR_GRAYTEXT) : ToColorRef(f.color));
        SetBkColor(dc, ToColorRef(n->control->GetColor()));
        result = reinterpret_cast<LRESULT>(n->Brush());
        return true;
      }
      return false;
    case kDeferredMessage:
      if (Node* n = child(reinterpret_cast<HWND>(lp)); n && n->deferPending) {
        n->deferPending = false;
        n->Deferred();
      }
      result = 0;
      return true;
    default: return false;
  }
}

}  // namespace ui::win32
