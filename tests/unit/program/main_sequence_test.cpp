// The start-up questions and the header panel of the editor screen.
#include "program/main_sequence.h"

#include <gtest/gtest.h>

#include "editor/header_panel.h"
#include "program/screen_height.h"
#include "screen/memory_display.h"
#include "test_support.h"

namespace quorvant {
namespace {

// Blank runs for building expected header rows column by column.
std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// A sample of records of the given lengths.
SampleSet sampleWithLengths(std::initializer_list<int> lengths) {
  // Only the lengths matter to the header; the records' contents are all x.
  std::vector<std::string> records;
  for (const int length : lengths) records.emplace_back(static_cast<std::size_t>(length), 'x');
  return test::sampleOf(records);
}

// The same legend row that the help pages show on row 3.
const std::string kLegend = " ├Junk1┼──NAME──┼Junk2┼──RESPONSES1──┼Junk3┤   ├Junk4┼──RESPONSES2──┼Junk5┤";

TEST(ScreenHeightTest, KeysThatMeanYesSwitchTo43Rows) {
  struct Case {
    Key key;
    int rows;
  };
  // Y in either case, Enter and a blank give 43 rows; any other key, an extended key included,
  // gives 25.
  const Case cases[] = {{"y", 43},    {"Y", 43}, {"\r", 43},
                        {" ", 43},    {"n", 25}, {"N", 25},
                        {"\x1b", 25}, {"x", 25}, {test::extendedKey(59), 25}};
  for (const auto& c : cases) {
    // A fresh display and console for each case, since each answer changes the row count.
    MemoryDisplay display;
    display.pressLater(c.key);
    Console console(display);
    // Starting on row 24, so the question's line end on 25 rows scrolls it up by one.
    console.moveCursor(24, 1);
    const ScreenGeometry geometry = askScreenHeight(console);
    EXPECT_EQ(console.rowCount(), c.rows);
    EXPECT_EQ(geometry.promptRow, c.rows - 1);
    // Both preview sizes follow from the chosen row count alone.
    EXPECT_EQ(geometry.previewClearRows, c.rows == 43 ? 37 : 19);
    EXPECT_EQ(geometry.previewLineBudget, c.rows == 43 ? 35 : 18);
    // On 43 rows the screen was cleared and the line end leaves row 2; on 25
    // rows the question scrolled up from the window's bottom row.
    if (c.rows == 43) {
      EXPECT_EQ(console.screen().cursorRow(), 2);
      EXPECT_EQ(console.screen().rowText(1), "");
    } else {
      EXPECT_EQ(console.screen().rowText(23), "Use 43 lines per screen [Yes]?");
      EXPECT_EQ(console.screen().cell(23, 1).colour, 11);
    }
  }
}

TEST(ScreenHeightTest, AYesOnAWindowOfFewerThan43RowsGives25RowsAndSaysWhy) {
  struct Case {
    int windowRows;
    Key key;
    int rows;
    bool notice;
  };
  const Case cases[] = {{24, "y", 25, true},
                        {42, "\r", 25, true},
                        {42, "n", 25, false},
                        {43, "y", 43, false},
                        {60, " ", 43, false}};
  for (const auto& c : cases) {
    MemoryDisplay display;
    display.setWindowRows(c.windowRows);
    display.pressLater(c.key);
    Console console(display);
    console.moveCursor(24, 1);
    const ScreenGeometry geometry = askScreenHeight(console);
    EXPECT_EQ(console.rowCount(), c.rows) << c.windowRows;
    EXPECT_EQ(geometry.promptRow, c.rows - 1) << c.windowRows;
    if (c.notice) {
      // The question is on row 22 and the notice on row 23; their two line ends from the bottom
      // row leave row 24 blank with the cursor on it.
      EXPECT_EQ(test::rows(console.screen(), 22, 24),
                (std::vector<std::string>{"Use 43 lines per screen [Yes]?",
                                          "The window has fewer than 43 rows: 25 lines per screen.", ""}));
      EXPECT_EQ(console.screen().cursorRow(), 24);
    } else if (c.rows == 25) {
      EXPECT_EQ(console.screen().rowText(23), "Use 43 lines per screen [Yes]?");
    }
  }
  // A display that cannot show 43 rows at all still refuses them with error 5.
  MemoryDisplay display(25);
  display.pressLater("y");
  Console console(display);
  EXPECT_EQ(test::errorOf([&] { askScreenHeight(console); }), kIllegalFunctionCall);
}

TEST(ScreenHeightTest, ATypedAheadKeyIsTheAnswer) {
  MemoryDisplay display;
  display.typeAhead({"n"});
  Console console(display);
  askScreenHeight(console);
  // The typed-ahead key answered without any wait.
  EXPECT_EQ(display.presses(), 0);
  EXPECT_EQ(console.rowCount(), 25);
}

TEST(HeaderPanelTest, RowsOneToThreeWithLengthsCentredNameAndLegend) {
  for (const int rows : {25, 43}) {
    MemoryDisplay display;
    Console console(display, rows);
    // Set before drawing; row 1's colours below show that this colour does not reach the panel's
    // first row.
    console.setColour(11);
    drawHeaderPanel(console, "DATA.TXT", sampleWithLengths({140, 60, 138, 60}));
    // The 8-character name is centred in 34 columns, (34 - 8) / 2 = 13 blanks on each side, so
    // both rows put their next item at column 35.
    const std::vector<std::string> expected = {
        "     SCORBEX'S FORMAT FINDER" + blanks(6) + "1st = 140 " + blanks(5) + "Record Lengths" + blanks(6) +
            "2nd = 60",
        blanks(13) + "DATA.TXT" + blanks(13) + "3rd = 138 " + blanks(6) + "Dif(3-1) =" + blanks(9) +
            "4th = 60",
        kLegend,
        "",
    };
    EXPECT_EQ(test::rows(console.screen(), 1, 4), expected);
    EXPECT_EQ(test::rowColours(console.screen(), 3),
              std::string(8, '7') + std::string(8, 'A') + std::string(64, '7'));
    EXPECT_EQ(test::rowColours(console.screen(), 1), std::string(80, '7'));
    EXPECT_EQ(console.screen().cursorRow(), 5);
    EXPECT_EQ(console.screen().cursorColumn(), 1);
  }
}

TEST(HeaderPanelTest, MissingRecordsShowZeroAndLongNamesKeepTheirEnd) {
  MemoryDisplay display;
  Console console(display);
  const std::string name34(34, 'n');
  drawHeaderPanel(console, name34, sampleWithLengths({12, 12}));
  // A 34-character name fills its field exactly; "3rd = 0 " plus 8 blanks takes the same 16 cells
  // as "3rd = 138 " plus 6, so Dif(3-1) stays at column 51.
  EXPECT_EQ(console.screen().rowText(2),
            name34 + "3rd = 0 " + blanks(8) + "Dif(3-1) =" + blanks(9) + "4th = 0");

  // Longer names are cut at their start; the header's columns stay put.
  const test::InLocale utf8("C.UTF-8");
  const std::string row2Rest = "3rd = 12 " + blanks(7) + "Dif(3-1) =" + blanks(9) + "4th = 0";
  const std::string path = "/srv/exams/2026/spring/biology-101/midterm-a.txt";
  for (const auto& [name, shown] : std::vector<std::pair<std::string, std::string>>{
           {std::string(35, 'm'), "..." + std::string(31, 'm')},
           {path, "...pring/biology-101/midterm-a.txt"},
           {"/srv/caf\xc3\xa9/" + std::string(40, 'x') + "\xc3\xa9", "..." + std::string(30, 'x') + "\x82"},
       }) {
    drawHeaderPanel(console, name, sampleWithLengths({12, 12, 12}));
    EXPECT_EQ(console.screen().rowBytes(2).substr(0, 34), shown) << name;
    EXPECT_TRUE(console.screen().rowBytes(2).substr(34).starts_with(row2Rest)) << name;
    EXPECT_EQ(console.screen().rowText(3), kLegend) << name;
    EXPECT_EQ(console.screen().cursorRow(), 5);
  }
}

TEST(HeaderPanelTest, BytesOfTheNameAreShownAsGlyphs) {
  MemoryDisplay display;
  Console console(display);
  drawHeaderPanel(console, "a\x1b[2Jb\x07", sampleWithLengths({1}));
  EXPECT_EQ(display.beeps(), 0);
  // Seven bytes centred in 34 columns: (34 - 7) = 27 blanks, 14 of them before the name.
  EXPECT_EQ(console.screen().rowText(2).substr(0, 25), blanks(14) + "a←[2Jb•");
}

}  // namespace
}  // namespace quorvant
