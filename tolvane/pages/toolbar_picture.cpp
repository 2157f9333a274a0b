// The toolbar pictures: the box's and the picture's handlers and the row
// that reads, writes and carries box and path as one setting.
#include "tolvane/pages/toolbar_picture.h"

#include "common/qxcommon.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/text.h"
#include "ui/application.h"

namespace tolvane {

namespace {

constexpr const char* kToolbar = "Software\\Microsoft\\Internet Explorer\\Toolbar";

// The extension of a path, from the last dot of its name.
std::string Extension(const std::string& path) {
  const std::string name = port::SplitPath(path).name;
  const size_t dot = name.rfind('.');
  return dot == std::string::npos ? "" : name.substr(dot);
}

class ToolbarPictureRowImpl : public Row {
 public:
  explicit ToolbarPictureRowImpl(ToolbarPictureRow def)
      : Row(def.picture.box.Name(), def.cls, def.file), s_(std::move(def)), p_(s_.picture) {}

  void Read(RowContext& c) override {
    p_.path.clear();
    const std::string stored = c.qx.ReadRegString("HKCU", kToolbar, s_.value, "");
    if (!stored.empty()) {
      p_.box.SetChecked(true);
      if (port::UpperNoCase(Extension(stored)) == ".BMP" && c.files.FileExists(stored)) p_.image.LoadBitmap(stored);
      p_.path = stored;
    }
    TakeLoaded();
  }
  void Standard(RowContext&) override { p_.box.SetChecked(false); }
  Loaded State() const override { return p_.path; }

  std::optional<Loaded> FileGet(size_t i) const override {
    return i == 0 ? Loaded{p_.box.Checked()} : Loaded{p_.path};
  }
  bool FileSet(size_t i, const Loaded& v) override {
    if (i == 0) {
      p_.box.SetChecked(AsBool(v));
      return true;
    }
    p_.path = AsText(v);
    if (p_.box.Checked() && !p_.path.empty() && p_.env.files.FileExists(p_.path)) p_.image.LoadBitmap(p_.path);
    return true;
  }

 protected:
  void Store(RowContext& c) override {
    if (p_.box.Checked())
      c.qx.WriteRegString("HKCU", kToolbar, s_.value, p_.path);
    else
      c.qx.DeleteRegValue("HKCU", kToolbar, s_.value);
  }

 private:
  ToolbarPictureRow s_;
  const ToolbarPicture& p_;
};

}  // namespace

void ToolbarPicture::Click() const {
  if (!box.Checked()) {
    path.clear();
    image.ClearPicture();
  }
  env.applyEnabled();
}

void ToolbarPicture::Pick() const {
  port::FileDialogOptions options;
  options.filter = env.qx.Japanese() ? "ﾋﾞｯﾄﾏｯﾌﾟ (*.bmp) | *.bmp" : "Bitmap (*.bmp) | *.bmp";
  options.initialDir = env.programFolder();
  std::optional<std::string> file = env.dialogs.OpenPicture(env.app.ActiveWindowHandle(), options);
  if (!file) return;
  if (!image.LoadBitmap(*file)) {
    env.app.MessageBox(env.qx.Japanese() ? "画像ファイルを読み込めません。\r" + *file
                                         : "The picture file cannot be loaded.\r" + *file,
                       "", port::MbIcon::Error, port::MbButtons::OK);
    return;
  }
  path = *file;
  env.applyEnabled();
}

std::unique_ptr<Row> MakeRow(ToolbarPictureRow def) { return std::make_unique<ToolbarPictureRowImpl>(std::move(def)); }

}  // namespace tolvane
