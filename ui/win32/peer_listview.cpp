// The peer of list views: columns, rows with their images and ticks, the
// selection, and the user's clicks, ticks and selection.
#include "ui/win32/node.h"

namespace ui::win32 {

namespace {

HICON BlankIcon(int w, int h) {
  static HICON blank = nullptr;
  if (!blank) {
    std::vector<BYTE> andMask(static_cast<size_t>((w + 15) / 16 * 2 * h), 0xFF), xorMask(andMask.size(), 0);
    blank = CreateIcon(GetModuleHandleW(nullptr), w, h, 1, 1, andMask.data(), xorMask.data());
  }
  return blank;
}

HIMAGELIST BuildImageList(const ImageList& list) {
  HIMAGELIST il = ImageList_Create(list.Width, list.Height, ILC_COLOR32 | ILC_MASK, list.Count(), 4);
  for (int i = 0; i < list.Count(); ++i) {
    HICON icon = reinterpret_cast<HICON>(list.Icon(i));
    ImageList_AddIcon(il, icon ? icon : BlankIcon(list.Width, list.Height));
  }
  return il;
}

struct ListViewPeer : Node {
  HIMAGELIST imageList = nullptr;

  ~ListViewPeer() override {
    if (imageList) ImageList_Destroy(imageList);
  }
  ListView& list() { return static_cast<ListView&>(*control); }

  WindowSpec Spec() override {
    ListView& l = list();
    WindowSpec s;
    s.cls = WC_LISTVIEWW;
    s.ex = WS_EX_CLIENTEDGE;
    s.style |= WS_TABSTOP | LVS_SINGLESEL | LVS_SHAREIMAGELISTS | (l.HideSelection ? 0 : LVS_SHOWSELALWAYS) |
               (l.ReadOnly ? 0 : LVS_EDITLABELS);
    switch (l.Style) {
      case ViewStyle::Icon: s.style |= LVS_ICON | LVS_AUTOARRANGE; break;
      case ViewStyle::SmallIcon: s.style |= LVS_SMALLICON | LVS_AUTOARRANGE; break;
      case ViewStyle::List: s.style |= LVS_LIST; break;
      case ViewStyle::Report: s.style |= LVS_REPORT; break;
    }
    return s;
  }

  void Made() override {
    ListView& l = list();
    if (l.Checkboxes || l.RowSelect)
      SendMessageW(hwnd, LVM_SETEXTENDEDLISTVIEWSTYLE, 0,
                   (l.Checkboxes ? LVS_EX_CHECKBOXES : 0) | (l.RowSelect ? LVS_EX_FULLROWSELECT : 0));
    for (size_t i = 0; i < l.Columns.size(); ++i) {
      std::wstring cap = Wide(l.Columns[i].caption);
      LVCOLUMNW col{};
      col.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
      col.pszText = cap.data();
      col.cx = l.Columns[i].width;
      col.fmt = AlignStyle(l.Columns[i].alignment, LVCFMT_LEFT, LVCFMT_CENTER, LVCFMT_RIGHT);
      SendMessageW(hwnd, LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&col));
    }
  }

  void Push(Prop what) override {
    switch (what) {
      case Prop::Checked:
      case Prop::Items: Defer(); break;
      case Prop::Selection:
        if (!deferPending) {
          LVITEMW st{};
          st.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
          SendMessageW(hwnd, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&st));
          if (int sel = list().Selected(); sel >= 0) {
            st.state = st.stateMask;
            SendMessageW(hwnd, LVM_SETITEMSTATE, static_cast<WPARAM>(sel), reinterpret_cast<LPARAM>(&st));
          }
        }
        break;
      default: Node::Push(what);
    }
  }

