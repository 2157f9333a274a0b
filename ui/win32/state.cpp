// Making a control's window and pushing the model's state into it: the
// changes every kind shares (caption, enabled, visible, place, font, colour,
// children, hint); each kind's own state is pushed by its peer.
#include "ui/win32/node.h"

namespace ui::win32 {

void CreateWindowFor(Node& n, HINSTANCE inst) {
  Control& c = *n.control;
  WindowSpec spec = n.Spec();
  RECT r = n.Placement();
  int height = r.bottom - r.top + spec.extraHeight;
  // Under a parent that is not shown yet, a control that shows is made shown:
  // one step less for each window of a new form.
  if (n.ShownInModel() && !IsWindowVisible(n.parent->hwnd)) spec.style |= WS_VISIBLE;
  std::wstring text = spec.caption ? Wide(c.Caption()) : std::wstring();
  n.hwnd = CreateWindowExW(spec.ex, spec.cls, text.c_str(), spec.style, r.left, r.top, r.right - r.left, height,
                           n.parent->hwnd, reinterpret_cast<HMENU>(static_cast<uintptr_t>(n.id)), inst, nullptr);
  if (!n.hwnd) return;
  Attach(n);
  if (spec.cls != kPanelClass && spec.cls != kImageClass)
    n.oldProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(n.hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SubclassProc)));
  c.SetPeer(&n);
  ++n.pushing;
  n.Made();
  --n.pushing;
  PushState(n);
  Name(n);
}

// Puts the whole state of the model into the window (after creation).
void PushState(Node& n) {
  for (Prop p : {Prop::Range, Prop::Items, Prop::Text, Prop::Position, Prop::ItemIndex, Prop::Checked, Prop::Enabled, Prop::Hint})
    n.Changed(*n.control, p);
  bool shown = n.ShownInModel();
  if (shown != ((GetWindowLongPtrW(n.hwnd, GWL_STYLE) & WS_VISIBLE) != 0)) ShowWindow(n.hwnd, shown ? SW_SHOWNA : SW_HIDE);
}

void Renderer::Node::Changed(Control& c, Prop what) {
  if (unmade && what == Prop::Visible && c.Visible() && parent && parent->hwnd) {
    MakeWindow(*this);  // with the model's whole state
    return;
  }
  if (!hwnd || fromWindow) return;  // the window shows it already
  ++pushing;
  Push(what);
  --pushing;
}

void Renderer::Node::RowsChanged(Control& c, Prop what, RowChange change) {
  (void)c;
  if (!hwnd || fromWindow) return;  // made later with every row; or the window shows it already
  ++pushing;
  PushRows(what, change);
  --pushing;
}

void Renderer::Node::Push(Prop what) {
  Control& c = *control;
  switch (what) {
    case Prop::Caption:
      SetWindowTextW(hwnd, Wide(c.Caption()).c_str());
      FitCaption(*this);
      InvalidateRect(hwnd, nullptr, TRUE);
      break;
    case Prop::Enabled:
      if (!IsWindowEnabled(hwnd) == !c.Enabled()) break;  // as it is: nothing to tell the window system
      EnableWindow(hwnd, c.Enabled());
      InvalidateRect(hwnd, nullptr, TRUE);
      break;
    case Prop::Visible: ShowWindow(hwnd, ShownInModel() ? SW_SHOWNA : SW_HIDE); break;
    case Prop::Bounds: {
      RECT r = Placement();
      // Group boxes paint no inside of their own: a control moved out from
      // under one (a wizard's page change) would leave its picture there.
      // Both the place it left and the one it took are drawn anew.
      HWND parentWindow = GetParent(hwnd);
      RECT before{};
      GetWindowRect(hwnd, &before);
      MapWindowPoints(HWND_DESKTOP, parentWindow, reinterpret_cast<POINT*>(&before), 2);
      MoveWindow(hwnd, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
      FitCaption(*this);
      RedrawWindow(parentWindow, &before, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
      RedrawWindow(parentWindow, &r, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
      break;
    }
    case Prop::Font: ApplyFont(*this); break;
    case Prop::Color:
    case Prop::Picture: InvalidateRect(hwnd, nullptr, TRUE); break;
    case Prop::Children:
      if (deferred) break;  // built with the sheet
      for (auto& child : c.Children())
        if (!FindNode(child.get())) ApplyFont(Build(renderer, *app, *this, *child, GetModuleHandleW(nullptr)));
      break;
    case Prop::Hint: SyncTip(*this); break;
    default: break;  // a state of a kind of its own: its peer pushes it
  }
}

}  // namespace ui::win32
