// The keyboard's wait rules and ReadReply's line entry and reply forms.
#include <gtest/gtest.h>

#include "console/console.h"
#include "console/read_reply.h"
#include "console/reply_parsing.h"
#include "core/error.h"
#include "screen/memory_display.h"
#include "test_support.h"

namespace quorvant {
namespace {

// Each test gets a new display with its own keys and a console reading them.
class KeyboardTest : public ::testing::Test {
 protected:
  MemoryDisplay display;
  Console console{display};
};

TEST_F(KeyboardTest, PollKeyTakesTheOldestKeyOrNothing) {
  EXPECT_EQ(console.pollKey(), "");
  // The extended key is a key of its own in the queue, taken in its turn after "a".
  display.typeAhead({"a", test::extendedKey(72)});
  EXPECT_EQ(console.pollKey(), "a");
  EXPECT_EQ(console.pollKey(), test::extendedKey(72));
  EXPECT_EQ(console.pollKey(), "");
}

// awaitKey waits for a new press, so it ignores keys typed ahead and leaves both those keys and
// the press for pollKey.
TEST_F(KeyboardTest, AwaitKeyIsNotEndedByTypedAheadKeysAndLeavesThePressUnread) {
  display.typeAhead({"x"});
  display.pressLater("p");
  console.awaitKey();
  EXPECT_EQ(display.presses(), 1);  // it waited for a fresh press
  EXPECT_EQ(console.pollKey(), "x");
  EXPECT_EQ(console.pollKey(), "p");
}

// A press that gives an empty key, a shift press, does not end the wait.
TEST_F(KeyboardTest, WaitForKeySkipsShiftPresses) {
  display.pressLater("");
  display.pressLater("k");
  EXPECT_EQ(console.waitForKey(), "k");
}

// With no keys typed and none pressed later, the wait raises error 62.
TEST_F(KeyboardTest, RunningOutOfInputRaises62) {
  try {
    console.waitForKey();
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.number, kInputPastEndOfFile);
  }
}

// Backspace removes "c"; the reply's line end leaves the cursor on row 2.
TEST_F(KeyboardTest, LineEntryEditsAndEchoes) {
  display.typeAhead({"a", "b", "c", "\x08", "d", test::extendedKey(75), "\r"});
  EXPECT_EQ(readText(console, "Name: "), "abd");
  EXPECT_EQ(console.screen().rowText(1), "Name: abd");
  EXPECT_EQ(console.screen().cursorRow(), 2);

  // Escape drops "xy" typed so far; stayOnLine keeps the cursor on the reply's row.
  display.typeAhead({"x", "y", "\x1b", "z", "\r"});
  EXPECT_EQ(readText(console, "Q", {.questionMark = true, .stayOnLine = true}), "z");
  EXPECT_EQ(console.screen().rowText(2), "Q? z");
  EXPECT_EQ(console.screen().cursorRow(), 2);
}

// 255 of the 300 keys are taken; the other 45 beep only once between them.
TEST_F(KeyboardTest, LineEntryStopsAt255CharactersWithOneBeepForAllItRefuses) {
  std::vector<Key> keys(300, "w");
  keys.push_back("\r");
  display.typeAhead(keys);
  EXPECT_EQ(readText(console, "").size(), 255u);
  EXPECT_EQ(display.beeps(), 1);
  // The next reply beeps again, once.
  display.typeAhead(keys);
  EXPECT_EQ(readText(console, "").size(), 255u);
  EXPECT_EQ(display.beeps(), 2);
}

// Each refused key gives no character, and however many come, a reply beeps once.
TEST_F(KeyboardTest, RefusedKeysBeepOnceAReplyAndGiveNoCharacter) {
  const Key refused(kRefusedKey);
  display.typeAhead({refused, "a", refused, refused, "b", "\r"});
  EXPECT_EQ(readText(console, ""), "ab");
  EXPECT_EQ(display.beeps(), 1);
  display.typeAhead({refused, refused, "y"});
  EXPECT_EQ(console.waitForKey(), "y");  // a one-key reply
  EXPECT_EQ(display.beeps(), 2);
  display.typeAhead({refused});
  EXPECT_EQ(console.pollKey(), "");
}

// Columns 77 to 80 hold four q's and the fifth wraps to row 4; backspace must erase that cell on
// row 4, not one on row 3.
TEST_F(KeyboardTest, BackspaceAcrossAWrappedRowErasesTheRightCell) {
  std::vector<Key> keys(5, "q");
  keys.push_back("\x08");
  keys.push_back("\r");
  display.typeAhead(keys);
  console.moveCursor(3, 77);
  EXPECT_EQ(readText(console, "", {.stayOnLine = true}), "qqqq");
  EXPECT_EQ(console.screen().rowText(3).substr(76), "qqqq");
  EXPECT_EQ(console.screen().rowText(4), "");
}

// Blanks and tabs round an item are dropped; an unquoted comma or text after a closing quote
// refuses the reply, and a quote left open runs to the end.
TEST(TextReplyTest, ItemRules) {
  const std::pair<std::string, std::optional<std::string>> cases[] = {
      {"", ""},
      {"   name.txt  ", "name.txt"},
      {"\t x", "x"},
      {"a,b", std::nullopt},
      {"\"a, b \"", "a, b "},
      {"\"a, b \"   ", "a, b "},
      {"\"a\" x", std::nullopt},
      {"\"open", "open"},
      {"  \"q\"", "q"},
  };
  for (const auto& [line, expected] : cases) {
    EXPECT_EQ(parseTextReply(line), expected) << "[" << line << "]";
  }
}

// Halves round to the even integer; trailing text, a comma or a lone sign asks for a redo, and
// values past the 16-bit range overflow.
TEST(IntegerReplyTest, NumberRules) {
  using O = IntegerReply::Outcome;
  const std::tuple<std::string, O, int> cases[] = {
      {"", O::kValue, 0},
      {"   ", O::kValue, 0},
      {"-5", O::kValue, -5},
      {" 2.5 ", O::kValue, 2},
      {"3.5", O::kValue, 4},
      {"-2.5", O::kValue, -2},
      {"1E2", O::kValue, 100},
      {"1d2", O::kValue, 100},
      {"+7", O::kValue, 7},
      {".5", O::kValue, 0},
      {"12x", O::kRedo, 0},
      {"x", O::kRedo, 0},
      {"1,2", O::kRedo, 0},
      {"-", O::kRedo, 0},
      {"40000", O::kOverflow, 0},
      {"-32768", O::kValue, -32768},
      {"32767.4", O::kValue, 32767},
      {"32767.5", O::kOverflow, 0},
      {"1E999", O::kOverflow, 0},
      // Rounded on the digits as typed, as the entries are: a double would
      // round these to the half above first.
      {"3.4999999999999999999", O::kValue, 3},
      {"-2.50000000000000000001", O::kValue, -3},
      {"1e", O::kRedo, 0},
  };
  for (const auto& [line, outcome, value] : cases) {
    const IntegerReply reply = parseIntegerReply(line);
    EXPECT_EQ(reply.outcome, outcome) << "[" << line << "]";
    if (outcome == O::kValue) {
      EXPECT_EQ(reply.value, value) << "[" << line << "]";
    }
  }
}

// Each refused reply is asked for again on row 24, the window's bottom, so earlier rows scroll up
// into rows 16 to 23.
TEST_F(KeyboardTest, RefusedRepliesAreAskedForAgain) {
  console.moveCursor(24, 1);
  display.typeLines({"12x", "40000", "7"});
  EXPECT_EQ(readInteger(console, "N: ").value(), 7);
  // Each refusal: the reply's own line end, a line end, "Redo from start", a
  // line end; the overflow adds its line first. All on the window's bottom row.
  const std::vector<std::string> expected = {
      "N: 12x", "", "Redo from start", "N: 40000", "", "Overflow", "Redo from start", "N: 7", ""};
  EXPECT_EQ(test::rows(console.screen(), 16, 24), expected);
}

TEST_F(KeyboardTest, QuotedTextReplyKeepsCommas) {
  display.typeLines({"a, b", "\"a, b\""});
  EXPECT_EQ(readText(console, "D "), "a, b");
  EXPECT_EQ(test::rows(console.screen(), 1, 4),
            (std::vector<std::string>{"D a, b", "", "Redo from start", "D \"a, b\""}));
}

}  // namespace
}  // namespace quorvant

namespace quorvant {
namespace {

// The prompt ends at column 78; row 25 lies outside the window, so typing that passes column 80
// there does not leave the row.
TEST(LineEntryEdgeTest, EditingOnTheLastRowStaysOnTheScreen) {
  // The last row lies outside the window: a wrap there stays on that row.
  MemoryDisplay display;
  display.typeAhead({"a", "b", "c", "\x08", "\x08", "\x1b", "z", "\r"});
  Console console(display);
  console.moveCursor(25, 73);
  EXPECT_EQ(readText(console, "PPPPPP", {.stayOnLine = true}), "z");
  EXPECT_EQ(console.screen().cursorRow(), 25);
}

}  // namespace
}  // namespace quorvant
