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

// The rows follow the model's changes one row at a time, at once, so that a
// notification always names the model's row; drawing waits until the queue
// runs, so a burst of rows (a search's thousands) is drawn once.
struct ListViewPeer : Node {
  HIMAGELIST imageList = nullptr;
  const ImageList* shownImages = nullptr;  // the model's images the native list was made of
  unsigned shownVersion = 0;
  bool held = false;         // drawing is off until the queue runs
  std::vector<int> retick;   // rows whose tick the model refused: shown as the model has them again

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
      case Prop::Items: Fill(); break;
      case Prop::Checked:
        for (int i = 0; i < list().Count(); ++i) PushTick(i);
        break;
      case Prop::Selection: PushSelection(); break;
      default: Node::Push(what);
    }
  }

  void PushRows(Prop what, RowChange change) override {
    ListView& l = list();
    if (what == Prop::Checked && change.op == RowChange::Op::Set && change.row < l.Count()) return PushTick(change.row);
    if (what != Prop::Items || change.op == RowChange::Op::All) return Push(what);
    int before = l.Count() + (change.op == RowChange::Op::Inserted ? -1 : change.op == RowChange::Op::Deleted ? 1 : 0);
    if (SendMessageW(hwnd, LVM_GETITEMCOUNT, 0, 0) != before) return Fill();  // not in step: all rows anew
    Hold();
    switch (change.op) {
      case RowChange::Op::Inserted: InsertRow(change.row); break;
      case RowChange::Op::Deleted: SendMessageW(hwnd, LVM_DELETEITEM, static_cast<WPARAM>(change.row), 0); break;
      case RowChange::Op::Set: {
        std::wstring cap = Wide(l.Item(change.row).caption);
        LVITEMW item{};
        item.pszText = cap.data();
        SendMessageW(hwnd, LVM_SETITEMTEXTW, static_cast<WPARAM>(change.row), reinterpret_cast<LPARAM>(&item));
        break;
      }
      case RowChange::Op::All: break;
    }
  }

  // Drawing off until the queue runs: rows that come in a burst are drawn once.
  void Hold() {
    if (held) return;
    held = true;
    SendMessageW(hwnd, WM_SETREDRAW, FALSE, 0);
    Defer();
  }

  void Deferred() override {
    ++pushing;
    if (held) {
      held = false;
      ShowImages();
      SendMessageW(hwnd, WM_SETREDRAW, TRUE, 0);
      InvalidateRect(hwnd, nullptr, TRUE);
    }
    std::vector<int> rows;
    rows.swap(retick);
    for (int row : rows)
      if (row < list().Count()) PushTick(row);
    --pushing;
  }

  // The model's images, made anew when they changed.
  void ShowImages() {
    ListView& l = list();
    const ImageList* images = l.LargeImages ? l.LargeImages : l.SmallImages;
    if (!images || (imageList && images == shownImages && images->Version() == shownVersion)) return;
    HIMAGELIST old = imageList;
    imageList = BuildImageList(*images);
    shownImages = images;
    shownVersion = images->Version();
    SendMessageW(hwnd, LVM_SETIMAGELIST, l.LargeImages ? LVSIL_NORMAL : LVSIL_SMALL, reinterpret_cast<LPARAM>(imageList));
    if (old) ImageList_Destroy(old);
  }

  // Every row anew, as the model has them.
  void Fill() {
    ListView& l = list();
    Hold();
    ShowImages();
    SendMessageW(hwnd, LVM_DELETEALLITEMS, 0, 0);
    SendMessageW(hwnd, LVM_SETITEMCOUNT, static_cast<WPARAM>(l.Count()), 0);
    for (int i = 0; i < l.Count(); ++i) InsertRow(i);
    PushSelection();
  }

  void InsertRow(int i) {
    const ListItem& it = list().Item(i);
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
    PushTick(i);
  }

  // The row's tick as the model has it (told to the list view only when it differs).
  void PushTick(int row) {
    if (!list().Checkboxes) return;
    const auto want = static_cast<UINT>(INDEXTOSTATEIMAGEMASK(list().Item(row).checked ? 2 : 1));
    if ((SendMessageW(hwnd, LVM_GETITEMSTATE, static_cast<WPARAM>(row), LVIS_STATEIMAGEMASK) & LVIS_STATEIMAGEMASK) == want)
      return;
    LVITEMW st{};
    st.stateMask = LVIS_STATEIMAGEMASK;
    st.state = want;
    SendMessageW(hwnd, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&st));
  }

  void PushSelection() {
    LVITEMW st{};
    st.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(hwnd, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&st));
    if (int sel = list().Selected(); sel >= 0) {
      st.state = st.stateMask;
      SendMessageW(hwnd, LVM_SETITEMSTATE, static_cast<WPARAM>(sel), reinterpret_cast<LPARAM>(&st));
    }
  }

  // Every notification of the user's (not an echo of a push) reaches the
  // model, however quickly they come.
  bool Notified(NMHDR& h, LRESULT&) override {
    ListView& l = list();
    if (pushing) return true;
    if (h.code == NM_CLICK) {
      int item = reinterpret_cast<NMITEMACTIVATE&>(h).iItem;
      User(*this, [&] { l.UserClickItem(item); });
    } else if (h.code == NM_DBLCLK) {
      int item = reinterpret_cast<NMITEMACTIVATE&>(h).iItem;
      User(*this, [&] { l.UserDblClickItem(item); });
    } else if (h.code == LVN_ITEMCHANGED) {
      auto& v = reinterpret_cast<NMLISTVIEW&>(h);
      if (v.iItem >= 0 && v.iItem < l.Count() && (v.uChanged & LVIF_STATE)) {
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
          int row = v.iItem;
          HWND w = hwnd;
          User(*this, [&] { l.UserCheckItem(row, checked); });
          // A tick the model did not take (the list cannot be reached now)
          // goes back to the model's, once the list view has done its change.
          if (NodeOf(w) == this && row < l.Count() && l.Item(row).checked != checked) {
            retick.push_back(row);
            Defer();
          }
        }
      }
    }
    return true;
  }
};

}  // namespace

std::unique_ptr<Node> MakeListViewPeer() { return std::make_unique<ListViewPeer>(); }

}  // namespace ui::win32
