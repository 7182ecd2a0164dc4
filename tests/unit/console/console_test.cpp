// The console's placement rules: fit rule, wrapping, scrolling, tabs, numbers.
#include "console/console.h"

#include <gtest/gtest.h>

#include "core/error.h"
#include "screen/memory_display.h"
#include "test_support.h"

namespace quorvant {
namespace {

// Each test gets a new display and a console drawn on it; the display is declared first so that it
// is built before the console that is given it.
class ConsoleTest : public ::testing::Test {
 protected:
  MemoryDisplay display;
  Console console{display};
};

// Text that starts where fewer columns are left than it needs moves whole to the next row, unless
// it is longer than a row, in which case it starts where it is and wraps.
TEST_F(ConsoleTest, FitRuleMovesAnItemThatDoesNotFitToTheNextRow) {
  struct Case {
    int column;
    std::string text;
    test::Cursor start;  // where the first character landed
  };
  const Case cases[] = {
      {75, "0123456789", {4, 1}},         // 10 characters, 6 columns left
      {75, "012345", {3, 75}},            // exactly fits
      {1, std::string(85, 'x'), {3, 1}},  // longer than a row from column 1: wraps
      {2, std::string(80, 'x'), {4, 1}},
  };
  // The screen is cleared for each case, and only the cell where the first character should land
  // is checked.
  for (const auto& c : cases) {
    console.clearScreen();
    console.moveCursor(3, c.column);
    console.writeText(c.text);
    EXPECT_EQ(console.screen().cell(c.start.row, c.start.column).code, c.text[0])
        << "column " << c.column << " length " << c.text.size();
  }
}

// Columns 77 to 80 leave four, so the integer starts on row 3; its trailing blank does not show in
// rowText.
TEST_F(ConsoleTest, IntegerNeedingMoreColumnsThanLeftStartsOnTheNextRow) {
  console.moveCursor(2, 77);
  console.writeInteger(1234);  // " 1234 " needs 6 columns, 4 are left
  EXPECT_EQ(console.screen().rowText(3), " 1234");
  EXPECT_EQ(console.screen().rowText(2), "");
}

// An 80-character line fills row 1 exactly, and its line end takes the cursor to row 2, not row 3.
TEST_F(ConsoleTest, EightyCharacterLineAdvancesOneRowOnly) {
  console.writeLine(std::string(80, 'a'));
  EXPECT_EQ(test::cursorOf(console), (test::Cursor{2, 1}));
  console.writeText(std::string(80, 'b'));
  // A full row leaves the cursor in the pending column rather than wrapping at once.
  EXPECT_EQ(test::cursorOf(console), (test::Cursor{2, kPendingColumn}));
  console.writeText("c");  // from the pending column the next character starts a row
  EXPECT_EQ(console.screen().cell(3, 1).code, 'c');
}

// The window is rows 1 to 24: a line end on row 24 scrolls only those rows up by one, and row 25
// keeps its text.
TEST_F(ConsoleTest, LineEndOnTheWindowBottomScrollsTheWindowOnly) {
  console.moveCursor(25, 1);
  console.writeText("last row");
  console.moveCursor(1, 1);
  console.writeText("top");
  console.moveCursor(24, 1);
  console.writeText("bottom");
  console.lineEnd();
  EXPECT_EQ(test::cursorOf(console), (test::Cursor{24, 1}));
  EXPECT_EQ(console.screen().rowText(1), "");  // "top" scrolled away
  EXPECT_EQ(console.screen().rowText(23), "bottom");
  EXPECT_EQ(console.screen().rowText(24), "");
  EXPECT_EQ(console.screen().rowText(25), "last row");  // outside the window
}

// With 43 rows the window's bottom is row 42, so a line written there scrolls rows 1 to 42:
// "second" goes from row 2 to row 1 and "prompt" from row 42 to row 41.
TEST_F(ConsoleTest, PromptRowOfA43RowScreenScrollsRows1To42) {
  console.setRowCount(43);
  console.moveCursor(2, 1);
  console.writeText("second");
  console.moveCursor(42, 1);
  console.writeLine("prompt");
  EXPECT_EQ(console.screen().rowText(1), "second");
  EXPECT_EQ(console.screen().rowText(41), "prompt");
  EXPECT_EQ(test::cursorOf(console), (test::Cursor{42, 1}));
}

TEST_F(ConsoleTest, TabToAndWriteBlanks) {
  struct Case {
    int from;
    int tabTo;
    test::Cursor expected;
  };
  const Case cases[] = {
      {30, 11, {2, 11}},                  // behind the column: line end, then 10 blanks
      {30, 30, {1, 30}},                  // already there: nothing
      {5, 35, {1, 35}},  {5, 0, {1, 5}},  // a column below 1 counts as 1: line end when past it
      {1, 81, {1, 1}},                    // (81 - 1) mod 80 = 0
      {1, 0, {1, 1}},
  };
  // The screen is cleared for each case; a column of 0 from past column 1 is checked at the row 2,
  // column 1 the line end gives.
  for (const auto& c : cases) {
    console.clearScreen();
    console.moveCursor(1, c.from);
    console.tabTo(c.tabTo);
    if (c.tabTo == 0 && c.from > 1) {
      EXPECT_EQ(test::cursorOf(console), (test::Cursor{2, 1})) << c.from << "->" << c.tabTo;
    } else {
      EXPECT_EQ(test::cursorOf(console), c.expected) << c.from << "->" << c.tabTo;
    }
  }
  // 85 blanks from row 1, column 1 leave the cursor on row 1 at column 6; a negative count does
  // not move it.
  console.clearScreen();
  console.writeBlanks(85);
  EXPECT_EQ(test::cursorOf(console), (test::Cursor{1, 6}));
  console.writeBlanks(-3);
  EXPECT_EQ(test::cursorOf(console), (test::Cursor{1, 6}));
}

// The value takes three columns right-aligned after "Start:"; one that needs more gets a % before
// it.
TEST_F(ConsoleTest, StartFieldMask) {
  const std::pair<int, std::string> cases[] = {
      {3, "Start:  3"},   {21, "Start: 21"},     {125, "Start:125"},    {-5, "Start: -5"},
      {-99, "Start:-99"}, {1000, "Start:%1000"}, {-100, "Start:%-100"}, {0, "Start:  0"},
  };
  for (const auto& [value, expected] : cases) {
    console.clearScreen();
    console.moveCursor(4, 76);  // the fit rule does not apply to the mask
    console.writeStartField(value);
    // The mask starts at column 76, so its end wraps onto row 5, and the two rows are joined to
    // read it.
    const std::string shown = console.screen().rowText(4).substr(75) + console.screen().rowText(5);
    EXPECT_EQ(shown, expected) << value;
  }
}

TEST_F(ConsoleTest, ControlCodesActInProgramTexts) {
  console.writeText("ab\tc");
  EXPECT_EQ(console.screen().rowText(1), "ab      c");  // tab to column 9
  console.writeText("\x07");
  EXPECT_EQ(display.beeps(), 1);
  console.writeText("\rline");
  EXPECT_EQ(console.screen().rowText(2), "line");
  // After "line" the cursor is at row 2, column 5; up and left take it to row 1, column 4, where X
  // replaces a blank.
  console.writeText("\x1e\x1dX");  // up, left, then X
  EXPECT_EQ(console.screen().rowText(1), "ab X    c");
  console.writeText("\x0bH");  // home
  EXPECT_EQ(console.screen().rowText(1), "Hb X    c");
  console.writeText("\x0c");
  // Form feed clears the screen and homes the cursor; an empty screen reads as one empty row.
  EXPECT_EQ(test::screenText(console.screen()), "\n");
  EXPECT_EQ(test::cursorOf(console), (test::Cursor{1, 1}));
}

// Written as data, codes 0 to 31 each show a glyph, take one column and sound no beep.
TEST_F(ConsoleTest, DataTextsShowEveryByteAsItsGlyph) {
  std::string bytes;
  for (int code = 0; code < 32; ++code) bytes += static_cast<char>(code);
  console.writeData(bytes);
  EXPECT_EQ(display.beeps(), 0);
  EXPECT_EQ(test::cursorOf(console), (test::Cursor{1, 33}));
  EXPECT_EQ(console.screen().rowText(1), " ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼");
  console.writeText(std::string(1, '\x08'));  // code 8 is no control either
  EXPECT_EQ(test::cursorOf(console), (test::Cursor{1, 34}));
}

// A row past 25, a column past 80 or a row of 0 raises error 5, as does asking a 25-row display
// for 43 rows.
TEST_F(ConsoleTest, MoveCursorAndRowCountRaiseError5) {
  using test::errorOf;
  EXPECT_EQ(errorOf([&] { console.moveCursor(26, 1); }), kIllegalFunctionCall);
  EXPECT_EQ(errorOf([&] { console.moveCursor(1, 81); }), kIllegalFunctionCall);
  EXPECT_EQ(errorOf([&] { console.moveCursor(0, 1); }), kIllegalFunctionCall);
  MemoryDisplay small(25);
  Console limited(small);
  EXPECT_EQ(errorOf([&] { limited.setRowCount(43); }), kIllegalFunctionCall);
}

// Setting the same row count keeps both text and cursor; a new count clears the screen and homes
// the cursor.
TEST_F(ConsoleTest, SetRowCountClearsOnlyOnAChange) {
  console.writeText("kept");
  console.setRowCount(25);
  EXPECT_EQ(console.screen().rowText(1), "kept");
  EXPECT_EQ(test::cursorOf(console), (test::Cursor{1, 5}));
  console.setRowCount(43);
  EXPECT_EQ(console.rowCount(), 43);
  EXPECT_EQ(console.screen().rowText(1), "");
  EXPECT_EQ(test::cursorOf(console), (test::Cursor{1, 1}));
}

// rowColours gives one character for each cell's colour, with 10 as A.
TEST_F(ConsoleTest, ColoursStayWithTheirCells) {
  console.setColour(10);
  console.writeText("AB");
  console.setColour(7);
  console.writeText("C");
  EXPECT_EQ(test::rowColours(console.screen(), 1).substr(0, 3), "AA7");
}

}  // namespace
}  // namespace quorvant

namespace quorvant {
namespace {

// Counts the breaks a transcript would see.
class BreakCountingDisplay : public MemoryDisplay {
 public:
  // A break is counted each time the console calls transcribeBreak.
  void transcribeBreak() override { ++breaks; }
  int breaks = 0;
};

// Moving to another row or back along the same row is a break; moving forward on the row is not.
TEST(TranscriptBreakTest, JumpsBackOrToAnotherRowStartNewText) {
  BreakCountingDisplay display;
  Console console(display);
  console.moveCursor(5, 1);
  EXPECT_EQ(display.breaks, 1);  // another row
  console.writeText("Quit [No]? y");
  console.moveCursor(5, 1);
  EXPECT_EQ(display.breaks, 2);  // back along the same row
  console.moveCursor(5, 40);
  EXPECT_EQ(display.breaks, 2);  // forward on the row is no break
}

}  // namespace
}  // namespace quorvant
