// The host: the application's forms shown, hidden and destroyed, the message
// loop and the modal loop, and what the application asks of the screen.
#include "ui/win32/node.h"

namespace ui::win32 {

Renderer::Renderer(Application& app) : app_(app) {
  RegisterClasses(GetModuleHandleW(nullptr));
  app_.SetHost(this);
}

Renderer::~Renderer() {
  for (auto& [form, node] : roots_)
    if (node->hwnd) DestroyWindow(node->hwnd);
  roots_.clear();
  if (app_.GetHost() == this) app_.SetHost(nullptr);
}

void Renderer::FormShown(Form& form) {
  auto it = roots_.find(&form);
  if (it == roots_.end()) it = roots_.emplace(&form, MakeFormWindow(*this, app_, form)).first;
  Node& n = *it->second;
  ++n.pushing;
  SetWindowTextW(n.hwnd, Wide(form.Caption()).c_str());
  --n.pushing;
  ShowWindow(n.hwnd, SW_SHOW);
  UpdateWindow(n.hwnd);
}

void Renderer::FormHidden(Form& form) {
  auto it = roots_.find(&form);
  if (it == roots_.end() || !it->second->hwnd) return;
  ShowWindow(it->second->hwnd, SW_HIDE);
}

void Renderer::FormDestroyed(Form& form) {
  auto it = roots_.find(&form);
  if (it == roots_.end()) return;
  if (it->second->hwnd) DestroyWindow(it->second->hwnd);
  roots_.erase(it);
}

namespace {

void Pump(MSG& msg) {
  HWND root = msg.hwnd ? GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
  if (root && msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST)
    if (Node* n = NodeOf(root); n && n->tip) SendMessageW(n->tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&msg));
  if (root && NodeOf(root) && IsDialogMessageW(root, &msg)) return;
  TranslateMessage(&msg);
  DispatchMessageW(&msg);
}

}  // namespace

void Renderer::ModalLoop(Form& form) {
  HWND w = reinterpret_cast<HWND>(WindowHandle(&form));
  // Every other window of the program takes no input while the form is modal.
  std::vector<HWND> disabled;
  for (auto& [other, node] : roots_)
    if (other != &form && node->hwnd && IsWindowEnabled(node->hwnd)) {
      EnableWindow(node->hwnd, FALSE);
      disabled.push_back(node->hwnd);
    }
  SetActiveWindow(w);
  MSG msg;
  while (!app_.IsTerminated()) {
    bool done = false;
    app_.Dispatch(&form, [&] { done = form.ModalDone(); });
    if (done) break;
    // A message sent to a window (a click another program sends, the end of
    // the session) is handled inside the wait and may end the form: the form
    // is asked again after it, not only after the next posted message.
    if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      MsgWaitForMultipleObjectsEx(0, nullptr, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
      continue;
    }
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    Pump(msg);
  }
  for (HWND d : disabled) EnableWindow(d, TRUE);
}

void Renderer::ProcessMessages() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    Pump(msg);
  }
}

void Renderer::Run() {
  MSG msg;
  while (!app_.IsTerminated() && GetMessageW(&msg, nullptr, 0, 0) > 0) Pump(msg);
}

void Renderer::Terminated() { PostQuitMessage(0); }

uintptr_t Renderer::WindowHandle(const Form* form) {
  if (!form) return reinterpret_cast<uintptr_t>(GetActiveWindow());
  auto it = roots_.find(form);
  return it == roots_.end() ? 0 : reinterpret_cast<uintptr_t>(it->second->hwnd);
}

Rect Renderer::Screen() {
  RECT r{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &r, 0);
  return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

Rect Renderer::Desktop() {
  return {GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
          GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

void Renderer::Repaint(Control& control) {
  auto* n = dynamic_cast<Node*>(control.GetPeer());
  if (!n || !n->hwnd) return;
  // A transparent label shows its parent through it: the parent paints that part too.
  HWND parent = GetParent(n->hwnd);
  RECT r;
  GetWindowRect(n->hwnd, &r);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
  RedrawWindow(parent, &r, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void Renderer::Busy(bool busy) {
  SetCursor(LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(busy ? IDC_WAIT : IDC_ARROW)));
}

}  // namespace ui::win32
