// The memory machine the installer's tests run on.
#include "nistrel/tests/machine.h"

#include <gtest/gtest.h>

#include "platform/text.h"

namespace nistrel_test {

using port::Root;

std::string Shipped(const std::string& text) { return "\xFF\xFE" + port::Utf16Bytes(port::Utf8ToUtf16(text), true); }

std::string Without(std::string list, const std::string& text) {
  size_t at = list.find(text);
  EXPECT_NE(at, std::string::npos) << text;
  return at == std::string::npos ? list : list.erase(at, text.size());
}

std::string WithLine(std::string list, const std::string& section, const std::string& line) {
  std::string header = "[" + section + "]\r\n";
  size_t at = list.find(header);
  EXPECT_NE(at, std::string::npos) << header;
  return at == std::string::npos ? list : list.insert(at + header.size(), line + "\r\n");
}

std::string AProgram() {
  std::string bytes = "MZ\x90";
  bytes.append(3, '\0');
  for (unsigned i = 0; bytes.size() < 3000; ++i) bytes += static_cast<char>((i * 7919u + (i >> 3)) & 0xFF);
  bytes.replace(400, 40, "This program cannot be run in DOS mode.\r\n");
  return bytes;
}

Machine::Machine() {
  ports_.registry = &registry_;
  ports_.system = &system_;
  ports_.library = &library_;
  ports_.icons = &icons_;
  ports_.dialogs = &dialogs_;
  ports_.shell = &shell_;
  ports_.files = &files_;
  ports_.profile = &profile_;
  shell_.AttachFiles(&files_);
  SetReg(Root::HKLM, "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion", "SystemRoot", "C:\\WINDOWS");
  SetReg(Root::HKLM, "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion", "ProductId", "55274-640");
  const char* folders = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
  SetReg(Root::HKCU, folders, "Programs", kPrograms);
  SetReg(Root::HKCU, folders, "Desktop", kDesktop);
  files_.AddFolder("C:\\WINDOWS");
  files_.AddFolder("C:\\Program Files");
  files_.AddFolder(kPrograms);
  files_.AddFolder(kDesktop);
  PutSetup(kSetup, Shipped(kList));
}

void Machine::PutSetup(const std::string& folder, const std::string& listBytes) {
  files_.AddFile(folder + "\\nistrel.ini", listBytes);
  for (const char* f : {"tolvane.exe", "tamrel.exe", "pavrel.exe", "nistrel.exe"})
    files_.AddFile(folder + "\\" + f, std::string("bytes of ") + f);
  files_.AddFile(folder + "\\licence_ja.txt", "使用許諾\r\n第一条");
  files_.AddFile(folder + "\\licence_en.txt", "Licence\r\nFirst");
  system_.SetModulePath(folder + "\\nistrel.exe");
}

void Machine::PutList(const std::string& folder, const std::string& text) {
  files_.AddFile(folder + "\\nistrel.ini", Shipped(text));
}

void Machine::English() {
  system_.SetLocale(1033);
  system_.SetCodePage(1252);
}

void Machine::Japanese() {
  system_.SetLocale(1041);
  system_.SetCodePage(932);
}

void Machine::SetReg(Root root, const std::string& key, const std::string& name, const std::string& value) {
  port::KeyHandle k = registry_.Create(root, key);
  registry_.Set(k, name, port::RegValue::Text(value));
  registry_.Close(k);
}

std::optional<port::RegValue> Machine::GetValue(Root root, const std::string& key, const std::string& name) {
  port::KeyHandle k = registry_.Open(root, key, port::kKeyReadTest);
  if (!k) return std::nullopt;
  auto v = registry_.Query(k, name);
  registry_.Close(k);
  return v;
}

std::optional<std::string> Machine::GetReg(Root root, const std::string& key, const std::string& name) {
  auto v = GetValue(root, key, name);
  if (!v) return std::nullopt;
  return v->TextOf();
}

bool Machine::KeyExists(Root root, const std::string& key) {
  port::KeyHandle k = registry_.Open(root, key, port::kKeyReadTest);
  if (k) registry_.Close(k);
  return k != 0;
}

std::string Machine::LinkTarget(const std::string& link) {
  auto l = shell_.ReadShellLink(link);
  return l ? l->target : "<no link>";
}

std::string Machine::Menu(const std::string& name) { return std::string(kPrograms) + "\\トルヴァネ\\" + name + ".LNK"; }

}  // namespace nistrel_test
