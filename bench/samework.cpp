// The benchmark's same-work baseline: a bare Win32 program that does what
// the settings tool does to the system, taken from the tool itself on the
// benchmark's prefix (bench/record.cpp and the launcher's window tree), with
// none of the suite's layers: no window model, no ports, no renderer.
// Start-up: the registry calls, icon extractions and profile reads in the
// tool's order, the splash with its progress bar pushed as the renderer
// pushes it (at most once a frame, the last position when the queue runs),
// then the main window's tree (classes, styles, places, texts, fonts, list
// items filled with redraw off, tabs), shown and painted once, then idle.
// Apply (the button named sbPlay): the progress form and its bar, the
// registry calls, the snapshot file's whole text in one write, the shell
// notification, then the question. A move (the button named
// buCurrentToDelete): the chosen row of the current uninstall list goes to
// the end of the removed one, Apply is enabled and the clear button
// disabled. A click on a tab shows its sheet.
//   samework MODE   (beside samework.trace and samework-MODE.tree; MODE is
//                    start, apply, apply-uninstall, apply-new or move: the
//                    tree the launcher took for that measure)
// With SAMEWORK_TIMES naming a file, it writes there how long each stretch
// took (reading the files, the start-up calls, the window tree and its first
// paint, the apply), for the benchmark's breakdown.
// Reading the two files is part of its time: it makes the baseline slower,
// never faster, than the work alone; each trace line is parsed only when it
// is replayed.
#include <windows.h>
#include <commctrl.h>

#include <map>
#include <string>
#include <vector>

namespace {

using Fields = std::vector<std::wstring>;

std::wstring Wide(const char* s, size_t n) {
  int len = MultiByteToWideChar(CP_UTF8, 0, s, static_cast<int>(n), nullptr, 0);
  std::wstring w(static_cast<size_t>(len), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, s, static_cast<int>(n), w.data(), len);
  return w;
}

std::wstring Unescape(const std::wstring& s) {
  if (s.find(L'\\') == std::wstring::npos) return s;
  std::wstring out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != L'\\' || i + 1 == s.size()) {
      out += s[i];
      continue;
    }
    wchar_t c = s[++i];
    out += c == L't' ? L'\t' : c == L'n' ? L'\n' : c == L'r' ? L'\r' : c;
  }
  return out;
}

// The path of a file beside the program.
std::wstring Beside(const std::wstring& name) {
  wchar_t path[MAX_PATH];
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring file = path;
  return file.substr(0, file.find_last_of(L'\\') + 1) + name;
}

