// The values line and the preview of the sample sheets.
#include "editor/sheet_preview.h"

#include <gtest/gtest.h>

#include "editor/layout_values.h"
#include "editor/normalise.h"
#include "editor_test_support.h"
#include "screen/memory_display.h"
#include "test_support.h"

namespace quorvant {
namespace {

using test::errorOf;
using test::rowColours;
using test::sampleOf;
using test::screenText;

const std::string kOpen = "┤";
const std::string kClose = "├";
const std::string kLeftover(kColumns, 'X');
constexpr int kLeftoverColour = 4;

LayoutDerived derivedOf(const FieldLayout& l) {
  return {l.nameStart.value() + l.nameLength.value(), l.responseStart.value() + l.responseLength.value(),
          l.shortFirst.value()};
}

// The screen as screenText shows it, from a row per line.
std::string screenOf(std::vector<std::string> rows) {
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  std::string text;
  for (const auto& row : rows) text += row + "\n";
  return text.empty() ? "\n" : text;
}

std::string bracketed(const std::string& label, const std::string& text) {
  return label + kOpen + text + kClose;
}

// A screen full of what earlier passes left: every row filled with X.
void fillWithLeftovers(Console& console) {
  console.setColour(kLeftoverColour);
  for (int row = 1; row <= console.rowCount(); ++row) {
    console.moveCursor(row, 1);
    console.writeText(kLeftover);
  }
  console.setColour(7);
}

std::string repeat(char c, int count) { return std::string(static_cast<std::size_t>(count), c); }

// Example 1: one record per sheet, every record 36 characters.
struct ExampleOneSheet {
  std::string id, name, digits;
  std::string record() const {
    return id + name + repeat(' ', 21 - static_cast<int>(name.size())) + "x" + digits + "99";
  }
  std::vector<std::string> lines() const {
    return {bracketed("      Junk1", id),
            bracketed("       Name", name + repeat(' ', 21 - static_cast<int>(name.size()))),
            bracketed("      Junk2", "x"),
            bracketed("  Response1", digits),
            bracketed("      Junk3", "99"),
            ""};
  }
};

const ExampleOneSheet kExampleOne[] = {
    {"01", "DORAN KESSLEY B", "3441431232"}, {"02", "MARLO VINT A", "1234512345"},
    {"03", "PETRA OSGOOD C", "5544332211"},  {"04", "QUILL ARVEN D", "2121212121"},
    {"05", "SELMA TORRID E", "4343434343"},
};

class ExampleOneTest : public ::testing::TestWithParam<int> {};

TEST_P(ExampleOneTest, WholeScreenOverAnEarlierPass) {
  const int rows = GetParam();
  const ScreenGeometry geometry = ScreenGeometry::forRows(rows);
  MemoryDisplay display;
  Console console(display, rows);
  std::vector<std::string> records;
  for (const auto& sheet : kExampleOne) records.push_back(sheet.record());
  const SampleSet sample = sampleOf(records);
  ASSERT_EQ(records[0].size(), 36u);
  FieldLayout layout{3, 21, 25, 10, 0, 0, 0};
  LayoutDerived derived = derivedOf(layout);

  fillWithLeftovers(console);
  drawLayoutValues(console, layout, derived);
  drawSheetPreview(console, layout, derived, sample, geometry);

  // 3 sheets fit a budget of 18 lines, all 5 a budget of 35.
  const int sheets = rows == 25 ? 3 : 5;
  std::vector<std::string> expected{
      kLeftover, repeat('X', 60) + " 0 " + repeat('X', 17), kLeftover,
      "Start:  3  21         25     10                      0      0 " + repeat('X', 18), ""};
  for (int s = 0; s < sheets; ++s) {
    for (const auto& line : kExampleOne[s].lines()) expected.push_back(line);
  }
  while (static_cast<int>(expected.size()) < geometry.promptRow - 1) expected.push_back("");
  expected.push_back(kLeftover);  // the prompt row is not wiped
  expected.push_back(kLeftover);
  EXPECT_EQ(screenText(console.screen()), screenOf(expected));
  // The first sheet's first lines, written out rather than built.
  EXPECT_EQ(console.screen().rowText(6), "      Junk1┤01├");
  EXPECT_EQ(console.screen().rowText(7), "       Name┤DORAN KESSLEY B      ├");
  EXPECT_EQ(test::cursorOf(console), (test::Cursor{6 + 6 * sheets, 1}));
  EXPECT_EQ(console.screen().colour(), 7);

  // Starts in 15, lengths in 7; the leftovers right of the values keep theirs.
  EXPECT_EQ(rowColours(console.screen(), 4), repeat('F', 9) + repeat('7', 5) + repeat('F', 11) +
                                                 repeat('7', 7) + repeat('F', 23) + repeat('7', 7) +
                                                 repeat('4', 18));
  for (int s = 0; s < sheets; ++s) {
    const int junk1Row = 6 + 6 * s;
    EXPECT_EQ(rowColours(console.screen(), junk1Row), repeat('F', 11) + repeat('7', 69)) << "sheet " << s + 1;
    EXPECT_EQ(rowColours(console.screen(), junk1Row + 1),
              repeat('7', 11) + repeat('A', 23) + repeat('7', 46));
    EXPECT_EQ(rowColours(console.screen(), junk1Row + 2), repeat('7', 80));
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, ExampleOneTest, ::testing::Values(25, 43));

// Example 2: two records per sheet, responses wrapped.
std::string responses(int sheet, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += static_cast<char>('1' + (i * 7 + sheet * 3) % 5);
  return text;
}

class ExampleTwoTest : public ::testing::TestWithParam<int> {};

TEST_P(ExampleTwoTest, WholeScreen) {
  const int rows = GetParam();
  const ScreenGeometry geometry = ScreenGeometry::forRows(rows);
  MemoryDisplay display;
  Console console(display, rows);
  std::vector<std::string> records;
  for (int s = 1; s <= 5; ++s) {
    // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) on
    // a chain of string additions that starts with a literal.
    std::string first = "STUDENT NUMBER ";
    first += std::to_string(s);
    first += "    ";
    first += responses(s, 125);
    records.push_back(first);
    std::string second = "*";
    second += responses(s + 5, 75);
    records.push_back(second);
  }
  ASSERT_EQ(records[0].size(), 145u);
  ASSERT_EQ(records[1].size(), 76u);
  FieldLayout layout{1, 20, 21, 125, 2, 75, 0};
  LayoutDerived derived = derivedOf(layout);

  drawLayoutValues(console, layout, derived);
  drawSheetPreview(console, layout, derived, sampleOf(records), geometry);

  const int sheets = rows == 25 ? 2 : 5;
  std::vector<std::string> expected{"", repeat(' ', 60) + " 0", "",
                                    "Start:  1  20         21     125                     2      75", ""};
  for (int s = 0; s < sheets; ++s) {
    const std::string& first = records[2 * s];
    const std::string& second = records[2 * s + 1];
    expected.push_back(bracketed("       Name", first.substr(0, 20)));
    expected.push_back(bracketed("  Response1", first.substr(20, 67)));
    expected.push_back(bracketed("  Response1", first.substr(87, 58)));
    expected.push_back(bracketed("      Junk4", "*"));
    expected.push_back(bracketed("  Response2", second.substr(1, 67)));
    expected.push_back(bracketed("  Response2", second.substr(68, 8)));
    expected.push_back("");
  }
  EXPECT_EQ(screenText(console.screen()), screenOf(expected));
  EXPECT_EQ(test::cursorOf(console), (test::Cursor{6 + 7 * sheets, 1}));

  // With no Junk1, Name is the sheet's first label.
  EXPECT_EQ(rowColours(console.screen(), 6), repeat('F', 11) + repeat('A', 22) + repeat('7', 47));
  EXPECT_EQ(rowColours(console.screen(), 7), repeat('7', 80));
  EXPECT_EQ(rowColours(console.screen(), 13), repeat('F', 11) + repeat('A', 22) + repeat('7', 47));
}

INSTANTIATE_TEST_SUITE_P(Rows, ExampleTwoTest, ::testing::Values(25, 43));

class PreviewTest : public ::testing::Test {
 protected:
  void draw(const FieldLayout& layout, const std::vector<std::string>& records) {
    derived = derivedOf(layout);
    drawSheetPreview(console, layout, derived, sampleOf(records), ScreenGeometry::forRows(25));
  }
  std::vector<std::string> previewRows() { return test::rows(console.screen(), 5, 24); }

  MemoryDisplay display;
  Console console{display};
  LayoutDerived derived;
};

TEST(WrappedPieceTest, ContinuationLinesFollowTheCountAndLongRestsWrapByTheFitRule) {
  MemoryDisplay display;
  Console console(display, 43);
  const std::string name = "ABCDEFGHIJ";
  const std::string answers = responses(1, 150);
  const std::string junk = responses(2, 250);
  // Only record 1 is filled: the later sheets cut empty records.
  const FieldLayout layout{1, 10, 11, 150, 0, 0, 0};
  LayoutDerived derived = derivedOf(layout);
  drawSheetPreview(console, layout, derived, sampleOf({name + answers + junk}), ScreenGeometry::forRows(43));

  std::vector<std::string> expected{
      "",
      "",
      "",
      "",
      "",
      bracketed("       Name", name),
      bracketed("  Response1", answers.substr(0, 67)),
      bracketed("  Response1", answers.substr(67, 67)),
      bracketed("  Response1", answers.substr(134)),  // 16 characters
      bracketed("      Junk3", junk.substr(0, 67)),
      bracketed("      Junk3", junk.substr(67, 67)),
      "      Junk3" + kOpen,  // 116 characters do not fit beside the label
      junk.substr(134, 80),
      junk.substr(214) + kClose,  // one line counted for three rows
      "",
  };
  for (int s = 2; s <= 5; ++s) {
    // Continuation lines even when the cut holds nothing.
    for (const char* line : {"       Name┤├", "  Response1┤├", "  Response1┤├", "  Response1┤├", ""}) {
      expected.push_back(line);
    }
  }
  EXPECT_EQ(screenText(console.screen()), screenOf(expected));
  // 8 + 4 * 5 = 28 lines drawn on rows 6 to 35.
  EXPECT_EQ(test::cursorOf(console), (test::Cursor{36, 1}));
}

TEST_F(PreviewTest, BudgetRunningOutInsideASheetLeavesNoLabelWithoutItsText) {
  // Sheets of Name, Response1, three Response2 lines and the empty row; the
  // first records of sheets 2 and 3 add a Junk3.
  const std::string answers2 = responses(3, 150);
  std::vector<std::string> records;
  for (int s = 1; s <= 5; ++s) {
    const std::string junk3 = s == 2 || s == 3 ? "JUNK" + std::to_string(s) : "";
    records.push_back("NAME " + std::to_string(s) + "    " + responses(s, 50) + junk3);
    records.push_back(answers2);
  }
  draw({1, 10, 11, 50, 1, 150, 0}, records);

  std::vector<std::string> expected{""};
  for (int s = 0; s < 2; ++s) {
    expected.push_back(bracketed("       Name", records[2 * s].substr(0, 10)));
    expected.push_back(bracketed("  Response1", records[2 * s].substr(10, 50)));
    if (s == 1) expected.push_back(bracketed("      Junk3", "JUNK2"));
    expected.push_back(bracketed("  Response2", answers2.substr(0, 67)));
    expected.push_back(bracketed("  Response2", answers2.substr(67, 67)));
    expected.push_back(bracketed("  Response2", answers2.substr(134)));
    expected.push_back("");
  }
  // After 13 lines the stop test gives 13 + 13 / 2 - 1 = 18, not above the
  // budget: sheet 3 follows. Its second Response2 line is the 18th line: its
  // third line, the empty row and sheets 4 and 5 are missing.
  expected.push_back(bracketed("       Name", records[4].substr(0, 10)));
  expected.push_back(bracketed("  Response1", records[4].substr(10, 50)));
  expected.push_back(bracketed("      Junk3", "JUNK3"));
  expected.push_back(bracketed("  Response2", answers2.substr(0, 67)));
  expected.push_back(bracketed("  Response2", answers2.substr(67, 67)));
  expected.push_back("");
  EXPECT_EQ(previewRows(), expected);
  EXPECT_EQ(test::cursorOf(console), (test::Cursor{24, 1}));
}

TEST_F(PreviewTest, StopTestLeavesRoomForAnAverageSheet) {
  struct Case {
    bool junk2, junk3;
    int linesPerSheet, sheets;
  };
  // Budget 18: after s sheets of k lines the preview stops when s*k + k - 1 is above 18.
  const Case cases[] = {{false, false, 3, 5}, {true, false, 4, 4}, {true, true, 5, 3}};
  for (const Case& c : cases) {
    std::vector<std::string> records;
    for (int s = 1; s <= 5; ++s) {
      records.push_back("NAME " + std::to_string(s) + "    " + (c.junk2 ? "-" : "") + "1234512345" +
                        (c.junk3 ? "+" : ""));
    }
    console.clearScreen();
    draw({1, 10, c.junk2 ? 12 : 11, 10, 0, 0, 0}, records);
    int names = 0;
    for (const auto& row : previewRows()) names += row.starts_with("       Name┤NAME") ? 1 : 0;
    EXPECT_EQ(names, c.sheets) << c.linesPerSheet << " lines per sheet";
    EXPECT_EQ(console.screen().cursorRow(), 6 + c.sheets * c.linesPerSheet);
  }
}

TEST_F(PreviewTest, ShortFirstShiftsOnlyTheFilesFirstRecord) {
  std::vector<std::string> records{
      "ab"
      "FIRST NAME"
      "1234512345"};
  for (int s = 2; s <= 5; ++s)
    records.push_back(
        "abcd"
        "OTHER NAME"
        "5432154321");
  FieldLayout layout{5, 10, 15, 10, 2, 0, 2};
  derived = derivedOf(layout);
  drawLayoutValues(console, layout, derived);
  drawSheetPreview(console, layout, derived, sampleOf(records), ScreenGeometry::forRows(25));

  EXPECT_EQ(console.screen().rowText(2), repeat(' ', 60) + " 2");
  const std::vector<std::string> expected{
      "",
      bracketed("      Junk1", "ab"),
      bracketed("       Name", "FIRST NAME"),
      bracketed("  Response1", "1234512345"),
      "",
      bracketed("      Junk1", "abcd"),
      bracketed("       Name", "OTHER NAME"),
      bracketed("  Response1", "5432154321"),
      "",
  };
  const auto shown = previewRows();
  EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + 9), expected);
}

TEST_F(PreviewTest, CutsBeforeColumnOneShowWhatFallsOnTheRecord) {
  // A negative NAME length, Junk2 from column -2, RESPONSES2 from column 0.
  const FieldLayout layout{1, -3, 11, 5, 0, 5, 0};
  const std::vector<std::string> records{"ABCDEFGHIJ12345", "vwxyzQ"};
  EXPECT_EQ(errorOf([&] { draw(layout, records); }), 0);
  const std::vector<std::string> expected{
      "",
      "       Name┤├",
      bracketed("      Junk2", "ABCDEFGHIJ"),
      bracketed("  Response1", "12345"),
      bracketed("  Response2", "vwxy"),
      bracketed("      Junk5", "zQ"),
      "",
  };
  const auto shown = previewRows();
  EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + 7), expected);
  EXPECT_EQ(layout, (FieldLayout{1, -3, 11, 5, 0, 5, 0}));

  // The first record's NAME from column 1 - 3 = -2: its first two characters.
  console.clearScreen();
  EXPECT_EQ(errorOf([&] { draw({1, 5, 6, 0, 0, 0, 3}, {"NAMEXYZ"}); }), 0);
  EXPECT_EQ(console.screen().rowText(6), "       Name┤NA├");
}

