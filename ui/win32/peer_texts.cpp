// The peers of labels and static texts: their windows of the static class,
// their clicks and how their captions wrap.
#include "ui/win32/node.h"

namespace ui::win32 {

namespace {

struct StaticLike : Node {
  bool Command(UINT code) override {
    if (code == STN_CLICKED) User(*this, [this] { control->UserClick(); });
    return true;
  }
  bool Frameless() const override { return true; }
};

struct LabelPeer : StaticLike {
  const Label& label() const { return static_cast<const Label&>(*control); }
  WindowSpec Spec() override {
    WindowSpec s;
    s.cls = WC_STATICW;
    s.style |= SS_NOTIFY | AlignStyle(label().TextAlignment, label().WordWrap ? SS_LEFT : SS_LEFTNOWORDWRAP, SS_CENTER, SS_RIGHT);
    return s;
  }
  std::optional<CaptionFit> Fit() const override {
    CaptionFit f;
    f.wrapsByItself = label().WordWrap || label().TextAlignment != Alignment::Left;
    f.canWrap = label().TextAlignment == Alignment::Left;
    return f;
  }
  LONG_PTR WrapStyle(LONG_PTR style, bool wrap) const override {
    if (label().TextAlignment != Alignment::Left) return style;
    return (style & ~static_cast<LONG_PTR>(SS_TYPEMASK)) | (wrap ? SS_LEFT : SS_LEFTNOWORDWRAP);
  }
};

// A sunken static text (a file name shown): it wraps by itself.
struct StaticTextPeer : StaticLike {
  WindowSpec Spec() override {
    auto& t = static_cast<StaticText&>(*control);
    WindowSpec s;
    s.cls = WC_STATICW;
    s.style |= SS_NOTIFY | SS_NOPREFIX | (t.Sunken ? SS_SUNKEN : 0) | AlignStyle(t.TextAlignment, SS_LEFT, SS_CENTER, SS_RIGHT);
    return s;
  }
  std::optional<CaptionFit> Fit() const override {
    CaptionFit f;
    f.extra = 6;
    f.wrapsByItself = true;
    f.canWrap = true;
    f.noPrefix = true;
    return f;
  }
};

}  // namespace

std::unique_ptr<Node> MakeLabelPeer() { return std::make_unique<LabelPeer>(); }
std::unique_ptr<Node> MakeStaticTextPeer() { return std::make_unique<StaticTextPeer>(); }

}  // namespace ui::win32
