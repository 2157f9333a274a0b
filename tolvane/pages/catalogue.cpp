// The catalogue's rows: the row kinds made into rows, the orders that run
// them, and the values the settings file carries.
#include "tolvane/pages/catalogue.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <stdexcept>

#include "common/qxcommon.h"
#include "platform/files.h"
#include "platform/text.h"
#include "ui/controls.h"

namespace tolvane {

void ChangeFlags::Mark(ChangeClass c) {
  switch (c) {
    case ChangeClass::None: break;
    case ChangeClass::NeedLogoff: needLogoff = true; break;
    case ChangeClass::NeedRestart: needRestart = true; break;
    case ChangeClass::IconChanged: iconChanged = true; break;
  }
}

Row::Row(std::string control, ChangeClass cls, std::vector<FileKey> file)
    : control_(std::move(control)), class_(cls), file_(std::move(file)) {}

void Row::Write(RowContext& ctx) {
  Store(ctx);
  if (class_ != ChangeClass::None && Changed()) ctx.flags.Mark(class_);
}

namespace {

std::string NameOr(const std::string& control, const std::string& ref) { return control.empty() ? ref : control; }

// Rows of one check box share their state, loaded value and standard.
template <class Def>
class CheckRow : public Row {
 public:
  explicit CheckRow(Def def) : Row(NameOr(def.control, def.check.name), def.cls, def.file), s_(std::move(def)) {}
  void Standard(RowContext&) override { s_.check.set(s_.standard); }
  Loaded State() const override { return s_.check.get(); }

 protected:
  void Tick(bool ticked) {
    s_.check.set(ticked);
    TakeLoaded();
  }
  Def s_;
};

class DwordFlagRow : public CheckRow<DwordFlag> {
 public:
  using CheckRow::CheckRow;
  void Read(RowContext& ctx) override {
    bool on = false;
    for (const RegPlace& older : s_.olderAt)
      on = ctx.qx.ReadRegInteger(older.root, older.key(ctx), older.name(ctx), s_.absent) == s_.on || on;
    Tick(ctx.qx.ReadRegInteger(s_.at.root, s_.at.key(ctx), s_.at.name(ctx), s_.absent) == s_.on || on);
  }

 protected:
  void Store(RowContext& ctx) override {
    if (s_.check.get())
      ctx.qx.WriteRegInteger(s_.at.root, s_.at.key(ctx), s_.at.name(ctx), s_.on);
    else if (s_.deleteWhenOff)
      ctx.qx.DeleteRegValue(s_.at.root, s_.at.key(ctx), s_.at.name(ctx));
    else
      ctx.qx.WriteRegInteger(s_.at.root, s_.at.key(ctx), s_.at.name(ctx), s_.off);
  }
};

class StringFlagRow : public CheckRow<StringFlag> {
 public:
  using CheckRow::CheckRow;
  void Read(RowContext& ctx) override {
    Tick(ctx.qx.ReadRegString(s_.at.root, s_.at.key(ctx), s_.at.name(ctx), s_.absent) == s_.on);
  }

 protected:
  void Store(RowContext& ctx) override {
    ctx.qx.WriteRegString(s_.at.root, s_.at.key(ctx), s_.at.name(ctx), s_.check.get() ? s_.on : s_.off);
  }
};

class StringChoiceRow : public Row {
 public:
  explicit StringChoiceRow(StringChoice def)
      : Row(NameOr(def.control, def.check.name), def.cls, def.file), s_(std::move(def)) {}
  void Read(RowContext& ctx) override {
    s_.check.set(ctx.qx.ReadRegString(s_.at.root, s_.at.key(ctx), s_.at.name(ctx), s_.absent) == s_.text);
    TakeLoaded();
  }
  void Standard(RowContext&) override {}
  Loaded State() const override { return s_.check.get(); }

 protected:
  void Store(RowContext& ctx) override {
    if (s_.check.get()) ctx.qx.WriteRegString(s_.at.root, s_.at.key(ctx), s_.at.name(ctx), s_.text);
  }

 private:
  StringChoice s_;
};

class BinaryFlagRow : public CheckRow<BinaryFlag> {
 public:
  using CheckRow::CheckRow;
  void Read(RowContext& ctx) override {
    Tick(ctx.qx.ReadRegBinary(s_.at.root, s_.at.key(ctx), s_.at.name(ctx), s_.absent) == s_.on);
  }

 protected:
  void Store(RowContext& ctx) override {
    ctx.qx.WriteRegBinary(s_.at.root, s_.at.key(ctx), s_.at.name(ctx), s_.check.get() ? s_.on : s_.off);
  }
};

class KeyPresenceRow : public CheckRow<KeyPresence> {
 public:
  using CheckRow::CheckRow;
  void Read(RowContext& ctx) override {
    Tick(ctx.qx.RegKeyExists(s_.root, s_.key(ctx)) == s_.tickedWhenPresent);
  }