// Columns and counts are sums of layout values: with the extremes of 16 bits
// in any field, typed or normalised, every cut is still drawn.
TEST_F(PreviewTest, ExtremeValuesInAnyFieldAreDrawn) {
  const std::vector<std::string> records{"ABCDEFGHIJ12345", "vwxyzQ", "KLMNOPQRSTUVWXYZ67890", "*12345"};
  const SampleSet sample = sampleOf(records);
  const int extremes[] = {-32768, 0, 32767};
  for (const int a : extremes)
    for (const int b : extremes)
      for (const int c : extremes)
        for (const int d : extremes)
          for (const int e : extremes)
            for (const int f : extremes)
              for (const int g : extremes) {
                const FieldLayout typed{a, b, c, d, e, f, g};
                console.clearScreen();
                EXPECT_EQ(errorOf([&] { draw(typed, records); }), 0) << ::testing::PrintToString(typed);
                FieldLayout layout = typed;
                EXPECT_EQ(errorOf([&] {
                            derived = normaliseLayout(layout, sample);
                            drawLayoutValues(console, layout, derived);
                            drawSheetPreview(console, layout, derived, sample, ScreenGeometry::forRows(25));
                          }),
                          0)
                    << ::testing::PrintToString(typed);
              }
  // The last one, all 32767: NAME moved back within record 3, both response
  // fields cut to nothing.
  EXPECT_EQ(console.screen().rowText(4), "Start:  1  21         32767  0                       32767  0");
}

}  // namespace
}  // namespace quorvant
