/*
 * Converts between code page 437 bytes and Unicode through one 256-entry table indexed by byte.
 * Decoding reads the table directly. Encoding passes printable ASCII straight through and
 * otherwise scans the table. Of the two UTF-8 encoders, one lets ASCII controls through and writes
 * '?' for the rest it cannot map, while the other gives nothing at the first character it cannot
 * map.
 */
#include "core/cp437.h"

#include <array>

#include "core/utf8.h"

namespace quorvant {

namespace {

// Indexed by byte value, each entry is the glyph that byte shows; entries 0 and 0x20 both hold the
// blank, and 0xFF holds the no-break space.
constexpr std::array<char32_t, 256> kGlyphs{
    // 0x00
    U' ',
    U'☺',
    U'☻',
    U'♥',
    U'♦',
    U'♣',
    U'♠',
    U'•',
    U'◘',
    U'○',
    U'◙',
    U'♂',
    U'♀',
    U'♪',
    U'♫',
    U'☼',
    // 0x10
    U'►',
    U'◄',
    U'↕',
    U'‼',
    U'¶',
    U'§',
    U'▬',
    U'↨',
    U'↑',
    U'↓',
    U'→',
    U'←',
    U'∟',
    U'↔',
    U'▲',
    U'▼',
    // 0x20
    U' ',
    U'!',
    U'"',
    U'#',
    U'$',
    U'%',
    U'&',
    U'\'',
    U'(',
    U')',
    U'*',
    U'+',
    U',',
    U'-',
    U'.',
    U'/',
    U'0',
    U'1',
    U'2',
    U'3',
    U'4',
    U'5',
    U'6',
    U'7',
    U'8',
    U'9',
    U':',
    U';',
    U'<',
    U'=',
    U'>',
    U'?',
    U'@',
    U'A',
    U'B',
    U'C',
    U'D',
    U'E',
    U'F',
    U'G',
    U'H',
    U'I',
    U'J',
    U'K',
    U'L',
    U'M',
    U'N',
    U'O',
    U'P',
    U'Q',
    U'R',
    U'S',
    U'T',
    U'U',
    U'V',
    U'W',
    U'X',
    U'Y',
    U'Z',
    U'[',
    U'\\',
    U']',
    U'^',
    U'_',
    U'`',
    U'a',
    U'b',
    U'c',
    U'd',
    U'e',
    U'f',
    U'g',
    U'h',
    U'i',
    U'j',
    U'k',
    U'l',
    U'm',
    U'n',
    U'o',
    U'p',
    U'q',
    U'r',
    U's',
    U't',
    U'u',
    U'v',
    U'w',
    U'x',
    U'y',
    U'z',
    U'{',
    U'|',
    U'}',
    U'~',
    U'⌂',
    // 0x80
    U'Ç',
    U'ü',
    U'é',
    U'â',
    U'ä',
    U'à',
    U'å',
    U'ç',
    U'ê',
    U'ë',
    U'è',
    U'ï',
    U'î',
    U'ì',
    U'Ä',
    U'Å',
    U'É',
    U'æ',
    U'Æ',
    U'ô',
    U'ö',
    U'ò',
    U'û',
    U'ù',
    U'ÿ',
    U'Ö',
    U'Ü',
    U'¢',
    U'£',
    U'¥',
    U'₧',
    U'ƒ',
    U'á',
    U'í',
    U'ó',
    U'ú',
    U'ñ',
    U'Ñ',
    U'ª',
    U'º',
    U'¿',
    U'⌐',
    U'¬',
    U'½',
    U'¼',
    U'¡',
    U'«',
    U'»',
    U'░',
    U'▒',
    U'▓',
    U'│',
    U'┤',
    U'╡',
    U'╢',
    U'╖',
    U'╕',
    U'╣',
    U'║',
    U'╗',
    U'╝',
    U'╜',
    U'╛',
    U'┐',
    U'└',
    U'┴',
    U'┬',
    U'├',
    U'─',
    U'┼',
    U'╞',
    U'╟',
    U'╚',
    U'╔',
    U'╩',
    U'╦',
    U'╠',
    U'═',
    U'╬',
    U'╧',
    U'╨',
    U'╤',
    U'╥',
    U'╙',
    U'╘',
    U'╒',
    U'╓',
    U'╫',
    U'╪',
    U'┘',
    U'┌',
    U'█',
    U'▄',
    U'▌',
    U'▐',
    U'▀',
    U'α',
    U'ß',
    U'Γ',
    U'π',
    U'Σ',
    U'σ',
    U'µ',
    U'τ',
    U'Φ',
    U'Θ',
    U'Ω',
    U'δ',
    U'∞',
    U'φ',
    U'ε',
    U'∩',
    U'≡',
    U'±',
    U'≥',
    U'≤',
    U'⌠',
    U'⌡',
    U'÷',
    U'≈',
    U'°',
    U'∙',
    U'·',
    U'√',
    U'ⁿ',
    U'²',
    U'■',
    U'\u00A0',
};

}  // namespace

// Any uint8_t is a valid index into the 256 entries, so this never fails.
char32_t cp437Glyph(std::uint8_t code) { return kGlyphs[code]; }

std::optional<std::uint8_t> cp437FromUnicode(char32_t glyph) {
  // Printable ASCII is its own byte, which also sends the blank to 0x20 rather than to 0.
  if (glyph >= 0x20 && glyph < 0x7F) {
    return static_cast<std::uint8_t>(glyph);
  }
  // Scanning from 1 means byte 0 is never produced. For example, é (U+00E9) is found at 0x82,
  // while a control such as U+0007 matches none of the graphic glyphs and gives nothing.
  for (int code = 1; code < 256; ++code) {
    if (code != 0x20 && kGlyphs[code] == glyph) {
      return static_cast<std::uint8_t>(code);
    }
  }
  return std::nullopt;
}

std::string cp437ToUtf8(std::string_view bytes) {
  std::string out;
  // Each byte becomes one to three UTF-8 bytes, so the input size is only a lower bound.
  out.reserve(bytes.size());
  for (const unsigned char b : bytes) {
    appendUtf8(out, cp437Glyph(b));
  }
  return out;
}

std::string utf8ToCp437(std::string_view utf8) {
  std::string out;
  for (std::size_t pos = 0; pos < utf8.size();) {
    char32_t code = 0;
    const std::size_t length = utf8SequenceAt(utf8, pos, code);
    // An invalid byte becomes one '?' and the scan resumes at the very next byte, so each stray
    // continuation byte after it gives its own '?'.
    if (length == 0) {
      out += '?';
      ++pos;
      continue;
    }
    // ASCII stays as it is, control codes included: they act on the console.
    out += code < 0x80 ? static_cast<char>(code) : static_cast<char>(cp437FromUnicode(code).value_or('?'));
    pos += length;
  }
  return out;
}

std::optional<std::string> utf8ToCp437Exactly(std::string_view utf8) {
  std::string out;
  for (std::size_t pos = 0; pos < utf8.size();) {
    char32_t code = 0;
    const std::size_t length = utf8SequenceAt(utf8, pos, code);
    // An invalid sequence or an unmapped character, control codes included, ends the conversion
    // with nothing rather than a partial text.
    const auto byte = length == 0 ? std::nullopt : cp437FromUnicode(code);
    if (!byte) return std::nullopt;
    out += static_cast<char>(*byte);
    pos += length;
  }
  return out;
}

}  // namespace quorvant
