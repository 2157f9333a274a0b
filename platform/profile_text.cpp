#include "platform/profile_text.h"

#include <algorithm>

#include "platform/text.h"

namespace port {

namespace {

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f' || c == 0x1a; }

std::string_view Trimmed(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && Blank(s[b])) ++b;
  while (e > b && Blank(s[e - 1])) --e;
  return s.substr(b, e - b);
}

std::string Unquoted(const std::string& v) {
  if (v.size() >= 2 && (v[0] == '"' || v[0] == '\'') && v.back() == v[0]) return v.substr(1, v.size() - 2);
  return v;
}

std::string Cut(const std::string& s, size_t maxLength) {
  std::u16string w = Utf8ToUtf16(s);
  if (w.size() <= maxLength) return s;
  w.resize(maxLength);
  if (!w.empty() && w.back() >= 0xD800 && w.back() < 0xDC00) w.pop_back();
  return Utf16ToUtf8(w);
}

}  // namespace

void ProfileText::KeyLines::push_back(size_t line) {
  if (any_) {
    rest_.push_back(line);
  } else {
    first_ = line;
    any_ = true;
  }
}

void ProfileText::KeyLines::pop_front() {
  if (rest_.empty()) {
    any_ = false;
    return;
  }
  first_ = rest_.front();
  rest_.erase(rest_.begin());
}

ProfileText::Line ProfileText::Parsed(std::string text, std::string end) {
  Line l;
  l.text = std::move(text);
  l.end = std::move(end);
  const std::string_view t = Trimmed(l.text);
  if (t.empty()) return l;
  if (t[0] == ';') {
    l.kind = Kind::Comment;
    return l;
  }
  if (t[0] == '[') {
    size_t close = t.rfind(']');
    if (close != std::string::npos) {
      l.kind = Kind::Section;
      l.name = Trimmed(t.substr(1, close - 1));
      return l;
    }
  }
  l.kind = Kind::Key;
  size_t eq = t.find('=');
  if (eq == std::string::npos) {
    l.name = t;
    return l;
  }
  l.name = Trimmed(t.substr(0, eq));
  l.hasValue = true;
  l.value = Trimmed(t.substr(eq + 1));
  return l;
}

// Lines end at a line feed, a carriage return and line feed, or a carriage
// return alone, as the profile functions read them.
ProfileText::ProfileText(const std::string& text) { Parse(text); }

void ProfileText::Parse(const std::string& text) {
  blocks_.assign(1, Block{});
  sections_.clear();
  lastSection_.clear();
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find_first_of("\r\n", at);
    if (end == std::string::npos) {
      Append(Parsed(text.substr(at), ""));
      break;
    }
    size_t next = end + 1;
    if (text[end] == '\r' && next < text.size() && text[next] == '\n') ++next;
    Append(Parsed(text.substr(at, end - at), text.substr(end, next - end)));
    at = next;
  }
}

// A line at the end of the text: a section header begins a block.
void ProfileText::Append(Line line) {
  if (line.kind == Kind::Section) {
    sections_.emplace(UpperNoCase(line.name), blocks_.size());  // the first of that name stays
    blocks_.emplace_back();
  }
  Block& block = blocks_.back();
  if (line.kind == Kind::Key) block.keys[UpperNoCase(line.name)].push_back(block.lines.size());
  block.lines.push_back(std::move(line));
}

std::string ProfileText::Text() const {
  size_t size = 0;
  for (const Block& b : blocks_)
    for (const Line& l : b.lines) size += l.text.size() + l.end.size();
  std::string out;
  out.reserve(size);
  for (const Block& b : blocks_)
    for (const Line& l : b.lines)
      if (!l.deleted) out.append(l.text).append(l.end);
  return out;
}

ProfileText::Block* ProfileText::FindSection(const std::string& section) {
  auto it = sections_.find(UpperNoCase(section));
  return it == sections_.end() ? nullptr : &blocks_[it->second];
}

const ProfileText::Block* ProfileText::FindSection(const std::string& section) const {
  auto it = sections_.find(UpperNoCase(section));
  return it == sections_.end() ? nullptr : &blocks_[it->second];
}

