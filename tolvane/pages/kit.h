// What the settings pages share besides the catalogue: enabling an edit that
// a box governs, the filter of the dialogs that choose a program, and the
// layout helpers of their sheets.
#pragma once
#include <string>

#include "ui/controls.h"

class TQXCommon;

namespace tolvane {

// An edit that a check box enables takes the window colour, disabled the
// menu colour.
void EnableEdit(ui::Control& edit, bool enabled);

// The filter of the open dialog for a program, in the language mode.
std::string ExecutableFilter(const TQXCommon& qx);

// A check box on a sheet or in a frame.
ui::CheckBox& Box(ui::Control& parent, const char* name, ui::Rect r, const char* ja, const char* en);
// A note that wraps its words; without an English text it has one text for
// both languages (or none in English, where the window says so).
ui::Label& Note(ui::Control& parent, const char* name, ui::Rect r, const char* ja, const char* en = nullptr);

}  // namespace tolvane
