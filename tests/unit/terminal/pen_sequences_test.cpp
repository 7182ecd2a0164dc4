/*
 * Checks two helpers for building the bytes that set the terminal's pen. mergedSgr joins SGR
 * sequences that sit next to each other into one, and penChange works out the shortest bytes that
 * take a PenState to a new pen and line-drawing choice, updating that state as it goes. penChange
 * uses the terminal strings of an xterm-like test model.
 */
#include "terminal/pen_sequences.h"

#include <gtest/gtest.h>

#include "ansi_terminal_model.h"

namespace quorvant {
namespace {

// Only sequences with nothing between them merge, so the shift-in in the fourth case keeps them
// apart. An empty "\x1b[m" stays empty when alone but becomes "0" inside a merge.
TEST(PenSequences, AdjacentSgrSequencesGoAsOne) {
  const std::pair<const char*, const char*> cases[] = {
      {"\x1b[1m\x1b[37m", "\x1b[1;37m"},
      {"\x1b(B\x1b[m\x1b[1m\x1b[97m", "\x1b(B\x1b[0;1;97m"},
      {"\x1b[m", "\x1b[m"},
      {"\x1b[m\x0f\x1b[31m", "\x1b[m\x0f\x1b[31m"},
      {"\x1b[38;5;200m\x1b[48;5;0m", "\x1b[38;5;200;48;5;0m"},
      {"ab\x1b[1m", "ab\x1b[1m"},
  };
  for (const auto& [bytes, merged] : cases) EXPECT_EQ(mergedSgr(bytes), merged) << bytes;
}

TEST(PenSequences, OnlyWhatChangesOrPlainFirstWhereAnAttributeMustGo) {
  const TerminalStrings strings = test::xtermLikeStrings();
  PenState state;
  // The first change starts from an unknown state, so it resets and then sends both colours.
  EXPECT_EQ(penChange(strings, state, {7, 0, false, false}, false), "\x1b(B\x1b[0;37;40m");
  EXPECT_EQ(penChange(strings, state, {7, 0, false, false}, false), "");
  EXPECT_EQ(penChange(strings, state, {14, 0, true, false}, false), "\x1b[1;96m");
  // Clearing bold needs a reset, so the colours that are kept are sent again after it.
  EXPECT_EQ(penChange(strings, state, {14, 0, false, false}, false), "\x1b(B\x1b[0;96;40m");
  // The last argument selects the line-drawing set; turning it off again sends "\x1b(B" after the
  // colour change.
  EXPECT_EQ(penChange(strings, state, {14, 0, false, false}, true), "\x1b(0");
  EXPECT_EQ(penChange(strings, state, {2, 0, false, false}, false), "\x1b[32m\x1b(B");
  EXPECT_EQ(state, (PenState{true, {2, 0, false, false}, false}));
}

}  // namespace
}  // namespace quorvant
