// The settings pages' shared helpers: the edit a box enables, the program
// filter, the check boxes and notes of their layouts.
#include "tolvane/pages/kit.h"

#include "common/qxcommon.h"

namespace tolvane {

void EnableEdit(ui::Control& edit, bool enabled) {
  edit.SetEnabled(enabled);
  edit.SetColor(enabled ? ui::clWindow : ui::clMenu);
}

std::string ExecutableFilter(const TQXCommon& qx) {
  return qx.Japanese() ? "実行ファイル (*.EXE) | *.EXE" : "Executable File (*.EXE) | *.EXE";
}

ui::CheckBox& Box(ui::Control& parent, const char* name, ui::Rect r, const char* ja, const char* en) {
  return parent.Add<ui::CheckBox>(name, r, ja, en);
}

ui::Label& Note(ui::Control& parent, const char* name, ui::Rect r, const char* ja, const char* en) {
  ui::Label& label = en ? parent.Add<ui::Label>(name, r, ja, en) : parent.Add<ui::Label>(name, r, ja);
  label.WordWrap = true;
  return label;
}

}  // namespace tolvane
