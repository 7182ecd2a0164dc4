// The quit question and the six entries on the prompt row.
#include "editor/parameter_entry.h"

#include <gtest/gtest.h>

#include <functional>

#include "editor_test_support.h"
#include "screen/memory_display.h"
#include "test_support.h"

namespace quorvant {
namespace {

using test::errorOf;
using test::rowColours;

// Each test starts its layout from this one and checks it against it.
const FieldLayout kLayout{3, 21, 25, 10, 0, 0, 0};

// Builds count copies of c, for expected rows and colour strings.
std::string repeat(char c, int count) { return std::string(static_cast<std::size_t>(count), c); }

using test::WatchedDisplay;

// Runs each test on 25-row and 43-row screens, as set by INSTANTIATE_TEST_SUITE_P below.
class ParameterEntryTest : public ::testing::TestWithParam<int> {
 protected:
  // Console and geometry get the same row count, so the prompt row lies on the console's screen.
  // Display is declared first, so it exists before console is built on it.
  ParameterEntryTest() : console(display, GetParam()), geometry(ScreenGeometry::forRows(GetParam())) {}

  // The row above the prompt row, to see that nothing scrolls.
  void markRowAbove() {
    // Tests check this "above" row at the end. It can only still be there if nothing scrolled.
    console.moveCursor(geometry.promptRow - 1, 1);
    console.writeText("above");
  }
  std::string promptRow() const { return console.screen().rowText(geometry.promptRow); }

