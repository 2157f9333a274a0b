#include <gtest/gtest.h>

#include "platform/registry.h"
#include "platform/text.h"

using namespace port;

TEST(Text, Utf8AndUtf16RoundTrip) {
  const std::string samples[] = {"", "ascii", "\xC3\xBC", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E",
                                 "\xEF\xBD\xB1", "\xF0\x9F\x98\x80"};
  for (const std::string& s : samples) EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16(s)), s);
  EXPECT_EQ(Utf8ToUtf16("\xF0\x9F\x98\x80"), std::u16string(u"\xD83D\xDE00"));
}

TEST(Text, MalformedInputBecomesReplacementCharacters) {
  EXPECT_EQ(Utf8ToUtf16("a\xFF" "b"), u"a\xFFFD" "b");
  EXPECT_EQ(Utf8ToUtf16("\xE6\x97"), u"\xFFFD\xFFFD") << "cut short";
  EXPECT_EQ(Utf8ToUtf16("\xC0\xAF"), u"\xFFFD\xFFFD") << "overlong";
  EXPECT_EQ(Utf16ToUtf8(u"\xD800x"), "\xEF\xBF\xBDx") << "lone surrogate";
}

TEST(Text, Utf16AsTheBytesOfAFileInBothOrders) {
  EXPECT_EQ(Utf16Bytes(u"A\u65E5", true), std::string("A\0\xE5\x65", 4));
  EXPECT_EQ(Utf16Bytes(u"A\u65E5", false), std::string("\0A\x65\xE5", 4));
  EXPECT_EQ(Utf16FromBytes(std::string("A\0\xE5\x65", 4), true), u"A\u65E5");
  EXPECT_EQ(Utf16FromBytes(std::string("\0A\x65\xE5", 4), false), u"A\u65E5");
  EXPECT_EQ(Utf16FromBytes(std::string("A\0B", 3), true), u"A") << "an odd last byte";
}

TEST(Text, CompareWithoutCaseAsTheRegistry) {
  EXPECT_TRUE(EqualNoCase("Software\\Classes", "SOFTWARE\\classes"));
  EXPECT_TRUE(EqualNoCase("\xC3\xA9", "\xC3\x89"));                  // é É
  EXPECT_TRUE(EqualNoCase("\xEF\xBD\x81", "\xEF\xBC\xA1"));          // full-width a A
  EXPECT_TRUE(EqualNoCase("\xD0\xB6", "\xD0\x96"));                  // Cyrillic zhe
  EXPECT_FALSE(EqualNoCase("abc", "abcd"));
  EXPECT_FALSE(EqualNoCase("\xE3\x81\x82", "\xE3\x82\xA2"));          // hiragana a is not katakana a
  EXPECT_EQ(UpperNoCase("ab\xC3\xA9z1"), "AB\xC3\x89Z1");
}

TEST(RegValue, TextIsUtf16WithItsNul) {
  EXPECT_EQ(RegValue::Text("A\xC3\xA9").data, (std::vector<uint8_t>{'A', 0, 0xE9, 0, 0, 0}));
  EXPECT_EQ(RegValue::Text("", kRegExpandSz).type, kRegExpandSz);
  EXPECT_EQ(RegValue::Text("").data.size(), 2u);
  EXPECT_EQ(RegValue::Dword(0x01020304).data, (std::vector<uint8_t>{4, 3, 2, 1}));
  RegValue multi{kRegMultiSz, {'a', 0, 0, 0, 'b', 0, 0, 0, 0, 0}};
  EXPECT_EQ(multi.TextOf(), "a") << "up to the first NUL";
  EXPECT_EQ((RegValue{kRegSz, {'x', 0, 'y'}}).TextOf(), "x") << "an odd last byte is dropped";
}

// The path splitter with each separator set the suite uses: the backslash
// (the program's own path, a shortcut's folder, a registry key, a memory
// file), backslash and slash (a name a user or a file gives), with the colon
// (a file name after its drive, an icon's folder).
TEST(Text, SplitPathAtTheLastSeparator) {
  struct Case {
    const char* path;
    const char* separators;
    const char* folder;
    const char* name;
    bool separated;
  };
  const Case cases[] = {
      {"C:\\Program Files\\Tolvane\\tolvane.exe", "\\", "C:\\Program Files\\Tolvane", "tolvane.exe", true},
      {"C:\\x.exe", "\\", "C:", "x.exe", true},
      {"\\x.exe", "\\", "", "x.exe", true},
      {"C:\\Folder\\", "\\", "C:\\Folder", "", true},
      {"tolvane.exe", "\\", "", "tolvane.exe", false},
      {"", "\\", "", "", false},
      {"C:/dir/file.txt", "\\", "", "C:/dir/file.txt", false},
      {"C:/dir/file.txt", "\\/", "C:/dir", "file.txt", true},
      {"C:\\a/b\\c", "\\/", "C:\\a/b", "c", true},
      {"C:prog.exe", "\\/:", "C", "prog.exe", true},
      {"C:\\WINDOWS\\notepad.exe", "\\/:", "C:\\WINDOWS", "notepad.exe", true},
      {"D:x.ico", "\\:", "D", "x.ico", true},
      {"C:\\\xE3\x83\x87\xE3\x82\xB9\xE3\x82\xAF\\\xEF\xBE\x8C\xEF\xBE\x9F", "\\", "C:\\\xE3\x83\x87\xE3\x82\xB9\xE3\x82\xAF",
       "\xEF\xBE\x8C\xEF\xBE\x9F", true},  // デスク\ﾌﾟ
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " at " + c.separators);
    PathSplit at = SplitPath(c.path, c.separators);
    EXPECT_EQ(at.folder, c.folder);
    EXPECT_EQ(at.name, c.name);
    EXPECT_EQ(at.separated, c.separated);
  }
  EXPECT_EQ(SplitPath("Software\\Tazet\\Tolvane").name, "Tolvane") << "the backslash by default";
}

