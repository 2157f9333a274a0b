// The benchmark's one-window baseline: a bare Win32 program that creates and
// shows one window of the settings tool's size with a box and a button, and
// nothing else. Its button makes as many registry writes as the settings
// tool's apply with one box ticked, then asks the same kind of question.
//   bare [N]
// With N, the window also holds two lists, the first of N rows (added in one
// go with redraw off), and a button that moves the chosen row to the end of
// the second list: the least a move between two lists of N rows costs. The
// lists and the move button carry the names of the settings tool's own, for
// the launcher.
#include <windows.h>

#include <cstdint>
#include <cwchar>

namespace {

constexpr int kBox = 1001, kApply = 1002, kMove = 1003;
constexpr int kRegistryWrites = 116;

HWND current = nullptr, removed = nullptr;

void Writes() {
  for (int i = 0; i < kRegistryWrites; ++i) {
    HKEY key;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\SuiteBench", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
      continue;
    wchar_t name[16];
    wsprintfW(name, L"v%d", i);
    DWORD v = static_cast<DWORD>(i);
    RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&v), sizeof v);
    RegCloseKey(key);
  }
}

void Move() {
  LRESULT i = SendMessageW(current, LB_GETCURSEL, 0, 0);
  if (i < 0) return;
  wchar_t text[256] = {};
  if (SendMessageW(current, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0) >= 256) return;
  SendMessageW(current, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
  SendMessageW(current, LB_DELETESTRING, static_cast<WPARAM>(i), 0);
  SendMessageW(removed, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
}

LRESULT CALLBACK Proc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  switch (m) {
    case WM_COMMAND:
      if (LOWORD(wp) == kApply) {
        Writes();
        MessageBoxW(w, L"Logoff ??", L"", MB_YESNO | MB_ICONQUESTION);
      } else if (LOWORD(wp) == kMove && HIWORD(wp) == BN_CLICKED) {
        Move();
      }
      return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProcW(w, m, wp, lp);
  }
}

void Name(HWND w, const wchar_t* name) {
  SetPropW(w, L"SuiteName", reinterpret_cast<HANDLE>(static_cast<uintptr_t>(GlobalAddAtomW(name))));
}

HWND List(HWND parent, int x, const wchar_t* name, HINSTANCE inst) {
  HWND l = CreateWindowExW(WS_EX_CLIENTEDGE, L"LISTBOX", nullptr,
                           WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, x, 48, 300, 340,
                           parent, nullptr, inst, nullptr);
  Name(l, name);
  return l;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE inst, HINSTANCE, PWSTR command, int show) {
  WNDCLASSW wc{};
  wc.hInstance = inst;
  wc.lpfnWndProc = Proc;
  wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = L"BenchBare";
  RegisterClassW(&wc);
  DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
  RECT r{0, 0, 692, 439};
  AdjustWindowRect(&r, style, FALSE);
  HWND w = CreateWindowW(L"BenchBare", L"Bare", style, CW_USEDEFAULT, CW_USEDEFAULT, r.right - r.left,
                         r.bottom - r.top, nullptr, nullptr, inst, nullptr);
  CreateWindowW(L"BUTTON", L"Box", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, 16, 16, 200, 17, w,
                reinterpret_cast<HMENU>(kBox), inst, nullptr);
  CreateWindowW(L"BUTTON", L"Apply", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 8, 406, 90, 30, w,
                reinterpret_cast<HMENU>(kApply), inst, nullptr);
  if (command && *command) {
    int rows = _wtoi(command);
    current = List(w, 8, L"lbCurrentUninstall", inst);
    removed = List(w, 384, L"lbDeleteUninstall", inst);
    HWND move = CreateWindowW(L"BUTTON", L"->", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 316, 180, 60, 25, w,
                              reinterpret_cast<HMENU>(kMove), inst, nullptr);
    Name(move, L"buCurrentToDelete");
    SendMessageW(current, WM_SETREDRAW, FALSE, 0);
    SendMessageW(current, LB_INITSTORAGE, static_cast<WPARAM>(rows), rows * 64);
    for (int i = 0; i < rows; ++i) {
      wchar_t row[64];
      wsprintfW(row, L"Bench application %05d", i);
      SendMessageW(current, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row));
    }
    SendMessageW(current, WM_SETREDRAW, TRUE, 0);
  }
  ShowWindow(w, show);
  UpdateWindow(w);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return 0;
}
