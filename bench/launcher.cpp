// The benchmark's launcher: starts a program, plays the steps that set up a
// measure (tabs, boxes, a list row), then times one road of the program:
//   launcher start WINDOW COMMAND-LINE
//       from the start to the main window shown and idle;
//   launcher apply WINDOW COMMAND-LINE BUTTON [STEP...]
//       from a click on BUTTON to the question box it brings, shown and
//       idle (answered No before the program is closed);
//   launcher move WINDOW COMMAND-LINE BUTTON [STEP...]
//       from a click on BUTTON to the click handled and every window of
//       the button's page (and the main window) painted;
//   launcher tree WINDOW COMMAND-LINE [STEP...]
//       prints the main window's tree after the steps (see PrintTree), for
//       the same-work baseline to make again.
// WINDOW is the main window's caption. A STEP is tab:SHEET (a click on the
// tab of the sheet of that name), click:CONTROL (a box or button) or
// select:LIST:ROW (a row of a list box chosen); each is done once the
// program has painted what it brought. Controls are found by the name the
// renderer gives their windows, or by caption.
// Output: "MODE MS KIB CPU-MS S1 S2": the road's time, the program's peak
// working set, the processor time it used in the road (from GetProcessTimes,
// which Wine counts in 10 ms ticks) and two stretches (see Stretches; for a
// move: to the click handled, then to the page painted). A road
// that takes longer than the limit (BENCH_LIMIT seconds, 120 by default)
// gives "over MODE LIMIT-MS" and exit code 3, its program ended.
//
// How it waits, without slowing what it times: a window-event hook tells
// each window the program makes, as it happens; a WM_NULL sent
// to one of its windows comes back when the program's thread next takes
// messages (the end of a road: its window shown, or a click handled and
// painted). After an answer that came within the timer tick without the
// awaited state, the next is sent one tick after the last (while a click's
// paints are pending, each answer follows one more message of the program,
// and the next goes at once); it walks no window list while it waits for a
// window to show.
//
// With BENCH_RELAY set (a WINEDEBUG value such as "+relay"), the program
// runs with that debug setting and the launcher writes to its standard error
// the lines "bench-image BASE END" (the program's module, in hex) and
// "bench-phase NAME" as the roads begin, for the call counts of run.sh.
#include <windows.h>
#include <commctrl.h>
#include <psapi.h>

#include <cstdint>
#include <cwchar>
#include <string>
#include <vector>

#include "trace_field.h"