  WatchedDisplay display;
  Console console;
  ScreenGeometry geometry;
  FieldLayout layout = kLayout;
};

// These four replies, in any case and with leading blanks, quit and leave the layout as it was.
TEST_P(ParameterEntryTest, QuitRepliesThatQuit) {
  for (const std::string reply : {"y", "Yes", "  y", "YES PLEASE"}) {
    console.clearScreen();
    display.typeLines({reply});
    EXPECT_EQ(readLayoutEntries(console, layout, geometry), EditorAnswer::kQuit) << reply;
    EXPECT_EQ(display.keysLeft(), 0u) << reply;
    EXPECT_EQ(layout, kLayout);
  }
  // The prompt row keeps the last reply. Question and reply are in colour B over their 21 columns,
  // and the console is back to colour 7 afterwards.
  EXPECT_EQ(promptRow(), "Quit [No]? YES PLEASE");
  EXPECT_EQ(rowColours(console.screen(), geometry.promptRow).substr(0, 21), repeat('B', 21));
  EXPECT_EQ(console.screen().colour(), 7);
}

TEST_P(ParameterEntryTest, OtherQuitRepliesGoOnToTheEntries) {
  for (const std::string reply : {"n", "x", "", " ", "\"y\"x"}) {
    if (reply == "\"y\"x") {
      // Refused by the reply reader, then answered n.
      display.typeLines({reply, "n", "", "", "", "", "", ""});
    } else {
      // One quit reply and six entries. ShortFirst has no entry.
      display.typeLines({reply, "", "", "", "", "", ""});
    }
    EXPECT_EQ(readLayoutEntries(console, layout, geometry), EditorAnswer::kGoOn) << reply;
    EXPECT_EQ(display.keysLeft(), 0u) << reply;
    EXPECT_EQ(layout, kLayout) << reply;
  }
}

TEST_P(ParameterEntryTest, EntriesLandInTheirFieldsAndColumns) {
  markRowAbove();
  display.typeLines({"no", "7", "15", "30", "100", "3", "60"});
  EXPECT_EQ(readLayoutEntries(console, layout, geometry), EditorAnswer::kGoOn);
  EXPECT_EQ(layout, (FieldLayout{7, 15, 30, 100, 3, 60, 0}));
  // Each entry has fixed columns, so the three-digit 100 fills its space and "Rspns2:" follows it
  // with no blank.
  EXPECT_EQ(promptRow(), "Name: Start 7  Length 15 Rspns1: Start 30 Length 100Rspns2: Start 3  Length 60");
  EXPECT_EQ(
      rowColours(console.screen(), geometry.promptRow),
      repeat('E', 6) + repeat('7', 19) + repeat('E', 8) + repeat('7', 19) + repeat('E', 8) + repeat('7', 20));
  EXPECT_EQ(console.screen().rowText(geometry.promptRow - 1), "above");
  EXPECT_EQ(console.screen().cursorRow(), geometry.promptRow);
  // After the last entry the cursor stays on the prompt row at column 79, with no line end that
  // would scroll.
  EXPECT_EQ(console.screen().cursorColumn(), 79);
}

TEST_P(ParameterEntryTest, EmptyRepliesKeepValuesAndLeaveThePromptRowUncleared) {
  console.moveCursor(geometry.promptRow, 1);
  console.writeText(repeat('#', 80));
  display.typeLines({"no", "", "", "", "", "", ""});
  EXPECT_EQ(readLayoutEntries(console, layout, geometry), EditorAnswer::kGoOn);
  EXPECT_EQ(layout, kLayout);
  // 14 blanks wipe the quit question and two characters of its reply.
  EXPECT_EQ(promptRow(), "Name: Start   #Length ###Rspns1: Start ###Length ###Rspns2: Start ###Length ####");
}

// The case values show NAME's start raised to at least ShortFirst + 1. With ShortFirst 4, 3
// becomes 5 and a kept 2 also becomes 5. With -3, -5 becomes -2, and with 0, 0 becomes 1.
// ShortFirst itself is kept.
TEST_P(ParameterEntryTest, NameStartRuleKeepsTheFirstRecordsNameOnIt) {
  struct Case {
    int shortFirst;
    int nameStart;
    std::string reply;
    int expected;
  };
  const Case cases[] = {
      {4, 10, "3", 5}, {4, 2, "", 5}, {4, 10, "5", 5}, {4, 10, "6", 6}, {-3, 10, "-5", -2}, {0, 10, "0", 1},
  };
  for (const Case& c : cases) {
    layout = kLayout;
    layout.shortFirst = c.shortFirst;
    layout.nameStart = c.nameStart;
    display.typeLines({"n", c.reply, "", "", "", "", ""});
    readLayoutEntries(console, layout, geometry);
    EXPECT_EQ(layout.nameStart, c.expected) << "ShortFirst " << c.shortFirst << " reply " << c.reply;
    EXPECT_EQ(layout.shortFirst, c.shortFirst);
  }
}

// A value outside 16 bits shows "Overflow" on the message row and asks the
// same entry again in its place; nothing scrolls, no value changes.
TEST_P(ParameterEntryTest, ValuesOutside16BitsAreAskedAgain) {
  // The message row is the console's last row.
  const int messageRow = console.rowCount();
  for (const std::string reply : {"40000", "99999", "-40000", "&H10000", "1E999"}) {
    console.clearScreen();
    markRowAbove();
    layout = kLayout;
    std::string screenAtOverflow;
    // After the quit reply and NAME's two entries, the out-of-range reply goes to RESPONSES1's
    // start.
    display.typeLines({"n", "", "", reply});
    // Only the first wait after the queued lines records the screen and types 30 and the three
    // entries left.
    display.onWait = [&] {
      if (!screenAtOverflow.empty()) return;
      screenAtOverflow = test::screenText(console.screen());
      EXPECT_EQ(console.screen().rowText(messageRow), "Overflow") << reply;
      EXPECT_EQ(rowColours(console.screen(), messageRow).substr(0, 8), repeat('F', 8));
      EXPECT_EQ(promptRow(), "Name: Start    Length    Rspns1: Start") << reply;
      // The refused reply is wiped, and the cursor is back at column 40, where RESPONSES1's start
      // was typed.
      EXPECT_EQ(test::cursorOf(console), (test::Cursor{geometry.promptRow, 40})) << reply;
      display.typeLines({"30", "", "", ""});
    };
    EXPECT_EQ(readLayoutEntries(console, layout, geometry), EditorAnswer::kGoOn) << reply;
    display.onWait = nullptr;
    EXPECT_FALSE(screenAtOverflow.empty()) << reply;
    EXPECT_EQ(display.keysLeft(), 0u) << reply;
    // Only responseStart changes, to the 30 typed after the overflow.
    EXPECT_EQ(layout, (FieldLayout{3, 21, 30, 10, 0, 0, 0})) << reply;
    EXPECT_EQ(console.screen().scrollCount(), 0) << reply;
    EXPECT_EQ(console.screen().rowText(geometry.promptRow - 1), "above");
    EXPECT_EQ(console.screen().rowText(messageRow), "") << reply;  // gone with the good reply
    EXPECT_EQ(test::cursorOf(console), (test::Cursor{geometry.promptRow, 77}));
  }
}

// ShortFirst + 1 would be 32768, outside 16 bits, so NAME's start stays at 32767.
TEST_P(ParameterEntryTest, NameStartRuleStaysWithin16Bits) {
  layout.shortFirst = 32767;
  display.typeLines({"n", "", "", "", "", "", ""});
  EXPECT_EQ(readLayoutEntries(console, layout, geometry), EditorAnswer::kGoOn);
  EXPECT_EQ(layout.nameStart, 32767);
}

// A start below 1 for a field of non-zero length is named on the message row
// before the file is offered, and the quit question comes once more: Y again
// quits, any other reply goes back to the entries.
TEST_P(ParameterEntryTest, AStartBeforeColumnOneIsNamedBeforeQuitting) {
  struct Case {
    FieldLayout layout;
    std::string named;  // empty: quits at once
  };
  // Only fields of non-zero length are named. Two are joined by "and"; three are joined by a comma
  // and "and".
  const Case cases[] = {
      {{3, 21, 25, 10, 0, 0, 0}, ""},
      {{-2, 21, 20, 10, 0, 0, 0}, "NAME starts before column 1"},
      {{-2, 0, -2, 0, 0, 0, 0}, ""},  // fields of no length start nowhere
      {{-30, 21, -5, 10, 0, 0, 0}, "NAME and RESPONSES1 start before column 1"},
      {{1, 21, 22, 10, -1, 5, 0}, "RESPONSES2 starts before column 1"},
      {{-30, 21, -5, 10, 0, 5, 0}, "NAME, RESPONSES1 and RESPONSES2 start before column 1"},
  };
  for (const Case& c : cases) {
    // Each case is run with a second reply of y and then of n. Cases that name nothing quit at
    // once, so the break below runs them once.
    for (const std::string second : {"y", "n"}) {
      console.clearScreen();
      layout = c.layout;
      std::string named;
      display.typeLines({"y"});
      // At the first wait the warning is read from the message row and the second reply is typed.
      // After n, six empty entries follow.
      display.onWait = [&] {
        if (!named.empty()) return;
        named = console.screen().rowText(console.rowCount());
        display.typeLines({second});
        if (second == "n") display.typeLines({"", "", "", "", "", ""});
      };
      const EditorAnswer answer = readLayoutEntries(console, layout, geometry);
      display.onWait = nullptr;
      EXPECT_EQ(named, c.named) << c.named;
      EXPECT_EQ(display.keysLeft(), 0u) << c.named;
      const bool goesBack = !c.named.empty() && second == "n";
      EXPECT_EQ(answer, goesBack ? EditorAnswer::kGoOn : EditorAnswer::kQuit) << c.named << second;
      // The message row is empty after every outcome.
      EXPECT_EQ(console.screen().rowText(console.rowCount()), "") << c.named;
      if (!goesBack) {
        // On quitting, the layout comes back exactly as it was given.
        EXPECT_EQ(layout, c.layout);
      }
      if (c.named.empty()) break;
    }
  }
}

TEST_P(ParameterEntryTest, RefusedEntryScrollsAndIsAskedAgain) {
  markRowAbove();
  // "1,2" is refused for its form, and NAME's start is then given as 8.
  display.typeLines({"n", "1,2", "8", "", "", "", "", ""});
  readLayoutEntries(console, layout, geometry);
  EXPECT_EQ(layout.nameStart, 8);
  // A line end, then "Redo from start" with its own: the screen scrolls twice.
  EXPECT_EQ(console.screen().rowText(geometry.promptRow - 3), "above");
  EXPECT_EQ(console.screen().rowText(geometry.promptRow - 2), "Name: Start 1,2");
  EXPECT_EQ(console.screen().rowText(geometry.promptRow - 1), "Redo from start");
  // The prompt asked again on the prompt row is the entry's own "Start", without the "Name: "
  // label.
  EXPECT_EQ(promptRow().substr(0, 8), "Start 8 ");
}

// A message on the message row tells of the reply before; when the next
// reply is refused for its form, "Redo from start" says why the prompt is
// back and the message goes.
TEST_P(ParameterEntryTest, AReplyRefusedForItsFormTakesOverflowAway) {
  const int messageRow = console.rowCount();
  // RESPONSES1's start is answered 40000, out of range.
  display.typeLines({"n", "", "", "40000"});
  int waits = 0;
  display.onWait = [&] {
    const Screen& screen = console.screen();
    switch (++waits) {
      case 1:
        EXPECT_EQ(screen.rowText(messageRow), "Overflow");
        display.typeLines({"1,2"});
        break;
      case 2:
        EXPECT_EQ(screen.rowText(messageRow), "");
        EXPECT_EQ(screen.rowText(geometry.promptRow - 1), "Redo from start");
        EXPECT_EQ(promptRow(), "Start");
        // The second out-of-range reply comes right after the refused one.
        display.typeLines({"70000"});
        break;
      case 3:
        // Asked again where it was asked last, its reply wiped.
        EXPECT_EQ(screen.rowText(messageRow), "Overflow");
        EXPECT_EQ(promptRow(), "Start");
        // The cursor is at column 7, just after "Start ", where the reply is typed again.
        EXPECT_EQ(test::cursorOf(console), (test::Cursor{geometry.promptRow, 7}));
        display.typeLines({"30", "", "", ""});
        break;
      default:
        break;
    }
  };
  readLayoutEntries(console, layout, geometry);
  display.onWait = nullptr;
  // There are three waits: after the overflow, after the refused form, and after the second
  // overflow.
  EXPECT_EQ(waits, 3);
  EXPECT_EQ(layout.responseStart, 30);
  EXPECT_EQ(console.screen().rowText(messageRow), "");
}

// With the NAME warning on the message row, a quit reply refused for its form clears the warning,
// shows "Redo from start" and asks the quit question again.
TEST_P(ParameterEntryTest, AQuitReplyRefusedForItsFormTakesTheWarningAway) {
  const int messageRow = console.rowCount();
  layout = {-2, 21, 20, 10, 0, 0, 0};
  display.typeLines({"y"});
  int waits = 0;
  display.onWait = [&] {
    const Screen& screen = console.screen();
    switch (++waits) {
      case 1:
        EXPECT_EQ(screen.rowText(messageRow), "NAME starts before column 1");
        display.typeLines({"y,es"});
        break;
      case 2:
        EXPECT_EQ(screen.rowText(messageRow), "");
        EXPECT_EQ(screen.rowText(geometry.promptRow - 1), "Redo from start");
        EXPECT_EQ(promptRow(), "Quit [No]?");
        // n goes back to the six entries instead of quitting.
        display.typeLines({"n", "", "", "", "", "", ""});
        break;
      default:
        break;
    }
  };
  EXPECT_EQ(readLayoutEntries(console, layout, geometry), EditorAnswer::kGoOn);
  display.onWait = nullptr;
  EXPECT_EQ(waits, 2);
  EXPECT_EQ(display.keysLeft(), 0u);
}

// Each test runs with a 25-row and a 43-row screen.
INSTANTIATE_TEST_SUITE_P(Rows, ParameterEntryTest, ::testing::Values(25, 43));

}  // namespace
}  // namespace quorvant