TEST(Text, PathPartsLeaveOutEmptyParts) {
  using Parts = std::vector<std::string>;
  struct Case {
    const char* path;
    const char* separators;
    Parts parts;
  };
  const Case cases[] = {
      {"Software\\Tazet\\Tolvane", "\\", {"Software", "Tazet", "Tolvane"}},
      {"\\A\\\\B\\", "\\", {"A", "B"}},
      {"", "\\", {}},
      {"\\\\", "\\", {}},
      {"single", "\\", {"single"}},
      {"C:\\..\\x\\.", "\\", {"C:", "..", "x", "."}},
      {"a/b\\c", "\\", {"a/b", "c"}},
      {"a/b\\c", "\\/", {"a", "b", "c"}},
  };
  for (const Case& c : cases) EXPECT_EQ(PathParts(c.path, c.separators), c.parts) << c.path;
}

// The integer reader in the forms of its callers: a typed number (no form),
// an icon index (blanks before it), a stored text size (any white space
// before it), a settings file ("0x" hex) and a Desktop.ini ("0x" and "$"
// hex). A 32-bit hex number stands for its bits.
TEST(Text, IntegersInEachFormTheSuiteReads) {
  constexpr std::optional<int64_t> no;
  const IntegerForm typed{}, icon{.blanks = " "}, spaced{.blanks = " \t\n\v\f\r"}, file{.hex0x = true},
      ini{.hex0x = true, .hexDollar = true};
  struct Case {
    const char* text;
    const IntegerForm& form;
    std::optional<int64_t> number;  // ParseInteger
    std::optional<int64_t> int32;   // ParseInt32
  };
  const Case cases[] = {
      {"576", typed, 576, 576},
      {"+1454", typed, 1454, 1454},
      {"-5", typed, -5, -5},
      {"0064", typed, 64, 64},
      {"", typed, no, no},
      {"+", typed, no, no},
      {"-", typed, no, no},
      {"12w", typed, no, no},
      {" 5", typed, no, no},
      {"5 ", typed, no, no},
      {"14 54", typed, no, no},
      {"4.5", typed, no, no},
      {"--5", typed, no, no},
      {"0x10", typed, no, no},
      {"$10", typed, no, no},
      {"2147483648", typed, 2147483648, no},
      {"-2147483648", typed, INT32_MIN, INT32_MIN},
      {"-2147483649", typed, -2147483649, no},
      {"99999999999999999999", typed, INT64_MAX, no},
      {"-99999999999999999999", typed, -INT64_MAX, no},
      {"  -3", icon, -3, -3},
      {"\t3", icon, no, no},
      {"   ", icon, no, no},
      {"\t48", spaced, 48, 48},
      {"\r\n 32", spaced, 32, 32},
      {"32\n", spaced, no, no},
      {"0x1F", file, 31, 31},
      {"0XfF", file, 255, 255},
      {"0xFFFFFFFF", file, 0xFFFFFFFF, -1},
      {"0x80000000", file, 0x80000000, INT32_MIN},
      {"0x100000000", file, 0x100000000, no},
      {"0x", file, no, no},
      {"0xG", file, no, no},
      {"-0x5", file, no, no},
      {"0x-5", file, no, no},
      {"$10", file, no, no},
      {"$FFFFFFFF", ini, 0xFFFFFFFF, -1},
      {"-$10", ini, -16, -16},
      {"+$1f", ini, 31, 31},
      {"$", ini, no, no},
      {"-$FFFFFFFF", ini, -0xFFFFFFFFll, no},
      {"$-5", ini, no, no},
      {"0x0000000010", ini, 16, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseInteger(c.text, c.form), c.number);
    std::optional<int32_t> n = ParseInt32(c.text, c.form);
    EXPECT_EQ(n ? std::optional<int64_t>(*n) : no, c.int32);
  }
}
