// The renderer on real windows: notifications become model events once,
// changes pushed by the model are no user events, and an exception thrown
// by a handler stops at the window procedure.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/memory/memory_dialogs.h"
#include "platform/memory/memory_icons.h"
#include "ui/win32/renderer.h"

namespace {

HWND Child(HWND parent, const wchar_t* cls, const wchar_t* text) {
  return FindWindowExW(parent, nullptr, cls, text);
}

// The window the renderer names so, as the GUI driver finds it.
struct NameSearch {
  std::wstring name;
  HWND found = nullptr;
};
BOOL CALLBACK MatchName(HWND w, LPARAM lp) {
  auto& s = *reinterpret_cast<NameSearch*>(lp);
  auto atom = static_cast<ATOM>(reinterpret_cast<uintptr_t>(GetPropW(w, L"SuiteName")));
  wchar_t buf[256] = {};
  if (atom && GlobalGetAtomNameW(atom, buf, 256) && s.name == buf) {
    s.found = w;
    return FALSE;
  }
  return TRUE;
}
HWND Named(HWND top, const wchar_t* name) {
  NameSearch s{name};
  EnumChildWindows(top, MatchName, reinterpret_cast<LPARAM>(&s));
  return s.found;
}

// The messages a window gets, counted on top of the renderer's own
// procedure; a row added while the window draws is counted apart.
struct Counted {
  WNDPROC next = nullptr;
  std::map<UINT, int> seen;
  bool drawing = true;
  int rowsDrawn = 0;  // rows added or inserted while the window draws
};
std::map<HWND, Counted>& CountedWindows() {
  static std::map<HWND, Counted> windows;
  return windows;
}
LRESULT CALLBACK CountingProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  Counted& c = CountedWindows()[w];
  ++c.seen[m];
  if (m == WM_SETREDRAW) c.drawing = wp != 0;
  if ((m == LB_ADDSTRING || m == LB_INSERTSTRING || m == CB_ADDSTRING || m == CB_INSERTSTRING) && c.drawing) ++c.rowsDrawn;
  return CallWindowProcW(c.next, w, m, wp, lp);
}
Counted& Count(HWND w) {
  Counted& c = CountedWindows()[w];
  c = Counted{};
  c.next = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CountingProc)));
  return c;
}

std::wstring WideText(HWND w) {
  std::wstring s(static_cast<size_t>(GetWindowTextLengthW(w)) + 1, L'\0');
  s.resize(static_cast<size_t>(GetWindowTextW(w, s.data(), static_cast<int>(s.size()))));
  return s;
}

std::string Utf8(const std::wstring& w) {
  std::string s(w.size() * 4, '\0');
  s.resize(static_cast<size_t>(
      WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), s.data(), static_cast<int>(s.size()), nullptr, nullptr)));
  return s;
}

// Keys typed into a window, as the keyboard's characters reach it.
void TypeChars(HWND w, const std::wstring& text) {
  for (wchar_t c : text) SendMessageW(w, WM_CHAR, c, 1);
}

struct RendererTest : ::testing::Test {
  port::MemoryIcons icons;
  port::MemoryDialogs dialogs;
  port::Ports ports = [this] {
    port::Ports p;
    p.icons = &icons;
    p.dialogs = &dialogs;
    return p;
  }();
  ui::Application app{ports};
  ui::win32::Renderer renderer{app};
  ui::Form& form = app.CreateForm<ui::Form>("foMain");
  HWND Window() { return reinterpret_cast<HWND>(renderer.WindowHandle(&form)); }
};