namespace {

constexpr double kTickMs = 15.625;  // the Windows timer tick (64 a second)

void Print(const std::string& s, DWORD to = STD_OUTPUT_HANDLE) {
  DWORD written;
  std::string line = s + "\n";
  WriteFile(GetStdHandle(to), line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

int Fail(const std::string& why) {
  Print("launcher: " + why);
  return 1;
}

double Now() {
  static LARGE_INTEGER f = [] { LARGE_INTEGER x; QueryPerformanceFrequency(&x); return x; }();
  LARGE_INTEGER t;
  QueryPerformanceCounter(&t);
  return static_cast<double>(t.QuadPart) * 1000.0 / static_cast<double>(f.QuadPart);
}

double LimitMs() {
  wchar_t buf[32] = {};
  if (GetEnvironmentVariableW(L"BENCH_LIMIT", buf, 32) && _wtoi(buf) > 0) return 1000.0 * _wtoi(buf);
  return 120000.0;
}

std::string Utf8(const std::wstring& w) {
  int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
  std::string s(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), s.data(), n, nullptr, nullptr);
  return s;
}

std::string Ms(double ms) {
  if (ms < 0) ms = 0;
  char buf[32];
  wsprintfA(buf, "%d.%d", static_cast<int>(ms), static_cast<int>(ms * 10) % 10);
  return buf;
}

std::string Hex(uintptr_t v) {
  char buf[32];
  wsprintfA(buf, "%08x", static_cast<unsigned>(v));
  return buf;
}

// --- What the window events tell ---------------------------------------------

struct Watch {
  DWORD pid = 0;
  double t0 = 0;  // the start, on the performance counter
  std::vector<HWND> made;  // every window the program made, in order
  std::vector<HWND> tops;  // those that were top-level windows when the launcher heard of them
  HWND desktop = nullptr;
  bool over = false;  // a wait reached the limit
} g;

void CALLBACK OnEvent(HWINEVENTHOOK, DWORD event, HWND w, LONG object, LONG child, DWORD, DWORD) {
  if (!w || event != EVENT_OBJECT_CREATE || object != OBJID_WINDOW || child != CHILDID_SELF) return;
  g.made.push_back(w);
  if (GetAncestor(w, GA_PARENT) == g.desktop) g.tops.push_back(w);
}

// Runs the events that came in (and the answers to sent callbacks).
void Pump() {
  MSG m;
  while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
}

// Waits up to `ms` for the program to end or an event to come in.
void Rest(HANDLE process, double ms) {
  if (ms > 0) MsgWaitForMultipleObjects(1, &process, FALSE, static_cast<DWORD>(ms + 0.5), QS_ALLINPUT);
  Pump();
}

// A window of the program still there, to ask (all of its windows share the
// one thread that takes its messages).
HWND Probe() {
  for (size_t i = 0; i < g.made.size(); ++i)  // (an event may come in meanwhile)
    if (IsWindow(g.made[i])) return g.made[i];
  return nullptr;
}

std::wstring Caption(HWND w) {  // the text the window system keeps: no message to a busy program
  wchar_t text[1024] = {};
  GetWindowTextW(w, text, 1024);
  return text;
}

bool IsDialog(HWND w) {
  wchar_t cls[64] = {};
  GetClassNameW(w, cls, 64);
  return wcscmp(cls, L"#32770") == 0;
}

// The moments of a road, in ms from its start: another top-level window of
// the program first seen shown (the splash, the progress form) and the
// awaited window seen shown with its thread taking messages. (Wine tells
// the making of windows, not their showing or end: both are seen when the
// program's thread takes a message, as it does right after showing a splash
// or progress form.)
struct Marks {
  double other = -1, shown = -1;
};

struct Awaited {
  std::wstring caption;
  bool dialog;
  HWND except = nullptr;  // the main window, for a box awaited beside it
};

HWND ShownNow(const Awaited& a, double now, double from, Marks& marks) {
  HWND found = nullptr;
  for (size_t i = 0; i < g.tops.size(); ++i) {  // (an event may come in meanwhile)
    HWND w = g.tops[i];
    if (w == a.except || !IsWindowVisible(w)) continue;
    if (!found && IsDialog(w) == a.dialog && Caption(w) == a.caption) found = w;
    else if (marks.other < 0) marks.other = now - from;
  }
  return found;
}

// Until the program shows the awaited window and its thread takes messages
// again; from `from` (ms on the performance counter). Null when the program
// ended, or at the limit (then `over` is set).
HWND AwaitShown(HANDLE process, const Awaited& a, double from, Marks& marks, bool& over) {
  over = false;
  const double limit = LimitMs();
  for (;;) {
    Pump();
    double now = Now();
    if (now - from > limit) {
      over = g.over = true;
      return nullptr;
    }
    if (WaitForSingleObject(process, 0) == WAIT_OBJECT_0) return nullptr;
    HWND probe = Probe();
    if (!probe) {
      Rest(process, kTickMs);
      continue;
    }
    double sent = Now();
    DWORD_PTR r;
    bool answered = SendMessageTimeoutW(probe, WM_NULL, 0, 0, SMTO_NORMAL,
                                        static_cast<UINT>(limit - (sent - from) + 1), &r) != 0;
    double back = Now();
    Pump();
    if (answered) {
      if (HWND w = ShownNow(a, back, from, marks)) {
        marks.shown = back - from;
        return w;
      }
    }
    if (back - sent < kTickMs) Rest(process, sent + kTickMs - Now());
  }
}

// --- Windows of the program, by name ------------------------------------------

std::wstring AtomProp(HWND w, const wchar_t* prop) {
  auto atom = static_cast<ATOM>(reinterpret_cast<uintptr_t>(GetPropW(w, prop)));
  wchar_t buf[256] = {};
  if (atom) GlobalGetAtomNameW(atom, buf, 256);
  return buf;
}

std::wstring NameOf(HWND w) { return AtomProp(w, L"SuiteName"); }
std::wstring FontOf(HWND w) { return AtomProp(w, L"SuiteFont"); }

std::wstring Text(HWND w) {
  wchar_t buf[1024] = {};
  SendMessageTimeoutW(w, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(buf), SMTO_ABORTIFHUNG, 5000, nullptr);
  return buf;
}

BOOL CALLBACK AddChild(HWND w, LPARAM lp) {
  reinterpret_cast<std::vector<HWND>*>(lp)->push_back(w);
  return TRUE;
}

std::vector<HWND> Children(HWND top) {
  std::vector<HWND> all;
  EnumChildWindows(top, AddChild, reinterpret_cast<LPARAM>(&all));
  return all;
}

HWND Control(HWND top, const std::wstring& what) {
  std::vector<HWND> all = Children(top);
  for (HWND w : all)
    if (NameOf(w) == what) return w;
  for (HWND w : all)
    if (IsWindowVisible(w) && Text(w) == what) return w;
  return nullptr;
}

// The page a control lies on: the sheet (a child of a tab control) above it,
// or the top window.
HWND PageOf(HWND top, HWND w) {
  for (HWND p = GetParent(w); p && p != top; p = GetParent(p)) {
    wchar_t cls[64] = {};
    GetClassNameW(GetParent(p), cls, 64);
    if (_wcsicmp(cls, WC_TABCONTROLW) == 0) return p;
  }
  return top;
}

// The window, and every shown window inside `area`, has nothing left to
// paint; checked once the program's thread took a message, twice in a row
// (work it posted to itself runs between the two).
bool Clean(HWND top, HWND area) {
  RECT r;
  if (GetUpdateRect(top, &r, FALSE)) return false;
  if (area != top && IsWindowVisible(area) && GetUpdateRect(area, &r, FALSE)) return false;
  for (HWND w : Children(area))
    if (IsWindowVisible(w) && GetUpdateRect(w, &r, FALSE)) return false;
  return true;
}

bool Answers(HWND w, double limit) {
  DWORD_PTR r;
  return SendMessageTimeoutW(w, WM_NULL, 0, 0, SMTO_NORMAL, static_cast<UINT>(limit > 1 ? limit : 1), &r) != 0;
}

// Until the click sent to the program is handled (`handled` set by its
// answer) and `area` painted; false at the limit. `handledAt` gets the moment
// the handling was seen done. While windows wait for their paint, each
// answer comes after the program took one more message (a paint), so the
// next question goes at once; only a program that keeps answering at once
// with something still unpainted is asked once a tick.
bool AwaitSettled(HANDLE process, HWND top, HWND area, const bool& handled, double from, double& handledAt) {
  const double limit = LimitMs();
  constexpr int kAtOnce = 64;  // questions at once in a row before one a tick
  handledAt = -1;
  for (int quick = 0;;) {
    double sent = Now();
    if (WaitForSingleObject(process, 0) == WAIT_OBJECT_0) return false;
    if (sent - from > limit) {
      g.over = true;
      return false;
    }
    bool answered = Answers(top, limit - (sent - from));
    Pump();
    bool painting = false;
    if (answered && handled) {
      if (handledAt < 0) handledAt = Now() - from;
      if (Clean(top, area) && Answers(top, limit) && Clean(top, area)) return true;
      painting = ++quick < kAtOnce;
    }
    if (!painting && Now() - sent < kTickMs) Rest(process, sent + kTickMs - Now());
    if (Now() - sent >= kTickMs) quick = 0;
  }
}

void CALLBACK Returned(HWND, UINT, ULONG_PTR done, LRESULT) { *reinterpret_cast<bool*>(done) = true; }

// A click on a button or box, done once handled and painted.
bool Click(HANDLE process, HWND top, HWND c) {
  bool handled = false;
  if (!SendMessageCallbackW(c, BM_CLICK, 0, 0, Returned, reinterpret_cast<ULONG_PTR>(&handled))) return false;
  double at;
  return AwaitSettled(process, top, top, handled, Now(), at);
}

// Memory in the program, for the messages whose pointers are not carried
// between processes (a tab's place).
bool TabRect(HWND tabs, int index, RECT& rect) {
  DWORD pid = 0;
  GetWindowThreadProcessId(tabs, &pid);
  HANDLE proc = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
  if (!proc) return false;
  void* mem = VirtualAllocEx(proc, nullptr, sizeof(RECT), MEM_COMMIT, PAGE_READWRITE);
  SIZE_T done = 0;
  bool ok = mem && SendMessageW(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(mem)) &&
            ReadProcessMemory(proc, mem, &rect, sizeof rect, &done);
  if (mem) VirtualFreeEx(proc, mem, 0, MEM_RELEASE);
  CloseHandle(proc);
  return ok;
}

// A click of the mouse on the tab of the sheet, given to the tab control as
// its button messages at the tab's middle.
bool ClickTab(HANDLE process, HWND top, const std::wstring& sheet, std::string& why) {
  HWND page = nullptr;
  for (HWND w : Children(top))
    if (NameOf(w) == sheet) page = w;
  if (!page) {
    why = "no sheet " + Utf8(sheet);
    return false;
  }
  HWND tabs = GetParent(page);
  int index = 0;
  for (HWND s : Children(tabs)) {
    if (s == page) break;
    if (GetParent(s) == tabs) ++index;
  }
  RECT r{};
  if (!TabRect(tabs, index, r)) {
    why = "no tab for " + Utf8(sheet);
    return false;
  }
  LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  SendMessageW(tabs, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageW(tabs, WM_LBUTTONUP, 0, at);
  bool handled = true;
  double seen;
  if (!AwaitSettled(process, top, top, handled, Now(), seen) ||
      SendMessageW(tabs, TCM_GETCURSEL, 0, 0) != index || !IsWindowVisible(page)) {
    why = "the tab of " + Utf8(sheet) + " was not chosen";
    return false;
  }
  return true;
}

// One step of a measure's setting up (see the head of the file).
bool Step(HANDLE process, HWND top, const std::wstring& step, std::string& why) {
  size_t colon = step.find(L':');
  std::wstring kind = step.substr(0, colon), what = colon == std::wstring::npos ? L"" : step.substr(colon + 1);
  if (kind == L"tab") return ClickTab(process, top, what, why);
  int row = -1;
  if (kind == L"select") {
    size_t c = what.rfind(L':');
    if (c == std::wstring::npos) {
      why = "select needs LIST:ROW";
      return false;
    }
    row = _wtoi(what.c_str() + c + 1);
    what = what.substr(0, c);
  }
  HWND c = Control(top, what);
  if (!c) {
    why = "no control " + Utf8(what);
    return false;
  }
  if (kind == L"click") {
    if (Click(process, top, c)) return true;
    why = "the click on " + Utf8(what) + " was not handled";
    return false;
  }
  if (kind == L"select") {
    if (SendMessageW(c, LB_SETCURSEL, static_cast<WPARAM>(row), 0) == LB_ERR) {
      why = "no row " + std::to_string(row) + " in " + Utf8(what);
      return false;
    }
    SendMessageW(GetParent(c), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(c), LBN_SELCHANGE), reinterpret_cast<LPARAM>(c));
    bool handled = true;
    double seen;
    return AwaitSettled(process, top, top, handled, Now(), seen);
  }
  why = "unknown step " + Utf8(step);
  return false;
}

// --- What the program used -------------------------------------------------------

// The processor time the program has used (user and kernel), in ms from
// GetProcessTimes' 100 ns units.
double CpuMs(HANDLE process) {
  FILETIME created, exited, kernel, user;
  if (!GetProcessTimes(process, &created, &exited, &kernel, &user)) return 0;
  auto units = [](const FILETIME& f) { return (static_cast<uint64_t>(f.dwHighDateTime) << 32) | f.dwLowDateTime; };
  return static_cast<double>(units(kernel) + units(user)) / 10000.0;
}

size_t PeakKiB(HANDLE process) {
  PROCESS_MEMORY_COUNTERS pmc{};
  pmc.cb = sizeof pmc;
  if (!GetProcessMemoryInfo(process, &pmc, sizeof pmc)) return 0;
  return pmc.PeakWorkingSetSize / 1024;
}

// --- The window tree ------------------------------------------------------------------

std::string Field(const std::wstring& w) { return TraceField(Utf8(w)); }

// The items of a list box or combo box (the window system carries their
// texts between processes).
std::wstring Items(HWND w, const wchar_t* cls) {
  bool list = _wcsicmp(cls, L"ListBox") == 0, combo = _wcsicmp(cls, L"ComboBox") == 0;
  if (!list && !combo) return L"";
  LRESULT n = SendMessageW(w, list ? LB_GETCOUNT : CB_GETCOUNT, 0, 0);
  std::wstring all;
  for (LRESULT i = 0; i < n; ++i) {
    LRESULT len = SendMessageW(w, list ? LB_GETTEXTLEN : CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0);
    if (len < 0) break;
    std::wstring item(static_cast<size_t>(len) + 1, L'\0');
    SendMessageW(w, list ? LB_GETTEXT : CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(item.data()));
    item.resize(static_cast<size_t>(len));
    if (i) all += L'\n';
    all += item;
  }
  return all;
}

// "win INDEX PARENT CLASS STYLE EXSTYLE X Y W H NAME FONT TEXT ITEMS": every
// window of the tree in creation order of its siblings, parents first; X
// and Y in the parent's client area (the screen's for the top window).
void PrintTree(HWND top) {
  std::vector<HWND> all{top};
  for (HWND w : Children(top)) all.push_back(w);
  for (size_t i = 0; i < all.size(); ++i) {
    HWND w = all[i];
    size_t parent = 0;
    for (size_t j = 0; j < i; ++j)
      if (all[j] == GetParent(w)) parent = j;
    wchar_t cls[64] = {};
    GetClassNameW(w, cls, 64);
    RECT r;
    GetWindowRect(w, &r);
    if (i) MapWindowPoints(nullptr, GetParent(w), reinterpret_cast<POINT*>(&r), 2);
    std::string line = "win\t" + std::to_string(i) + "\t" + (i ? std::to_string(parent) : std::string("-")) + "\t" +
                       Field(cls) + "\t" + std::to_string(GetWindowLongW(w, GWL_STYLE)) + "\t" +
                       std::to_string(GetWindowLongW(w, GWL_EXSTYLE)) + "\t" + std::to_string(r.left) + "\t" +
                       std::to_string(r.top) + "\t" + std::to_string(r.right - r.left) + "\t" +
                       std::to_string(r.bottom - r.top) + "\t" + Field(NameOf(w)) + "\t" + Field(FontOf(w)) +
                       "\t" + Field(Text(w)) + "\t" + Field(Items(w, cls));
    Print(line);
  }
}

// --- The run --------------------------------------------------------------------------

// Closes the program through its window; ends it when it does not go.
void Finish(PROCESS_INFORMATION& pi, HWND main, bool end = false) {
  if (main && !end) PostMessageW(main, WM_CLOSE, 0, 0);
  if (end || WaitForSingleObject(pi.hProcess, static_cast<DWORD>(LimitMs())) != WAIT_OBJECT_0)
    TerminateProcess(pi.hProcess, 1);
  WaitForSingleObject(pi.hProcess, 10000);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
}

// " BEFORE AFTER": the stretches of a road in ms: to the other window first
// seen shown, and from then to the awaited window shown and idle (BEFORE is
// the whole road and AFTER 0 when no other window was seen).
std::string Stretches(const Marks& m) {
  std::string s;
  for (double ms : m.other < 0 ? std::vector<double>{m.shown, 0} : std::vector<double>{m.other, m.shown - m.other})
    s += ' ' + Ms(ms);
  return s;
}

// The child's environment: this one's, with WINEDEBUG replaced by `debug`.
std::wstring Environment(const std::wstring& debug) {
  std::wstring block;
  wchar_t* env = GetEnvironmentStringsW();
  for (const wchar_t* p = env; *p; p += wcslen(p) + 1)
    if (_wcsnicmp(p, L"WINEDEBUG=", 10) != 0) block.append(p, wcslen(p) + 1);
  FreeEnvironmentStringsW(env);
  block += L"WINEDEBUG=" + debug;
  block += L'\0';
  block += L'\0';
  return block;
}

void Phase(bool relay, const std::string& name) {
  if (relay) Print("bench-phase " + name, STD_ERROR_HANDLE);
}

int Run(int argc, wchar_t** argv) {
  if (argc < 4) return Fail("usage: launcher start|apply|move|tree WINDOW COMMAND-LINE [BUTTON] [STEP...]");
  std::wstring mode = argv[1], caption = argv[2], line = argv[3];
  bool timedClick = mode == L"apply" || mode == L"move";
  if (mode != L"start" && mode != L"tree" && !timedClick) return Fail("unknown mode");
  if (timedClick && argc < 5) return Fail("apply and move need BUTTON");
  int firstStep = timedClick ? 5 : 4;

  wchar_t relayBuf[256] = {};
  bool relay = GetEnvironmentVariableW(L"BENCH_RELAY", relayBuf, 256) > 0;
  std::wstring env = relay ? Environment(relayBuf) : L"";

  g.desktop = GetDesktopWindow();
  g.t0 = Now();
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  Phase(relay, "start");
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED | CREATE_UNICODE_ENVIRONMENT,
                      relay ? env.data() : nullptr, nullptr, &si, &pi))
    return Fail("cannot start the program");
  g.pid = pi.dwProcessId;
  HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_CREATE, EVENT_OBJECT_CREATE, nullptr, OnEvent, g.pid, 0,
                                       WINEVENT_OUTOFCONTEXT);
  if (!hook) {
    TerminateProcess(pi.hProcess, 1);
    return Fail("no window-event hook");
  }
  ResumeThread(pi.hThread);
  Marks marks;
  bool over = false;
  HWND main = AwaitShown(pi.hProcess, {caption, false}, g.t0, marks, over);
  if (!main) {
    Finish(pi, nullptr, true);
    if (over) {
      Print("over " + Utf8(mode) + " " + Ms(LimitMs()));
      return 3;
    }
    return Fail("no shown, idle main window");
  }
  if (relay) {
    HMODULE module = nullptr;
    DWORD needed = 0;
    MODULEINFO info{};
    if (EnumProcessModules(pi.hProcess, &module, sizeof module, &needed) &&
        GetModuleInformation(pi.hProcess, module, &info, sizeof info)) {
      auto base = reinterpret_cast<uintptr_t>(info.lpBaseOfDll);
      Print("bench-image " + Hex(base) + " " + Hex(base + info.SizeOfImage), STD_ERROR_HANDLE);
    }
  }
  if (mode == L"start") {
    Print("start " + Ms(marks.shown) + " " + std::to_string(PeakKiB(pi.hProcess)) + " " + Ms(CpuMs(pi.hProcess)) +
          Stretches(marks));
    Phase(relay, "end");
    Finish(pi, main);
    return 0;
  }
  Phase(relay, "steps");
  for (int i = firstStep; i < argc; ++i) {
    std::string why;
    if (!Step(pi.hProcess, main, argv[i], why)) {
      Finish(pi, main, true);
      if (g.over) {  // (a step that takes longer than the limit: the measure is over it too)
        Print("over " + Utf8(mode) + " " + Ms(LimitMs()));
        return 3;
      }
      return Fail(why);
    }
  }
  if (mode == L"tree") {
    PrintTree(main);
    Finish(pi, main);
    return 0;
  }
  HWND button = Control(main, argv[4]);
  if (!button) {
    Finish(pi, main, true);
    return Fail("no button " + Utf8(argv[4]));
  }
  std::string name = mode == L"apply" ? "apply" : "move";
  Phase(relay, name);
  bool handled = false;
  double t1 = Now(), cpu1 = CpuMs(pi.hProcess);
  if (!SendMessageCallbackW(button, BM_CLICK, 0, 0, Returned, reinterpret_cast<ULONG_PTR>(&handled))) {
    Finish(pi, main, true);
    return Fail("the click cannot be sent");
  }
  if (mode == L"move") {
    double handledAt = -1;
    bool done = AwaitSettled(pi.hProcess, main, PageOf(main, button), handled, t1, handledAt);
    double took = Now() - t1;
    Phase(relay, "end");
    if (!done) {
      Finish(pi, main, true);
      if (took > LimitMs()) {
        Print("over move " + Ms(LimitMs()));
        return 3;
      }
      return Fail("the move was not handled");
    }
    Print("move " + Ms(took) + " " + std::to_string(PeakKiB(pi.hProcess)) + " " + Ms(CpuMs(pi.hProcess) - cpu1) + " " +
          Ms(handledAt) + " " + Ms(took - handledAt));
    Finish(pi, main, true);  // the pending move is dropped with the program
    return 0;
  }
  Marks applyMarks;
  HWND question = AwaitShown(pi.hProcess, {L"", true, main}, t1, applyMarks, over);
  Phase(relay, "end");
  if (!question) {
    Finish(pi, main, true);
    if (over) {
      Print("over apply " + Ms(LimitMs()));
      return 3;
    }
    return Fail("no question after the click");
  }
  Print("apply " + Ms(applyMarks.shown) + " " + std::to_string(PeakKiB(pi.hProcess)) + " " +
        Ms(CpuMs(pi.hProcess) - cpu1) + Stretches(applyMarks));
  // No to the question; then the program closes as a user closes it.
  SendMessageTimeoutW(GetDlgItem(question, IDNO), BM_CLICK, 0, 0, SMTO_NORMAL, 1000, nullptr);
  double answered = Now();
  while (!handled && Now() - answered < LimitMs() && WaitForSingleObject(pi.hProcess, 0) != WAIT_OBJECT_0)
    Rest(pi.hProcess, kTickMs);
  Finish(pi, main);
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) { return Run(argc, argv); }