// A file beside the program, read line by line as it is replayed (never held
// whole: the baseline keeps no more in memory than its work needs), each
// line split at tabs and unescaped.
class Reader {
 public:
  explicit Reader(const std::wstring& name) {
    h_ = CreateFileW(Beside(name).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                     FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  }
  ~Reader() {
    if (h_ != INVALID_HANDLE_VALUE) CloseHandle(h_);
  }
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;
  bool Ok() const { return h_ != INVALID_HANDLE_VALUE; }
  // The next line's fields; false at the end.
  bool Next(Fields& f) {
    size_t end;
    if (!Line(end)) return false;
    f.clear();
    for (size_t b = pos_; b <= end;) {
      size_t tab = buf_.find('\t', b);
      if (tab == std::string::npos || tab > end) tab = end;
      f.push_back(Unescape(Wide(buf_.data() + b, tab - b)));
      b = tab + 1;
    }
    pos_ = end + 1;
    return true;
  }
  // Whether the next line begins with the field `op` (it stays the next).
  bool NextIs(const char* op) {
    size_t end;
    if (!Line(end)) return false;
    size_t n = strlen(op);
    return end - pos_ >= n && buf_.compare(pos_, n, op) == 0 && (end - pos_ == n || buf_[pos_ + n] == '\t');
  }
  // Where the next line begins, to come back to.
  uint64_t Offset() const { return start_ + pos_; }
  void Seek(uint64_t offset) {
    LARGE_INTEGER at;
    at.QuadPart = static_cast<LONGLONG>(offset);
    SetFilePointerEx(h_, at, nullptr, FILE_BEGIN);
    buf_.clear();
    pos_ = 0;
    start_ = offset;
    eof_ = false;
  }

 private:
  // A whole line from pos_ in the buffer, its end (the line feed or the
  // buffer's end at the file's end) in `end`; false when none is left.
  bool Line(size_t& end) {
    for (;;) {
      end = buf_.find('\n', pos_);
      if (end != std::string::npos) return true;
      if (eof_) {
        end = buf_.size();
        return pos_ < buf_.size();
      }
      buf_.erase(0, pos_);
      start_ += pos_;
      pos_ = 0;
      size_t had = buf_.size();
      buf_.resize(had + kChunk);
      DWORD got = 0;
      if (!ReadFile(h_, buf_.data() + had, kChunk, &got, nullptr)) got = 0;
      buf_.resize(had + got);
      if (got == 0) eof_ = true;
    }
  }
  static constexpr DWORD kChunk = 65536;
  HANDLE h_ = INVALID_HANDLE_VALUE;
  std::string buf_;
  size_t pos_ = 0;
  uint64_t start_ = 0;  // the file offset of buf_[0]
  bool eof_ = false;
};

int Int(const std::wstring& s) { return static_cast<int>(wcstol(s.c_str(), nullptr, 10)); }
DWORD Dw(const std::wstring& s) { return static_cast<DWORD>(wcstoul(s.c_str(), nullptr, 10)); }

HKEY RootKey(const std::wstring& r) {
  if (r == L"HKCR") return HKEY_CLASSES_ROOT;
  if (r == L"HKCU") return HKEY_CURRENT_USER;
  if (r == L"HKLM") return HKEY_LOCAL_MACHINE;
  return HKEY_USERS;
}

std::vector<BYTE> Bytes(const std::wstring& hex) {
  std::vector<BYTE> out;
  out.reserve(hex.size() / 2);
  auto digit = [](wchar_t c) { return c <= L'9' ? c - L'0' : (c | 0x20) - L'a' + 10; };
  for (size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<BYTE>(digit(hex[i]) * 16 + digit(hex[i + 1])));
  return out;
}

Fields Split(const std::wstring& s, wchar_t at) {
  Fields f;
  for (size_t b = 0; b <= s.size();) {
    size_t e = s.find(at, b);
    if (e == std::wstring::npos) e = s.size();
    f.push_back(s.substr(b, e - b));
    b = e + 1;
  }
  return f;
}

// A font as "height|weight|italic|charset|face", one handle for each.
HFONT FontOf(const std::wstring& described) {
  static std::map<std::wstring, HFONT> fonts;
  auto it = fonts.find(described);
  if (it != fonts.end()) return it->second;
  Fields f = Split(described, L'|');
  HFONT font = nullptr;
  if (f.size() >= 5) {
    LOGFONTW lf{};
    lf.lfHeight = Int(f[0]);
    lf.lfWeight = Int(f[1]);
    lf.lfItalic = static_cast<BYTE>(Int(f[2]));
    lf.lfCharSet = static_cast<BYTE>(Int(f[3]));
    lf.lfQuality = DEFAULT_QUALITY;
    wcsncpy(lf.lfFaceName, f[4].c_str(), LF_FACESIZE - 1);
    font = CreateFontIndirectW(&lf);
  }
  return fonts[described] = font;
}

// A progress bar as the renderer keeps it.
struct Bar {
  HWND w = nullptr;
  int position = 0;
  DWORD painted = 0;  // the last immediate repaint (GetTickCount), 0 before the first
  bool pending = false;
};

constexpr UINT kSyncMessage = WM_APP + 1;  // a bar's position waits for the queue

struct State {
  HINSTANCE inst = nullptr;
  Reader* trace = nullptr;
  std::map<std::wstring, HKEY> keys;   // recorded handle -> this run's
  std::map<std::wstring, HWND> forms;  // name -> window
  std::map<std::wstring, Bar> bars;    // form|bar -> the bar
  std::map<std::wstring, HWND> named;  // the main window's named windows
  std::vector<HICON> icons;
  HWND main = nullptr;
  uint64_t applyAt = 0;  // where the apply's calls begin in the trace
} g;

void Registry(const Fields& f) {
  const std::wstring& op = f[0];
  auto key = [&](const std::wstring& id) { auto it = g.keys.find(id); return it == g.keys.end() ? nullptr : it->second; };
  if (op == L"open" && f.size() >= 5) {
    HKEY k = nullptr;
    if (RegOpenKeyExW(RootKey(f[1]), f[2].c_str(), 0, Dw(f[3]), &k) != ERROR_SUCCESS) k = nullptr;
    if (f[4] != L"0") g.keys[f[4]] = k;
  } else if (op == L"create" && f.size() >= 4) {
    HKEY k = nullptr;
    if (RegCreateKeyExW(RootKey(f[1]), f[2].c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &k,
                        nullptr) != ERROR_SUCCESS)
      k = nullptr;
    if (f[3] != L"0") g.keys[f[3]] = k;
  } else if (op == L"close") {
    if (HKEY k = key(f[1])) RegCloseKey(k);
    g.keys.erase(f[1]);
  } else if (op == L"query") {
    BYTE buf[256];
    DWORD type = 0, size = sizeof buf;
    if (RegQueryValueExW(key(f[1]), f[2].c_str(), nullptr, &type, buf, &size) == ERROR_MORE_DATA) {
      std::vector<BYTE> big(size);
      RegQueryValueExW(key(f[1]), f[2].c_str(), nullptr, &type, big.data(), &size);
    }
  } else if (op == L"set" && f.size() >= 5) {
    std::vector<BYTE> data = Bytes(f[4]);
    RegSetValueExW(key(f[1]), f[2].c_str(), 0, Dw(f[3]), data.data(), static_cast<DWORD>(data.size()));
  } else if (op == L"delvalue") {
    RegDeleteValueW(key(f[1]), f[2].c_str());
  } else if (op == L"delkey") {
    RegDeleteKeyW(RootKey(f[1]), f[2].c_str());
  } else if (op == L"subkeys" || op == L"values") {
    // A count after the key: the walk ended after that many names.
    DWORD limit = f.size() >= 3 ? Dw(f[2]) : 0;
    wchar_t name[16384];
    for (DWORD i = 0; limit == 0 || i < limit; ++i) {
      DWORD n = 16384;
      LONG rc = op == L"subkeys" ? RegEnumKeyExW(key(f[1]), i, name, &n, nullptr, nullptr, nullptr, nullptr)
                                 : RegEnumValueW(key(f[1]), i, name, &n, nullptr, nullptr, nullptr, nullptr);
      if (rc != ERROR_SUCCESS) break;
    }
  } else if (op == L"valuedata") {
    wchar_t name[16384];
    std::vector<BYTE> data(1024);
    for (DWORD i = 0;;) {
      DWORD n = 16384, type = 0, size = static_cast<DWORD>(data.size());
      LONG rc = RegEnumValueW(key(f[1]), i, name, &n, nullptr, &type, data.data(), &size);
      if (rc == ERROR_MORE_DATA && size > data.size()) {
        data.resize(size);
        continue;
      }
      if (rc != ERROR_SUCCESS) break;
      ++i;
    }
  }
}

double Now() {
  static LARGE_INTEGER f = [] { LARGE_INTEGER x; QueryPerformanceFrequency(&x); return x; }();
  LARGE_INTEGER t;
  QueryPerformanceCounter(&t);
  return static_cast<double>(t.QuadPart) * 1000.0 / static_cast<double>(f.QuadPart);
}

// "NAME MS" lines of the stretches, written when SAMEWORK_TIMES names a file.
void Stretch(const char* name, double since) {
  static std::string lines;
  char buf[96];
  wsprintfA(buf, "%s %d.%d\n", name, static_cast<int>(Now() - since), static_cast<int>((Now() - since) * 10) % 10);
  lines += buf;
  wchar_t path[MAX_PATH];
  if (!GetEnvironmentVariableW(L"SAMEWORK_TIMES", path, MAX_PATH)) return;
  HANDLE h = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return;
  DWORD written;
  WriteFile(h, lines.data(), static_cast<DWORD>(lines.size()), &written, nullptr);
  CloseHandle(h);
}

// A group box paints only its frame and caption; its inside, which its
// parent's clipping leaves out, is erased here.
WNDPROC buttonProc = nullptr;
LRESULT CALLBACK GroupProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_ERASEBKGND) {
    RECT r;
    GetClientRect(w, &r);
    FillRect(reinterpret_cast<HDC>(wp), &r, GetSysColorBrush(COLOR_BTNFACE));
    return 1;
  }
  return CallWindowProcW(buttonProc, w, m, wp, lp);
}

