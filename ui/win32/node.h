// The renderer's inner parts: the node that stands for one control's window
// (the model's Peer for that control), what each control kind's peer
// answers, and what the renderer's files share. Only the renderer includes
// it; each kind's peer lies in one file (peer_*.cpp), made by MakePeer.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ui/win32/renderer.h"

namespace ui::win32 {

inline constexpr wchar_t kFormClass[] = L"SuiteForm";
inline constexpr wchar_t kPanelClass[] = L"SuitePanel";
inline constexpr wchar_t kImageClass[] = L"SuiteImage";
// The control's name as a global atom, so that the GUI test driver of another
// process finds a control by the name the code gives it.
inline constexpr wchar_t kNameProp[] = L"SuiteName";
// Set on a control whose caption does not fit and cannot grow: it shows the
// words that fit and its tooltip the whole text (the GUI test reports them).
inline constexpr wchar_t kCutProp[] = L"SuiteCut";
// The control's font as "height|weight|italic|charset|face" (a global atom),
// so that the GUI test measures a caption in the font it is drawn in.
inline constexpr wchar_t kFontProp[] = L"SuiteFont";
// Posted to a form for a control whose work waits until the queue runs (a
// list view's drawing after a burst of rows, a progress bar's last step).
inline constexpr UINT kDeferredMessage = WM_APP + 1;

std::wstring Wide(const std::string& s);
std::string Narrow(const std::wstring& w);
std::string WindowText(HWND w);
COLORREF ToColorRef(Color c);
DWORD AlignStyle(Alignment a, DWORD left, DWORD center, DWORD right);

// The window class and styles a kind's window is made with.
struct WindowSpec {
  const wchar_t* cls = kPanelClass;
  DWORD style = WS_CHILD | WS_CLIPSIBLINGS;
  DWORD ex = 0;
  int extraHeight = 0;  // beyond the model's height (a combo box's drop-down list)
  bool caption = true;  // made with the caption as its text (an edit starts empty)
};

// How a kind fits its caption (captions.cpp).
struct CaptionFit {
  int extra = 0;               // the room beside the text that the control takes (box, frame, margins)
  bool frame = false;          // a frame's caption: one line, whatever the height
  bool wrapsByItself = false;  // the window wraps its text at word breaks
  bool canWrap = false;        // the renderer may make it wrap
  int inset = 0;               // of the height, what the text cannot use (a button's edges)
  bool noPrefix = false;       // an & is shown, not an accelerator
};

// One window of one control; the model's Peer for that control. A kind's
// peer derives from it and answers what is its own; the defaults serve a
// plain window of our panel class.
struct Renderer::Node : Peer {
  Renderer* renderer = nullptr;
  Application* app = nullptr;
  Control* control = nullptr;
  Node* parent = nullptr;
  std::vector<std::unique_ptr<Node>> children;
  HWND hwnd = nullptr;
  WNDPROC oldProc = nullptr;
  int pushing = 0;     // >0 while the model writes to the window: its notifications are echoes
  int fromWindow = 0;  // >0 while the window's state goes into the model: nothing to push back
  bool deferPending = false;  // a kDeferredMessage is on its way
  HFONT font = nullptr;  // shared: one font for each description, kept while the program runs
  HBRUSH brush = nullptr;
  COLORREF brushColor = 0;
  UINT id = 0;
  ATOM nameAtom = 0;
  HWND tip = nullptr;     // the form's tooltip window (root nodes only)
  bool tipShown = false;  // this control has its tools in the form's tooltip
  bool cut = false;       // its caption is shown cut at a word, the whole in the tooltip
  bool deferred = false;  // a tab sheet whose controls get windows when it is first shown
  bool unmade = false;    // a hidden control (and its children): its window is made when it is first shown

  ~Node() override;

  // The model's changes: the window shows them (unless they came from it).
  void Changed(Control& c, Prop what) override;
  void RowsChanged(Control& c, Prop what, RowChange change) override;

