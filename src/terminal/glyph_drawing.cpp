#include "terminal/glyph_drawing.h"

#include <array>
#include <string_view>

#include "core/cp437.h"

namespace quorvant {

namespace {

// Stand-ins for bytes 0-31, then 127-255; 32-126 stand for themselves.
constexpr std::string_view kLowStandIns = " @@vo%%*#O0><!!*><|!PS_|^v><L-^v";
// The first entry serves byte 127 and each following entry the next byte, so this string is
// indexed by code - 127.
constexpr std::string_view kHighStandIns =
    "^"                  // 127 house
    "CueaaaaceeeiiiAA"   // 128-143
    "EaAooouuyOUcLYPf"   // 144-159
    "aiounNao?--%%!<>"   // 160-175
    "###|++++++|+++++"   // 176-191
    "++++-++++++++=++"   // 192-207
    "+++++++++++#_||~"   // 208-223
    "aBGpSsutFTOd8fen"   // 224-239
    "=+><()/~o..Vn2# ";  // 240-255

// Double-line and mixed-line glyphs share the letter of their single-line shape; 0 marks a glyph
// with no ACS letter.
char acsForBox(char32_t glyph) {
  switch (glyph) {
    case U'─':
    case U'═':
      return 'q';
    case U'│':
    case U'║':
      return 'x';
    case U'┌':
    case U'╔':
    case U'╒':
    case U'╓':
      return 'l';
    case U'┐':
    case U'╗':
    case U'╕':
    case U'╖':
      return 'k';
    case U'└':
    case U'╚':
    case U'╘':
    case U'╙':
      return 'm';
    case U'┘':
    case U'╝':
    case U'╛':
    case U'╜':
      return 'j';
    case U'├':
    case U'╠':
    case U'╞':
    case U'╟':
      return 't';
    case U'┤':
    case U'╣':
    case U'╡':
    case U'╢':
      return 'u';
    case U'┬':
    case U'╦':
    case U'╤':
    case U'╥':
      return 'w';
    case U'┴':
    case U'╩':
    case U'╧':
    case U'╨':
      return 'v';
    case U'┼':
    case U'╬':
    case U'╪':
    case U'╫':
      return 'n';
    case U'░':
      return 'h';
    case U'▒':
    case U'▓':
      return 'a';
    case U'█':
      return '0';
    default:
      return 0;
  }
}

}  // namespace

char asciiStandIn(std::uint8_t code) {
  // kLowStandIns has one entry per byte 0-31, indexed by the byte itself.
  if (code < 32) return kLowStandIns[code];
  if (code < 127) return static_cast<char>(code);
  // For example, byte 128 reads index 1, and byte 255 reads the last entry.
  return kHighStandIns[code - 127];
}

char acsLetter(std::uint8_t code) { return acsForBox(cp437Glyph(code)); }

DrawnGlyph drawnGlyph(std::uint8_t code, GlyphMode mode) {
  if (mode == GlyphMode::kUnicode) {
    return {DrawnGlyph::Kind::kUnicode, cp437Glyph(code)};
  }
  if (const char letter = acsLetter(code)) {
    return {DrawnGlyph::Kind::kAcs, static_cast<char32_t>(letter)};
  }
  return {DrawnGlyph::Kind::kAscii, static_cast<char32_t>(asciiStandIn(code))};
}

GlyphTable glyphTable(GlyphMode mode, bool (*oneColumn)(char32_t)) {
  GlyphTable table;
  for (int code = 0; code < 256; ++code) {
    const auto byte = static_cast<std::uint8_t>(code);
    DrawnGlyph glyph = drawnGlyph(byte, mode);
    // With a null `oneColumn`, every Unicode glyph is kept; ACS and ASCII entries are never
    // checked.
    if (glyph.kind == DrawnGlyph::Kind::kUnicode && oneColumn && !oneColumn(glyph.value)) {
      glyph = {DrawnGlyph::Kind::kAscii, static_cast<char32_t>(asciiStandIn(byte))};
    }
    table[byte] = glyph;
  }
  return table;
}

}  // namespace quorvant
