/*
 * Checks printedScreen, which writes a Console's screen as text lines of glyphs from a glyph
 * table. Given a colour count, it puts a full SGR reset and colour sequence before each run of
 * cells and ends the row with a reset; rows left blank at the end are not written.
 */
#include "terminal/printed_screen.h"

#include <gtest/gtest.h>

#include "console/console.h"
#include "screen/memory_display.h"

namespace quorvant {
namespace {

TEST(PrintedScreen, RowsAsGlyphsWithColoursTrailingBlankRowsLeftOut) {
  MemoryDisplay display;
  Console console(display);
  console.setColour(11);
  console.writeText("Hi ");
  console.setColour(7);
  console.writeData(std::string("\x08\xc4", 2));
  console.moveCursor(3, 1);
  console.writeText("x");
  const std::string printed = printedScreen(console.screen(), glyphTable(GlyphMode::kUnicode), 16);
  EXPECT_EQ(printed,
            "\x1b[0;40;96mHi \x1b[0;40;37m◘─\x1b[0m\n"
            "\n"
            "\x1b[0;40;37mx\x1b[0m\n");
}

// With a colour count of 0 no escape sequences appear, and the ASCII table turns line-drawing and
// accented glyphs into plain letters; a screen with nothing on it prints as an empty string.
TEST(PrintedScreen, WithoutColoursAndInAsciiPlainText) {
  MemoryDisplay display;
  Console console(display);
  console.writeData(cp437("├─é") + std::string("\x01\x00", 2) + "z");
  EXPECT_EQ(printedScreen(console.screen(), glyphTable(GlyphMode::kAscii), 0), "+-e@ z\n");
  EXPECT_EQ(printedScreen(Screen(25), glyphTable(GlyphMode::kAscii), 0), "");
}

}  // namespace
}  // namespace quorvant
