// The one UTF-8 decoder: every form that is not exactly one valid sequence
// is refused, and what it accepts comes back unchanged through appendUtf8.
#include "core/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvant {
namespace {

TEST(Utf8Test, AcceptsOnlyShortestFormsOfUnicodeCharacters) {
  struct Case {
    std::string bytes;
    std::size_t length;  // 0: refused
    char32_t code;
  };
  const Case cases[] = {
      {"A", 1, U'A'},
      {"\xC3\xA9", 2, U'é'},
      {"\xE2\x95\x94", 3, U'╔'},
      {"\xF0\x9F\x98\x80", 4, U'\U0001F600'},
      {"\xC0\x81", 0, 0},          // overlong form of 1
      {"\xE0\x80\xAF", 0, 0},      // overlong form of '/'
      {"\xF0\x80\x80\xAF", 0, 0},  // overlong form of '/'
      {"\xED\xA0\x80", 0, 0},      // a surrogate
      {"\xF4\x90\x80\x80", 0, 0},  // past Unicode
      {"\xC3(", 0, 0},             // no continuation byte
      {"\xE2\x95", 0, 0},          // cut short
      {"\x80", 0, 0},              // a continuation byte on its own
  };
  for (const Case& c : cases) {
    char32_t code = 0;
    EXPECT_EQ(utf8SequenceAt(c.bytes, 0, code), c.length) << c.bytes;
    if (c.length == 0) continue;
    EXPECT_EQ(code, c.code) << c.bytes;
    std::string again;
    appendUtf8(again, code);
    EXPECT_EQ(again, c.bytes);
  }
}

}  // namespace
}  // namespace quorvant
