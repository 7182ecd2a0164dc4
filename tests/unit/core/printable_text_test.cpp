// Bytes from outside as text a terminal shows and never acts on.
#include "core/printable_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorvant {
namespace {

using namespace std::string_literals;

struct Case {
  std::string bytes;
  std::string shown;
};

TEST(PrintableText, DataBytesAsGlyphsAndControlsAsEscapes) {
  const std::vector<Case> cases = {
      {"ABERNATHY MARIA", "ABERNATHY MARIA"},
      {"\x82t\x82", "été"},
      {"a\tb\r\n\x1b[2J", "a\\x09b\\x0D\\x0A\\x1B[2J"},
      {"\0\x1a\x7f\xff"s, "\\x00\\x1A\\x7F\u00a0"},
      {"C:\\x09", "C:\\\\x09"},  // a backslash in the data is not taken for an escape
      {"\xb3\xc4\xdb", "│─█"},
  };
  for (const auto& c : cases) EXPECT_EQ(printableData(c.bytes), c.shown) << c.shown;
}

TEST(PrintableText, NamesKeepValidUtf8AndEscapeTheRest) {
  const std::vector<Case> cases = {
      {"examples/two-record.txt", "examples/two-record.txt"},
      {"caf\xc3\xa9 \xe2\x82\xac.ini", "café €.ini"},
      {"a\nb\x1b]0;x\x07", "a\\x0Ab\\x1B]0;x\\x07"},
      {"\xc2\x9b"
       "31m",
       "\\xC2\\x9B31m"},                                      // C1 control (CSI)
      {"caf\xe9.txt", "caf\\xE9.txt"},                        // Latin-1, not UTF-8
      {"\xc0\xaf\xed\xa0\x80", "\\xC0\\xAF\\xED\\xA0\\x80"},  // overlong, surrogate
      {"\xe2\x82", "\\xE2\\x82"},                             // cut short
      {"a\\b", "a\\\\b"},
  };
  for (const auto& c : cases) EXPECT_EQ(printableName(c.bytes), c.shown) << c.shown;
}

}  // namespace
}  // namespace quorvant