void ShowForm(const Fields& f) {
  // form NAME BORDER ICONS LEFT TOP CLIENT-W CLIENT-H CAPTION FONT, then its controls.
  DWORD style = WS_CLIPCHILDREN, ex = WS_EX_CONTROLPARENT;
  switch (Int(f[2])) {
    case 0: style |= WS_OVERLAPPED | WS_CAPTION | WS_THICKFRAME; break;
    case 1: style |= WS_OVERLAPPED | WS_CAPTION | WS_BORDER; break;
    case 2: style |= WS_OVERLAPPED | WS_CAPTION; ex |= WS_EX_DLGMODALFRAME; break;
    default: style |= WS_POPUP; break;
  }
  if (Int(f[2]) != 3 && (Int(f[3]) & 1)) style |= WS_SYSMENU;
  RECT r{0, 0, Int(f[6]), Int(f[7])};
  AdjustWindowRectEx(&r, style, FALSE, ex);
  RECT work;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  int width = r.right - r.left, height = r.bottom - r.top;
  HWND form = CreateWindowExW(ex, L"SuiteForm", f[8].c_str(), style, work.left + (work.right - work.left - width) / 2,
                              work.top + (work.bottom - work.top - height) / 2, width, height, GetActiveWindow(),
                              nullptr, g.inst, nullptr);
  g.forms[f[1]] = form;
  HFONT formFont = FontOf(f[9]);
  std::vector<HWND> parents{form};
  Fields c;
  while (g.trace->NextIs("control") && g.trace->Next(c)) {
    // control DEPTH KIND NAME L T W H CAPTION FONT EXTRA
    size_t depth = static_cast<size_t>(Int(c[1]));
    parents.resize(depth);
    const wchar_t* cls = L"SuitePanel";
    DWORD cs = WS_CHILD | WS_CLIPSIBLINGS | WS_VISIBLE;
    switch (Int(c[2])) {
      case 6:  // a label
        cls = WC_STATICW;
        cs |= SS_NOTIFY | (Int(c[10]) == 1 ? SS_CENTER : Int(c[10]) == 2 ? SS_RIGHT : SS_LEFTNOWORDWRAP);
        break;
      case 20: cls = PROGRESS_CLASSW; break;
      default: break;
    }
    Fields extra = Split(c[10], L'|');
    if (Int(c[2]) == 20 && extra.size() >= 4 && extra[3] == L"1") cs |= PBS_SMOOTH;
    HWND w = CreateWindowExW(0, cls, Int(c[2]) == 20 ? nullptr : c[8].c_str(), cs, Int(c[4]), Int(c[5]), Int(c[6]),
                             Int(c[7]), parents.back(), nullptr, g.inst, nullptr);
    if (Int(c[2]) == 5 && Int(c[10]) == 2) SetWindowLongPtrW(w, GWLP_USERDATA, 1);  // a lowered edge
    if (Int(c[2]) == 20 && extra.size() >= 3) {
      SendMessageW(w, PBM_SETRANGE32, static_cast<WPARAM>(Int(extra[0])), Int(extra[1]));
      SendMessageW(w, PBM_SETSTEP, static_cast<WPARAM>(Int(extra[2])), 0);
      g.bars[f[1] + L"|" + c[3]] = Bar{w};
    }
    HFONT font = FontOf(c[9]);
    SendMessageW(w, WM_SETFONT, reinterpret_cast<WPARAM>(font ? font : formFont), FALSE);
    parents.push_back(w);
  }
  ShowWindow(form, SW_SHOW);
  UpdateWindow(form);
}