  // --- What a kind's peer answers ---
  virtual WindowSpec Spec() { return {}; }
  // Just made, before the model's state is pushed (styles, columns, tabs).
  virtual void Made() {}
  // One change of the model into the window; a kind takes its own and
  // passes the others on to Node::Push.
  virtual void Push(Prop what);
  virtual void PushRows(Prop what, RowChange change) {
    (void)change;
    Push(what);
  }
  // A notification of the window, in WM_COMMAND (true: handled).
  virtual bool Command(UINT code) {
    (void)code;
    return false;
  }
  // A notification in WM_NOTIFY (true: handled, with its result).
  virtual bool Notified(NMHDR& h, LRESULT& result) {
    (void)h;
    (void)result;
    return false;
  }
  // WM_HSCROLL or WM_VSCROLL from the window (true: handled).
  virtual bool Scrolled() { return false; }
  // The work that waited for the queue (see Defer).
  virtual void Deferred() {}
  // A message of the window itself that the kind answers, before the
  // window's own procedure (true: answered, with its result).
  virtual bool Message(UINT m, WPARAM wp, LPARAM lp, LRESULT& result) {
    (void)m, (void)wp, (void)lp, (void)result;
    return false;
  }
  // Paints a window of our own classes.
  virtual void Paint(HDC dc, RECT client);
  // A click on a window of our own classes.
  virtual void Clicked();
  virtual std::optional<CaptionFit> Fit() const { return std::nullopt; }
  // The style that makes the caption wrap (or not).
  virtual LONG_PTR WrapStyle(LONG_PTR style, bool wrap) const {
    (void)wrap;
    return style;
  }
  // The rectangle in the parent window, with alignment applied.
  virtual RECT Placement();
  // Whether the control's own window shows, as the model says (its parents aside).
  virtual bool ShownInModel() { return control->Visible(); }
  // A hidden control gets its window when it is first shown.
  virtual bool MadeWhenShown() const { return true; }
  // Its children get their windows later (a sheet not shown yet).
  virtual bool ChildrenWait() { return false; }
  // Ties the window to others once the tree's windows exist (an up-down's edit).
  virtual void Connect() {}
  // Draws nothing outside its client area but a frame.
  virtual bool Frameless() const { return false; }
  virtual bool GreyedWhenDisabled() const { return true; }
  // The button that Return presses.
  virtual bool IsDefaultButton() { return false; }

  // --- Shared ---
  Node* FindChild(HWND w);
  Node* FindNode(const Control* c);
  HBRUSH Brush();
  // Posts kDeferredMessage once; Deferred runs when the queue does.
  void Defer();
};

using Node = Renderer::Node;

// --- The window tree (tree.cpp) ---
Node* NodeOf(HWND w);
void Attach(Node& n);
void Detach(Node& n);
void Name(Node& n);
Node& RootOf(Node& n);
// The node of a control and its subtree; their windows now, or when shown.
Node& Build(Renderer* r, Application& app, Node& parent, Control& c, HINSTANCE inst);
void MakeWindow(Node& n);      // a hidden control's, when it is first shown
void BuildDeferred(Node& sheet);  // a sheet's controls, when it is first shown
void ConnectBuddies(Node& n);
std::unique_ptr<Node> MakePeer(Control& c);  // the peer of the control's kind (peers.cpp)

// --- Making windows and pushing state (state.cpp) ---
void CreateWindowFor(Node& n, HINSTANCE inst);
void PushState(Node& n);

// --- Notifications and window procedures (notify.cpp, procs.cpp) ---
// Messages that a container receives about its children.
bool ChildMessage(UINT m, WPARAM wp, LPARAM lp, LRESULT& result);
bool NoFrame(HWND w);
bool SetHandCursor(Node& n);
void RegisterClasses(HINSTANCE inst);
LRESULT CALLBACK SubclassProc(HWND, UINT, WPARAM, LPARAM);   // the system's classes
LRESULT CALLBACK ContainerProc(HWND, UINT, WPARAM, LPARAM);  // our panel and image classes
LRESULT CALLBACK FormProc(HWND, UINT, WPARAM, LPARAM);  // peer_form.cpp
// The form's window and its tree, placed as the form says (peer_form.cpp).
std::unique_ptr<Node> MakeFormWindow(Renderer& r, Application& app, Form& form);

// Runs a window procedure's work; an exception that a handler let through
// stops here and goes to the application's handler.
template <class F>
LRESULT Guarded(Node& n, F&& work) {
  Application& app = *n.app;
  Control* control = n.control;
  try {
    return work();
  } catch (...) {
    app.HandleException(control, std::current_exception());
    return 0;
  }
}

// Runs a user event as the application dispatches it.
template <class F>
void User(Node& n, F&& f) {
  n.app->Dispatch(n.control, std::forward<F>(f));
}

// --- The kinds' peers (peer_*.cpp), chosen by MakePeer (peers.cpp) ---
std::unique_ptr<Node> MakeCheckBoxPeer();
std::unique_ptr<Node> MakeRadioButtonPeer();
std::unique_ptr<Node> MakeButtonPeer();
std::unique_ptr<Node> MakeSpeedButtonPeer();
std::unique_ptr<Node> MakeLabelPeer();
std::unique_ptr<Node> MakeStaticTextPeer();
std::unique_ptr<Node> MakeGroupBoxPeer();
std::unique_ptr<Node> MakePanelPeer();
std::unique_ptr<Node> MakeImagePeer();
std::unique_ptr<Node> MakeTabSheetPeer();
std::unique_ptr<Node> MakePageControlPeer();
std::unique_ptr<Node> MakeEditPeer();
std::unique_ptr<Node> MakeMemoPeer();
std::unique_ptr<Node> MakeUpDownPeer();
std::unique_ptr<Node> MakeTrackBarPeer();
std::unique_ptr<Node> MakeProgressBarPeer();
std::unique_ptr<Node> MakeListBoxPeer();
std::unique_ptr<Node> MakeComboBoxPeer();
std::unique_ptr<Node> MakeListViewPeer();

// --- Captions, tips and fonts (captions.cpp, fonts.cpp) ---
void FitCaption(Node& n);
void SyncTip(Node& n);
void ApplyFont(Node& n);

}  // namespace ui::win32
