/*
 * Checks that escapedText writes control bytes, DEL, bytes above 0x7F and backslashes as backslash
 * escapes, so bytes such as an OSC sequence are shown as text and never reach the terminal.
 */
#include "terminal/escaped_text.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace quorvant {
namespace {

TEST(EscapedText, ControlBytesAndBytesPastAsciiAreShownNeverSent) {
  const std::pair<std::string, std::string> cases[] = {
      {"xterm-256color", "xterm-256color"},
      {"\x1b]0;owned\x07", "\\x1b]0;owned\\x07"},
      {"a\x9b"
       "31mb",
       "a\\x9b31mb"},  // CSI of 8-bit terminals
      {std::string("n\0l\x7f", 4), "n\\x00l\\x7f"},
      {"back\\slash", "back\\\\slash"},
      {"", ""},
  };
  for (const auto& [bytes, shown] : cases) EXPECT_EQ(escapedText(bytes), shown) << shown;
}

}  // namespace
}  // namespace quorvant
