// The peers of the controls that hold or frame others, and of pictures:
// group boxes and radio groups, panels, images, tab sheets and page
// controls (tabs, the sheet shown, sheets made when first shown).
#include "ui/win32/node.h"

namespace ui::win32 {

namespace {

// A group box paints only its frame and caption: its inside is erased here,
// around the controls it holds.
struct GroupBoxPeer : Node {
  WindowSpec Spec() override {
    WindowSpec s;
    s.cls = WC_BUTTONW;
    s.style |= BS_GROUPBOX | WS_CLIPCHILDREN;
    return s;
  }
  bool Message(UINT m, WPARAM wp, LPARAM, LRESULT& result) override {
    if (m != WM_ERASEBKGND) return false;
    RECT r;
    GetClientRect(hwnd, &r);
    FillRect(reinterpret_cast<HDC>(wp), &r, Brush());
    result = 1;
    return true;
  }
  std::optional<CaptionFit> Fit() const override {
    CaptionFit f;
    f.extra = 14;  // the caption's indent and the gaps beside it
    f.frame = true;
    return f;
  }
  bool Frameless() const override { return true; }
};

struct PanelPeer : Node {
  void Paint(HDC dc, RECT r) override {
    Node::Paint(dc, r);
    auto& p = static_cast<Panel&>(*control);
    if (p.BevelOuter != Bevel::None) DrawEdge(dc, &r, p.BevelOuter == Bevel::Raised ? BDR_RAISEDOUTER : BDR_SUNKENOUTER, BF_RECT);
    if (p.BevelInner != Bevel::None) {
      InflateRect(&r, -1, -1);
      DrawEdge(dc, &r, p.BevelInner == Bevel::Raised ? BDR_RAISEDINNER : BDR_SUNKENINNER, BF_RECT);
    }
    if (!p.Caption().empty()) {
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, ToColorRef(p.EffectiveFont().color));
      HGDIOBJ old = SelectObject(dc, font);
      std::wstring t = Wide(p.Caption());
      DrawTextW(dc, t.c_str(), -1, &r, AlignStyle(p.TextAlignment, DT_LEFT, DT_CENTER, DT_RIGHT) | DT_VCENTER | DT_SINGLELINE);
      SelectObject(dc, old);
    }
  }
};

struct ImagePeer : Node {
  WindowSpec Spec() override {
    WindowSpec s;
    s.cls = kImageClass;
    return s;
  }
  void Paint(HDC dc, RECT r) override {
    Node::Paint(dc, r);
    auto& im = static_cast<Image&>(*control);
    const Picture& pic = im.GetPicture();
    if (pic.GetType() == Picture::Type::Icon) {
      DrawIconEx(dc, 0, 0, reinterpret_cast<HICON>(pic.Handle()), 0, 0, 0, nullptr, DI_NORMAL);
    } else if (pic.GetType() == Picture::Type::Bitmap) {
      HDC mem = CreateCompatibleDC(dc);
      HGDIOBJ old = SelectObject(mem, reinterpret_cast<HBITMAP>(pic.Handle()));
      BITMAP bm{};
      GetObjectW(reinterpret_cast<HBITMAP>(pic.Handle()), sizeof bm, &bm);
      if (im.Stretch)
        StretchBlt(dc, 0, 0, r.right, r.bottom, mem, 0, 0, bm.bmWidth, bm.bmHeight, SRCCOPY);
      else
        BitBlt(dc, 0, 0, bm.bmWidth, bm.bmHeight, mem, 0, 0, SRCCOPY);  // at its own size, clipped
      SelectObject(mem, old);
      DeleteDC(mem);
    }
  }
};

// A sheet fills its tab control's display area and shows while it is the
// active page; its controls get windows when it is first shown.
struct TabSheetPeer : Node {
  TabSheet& sheet() { return static_cast<TabSheet&>(*control); }
  bool Shown() {
    auto* pages = static_cast<PageControl*>(sheet().Parent());
    return sheet().Visible() && pages && pages->ActivePageIndex() == sheet().PageIndex();
  }
  WindowSpec Spec() override {
    WindowSpec s;
    s.style |= WS_CLIPCHILDREN;
    return s;
  }
  RECT Placement() override {
    if (!parent) return Node::Placement();
    RECT r;
    GetClientRect(parent->hwnd, &r);
    TabCtrl_AdjustRect(parent->hwnd, FALSE, &r);
    return r;
  }
  bool ShownInModel() override { return Shown(); }
  bool MadeWhenShown() const override { return false; }
  bool ChildrenWait() override { return !Shown(); }
  void Push(Prop what) override {
    if (what == Prop::Caption && parent) {
      std::wstring cap = Wide(control->Caption());
      TCITEMW item{};
      item.mask = TCIF_TEXT;
      item.pszText = cap.data();
      SendMessageW(parent->hwnd, TCM_SETITEMW, static_cast<WPARAM>(sheet().PageIndex()), reinterpret_cast<LPARAM>(&item));
      return;
    }
    if (what == Prop::Visible && Shown()) BuildDeferred(*this);
    Node::Push(what);
  }
  void Clicked() override {}
};

struct PageControlPeer : Node {
  PageControl& pages() { return static_cast<PageControl&>(*control); }
  WindowSpec Spec() override {
    WindowSpec s;
    s.cls = WC_TABCONTROLW;
    s.style |= WS_TABSTOP | WS_CLIPCHILDREN | (pages().MultiLine ? TCS_MULTILINE : 0);
    return s;
  }
  void Made() override {
    for (int i = 0; i < pages().PageCount(); ++i) {
      std::wstring cap = Wide(pages().Page(i).Caption());
      TCITEMW item{};
      item.mask = TCIF_TEXT;
      item.pszText = cap.data();
      SendMessageW(hwnd, TCM_INSERTITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    }
    ApplyFont(*this);  // the display area depends on the tab font
    SendMessageW(hwnd, TCM_SETCURSEL, static_cast<WPARAM>(pages().ActivePageIndex()), 0);
  }
  void Push(Prop what) override {
    if (what != Prop::ActivePage) return Node::Push(what);
    SendMessageW(hwnd, TCM_SETCURSEL, static_cast<WPARAM>(pages().ActivePageIndex()), 0);
    for (auto& ch : children) {
      auto* sheet = dynamic_cast<TabSheetPeer*>(ch.get());
      if (!sheet) continue;
      bool shown = sheet->Shown();
      if (shown) BuildDeferred(*sheet);
      ShowWindow(sheet->hwnd, shown ? SW_SHOW : SW_HIDE);
    }
  }
  bool Notified(NMHDR& h, LRESULT&) override {
    if (h.code != TCN_SELCHANGE || pushing) return false;
    int page = static_cast<int>(SendMessageW(hwnd, TCM_GETCURSEL, 0, 0));
    User(*this, [&] { pages().UserSelectPage(page); });
    return true;
  }
};

}  // namespace

std::unique_ptr<Node> MakeGroupBoxPeer() { return std::make_unique<GroupBoxPeer>(); }
std::unique_ptr<Node> MakePanelPeer() { return std::make_unique<PanelPeer>(); }
std::unique_ptr<Node> MakeImagePeer() { return std::make_unique<ImagePeer>(); }
std::unique_ptr<Node> MakeTabSheetPeer() { return std::make_unique<TabSheetPeer>(); }
std::unique_ptr<Node> MakePageControlPeer() { return std::make_unique<PageControlPeer>(); }

}  // namespace ui::win32
