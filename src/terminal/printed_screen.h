// The virtual screen as text for the terminal's normal screen, printed when
// the program ends so that its last screen stays readable: a line per row,
// trailing blanks and trailing blank rows left out, colours as SGR sequences.
#pragma once

#include <string>

#include "screen/screen.h"
#include "terminal/glyph_drawing.h"

namespace quorvant {

// `colourCount` below 8 prints no colours; line-drawing glyphs of an ASCII
// table are printed as their stand-ins.
std::string printedScreen(const Screen& screen, const GlyphTable& glyphs, int colourCount);

}  // namespace quorvant
