// The settings catalogue: every setting of the settings tool is one row that
// knows its control, where the setting lives, its value when absent, its
// standard value, its change class and its place in the settings file. A row
// reads the setting into its control (and keeps the loaded value), writes the
// control back (and marks its change class when the state differs from the
// loaded value), puts the standard value into the control, and takes the
// loaded value again after an apply.
//
// A page declares its rows as one table of row kinds (DwordFlag, ShellVerb,
// NumericWithDefault ...), apart from its layout and wiring; a row that fits
// no kind is a Custom one with its reason beside it. Rows are owned by a
// Catalogue and run in explicit orders: the start-up reads, each apply step
// and the standard values run their own lists of rows, because the orders
// differ and setting a control runs its handlers. An order may hold a step
// that is no setting (an older version's key removed) where the road needs it.
#pragma once
#include <concepts>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

class TQXCommon;
namespace ui {
class CheckBox;
class ComboBox;
class Edit;
class Label;
class RadioButton;
class UpDown;
class TrackBar;
}  // namespace ui
namespace port {
class Files;
}

namespace tolvane {

enum class ChangeClass { None, NeedLogoff, NeedRestart, IconChanged };

// The change-class flags of the main window.
struct ChangeFlags {
  bool iconChanged = false;
  bool needLogoff = false;
  bool needRestart = false;
  void Mark(ChangeClass c);
  void Clear() { iconChanged = needLogoff = needRestart = false; }
};

// What a row reads and writes through.
struct RowContext {
  TQXCommon& qx;
  port::Files& files;
  ChangeFlags& flags;
};

// A text fixed in the table, or computed each time the row runs (a name that
// depends on the system language, a path made at start, another control's
// text).
class Value {
 public:
  Value() = default;
  Value(const char* text) : fixed_(text) {}
  Value(std::string text) : fixed_(std::move(text)) {}
  template <class F>
    requires std::is_invocable_r_v<std::string, F, const RowContext&>
  Value(F fn) : fn_(std::move(fn)) {}
  std::string operator()(const RowContext& ctx) const { return fn_ ? fn_(ctx) : fixed_; }
  bool Empty() const { return !fn_ && fixed_.empty(); }

 private:
  std::string fixed_;
  std::function<std::string(const RowContext&)> fn_;
};

// Access to a control's state, with the control's name. Setting one from code
// runs its handler when the state changes, as a user's change does.
struct CheckRef {
  std::string name;
  std::function<bool()> get;
  std::function<void(bool)> set;
};
struct TextRef {
  std::string name;
  std::function<std::string()> get;
  std::function<void(const std::string&)> set;
};
struct IntRef {
  std::string name;
  std::function<int32_t()> get;
  std::function<void(int32_t)> set;
};
CheckRef Of(ui::CheckBox& box);
CheckRef Of(ui::RadioButton& radio);
TextRef Of(ui::Edit& edit);
TextRef Of(ui::ComboBox& combo);  // its text
TextRef Of(ui::Label& label);     // its caption
IntRef Of(ui::UpDown& upDown);
IntRef Of(ui::TrackBar& trackBar);

// Where a registry setting lives. Root is a TQXCommon root text ("HKCU").
struct RegPlace {
  std::string root;
  Value key;
  Value name;  // empty: the key's default value
};

// The row's key in the settings file, spelled here alone: the file's key
// orders name the rows. Boolean and Integer keys are read as integers
// (FileInteger); an `absent` that is no integer (empty) leaves the control as
// it is when the key is missing; "%WinDir%" in `absent` stands for the
// Windows folder. A List key names numbered keys ("FileName" for FileName0,
// FileName1 ...; "MTU(" for MTU(0) ...) that the row writes and reads itself
// (FileWriteList, FileReadList); a saved list is exactly the list: numbered
// keys of that name past its end are removed.
enum class FileForm { None, Boolean, Integer, Text, IconLocation, List };
struct FileKey {
  std::string section;
  std::string key;
  FileForm form = FileForm::None;
  std::string absent;  // the value taken when the key is missing from the file
  // The control or field that holds the key's value where the row holds
  // several and the file's orders place them apart (the box of a number
  // with a default box); empty: the row itself. The orders name it.
  std::string carrier{};
  // Another name of the key before it in the row: written after it with the
  // same value, and read before it, so that the key's own value stays.
  bool alias = false;
};

// A settings-file integer: signed decimal, or "0x" / "0X" followed by
// hexadecimal digits (at most 8); nothing else, and nothing beyond 32 bits.
std::optional<int32_t> FileInteger(const std::string& text);
// The name of entry n of a list key: "FileName" + n, or "MTU(" + n + ")".
std::string FileListKey(const std::string& list, size_t n);

// What a row's list writes (keys in order) and reads (nothing: absent).
class FileListOut {
 public:
  virtual ~FileListOut() = default;
  virtual void Put(const std::string& key, const std::string& text) = 0;
};
class FileListIn {
 public:
  virtual ~FileListIn() = default;
  virtual std::optional<std::string> Get(const std::string& key) = 0;
};

// A loaded value: what the control showed after the start-up read or the last
// apply. Rows without a change class keep one too; it is simply never asked.
using Loaded = std::variant<std::monostate, bool, int32_t, std::string>;

class Row {
 public:
  Row(std::string control, ChangeClass cls, std::vector<FileKey> file);
  virtual ~Row() = default;
  Row(const Row&) = delete;
  Row& operator=(const Row&) = delete;