 protected:
  void Store(RowContext& ctx) override {
    if (s_.check.get() == s_.tickedWhenPresent)
      ctx.qx.WriteRegString(s_.root, s_.key(ctx), "", s_.text(ctx));
    else
      ctx.qx.DeleteRegKey(s_.root, s_.key(ctx));
  }
};

class FolderPresenceRow : public CheckRow<FolderPresence> {
 public:
  using CheckRow::CheckRow;
  void Read(RowContext& ctx) override { Tick(ctx.files.FolderExists(s_.path(ctx))); }

 protected:
  void Store(RowContext& ctx) override {
    // A folder that already exists, is missing or holds files stays as it is.
    if (s_.check.get())
      ctx.files.MakeFolder(s_.path(ctx));
    else
      ctx.files.RemoveFolder(s_.path(ctx));
  }
};

class ShellVerbRow : public CheckRow<ShellVerb> {
 public:
  using CheckRow::CheckRow;
  void Read(RowContext& ctx) override {
    const bool older = Counts(ctx, s_.olderVerb(ctx), s_.olderCounts);
    const bool now = Counts(ctx, s_.verb, s_.counts);
    Tick(older || now);
  }

 protected:
  void Store(RowContext& ctx) override {
    if (!s_.check.get()) return ctx.qx.DeleteRegKey("HKCR", s_.verb);
    ctx.qx.WriteRegString("HKCR", s_.verb, "", ctx.qx.Japanese() ? s_.ja : s_.en);
    ctx.qx.WriteRegString("HKCR", s_.verb + "\\command", "", s_.command(ctx));
  }

 private:
  static bool Counts(RowContext& ctx, const std::string& verb, const std::vector<std::string>& counts) {
    if (verb.empty()) return false;
    const std::string command = ctx.qx.ReadRegString("HKCR", verb + "\\command", "", "");
    if (counts.empty()) return !command.empty();
    return std::find(counts.begin(), counts.end(), command) != counts.end();
  }
};

class TextToPlacesRow : public Row {
 public:
  explicit TextToPlacesRow(TextToPlaces def)
      : Row(NameOr(def.control, def.edit.name), def.cls, def.file), s_(std::move(def)) {}
  void Read(RowContext& ctx) override {
    s_.edit.set(ctx.qx.ReadRegString(s_.from.root, s_.from.key(ctx), s_.from.name(ctx), s_.absent(ctx)));
    TakeLoaded();
  }
  void Standard(RowContext& ctx) override { s_.edit.set(s_.standard(ctx)); }
  Loaded State() const override { return s_.edit.get(); }

 protected:
  void Store(RowContext& ctx) override {
    const std::string text = s_.edit.get();
    for (const TextToPlaces::Place& p : s_.to)
      ctx.qx.WriteRegString(p.at.root, p.at.key(ctx), p.at.name(ctx), p.before(ctx) + text);
  }

 private:
  TextToPlaces s_;
};

class ShownRow : public Row {
 public:
  explicit ShownRow(ShownValue def)
      : Row(NameOr(def.control, def.text.name), ChangeClass::None, {}), s_(std::move(def)) {}
  void Read(RowContext& ctx) override {
    s_.text.set(s_.at.root.empty() ? s_.value(ctx)
                                   : ctx.qx.ReadRegString(s_.at.root, s_.at.key(ctx), s_.at.name(ctx), ""));
  }
  void Standard(RowContext&) override {}
  Loaded State() const override { return {}; }

 protected:
  void Store(RowContext&) override {}

 private:
  ShownValue s_;
};

class UpDownDwordRow : public Row {
 public:
  explicit UpDownDwordRow(UpDownDword def)
      : Row(NameOr(def.control, def.position.name), def.cls, def.file), s_(std::move(def)) {}
  void Read(RowContext& ctx) override {
    s_.position.set(ctx.qx.ReadRegInteger(s_.at.root, s_.at.key(ctx), s_.at.name(ctx), s_.absent));
    TakeLoaded();
  }
  void Standard(RowContext&) override { s_.position.set(s_.standard); }
  Loaded State() const override { return s_.position.get(); }

 protected:
  void Store(RowContext& ctx) override {
    ctx.qx.WriteRegInteger(s_.at.root, s_.at.key(ctx), s_.at.name(ctx), s_.position.get());
  }

