/*
 * Builds the rows of a CSV export. A field made only of printable ASCII without commas or double
 * quotes goes in as it is. In any other field, each byte becomes the UTF-8 of its code page 437
 * glyph, taken from a table made once. Such a field is quoted only when it holds a comma or a
 * double quote.
 */
#include "whole_file/csv_rows.h"

#include <array>
#include <charconv>

#include "core/cp437.h"
#include "core/utf8.h"
#include "whole_file/byte_set.h"

namespace quorvant {

namespace {

struct Glyph {
  char bytes[4];
  unsigned char length;
};

// The UTF-8 of every byte's glyph, made once.
const std::array<Glyph, 256>& glyphs() {
  static const std::array<Glyph, 256> table = [] {
    std::array<Glyph, 256> made{};
    for (int byte = 0; byte < 256; ++byte) {
      std::string utf8;
      appendUtf8(utf8, cp437Glyph(static_cast<std::uint8_t>(byte)));
      // A glyph's UTF-8 takes at most four bytes, the size of the bytes array.
      utf8.copy(made[byte].bytes, utf8.size());
      made[byte].length = static_cast<unsigned char>(utf8.size());
    }
    return made;
  }();
  return table;
}

// Printable ASCII that needs neither conversion nor quotes.
const ByteSet& plainBytes() {
  static const ByteSet set = [] {
    ByteSet made;
    // The loop stops once c passes '~' (126), so the unsigned char never wraps.
    for (unsigned char c = ' '; c <= '~'; ++c) {
      if (c != '"' && c != ',') made.add(c);
    }
    return made;
  }();
  return set;
}

void appendNumber(std::string& out, long number) {
  char digits[24];
  // Twenty-four chars hold any long of up to 64 bits with its sign, so to_chars never runs out of
  // room.
  const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
  out.append(digits, end);
}

}  // namespace

void appendCsvField(std::string& out, std::string_view bytes) {
  if (plainBytes().holdsAll(bytes)) {
    out += bytes;  // the usual field: digits, letters and blanks
    return;
  }
  const bool quote = bytes.find_first_of("\",") != std::string_view::npos;
  if (quote) out += '"';
  const auto& table = glyphs();
  for (const unsigned char byte : bytes) {
    // A double quote is doubled: a"b becomes "a""b".
    if (byte == '"') out += '"';
    out.append(table[byte].bytes, table[byte].length);
  }
  if (quote) out += '"';
}

namespace {

// A field known to go in as it is, or any other.
void appendField(std::string& out, std::string_view bytes, bool kept) {
  if (kept) {
    out += bytes;
  } else {
    appendCsvField(out, bytes);
  }
}

}  // namespace

bool keptAsTheyAre(const ByteSet& set) {
  // An empty set passes this test too.
  for (int byte = 0; byte < 256; ++byte) {
    if (set.holds(static_cast<unsigned char>(byte)) &&
        !plainBytes().holds(static_cast<unsigned char>(byte))) {
      return false;
    }
  }
  return true;
}

void appendRowStart(std::string& out, long sheet, long line, std::string_view name,
                    std::string_view responses1, bool responsesKept) {
  appendNumber(out, sheet);
  out += ',';
  appendNumber(out, line);
  out += ',';
  // An all-blank NAME has no last non-blank, so it becomes an empty field.
  const auto last = name.find_last_not_of(' ');
  appendCsvField(out, last == std::string_view::npos ? std::string_view{} : name.substr(0, last + 1));
  out += ',';
  appendField(out, responses1, responsesKept);
  out += ',';
}

void appendRowEnd(std::string& out, std::string_view responses2, bool responsesKept) {
  appendField(out, responses2, responsesKept);
  out += "\r\n";
}

}  // namespace quorvant