  const std::string& Control() const { return control_; }
  ChangeClass Class() const { return class_; }
  const std::vector<FileKey>& File() const { return file_; }
  const Loaded& LoadedValue() const { return loaded_; }

  // The setting into its control; the loaded value is taken.
  virtual void Read(RowContext& ctx) = 0;
  // The control to the system; the change class is marked when the state
  // differs from the loaded value.
  void Write(RowContext& ctx);
  virtual void Standard(RowContext& ctx) = 0;
  // The state that the change class compares (and the loaded value keeps).
  virtual Loaded State() const = 0;
  void TakeLoaded() { loaded_ = State(); }
  bool Changed() const { return State() != loaded_; }

  // The settings file. File key i is carried by the control named after the
  // row unless the row answers for it here: its value (bool, int32_t or text
  // by the key's form), and the value read into its control or field through
  // the ordinary setter. List keys write and read their own numbered keys.
  virtual std::optional<Loaded> FileGet(size_t) const { return std::nullopt; }
  virtual bool FileSet(size_t, const Loaded&) { return false; }
  virtual void FileWriteList(size_t, FileListOut&) const {}
  virtual void FileReadList(size_t, FileListIn&) {}

 protected:
  virtual void Store(RowContext& ctx) = 0;
  void SetLoaded(Loaded v) { loaded_ = std::move(v); }