 private:
  UpDownDword s_;
};

class NumericWithDefaultRow : public Row {
 public:
  explicit NumericWithDefaultRow(NumericWithDefault def)
      : Row(NameOr(def.control, def.number.name), def.cls, def.file), s_(std::move(def)) {}
  void Read(RowContext& ctx) override {
    int32_t n = ctx.qx.ReadRegInteger(s_.at.root, s_.at.key(ctx), s_.at.name(ctx), s_.defaultNumber);
    s_.number.set(n);
    s_.isDefault.set(n == s_.defaultNumber);
    TakeLoaded();
  }
  void Standard(RowContext&) override {
    s_.number.set(s_.defaultNumber);
    s_.isDefault.set(true);
  }
  // The box and the number in one comparable text.
  Loaded State() const override {
    return std::string(s_.isDefault.get() ? "1:" : "0:") + std::to_string(s_.number.get());
  }
  std::optional<Loaded> FileGet(size_t i) const override {
    if (i == 0) return Loaded{s_.isDefault.get()};
    return Loaded{s_.number.get()};
  }
  bool FileSet(size_t i, const Loaded& v) override {
    if (i == 0) {
      s_.isDefault.set(AsBool(v));
      return true;
    }
    const int32_t n = AsInt(v);
    s_.number.set(n >= s_.min && n <= s_.max ? n : s_.number.get());
    return true;
  }

 protected:
  void Store(RowContext& ctx) override {
    const std::string key = s_.at.key(ctx);
    if (s_.isDefault.get()) {
      ctx.qx.DeleteRegValue(s_.at.root, key, s_.at.name(ctx));
      for (const NumericWithDefault::Beside& b : s_.beside) ctx.qx.DeleteRegValue(s_.at.root, key, b.name);
      return;
    }
    const int32_t n = s_.number.get();
    ctx.qx.WriteRegInteger(s_.at.root, key, s_.at.name(ctx), n);
    for (const NumericWithDefault::Beside& b : s_.beside)
      if (std::optional<int32_t> v = b.value(n)) ctx.qx.WriteRegInteger(s_.at.root, key, b.name, *v);
  }

 private:
  NumericWithDefault s_;
};

class CustomRow : public Row {
 public:
  explicit CustomRow(Custom def) : Row(def.control, def.cls, def.file), s_(std::move(def)) {}
  void Read(RowContext& ctx) override {
    Loaded kept = s_.read(ctx);
    if (std::holds_alternative<std::monostate>(kept))
      TakeLoaded();
    else
      SetLoaded(std::move(kept));
  }
  void Standard(RowContext& ctx) override { s_.standard(ctx); }
  Loaded State() const override { return s_.state ? s_.state() : Loaded{}; }
  std::optional<Loaded> FileGet(size_t i) const override {
    if (!s_.fileGet) return std::nullopt;
    return s_.fileGet(i);
  }
  bool FileSet(size_t i, const Loaded& v) override {
    if (!s_.fileSet) return false;
    s_.fileSet(i, v);
    return true;
  }
  void FileWriteList(size_t i, FileListOut& out) const override {
    if (s_.fileWriteList) s_.fileWriteList(i, out);
  }
  void FileReadList(size_t i, FileListIn& in) override {
    if (s_.fileReadList) s_.fileReadList(i, in);
  }

 protected:
  void Store(RowContext& ctx) override { s_.write(ctx); }

