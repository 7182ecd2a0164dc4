#include "terminal/colour_mapping.h"

namespace quorvant {

namespace {

// PC order is black, blue, green, cyan, red, magenta, brown, white; ANSI order
// swaps blue with red and cyan with yellow.
constexpr short kAnsiForPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};

}  // namespace

TerminalColour terminalColour(int pc, int colourCount) {
  pc &= 15;
  const short basic = kAnsiForPc[pc & 7];
  const bool bright = pc >= 8;
  if (bright && colourCount >= 16) {
    return {static_cast<short>(basic + 8), false};
  }
  return {basic, bright};
}

std::string sgrForColour(int pc, int colourCount) {
  if (colourCount < 8) return {};
  const TerminalColour colour = terminalColour(pc, colourCount);
  std::string sgr = "\x1b[0;";
  if (colour.bold) sgr += "1;";
  const int code = colour.colour >= 8 ? 90 + colour.colour - 8 : 30 + colour.colour;
  sgr += "40;" + std::to_string(code) + "m";
  return sgr;
}

}  // namespace quorvant