// A bar's new position, as the renderer shows it: at once (the queue does
// not run meanwhile) when a frame's time has passed since its last repaint;
// else the position waits for the queue to run, asked for once.
void Move(const Fields& f) {
  auto it = g.bars.find(f[1] + L"|" + f[2]);
  if (it == g.bars.end()) return;
  Bar& bar = it->second;
  bar.position = Int(f[3]);
  constexpr DWORD kFrameMs = 16;
  DWORD now = GetTickCount();
  if (bar.painted == 0 || now - bar.painted >= kFrameMs) {
    bar.pending = false;
    SendMessageW(bar.w, PBM_SETPOS, static_cast<WPARAM>(bar.position), 0);
    UpdateWindow(bar.w);
    bar.painted = GetTickCount() | 1;
  } else if (!bar.pending) {
    bar.pending = true;
    PostMessageW(GetAncestor(bar.w, GA_ROOT), kSyncMessage, 0, reinterpret_cast<LPARAM>(bar.w));
  }
}

// A whole file read, as the tool reads its settings files.
bool ReadWhole(const std::wstring& file) {
  HANDLE h = CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  char buf[16384];
  DWORD got = 0;
  while (ReadFile(h, buf, sizeof buf, &got, nullptr) && got > 0) {
  }
  CloseHandle(h);
  return true;
}

