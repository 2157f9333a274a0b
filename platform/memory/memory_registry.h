// A registry held in memory that behaves as the Windows XP one does: names
// compared without case, subkeys enumerated sorted by their upper-case
// names, values in the order they were made (Wine sorts values too), keys
// deleted only when they have no subkeys, no key made or opened whose name
// is longer than 255 characters (Wine takes 256). HKCR is the same tree as
// HKLM\Software\Classes (as Wine has it; XP would merge HKCU\Software\Classes
// over it per user). It can play an account without administrator rights
// (full or write access refused on chosen keys) and a refused write.
#pragma once
#include <map>
#include <memory>
#include <string>

#include "platform/registry.h"

namespace port {

class MemoryRegistry : public Registry {
 public:
  MemoryRegistry();
  ~MemoryRegistry() override;

  KeyHandle Open(Root root, const std::string& path, uint32_t access) override;
  KeyHandle Create(Root root, const std::string& path) override;
  void Close(KeyHandle key) override;
  std::optional<RegValue> Query(KeyHandle key, const std::string& name) override;
  bool Set(KeyHandle key, const std::string& name, const RegValue& value) override;
  bool DeleteValue(KeyHandle key, const std::string& name) override;
  bool DeleteKey(Root root, const std::string& path) override;
  std::vector<std::string> SubKeys(KeyHandle key) override;
  std::vector<std::string> ValueNames(KeyHandle key) override;
  std::vector<std::string> SubKeysWhile(KeyHandle key, const std::function<bool(const std::string&)>& more) override;
  std::vector<std::pair<std::string, RegValue>> Values(KeyHandle key) override;

  // Refuses write access to the key and everything below it, as for an
  // account without administrator rights: Open asking for more than reading
  // fails, Create fails, and so do deletes of keys there.
  void DenyWrite(Root root, const std::string& path);
  // The next Set of this value on this key fails (once), whenever the key
  // is made.
  void FailNextSet(Root root, const std::string& path, const std::string& name);
  // A value whose name holds a lone UTF-16 surrogate where `shownName` holds
  // U+FFFD, as another program can make one through the wide functions. The
  // key lists it under `shownName` (so does the real port, which speaks
  // UTF-8), but no name the suite passes reaches it: it cannot be read,
  // copied or deleted by name, only deleted with its key.
  void PutLoneSurrogateValue(Root root, const std::string& path, const std::string& shownName, const RegValue& value);
  // Handles open now (a test can see that every open key was closed).
  size_t OpenHandles() const;

 private:
  struct Key;
  struct Handle {
    Key* key;
    bool writable;
  };
  Key* RootKey(Root root);
  Key* Find(Root root, const std::string& path, bool create);
  bool Denied(Root root, const std::string& path) const;
  Key* KeyOf(KeyHandle h);

  std::unique_ptr<Key> hkcu_, hklm_, hku_;
  std::map<KeyHandle, Handle> handles_;
  KeyHandle nextHandle_ = 0x100;
  struct Denial {
    Root root;
    std::string path;
  };
  std::vector<Denial> denied_;
  std::string PathOfKey(const Key* key) const;
  struct Failure {
    std::string path;  // as PathOf spells it
    std::string name;
  };
  std::vector<Failure> failures_;
  std::vector<std::unique_ptr<Key>> graveyard_;  // deleted keys, kept for the handles still open on them
};

}  // namespace port
