#include "terminal/screen_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "ansi_terminal_model.h"

namespace quorvant {
namespace {

using test::AnsiTerminalModel;

using Frame = std::vector<TerminalCell>;

const Pen kGrey{7, 0, false, false};

std::string differences(const AnsiTerminalModel& model, const Frame& frame, int rows, int columns) {
  std::string out = model.fault();
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      if (!looksSame(model.cell(row, column), frame[row * columns + column])) {
        out += "cell " + std::to_string(row) + "," + std::to_string(column) + " differs; ";
      }
    }
  }
  return out;
}

// Text of a few glyphs and pens, runs of blanks, line-drawing letters.
Frame randomFrame(std::mt19937& random, int rows, int columns, const Frame& before, int colours) {
  Frame frame = before;
  std::uniform_int_distribution<int> percent(0, 99);
  const std::u32string glyphs = U"ab1 ─├é  ";
  for (TerminalCell& cell : frame) {
    if (percent(random) >= 15) continue;
    const char32_t glyph = glyphs[random() % glyphs.size()];
    const Pen pen{colours > 0 ? static_cast<short>(random() % colours) : Pen::kOwnColour,
                  colours > 0 ? short{0} : Pen::kOwnColour, percent(random) < 30, percent(random) < 5};
    cell = {glyph, false, pen};
    if (percent(random) < 10) cell = {U'q', true, pen};
  }
  // Now and then a row shifted by a few cells, as the preview's rows are.
  if (percent(random) < 50) {
    const int row = static_cast<int>(random() % rows);
    const int at = static_cast<int>(random() % columns);
    const int count = 1 + static_cast<int>(random() % 4);
    auto first = frame.begin() + row * columns;
    for (int column = at; column + count < columns; ++column) first[column] = first[column + count];
  }
  return frame;
}

struct Entry {
  const char* name;
  TerminalStrings (*strings)();
};

class RendererOnEntries : public ::testing::TestWithParam<Entry> {};

