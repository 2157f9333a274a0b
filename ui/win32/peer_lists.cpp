// The peers of list boxes and combo boxes: their rows (a changed row alone,
// a whole list in one fill), the item chosen, a combo box's text, and the
// user's choice or typing.
#include "ui/win32/node.h"

namespace ui::win32 {

namespace {

// The messages of a list box's or a combo box's rows.
struct RowMessages {
  UINT reset, add, insert, remove, count, reserve;
  bool holdDrawing;  // drawing off during a fill (a combo box passes it on to its parts, the hidden list too)
};
constexpr RowMessages kListBoxRows{LB_RESETCONTENT, LB_ADDSTRING, LB_INSERTSTRING, LB_DELETESTRING, LB_GETCOUNT, LB_INITSTORAGE, true};
constexpr RowMessages kComboRows{CB_RESETCONTENT, CB_ADDSTRING, CB_INSERTSTRING, CB_DELETESTRING, CB_GETCOUNT, CB_INITSTORAGE, false};

// Every row anew in one fill, drawn once at its end (a shown list would
// otherwise be drawn again for each row).
void FillRows(HWND w, const RowMessages& msg, const Strings& items) {
  // (only a window that shows stops drawing: turning drawing on again
  // makes a hidden window shown)
  bool shown = msg.holdDrawing && (GetWindowLongPtrW(w, GWL_STYLE) & WS_VISIBLE) != 0;
  if (shown) SendMessageW(w, WM_SETREDRAW, FALSE, 0);
  SendMessageW(w, msg.reset, 0, 0);
  size_t bytes = 0;
  for (const std::string& s : items.All()) bytes += (s.size() + 1) * sizeof(wchar_t);
  SendMessageW(w, msg.reserve, static_cast<WPARAM>(items.Count()), static_cast<LPARAM>(bytes));
  for (const std::string& s : items.All()) {
    std::wstring text = Wide(s);
    SendMessageW(w, msg.add, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }
  if (shown) {
    SendMessageW(w, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(w, nullptr, TRUE);
  }
}

void InsertRow(HWND w, const RowMessages& msg, const Strings& items, int row) {
  std::wstring text = Wide(items[row]);
  WPARAM at = row == items.Count() - 1 ? static_cast<WPARAM>(-1) : static_cast<WPARAM>(row);  // -1: at the end
  SendMessageW(w, msg.insert, at, reinterpret_cast<LPARAM>(text.c_str()));
}

// The model's change into the rows: the one row that changed, or all of them.
void ApplyRows(HWND w, const RowMessages& msg, const Strings& items, RowChange change) {
  using Op = RowChange::Op;
  int before = items.Count() + (change.op == Op::Inserted ? -1 : change.op == Op::Deleted ? 1 : 0);
  // (a list not in step with the model, which no change should leave, is filled anew)
  if (change.op == Op::All || SendMessageW(w, msg.count, 0, 0) != before) return FillRows(w, msg, items);
  switch (change.op) {
    case Op::Inserted: InsertRow(w, msg, items, change.row); break;
    case Op::Deleted: SendMessageW(w, msg.remove, static_cast<WPARAM>(change.row), 0); break;
    case Op::Set:
      SendMessageW(w, msg.remove, static_cast<WPARAM>(change.row), 0);
      InsertRow(w, msg, items, change.row);
      break;
    case Op::All: break;
  }
}

struct ListBoxPeer : Node {
  ListBox& list() { return static_cast<ListBox&>(*control); }
  WindowSpec Spec() override {
    WindowSpec s;
    s.cls = WC_LISTBOXW;
    s.ex = WS_EX_CLIENTEDGE;
    s.style |= WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;
    return s;
  }
  void Push(Prop what) override {
    switch (what) {
      case Prop::Items: PushRows(Prop::Items, {}); break;
      case Prop::ItemIndex: SendMessageW(hwnd, LB_SETCURSEL, static_cast<WPARAM>(list().ItemIndex()), 0); break;
      default: Node::Push(what);
    }
  }
  void PushRows(Prop what, RowChange change) override {
    if (what != Prop::Items) return Push(what);
    ApplyRows(hwnd, kListBoxRows, list().Items, change);
    Push(Prop::ItemIndex);
  }
  bool Command(UINT code) override {
    ListBox& lb = list();
    if (code == LBN_SELCHANGE) {
      int i = static_cast<int>(SendMessageW(hwnd, LB_GETCURSEL, 0, 0));
      User(*this, [&] { lb.UserSelect(i); });
    } else if (code == LBN_DBLCLK && lb.OnDblClick) {
      User(*this, [&] { lb.OnDblClick(lb); });
    }
    return true;
  }
};

struct ComboBoxPeer : Node {
  bool typing = false;  // the user's text goes into the model: it is not pushed back
  ComboBox& combo() { return static_cast<ComboBox&>(*control); }
  WindowSpec Spec() override {
    WindowSpec s;
    s.cls = WC_COMBOBOXW;
    s.style |= WS_TABSTOP | WS_VSCROLL |
               (combo().Style == ComboStyle::DropDownList ? CBS_DROPDOWNLIST : CBS_DROPDOWN | CBS_AUTOHSCROLL);
    s.extraHeight = 200;  // room for the drop-down list
    return s;
  }
  void Push(Prop what) override {
    switch (what) {
      case Prop::Items: PushRows(Prop::Items, {}); break;
      case Prop::ItemIndex:
      case Prop::Text:
        if (!typing) PushText();
        break;
      default: Node::Push(what);
    }
  }
  void PushRows(Prop what, RowChange change) override {
    if (what != Prop::Items) return Push(what);
    ApplyRows(hwnd, kComboRows, combo().Items, change);
    Push(Prop::ItemIndex);
  }
  // The item chosen, and an editable one's text. Choosing an item (also
  // none, which empties the edit) only when another is chosen: a choice
  // selects the whole text.
  void PushText() {
    ComboBox& co = combo();
    if (SendMessageW(hwnd, CB_GETCURSEL, 0, 0) != co.ItemIndex())
      SendMessageW(hwnd, CB_SETCURSEL, static_cast<WPARAM>(co.ItemIndex()), 0);
    if (co.Style == ComboStyle::DropDown && WindowText(hwnd) != co.Text()) SetWindowTextW(hwnd, Wide(co.Text()).c_str());
  }
  bool Command(UINT code) override {
    ComboBox& co = combo();
    if (code == CBN_SELCHANGE) {
      int i = static_cast<int>(SendMessageW(hwnd, CB_GETCURSEL, 0, 0));
      User(*this, [&] { co.UserSelect(i); });
    } else if (code == CBN_EDITCHANGE) {
      // The text stays as typed, the caret where it is: the user's text is
      // not set back into the edit being typed into.
      std::string t = WindowText(hwnd);
      HWND w = hwnd;
      typing = true;
      User(*this, [&] { co.UserType(t); });
      if (NodeOf(w) != this) return true;
      typing = false;
      if (WindowText(hwnd) != co.Text()) {  // a handler put another text or other items in
        ++pushing;
        PushText();
        --pushing;
      }
    }
    return true;
  }
};

}  // namespace

std::unique_ptr<Node> MakeListBoxPeer() { return std::make_unique<ListBoxPeer>(); }
std::unique_ptr<Node> MakeComboBoxPeer() { return std::make_unique<ComboBoxPeer>(); }

}  // namespace ui::win32
