#include "terminal/viewport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>

namespace quorvant {
namespace {

// A screen of `rows` rows with text on the rows listed (all of them when the
// list is empty), the cursor at `row`, `column`.
Screen screenOf(int rows, int row, int column, std::initializer_list<int> written = {}) {
  Screen screen(rows);
  for (int r = 1; r <= rows; ++r) {
    if (written.size() != 0 && std::find(written.begin(), written.end(), r) == written.end()) continue;
    screen.setCursor(r, 40);
    screen.put('x');
  }
  screen.setCursor(row, column);
  return screen;
}

// The same screen with its last row blank: no message stands.
Screen withoutMessage(Screen screen) {
  const int row = screen.cursorRow();
  const int column = screen.cursorColumn();
  screen.setCursor(screen.rows(), 40);
  screen.put(' ');
  screen.setCursor(row, column);
  return screen;
}

TEST(Viewport, AWindowAtLeastAsLargeShowsTheWholeScreenAtTheTopLeft) {
  EXPECT_EQ(chooseViewport(screenOf(25, 24, 81), {25, 80}, 1), (Viewport{1, 25, 1, 80, false}));
  EXPECT_EQ(chooseViewport(screenOf(43, 42, 1), {60, 200}, 7), (Viewport{1, 43, 1, 80, false}));
}

TEST(Viewport, ASmallWindowShowsTheCursorRowAndANotice) {
  // 43 rows in 25: 24 rows shown, the prompt row 42 among them.
  EXPECT_EQ(chooseViewport(withoutMessage(screenOf(43, 42, 1)), {25, 80}, 1),
            (Viewport{19, 24, 1, 80, true}));
  // The view stays put while the cursor is in it...
  EXPECT_EQ(chooseViewport(withoutMessage(screenOf(43, 30, 1)), {25, 80}, 19),
            (Viewport{19, 24, 1, 80, true}));
  // ...and moves as little as needed when it leaves it.
  EXPECT_EQ(chooseViewport(screenOf(43, 5, 1), {25, 80}, 19), (Viewport{5, 24, 1, 80, true}));
  EXPECT_EQ(chooseViewport(screenOf(43, 1, 1), {25, 80}, 19), (Viewport{1, 24, 1, 80, true}));
  // Never past the last row.
  EXPECT_EQ(chooseViewport(screenOf(43, 43, 1), {25, 80}, 40), (Viewport{20, 24, 1, 80, true}));
}

TEST(Viewport, RowsLeftOutThatAreBlankNeedNoNotice) {
  struct Case {
    Screen screen;
    WindowSize window;
    int previous;
    Viewport view;
  };
  const Case cases[] = {
      // 80x24: row 25 is blank and the cursor is above it.
      {screenOf(25, 24, 31, {1, 2, 3, 4, 6, 24}), {24, 80}, 1, {1, 24, 1, 80, false}},
      {screenOf(25, 12, 1, {1, 12}), {24, 80}, 1, {1, 24, 1, 80, false}},
      // Written rows 2 to 25, row 1 blank: rows 2 to 25 are shown.
      {screenOf(25, 3, 1, {2, 25}), {24, 80}, 1, {2, 24, 1, 80, false}},
      // A tall screen with little on it; the view keeps still while it can.
      {screenOf(43, 2, 1, {1}), {25, 80}, 1, {1, 25, 1, 80, false}},
      {screenOf(43, 20, 1, {10}), {25, 80}, 1, {1, 25, 1, 80, false}},
      {screenOf(43, 30, 1, {10}), {25, 80}, 1, {6, 25, 1, 80, false}},
      // The cursor on row 25: the banner stays.
      {screenOf(25, 25, 1, {1}), {24, 80}, 1, {3, 23, 1, 80, true}},
      // A narrow window always tells.
      {screenOf(25, 3, 1, {1}), {30, 60}, 1, {1, 25, 1, 60, true}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(chooseViewport(c.screen, c.window, c.previous), c.view)
        << "screen " << c.screen.rows() << " rows, cursor row " << c.screen.cursorRow() << ", window "
        << c.window.rows << "x" << c.window.columns;
  }
}

TEST(Viewport, AMessageOnTheLastRowIsShownWithThePromptAboveIt) {
  struct Case {
    const char* what;
    Screen screen;
    WindowSize window;
    int previous;
    Viewport view;
  };
  const Case cases[] = {
      {"80x24, a message: rows 2 to 25",
       screenOf(25, 24, 13, {1, 4, 24, 25}),
       {24, 80},
       1,
       {2, 24, 1, 80, false}},
      {"80x24, every row written", screenOf(25, 24, 13), {24, 80}, 1, {2, 24, 1, 80, false}},
      {"80x24, the message cleared: row 1 comes back",
       screenOf(25, 24, 13, {1, 4, 24}),
       {24, 80},
       2,
       {1, 24, 1, 80, false}},
      {"43 rows in 42", screenOf(43, 42, 13, {1, 42, 43}), {42, 80}, 1, {2, 42, 1, 80, false}},
      {"43 rows in 25", screenOf(43, 42, 13, {1, 42, 43}), {25, 80}, 19, {20, 24, 1, 80, true}},
      {"43 rows in 30, all written", screenOf(43, 42, 13), {30, 80}, 1, {15, 29, 1, 80, true}},
      {"a narrow window", screenOf(25, 24, 13, {1, 24, 25}), {24, 60}, 1, {3, 23, 1, 60, true}},
      // The cursor too far above it for both: the cursor's rows, and a notice.
      {"the cursor on row 1", screenOf(25, 1, 1, {1, 25}), {24, 80}, 1, {1, 23, 1, 80, true}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(chooseViewport(c.screen, c.window, c.previous), c.view) << c.what;
  }
}

TEST(Viewport, OnEveryShorterWindowTheMessageAndThePromptAreBothInSight) {
  for (const int rows : {25, 43}) {
    const int promptRow = rows - 1;
    for (int windowRows = 2; windowRows < rows; ++windowRows) {
      for (const int previous : {1, rows / 2, rows}) {
        const Viewport withMessage =
            chooseViewport(screenOf(rows, promptRow, 20), {windowRows, 80}, previous);
        EXPECT_LE(withMessage.firstRow, promptRow) << rows << " rows in " << windowRows;
        EXPECT_EQ(withMessage.firstRow + withMessage.rowCount - 1, rows) << rows << " rows in " << windowRows;
        // Cleared again, the prompt row is still in sight.
        const Viewport without = chooseViewport(withoutMessage(screenOf(rows, promptRow, 20)),
                                                {windowRows, 80}, withMessage.firstRow);
        EXPECT_LE(without.firstRow, promptRow);
        EXPECT_GE(without.firstRow + without.rowCount - 1, promptRow);
      }
    }
  }
}

TEST(Viewport, BlanksOfEveryKindAndColourAreBlank) {
  Screen screen(25);
  screen.setCursor(25, 1);
  screen.setColour(12);
  for (const int code : {0x20, 0, 0xFF}) screen.put(static_cast<std::uint8_t>(code));
  screen.setCursor(1, 1);
  EXPECT_FALSE(chooseViewport(screen, {24, 80}, 1).notice);
  screen.setCursor(25, 4);
  screen.put('_');
  screen.setCursor(1, 1);
  EXPECT_TRUE(chooseViewport(screen, {24, 80}, 1).notice);
}

TEST(Viewport, ANarrowWindowKeepsTheCursorColumnInSight) {
  EXPECT_EQ(chooseViewport(screenOf(25, 3, 10), {40, 60}, 1), (Viewport{1, 25, 1, 60, true}));
  EXPECT_EQ(chooseViewport(screenOf(25, 3, 75), {40, 60}, 1), (Viewport{1, 25, 16, 60, true}));
  // The pending column 81 shows as column 80.
  EXPECT_EQ(chooseViewport(screenOf(25, 3, 81), {40, 60}, 1), (Viewport{1, 25, 21, 60, true}));
}

TEST(Viewport, AOneLineWindowShowsTheCursorRowAlone) {
  EXPECT_EQ(chooseViewport(screenOf(25, 12, 1), {1, 80}, 1), (Viewport{12, 1, 1, 80, false}));
  EXPECT_EQ(chooseViewport(screenOf(25, 12, 1), {0, 0}, 1), (Viewport{12, 1, 1, 1, false}));
}

}  // namespace
}  // namespace quorvant
