// Code page 437: the character set of the virtual screen, its records and its files.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorvant {

// The glyph that byte `code` shows on screen, as a Unicode code point.
// Every byte has one: 1-31 and 127 are the PC's graphic glyphs, 0 is a blank.
char32_t cp437Glyph(std::uint8_t code);

// The byte whose glyph is `glyph`, if code page 437 has it.
std::optional<std::uint8_t> cp437FromUnicode(char32_t glyph);

// The text of code page 437 bytes as UTF-8 glyphs.
std::string cp437ToUtf8(std::string_view bytes);

// UTF-8 text as code page 437 bytes, each character the byte whose glyph it
// is; nothing when the text is not valid UTF-8 or holds a character the code
// page has no glyph for (a control character, say).
std::optional<std::string> utf8ToCp437Exactly(std::string_view utf8);

// UTF-8 text as code page 437 bytes; characters the code page lacks, and
// bytes that are not UTF-8, become '?'.
// Used for the program's own texts, which are written in UTF-8 in the source.
std::string utf8ToCp437(std::string_view utf8);

}  // namespace quorvant