  // Rebuilds the items and images from the model.
  void Deferred() override {
    ListView& l = list();
    ++pushing;
    if (l.LargeImages || l.SmallImages) {
      HIMAGELIST old = imageList;
      imageList = BuildImageList(l.LargeImages ? *l.LargeImages : *l.SmallImages);
      SendMessageW(hwnd, LVM_SETIMAGELIST, l.LargeImages ? LVSIL_NORMAL : LVSIL_SMALL, reinterpret_cast<LPARAM>(imageList));
      if (old) ImageList_Destroy(old);
    }
    // Drawn once at the end: a list of many thousand rows would otherwise be
    // repainted for each row added.
    SendMessageW(hwnd, WM_SETREDRAW, FALSE, 0);
    SendMessageW(hwnd, LVM_DELETEALLITEMS, 0, 0);
    SendMessageW(hwnd, LVM_SETITEMCOUNT, static_cast<WPARAM>(l.Count()), 0);
    for (int i = 0; i < l.Count(); ++i) {
      const ListItem& it = l.Item(i);
      std::wstring cap = Wide(it.caption);
      LVITEMW item{};
      item.mask = LVIF_TEXT | LVIF_IMAGE;
      item.iItem = i;
      item.pszText = cap.data();
      item.iImage = it.imageIndex;
      SendMessageW(hwnd, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
      for (size_t s = 0; s < it.subItems.size(); ++s) {
        std::wstring sub = Wide(it.subItems[s]);
        LVITEMW si{};
        si.iSubItem = static_cast<int>(s + 1);
        si.pszText = sub.data();
        SendMessageW(hwnd, LVM_SETITEMTEXTW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&si));
      }
      if (l.Checkboxes) {
        LVITEMW st{};
        st.stateMask = LVIS_STATEIMAGEMASK;
        st.state = INDEXTOSTATEIMAGEMASK(it.checked ? 2 : 1);
        SendMessageW(hwnd, LVM_SETITEMSTATE, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&st));
      }
    }
    LVITEMW sel{};
    sel.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    sel.state = sel.stateMask;
    if (l.Selected() >= 0) SendMessageW(hwnd, LVM_SETITEMSTATE, static_cast<WPARAM>(l.Selected()), reinterpret_cast<LPARAM>(&sel));
    SendMessageW(hwnd, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(hwnd, nullptr, TRUE);
    --pushing;
  }

  bool Notified(NMHDR& h, LRESULT&) override {
    ListView& l = list();
    if (pushing || deferPending) return true;
    if (h.code == NM_CLICK) {
      int item = reinterpret_cast<NMITEMACTIVATE&>(h).iItem;
      User(*this, [&] { l.UserClickItem(item); });
    } else if (h.code == NM_DBLCLK) {
      int item = reinterpret_cast<NMITEMACTIVATE&>(h).iItem;
      User(*this, [&] { l.UserDblClickItem(item); });
    } else if (h.code == LVN_ITEMCHANGED) {
      auto& v = reinterpret_cast<NMLISTVIEW&>(h);
      if (v.iItem >= 0 && (v.uChanged & LVIF_STATE)) {
        if ((v.uNewState ^ v.uOldState) & LVIS_SELECTED) {
          int sel = (v.uNewState & LVIS_SELECTED) ? v.iItem : -1;
          if (sel >= 0 || l.Selected() == v.iItem) {  // also keyboard moves: no event of their own
            ++fromWindow;
            l.SetSelected(sel);
            --fromWindow;
          }
        }
        if (l.Checkboxes && ((v.uNewState ^ v.uOldState) & LVIS_STATEIMAGEMASK) && (v.uOldState & LVIS_STATEIMAGEMASK)) {
          bool checked = ((v.uNewState & LVIS_STATEIMAGEMASK) >> 12) == 2;
          User(*this, [&] { l.UserCheckItem(v.iItem, checked); });
        }
      }
    }
    return true;
  }
};

}  // namespace

std::unique_ptr<Node> MakeListViewPeer() { return std::make_unique<ListViewPeer>(); }

}  // namespace ui::win32
