/*
 * Makes bytes printable: a backslash is doubled, 0x20-0x7E pass unchanged, and every other byte
 * becomes \x and two lowercase hex digits.
 */
#include "terminal/escaped_text.h"

namespace quorvant {

std::string escapedText(std::string_view bytes) {
  static constexpr char kHexDigits[] = "0123456789abcdef";
  std::string shown;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == '\\') {
      shown += "\\\\";
    } else if (byte >= 0x20 && byte < 0x7F) {
      shown += c;
    } else {
      shown += "\\x";
      // 0x1b yields '1' from its high nibble and 'b' from its low one.
      shown += kHexDigits[byte >> 4];
      shown += kHexDigits[byte & 15];
    }
  }
  return shown;
}

}  // namespace quorvant