 private:
  Custom s_;
};

}  // namespace

std::optional<int32_t> FileInteger(const std::string& text) {
  // At most eight hex digits: 32 bits as written.
  if (text.size() > 10 && (text.starts_with("0x") || text.starts_with("0X"))) return std::nullopt;
  return port::ParseInt32(text, {.blanks = {}, .hex0x = true});
}

std::string FileListKey(const std::string& list, size_t n) {
  return list + std::to_string(n) + (!list.empty() && list.back() == '(' ? ")" : "");
}

bool AsBool(const Loaded& v) {
  if (auto* b = std::get_if<bool>(&v)) return *b;
  if (auto* n = std::get_if<int32_t>(&v)) return *n != 0;
  if (auto* t = std::get_if<std::string>(&v)) return FileInteger(*t).value_or(0) != 0;
  return false;
}
int32_t AsInt(const Loaded& v) {
  if (auto* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
  if (auto* n = std::get_if<int32_t>(&v)) return *n;
  if (auto* t = std::get_if<std::string>(&v)) return FileInteger(*t).value_or(0);
  return 0;
}
std::string AsText(const Loaded& v) {
  if (auto* b = std::get_if<bool>(&v)) return *b ? "1" : "0";
  if (auto* n = std::get_if<int32_t>(&v)) return std::to_string(*n);
  if (auto* t = std::get_if<std::string>(&v)) return *t;
  return "";
}

CheckRef Of(ui::CheckBox& box) {
  return {box.Name(), [&box] { return box.Checked(); }, [&box](bool v) { box.SetChecked(v); }};
}
CheckRef Of(ui::RadioButton& radio) {
  return {radio.Name(), [&radio] { return radio.Checked(); }, [&radio](bool v) { radio.SetChecked(v); }};
}
TextRef Of(ui::Edit& edit) {
  return {edit.Name(), [&edit] { return edit.Text(); }, [&edit](const std::string& v) { edit.SetText(v); }};
}
TextRef Of(ui::ComboBox& combo) {
  return {combo.Name(), [&combo] { return combo.Text(); }, [&combo](const std::string& v) { combo.SetText(v); }};
}
TextRef Of(ui::Label& label) {
  return {label.Name(), [&label] { return label.Caption(); }, [&label](const std::string& v) { label.SetCaption(v); }};
}
IntRef Of(ui::UpDown& upDown) {
  return {upDown.Name(), [&upDown] { return int32_t{upDown.Position()}; },
          [&upDown](int32_t v) { upDown.SetPosition(v); }};
}
IntRef Of(ui::TrackBar& trackBar) {
  return {trackBar.Name(), [&trackBar] { return int32_t{trackBar.Position()}; },
          [&trackBar](int32_t v) { trackBar.SetPosition(v); }};
}

Row& Catalogue::Keep(std::unique_ptr<Row> row) {
  if (Find(row->Control())) throw std::logic_error("two rows for control " + row->Control());
  rows_.push_back(std::move(row));
  return *rows_.back();
}

std::unique_ptr<Row> MakeRow(DwordFlag def) { return std::make_unique<DwordFlagRow>(std::move(def)); }
std::unique_ptr<Row> MakeRow(StringFlag def) { return std::make_unique<StringFlagRow>(std::move(def)); }
std::unique_ptr<Row> MakeRow(StringChoice def) { return std::make_unique<StringChoiceRow>(std::move(def)); }
std::unique_ptr<Row> MakeRow(BinaryFlag def) { return std::make_unique<BinaryFlagRow>(std::move(def)); }
std::unique_ptr<Row> MakeRow(KeyPresence def) { return std::make_unique<KeyPresenceRow>(std::move(def)); }
std::unique_ptr<Row> MakeRow(FolderPresence def) { return std::make_unique<FolderPresenceRow>(std::move(def)); }
std::unique_ptr<Row> MakeRow(ShellVerb def) { return std::make_unique<ShellVerbRow>(std::move(def)); }
// A text of one place is a text written to that one place.
std::unique_ptr<Row> MakeRow(Text def) {
  return MakeRow(TextToPlaces{.control = std::move(def.control),
                              .edit = std::move(def.edit),
                              .from = def.at,
                              .absent = std::move(def.absent),
                              .to = {{def.at}},
                              .standard = std::move(def.standard),
                              .cls = def.cls,
                              .file = std::move(def.file)});
}
std::unique_ptr<Row> MakeRow(TextToPlaces def) { return std::make_unique<TextToPlacesRow>(std::move(def)); }
std::unique_ptr<Row> MakeRow(ShownValue def) { return std::make_unique<ShownRow>(std::move(def)); }
std::unique_ptr<Row> MakeRow(UpDownDword def) { return std::make_unique<UpDownDwordRow>(std::move(def)); }
std::unique_ptr<Row> MakeRow(NumericWithDefault def) {
  return std::make_unique<NumericWithDefaultRow>(std::move(def));
}
std::unique_ptr<Row> MakeRow(Custom def) { return std::make_unique<CustomRow>(std::move(def)); }

void Catalogue::Add(const RowTable& table) {
  for (const RowDef& def : table) Keep(def.Make());
}

Row* Catalogue::Find(const std::string& control) const {
  for (const auto& row : rows_)
    if (row->Control() == control) return row.get();
  return nullptr;
}

Order Catalogue::Rows(std::initializer_list<Named> names) const {
  Order order;
  for (const Named& name : names) {
    if (!name.row) {
      order.push_back({nullptr, name.step});
      continue;
    }
    Row* row = Find(name.row);
    if (!row) throw std::logic_error(std::string("no catalogue row for control ") + name.row);
    order.push_back({row, {}});
  }
  return order;
}

void Catalogue::TakeLoaded() {
  for (const auto& row : rows_) row->TakeLoaded();
}

void ReadRows(const Order& order, RowContext& ctx) {
  for (const OrderEntry& e : order) e.row ? e.row->Read(ctx) : e.step(ctx);
}
void WriteRows(const Order& order, RowContext& ctx) {
  for (const OrderEntry& e : order) e.row ? e.row->Write(ctx) : e.step(ctx);
}
void StandardRows(const Order& order, RowContext& ctx) {
  for (const OrderEntry& e : order) e.row ? e.row->Standard(ctx) : e.step(ctx);
}

}  // namespace tolvane
