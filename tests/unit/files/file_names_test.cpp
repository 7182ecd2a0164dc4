// File names between code page 437 and the locale's encoding.
#include "files/file_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_support.h"

namespace quorvant {
namespace {

struct NameCase {
  std::string typedOrShown;  // code page 437
  std::string fileSystem;    // the locale's bytes
};

TEST(FileNamesTest, TypedNamesBecomeUtf8AndUtf8NamesShowInCodePage437) {
  const test::InLocale utf8("C.UTF-8");
  const std::vector<NameCase> both = {
      {"data.txt", "data.txt"},
      {"/srv/exams 2026/a-b_c.TXT", "/srv/exams 2026/a-b_c.TXT"},
      {"caf\x82.txt", "caf\xc3\xa9.txt"},                        // é
      {"r\x82sum\x82", "r\xc3\xa9sum\xc3\xa9"},                  // résumé
      {"\x9b\x9c\xe1\xe3", "\xc2\xa2\xc2\xa3\xc3\x9f\xcf\x80"},  // ¢£ßπ
      {"\xc9\xcd\xbb", "\xe2\x95\x94\xe2\x95\x90\xe2\x95\x97"},  // ╔═╗
      {"\x7f\x01\x1b", "\x7f\x01\x1b"},                          // ASCII controls pass as they are
  };
  for (const auto& c : both) {
    EXPECT_EQ(fileNameFromTyped(c.typedOrShown), c.fileSystem) << c.typedOrShown;
    EXPECT_EQ(fileNameForScreen(c.fileSystem), c.typedOrShown) << c.fileSystem;
  }
  const std::vector<NameCase> shownOnly = {
      {"\x01.txt", "\xe2\x98\xba.txt"},  // ☺ has a glyph: code 1
      {"?.txt", "\xe6\x97\xa5.txt"},     // 日 has none
      {"a??b",
       "a\xff\xfe"
       "b"},                                  // bytes that are no UTF-8
      {"x??", "x\xe2\x98"},                   // a character cut off at the end
      {"?\x82", "\xf0\x9f\x98\x80\xc3\xa9"},  // an emoji, then é
  };
  for (const auto& c : shownOnly) EXPECT_EQ(fileNameForScreen(c.fileSystem), c.typedOrShown) << c.fileSystem;
}

TEST(FileNamesTest, TheCLocaleKeepsTypedBytesAndShowsOtherBytesAsMarks) {
  const test::InLocale plain("C");
  EXPECT_EQ(fileNameFromTyped("caf\x82.txt"), "caf\x82.txt");
  EXPECT_EQ(fileNameForScreen("caf\xc3\xa9.txt"), "caf??.txt");
  EXPECT_EQ(fileNameForScreen("data.txt"), "data.txt");
}

}  // namespace
}  // namespace quorvant
