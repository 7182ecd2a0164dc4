#include "terminal/cursor_moves.h"

#include <gtest/gtest.h>

#include <iterator>
#include <utility>

#include "ansi_terminal_model.h"

namespace quorvant {
namespace {

struct MoveCase {
  CursorPlace from;
  CursorPlace to;
  const char* xterm;
  const char* vt100;
};

const MoveCase kCases[] = {
    {{4, 10}, {4, 10}, "", ""},
    {{4, 10}, {4, 0}, "\r", "\r"},
    {{4, 10}, {4, 11}, "\x1b[C", "\x1b[C"},
    {{4, 10}, {4, 12}, "\x1b[2C", "\x1b[2C"},
    {{4, 10}, {4, 9}, "\b", "\b"},
    {{4, 10}, {4, 70}, "\x1b[71G", "\x1b[60C"},
    {{4, 70}, {4, 2}, "\x1b[3G", "\x1b[68D"},
    {{4, 10}, {20, 10}, "\x1b[21d", "\x1b[21;11H"},
    {{4, 10}, {3, 10}, "\x1b[A", "\x1b[A"},
    {{4, 10}, {5, 0}, "\x1b[6d\r", "\x1b[6;1H"},
    {{4, 10}, {0, 0}, "\x1b[H", "\x1b[H"},
    {{}, {4, 10}, "\x1b[5;11H", "\x1b[5;11H"},
    {{20, 79}, {21, 0}, "\x1b[1B\r", "\x1b[22;1H"},
};

// The shortest of the entry's moves; unknown places take the absolute one.
TEST(CursorMoves, TheShortestMoveTheEntryOffers) {
  for (const MoveCase& c : kCases) {
    EXPECT_EQ(cheapestMove(test::xtermLikeStrings(), c.from, c.to), c.xterm)
        << c.from.row << "," << c.from.column << " to " << c.to.row << "," << c.to.column;
    EXPECT_EQ(cheapestMove(test::vt100LikeStrings(), c.from, c.to), c.vt100)
        << c.from.row << "," << c.from.column << " to " << c.to.row << "," << c.to.column;
  }
}

// One terminal's moves keep the expansions they made: every move must come
// out as it does from a fresh start, whatever moves came before, forwards
// and backwards through the cases and in both directions of each.
TEST(CursorMoves, KeptExpansionsGiveTheSameMoves) {
  for (const TerminalStrings& strings : {test::xtermLikeStrings(), test::vt100LikeStrings()}) {
    const CursorMoves moves(strings);
    for (int pass = 0; pass < 2; ++pass) {
      for (std::size_t i = 0; i < std::size(kCases); ++i) {
        const MoveCase& c = kCases[pass == 0 ? i : std::size(kCases) - 1 - i];
        for (const auto& [from, to] : {std::pair{c.from, c.to}, std::pair{c.to, c.from}}) {
          EXPECT_EQ(moves.cheapest(from, to), CursorMoves(strings).cheapest(from, to))
              << from.row << "," << from.column << " to " << to.row << "," << to.column;
        }
      }
    }
  }
}

// In a window larger than the expansions kept, the moves stay the same
// after the kept ones are let go.
TEST(CursorMoves, AWindowOfManyPlacesGivesTheSameMoves) {
  const TerminalStrings strings = test::xtermLikeStrings();
  const CursorMoves moves(strings);
  CursorPlace from{0, 0};
  for (int row = 0; row < 120; ++row) {
    for (int column = 0; column < 60; column += row % 2 ? 1 : 7) {
      const CursorPlace to{row, column};
      ASSERT_EQ(moves.cheapest(from, to), cheapestMove(strings, from, to))
          << from.row << "," << from.column << " to " << row << "," << column;
      from = to;
    }
  }
}

}  // namespace
}  // namespace quorvant