// Whatever the frames, the terminal ends up showing each one, with the
// cursor where it was asked for.
TEST_P(RendererOnEntries, TheTerminalShowsEveryFrame) {
  const TerminalStrings strings = GetParam().strings();
  for (const auto& [rows, columns] : {std::pair{25, 80}, std::pair{4, 9}}) {
    ScreenRenderer renderer(strings);
    renderer.resize(rows, columns);
    AnsiTerminalModel model(rows, columns, strings.backgroundErase);
    model.take(strings.enacs);  // as the display does when it takes the screen
    std::mt19937 random(rows * 1000 + columns);
    const Pen blankPen = strings.colours > 0 ? kGrey : Pen{};
    Frame frame(static_cast<std::size_t>(rows) * columns, TerminalCell{U' ', false, blankPen});
    for (int step = 0; step < 200; ++step) {
      frame = randomFrame(random, rows, columns, frame, std::min(strings.colours, 16));
      const CursorPlace cursor{static_cast<int>(random() % rows), static_cast<int>(random() % columns)};
      model.take(renderer.render(frame, cursor));
      ASSERT_EQ(differences(model, frame, rows, columns), "") << "step " << step;
      ASSERT_EQ(std::pair(model.cursorRow(), model.cursorColumn()), std::pair(cursor.row, cursor.column));
      if (step % 50 == 49) renderer.forget();  // as after a suspend: drawn again from a cleared window
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Entries, RendererOnEntries,
                         ::testing::Values(Entry{"xterm", test::xtermLikeStrings},
                                           Entry{"screen", test::screenLikeStrings},
                                           Entry{"vt100", test::vt100LikeStrings}),
                         [](const auto& info) { return std::string(info.param.name); });

Frame rowOfText(const std::u32string& text, int columns) {
  Frame frame(columns, TerminalCell{U' ', false, kGrey});
  for (std::size_t i = 0; i < text.size() && i < static_cast<std::size_t>(columns); ++i) {
    frame[i] = {text[i], false, kGrey};
  }
  return frame;
}

class RendererBytes : public ::testing::Test {
 protected:
  RendererBytes() : renderer(test::xtermLikeStrings()) { renderer.resize(1, 80); }
  std::string show(const std::u32string& text) { return renderer.render(rowOfText(text, 80), {0, 0}); }
  ScreenRenderer renderer;
};

TEST_F(RendererBytes, AFrameShownAlreadySendsNothing) {
  show(U"Response1┤1331222212152453351112341144455212535245533413532111435554342134113├");
  EXPECT_EQ(show(U"Response1┤1331222212152453351112341144455212535245533413532111435554342134113├"), "");
}

// A character gone from the middle of a row: deleted there, not the rest of
// the row written again; the cell that comes in at the end is drawn.
TEST_F(RendererBytes, ACharacterGoneFromTheMiddleIsDeleted) {
  show(U"  Response1┤1331222212152453351112341144455212535245533413532111435554342134113├");
  const std::string sent =
      show(U"  Response1┤331222212152453351112341144455212535245533413532111435554342134113├");
  EXPECT_NE(sent.find("\x1b[P"), std::string::npos) << sent;
  EXPECT_LE(sent.size(), 24u) << sent;
}

// Two cells written again are shorter than a move over them.
TEST_F(RendererBytes, ThePenIsSentOnlyWhenItChanges) {
  show(U"abc");
  EXPECT_EQ(show(U"abd"), "abd\r");
  EXPECT_EQ(show(U"abd                                          x"), "\x1b[46Gx\r");
}

// The blank between two changed words is written again, not moved over; a
// longer stretch of unchanged cells is moved over.
TEST_F(RendererBytes, OneBlankBetweenWordsIsWrittenAgain) {
  show(U"ab cd  ef");
  EXPECT_EQ(show(U"xy zw  ef"), "xy zw\r");
  EXPECT_EQ(show(U"xy zw  gh"), "\x1b[8Ggh\r");
  EXPECT_EQ(show(U"xy zw   gh"), "\x1b[8G gh\r");
}

TEST_F(RendererBytes, TheCursorIsHiddenOutsideTheWindowAndShownAgain) {
  show(U"abc");
  EXPECT_EQ(renderer.render(rowOfText(U"abc", 80), {}), "\x1b[?25l");
  EXPECT_EQ(renderer.render(rowOfText(U"abc", 80), {0, 1}), "\x1b[C\x1b[?12l\x1b[?25h");
}

TEST_F(RendererBytes, PlainGivesPlainAttributesAndTheCursorOnce) {
  show(U"abc");
  EXPECT_EQ(renderer.plain(), "\x1b(B\x1b[m");
  EXPECT_EQ(renderer.plain(), "");
}

TEST(Renderer, LineDrawingGoesThroughTheTerminalsTable) {
  TerminalStrings strings = test::screenLikeStrings();
  strings.acsc = "qRxS";
  ScreenRenderer renderer(strings);
  renderer.resize(1, 4);
  EXPECT_TRUE(renderer.drawsLine('q'));
  EXPECT_FALSE(renderer.drawsLine('l'));
  Frame frame(4, TerminalCell{U' ', false, Pen{}});
  frame[0] = {U'q', true, Pen{}};
  frame[1] = {U'x', true, Pen{}};
  const std::string sent = renderer.render(frame, {0, 3});
  EXPECT_NE(sent.find("\x0eRS"), std::string::npos) << sent;
}

// Where text at the right edge wraps at once, the last cell would scroll
// the window: it is never written.
TEST(Renderer, TheBottomRightCellIsLeftAloneWhereItWouldScroll) {
  TerminalStrings strings = test::vt100LikeStrings();
  strings.lateWrap = false;
  ScreenRenderer renderer(strings);
  renderer.resize(2, 3);
  AnsiTerminalModel model(2, 3, false);
  Frame frame(6, TerminalCell{U'x', false, Pen{}});
  model.take(renderer.render(frame, {0, 0}));
  EXPECT_EQ(model.fault(), "");
  EXPECT_EQ(model.cell(1, 1).glyph, U'x');
  EXPECT_NE(model.cell(1, 2).glyph, U'x');
}

}  // namespace
}  // namespace quorvant
