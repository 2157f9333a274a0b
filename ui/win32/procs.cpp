// The window procedures of the controls (the system's classes, subclassed,
// and our own panel and image classes), their painting, and the classes.
#include "ui/win32/node.h"

namespace ui::win32 {

// A window without frame, edge or scroll bar has nothing to paint outside
// its client area: its WM_NCPAINT is answered without the default work.
bool NoFrame(HWND w) {
  constexpr LONG_PTR kFrame = WS_BORDER | WS_DLGFRAME | WS_THICKFRAME | WS_VSCROLL | WS_HSCROLL;
  constexpr LONG_PTR kEdge = WS_EX_CLIENTEDGE | WS_EX_STATICEDGE | WS_EX_WINDOWEDGE | WS_EX_DLGMODALFRAME;
  return !(GetWindowLongPtrW(w, GWL_STYLE) & kFrame) && !(GetWindowLongPtrW(w, GWL_EXSTYLE) & kEdge);
}

bool SetHandCursor(Node& n) {
  if (n.control->GetCursor() != Cursor::HandPoint) return false;
  SetCursor(LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_HAND)));
  return true;
}

void Renderer::Node::Paint(HDC dc, RECT client) { FillRect(dc, &client, Brush()); }

void Renderer::Node::Clicked() {
  User(*this, [this] { control->UserClick(); });
}

LRESULT CALLBACK SubclassProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  Node* n = NodeOf(w);
  if (!n) return DefWindowProcW(w, m, wp, lp);
  WNDPROC old = n->oldProc;
  return Guarded(*n, [&]() -> LRESULT {
    LRESULT result = 0;
    if (ChildMessage(m, wp, lp, result)) return result;
    if (n->Message(m, wp, lp, result)) return result;
    if (m == WM_SETCURSOR && reinterpret_cast<HWND>(wp) == w && LOWORD(lp) == HTCLIENT && SetHandCursor(*n)) return TRUE;
    if (m == WM_NCPAINT && n->Frameless() && NoFrame(w)) return 0;
    if (m == WM_NCDESTROY) {
      SetWindowLongPtrW(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(old));
      Detach(*n);
    }
    return CallWindowProcW(old, w, m, wp, lp);
  });
}

LRESULT CALLBACK ContainerProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  Node* n = NodeOf(w);
  if (!n) return DefWindowProcW(w, m, wp, lp);
  return Guarded(*n, [&]() -> LRESULT {
    LRESULT result = 0;
    if (ChildMessage(m, wp, lp, result)) return result;
    switch (m) {
      case WM_ERASEBKGND: return 1;
      case WM_NCPAINT:
        if (NoFrame(w)) return 0;
        break;
      case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(w, &ps);
        RECT r;
        GetClientRect(w, &r);
        n->Paint(dc, r);
        EndPaint(w, &ps);
        return 0;
      }
      case WM_SETCURSOR:
        if (LOWORD(lp) == HTCLIENT && SetHandCursor(*n)) return TRUE;
        break;
      case WM_LBUTTONUP: n->Clicked(); return 0;
      case WM_LBUTTONDBLCLK: return 0;
      case WM_NCDESTROY: Detach(*n); break;
    }
    return DefWindowProcW(w, m, wp, lp);
  });
}

void RegisterClasses(HINSTANCE inst) {
  static bool done = false;
  if (done) return;
  done = true;
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES | ICC_TAB_CLASSES | ICC_UPDOWN_CLASS | ICC_BAR_CLASSES |
                                           ICC_LISTVIEW_CLASSES | ICC_PROGRESS_CLASS | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&icc);
  WNDCLASSW wc{};
  wc.hInstance = inst;
  wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  wc.lpfnWndProc = FormProc;
  wc.lpszClassName = kFormClass;
  wc.hIcon = LoadIconW(inst, MAKEINTRESOURCEW(1));
  if (!wc.hIcon) wc.hIcon = LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_APPLICATION));
  RegisterClassW(&wc);
  wc.hIcon = nullptr;
  wc.lpfnWndProc = ContainerProc;
  wc.lpszClassName = kPanelClass;
  RegisterClassW(&wc);
  wc.lpszClassName = kImageClass;
  RegisterClassW(&wc);
}

}  // namespace ui::win32
