// The PC's 16 text colours on a terminal: terminal colour numbers (ANSI
// order) for the renderer, and SGR sequences for the copy printed at the end.
#pragma once

#include <cstdint>
#include <string>

namespace quorvant {

struct TerminalColour {
  short colour = 7;   // terminal colour number; 8-15 are the bright ones
  bool bold = false;  // stands in for brightness on 8-colour terminals
};

// The terminal colour for PC colour `pc` (0-15) on a terminal with
// `colourCount` colours: 16 or more give the bright colours for 8-15, fewer
// give the basic colour in bold.
TerminalColour terminalColour(int pc, int colourCount);

// The SGR sequence that selects PC colour `pc` on black; empty on a terminal
// without colours.
std::string sgrForColour(int pc, int colourCount);

}  // namespace quorvant
