/*
 * Checks the terminfo helpers. withoutPadding removes delay markers from a capability string,
 * expand fills in its parameters, and readTerminfo loads the entry named by TERM into
 * TerminalStrings. A capability the entry lacks comes back empty, and an unknown terminal gives no
 * value.
 */
#include "terminal/terminfo_strings.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace quorvant {
namespace {

TEST(TerminfoStrings, PaddingIsLeftOut) {
  // A complete "$<...>" marker is removed, its "*" and "/" flags with it; a "$" without a closed
  // marker stays.
  EXPECT_EQ(withoutPadding("\x1b[K$<3>"), "\x1b[K");
  EXPECT_EQ(withoutPadding("\x1b[H\x1b[J$<50*/>x"), "\x1b[H\x1b[Jx");
  EXPECT_EQ(withoutPadding("a$b$<c"), "a$b$<c");
}

TEST(TerminfoStrings, ExpandFillsInParameters) {
  // "%i" adds one to both parameters before printing, so row 4 and column 9 become "5;10".
  EXPECT_EQ(expand("\x1b[%i%p1%d;%p2%dH", 4, 9), "\x1b[5;10H");
  EXPECT_EQ(expand("", 4, 9), "");
}

// The entries of the system's terminfo database (ncurses-base).
TEST(TerminfoStrings, ReadsTheEntryOfTerm) {
  // TERM is restored before any assertion can stop the test, so later tests see the environment as
  // it was.
  const char* saved = std::getenv("TERM");
  setenv("TERM", "vt100", 1);
  const std::optional<TerminalStrings> vt100 = readTerminfo(-1);
  setenv("TERM", "xterm-256color", 1);
  const std::optional<TerminalStrings> xterm = readTerminfo(-1);
  setenv("TERM", "no-such-terminal-type", 1);
  const std::optional<TerminalStrings> none = readTerminfo(-1);
  if (saved != nullptr) {
    setenv("TERM", saved, 1);
  } else {
    unsetenv("TERM");
  }
  // Depends on the system database having both entries.
  ASSERT_TRUE(vt100 && xterm);
  EXPECT_EQ(vt100->cup, "\x1b[%i%p1%d;%p2%dH");
  EXPECT_EQ(vt100->hpa, "");
  EXPECT_EQ(vt100->colours, 0);
  EXPECT_TRUE(xterm->backgroundErase);
  EXPECT_EQ(xterm->colours, 256);
  EXPECT_EQ(xterm->dch1, "\x1b[P");
  EXPECT_FALSE(none.has_value());
}

}  // namespace
}  // namespace quorvant
