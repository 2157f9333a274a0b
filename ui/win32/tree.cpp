// The window tree: a node for each control, the map from window to node, the
// text helpers, and windows made when their control or sheet is first shown.
#include "ui/win32/node.h"

#include <unordered_map>

#include "platform/text.h"

namespace ui::win32 {

std::wstring Wide(const std::string& s) {
  std::u16string w = port::Utf8ToUtf16(s);
  return std::wstring(w.begin(), w.end());
}

std::string Narrow(const std::wstring& w) { return port::Utf16ToUtf8(std::u16string(w.begin(), w.end())); }

std::string WindowText(HWND w) {
  int n = GetWindowTextLengthW(w);
  std::wstring s(static_cast<size_t>(n) + 1, L'\0');
  GetWindowTextW(w, s.data(), n + 1);
  s.resize(static_cast<size_t>(n));
  return Narrow(s);
}

COLORREF ToColorRef(Color c) { return IsSysColor(c) ? GetSysColor(SysColorIndex(c)) : static_cast<COLORREF>(c); }

DWORD AlignStyle(Alignment a, DWORD left, DWORD center, DWORD right) {
  return a == Alignment::Center ? center : a == Alignment::Right ? right : left;
}

namespace {

// The nodes of this program's windows. A window's own properties would do,
// but reading one asks the window system's server, on every message.
std::unordered_map<HWND, Node*>& Nodes() {
  static std::unordered_map<HWND, Node*> nodes;
  return nodes;
}

UINT nextId = 100;  // control ids, unique in the program (1 and 2 stay IDOK and IDCANCEL)

}  // namespace

Node* NodeOf(HWND w) {
  auto it = Nodes().find(w);
  return it == Nodes().end() ? nullptr : it->second;
}

// Ties a new window to its node, and unties it as the window goes.
void Attach(Node& n) { Nodes()[n.hwnd] = &n; }
void Detach(Node& n) {
  Nodes().erase(n.hwnd);
  n.hwnd = nullptr;
}

// Names a window for the GUI driver, once it shows the model's state: a
// driver never finds a window that is still being made.
void Name(Node& n) {
  if (!n.control->Name().empty()) {
    n.nameAtom = GlobalAddAtomW(Wide(n.control->Name()).c_str());
    if (n.nameAtom) SetPropW(n.hwnd, kNameProp, reinterpret_cast<HANDLE>(static_cast<uintptr_t>(n.nameAtom)));
  }
}

Node& RootOf(Node& n) {
  Node* r = &n;
  while (r->parent) r = r->parent;
  return *r;
}

Renderer::Node::~Node() {
  if (control) control->SetPeer(nullptr);
  if (hwnd) Nodes().erase(hwnd);
  if (nameAtom) GlobalDeleteAtom(nameAtom);
  if (brush) DeleteObject(brush);
}

Node* Renderer::Node::FindChild(HWND w) {
  for (auto& ch : children) {
    if (ch->hwnd == w) return ch.get();
    if (Node* n = ch->FindChild(w)) return n;
  }
  return nullptr;
}

Node* Renderer::Node::FindNode(const Control* c) {
  if (control == c) return this;
  for (auto& ch : children)
    if (Node* n = ch->FindNode(c)) return n;
  return nullptr;
}

HBRUSH Renderer::Node::Brush() {
  COLORREF color = ToColorRef(control->GetColor());
  if (!brush || brushColor != color) {
    if (brush) DeleteObject(brush);
    brush = CreateSolidBrush(color);
    brushColor = color;
  }
  return brush;
}

void Renderer::Node::Defer() {
  if (deferPending) return;
  deferPending = true;
  PostMessageW(GetAncestor(hwnd, GA_ROOT), kDeferredMessage, 0, reinterpret_cast<LPARAM>(hwnd));
}

RECT Renderer::Node::Placement() {
  Rect b = control->Bounds();
  RECT r{b.left, b.top, b.left + b.width, b.top + b.height};
  if (control->GetAlign() != Align::None && parent) {
    RECT pc;
    GetClientRect(parent->hwnd, &pc);
    switch (control->GetAlign()) {
      case Align::Top: r = {0, 0, pc.right, b.height}; break;
      case Align::Bottom: r = {0, pc.bottom - b.height, pc.right, pc.bottom}; break;
      case Align::Left: r = {0, 0, b.width, pc.bottom}; break;
      case Align::Right: r = {pc.right - b.width, 0, pc.right, pc.bottom}; break;
      case Align::Client: r = pc; break;
      case Align::None: break;
    }
  }
  return r;
}

Node& Build(Renderer* r, Application& app, Node& parent, Control& c, HINSTANCE inst) {
  std::unique_ptr<Node> node = MakePeer(c);
  node->renderer = r;
  node->app = &app;
  node->control = &c;
  node->parent = &parent;
  node->id = nextId++;
  Node& n = *node;
  parent.children.push_back(std::move(node));
  // A hidden control (a working list, say) gets its window when first shown.
  if (!c.Visible() && n.MadeWhenShown()) {
    n.unmade = true;
    c.SetPeer(&n);
    return n;
  }
  CreateWindowFor(n, inst);
  // A sheet that is not shown gets the windows of its controls when it is
  // first shown: the model holds their state until then.
  if (n.ChildrenWait()) {
    n.deferred = true;
    return n;
  }
  for (auto& child : c.Children()) Build(r, app, n, *child, inst);
  return n;
}

void MakeWindow(Node& n) {
  n.unmade = false;
  HINSTANCE inst = GetModuleHandleW(nullptr);
  CreateWindowFor(n, inst);
  for (auto& child : n.control->Children()) Build(n.renderer, *n.app, n, *child, inst);
  ConnectBuddies(n);
  ApplyFont(n);
}

void BuildDeferred(Node& sheet) {
  if (!sheet.deferred || !sheet.hwnd) return;
  sheet.deferred = false;
  HINSTANCE inst = GetModuleHandleW(nullptr);
  size_t first = sheet.children.size();
  for (auto& child : sheet.control->Children()) Build(sheet.renderer, *sheet.app, sheet, *child, inst);
  for (size_t i = first; i < sheet.children.size(); ++i) {
    ConnectBuddies(*sheet.children[i]);
    ApplyFont(*sheet.children[i]);
  }
}

void ConnectBuddies(Node& n) {
  n.Connect();
  for (auto& ch : n.children) ConnectBuddies(*ch);
}

}  // namespace ui::win32