TEST_F(RendererTest, CheckBoxClicksRunTheHandlerOnceAndPushesAreNoClicks) {
  form.SetClientSize(300, 200);
  auto& cb = form.Add<ui::CheckBox>("cbX", {8, 8, 200, 20}, "Box");
  int clicks = 0;
  cb.OnClick = [&](ui::Control&) { ++clicks; };
  form.Show();
  HWND box = Child(Window(), L"Button", L"Box");
  ASSERT_NE(box, nullptr);

  cb.SetChecked(true);  // from code: one run, and the window shows it
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), BST_CHECKED);

  SendMessageW(box, BM_CLICK, 0, 0);  // the user's click
  app.ProcessMessages();
  EXPECT_EQ(clicks, 2);
  EXPECT_FALSE(cb.Checked());
  EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), BST_UNCHECKED);
}

TEST_F(RendererTest, EditTextFromCodeDoesNotEchoAndTypingReachesTheModel) {
  form.SetClientSize(300, 200);
  auto& ed = form.Add<ui::Edit>("edX", {8, 8, 200, 21});
  int changes = 0;
  ed.OnChange = [&](ui::Control&) { ++changes; };
  form.Show();
  HWND edit = Child(Window(), L"Edit", nullptr);
  ASSERT_NE(edit, nullptr);
  ed.SetText("from code");
  EXPECT_EQ(changes, 1);
  wchar_t buf[64] = {};
  GetWindowTextW(edit, buf, 64);
  EXPECT_STREQ(buf, L"from code");
  SetWindowTextW(edit, L"typed");
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(ed.Text(), "typed");
}

TEST_F(RendererTest, AnExceptionInAHandlerReachesTheApplicationHandler) {
  form.SetClientSize(300, 200);
  auto& bu = form.Add<ui::Button>("buX", {8, 8, 80, 25}, "Go");
  bu.OnClick = [](ui::Control&) { throw std::runtime_error("refused"); };
  std::string seen;
  app.OnException = [&](ui::Control* sender, const std::exception& e) { seen = sender->Name() + ": " + e.what(); };
  form.Show();
  HWND button = Child(Window(), L"Button", L"Go");
  ASSERT_NE(button, nullptr);
  SendMessageW(button, BM_CLICK, 0, 0);
  EXPECT_EQ(seen, "buX: refused");
}

TEST_F(RendererTest, ListViewShowsTheModelsItemsAfterTheQueueRan) {
  form.SetClientSize(300, 200);
  auto& lv = form.Add<ui::ListView>("lvIcon", {0, 0, 300, 150});
  form.Show();
  lv.AddItem("0");
  lv.AddItem("1");
  app.ProcessMessages();
  HWND list = Child(Window(), WC_LISTVIEWW, nullptr);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 2);
  lv.SetSelected(1);
  EXPECT_EQ(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 1);
}

TEST_F(RendererTest, AHiddenSheetsControlsAreMadeWhenItIsFirstShownWithTheModelsState) {
  form.SetClientSize(400, 300);
  auto& pages = form.Add<ui::PageControl>("PageControl", {0, 0, 400, 300});
  auto& first = pages.Add<ui::TabSheet>("tsFirst", {}, "First");
  auto& second = pages.Add<ui::TabSheet>("tsSecond", {}, "Second");
  first.Add<ui::CheckBox>("cbFirst", {8, 8, 200, 20}, "On the first");
  auto& cb = second.Add<ui::CheckBox>("cbSecond", {8, 8, 200, 20}, "On the second");
  auto& ed = second.Add<ui::Edit>("edSecond", {8, 40, 120, 21});
  auto& ud = second.Add<ui::UpDown>("udSecond", {128, 40, 16, 21});
  ud.SetAssociate(&ed);
  ud.SetRange(0, 99);
  int clicks = 0;
  cb.OnClick = [&](ui::Control&) { ++clicks; };
  form.Show();
  HWND sheets[2] = {Named(Window(), L"tsFirst"), Named(Window(), L"tsSecond")};
  ASSERT_NE(sheets[0], nullptr);
  ASSERT_NE(sheets[1], nullptr);
  EXPECT_NE(Child(sheets[0], L"Button", L"On the first"), nullptr);
  EXPECT_EQ(Child(sheets[1], L"Button", nullptr), nullptr);  // not made yet

  cb.SetChecked(true);  // while the sheet has no windows
  ud.SetPosition(42);
  ed.SetEnabled(false);
  EXPECT_EQ(clicks, 1);
  pages.SetActivePageIndex(1);
  HWND box = Child(sheets[1], L"Button", L"On the second");
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(IsWindowVisible(sheets[1]));
  EXPECT_FALSE(IsWindowVisible(sheets[0]));
  EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), BST_CHECKED);
  HWND edit = Child(sheets[1], L"Edit", nullptr);
  ASSERT_NE(edit, nullptr);
  EXPECT_FALSE(IsWindowEnabled(edit));
  HWND updown = Child(sheets[1], UPDOWN_CLASSW, nullptr);
  ASSERT_NE(updown, nullptr);
  EXPECT_EQ(reinterpret_cast<HWND>(SendMessageW(updown, UDM_GETBUDDY, 0, 0)), edit);
  EXPECT_EQ(SendMessageW(updown, UDM_GETPOS32, 0, 0), 42);

  SendMessageW(box, BM_CLICK, 0, 0);  // the user's click on the newly made box
  app.ProcessMessages();
  EXPECT_EQ(clicks, 2);
  EXPECT_FALSE(cb.Checked());
  pages.SetActivePageIndex(0);  // shown again later: made once
  pages.SetActivePageIndex(1);
  EXPECT_EQ(FindWindowExW(sheets[1], box, L"Button", nullptr), nullptr);
}