 private:
  std::string control_;
  ChangeClass class_;
  std::vector<FileKey> file_;
  Loaded loaded_;
};

// --- Row kinds -------------------------------------------------------------
// A row is named after its control (the check box, the edit, the up-down);
// `control` names it otherwise (a group of controls, a custom row). Each
// kind is made into its row by MakeRow (a page may have a kind of its own
// beside its code, with its MakeRow there).

// A DWORD whose value `on` ticks the box. The box writes `on` ticked and `off`
// unticked (or deletes the value unticked, with deleteWhenOff). An inverted
// setting, ticked when the value is 0, has on = 0 and off = the other value.
// Places where an older version kept the setting are read too (`on` there
// ticks the box as well) and never written.
struct DwordFlag {
  std::string control{};
  CheckRef check{};
  RegPlace at{};
  int32_t on = 1, off = 0, absent = 0;
  bool deleteWhenOff = false;
  std::vector<RegPlace> olderAt{};
  bool standard = false;
  ChangeClass cls = ChangeClass::None;
  std::vector<FileKey> file{};
};

// A string value whose text `on` ticks the box.
struct StringFlag {
  std::string control{};
  CheckRef check{};
  RegPlace at{};
  std::string on = "1", off = "0", absent{};
  bool standard = false;
  ChangeClass cls = ChangeClass::None;
  std::vector<FileKey> file{};
};

// One radio button of a group that shares a string value: ticked when the
// value (`absent` when missing) is its text, and written with its text only
// while ticked, so that a stored value no radio shows is written by none.
// The standard values leave the group as it is.
struct StringChoice {
  std::string control{};
  CheckRef check{};
  RegPlace at{};
  std::string text{}, absent{};
  ChangeClass cls = ChangeClass::None;
  std::vector<FileKey> file{};
};

// A 4-byte REG_BINARY read as a little-endian integer.
struct BinaryFlag {
  std::string control{};
  CheckRef check{};
  RegPlace at{};
  int32_t on = 1, off = 0, absent = 0;
  bool standard = false;
  ChangeClass cls = ChangeClass::None;
  std::vector<FileKey> file{};
};

// A key whose presence (or, with tickedWhenPresent false, absence) is the
// tick. Where the key should be, its default value is written with `text`,
// which creates it; where it should not, it is deleted with its subkeys.
struct KeyPresence {
  std::string control{};
  CheckRef check{};
  std::string root{};
  Value key{};
  bool tickedWhenPresent = true;
  Value text{};
  bool standard = false;
  ChangeClass cls = ChangeClass::None;
  std::vector<FileKey> file{};
};

// A folder whose presence is the tick; written by making or removing it, and
// a failure of either is silent (the box shows the real state next time).
struct FolderPresence {
  std::string control{};
  CheckRef check{};
  Value path{};
  bool standard = false;
  ChangeClass cls = ChangeClass::None;
  std::vector<FileKey> file{};
};

// A shell verb under HKCR (key `verb`): ticked, the verb's menu text in the
// system's language as the key's default value and `command` below it;
// unticked, the verb deleted with its command. A command under the verb, or
// under an older version's verb (only read), that its list counts ticks the
// box; an empty list counts any command.
struct ShellVerb {
  std::string control{};
  CheckRef check{};
  std::string verb{};
  std::string ja{}, en{};  // the menu text
  Value command{};
  std::vector<std::string> counts{};
  Value olderVerb{};  // empty: none
  std::vector<std::string> olderCounts{};
  bool standard = false;
  ChangeClass cls = ChangeClass::None;
  std::vector<FileKey> file{};
};

// A string value shown in an edit.
struct Text {
  std::string control{};
  TextRef edit{};
  RegPlace at{};
  Value absent{};
  Value standard{};
  ChangeClass cls = ChangeClass::None;
  std::vector<FileKey> file{};
};

// A text read from one place and written to several, in their order, each
// with its own leading text (a localized name after its resource reference).
struct TextToPlaces {
  struct Place {
    RegPlace at;
    Value before{};
  };
  std::string control{};
  TextRef edit{};
  RegPlace from{};
  Value absent{};
  std::vector<Place> to{};
  Value standard{};
  ChangeClass cls = ChangeClass::None;
  std::vector<FileKey> file{};
};

// A value only shown (a label's caption), read with the others at start:
// the string at `at` (empty when absent), or `value` where no place is given.
// Nothing is written, standard or carried.
struct ShownValue {
  std::string control{};
  TextRef text{};
  RegPlace at{};
  Value value{};
};

// A DWORD shown as an up-down position.
struct UpDownDword {
  std::string control{};
  IntRef position{};
  RegPlace at{};
  int32_t absent = 0;
  int32_t standard = 0;
  ChangeClass cls = ChangeClass::None;
  std::vector<FileKey> file{};
};

// A DWORD number with a "default" box: the box is ticked when the number read
// is the default; ticked, the value is deleted; unticked, the number is
// written. The number is held by `number` (whose setter also shows it), any
// stored one as stored. Values beside it in the key follow it: each is
// written with what its rule makes of the number (nothing leaves it as it
// is) and deleted with it. The change class compares both the box and the
// number. File keys: the box's, then the number's; a number from the file
// outside [min, max] is not taken (the controls show the number held).
struct NumericWithDefault {
  struct Beside {
    std::string name;
    std::function<std::optional<int32_t>(int32_t number)> value;
  };
  std::string control{};
  CheckRef isDefault{};
  IntRef number{};
  RegPlace at{};
  int32_t defaultNumber = 0;
  std::vector<Beside> beside{};
  int32_t min = std::numeric_limits<int32_t>::min(), max = std::numeric_limits<int32_t>::max();
  ChangeClass cls = ChangeClass::None;
  std::vector<FileKey> file{};
};

// A setting that fits no kind: its own read, write and standard functions,
// and the state that its change class compares. `read` returns the loaded
// value to keep, or nothing to take the state after reading.
struct Custom {
  std::string control{};
  std::function<Loaded(RowContext&)> read{};
  std::function<void(RowContext&)> write{};
  std::function<void(RowContext&)> standard{};
  std::function<Loaded()> state{};
  ChangeClass cls = ChangeClass::None;
  std::vector<FileKey> file{};
  // The settings file, where a key is not carried by the row's own control
  // (see Row::FileGet): by the index of the key in `file`.
  std::function<Loaded(size_t)> fileGet{};
  std::function<void(size_t, const Loaded&)> fileSet{};
  std::function<void(size_t, FileListOut&)> fileWriteList{};
  std::function<void(size_t, FileListIn&)> fileReadList{};
};

std::unique_ptr<Row> MakeRow(DwordFlag def);
std::unique_ptr<Row> MakeRow(StringFlag def);
std::unique_ptr<Row> MakeRow(StringChoice def);
std::unique_ptr<Row> MakeRow(BinaryFlag def);
std::unique_ptr<Row> MakeRow(KeyPresence def);
std::unique_ptr<Row> MakeRow(FolderPresence def);
std::unique_ptr<Row> MakeRow(ShellVerb def);
std::unique_ptr<Row> MakeRow(Text def);
std::unique_ptr<Row> MakeRow(TextToPlaces def);
std::unique_ptr<Row> MakeRow(ShownValue def);
std::unique_ptr<Row> MakeRow(UpDownDword def);
std::unique_ptr<Row> MakeRow(NumericWithDefault def);
std::unique_ptr<Row> MakeRow(Custom def);

// A row kind: a definition that MakeRow makes into its row.
template <class Kind>
concept RowKind = std::copy_constructible<Kind> && requires(Kind def) {
  { MakeRow(std::move(def)) } -> std::convertible_to<std::unique_ptr<Row>>;
};

// One line of a page's table of rows: a definition of any kind.
class RowDef {
 public:
  template <class Kind>
    requires(!std::same_as<Kind, RowDef> && RowKind<Kind>)
  RowDef(Kind def) : make_([def = std::move(def)]() mutable { return MakeRow(std::move(def)); }) {}
  std::unique_ptr<Row> Make() const { return make_(); }

