// The three help pages as drawn, and the key waits that turn them.
#include "program/help_pages.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "core/error.h"
#include "page_recorder.h"
#include "test_support.h"

namespace quorvant {
namespace {

// The pages as written below start with a line end, for readability.
std::string page(const char* text) { return std::string(text).substr(1); }

// The first page exactly as drawn, compared whole against the first recorded page; its last line
// is the prompt, which HelpPagesTextTest strips again by its length.
const std::string kUsagePage = page(R"page(
                          SCORBEX'S FORMAT FINDER
USAGE:
     QUORVANT /?             displays this help screen
     QUORVANT InputFile InitFile.ini
                             InputFile and InitFile.ini are optional
                             InitFile.ini must be the second filename given.

     This program will help you define the structure of data files to be used
with SCORBEX.  The input file only needs to contain 4 score sheets (just 2
can be used, but starting parameter estimates may not be as good).  You adjust
the starting position and length of two or three fields:  NAME, RESPONSES1,
and RESPONSES2.  When you finish, you will be asked if the program should make
an initialization file, and, if so, what filename to use.  If you're lucky,
the program's starting parameter estimates will be correct, and you won't have
to adjust anything!

Press any key to continue
)page");

// The second page; its two ◘ cells, on rows 9 and 16, are checked below by cell code, and the
// prompt sits on row 18.
const std::string kScreenPage = page(R"page(
                                  THE SCREEN

 ├Junk1┼──NAME──┼Junk2┼──RESPONSES1──┼Junk3┤   ├Junk4┼──RESPONSES2──┼Junk5┤
Start: 2   21         23     125                     2      0

     Current parameters for the three main fields are displayed with starting
positions in bright white and lengths in normal white.

     Junk1┤◘├
      Name┤DORAN KESSLEY B      ├
 Response1┤3441431232212323234534145133315312125542134121341333152124314332251├
 Response1┤433214332222355415341531335323332412514242122131245       ├

The name of the first field in each score sheet is in bright white.
┤The field contents are inside these things.├
Linefeeds and carriage returns appear as ◘.

Press any key to continue
)page");

// The last page has no prompt, because no key wait follows it: its 23 rows stay on the live
// screen, and the final line end leaves the cursor on row 24.
const std::string kStrategyPage = page(R"page(
                                   STRATEGY
     1) First, fit the name in the NAME field by adjusting the start and
length of that field.  The other parameters can be left as they are.  Press
enter to leave a parameter unchanged. NAME is limited to 21 characters.  Extra
name characters will go in a Junk field and not be used.  Note that "ShortFirst"
(which is 3rd record length - 1st) is automatically determined, though you can
change the value when the program first starts.
     If your score sheets are on two records, NAME may only be correct on every
other sheet at this point.  That's OK for now (wait to step 3 to fix that).
     2) Next, fit the first set of responses in the RESPONSES1 field by
adjusting the start and length of that field.  An easy way to set the start
of RESPONSES1 is to set it to start in the middle of the NAME field.  The
program will change it to start immediately after the NAME field.  The
maximum length of RESPONSES1 is 200.  If this places it beyond the end of the
record, its length is reduced automatically.  A restriction of this program is
that RESPONSES1 must come after NAME.  (That restriction is not present in the
SCORBEX program, however.)
     3) Finally, adjust the start and length of RESPONSES2 so that the rest
of the responses fit in that field.  This may not be necessary if all the
responses are in the first record.  In that case leave RESPONSES2 set at
zero.  An easy way to set the length of this field is to set it to, say,
300.  The sum of RESPONSES2 and RESPONSES1 cannot be greater than 200, so
RESPONSES2 is reduced accordingly.
)page");