// An icon of a file as the tool takes it, without the shell library: a
// library's icon groups from its resources (the library kept while icons
// come from it), another file's through the system's icon extraction.
struct IconLibrary {
  std::wstring file;
  HMODULE module = nullptr;
  std::vector<LPWSTR> groups;  // resource names in the directory's order (ids, or copies of texts)
} library;

BOOL CALLBACK CollectGroup(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR) {
  library.groups.push_back(IS_INTRESOURCE(name) ? name : _wcsdup(name));
  return TRUE;
}

HMODULE OpenLibrary(const std::wstring& file) {
  if (library.module && _wcsicmp(library.file.c_str(), file.c_str()) == 0) return library.module;
  if (library.module) FreeLibrary(library.module);
  for (LPWSTR n : library.groups)
    if (!IS_INTRESOURCE(n)) free(n);
  library = IconLibrary{};
  library.module = LoadLibraryExW(file.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (!library.module) return nullptr;
  library.file = file;
  EnumResourceNamesW(library.module, RT_GROUP_ICON, CollectGroup, 0);
  return library.module;
}

// Index -1: the count only; a negative index names a resource id.
HICON ExtractIconOf(const std::wstring& file, int index) {
  if (HMODULE module = OpenLibrary(file)) {
    if (index == -1) return nullptr;
    LPCWSTR group = index < 0 ? MAKEINTRESOURCEW(-index)
                    : static_cast<size_t>(index) < library.groups.size() ? library.groups[static_cast<size_t>(index)]
                                                                          : nullptr;
    const int cx = GetSystemMetrics(SM_CXICON), cy = GetSystemMetrics(SM_CYICON);
    HRSRC dirRes = group ? FindResourceW(module, group, RT_GROUP_ICON) : nullptr;
    auto* dir = dirRes ? static_cast<BYTE*>(LockResource(LoadResource(module, dirRes))) : nullptr;
    int id = dir ? LookupIconIdFromDirectoryEx(dir, TRUE, cx, cy, LR_DEFAULTCOLOR) : 0;
    HRSRC imageRes = id ? FindResourceW(module, MAKEINTRESOURCEW(id), RT_ICON) : nullptr;
    auto* bits = imageRes ? static_cast<BYTE*>(LockResource(LoadResource(module, imageRes))) : nullptr;
    return bits ? CreateIconFromResourceEx(bits, SizeofResource(module, imageRes), TRUE, 0x00030000, cx, cy,
                                           LR_DEFAULTCOLOR)
                : nullptr;
  }
  if (index == -1) {
    PrivateExtractIconsW(file.c_str(), 0, 0, 0, nullptr, nullptr, 0, LR_DEFAULTCOLOR);
    return nullptr;
  }
  HICON icon = nullptr;
  UINT id = 0;
  UINT got = PrivateExtractIconsW(file.c_str(), index, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), &icon,
                                  &id, 1, LR_DEFAULTCOLOR);
  if (got == 0xFFFFFFFF) GetFileAttributesW(file.c_str());
  return got > 0 && got != 0xFFFFFFFF ? icon : nullptr;
}

