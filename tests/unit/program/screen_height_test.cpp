// The screen-height question before the editor.
#include "program/screen_height.h"

#include <gtest/gtest.h>

#include "screen/memory_display.h"
#include "test_support.h"

namespace quorvant {
namespace {

TEST(ScreenHeightTest, KeysThatMeanYesSwitchTo43Rows) {
  struct Case {
    Key key;
    int rows;
  };
  // Yes is y, Y, Enter or space. Every other key tried, including Esc, x and an extended key,
  // keeps 25 rows.
  const Case cases[] = {{"y", 43},    {"Y", 43}, {"\r", 43},
                        {" ", 43},    {"n", 25}, {"N", 25},
                        {"\x1b", 25}, {"x", 25}, {test::extendedKey(59), 25}};
  for (const auto& c : cases) {
    MemoryDisplay display;
    display.pressLater(c.key);
    Console console(display);
    // Starting on row 24 is what makes the 25-row answer scroll, leaving the question on row 23.
    console.moveCursor(24, 1);
    const ScreenGeometry geometry = askScreenHeight(console);
    EXPECT_EQ(console.rowCount(), c.rows);
    // The geometry follows the answer. The prompt sits one row above the last, on 42 or 24, and
    // the preview clears 37 or 19 rows and may use 35 or 18 lines.
    EXPECT_EQ(geometry.promptRow, c.rows - 1);
    EXPECT_EQ(geometry.previewClearRows, c.rows == 43 ? 37 : 19);
    EXPECT_EQ(geometry.previewLineBudget, c.rows == 43 ? 35 : 18);
    // On 43 rows the screen was cleared and the line end leaves row 2; on 25
    // rows the question scrolled up from the window's bottom row.
    if (c.rows == 43) {
      EXPECT_EQ(console.screen().cursorRow(), 2);
      EXPECT_EQ(console.screen().rowText(1), "");
    } else {
      EXPECT_EQ(console.screen().rowText(23), "Use 43 lines per screen [Yes]?");
      EXPECT_EQ(console.screen().cell(23, 1).colour, 11);
    }
  }
}

TEST(ScreenHeightTest, AYesOnAWindowOfFewerThan43RowsGives25RowsAndSaysWhy) {
  struct Case {
    int windowRows;
    Key key;
    int rows;
    bool notice;
  };
  // A yes needs a window of at least 43 rows. Windows of 24 and 42 rows get the notice and 25
  // rows, a no on 42 gets neither, and 43 or 60 rows give 43.
  const Case cases[] = {{24, "y", 25, true},
                        {42, "\r", 25, true},
                        {42, "n", 25, false},
                        {43, "y", 43, false},
                        {60, " ", 43, false}};
  for (const auto& c : cases) {
    MemoryDisplay display;
    display.setWindowRows(c.windowRows);
    display.pressLater(c.key);
    Console console(display);
    console.moveCursor(24, 1);
    const ScreenGeometry geometry = askScreenHeight(console);
    EXPECT_EQ(console.rowCount(), c.rows) << c.windowRows;
    EXPECT_EQ(geometry.promptRow, c.rows - 1) << c.windowRows;
    if (c.notice) {
      EXPECT_EQ(test::rows(console.screen(), 22, 24),
                (std::vector<std::string>{"Use 43 lines per screen [Yes]?",
                                          "The window has fewer than 43 rows: 25 lines per screen.", ""}));
      EXPECT_EQ(console.screen().cursorRow(), 24);
    } else if (c.rows == 25) {
      EXPECT_EQ(console.screen().rowText(23), "Use 43 lines per screen [Yes]?");
    }
  }
  // A display that cannot show 43 rows at all still refuses them with error 5.
  MemoryDisplay display(25);
  display.pressLater("y");
  Console console(display);
  EXPECT_EQ(test::errorOf([&] { askScreenHeight(console); }), kIllegalFunctionCall);
}

TEST(ScreenHeightTest, ATypedAheadKeyIsTheAnswer) {
  MemoryDisplay display;
  // The key is already queued when the question comes, so it is taken as the answer without a wait
  // for a press, and presses() stays 0.
  display.typeAhead({"n"});
  Console console(display);
  askScreenHeight(console);
  EXPECT_EQ(display.presses(), 0);
  EXPECT_EQ(console.rowCount(), 25);
}

}  // namespace
}  // namespace quorvant
