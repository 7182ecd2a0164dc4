/*
 * Converts names between code page 437 and the locale's multibyte encoding, one character at a
 * time: ASCII bytes are copied, and other bytes go through cp437Glyph and wcrtomb, or the other
 * way through mbrtowc and cp437FromUnicode.
 */
#include "files/file_names.h"

#include <climits>
#include <cwchar>

#include "core/cp437.h"

namespace quorvant {

namespace {

constexpr char kNoGlyph = '?';

bool isAscii(char c) { return static_cast<unsigned char>(c) < 0x80; }

}  // namespace

std::string fileNameFromTyped(std::string_view typed) {
  std::string name;
  for (const char c : typed) {
    if (isAscii(c)) {
      name += c;
      continue;
    }
    // wchar_t holds Unicode code points (the C library's ISO 10646 promise).
    char bytes[MB_LEN_MAX];
    std::mbstate_t state{};
    const auto glyph = static_cast<wchar_t>(cp437Glyph(static_cast<std::uint8_t>(c)));
    const std::size_t count = std::wcrtomb(bytes, glyph, &state);
    if (count == static_cast<std::size_t>(-1)) {
      name += c;
    } else {
      name.append(bytes, count);
    }
  }
  return name;
}

std::string fileNameForScreen(std::string_view name) {
  std::string shown;
  std::size_t at = 0;
  while (at < name.size()) {
    if (isAscii(name[at])) {
      shown += name[at++];
      continue;
    }
    wchar_t character = 0;
    std::mbstate_t state{};
    // mbrtowc gives -1 for an invalid sequence, -2 for one cut off at the end and 0 for a NUL;
    // each costs one byte, so a lone lead byte at the end shows as a single "?".
    const std::size_t count = std::mbrtowc(&character, name.data() + at, name.size() - at, &state);
    if (count == static_cast<std::size_t>(-1) || count == static_cast<std::size_t>(-2) || count == 0) {
      shown += kNoGlyph;  // not a character here: one mark for each such byte
      ++at;
      continue;
    }
    const auto code = cp437FromUnicode(static_cast<char32_t>(character));
    shown += code ? static_cast<char>(*code) : kNoGlyph;
    at += count;
  }
  return shown;
}

}  // namespace quorvant