 private:
  std::function<std::unique_ptr<Row>()> make_;
};
using RowTable = std::vector<RowDef>;

// A file value as the control wants it (a number as a box: not 0 ticks).
bool AsBool(const Loaded& v);
int32_t AsInt(const Loaded& v);
std::string AsText(const Loaded& v);

// Work of an order that is no setting, between its rows (an older version's
// key removed, a value that follows several boxes).
using Step = std::function<void(RowContext&)>;

// One place of an order: a row, or a step.
struct OrderEntry {
  Row* row = nullptr;
  Step step{};
};
using Order = std::vector<OrderEntry>;

class Catalogue {
 public:
  // The rows of a table, in its order.
  void Add(const RowTable& table);
  template <RowKind Kind>
  Row& Add(Kind def) {
    return Keep(MakeRow(std::move(def)));
  }
  Row& Add(std::unique_ptr<Row> row) { return Keep(std::move(row)); }

  // The row of a control; nullptr when there is none.
  Row* Find(const std::string& control) const;
  // An order of rows by control name, with its steps where they stand; a
  // name without a row is a fault of the table and throws std::logic_error.
  struct Named {
    Named(const char* row) : row(row) {}
    template <class F>
      requires std::is_invocable_v<F, RowContext&>
    Named(F step) : step(std::move(step)) {}
    const char* row = nullptr;
    Step step{};
  };
  Order Rows(std::initializer_list<Named> names) const;
  const std::vector<std::unique_ptr<Row>>& All() const { return rows_; }

  // Apply step 25: every loaded value := the control's state now.
  void TakeLoaded();

 private:
  Row& Keep(std::unique_ptr<Row> row);
  std::vector<std::unique_ptr<Row>> rows_;
};

// An order run as one slice: its rows read, written or given their standard
// values, and its steps run, in the order's order.
void ReadRows(const Order& order, RowContext& ctx);
void WriteRows(const Order& order, RowContext& ctx);
void StandardRows(const Order& order, RowContext& ctx);

}  // namespace tolvane
