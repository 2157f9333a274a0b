// The list pages on the real registry under Wine, in a prefix of this test's
// own: twenty runs of random moves over two entries of one name, one of
// which holds a value whose name has a lone UTF-16 surrogate, planted through
// the wide functions as another program would.
#include <gtest/gtest.h>

#include <windows.h>

#include "platform/text.h"
#include "platform/win32/win32_registry.h"
#include "tolvane/tests/list_trial.h"

using namespace tolvane;
using namespace tolvane::test;
using port::Root;

namespace {

using WineListTool = ListToolOn<port::Win32Registry>;

HKEY RootKey(Root root) { return root == Root::HKCR ? HKEY_CLASSES_ROOT : HKEY_LOCAL_MACHINE; }

std::wstring Wide(const std::string& s) {
  std::u16string w = port::Utf8ToUtf16(s);
  return std::wstring(w.begin(), w.end());
}

// Removes a key with everything below it.
void Remove(port::Registry& reg, Root root, const std::string& path) {
  port::KeyHandle k = reg.Open(root, path, port::kKeyAllAccess);
  if (k == 0) return;
  std::vector<std::string> subs = reg.SubKeys(k);
  reg.Close(k);
  for (const std::string& s : subs) Remove(reg, root, path + "\\" + s);
  reg.DeleteKey(root, path);
}

// A value named "bad" and a lone high surrogate, made through the wide
// functions as another program would.
void PlantLoneSurrogate(Root root, const std::string& key) {
  HKEY k = nullptr;
  ASSERT_EQ(RegCreateKeyExW(RootKey(root), Wide(key).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k, nullptr),
            ERROR_SUCCESS);
  const wchar_t name[] = {L'b', L'a', L'd', 0xD800, 0};
  const DWORD one = 1;
  EXPECT_EQ(RegSetValueExW(k, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), sizeof one), ERROR_SUCCESS);
  RegCloseKey(k);
}

TEST(ListPagesWine, RandomMovesKeepEveryEntryWholeInOnePlaceAndTheListsTrue) {
  auto clean = [] {
    port::Win32Registry reg;
    for (const char* sub : {"TrialX", "TrialY", "TrialZ"}) Remove(reg, Root::HKLM, Sub(kUninstall, sub));
    for (const char* key : {kDeleteUninstall, ListPages::kOlderCopies}) Remove(reg, Root::HKLM, key);
    for (const char* key : {".trialx", ".trialy", "trialxfile", "trialyfile", kTrialBackup}) Remove(reg, Root::HKCR, key);
  };
  RunMoveTrials<WineListTool>(clean, [](WineListTool&) -> Uncopyable { return PlantLoneSurrogate; });
}

}  // namespace
