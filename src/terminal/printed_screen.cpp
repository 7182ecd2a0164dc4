#include "terminal/printed_screen.h"

#include "core/cp437.h"
#include "core/utf8.h"
#include "terminal/colour_mapping.h"

namespace quorvant {

namespace {

bool isBlank(const Cell& cell) { return cell.code == ' ' || cell.code == 0; }

int lastNonBlankColumn(const Screen& screen, int row) {
  // Columns are 1-based; a row that is blank throughout gives 0.
  int column = kColumns;
  while (column >= 1 && isBlank(screen.cell(row, column))) --column;
  return column;
}

void appendGlyph(std::string& out, std::uint8_t code, const GlyphTable& glyphs) {
  const DrawnGlyph& glyph = glyphs[code];
  if (glyph.kind == DrawnGlyph::Kind::kUnicode) {
    appendUtf8(out, glyph.value);
  } else {
    out += asciiStandIn(code);
  }
}

}  // namespace

std::string printedScreen(const Screen& screen, const GlyphTable& glyphs, int colourCount) {
  int lastRow = screen.rows();
  while (lastRow >= 1 && lastNonBlankColumn(screen, lastRow) == 0) --lastRow;
  std::string out;
  for (int row = 1; row <= lastRow; ++row) {
    const int last = lastNonBlankColumn(screen, row);
    int colour = -1;
    for (int column = 1; column <= last; ++column) {
      const Cell& cell = screen.cell(row, column);
      // The first cell of a row always sets the colour. Blanks never switch it, so the spaces
      // between two words of one colour add no sequence.
      if (colour < 0 || (cell.colour != colour && !isBlank(cell))) {
        colour = cell.colour;
        out += sgrForColour(colour, colourCount);
      }
      appendGlyph(out, cell.code, glyphs);
    }
    // A row that printed colour ends with a reset, but only where colours are printed, so the next
    // line starts plain.
    if (colour >= 0 && colourCount >= 8) out += "\x1b[0m";
    out += '\n';
  }
  return out;
}

}  // namespace quorvant
