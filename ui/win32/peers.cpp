// The peer of each control kind: the one table from a kind to the file
// that holds its window, state and notifications.
#include "ui/win32/node.h"

#include <stdexcept>

namespace ui::win32 {

std::unique_ptr<Node> MakePeer(Control& c) {
  switch (c.GetKind()) {
    case Kind::PageControl: return MakePageControlPeer();
    case Kind::TabSheet: return MakeTabSheetPeer();
    case Kind::GroupBox:
    case Kind::RadioGroup: return MakeGroupBoxPeer();
    case Kind::Panel: return MakePanelPeer();
    case Kind::Image: return MakeImagePeer();
    case Kind::Label: return MakeLabelPeer();
    case Kind::StaticText: return MakeStaticTextPeer();
    case Kind::CheckBox: return MakeCheckBoxPeer();
    case Kind::RadioButton: return MakeRadioButtonPeer();
    case Kind::Button: return MakeButtonPeer();
    case Kind::SpeedButton: return MakeSpeedButtonPeer();
    case Kind::Edit: return MakeEditPeer();
    case Kind::Memo: return MakeMemoPeer();
    case Kind::UpDown: return MakeUpDownPeer();
    case Kind::TrackBar: return MakeTrackBarPeer();
    case Kind::ProgressBar: return MakeProgressBarPeer();
    case Kind::ComboBox: return MakeComboBoxPeer();
    case Kind::ListBox: return MakeListBoxPeer();
    case Kind::ListView: return MakeListViewPeer();
    case Kind::Form: break;  // a form inside a form is no control the renderer shows
  }
  throw std::logic_error("no peer for the control " + c.Name());
}

}  // namespace ui::win32
