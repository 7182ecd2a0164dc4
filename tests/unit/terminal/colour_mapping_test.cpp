#include "terminal/colour_mapping.h"

#include <gtest/gtest.h>

namespace quorvant {
namespace {

// Terminal colour numbers (ANSI): black 0, red 1, green 2, yellow 3, blue 4, magenta 5, cyan 6, white 7.
TEST(ColourMapping, PcColoursBecomeCursesColours) {
  const short basic[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  for (int pc = 0; pc < 16; ++pc) {
    const TerminalColour with16 = terminalColour(pc, 256);
    EXPECT_EQ(with16.colour, basic[pc & 7] + (pc >= 8 ? 8 : 0)) << pc;
    EXPECT_FALSE(with16.bold) << pc;
    const TerminalColour with8 = terminalColour(pc, 8);
    EXPECT_EQ(with8.colour, basic[pc & 7]) << pc;
    EXPECT_EQ(with8.bold, pc >= 8) << pc;
  }
  EXPECT_EQ(terminalColour(1, 16).colour, 4);    // PC blue is the terminal's blue
  EXPECT_EQ(terminalColour(14, 16).colour, 11);  // yellow: bright brown
}

TEST(ColourMapping, SgrSelectsTheColourOnBlack) {
  EXPECT_EQ(sgrForColour(7, 256), "\x1b[0;40;37m");
  EXPECT_EQ(sgrForColour(1, 16), "\x1b[0;40;34m");
  EXPECT_EQ(sgrForColour(11, 16), "\x1b[0;40;96m");
  EXPECT_EQ(sgrForColour(15, 16), "\x1b[0;40;97m");
  EXPECT_EQ(sgrForColour(10, 8), "\x1b[0;1;40;32m");
  EXPECT_EQ(sgrForColour(14, 2), "");
}

}  // namespace
}  // namespace quorvant