// The colours of a row up to its last non-blank character.
std::string writtenColours(const Screen& screen, int row) {
  // rowBytes holds one byte per cell, as the header tests' 34-byte slices rely on, so the index of
  // its last non-blank byte is also a column in the colour string.
  std::string bytes = screen.rowBytes(row);
  // On an all-blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the result is
  // empty rather than a failure.
  return test::rowColours(screen, row).substr(0, bytes.find_last_not_of(' ') + 1);
}

// Runs of one colour digit each: {{8, 'F'}, {6, '7'}} gives "FFFFFFFF777777".
std::string colourRuns(std::initializer_list<std::pair<int, char>> runs) {
  std::string out;
  // Each pair adds count copies of its digit, in order, so the runs must add up to the written
  // width being compared.
  for (const auto& [count, digit] : runs) out.append(static_cast<std::size_t>(count), digit);
  return out;
}

// PageRecorder snapshots the screen at each key wait into pages, so the first two pages are read
// from there and the third from the console.
class HelpPagesTest : public ::testing::Test {
 protected:
  test::PageRecorder display;
  // Declared after display, so the display exists when the console is built on it.
  Console console{display};

  // Shows all three pages, a key pressed during each wait.
  void showAll() {
    // Each pressLater key arrives during one wait, turning one page; two waits give two recorded
    // pages.
    display.pressLater("a");
    display.pressLater("b");
    showHelpPages(console);
    // A failing ASSERT here returns only from showAll; the calling test goes on and fails again on
    // its own checks.
    ASSERT_EQ(display.pages.size(), 2u);
  }
};

TEST_F(HelpPagesTest, UsagePage) {
  showAll();
  const Screen& usage = display.pages[0];
  EXPECT_EQ(test::screenText(usage), kUsagePage);
  // 26 leading blanks plus the 23-character title make the 49 written cells.
  EXPECT_EQ(writtenColours(usage, 1), colourRuns({{49, '7'}}));
  // The prompt is 25 characters, so the cursor waits at column 26.
  EXPECT_EQ(writtenColours(usage, 17), colourRuns({{25, 'B'}}));
  // The prompt has no line end: the cursor waits right after it.
  EXPECT_EQ(usage.cursorRow(), 17);
  EXPECT_EQ(usage.cursorColumn(), 26);
}

TEST_F(HelpPagesTest, ScreenPageWithItsColoursAndMaskGlyph) {
  showAll();
  const Screen& sample = display.pages[1];
  EXPECT_EQ(test::screenText(sample), kScreenPage);
  // rowColours rather than writtenColours, so the blanks after the 75-cell legend are checked too:
  // 8 + 8 + 64 fills the 80 cells, with the NAME label alone in cells 9 to 16.
  EXPECT_EQ(test::rowColours(sample, 3), colourRuns({{8, '7'}, {8, 'A'}, {64, '7'}}));
  // The runs add up to 61, the width of row 4 up to its last 0, and alternate colour between
  // values.
  EXPECT_EQ(writtenColours(sample, 4),
            colourRuns({{8, 'F'}, {6, '7'}, {11, 'F'}, {8, '7'}, {22, 'F'}, {6, '7'}}));
  // Ten cells for the blanks and the label, then three for ┤◘├.
  EXPECT_EQ(writtenColours(sample, 9), colourRuns({{10, 'F'}, {3, '7'}}));
  // Ten cells for the label, then 23 for the two marks around the 21-cell name field.
  EXPECT_EQ(writtenColours(sample, 10), colourRuns({{10, '7'}, {23, 'A'}}));
  EXPECT_EQ(writtenColours(sample, 18), colourRuns({{25, 'B'}}));
  // Code 8 is shown, not acted on as a backspace.
  EXPECT_EQ(sample.cell(9, 12).code, 8);
  EXPECT_EQ(sample.cell(16, 42).code, 8);
  EXPECT_EQ(sample.cursorRow(), 18);
  EXPECT_EQ(sample.cursorColumn(), 26);
}