TEST_F(RendererTest, AProgressBarShowsItsLastPositionOnceTheQueueRuns) {
  form.SetClientSize(300, 100);
  auto& bar = form.Add<ui::ProgressBar>("pbX", {8, 8, 280, 20});
  bar.SetRange(0, 1000);
  bar.Step = 1;
  form.Show();
  HWND window = Named(Window(), L"pbX");
  ASSERT_NE(window, nullptr);
  for (int i = 0; i < 700; ++i) bar.StepIt();  // quick steps in a row, as a work loop makes them
  app.ProcessMessages();
  EXPECT_EQ(SendMessageW(window, PBM_GETPOS, 0, 0), 700);
  bar.SetPosition(20);  // after a frame's pause, a step shows at once
  Sleep(40);
  bar.SetPosition(30);
  EXPECT_EQ(SendMessageW(window, PBM_GETPOS, 0, 0), 30);
}

// A caption that can neither grow, nor wrap within its height, shows what
// fits and an ellipsis: whole words of English, whole characters of
// Japanese (which has no blanks), never the ellipsis alone.
TEST_F(RendererTest, ACaptionThatCannotFitShowsWholeWordsOrJapaneseCharacters) {
  struct Case {
    const char* caption;
    bool words;  // cut at a blank
  } cases[] = {
      {"Remove files as following extensions when searching", true},
      {"\xE3\x83\x8D\xE3\x83\x83\xE3\x83\x88\xE3\x83\xAF\xE3\x83\xBC\xE3\x82\xAF\xE5\x86\x85\xE3\x81\xAE"
       "\xE3\x82\xB3\xE3\x83\xB3\xE3\x83\x94\xE3\x83\xA5\xE3\x83\xBC\xE3\x82\xBF\xE3\x82\x92\xE9\x9A\xA0\xE3\x81\x99",
       false},  // a Japanese sentence without blanks
      {"\xE5\xAF\xBE\xE8\xB1\xA1\xE3\x83\x95\xE3\x82\xA9\xE3\x83\xAB\xE3\x83\x80 C:\\Documents and Settings", false},
  };
  form.SetClientSize(400, 40 * static_cast<int>(std::size(cases)));
  std::vector<std::string> names;
  for (size_t i = 0; i < std::size(cases); ++i) {
    int top = 8 + 40 * static_cast<int>(i);
    names.push_back("cb" + std::to_string(i));
    form.Add<ui::CheckBox>(names.back(), {8, top, 110, 16}, cases[i].caption);
    form.Add<ui::Label>("la" + std::to_string(i), {122, top, 200, 16}, "x");  // no room to grow
  }
  form.Show();
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].caption);
    HWND box = Named(Window(), std::wstring(names[i].begin(), names[i].end()).c_str());
    ASSERT_NE(box, nullptr);
    wchar_t shown[256] = {};
    GetWindowTextW(box, shown, 256);
    std::wstring text = shown, whole(256, L'\0');
    whole.resize(MultiByteToWideChar(CP_UTF8, 0, cases[i].caption, -1, whole.data(), 256) - 1);
    ASSERT_GT(text.size(), 3u) << "only an ellipsis";
    ASSERT_EQ(text.substr(text.size() - 3), L"...");
    std::wstring head = text.substr(0, text.size() - 3);
    ASSERT_EQ(whole.compare(0, head.size(), head), 0) << "not the caption's beginning";
    if (cases[i].words) EXPECT_EQ(whole[head.size()], L' ') << "a word cut";
    EXPECT_NE(GetPropW(box, L"SuiteCut"), nullptr);
  }
}

