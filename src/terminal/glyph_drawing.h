// What the terminal draws for each code page 437 byte: the Unicode glyph in a
// UTF-8 locale; elsewhere the terminal's line-drawing set (ACS) for the box
// and shade glyphs and a plain ASCII stand-in for the rest. Never a control
// character, whatever the byte.
#pragma once

#include <array>
#include <cstdint>

namespace quorvant {

enum class GlyphMode { kUnicode, kAscii };

struct DrawnGlyph {
  enum class Kind { kUnicode, kAcs, kAscii };
  Kind kind = Kind::kAscii;
  // The code point for kUnicode; the VT100 letter of the terminal's line-drawing
  // set (the terminfo `acsc` table, such as 'q' for a horizontal line) for
  // kAcs; the character for kAscii.
  char32_t value = U' ';
};

DrawnGlyph drawnGlyph(std::uint8_t code, GlyphMode mode);

// What is drawn for every byte. A Unicode glyph that the terminal would not
// show in exactly one column (`oneColumn` says) is replaced by its stand-in,
// so that the rows stay aligned.
using GlyphTable = std::array<DrawnGlyph, 256>;
GlyphTable glyphTable(GlyphMode mode, bool (*oneColumn)(char32_t) = nullptr);

// The printable ASCII character that best stands for the byte's glyph.
char asciiStandIn(std::uint8_t code);

// The ACS letter of a box or shade glyph; 0 for other bytes.
char acsLetter(std::uint8_t code);

}  // namespace quorvant
