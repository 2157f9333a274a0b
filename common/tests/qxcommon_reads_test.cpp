// Typed registry reads on both ports (the memory registry in every tree, the
// real one under Wine): the value or the default for each kind of stored
// data, and the registry calls each read costs: one open with full access,
// one query, one close, and only the open when the key cannot be opened
// (missing, or refusing full access as to an account without rights).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <random>

#include "common/qxcommon.h"
#include "platform/memory/memory_registry.h"
#include "platform/text.h"
#ifdef _WIN32
#include "platform/win32/win32_registry.h"
#endif

using port::KeyHandle;
using port::RegValue;
using port::Root;

namespace {

// Every call TQXCommon makes to the port, in order, as "Open 0xF003F",
// "Query", "Close".
class CountingRegistry : public port::Registry {
 public:
  explicit CountingRegistry(port::Registry& inner) : inner_(inner) {}
  std::vector<std::string> calls;

  KeyHandle Open(Root root, const std::string& path, uint32_t access) override {
    char mask[16];
    std::snprintf(mask, sizeof mask, "0x%X", access);
    calls.push_back(std::string("Open ") + mask);
    return inner_.Open(root, path, access);
  }
  KeyHandle Create(Root root, const std::string& path) override {
    calls.push_back("Create");
    return inner_.Create(root, path);
  }
  void Close(KeyHandle key) override {
    calls.push_back("Close");
    inner_.Close(key);
  }
  std::optional<RegValue> Query(KeyHandle key, const std::string& name) override {
    calls.push_back("Query");
    return inner_.Query(key, name);
  }
  bool Set(KeyHandle key, const std::string& name, const RegValue& value) override {
    calls.push_back("Set");
    return inner_.Set(key, name, value);
  }
  bool DeleteValue(KeyHandle key, const std::string& name) override {
    calls.push_back("DeleteValue");
    return inner_.DeleteValue(key, name);
  }
  bool DeleteKey(Root root, const std::string& path) override {
    calls.push_back("DeleteKey");
    return inner_.DeleteKey(root, path);
  }
  std::vector<std::string> SubKeys(KeyHandle key) override {
    calls.push_back("SubKeys");
    return inner_.SubKeys(key);
  }
  std::vector<std::string> ValueNames(KeyHandle key) override {
    calls.push_back("ValueNames");
    return inner_.ValueNames(key);
  }

 private:
  port::Registry& inner_;
};

// The memory registry refuses full access as to an account without rights.
struct MemoryPort {
  port::MemoryRegistry registry;
  void RefuseFullAccess(const std::string& key) { registry.DenyWrite(Root::HKCU, key); }
  size_t OpenHandles() const { return registry.OpenHandles(); }
};

#ifdef _WIN32
// Wine gives every program full access, so the real port's open refuses it
// for one key through the port's call table, as XP's registry refuses an
// account without rights.
std::u16string lockedKey;

LONG WINAPI OpenRefusingFullAccess(HKEY root, LPCWSTR path, DWORD options, REGSAM access, PHKEY key) {
  const std::u16string wanted = path ? std::u16string(reinterpret_cast<const char16_t*>(path)) : u"";
  if (!lockedKey.empty() && (access & ~KEY_READ) != 0 &&
      port::EqualNoCase(port::Utf16ToUtf8(wanted), port::Utf16ToUtf8(lockedKey)))
    return ERROR_ACCESS_DENIED;
  return ::RegOpenKeyExW(root, path, options, access, key);
}

struct Win32Port {
  port::Win32Registry registry;
  Win32Port() { registry.api.openKey = OpenRefusingFullAccess; }
  ~Win32Port() { lockedKey.clear(); }
  void RefuseFullAccess(const std::string& key) { lockedKey = port::Utf8ToUtf16(key); }
  size_t OpenHandles() const { return 0; }  // (not seen on the real registry)
};
using Ports = ::testing::Types<MemoryPort, Win32Port>;
#else
using Ports = ::testing::Types<MemoryPort>;
#endif

std::string ScratchKey() {
  std::mt19937 gen(static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()));
  return "Software\\SuiteTest-R" + std::to_string(gen());
}