// Tick changes as quick as a program can send them (the list view tells
// each before the queue runs): every one reaches the model, stays on
// screen, and survives rows going and coming.
TEST_F(RendererTest, EveryQuickTickChangeOfAListViewHolds) {
  form.SetClientSize(400, 300);
  auto& lv = form.Add<ui::ListView>("lvFile", {0, 0, 400, 300});
  lv.Style = ui::ViewStyle::Report;
  lv.Checkboxes = true;
  lv.Columns = {{"File", 200}};
  form.Show();
  constexpr int kRows = 300, kChanges = 10000;
  for (int i = 0; i < kRows; ++i) lv.SetItemChecked(lv.AddItem("f" + std::to_string(i)), true);
  app.ProcessMessages();
  HWND list = Named(Window(), L"lvFile");
  ASSERT_NE(list, nullptr);
  std::vector<int> want(kRows, 1);
  int heard = 0;
  lv.OnItemChecked = [&](ui::Control&, int) { ++heard; };
  auto tick = [&](int row, bool on) {
    LVITEMW st{};
    st.stateMask = LVIS_STATEIMAGEMASK;
    st.state = INDEXTOSTATEIMAGEMASK(on ? 2 : 1);
    SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&st));
  };
  auto shown = [&](int row) {
    return static_cast<int>((SendMessageW(list, LVM_GETITEMSTATE, static_cast<WPARAM>(row), LVIS_STATEIMAGEMASK) >> 12) == 2);
  };
  unsigned r = 12345;
  for (int k = 0; k < kChanges; ++k) {
    r = r * 1103515245u + 12345u;
    int row = static_cast<int>((r >> 8) % kRows);
    want[static_cast<size_t>(row)] ^= 1;  // each a change
    tick(row, want[static_cast<size_t>(row)] != 0);
  }
  EXPECT_EQ(heard, kChanges);
  app.ProcessMessages();
  auto same = [&] {
    int wrong = 0;
    for (int i = 0; i < lv.Count(); ++i)
      wrong += (lv.Item(i).checked != (want[static_cast<size_t>(i)] != 0)) + (shown(i) != want[static_cast<size_t>(i)]);
    return wrong;
  };
  EXPECT_EQ(same(), 0);

  // Rows that go and come keep the ticks of the others; a tick from code is
  // shown at once.
  lv.DeleteItem(0);
  want.erase(want.begin());
  lv.SetItemChecked(lv.AddItem("new"), false);
  want.push_back(0);
  tick(5, !want[5]);
  want[5] ^= 1;
  lv.SetItemChecked(6, !want[6]);
  want[6] ^= 1;
  EXPECT_EQ(shown(6), want[6]);
  app.ProcessMessages();
  EXPECT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), kRows);
  EXPECT_EQ(same(), 0);

  // A list the user cannot reach takes no tick: the window shows the
  // model's again once the queue ran.
  lv.SetEnabled(false);
  tick(7, !want[7]);
  app.ProcessMessages();
  EXPECT_EQ(same(), 0);
}

