#include "platform/win32/win32_files.h"

#include <windows.h>
#include <winternl.h>

#include <vector>

#include "platform/text.h"

namespace port {

namespace {
std::wstring Wide(const std::string& s) {
  std::u16string w = Utf8ToUtf16(s);
  return std::wstring(w.begin(), w.end());
}

// The records of NtQueryInformationFile and NtSetInformationFile used here.
struct BasicRecord {
  LARGE_INTEGER creation, lastAccess, lastWrite, change;  // 0: left as they are
  ULONG attributes;                                        // 0: left as they are
};
struct DispositionRecord {
  BOOLEAN deleteFile;
};
constexpr int kBasicInformation = 4, kNameInformation = 9, kDispositionInformation = 13;
constexpr NTSTATUS kSharingViolation = static_cast<NTSTATUS>(0xC0000043);
constexpr NTSTATUS kAccessDenied = static_cast<NTSTATUS>(0xC0000022);
constexpr NTSTATUS kBufferOverflow = static_cast<NTSTATUS>(0x80000005);
// Holding a folder to open names in: listing and traversal are what the
// share mode guards, so others' renaming and deletion are refused meanwhile.
constexpr ACCESS_MASK kWalk = FILE_LIST_DIRECTORY | FILE_TRAVERSE | FILE_READ_ATTRIBUTES | SYNCHRONIZE;

HANDLE HandleOf(const Held& held) { return reinterpret_cast<HANDLE>(held.Id()); }

// Whether a name holds a UTF-16 surrogate without its other half, which no
// UTF-8 text gives back.
bool LoneSurrogate(const std::u16string& name) {
  for (size_t i = 0; i < name.size(); ++i) {
    char16_t c = name[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < name.size() && name[i + 1] >= 0xDC00 && name[i + 1] <= 0xDFFF) ++i;
    else if (c >= 0xD800 && c <= 0xDFFF) return true;
  }
  return false;
}

FolderEntry EntryOf(const WIN32_FIND_DATAW& data) {
  FolderEntry e;
  std::u16string name(reinterpret_cast<const char16_t*>(data.cFileName));
  e.name = Utf16ToUtf8(name);
  e.exact = !LoneSurrogate(name) && NameFitsPath(e.name);
  e.attributes = data.dwFileAttributes;
  e.size = (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  return e;
}
}  // namespace

std::optional<uint32_t> Win32Files::Attributes(const std::string& path) {
  DWORD a = api.getAttributes(Wide(path).c_str());
  if (a == INVALID_FILE_ATTRIBUTES) return std::nullopt;
  return a;
}

bool Win32Files::SetAttributes(const std::string& path, uint32_t attributes) {
  return api.setAttributes(Wide(path).c_str(), attributes & ~kAttrDirectory) != 0;
}

std::optional<std::string> Win32Files::ReadAll(const std::string& path) {
  HANDLE h = api.createFile(Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return std::nullopt;
  std::string bytes;
  char buf[4096];
  DWORD got = 0;
  bool ok = true;
  while ((ok = api.readFile(h, buf, sizeof buf, &got, nullptr) != 0) && got > 0) bytes.append(buf, got);
  api.closeHandle(h);
  if (!ok) return std::nullopt;
  return bytes;
}

bool Win32Files::WriteAll(const std::string& path, const std::string& bytes) {
  // OPEN_ALWAYS, then cut: CREATE_ALWAYS would refuse an existing hidden or
  // system file and would drop its attributes.
  HANDLE h = api.createFile(Wide(path).c_str(), GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_ARCHIVE, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  DWORD put = 0;
  bool ok = bytes.empty() || (api.writeFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &put, nullptr) &&
                              put == bytes.size());
  ok = ok && api.setEndOfFile(h);
  return api.closeHandle(h) && ok;
}

bool Win32Files::MakeFolder(const std::string& path) { return api.createDirectory(Wide(path).c_str(), nullptr) != 0; }
bool Win32Files::RemoveFile(const std::string& path) { return api.deleteFile(Wide(path).c_str()) != 0; }
bool Win32Files::RemoveFolder(const std::string& path) { return api.removeDirectory(Wide(path).c_str()) != 0; }
bool Win32Files::CopyFile(const std::string& from, const std::string& to, bool overwrite) {
  return api.copyFile(Wide(from).c_str(), Wide(to).c_str(), overwrite ? FALSE : TRUE) != 0;
}

DriveType Win32Files::DriveTypeOf(const std::string& root) {
  return static_cast<DriveType>(api.getDriveType(Wide(root).c_str()));
}

std::optional<VolumeInfo> Win32Files::Volume(const std::string& root) {
  wchar_t label[256] = {}, fileSystem[256] = {};
  DWORD serial = 0, longest = 0, flags = 0;
  if (!api.getVolumeInformation(Wide(root).c_str(), label, 256, &serial, &longest, &flags, fileSystem, 256))
    return std::nullopt;
  auto utf8 = [](const wchar_t* w) { return Utf16ToUtf8(std::u16string(reinterpret_cast<const char16_t*>(w))); };
  return VolumeInfo{utf8(label), utf8(fileSystem)};
}

bool Win32Files::ForEachEntry(const std::string& folder, const std::function<bool(const FolderEntry&)>& visit) {
  std::wstring pattern = Wide(folder);
  if (pattern.empty() || pattern.back() != L'\\') pattern += L'\\';
  pattern += L'*';
  WIN32_FIND_DATAW data;
  HANDLE h = api.findFirstFile(pattern.c_str(), &data);
  if (h == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_FILE_NOT_FOUND;  // an empty root lists nothing
  do {
    if (!visit(EntryOf(data))) break;
  } while (api.findNextFile(h, &data));
  api.findClose(h);
  return true;
}

std::optional<FolderEntry> Win32Files::EntryAt(const std::string& path) {
  // A wildcard would list other names; a drive ("C:", "C:\") has no entry.
  if (!NameFitsPath(SplitPath(path, "\\/").name)) return std::nullopt;
  WIN32_FIND_DATAW data;
  HANDLE h = api.findFirstFile(Wide(path).c_str(), &data);
  if (h == INVALID_HANDLE_VALUE) return std::nullopt;
  api.findClose(h);
  return EntryOf(data);
}

std::optional<std::string> Win32Files::LongPath(const std::string& path) {
  std::wstring wide = Wide(path);
  std::vector<wchar_t> buf(MAX_PATH);
  for (;;) {
    DWORD n = api.getLongPathName(wide.c_str(), buf.data(), static_cast<DWORD>(buf.size()));
    if (n == 0) return std::nullopt;
    if (n < buf.size()) return Utf16ToUtf8(std::u16string(reinterpret_cast<const char16_t*>(buf.data()), n));
    buf.resize(n + 1);
  }
}

Held Win32Files::HoldRoot(const std::string& root) {
  std::wstring path = L"\\\\?\\" + Wide(root);
  if (path.back() != L'\\') path += L'\\';
  HANDLE h = api.createFile(path.c_str(), kWalk, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                            FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (h == INVALID_HANDLE_VALUE) return {};
  return Held(this, reinterpret_cast<uintptr_t>(h));
}

Held Win32Files::HoldIn(const Held& folder, const std::string& name, HoldFor purpose, HoldRefusal* why) {
  auto refuse = [&](HoldRefusal r) {
    if (why) *why = r;
    return Held();
  };
  if (!folder || !NameFitsPath(name) || name == "." || name == "..") return refuse(HoldRefusal::Missing);
  ACCESS_MASK access = kWalk;
  ULONG share = FILE_SHARE_READ | FILE_SHARE_WRITE;
  switch (purpose) {
    case HoldFor::Walking: break;
    case HoldFor::Looking:
      access = FILE_READ_ATTRIBUTES | SYNCHRONIZE;
      share |= FILE_SHARE_DELETE;
      break;
    case HoldFor::Deleting: access = DELETE | FILE_READ_ATTRIBUTES | SYNCHRONIZE; break;
    case HoldFor::Forcing: access = DELETE | FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES | SYNCHRONIZE; break;
  }
  std::wstring wide = Wide(name);
  UNICODE_STRING text;
  text.Buffer = wide.data();
  text.Length = text.MaximumLength = static_cast<USHORT>(wide.size() * sizeof(wchar_t));
  OBJECT_ATTRIBUTES attributes;
  InitializeObjectAttributes(&attributes, &text, OBJ_CASE_INSENSITIVE, HandleOf(folder), nullptr);
  IO_STATUS_BLOCK io;
  HANDLE h = nullptr;
  // The name itself: a junction or a mounted folder is opened, not followed.
  NTSTATUS status = api.ntCreateFile(&h, access, &attributes, &io, nullptr, 0, share, FILE_OPEN,
                                     FILE_OPEN_REPARSE_POINT | FILE_OPEN_FOR_BACKUP_INTENT | FILE_SYNCHRONOUS_IO_NONALERT,
                                     nullptr, 0);
  if (status == kSharingViolation) return refuse(HoldRefusal::InUse);
  if (status == kAccessDenied) return refuse(HoldRefusal::Denied);
  if (status < 0 || !h) return refuse(HoldRefusal::Missing);
  return Held(this, reinterpret_cast<uintptr_t>(h));
}

std::optional<HeldFacts> Win32Files::Facts(const Held& held) {
  BY_HANDLE_FILE_INFORMATION info;
  if (!held || !api.getFileInformationByHandle(HandleOf(held), &info)) return std::nullopt;
  HeldFacts facts;
  facts.attributes = info.dwFileAttributes;
  facts.volumeSerial = info.dwVolumeSerialNumber;
  facts.fileIndex = static_cast<uint64_t>(info.nFileIndexHigh) << 32 | info.nFileIndexLow;
  facts.links = info.nNumberOfLinks;
  // The name from the volume's root, as the file system has it now.
  std::vector<ULONG> buf(256);
  for (;;) {
    IO_STATUS_BLOCK io;
    NTSTATUS status = api.ntQueryInformationFile(HandleOf(held), &io, buf.data(), static_cast<ULONG>(buf.size() * sizeof(ULONG)),
                                                 static_cast<FILE_INFORMATION_CLASS>(kNameInformation));
    if (status == kBufferOverflow && buf.size() < 32768) {
      buf.resize(buf.size() * 4);
      continue;
    }
    if (status >= 0 && buf[0] <= (buf.size() - 1) * sizeof(ULONG))
      facts.path = Utf16ToUtf8(std::u16string(reinterpret_cast<const char16_t*>(&buf[1]), buf[0] / sizeof(char16_t)));
    return facts;
  }
}

bool Win32Files::SetHeldAttributes(const Held& held, uint32_t attributes) {
  BasicRecord record{};
  // 0 would leave them as they are: no attribute left is "normal".
  record.attributes = (attributes & ~kAttrDirectory) ? (attributes & ~kAttrDirectory) : kAttrNormal;
  IO_STATUS_BLOCK io;
  return held && api.ntSetInformationFile(HandleOf(held), &io, &record, sizeof record,
                                          static_cast<FILE_INFORMATION_CLASS>(kBasicInformation)) >= 0;
}

HeldDeletion Win32Files::DeleteHeld(const Held& held) {
  if (!held) return HeldDeletion::Refused;
  DispositionRecord record{TRUE};
  IO_STATUS_BLOCK io;
  if (api.ntSetInformationFile(HandleOf(held), &io, &record, sizeof record,
                               static_cast<FILE_INFORMATION_CLASS>(kDispositionInformation)) >= 0)
    return HeldDeletion::Marked;
  BY_HANDLE_FILE_INFORMATION info;
  bool readOnly = api.getFileInformationByHandle(HandleOf(held), &info) && (info.dwFileAttributes & kAttrReadOnly);
  return readOnly ? HeldDeletion::ReadOnly : HeldDeletion::Refused;
}

void Win32Files::Release(uintptr_t id) { api.closeHandle(reinterpret_cast<HANDLE>(id)); }

}  // namespace port
