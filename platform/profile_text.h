// The text of an INI file edited in memory as the profile functions edit the
// file one call at a time (see profile.h): a series of writes and deletes
// here leaves the text that the same calls leave in the file, and reads give
// what the profile functions give. A writer that changes many keys loads
// the file once, edits it here and stores it once.
#pragma once
#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/profile.h"

namespace port {

class ProfileText {
 public:
  explicit ProfileText(const std::string& text = {});

  std::string Read(const std::string& section, const std::string& key, const std::string& def,
                   size_t maxLength = kProfileValueMax) const;
  // The key updated in place or appended at the end of its section; a
  // missing section appended at the end.
  void Write(const std::string& section, const std::string& key, const std::string& value);
  // The key's line removed; false when there was none.
  bool Delete(const std::string& section, const std::string& key);
  std::vector<std::string> KeyNames(const std::string& section) const;
  std::string Text() const;

 private:
  enum class Kind { Blank, Comment, Section, Key };
  struct Line {
    std::string text;  // without its line end
    std::string end;   // "\r\n", "\n", "\r" or "" for a last line without one
    Kind kind = Kind::Blank;
    std::string name;  // of a section or key
    bool hasValue = false;
    std::string value;  // blanks dropped, quotes kept
    bool deleted = false;
  };
  // The lines of one key name in a section, in file order: most names have
  // one, which takes no list of its own.
  class KeyLines {
   public:
    bool empty() const { return !any_; }
    size_t front() const { return first_; }
    void push_back(size_t line);
    void pop_front();

   private:
    bool any_ = false;
    size_t first_ = 0;
    std::vector<size_t> rest_;
  };
  // The text before the first section, then each section with its lines:
  // a write finds its section and key at once and adds a line where its
  // section ends, so that a writer of N keys takes time in proportion to N.
  struct Block {
    std::vector<Line> lines;  // the section's header first (none in the first block)
    // The key lines by upper-cased name, in file order.
    std::unordered_map<std::string, KeyLines> keys;
  };
  static Line Parsed(std::string text, std::string end);
  void Parse(const std::string& text);
  void Append(Line line);
  // The first section of that name; nullptr when none.
  Block* FindSection(const std::string& section);
  const Block* FindSection(const std::string& section) const;
  const Line* FindKey(const Block& block, const std::string& key) const;

  std::vector<Block> blocks_;
  std::unordered_map<std::string, size_t> sections_;  // upper-cased name: its first block
  // The section the last write found, by the name as written: a writer
  // writes key after key of one section.
  std::string lastSection_;
  size_t lastBlock_ = 0;
};

}  // namespace port
