/*
 * Escapes bytes so a terminal shows them without acting on them. Record data is read as code page
 * 437 and names as UTF-8. In both, a backslash is doubled, so every "\xHH" in the output comes
 * from an escape.
 */
#include "core/printable_text.h"

#include "core/cp437.h"
#include "core/utf8.h"

namespace quorvant {

namespace {

void appendEscape(std::string& out, unsigned char byte) {
  constexpr char kHex[] = "0123456789ABCDEF";
  out += "\\x";
  out += kHex[byte >> 4];
  out += kHex[byte & 0x0F];
}

// C0, DEL and the C1 range U+0080..U+009F, which a terminal may act on.
bool isControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

}  // namespace

std::string printableData(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (const unsigned char byte : bytes) {
    // For example, 0x41 stays "A", 0x07 becomes "\x07" and 0xB0 becomes "░".
    if (byte < 0x20 || byte == 0x7F) {
      appendEscape(out, byte);
    } else if (byte == '\\') {
      out += "\\\\";
    } else {
      appendUtf8(out, cp437Glyph(byte));
    }
  }
  return out;
}

std::string printableName(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (std::size_t pos = 0; pos < bytes.size();) {
    char32_t code = 0;
    const std::size_t length = utf8SequenceAt(bytes, pos, code);
    if (length == 0 || isControl(code)) {
      // Each byte of the sequence on its own: a C1 control is two bytes.
      const std::size_t count = length == 0 ? 1 : length;
      for (std::size_t i = 0; i < count; ++i) appendEscape(out, static_cast<unsigned char>(bytes[pos + i]));
      pos += count;
    } else if (code == '\\') {
      out += "\\\\";
      ++pos;
    } else {
      out.append(bytes.substr(pos, length));
      pos += length;
    }
  }
  return out;
}

}  // namespace quorvant