// A list box or combo box takes a changed row alone (a move between two
// lists touches a row of each), a whole list in one fill drawn once, and a
// hidden list box stays hidden and cheap.
TEST_F(RendererTest, AListTakesAChangedRowAloneAndAWholeListInOneFill) {
  form.SetClientSize(400, 300);
  auto& from = form.Add<ui::ListBox>("lbFrom", {0, 0, 190, 200});
  auto& to = form.Add<ui::ListBox>("lbTo", {200, 0, 190, 200});
  auto& co = form.Add<ui::ComboBox>("cbRows", {0, 210, 190, 21});
  auto& hidden = form.Add<ui::ListBox>("lbHidden", {200, 210, 190, 40});
  form.Show();
  hidden.SetVisible(false);
  HWND a = Named(Window(), L"lbFrom"), b = Named(Window(), L"lbTo"), c = Named(Window(), L"cbRows"),
       h = Named(Window(), L"lbHidden");
  ASSERT_TRUE(a && b && c && h);
  Counted &ca = Count(a), &cb = Count(b), &cc = Count(c), &ch = Count(h);
  auto rows = [](HWND w, bool combo) {
    std::vector<std::string> out;
    int n = static_cast<int>(SendMessageW(w, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      std::wstring s(static_cast<size_t>(SendMessageW(w, combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, i, 0)) + 1, L'\0');
      SendMessageW(w, combo ? CB_GETLBTEXT : LB_GETTEXT, i, reinterpret_cast<LPARAM>(s.data()));
      out.push_back(Utf8(s.c_str()));
    }
    return out;
  };
  std::vector<std::string> many;
  for (int i = 0; i < 1000; ++i) many.push_back("entry " + std::to_string(i));
  from.Items.Assign(many);
  co.Items.Assign(many);
  hidden.Items.Assign(many);
  for (Counted* k : {&ca, &cc, &ch}) EXPECT_EQ(k->seen[LB_RESETCONTENT] + k->seen[CB_RESETCONTENT], 1);
  EXPECT_EQ(ca.seen[LB_ADDSTRING], 1000);
  EXPECT_EQ(ca.rowsDrawn, 0) << "rows added while the list draws";
  EXPECT_EQ(ch.seen[WM_SETREDRAW], 0) << "drawing turned on again makes a hidden window shown";
  EXPECT_FALSE(GetWindowLongPtrW(h, GWL_STYLE) & WS_VISIBLE);
  EXPECT_EQ(rows(a, false), many);
  EXPECT_EQ(rows(c, true), many);

  // A move: a row out of one list, into the other.
  for (Counted* k : {&ca, &cb, &cc}) k->seen.clear();
  std::string moved = from.Items[500];
  from.Items.Delete(500);
  to.Items.Add(moved);
  from.Items.Insert(0, "first");
  from.Items.Set(1, "second");
  co.Items.Delete(999);
  EXPECT_EQ(ca.seen[LB_RESETCONTENT] + cb.seen[LB_RESETCONTENT] + cc.seen[CB_RESETCONTENT], 0) << "a whole list refilled";
  EXPECT_EQ(ca.seen[LB_DELETESTRING], 2);
  EXPECT_EQ(ca.seen[LB_INSERTSTRING] + ca.seen[LB_ADDSTRING], 2);
  EXPECT_EQ(cb.seen[LB_INSERTSTRING] + cb.seen[LB_ADDSTRING], 1);
  EXPECT_EQ(cc.seen[CB_DELETESTRING], 1);
  EXPECT_EQ(rows(a, false), from.Items.All());
  EXPECT_EQ(rows(b, false), to.Items.All());
  EXPECT_EQ(rows(c, true), co.Items.All());
}

// Typing into an editable combo box: the text stays as typed and the caret
// at its end (no text set back into the edit being typed into); what the
// model holds is the text letter for letter, also Japanese, quotes, percent
// signs and characters of two UTF-16 units.
TEST_F(RendererTest, TypingIntoAComboBoxKeepsTheTextAndTheCaret) {
  form.SetClientSize(400, 100);
  auto& co = form.Add<ui::ComboBox>("cbSearchUrl", {8, 8, 380, 21});
  co.Style = ui::ComboStyle::DropDown;
  co.Items.Assign({"abc", "http://example.test/?q=%s"});
  int changes = 0;
  co.OnChange = [&](ui::Control&) { ++changes; };
  form.Show();
  HWND combo = Named(Window(), L"cbSearchUrl");
  ASSERT_NE(combo, nullptr);
  HWND edit = FindWindowExW(combo, nullptr, L"Edit", nullptr);
  ASSERT_NE(edit, nullptr);
  SetFocus(edit);
  std::wstring long300;
  for (int i = 0; i < 300; ++i) long300 += static_cast<wchar_t>(L'a' + i % 26);
  const std::wstring cases[] = {
      L"abc",                                    // a preset, typed
      L"cba",
      L"\x691c\x7d22\x30da\x30fc\x30b8 %s",        // Japanese
      L"\"quoted\" 'single' 100% %s %%",
      L"\xd842\xdfb7\xd83d\xde00 two units each",  // characters beyond the first 65,536
      long300,
  };
  for (const std::wstring& text : cases) {
    SCOPED_TRACE(Utf8(text));
    SendMessageW(edit, EM_SETSEL, 0, -1);
    SendMessageW(edit, WM_CHAR, VK_BACK, 1);
    TypeChars(edit, text);
    app.ProcessMessages();
    EXPECT_EQ(WideText(edit), text);
    EXPECT_EQ(co.Text(), Utf8(text));
    DWORD end = 0;
    SendMessageW(edit, EM_GETSEL, 0, reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(end, text.size()) << "the caret left the end";
  }
  EXPECT_GE(changes, 6);
  EXPECT_EQ(co.ItemIndex(), -1);
  co.SetItemIndex(1);  // from code: the window shows the preset
  EXPECT_EQ(WideText(edit), L"http://example.test/?q=%s");
}

// A right-aligned edit takes every digit typed or pasted, far more than it
// shows at once: the number is decided from the whole text.
TEST_F(RendererTest, ARightAlignedEditTakesEveryDigitTypedOrPasted) {
  form.SetClientSize(200, 100);
  auto& ed = form.Add<ui::RightEdit>("edTTL", {8, 8, 44, 21});
  form.Show();
  HWND edit = Named(Window(), L"edTTL");
  ASSERT_NE(edit, nullptr);
  EXPECT_TRUE(GetWindowLongPtrW(edit, GWL_STYLE) & ES_RIGHT);
  SetFocus(edit);
  TypeChars(edit, L"00000000000000001073741823");
  EXPECT_EQ(ed.Text(), "00000000000000001073741823");

  // Pasted: a long number whole; a text of two lines whole too (not its
  // first line, which would be taken for the number).
  for (const wchar_t* pasted : {L"2000000000123456789", L"12\r\n34"}) {
    SCOPED_TRACE(Utf8(pasted));
    ASSERT_TRUE(OpenClipboard(Window()));
    EmptyClipboard();
    size_t bytes = (wcslen(pasted) + 1) * sizeof(wchar_t);
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, bytes);
    memcpy(GlobalLock(mem), pasted, bytes);
    GlobalUnlock(mem);
    SetClipboardData(CF_UNICODETEXT, mem);
    CloseClipboard();
    SendMessageW(edit, EM_SETSEL, 0, -1);
    SendMessageW(edit, WM_PASTE, 0, 0);
    EXPECT_EQ(ed.Text(), Utf8(pasted));
  }
}

}  // namespace
