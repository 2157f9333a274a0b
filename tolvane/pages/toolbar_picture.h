// The pictures of the browser's Toolbar key: the Explorer toolbar's
// background (tsExplorer), the browser's toolbar background and its animated
// logo (tsIE2). A box, a picture and the file's path are one setting.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "tolvane/pages/catalogue.h"
#include "tolvane/pages/env.h"
#include "ui/controls.h"

namespace tolvane {

struct ToolbarPicture {
  PageEnv& env;
  ui::CheckBox& box;
  ui::Image& image;
  std::string& path;  // empty: none

  // The box's click: unticked, no path and no picture.
  void Click() const;
  // The picture's click: the picture dialog (from the program's folder); a
  // file that holds no picture leaves the path and the picture as they were.
  void Pick() const;
};

// The row of a toolbar picture, named after its box: the string `value` of
// the Toolbar key. Start-up: any stored path ticks the box and is kept; only
// an existing .BMP file is shown. Apply: ticked, the path as held (also
// empty); unticked, the value deleted. Standard: unticked. The change class
// compares the path. File keys: the box's, then the path's; a path loaded
// from the file is shown when the box is ticked and the file exists,
// otherwise the picture stays as it was.
struct ToolbarPictureRow {
  ToolbarPicture picture;
  std::string value;
  ChangeClass cls = ChangeClass::None;
  std::vector<FileKey> file{};
};
std::unique_ptr<Row> MakeRow(ToolbarPictureRow def);

}  // namespace tolvane
