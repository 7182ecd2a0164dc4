// The output filter and the attribute states it keeps: what curses writes
// for an ANSI terminal, made leaner while every cell ends the same.
#include "terminal/output_filter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "terminal/sgr_state.h"

namespace quorvant {
namespace {

// One scenario: each entry of writes goes through its own filter call, and sent is all their
// outputs joined.
struct Case {
  const char* name;
  std::vector<std::string> writes;  // what curses writes, one update after another
  std::string sent;                 // what reaches the terminal, all updates together
};

// A terminal of 25 rows and 80 columns, after curses's first reset.
std::string filtered(const std::vector<std::string>& writes, int foreground = SgrState::kDefaultColour,
                     int background = SgrState::kDefaultColour) {
  // Whatever the two setup calls below return is dropped, so each case begins with the reset
  // already sent and its attributes known; "sent" holds only what the case's own writes produce.
  OutputFilter filter({.utf8 = true, .lineMoves = true});
  filter.setSize(25, 80);
  filter.setDefaultColours(foreground, background);
  filter.filter("\x1b(B\x1b[m");
  filter.filter(" ");  // the reset reaches the terminal
  std::string sent;
  // Outputs are joined rather than compared one by one, because a sequence split between writes is
  // held back and sent with the write that completes it.
  for (const auto& write : writes) sent += filter.filter(write);
  return sent;
}

// Redundant attributes are dropped or merged. In the first case, the reset and 39;49 restore
// colours that 37 and 40 set again before "def", so every cell looks the same and only the move is
// sent; the two first sequences go as one "\x1b[37;40m". Bold can only go with a reset, so the
// third case sends "0;37" in one sequence.
TEST(OutputFilter, AttributesThatChangeNothingAreNotSent) {
  const std::vector<Case> cases = {
      {"the reset after an update and the same colour again",
       {"\x1b[37m\x1b[40mabc\x1b(B\x1b[m\x1b[39;49m", "\x1b[5;1H\x1b[37m\x1b[40mdef"},
       "\x1b[37;40mabc\x1b[5;1Hdef"},
      {"a background already set", {"\x1b[97m\x1b[40mA\x1b[37m\x1b[40mB"}, "\x1b[97;40mA\x1b[37mB"},
      {"an attribute that goes takes a reset", {"\x1b[1mA\x1b(B\x1b[m\x1b[37mB"}, "\x1b[1mA\x1b[0;37mB"},
      {"256 colours", {"\x1b[38;5;200mA\x1b[91mB"}, "\x1b[38;5;200mA\x1b[91mB"},
      {"the Linux console's character sets (SGR 10 and 11) outlast a reset",
       {"\x1b[0;10m\x0f"
        "a\x1b[0;11m\x0e"
        "q\x1b[0;10m\x0f"
        "b\x1b[m\x0f"
        "c"},
       "\x0f\x1b[10ma\x0e\x1b[11mq\x0f\x1b[10mbc"},
      {"character sets are attributes too", {"\x1b)0\x0eq\x0f\x1b(B\x1b[mx\x0eq"}, "\x1b)0\x0eq\x0fx\x0eq"},
  };
  for (const auto& c : cases) EXPECT_EQ(filtered(c.writes), c.sent) << c.name;
}

// Attributes are held until something that uses them is sent. A cursor move goes out before them,
// an erase or a line feed takes them along, and with only a bell after them they are never sent.
TEST(OutputFilter, AttributesWaitForWhatNeedsThem) {
  const std::vector<Case> cases = {
      {"a cursor move goes first", {"\x1b[31m\x1b[2;5Hx"}, "\x1b[2;5H\x1b[31mx"},
      {"an erase takes them along", {"\x1b[41m\x1b[K"}, "\x1b[41m\x1b[K"},
      {"a line feed may scroll with them", {"\x1b[41m\n"}, "\x1b[41m\n"},
      {"a mode change", {"\x1b[42m\x1b[?1049l"}, "\x1b[42m\x1b[?1049l"},
      {"a sequence split between writes", {"\x1b[3", "1mA"}, "\x1b[31mA"},
      {"a bell needs nothing", {"\x1b[31m\a"}, "\a"},
  };
  for (const auto& c : cases) EXPECT_EQ(filtered(c.writes), c.sent) << c.name;
}

TEST(OutputFilter, TheDefaultColoursCanStandForOthers) {
  // The program's black screen: curses draws in the terminal's default
  // colours where the screen is light grey on black.
  // (The helper's first reset already drew in them.)
  EXPECT_EQ(filtered({"\x1b[39;49mA\x1b[96mQ\x1b[39m\x1b(B\x1b[m", "\x1b[3;1HB"}, 7, 0),
            "A\x1b[96mQ\x1b[3;1H\x1b[37mB");
  // Reverse video can only be cleared by a reset, and with default colours of 7 and 0 the reset is
  // followed by 37;40, so the terminal shows those colours rather than its own.
  EXPECT_EQ(filtered({"\x1b[7mN\x1b(B\x1b[mM"}, 7, 0), "\x1b[7mN\x1b[0;37;40mM");
  // Without default colours set, the reset alone restores the terminal's own colours.
  EXPECT_EQ(filtered({"\x1b[7mN\x1b(B\x1b[mM"}), "\x1b[7mN\x1b[0mM");
}

// When the place is known, an absolute move is rewritten: the same row becomes a column move (CSI
// n G), column 1 becomes a carriage return, the same column becomes a row move (CSI n d), and a
// move to where the cursor already is disappears. The three-byte box character counts as one
// column, so the cursor stands at column 2 and the move to 3 becomes "\x1b[3G".
TEST(OutputFilter, AbsoluteMovesAlongTheRowOrColumnBecomeShorter) {
  const std::vector<Case> cases = {
      {"along the row", {"\x1b[4;9Hab\x1b[4;24H"}, "\x1b[4;9Hab\x1b[24G"},
      {"to the row's start", {"\x1b[4;9Hab\x1b[4;1H"}, "\x1b[4;9Hab\r"},
      {"along the column", {"\x1b[4;9H\x1b[7;9H"}, "\x1b[4;9H\x1b[7d"},
      {"where it already is", {"\x1b[4;9Ha\x1b[4;10Hb"}, "\x1b[4;9Hab"},
      {"UTF-8 counts characters", {"\x1b[2;1H\xe2\x94\x9c\x1b[2;3H"}, "\x1b[2;1H\xe2\x94\x9c\x1b[3G"},
      {"after the row's last column the place is not known",
       {"\x1b[1;79Hab\x1b[1;5H"},
       "\x1b[1;79Hab\x1b[1;5H"},
      {"nor after a line feed", {"\x1b[3;3H\n\x1b[4;5H"}, "\x1b[3;3H\n\x1b[4;5H"},
      {"relative moves are followed",
       {"\x1b[3;3H\x1b[5C\x1b[3;20H\x1b[2D\x1b[3;1H"},
       "\x1b[3;3H\x1b[5C\x1b[20G\x1b[2D\r"},
      {"a move off the window stays as it is", {"\x1b[3;3H\x1b[3;99H"}, "\x1b[3;3H\x1b[3;99H"},
  };
  for (const auto& c : cases) EXPECT_EQ(filtered(c.writes), c.sent) << c.name;
}

// After a 24-bit colour or an OSC title, the repeated "\x1b[31m" and the move along the row that
// would otherwise shrink are both passed through as written.
TEST(OutputFilter, WhatItDoesNotUnderstandPassesUnchangedFromThenOn) {
  EXPECT_EQ(filtered({"\x1b[31m\x1b[38;2;1;2;3mA\x1b[31m\x1b[4;9H\x1b[4;24H"}),
            "\x1b[31m\x1b[38;2;1;2;3mA\x1b[31m\x1b[4;9H\x1b[4;24H");
  EXPECT_EQ(filtered({"\x1b[31m\x1b]0;title\a\x1b[31mA"}), "\x1b[31m\x1b]0;title\a\x1b[31mA");
}

// Built with no options and no initial reset, so the leading "\x1b[m" is sent as "0" merged with
// the bold.
TEST(OutputFilter, SettlingSendsWhatIsHeldBack) {
  OutputFilter filter({});
  filter.setSize(25, 80);
  EXPECT_EQ(filter.filter("\x1b[m\x1b[1mA\x1b(B\x1b[m"), "\x1b[0;1mA");
  // The trailing reset held back after "A" is sent only when settle is asked; a second settle has
  // nothing left.
  EXPECT_EQ(filter.settle(), "\x1b(B\x1b[0m");
  EXPECT_EQ(filter.settle(), "");
  // Taking the default colours back sends them even when curses sends nothing.
  filter.setDefaultColours(7, 0);
  // A change of default colours alone is enough for settle to send the new colours.
  EXPECT_EQ(filter.settle(), "\x1b[37;40m");
  filter.setDefaultColours(SgrState::kDefaultColour, SgrState::kDefaultColour);
  EXPECT_EQ(filter.settle(), "\x1b[0m");
}

// applySgr takes an SGR parameter list without the escape and the final "m", and returns whether
// it understood it.
TEST(SgrState, ParametersUnderstoodAndNot) {
  SgrState state;
  EXPECT_TRUE(applySgr(state, "1;31"));
  EXPECT_FALSE(state.known);  // no reset seen yet
  // An empty list is a reset: it marks the state known and leaves every other field at its
  // default.
  EXPECT_TRUE(applySgr(state, ""));
  EXPECT_TRUE(state.known);
  EXPECT_EQ(state, (SgrState{.known = true}));
  // Bright colours map to 8 to 15: foreground 93 gives 93 - 90 + 8 = 11, background 104 gives 104
  // - 100 + 8 = 12.
  EXPECT_TRUE(applySgr(state, "0;1;7;93;104"));
  EXPECT_EQ(state.foreground, 11);
  EXPECT_EQ(state.background, 12);
  EXPECT_TRUE(applySgr(state, "22;27;48;5;17"));
  EXPECT_EQ(state.attributes, 0u);
  EXPECT_EQ(state.background, 17);
  const SgrState before = state;
  // A list that is refused leaves the whole state as it was, even when its first parameters would
  // have been understood; this covers colon subparameters, private markers and a 256-colour index
  // above 255.
  for (const char* refused : {"21", "38;2;1;2;3", "4:3", "13", "?1", "38;5;300", "6"}) {
    EXPECT_FALSE(applySgr(state, refused)) << refused;
    EXPECT_EQ(state, before) << refused;
  }
}

}  // namespace
}  // namespace quorvant