// The first line of the key in the section; nullptr when none.
const ProfileText::Line* ProfileText::FindKey(const Block& block, const std::string& key) const {
  auto it = block.keys.find(UpperNoCase(key));
  return it == block.keys.end() || it->second.empty() ? nullptr : &block.lines[it->second.front()];
}

std::string ProfileText::Read(const std::string& section, const std::string& key, const std::string& def,
                              size_t maxLength) const {
  std::string fallback = def;
  while (!fallback.empty() && fallback.back() == ' ') fallback.pop_back();
  fallback = Cut(fallback, maxLength);
  const Block* block = FindSection(section);
  const Line* l = block ? FindKey(*block, key) : nullptr;
  if (l == nullptr) return fallback;
  return l->hasValue ? Cut(Unquoted(l->value), maxLength) : fallback;
}

void ProfileText::Write(const std::string& section, const std::string& key, const std::string& value) {
  Block* block = nullptr;
  if (!lastSection_.empty() && section == lastSection_) {
    block = &blocks_[lastBlock_];
  } else if ((block = FindSection(section)) != nullptr) {
    lastSection_ = section;
    lastBlock_ = static_cast<size_t>(block - blocks_.data());
  }
  if (block == nullptr) {
    // A new section at the end of the file, after its last line.
    for (auto b = blocks_.rbegin(); b != blocks_.rend(); ++b) {
      auto l = std::find_if(b->lines.rbegin(), b->lines.rend(), [](const Line& x) { return !x.deleted; });
      if (l == b->lines.rend()) continue;
      if (l->end.empty()) l->end = "\r\n";
      break;
    }
    Append(Parsed("[" + section + "]", "\r\n"));
    Append(Parsed(key + "=" + value, "\r\n"));
    return;
  }
  Line line;
  auto found = block->keys.find(UpperNoCase(key));
  if (found != block->keys.end() && !found->second.empty()) {
    Line& l = block->lines[found->second.front()];
    line = Parsed(l.name + "=" + value, l.end);
    if (line.kind == Kind::Key) {  // the same key with its new value
      l = std::move(line);
      return;
    }
    // The new value made the line something else (a key named "[x" and a
    // value ending in "]" make a section header): the text is taken apart
    // again, as the profile functions would read it.
    l = std::move(line);
    Parse(Text());
    return;
  }
  // After the section's last line that is not blank (its header at least).
  size_t last = 0;
  for (size_t i = block->lines.size(); i-- > 0;)
    if (!block->lines[i].deleted && block->lines[i].kind != Kind::Blank) {
      last = i;
      break;
    }
  if (block->lines[last].end.empty()) block->lines[last].end = "\r\n";
  line = Parsed(key + "=" + value, "\r\n");
  if (line.kind == Kind::Section) {  // a key that makes a section header
    block->lines.insert(block->lines.begin() + static_cast<std::ptrdiff_t>(last) + 1, std::move(line));
    Parse(Text());
    return;
  }
  // Only blank and deleted lines follow `last`: no key line moves.
  if (line.kind == Kind::Key) block->keys[UpperNoCase(line.name)].push_back(last + 1);
  block->lines.insert(block->lines.begin() + static_cast<std::ptrdiff_t>(last) + 1, std::move(line));
}

bool ProfileText::Delete(const std::string& section, const std::string& key) {
  Block* block = FindSection(section);
  if (block == nullptr) return false;
  auto found = block->keys.find(UpperNoCase(key));
  if (found == block->keys.end() || found->second.empty()) return false;
  block->lines[found->second.front()].deleted = true;
  found->second.pop_front();
  return true;
}

std::vector<std::string> ProfileText::KeyNames(const std::string& section) const {
  std::vector<std::string> names;
  const Block* block = FindSection(section);
  if (block == nullptr) return names;
  for (const Line& l : block->lines)
    if (!l.deleted && l.kind == Kind::Key && !l.name.empty()) names.push_back(l.name);
  return names;
}

}  // namespace port
