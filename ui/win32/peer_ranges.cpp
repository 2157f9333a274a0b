// The peers of the controls of a position in a range: up-downs (with their
// edit), track bars and progress bars (repainted at most once a frame).
#include "ui/win32/node.h"

namespace ui::win32 {

namespace {

struct UpDownPeer : Node {
  UpDown& upDown() { return static_cast<UpDown&>(*control); }
  WindowSpec Spec() override {
    UpDown& u = upDown();
    WindowSpec s;
    s.cls = UPDOWN_CLASSW;
    s.style |= UDS_ARROWKEYS | UDS_NOTHOUSANDS | (u.Associate() ? UDS_ALIGNRIGHT : 0) | (u.Wrap ? UDS_WRAP : 0) |
               (u.GetOrientation == Orientation::Horizontal ? UDS_HORZ : 0);
    return s;
  }
  void Push(Prop what) override {
    switch (what) {
      case Prop::Position: SendMessageW(hwnd, UDM_SETPOS32, 0, upDown().Position()); break;
      case Prop::Range:
        SendMessageW(hwnd, UDM_SETRANGE32, static_cast<WPARAM>(upDown().Min()), upDown().Max());
        SendMessageW(hwnd, UDM_SETPOS32, 0, upDown().Position());
        break;
      default: Node::Push(what);
    }
  }
  bool Notified(NMHDR& h, LRESULT& result) override {
    if (h.code != UDN_DELTAPOS) return false;
    auto& ud = reinterpret_cast<NMUPDOWN&>(h);
    UpDownButton b = ud.iDelta > 0 ? UpDownButton::Up : UpDownButton::Down;
    User(*this, [&] { upDown().UserStep(b); });
    result = TRUE;  // the model moved (or refused); the control does not move on its own
    return true;
  }
  void Connect() override {
    if (Node* buddy = upDown().Associate() ? RootOf(*this).FindNode(upDown().Associate()) : nullptr) {
      SendMessageW(hwnd, UDM_SETBUDDY, reinterpret_cast<WPARAM>(buddy->hwnd), 0);
      // The up-down moved the edit and itself: the model keeps their places.
    }
  }
};

struct TrackBarPeer : Node {
  TrackBar& bar() { return static_cast<TrackBar&>(*control); }
  WindowSpec Spec() override {
    TrackBar& t = bar();
    WindowSpec s;
    s.cls = TRACKBAR_CLASSW;
    s.style |= WS_TABSTOP | TBS_AUTOTICKS;
    if (t.GetOrientation == Orientation::Vertical) s.style |= TBS_VERT;
    s.style |= t.Ticks == TickMarks::Both ? TBS_BOTH : t.Ticks == TickMarks::TopLeft ? TBS_TOP : TBS_BOTTOM;
    return s;
  }
  void Made() override {
    SendMessageW(hwnd, TBM_SETLINESIZE, 0, bar().LineSize);
    SendMessageW(hwnd, TBM_SETPAGESIZE, 0, bar().PageSize);
    SendMessageW(hwnd, TBM_SETTICFREQ, static_cast<WPARAM>(bar().Frequency), 0);
  }
  void Push(Prop what) override {
    switch (what) {
      case Prop::Position: SendMessageW(hwnd, TBM_SETPOS, TRUE, bar().Position()); break;
      case Prop::Range:
        SendMessageW(hwnd, TBM_SETRANGEMIN, FALSE, bar().Min());
        SendMessageW(hwnd, TBM_SETRANGEMAX, TRUE, bar().Max());
        break;
      default: Node::Push(what);
    }
  }
  bool Scrolled() override {
    if (!pushing) {
      int pos = static_cast<int>(SendMessageW(hwnd, TBM_GETPOS, 0, 0));
      User(*this, [&] { bar().SetPosition(pos); });
    }
    return true;
  }
};

struct ProgressBarPeer : Node {
  DWORD barPainted = 0;  // the last immediate repaint (GetTickCount), 0 before the first
  ProgressBar& bar() { return static_cast<ProgressBar&>(*control); }
  WindowSpec Spec() override {
    WindowSpec s;
    s.cls = PROGRESS_CLASSW;
    s.style |= bar().Smooth ? PBS_SMOOTH : 0;
    return s;
  }
  void Made() override { SendMessageW(hwnd, PBM_SETSTEP, static_cast<WPARAM>(bar().Step), 0); }
  // The model's position into the bar, which then no longer waits for one.
  void PushPosition() {
    deferPending = false;
    SendMessageW(hwnd, PBM_SETPOS, static_cast<WPARAM>(bar().Position()), 0);
  }
  void Push(Prop what) override {
    switch (what) {
      case Prop::Position: ShowPosition(); break;
      case Prop::Range: SendMessageW(hwnd, PBM_SETRANGE32, static_cast<WPARAM>(bar().Min()), bar().Max()); break;
      default: Node::Push(what);
    }
  }
  // A new position. The bar repaints at once, since the queue does not run
  // while the work goes on, but at most once in a frame's time: quick steps
  // in a row show together, and the last one is shown when the queue runs
  // again.
  void ShowPosition() {
    constexpr DWORD kFrameMs = 16;
    DWORD now = GetTickCount();
    if (barPainted == 0 || now - barPainted >= kFrameMs) {
      PushPosition();
      UpdateWindow(hwnd);
      barPainted = GetTickCount() | 1;
    } else {
      Defer();
    }
  }
  void Deferred() override { PushPosition(); }
};

}  // namespace

std::unique_ptr<Node> MakeUpDownPeer() { return std::make_unique<UpDownPeer>(); }
std::unique_ptr<Node> MakeTrackBarPeer() { return std::make_unique<TrackBarPeer>(); }
std::unique_ptr<Node> MakeProgressBarPeer() { return std::make_unique<ProgressBarPeer>(); }

}  // namespace ui::win32