template <typename P>
class TypedReads : public ::testing::Test {
 protected:
  void SetUp() override {
    Put("", "text", RegValue::Text("plain"));
    Put("", "expand", RegValue::Text("%SystemRoot%\\x", port::kRegExpandSz));
    Put("", "cut", RegValue{port::kRegSz, {'a', 0, 0, 0, 'b', 0, 0, 0}});
    Put("", "empty", RegValue::Text(""));
    Put("", "dword", RegValue::Dword(0xFFFFFFFE));
    Put("", "bin4", RegValue::Binary({1, 2, 3, 0x80}));
    Put("", "bin8", RegValue::Binary({1, 0, 0, 0, 0, 0, 0, 0}));
    Put("", "bin3", RegValue::Binary({1, 0, 0}));
    Put("", "one", RegValue::Text("1"));
    Put("\\Locked", "dword", RegValue::Dword(7));
    Put("\\Locked", "text", RegValue::Text("locked"));
    port_.RefuseFullAccess(base + "\\Locked");
  }
  void TearDown() override {
    for (const char* sub : {"\\Locked", ""}) port_.registry.DeleteKey(Root::HKCU, base + sub);
  }
  void Put(const std::string& sub, const std::string& name, const RegValue& v) {
    KeyHandle k = port_.registry.Create(Root::HKCU, base + sub);
    ASSERT_NE(k, 0u);
    ASSERT_TRUE(port_.registry.Set(k, name, v)) << name;
    port_.registry.Close(k);
  }

  P port_;
  CountingRegistry counting{port_.registry};
  port::Ports ports{&counting};
  TQXCommon qx{ports};
  const std::string base = ScratchKey();
};

TYPED_TEST_SUITE(TypedReads, Ports);

TYPED_TEST(TypedReads, EachReadGivesTheStoredValueOrTheDefaultInOneOpenQueryAndClose) {
  using Calls = std::vector<std::string>;
  const Calls found = {"Open 0xF003F", "Query", "Close"};
  const Calls refused = {"Open 0xF003F"};
  TQXCommon& qx = this->qx;
  struct Case {
    const char* what;
    std::string key;
    std::function<std::string(const std::string& key)> read;  // the result as text
    std::string expected;
    Calls calls;
  };
  auto text = [&qx](const char* name) {
    return [&qx, name](const std::string& key) { return qx.ReadRegString("HKCU", key, name, "(default)"); };
  };
  auto integer = [&qx](const char* name) {
    return [&qx, name](const std::string& key) { return std::to_string(qx.ReadRegInteger("HKCU", key, name, -7)); };
  };
  auto binary = [&qx](const char* name) {
    return [&qx, name](const std::string& key) { return std::to_string(qx.ReadRegBinary("HKCU", key, name, -7)); };
  };
  auto exists = [&qx](const char* name) {
    return [&qx, name](const std::string& key) { return std::string(qx.RegValueExists("HKCU", key, name) ? "yes" : "no"); };
  };
  const std::string b = this->base, locked = b + "\\Locked", missing = b + "\\Missing";
  const Case cases[] = {
      {"a text", b, text("text"), "plain", found},
      {"an expandable text, as stored", b, text("expand"), "%SystemRoot%\\x", found},
      {"a text up to its first NUL", b, text("cut"), "a", found},
      {"a present empty text", b, text("empty"), "", found},
      {"a DWORD read as text", b, text("dword"), "(default)", found},
      {"a missing value", b, text("absent"), "(default)", found},
      {"a missing key", missing, text("text"), "(default)", refused},
      {"a key that refuses full access", locked, text("text"), "(default)", refused},
      {"a DWORD", b, integer("dword"), "-2", found},
      {"a text read as a DWORD", b, integer("one"), "-7", found},
      {"a 4-byte binary read as a DWORD", b, integer("bin4"), "-7", found},
      {"a DWORD of a key that refuses full access", locked, integer("dword"), "-7", refused},
      {"a DWORD of a missing key", missing, integer("dword"), "-7", refused},
      {"a 4-byte binary, least significant byte first", b, binary("bin4"), std::to_string(int32_t(0x80030201)),
       found},
      {"an 8-byte binary", b, binary("bin8"), "-7", found},
      {"a 3-byte binary", b, binary("bin3"), "-7", found},
      {"a DWORD read as binary", b, binary("dword"), "-7", found},
      {"a binary of a missing key", missing, binary("bin4"), "-7", refused},
      {"a value that exists", b, exists("dword"), "yes", found},
      {"a value that does not", b, exists("absent"), "no", found},
      {"a value of a key that refuses full access", locked, exists("dword"), "no", refused},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    this->counting.calls.clear();
    EXPECT_EQ(c.read(c.key), c.expected);
    EXPECT_EQ(this->counting.calls, c.calls);
    EXPECT_EQ(this->port_.OpenHandles(), 0u);
  }
}

}  // namespace