// The snapshot's text (its bytes as the recorder found them after the
// tool's apply) written where the tool stores it, as the tool stores it: the
// file read first (the tool keeps its encoding), then written in one go.
void Snapshot(const std::wstring& path) {
  ReadWhole(path);
  HANDLE in = CreateFileW(Beside(L"samework.snapshot").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                          0, nullptr);
  if (in == INVALID_HANDLE_VALUE) return;
  std::string bytes(GetFileSize(in, nullptr), '\0');
  DWORD got = 0;
  ReadFile(in, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr);
  CloseHandle(in);
  HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                         nullptr);
  if (h == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(h, bytes.data(), got, &written, nullptr);
  SetEndOfFile(h);
  CloseHandle(h);
}

// The shell's change notification, from the shell library loaded for it.
void ChangeNotify(LONG event, UINT flags) {
  using Notify = void(WINAPI*)(LONG, UINT, LPCVOID, LPCVOID);
  static HMODULE shell = LoadLibraryW(L"shell32.dll");
  static auto notify = shell ? reinterpret_cast<Notify>(reinterpret_cast<void*>(GetProcAddress(shell, "SHChangeNotify")))
                             : nullptr;
  if (notify) notify(event, flags, nullptr, nullptr);
}

// Replays the trace from where it is read to the next phase line (taken).
void Replay() {
  Fields f;
  while (g.trace->Next(f)) {
    if (f.empty()) continue;
    if (f[0] == L"phase") return;
    if (f[0] == L"form") {
      ShowForm(f);
      continue;
    }
    const std::wstring& op = f[0];
    if (op == L"move") {
      Move(f);
    } else if (op == L"gone") {
      if (HWND w = g.forms[f[1]]) DestroyWindow(w);
      g.forms.erase(f[1]);
      for (auto it = g.bars.begin(); it != g.bars.end();)
        it = it->first.compare(0, f[1].size() + 1, f[1] + L"|") == 0 ? g.bars.erase(it) : std::next(it);
    } else if (op == L"pump") {
      MSG msg;
      while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
      }
    } else if (op == L"icon" || op == L"iconcount") {
      HICON icon = ExtractIconOf(f[1], op == L"icon" ? Int(f[2]) : -1);
      if (op == L"icon" && icon) g.icons.push_back(icon);
    } else if (op == L"bitmap") {
      LoadImageW(nullptr, f[1].c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
    } else if (op == L"profread" || op == L"profkeys") {
      wchar_t buf[4096];
      GetPrivateProfileStringW(f[2].c_str(), op == L"profread" ? f[3].c_str() : nullptr, L"", buf, 4096, f[1].c_str());
    } else if (op == L"profwrite") {
      WritePrivateProfileStringW(f[2].c_str(), f[3].c_str(), f[4].c_str(), f[1].c_str());
    } else if (op == L"profdelete") {
      WritePrivateProfileStringW(f[2].c_str(), f[3].c_str(), nullptr, f[1].c_str());
    } else if (op == L"profload") {
      ReadWhole(f[1]);
    } else if (op == L"profstore") {
      Snapshot(f[1]);
    } else if (op == L"notify") {
      ChangeNotify(Int(f[1]), static_cast<UINT>(Int(f[2])));
    } else if (op == L"question") {
      static const UINT icons[] = {0, MB_ICONQUESTION, MB_ICONINFORMATION, MB_ICONWARNING, MB_ICONERROR};
      static const UINT buttons[] = {MB_OK, MB_OKCANCEL, MB_YESNO, MB_YESNOCANCEL, MB_RETRYCANCEL, MB_ABORTRETRYIGNORE};
      MessageBoxW(g.main, f[1].c_str(), f[2].c_str(), icons[Int(f[3]) % 5] | buttons[Int(f[4]) % 6]);
    } else if (op != L"moves" && op != L"tabs") {
      Registry(f);
    }
  }
}

