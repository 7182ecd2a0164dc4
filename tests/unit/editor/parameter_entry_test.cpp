// The quit question and the six entries on the prompt row.
#include "editor/parameter_entry.h"

#include <gtest/gtest.h>

#include "editor_test_support.h"
#include "screen/memory_display.h"
#include "test_support.h"

namespace quorvant {
namespace {

using test::errorOf;
using test::rowColours;

const FieldLayout kLayout{3, 21, 25, 10, 0, 0, 0};

std::string repeat(char c, int count) { return std::string(static_cast<std::size_t>(count), c); }

class ParameterEntryTest : public ::testing::TestWithParam<int> {
 protected:
  ParameterEntryTest() : console(display, GetParam()), geometry(ScreenGeometry::forRows(GetParam())) {}

  // The row above the prompt row, to see that nothing scrolls.
  void markRowAbove() {
    console.moveCursor(geometry.promptRow - 1, 1);
    console.writeText("above");
  }
  std::string promptRow() const { return console.screen().rowText(geometry.promptRow); }

  MemoryDisplay display;
  Console console;
  ScreenGeometry geometry;
  FieldLayout layout = kLayout;
};

TEST_P(ParameterEntryTest, QuitRepliesThatQuit) {
  for (const std::string reply : {"y", "Yes", "  y", "YES PLEASE"}) {
    console.clearScreen();
    display.typeLines({reply});
    EXPECT_EQ(readLayoutEntries(console, layout, geometry), EditorAnswer::kQuit) << reply;
    EXPECT_EQ(display.keysLeft(), 0u) << reply;
    EXPECT_EQ(layout, kLayout);
  }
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
  EXPECT_EQ(promptRow(), "Name: Start 7  Length 15 Rspns1: Start 30 Length 100Rspns2: Start 3  Length 60");
  EXPECT_EQ(
      rowColours(console.screen(), geometry.promptRow),
      repeat('E', 6) + repeat('7', 19) + repeat('E', 8) + repeat('7', 19) + repeat('E', 8) + repeat('7', 20));
  EXPECT_EQ(console.screen().rowText(geometry.promptRow - 1), "above");
  EXPECT_EQ(console.screen().cursorRow(), geometry.promptRow);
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

TEST_P(ParameterEntryTest, ValuesOutside16BitsEndWithError6) {
  display.typeLines({"n", "", "", "40000"});
  EXPECT_EQ(errorOf([&] { readLayoutEntries(console, layout, geometry); }), kOverflow);
  // The NameStart rule overflows too.
  layout = kLayout;
  layout.shortFirst = 32767;
  display.typeLines({"n", ""});
  EXPECT_EQ(errorOf([&] { readLayoutEntries(console, layout, geometry); }), kOverflow);
}

TEST_P(ParameterEntryTest, RefusedEntryScrollsAndIsAskedAgain) {
  markRowAbove();
  display.typeLines({"n", "1,2", "8", "", "", "", "", ""});
  readLayoutEntries(console, layout, geometry);
  EXPECT_EQ(layout.nameStart, 8);
  // A line end, then "Redo from start" with its own: the screen scrolls twice.
  EXPECT_EQ(console.screen().rowText(geometry.promptRow - 3), "above");
  EXPECT_EQ(console.screen().rowText(geometry.promptRow - 2), "Name: Start 1,2");
  EXPECT_EQ(console.screen().rowText(geometry.promptRow - 1), "Redo from start");
  EXPECT_EQ(promptRow().substr(0, 8), "Start 8 ");
}

INSTANTIATE_TEST_SUITE_P(Rows, ParameterEntryTest, ::testing::Values(25, 43));

}  // namespace
}  // namespace quorvant
