// What the installer checks before it writes or deletes anything: the
// installation folder the user typed, and the list as a whole. Each
// refusal names what it refuses, in the system's language.
#include <cctype>
#include <stdexcept>

#include "nistrel/installer.h"
#include "platform/files.h"

namespace nistrel {

namespace {
const std::string kUnicodeMark = "\xFF\xFE";
}  // namespace

// The folder is taken as the user typed it, and only as a full path on a
// fixed drive of this machine: a relative one would be resolved against the
// installer's own folder and give an entry that cannot start.
void Installer::CheckFolder() {
  port::Files& files = *qx_.Ports().files;
  const std::string& dir = plan_.installDir;
  auto refuse = [&](const std::string& ja, const std::string& en) {
    return std::runtime_error(Say("インストール先「" + dir + "」" + ja, "The installation folder \"" + dir + "\" " + en));
  };
  if (dir.empty())
    throw std::runtime_error(Say("インストール先のフォルダを作成できません（フォルダ名が空です）。",
                                 "Unable to create the installation folder: its name is empty."));
  if (dir.size() < 3 || !std::isalpha(static_cast<unsigned char>(dir[0])) || dir[1] != ':' ||
      (dir[2] != '\\' && dir[2] != '/'))
    throw refuse("はドライブ名から始まるフルパスではありません。\rC:\\Program Files\\Tolvane のように指定して下さい。",
                 "is not a full path: give it with its drive, as in C:\\Program Files\\Tolvane.");
  std::string path = dir.substr(2);
  if (HoldsForbiddenCharacter(path))
    throw refuse("にはフォルダ名に使えない文字（: * ? \" < > | など）が含まれています。",
                 "holds a character that a folder name cannot have (such as : * ? \" < > |).");
  if (auto device = DeviceIn(path))
    throw refuse("の " + *device + " はデバイス名のため、フォルダ名に使えません。",
                 "cannot be made: " + *device + " is the name of a device.");
  if (PathLength(dir) > kLongestFolder)
    throw refuse("は長すぎます。" + std::to_string(kLongestFolder) + " 文字以内で指定して下さい。",
                 "is too long: a folder's path has at most " + std::to_string(kLongestFolder) + " characters.");
  std::string drive = dir.substr(0, 2);
  switch (files.DriveTypeOf(drive + "\\")) {
    case port::DriveType::Fixed:
      break;
    case port::DriveType::Unknown:
    case port::DriveType::NoRoot:
      throw refuse("のドライブ " + drive + " がありません。", "is on drive " + drive + ", which does not exist.");
    default:
      throw refuse("のドライブ " + drive + " はハードディスク（固定ドライブ）ではありません。",
                   "is on drive " + drive + ", which is not a fixed disk.");
  }
  // A file where a folder of the path should be.
  for (size_t at = 3; at <= dir.size(); ++at) {
    if (at < dir.size() && dir[at] != '\\' && dir[at] != '/') continue;
    std::string part = dir.substr(0, at);
    if (part.back() == '\\' || part.back() == '/') continue;
    std::optional<uint32_t> attributes = files.Attributes(part);
    if (!attributes) break;
    if (!(*attributes & port::kAttrDirectory))
      throw refuse("を作成できません（" + part + " はファイルです）。", "cannot be made: " + part + " is a file.");
  }
}

// Reads the list whole and refuses a missing one, a file that holds none of
// the installer's sections, one that is not the Unicode text the
// distribution ships (the profile functions would read its names in the
// code page of the day), and any entry the steps could not carry out.
void Installer::OpenList(const std::vector<std::string>& copied) {
  port::Files& files = *qx_.Ports().files;
  const std::string& path = plan_.listFile;
  if (!files.FileExists(path))
    throw std::runtime_error(Say("インストールリスト " + path + " が見つかりません。",
                                 "The list file " + path + " is missing."));
  list_.Read(*qx_.Ports().profile, path);
  if (!list_.HoldsAnySection())
    throw std::runtime_error(Say("インストールリスト " + path + " にはインストーラのセクションがひとつもありません。",
                                 "The list file " + path + " holds none of the installer's sections."));
  std::optional<std::string> bytes = files.ReadAll(path);
  if (!bytes || bytes->compare(0, kUnicodeMark.size(), kUnicodeMark) != 0)
    throw std::runtime_error(
        Say("インストールリスト " + path + " は Unicode（バイト順マーク付きの UTF-16）で保存されていないため、読み込めません。",
            "The list file " + path + " cannot be read: it is not Unicode text (UTF-16 with its byte-order mark)."));
  std::optional<ListFault> fault = list_.FirstFault(copied);
  if (!fault) return;
  std::string ja, en;  // what is wrong with the entry
  switch (fault->kind) {
    case ListFault::Outside:
      ja = "はフォルダの外を指すため使えません。", en = "leads outside its folder.";
      break;
    case ListFault::Subfolder:
      ja = "はサブフォルダを含むため使えません（インストーラはサブフォルダを作成しません）。";
      en = "names a subfolder, which the installer does not create.";
      break;
    case ListFault::Character:
      ja = "にはファイル名に使えない文字が含まれています。", en = "holds a character that a file name cannot have.";
      break;
    case ListFault::Device:
      ja = "はデバイス名のため使えません。", en = "names a device, not a file.";
      break;
    case ListFault::Gap:
      ja = "は、その前の " + fault->gap + " が空か欠けているため読み飛ばされます。";
      en = "would be passed over: " + fault->gap + " before it is missing or empty.";
      break;
  }
  throw std::runtime_error(
      Say(path + " の " + fault->entry + " " + ja, "The entry " + fault->entry + " of " + path + " " + en));
}

// Every section the steps walk is there.
void Installer::RequireSections(const std::vector<std::string>& sections) {
  std::string missing;
  for (const std::string& section : sections)
    if (!list_.Section(section).present) missing += (missing.empty() ? "[" : Say("]、[", "], [")) + section;
  if (!missing.empty())
    throw std::runtime_error(Say("インストールリスト " + plan_.listFile + " に必要なセクションがありません: " + missing + "]。",
                                 "The list file " + plan_.listFile + " lacks the sections it needs: " + missing + "]."));
}

// The installer and the list itself are copied, for the uninstall entry
// starts the installed installer, which reads the list beside it.
void Installer::CheckOwnFiles(const std::vector<std::string>& sections) {
  std::string unlisted;
  for (const char* own : {"nistrel.exe", "nistrel.ini"})
    if (!list_.Lists(sections, own)) unlisted += (unlisted.empty() ? "" : Say("、", " and ")) + std::string(own);
  if (!unlisted.empty())
    throw std::runtime_error(
        Say("インストールリスト " + plan_.listFile + " は " + unlisted + " をインストールしません（アンインストールに必要です）。",
            "The list file " + plan_.listFile + " does not install " + unlisted + ", which the uninstall needs."));
}

// Every file that the install will copy must be there before anything changes.
void Installer::CheckSources(const std::vector<std::string>& sections) {
  port::Files& files = *qx_.Ports().files;
  for (const std::string& section : sections) {
    for (const std::string& file : list_.Section(section).files) {
      std::string source = plan_.sourceDir + "\\" + file;
      if (!files.FileExists(source))
        throw std::runtime_error(Say("ファイル " + source + " が見つかりません。", "The file " + source + " is missing."));
    }
  }
}

// Every file and shortcut the install makes can be made: no folder of its
// name in the way, no path longer than Windows takes, the Start-menu folder
// can be made and the desktop is there.
void Installer::CheckTargets(const std::vector<std::string>& sections) {
  port::Files& files = *qx_.Ports().files;
  auto check = [&](const std::string& path) {
    if (PathLength(path) > kLongestPath)
      throw std::runtime_error(Say("パス " + path + " は長すぎます（" + std::to_string(kLongestPath) + " 文字まで）。",
                                   "The path " + path + " is too long: a path has at most " +
                                       std::to_string(kLongestPath) + " characters."));
    if (files.FolderExists(path))
      throw std::runtime_error(Say("同じ名前のフォルダがあるため、ファイル " + path + " を作成できません。",
                                   "Unable to create the file " + path + ": a folder of that name is in the way."));
  };
  if (PathKey(plan_.sourceDir) != PathKey(plan_.installDir))
    for (const std::string& section : sections)
      for (const std::string& file : list_.Section(section).files) check(plan_.installDir + "\\" + file);
  if (plan_.startMenu) {
    std::string parent = plan_.menuDir.substr(0, plan_.menuDir.find_last_of('\\'));
    if (!files.FolderExists(plan_.menuDir) && (files.Exists(plan_.menuDir) || !files.FolderExists(parent)))
      throw FolderRefused(plan_.menuDir);
    for (const std::string& section : sections) {
      std::string link = LinkOf(plan_.menuDir, section);
      if (!link.empty()) check(link);
    }
  }
  if (plan_.desktop && plan_.tolvane) {
    std::string link = LinkOf(plan_.desktopDir, "Tolvane");
    if (!link.empty() && !files.FolderExists(plan_.desktopDir))
      throw std::runtime_error(Say("ショートカット " + link + " を作成できません。", "Unable to create the shortcut " + link + "."));
    if (!link.empty()) check(link);
  }
}

}  // namespace nistrel