// A list box's or combo box's items, added in one go with redraw off.
void Fill(HWND w, bool combo, const std::wstring& items) {
  Fields rows = Split(items, L'\n');
  SendMessageW(w, WM_SETREDRAW, FALSE, 0);
  if (!combo) SendMessageW(w, LB_INITSTORAGE, rows.size(), static_cast<LPARAM>(items.size() * sizeof(wchar_t)));
  for (const std::wstring& item : rows)
    SendMessageW(w, combo ? CB_ADDSTRING : LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
  SendMessageW(w, WM_SETREDRAW, TRUE, 0);
}

// The main window's tree: win INDEX PARENT CLASS STYLE EXSTYLE X Y W H NAME FONT TEXT ITEMS;
// `tabs`: each page control's captions (from the trace).
void MakeTree(Reader& tree, const std::map<std::wstring, Fields>& tabs) {
  std::vector<HWND> made, tabControls;
  size_t image = 0;
  Fields f;
  while (tree.Next(f)) {
    if (f[0] != L"win" || f.size() < 13) continue;
    bool top = f[2] == L"-";
    DWORD style = Dw(f[4]), ex = Dw(f[5]);
    if (top) style &= ~WS_VISIBLE;
    HWND parent = top ? nullptr : made[static_cast<size_t>(Int(f[2]))];
    HWND w = CreateWindowExW(ex, f[3].c_str(), f[12].c_str(), style, Int(f[6]), Int(f[7]), Int(f[8]), Int(f[9]), parent,
                             nullptr, g.inst, nullptr);
    made.push_back(w);
    if (top) g.main = w;
    if (_wcsicmp(f[3].c_str(), WC_BUTTONW) == 0 && (style & BS_TYPEMASK) == BS_GROUPBOX)
      buttonProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(GroupProc)));
    if (!f[10].empty()) {
      ATOM atom = GlobalAddAtomW(f[10].c_str());
      SetPropW(w, L"SuiteName", reinterpret_cast<HANDLE>(static_cast<uintptr_t>(atom)));
      g.named[f[10]] = w;
    }
    if (HFONT font = FontOf(f[11])) SendMessageW(w, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    if (_wcsicmp(f[3].c_str(), L"SuiteImage") == 0 && image < g.icons.size())
      SetWindowLongPtrW(w, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(g.icons[image++]));
    if (f.size() >= 14 && !f[13].empty()) Fill(w, _wcsicmp(f[3].c_str(), L"ComboBox") == 0, f[13]);
    if (auto it = tabs.find(f[10]); it != tabs.end() && _wcsicmp(f[3].c_str(), WC_TABCONTROLW) == 0) {
      for (size_t t = 0; t < it->second.size(); ++t) {
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<wchar_t*>(it->second[t].c_str());
        SendMessageW(w, TCM_INSERTITEMW, t, reinterpret_cast<LPARAM>(&item));
      }
      tabControls.push_back(w);
    }
  }
  // The chosen tab is the sheet that shows in this tree.
  for (HWND tabs : tabControls) {
    WPARAM index = 0;
    for (HWND s = GetWindow(tabs, GW_CHILD); s; s = GetWindow(s, GW_HWNDNEXT), ++index)
      if (GetWindowLongW(s, GWL_STYLE) & WS_VISIBLE) SendMessageW(tabs, TCM_SETCURSEL, index, 0);
  }
}

HWND Named(const wchar_t* name) {
  auto it = g.named.find(name);
  return it == g.named.end() ? nullptr : it->second;
}

