// The peers of list boxes and combo boxes: their rows, the item chosen, a
// combo box's text, and the user's choice or typing.
#include "ui/win32/node.h"

namespace ui::win32 {

namespace {

// The messages of a list box's or a combo box's rows.
struct RowMessages {
  UINT reset, add;
};
constexpr RowMessages kListBoxRows{LB_RESETCONTENT, LB_ADDSTRING};
constexpr RowMessages kComboRows{CB_RESETCONTENT, CB_ADDSTRING};

void FillRows(HWND w, const RowMessages& msg, const Strings& items) {
  SendMessageW(w, msg.reset, 0, 0);
  for (const std::string& s : items.All()) {
    std::wstring text = Wide(s);
    SendMessageW(w, msg.add, 0, reinterpret_cast<LPARAM>(text.c_str()));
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
      case Prop::Items:
        FillRows(hwnd, kListBoxRows, list().Items);
        Push(Prop::ItemIndex);
        break;
      case Prop::ItemIndex: SendMessageW(hwnd, LB_SETCURSEL, static_cast<WPARAM>(list().ItemIndex()), 0); break;
      default: Node::Push(what);
    }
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
    ComboBox& co = combo();
    switch (what) {
      case Prop::Items:
        FillRows(hwnd, kComboRows, co.Items);
        Push(Prop::ItemIndex);
        break;
      case Prop::ItemIndex:
      case Prop::Text:
        SendMessageW(hwnd, CB_SETCURSEL, static_cast<WPARAM>(co.ItemIndex()), 0);
        if (co.Style == ComboStyle::DropDown && WindowText(hwnd) != co.Text()) SetWindowTextW(hwnd, Wide(co.Text()).c_str());
        break;
      default: Node::Push(what);
    }
  }
  bool Command(UINT code) override {
    ComboBox& co = combo();
    if (code == CBN_SELCHANGE) {
      int i = static_cast<int>(SendMessageW(hwnd, CB_GETCURSEL, 0, 0));
      User(*this, [&] { co.UserSelect(i); });
    } else if (code == CBN_EDITCHANGE) {
      std::string t = WindowText(hwnd);
      User(*this, [&] { co.UserType(t); });
    }
    return true;
  }
};

}  // namespace

std::unique_ptr<Node> MakeListBoxPeer() { return std::make_unique<ListBoxPeer>(); }
std::unique_ptr<Node> MakeComboBoxPeer() { return std::make_unique<ComboBoxPeer>(); }

}  // namespace ui::win32
