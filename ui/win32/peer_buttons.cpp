// The peers of check boxes, radio buttons, buttons and speed buttons: their
// windows, ticks, default button, clicks and caption room.
#include "ui/win32/node.h"

namespace ui::win32 {

namespace {

// What the kinds of the button class share: a click becomes the model's
// click; the caption wraps with BS_MULTILINE.
struct ButtonLike : Node {
  bool Command(UINT code) override {
    if (code == BN_CLICKED) User(*this, [this] { control->UserClick(); });
    return true;
  }
  LONG_PTR WrapStyle(LONG_PTR style, bool wrap) const override {
    return wrap ? style | BS_MULTILINE : style & ~static_cast<LONG_PTR>(BS_MULTILINE);
  }
  bool Frameless() const override { return true; }
};

// A box that shows the model's tick (check box, radio button).
template <class Model, DWORD kStyle>
struct TickPeer : ButtonLike {
  WindowSpec Spec() override {
    WindowSpec s;
    s.cls = WC_BUTTONW;
    s.style |= WS_TABSTOP | kStyle;
    return s;
  }
  void Push(Prop what) override {
    if (what != Prop::Checked) return Node::Push(what);
    SendMessageW(hwnd, BM_SETCHECK, static_cast<Model&>(*control).Checked() ? BST_CHECKED : BST_UNCHECKED, 0);
  }
  std::optional<CaptionFit> Fit() const override {
    CaptionFit f;
    f.extra = GetSystemMetrics(SM_CXMENUCHECK) + 8;
    f.canWrap = true;
    return f;
  }
};

// A push button, or a speed button: flat if it says so, never a tab stop
// nor the default.
struct ButtonPeer : ButtonLike {
  explicit ButtonPeer(bool speedButton) : speed(speedButton) {}
  const bool speed;
  WindowSpec Spec() override {
    auto& b = static_cast<Button&>(*control);
    WindowSpec s;
    s.cls = WC_BUTTONW;
    s.style |= (speed ? 0 : WS_TABSTOP) | (b.Default ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
    if (speed && static_cast<SpeedButton&>(b).Flat) s.style |= BS_FLAT;
    return s;
  }
  bool IsDefaultButton() override {
    return !speed && static_cast<Button&>(*control).Default && control->Reachable();
  }
  std::optional<CaptionFit> Fit() const override {
    CaptionFit f;
    f.extra = 10;
    f.canWrap = true;
    f.inset = 4;
    return f;
  }
};

}  // namespace

std::unique_ptr<Node> MakeCheckBoxPeer() { return std::make_unique<TickPeer<CheckBox, BS_CHECKBOX>>(); }
std::unique_ptr<Node> MakeRadioButtonPeer() { return std::make_unique<TickPeer<RadioButton, BS_RADIOBUTTON>>(); }
std::unique_ptr<Node> MakeButtonPeer() { return std::make_unique<ButtonPeer>(false); }
std::unique_ptr<Node> MakeSpeedButtonPeer() { return std::make_unique<ButtonPeer>(true); }

}  // namespace ui::win32