// The move to the removed side: the chosen row leaves the current list and
// is added at the end of the removed one; Apply enabled, Clear disabled.
void MoveRow() {
  HWND from = Named(L"lbCurrentUninstall"), to = Named(L"lbDeleteUninstall");
  if (from && to) {
    LRESULT i = SendMessageW(from, LB_GETCURSEL, 0, 0);
    if (i >= 0) {
      LRESULT len = SendMessageW(from, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
      std::wstring text(static_cast<size_t>(len > 0 ? len : 0) + 1, L'\0');
      SendMessageW(from, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
      SendMessageW(from, LB_DELETESTRING, static_cast<WPARAM>(i), 0);
      SendMessageW(to, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
  }
  if (HWND play = Named(L"sbPlay")) EnableWindow(play, TRUE);
  if (HWND clear = Named(L"buDeleteUninstall")) EnableWindow(clear, FALSE);
}

// A tab chosen: its sheet (the tab control's child of that order, in the
// order of making) shows.
void ShowSheet(HWND tabs) {
  LRESULT chosen = SendMessageW(tabs, TCM_GETCURSEL, 0, 0), index = 0;
  for (HWND s = GetWindow(tabs, GW_CHILD); s; s = GetWindow(s, GW_HWNDNEXT), ++index)
    if (index != chosen) ShowWindow(s, SW_HIDE);
  index = 0;
  for (HWND s = GetWindow(tabs, GW_CHILD); s; s = GetWindow(s, GW_HWNDNEXT), ++index)
    if (index == chosen) ShowWindow(s, SW_SHOW);
}

LRESULT CALLBACK Proc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  switch (m) {
    case WM_COMMAND: {
      auto from = reinterpret_cast<HWND>(lp);
      if (from && from == Named(L"sbPlay") && HIWORD(wp) == BN_CLICKED) {
        double t = Now();
        g.trace->Seek(g.applyAt);
        Replay();
        Stretch("apply", t);
        return 0;
      }
      if (from && from == Named(L"buCurrentToDelete") && HIWORD(wp) == BN_CLICKED) {
        MoveRow();
        return 0;
      }
      if (GetParent(w)) return SendMessageW(GetAncestor(w, GA_ROOT), m, wp, lp);
      return 0;
    }
    case WM_NOTIFY:
      if (reinterpret_cast<NMHDR*>(lp)->code == static_cast<UINT>(TCN_SELCHANGE)) ShowSheet(reinterpret_cast<NMHDR*>(lp)->hwndFrom);
      return 0;
    case kSyncMessage:
      for (auto& [name, bar] : g.bars)
        if (bar.w == reinterpret_cast<HWND>(lp) && bar.pending) {
          bar.pending = false;
          SendMessageW(bar.w, PBM_SETPOS, static_cast<WPARAM>(bar.position), 0);
        }
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(w, &ps);
      wchar_t cls[16];
      GetClassNameW(w, cls, 16);
      LONG_PTR data = GetWindowLongPtrW(w, GWLP_USERDATA);
      RECT r;
      GetClientRect(w, &r);
      if (wcscmp(cls, L"SuiteImage") == 0 && data)
        DrawIconEx(dc, 0, 0, reinterpret_cast<HICON>(data), r.right, r.bottom, 0, nullptr, DI_NORMAL);
      else if (wcscmp(cls, L"SuitePanel") == 0 && data == 1)
        DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT);
      EndPaint(w, &ps);
      return 0;
    }
    case WM_DESTROY:
      if (w == g.main) PostQuitMessage(0);
      return 0;
    default: return DefWindowProcW(w, m, wp, lp);
  }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE inst, HINSTANCE, PWSTR command, int) {
  g.inst = inst;
  double t = Now();
  std::wstring mode = command && *command ? command : L"start";
  Reader trace(L"samework.trace");
  Reader tree(L"samework-" + mode + L".tree");
  if (!trace.Ok() || !tree.Ok()) return 1;
  g.trace = &trace;

  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES | ICC_TAB_CLASSES | ICC_UPDOWN_CLASS | ICC_BAR_CLASSES |
                                           ICC_LISTVIEW_CLASSES | ICC_PROGRESS_CLASS | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&icc);
  WNDCLASSW wc{};
  wc.hInstance = inst;
  wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpfnWndProc = Proc;
  for (const wchar_t* name : {L"SuiteForm", L"SuitePanel", L"SuiteImage"}) {
    wc.lpszClassName = name;
    RegisterClassW(&wc);
  }

  Stretch("files", t);
  t = Now();
  // The start-up: from the first phase line to "shown"; then the page
  // controls' tabs, up to the apply's phase line, where the apply begins.
  Fields f;
  while (trace.Next(f) && f[0] != L"phase") {
  }
  Replay();
  Stretch("calls", t);
  t = Now();
  std::map<std::wstring, Fields> tabs;
  while (trace.Next(f) && !(f[0] == L"phase" && f.size() > 1 && f[1] == L"apply"))
    if (f[0] == L"tabs" && f.size() >= 3) tabs[f[1]] = Fields(f.begin() + 3, f.end());
  g.applyAt = trace.Offset();
  MakeTree(tree, tabs);
  ShowWindow(g.main, SW_SHOW);
  UpdateWindow(g.main);
  Stretch("tree", t);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return 0;
}
