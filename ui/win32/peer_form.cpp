// The form's peer: its top-level window made with the tree of its controls
// and placed, its moves, and its window procedure (dialog keys, closing,
// the default button, activation).
#include "ui/win32/node.h"

namespace ui::win32 {

namespace {

struct FormPeer : Node {
  Form& form() { return static_cast<Form&>(*control); }

  void Push(Prop what) override {
    switch (what) {
      case Prop::Visible: break;  // forms are shown and hidden by the host
      case Prop::Bounds:
        SetWindowPos(hwnd, nullptr, control->Left(), control->Top(), 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        break;
      default: Node::Push(what);
    }
  }
};

Node* DefaultButton(Node& n) {
  if (n.IsDefaultButton()) return &n;
  for (auto& ch : n.children)
    if (Node* b = DefaultButton(*ch)) return b;
  return nullptr;
}

}  // namespace

std::unique_ptr<Node> MakeFormWindow(Renderer& r, Application& app, Form& form) {
  HINSTANCE inst = GetModuleHandleW(nullptr);
  auto node = std::make_unique<FormPeer>();
  node->renderer = &r;
  node->app = &app;
  node->control = &form;
  DWORD style = WS_CLIPCHILDREN, ex = WS_EX_CONTROLPARENT;
  switch (form.Border) {
    case BorderStyle::Sizeable: style |= WS_OVERLAPPED | WS_CAPTION | WS_THICKFRAME; break;
    case BorderStyle::Single: style |= WS_OVERLAPPED | WS_CAPTION | WS_BORDER; break;
    case BorderStyle::Dialog: style |= WS_OVERLAPPED | WS_CAPTION; ex |= WS_EX_DLGMODALFRAME; break;
    case BorderStyle::None: style |= WS_POPUP; break;
  }
  if (form.Border != BorderStyle::None && (form.BorderIcons & biSystemMenu)) style |= WS_SYSMENU;
  if (form.Border != BorderStyle::Dialog && form.Border != BorderStyle::None) {
    if (form.BorderIcons & biMinimize) style |= WS_MINIMIZEBOX;
    if (form.BorderIcons & biMaximize) style |= WS_MAXIMIZEBOX;
  }
  RECT rect{0, 0, form.ClientWidth(), form.ClientHeight()};
  AdjustWindowRectEx(&rect, style, FALSE, ex);
  HWND owner = nullptr;
  if (&form != app.MainForm()) {
    HWND active = GetActiveWindow();
    owner = active ? active : reinterpret_cast<HWND>(r.WindowHandle(app.MainForm()));
  }
  node->hwnd = CreateWindowExW(ex, kFormClass, Wide(form.Caption()).c_str(), style, form.Left(), form.Top(),
                               rect.right - rect.left, rect.bottom - rect.top, owner, nullptr, inst, nullptr);
  Attach(*node);
  Name(*node);
  form.SetPeer(node.get());
  for (auto& child : form.Children()) Build(&r, app, *node, *child, inst);
  ConnectBuddies(*node);
  ApplyFont(*node);
  // Placement with the real frame: centre again now that the size is known.
  ++node->fromWindow;
  form.SetBounds({form.Left(), form.Top(), rect.right - rect.left, rect.bottom - rect.top});
  --node->fromWindow;
  if (form.Position == FormPosition::ScreenCenter) form.CenterOnScreen();
  if (form.Position == FormPosition::OwnerFormCenter) {
    const Form* other = form.CenterOn ? form.CenterOn : app.MainForm();
    if (other && other != &form) form.CenterOnForm(*other); else form.CenterOnScreen();
  }
  return node;
}

LRESULT CALLBACK FormProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  Node* n = NodeOf(w);
  if (!n) return DefWindowProcW(w, m, wp, lp);
  auto& form = static_cast<Form&>(*n->control);
  return Guarded(*n, [&]() -> LRESULT {
    LRESULT result = 0;
    if (m == WM_COMMAND && lp == 0 && (LOWORD(wp) == IDOK || LOWORD(wp) == IDCANCEL)) {
      // Return or Escape from the dialog keys, when no button has the focus.
      if (LOWORD(wp) == IDOK) User(*n, [&] { form.UserPressReturn(); });
      else User(*n, [&] { form.UserPressEscape(); });
      return 0;
    }
    if (m == WM_COMMAND && LOWORD(wp) == IDCANCEL) {
      User(*n, [&] { form.UserPressEscape(); });
      return 0;
    }
    if (ChildMessage(m, wp, lp, result)) return result;
    switch (m) {
      case DM_GETDEFID:
        if (Node* b = DefaultButton(*n)) return MAKELRESULT(b->id, DC_HASDEFID);
        return 0;
      case WM_CLOSE:
        User(*n, [&] { form.Close(); });
        return 0;
      case WM_EXITSIZEMOVE: {
        RECT r;
        GetWindowRect(w, &r);
        ++n->fromWindow;
        form.SetBounds({r.left, r.top, r.right - r.left, r.bottom - r.top});
        --n->fromWindow;
        return 0;
      }
      case WM_ERASEBKGND: {
        RECT r;
        GetClientRect(w, &r);
        FillRect(reinterpret_cast<HDC>(wp), &r, n->Brush());
        return 1;
      }
      case WM_SETCURSOR:
        if (LOWORD(lp) == HTCLIENT && reinterpret_cast<HWND>(wp) == w && SetHandCursor(*n)) return TRUE;
        break;
      case WM_ACTIVATE:
        if (LOWORD(wp) != WA_INACTIVE && form.OnActivate) User(*n, [&] { form.OnActivate(form); });
        break;
      case WM_NCDESTROY: Detach(*n); break;
    }
    return DefWindowProcW(w, m, wp, lp);
  });
}

}  // namespace ui::win32
