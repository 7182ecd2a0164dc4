// Rows 1 to 3 of the editor screen: the record lengths, the file's name and the legend.
#include "editor/header_panel.h"

#include <gtest/gtest.h>

#include "screen/memory_display.h"
#include "test_support.h"

namespace quorvant {
namespace {

// Builds a run of n spaces for the expected header rows.
std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// A sample of records of the given lengths.
SampleSet sampleWithLengths(std::initializer_list<int> lengths) {
  std::vector<std::string> records;
  // Records are filled with 'x', so only their lengths reach the header.
  for (const int length : lengths) records.emplace_back(static_cast<std::size_t>(length), 'x');
  return test::sampleOf(records);
}

// The row-3 legend, which the header draws the same for every name and sample.
const std::string kLegend = " ├Junk1┼──NAME──┼Junk2┼──RESPONSES1──┼Junk3┤   ├Junk4┼──RESPONSES2──┼Junk5┤";

TEST(HeaderPanelTest, RowsOneToThreeWithLengthsCentredNameAndLegend) {
  // The same three rows are expected on 25-row and 43-row screens.
  for (const int rows : {25, 43}) {
    MemoryDisplay display;
    Console console(display, rows);
    // The colour set here does not reach the header. Rows 1 and 3 come out in colour 7, and only
    // the eight legend columns "──NAME──" are in colour A.
    console.setColour(11);
    drawHeaderPanel(console, "DATA.TXT", sampleWithLengths({140, 60, 138, 60}));
    const std::vector<std::string> expected = {
        "     SCORBEX'S FORMAT FINDER" + blanks(6) + "1st = 140 " + blanks(5) + "Record Lengths" + blanks(6) +
            "2nd = 60",
        blanks(13) + "DATA.TXT" + blanks(13) + "3rd = 138 " + blanks(6) + "Dif(3-1) =" + blanks(9) +
            "4th = 60",
        kLegend,
        "",
    };
    // Row 4 must stay empty. Dif(3-1) is shown with no value.
    EXPECT_EQ(test::rows(console.screen(), 1, 4), expected);
    EXPECT_EQ(test::rowColours(console.screen(), 3),
              std::string(8, '7') + std::string(8, 'A') + std::string(64, '7'));
    EXPECT_EQ(test::rowColours(console.screen(), 1), std::string(80, '7'));
    // The panel leaves the cursor at row 5, column 1, just below itself.
    EXPECT_EQ(console.screen().cursorRow(), 5);
    EXPECT_EQ(console.screen().cursorColumn(), 1);
  }
}

TEST(HeaderPanelTest, MissingRecordsShowZeroAndLongNamesKeepTheirEnd) {
  MemoryDisplay display;
  Console console(display);
  const std::string name34(34, 'n');
  // The name field is 34 columns wide. DATA.TXT above had 13 blanks on each side, while a
  // 34-character name fills the field exactly. With only two records, 3rd and 4th show 0.
  drawHeaderPanel(console, name34, sampleWithLengths({12, 12}));
  EXPECT_EQ(console.screen().rowText(2),
            name34 + "3rd = 0 " + blanks(8) + "Dif(3-1) =" + blanks(9) + "4th = 0");

  // Longer names are cut at their start; the header's columns stay put.
  const test::InLocale utf8("C.UTF-8");
  const std::string row2Rest = "3rd = 12 " + blanks(7) + "Dif(3-1) =" + blanks(9) + "4th = 0";
  const std::string path = "/srv/exams/2026/spring/biology-101/midterm-a.txt";
  // A name over 34 characters shows as "..." and its last 31 characters. In the third case the
  // trailing two-byte character counts as one of those 31.
  for (const auto& [name, shown] : std::vector<std::pair<std::string, std::string>>{
           {std::string(35, 'm'), "..." + std::string(31, 'm')},
           {path, "...pring/biology-101/midterm-a.txt"},
           {"/srv/caf\xc3\xa9/" + std::string(40, 'x') + "\xc3\xa9", "..." + std::string(30, 'x') + "\x82"},
       }) {
    drawHeaderPanel(console, name, sampleWithLengths({12, 12, 12}));
    // rowBytes gives the cells' raw bytes, so that multibyte character is checked as the single
    // byte its cell holds.
    EXPECT_EQ(console.screen().rowBytes(2).substr(0, 34), shown) << name;
    // Whatever the name's length, the rest of row 2 starts at column 35.
    EXPECT_TRUE(console.screen().rowBytes(2).substr(34).starts_with(row2Rest)) << name;
    EXPECT_EQ(console.screen().rowText(3), kLegend) << name;
    EXPECT_EQ(console.screen().cursorRow(), 5);
  }
}

TEST(HeaderPanelTest, BytesOfTheNameAreShownAsGlyphs) {
  MemoryDisplay display;
  Console console(display);
  // Escape and bell bytes in the name must not act on the display: there is no beep, and each
  // shows as one glyph.
  drawHeaderPanel(console, "a\x1b[2Jb\x07", sampleWithLengths({1}));
  EXPECT_EQ(display.beeps(), 0);
  // The 7-character name leaves 27 spare columns. The odd blank goes to the left: 14 blanks before
  // the name and 13 after it.
  EXPECT_EQ(console.screen().rowText(2).substr(0, 25), blanks(14) + "a←[2Jb•");
}

}  // namespace
}  // namespace quorvant