TEST_F(HelpPagesTest, StrategyPageIsLeftOnScreenWithTheCursorBelowIt) {
  showAll();
  // No wait follows the third page, so it is never recorded and is read from the screen itself.
  const Screen& strategy = console.screen();
  EXPECT_EQ(test::screenText(strategy), kStrategyPage);
  for (int row = 1; row <= 23; ++row) {
    const std::string colours = writtenColours(strategy, row);
    EXPECT_EQ(colours, std::string(colours.size(), '7')) << "row " << row;
  }
  // 23 rows plus the final line end fit without scrolling, hence row 24 and a scroll count of 0.
  EXPECT_EQ(strategy.cursorRow(), 24);
  EXPECT_EQ(strategy.cursorColumn(), 1);
  EXPECT_EQ(strategy.colour(), 7);
  EXPECT_EQ(strategy.scrollCount(), 0);
}

TEST_F(HelpPagesTest, KeysTypedAheadDoNotTurnTheFirstPage) {
  // Keys typed before the page are not taken as its answer; with nothing pressed during the wait
  // the memory display ends with an Error after the first page.
  display.typeAhead({"x", "y"});
  // No key is pressed during the wait: the memory display runs out of keys.
  EXPECT_THROW(showHelpPages(console), Error);
  ASSERT_EQ(display.pages.size(), 1u);
  EXPECT_EQ(test::screenText(display.shown()), kUsagePage);
}

TEST_F(HelpPagesTest, EachPageTurnsOnAKeyPressedDuringItsWaitAndTakesThatKey) {
  display.pressLater("a");
  // An empty key still counts as a press and turns the page.
  display.pressLater("");  // a shift key alone
  showHelpPages(console);
  EXPECT_EQ(display.presses(), 2);
  // Both presses were taken: a key typed now is the next one read.
  display.typeAhead({"z"});
  EXPECT_EQ(console.pollKey(), "z");
}

TEST_F(HelpPagesTest, TheOldestWaitingKeyIsTakenAfterEachWaitAndTheRestIsLeftForTheCaller) {
  // With x, y waiting: wait 1 adds a and takes x; wait 2 adds b and takes y; a and b are left,
  // then nothing.
  display.typeAhead({"x", "y"});
  display.pressLater("a");
  display.pressLater("b");
  showHelpPages(console);
  EXPECT_EQ(console.pollKey(), "a");
  EXPECT_EQ(console.pollKey(), "b");
  EXPECT_EQ(console.pollKey(), "");
}

TEST(HelpPagesTextTest, ThePagesOneAfterAnotherWithoutPromptsThenCommandLineAndExitStatus) {
  const std::string prompt = "\nPress any key to continue\n";
  // Removing "\nPress any key to continue\n" leaves the page ending in its last line end; the "\n"
  // added below then gives one blank line between pages.
  const std::string usage = kUsagePage.substr(0, kUsagePage.size() - prompt.size());
  const std::string screen = kScreenPage.substr(0, kScreenPage.size() - prompt.size());
  const std::string text = helpPagesText();
  const std::string pages = usage + "\n" + screen + "\n" + kStrategyPage + "\n";
  ASSERT_TRUE(text.starts_with(pages)) << text;
  const std::string rest = text.substr(pages.size());
  EXPECT_TRUE(rest.starts_with("COMMAND LINE\n")) << rest;
  // Each exit status begins a line indented by five blanks.
  for (const char* status : {"\n     0 ", "\n     1 ", "\n     2 ", "\n     130 ", "\n     128+n "}) {
    EXPECT_NE(rest.find(status), std::string::npos) << status;
  }
  EXPECT_TRUE(text.ends_with("\n"));
  // Only line ends and bytes at or above a blank pass, so box-drawing bytes are allowed but tabs
  // and other control codes are not.
  for (const char c : text) EXPECT_TRUE(c == '\n' || static_cast<unsigned char>(c) >= ' ') << int(c);
}

}  // namespace
}  // namespace quorvant
