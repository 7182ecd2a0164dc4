// The first layout guessed from records 1 to 3, and the ShortFirst question.
#include "editor/starting_estimates.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "console/console.h"
#include "core/error.h"
#include "editor/short_sample.h"
#include "screen/memory_display.h"
#include "test_support.h"

namespace quorvant {
namespace {

// A record of `length` digits 0 (no letter, no response digit), with the
// characters of `marks` at their 1-based positions.
std::string record(int length, const std::map<int, char>& marks = {}) {
  // Every character starts as '0', so a record carries only the length it is given until marks are
  // laid over it.
  std::string text(static_cast<std::size_t>(length), '0');
  // Positions count from 1, so mark 11 lands at index 10; each position must lie within 1 to
  // length.
  for (const auto& [position, c] : marks) text[static_cast<std::size_t>(position - 1)] = c;
  return text;
}

using test::sampleOf;

// Records 1 and 2 of the given lengths, then record 3.
SampleSet sampleOf(int length1, int length2, const std::string& third) {
  // Records 1 and 2 hold nothing but '0', so only their lengths reach the estimate, while the
  // third record carries the marks that place NAME and the responses.
  return sampleOf({record(length1), record(length2), third});
}

// Builds a FieldLayout from its seven values in field order, so each case states the whole
// expected layout in one call.
FieldLayout layoutOf(int nameStart, int nameLength, int responseStart, int responseLength, int response2Start,
                     int response2Length, int shortFirst) {
  return {nameStart, nameLength, responseStart, responseLength, response2Start, response2Length, shortFirst};
}

// Turns a layout into its seven values, each followed by a blank, so a failed comparison prints
// every field side by side under the case's label.
std::string describe(const FieldLayout& l) {
  std::string text;
  for (const Int16 v : {l.nameStart, l.nameLength, l.responseStart, l.responseLength, l.response2Start,
                        l.response2Length, l.shortFirst}) {
    text += std::to_string(v.value()) + " ";
  }
  return text;
}

TEST(StartingEstimates, ComputeTheLayoutFromRecordsOneToThree) {
  struct Case {
    const char* what;
    SampleSet sample;
    FieldLayout expected;
  };
  // In the 140/60 cases, ShortFirst is the third record's length less the first's: 142 - 140 = 2
  // and 138 - 140 = -2. A length gap of 3 between records 1 and 2 keeps one record a sheet. A gap
  // of 4 gives two records and ShortFirst 80 - 76 = 4. Marks such as '@', '[', '`', '{' and '\x8e'
  // are passed over, so NAME starts at the 'Z' in column 9.
  const std::vector<Case> cases = {
      {"80 each, letter at 11, blank at 31", sampleOf(80, 80, record(80, {{11, 'S'}, {31, ' '}})),
       layoutOf(11, 21, 32, 25, 0, 0, 0)},
      {"the same with 3 at 31: name of 20", sampleOf(80, 80, record(80, {{11, 'S'}, {31, '3'}})),
       layoutOf(11, 20, 31, 50, 0, 0, 0)},
      {"* at 31 also ends the name", sampleOf(80, 80, record(80, {{11, 'S'}, {31, '*'}})),
       layoutOf(11, 20, 31, 50, 0, 0, 0)},
      {"140, 60, 138: two records, shorter third", sampleOf(140, 60, record(138, {{11, 'S'}, {31, ' '}})),
       layoutOf(11, 21, 32, 125, 2, 75, -2)},
      {"140, 60, 142: two records, first 2 shorter", sampleOf(140, 60, record(142, {{11, 'S'}, {31, ' '}})),
       layoutOf(11, 21, 32, 125, 2, 75, 2)},
      {"300 each: r = 275 capped at 200", sampleOf(300, 300, record(300, {{5, 'a'}, {25, 'b'}})),
       layoutOf(5, 21, 26, 200, 0, 0, 0)},
      {"r = 24 gives no responses", sampleOf(55, 55, record(55, {{11, 'S'}})),
       layoutOf(11, 21, 32, 0, 0, 0, 0)},
      {"|L2 - L1| = 3: one record", sampleOf(80, 77, record(80, {{11, 'S'}})),
       layoutOf(11, 21, 32, 25, 0, 0, 0)},
      {"|L2 - L1| = 4: two records", sampleOf(76, 80, record(80, {{11, 'S'}})),
       layoutOf(11, 21, 32, 125, 2, 75, 4)},
      {"22 characters, no letter: stops at the limit 1", sampleOf(22, 22, record(22, {{21, '3'}})),
       layoutOf(1, 20, 21, 0, 0, 0, 0)},
      {"50 characters, letter at 40: stops at the limit 29", sampleOf(50, 50, record(50, {{40, 'Q'}})),
       layoutOf(29, 21, 50, 0, 0, 0, 0)},
      {"a letter at the limit", sampleOf(50, 50, record(50, {{29, 'Q'}})), layoutOf(29, 21, 50, 0, 0, 0, 0)},
      {"21 characters, letter at 1", sampleOf(21, 21, record(21, {{1, 'z'}, {21, '5'}})),
       layoutOf(1, 20, 21, 0, 0, 0, 0)},
      {"only lower and upper ASCII letters count",
       sampleOf(80, 80, record(80, {{3, '@'}, {4, '['}, {5, '`'}, {6, '{'}, {7, '\x8e'}, {9, 'Z'}})),
       layoutOf(9, 21, 30, 50, 0, 0, 0)},
  };
  // Comparing the described strings rather than the layouts makes a mismatch show all seven
  // values, tagged with the case's label.
  for (const auto& c : cases) {
    EXPECT_EQ(describe(computeEstimates(c.sample)), describe(c.expected)) << c.what;
  }
}

// A record the sample lacks is stood in for by the nearest one of its role.
TEST(StartingEstimates, ASampleOfTwoSheetsUsesTheRecordsItHas) {
  struct Case {
    const char* what;
    SampleSet sample;
    FieldLayout expected;
  };
  // Record 1 is 143 characters with its letter at 11, and record 2 is 76 characters starting with
  // '*', which gives the two-records-a-sheet shape.
  const std::string first = record(143, {{11, 'S'}, {31, ' '}});
  const std::string second = record(76, {{1, '*'}});
  // With only two records and one record a sheet, record 2 stands in for record 3, so NAME comes
  // from its 'S' at 11 and '3' at 31, not record 1's 'T' at 12. With one sheet of two records,
  // record 1 stands in, so ShortFirst is 143 - 143 = 0. A real third record of 145 gives 145 - 143
  // = 2.
  const std::vector<Case> cases = {
      {"one record a sheet, two records: record 2 for 3",
       sampleOf({record(80, {{12, 'T'}}), record(80, {{11, 'S'}, {31, '3'}})}),
       layoutOf(11, 20, 31, 50, 0, 0, 0)},
      {"two records a sheet, one sheet: record 1 for 3", sampleOf({first, second}),
       layoutOf(11, 21, 32, 125, 2, 75, 0)},
      {"a third record is used as it is", sampleOf({first, second, record(145, {{13, 'S'}})}),
       layoutOf(13, 21, 34, 125, 2, 75, 2)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(describe(computeEstimates(c.sample)), describe(c.expected)) << c.what;
  }
}

// A sample too short for any estimate says what it lacks: no record to stand
// in, or a record too short for the NAME search (record 0: one record only).
TEST(StartingEstimates, ASampleTooShortSaysWhatItLacks) {
  struct Case {
    const char* what;
    SampleSet sample;
    ShortSample lack;
  };
  // The table expects needed to be 21 when the letter sits at column 1 and 22 otherwise. A single
  // record reports record 0 with length and needed both 0.
  const std::vector<Case> cases = {
      {"one record", sampleOf({record(80, {{11, 'S'}})}), {0, 0, 0}},
      {"record 3 empty", sampleOf({record(80), record(80), ""}), {3, 0, 22}},
      {"21 characters, no letter", sampleOf(21, 21, record(21)), {3, 21, 22}},
      {"21 characters, letter at 2", sampleOf(21, 21, record(21, {{2, 'A'}})), {3, 21, 22}},
      {"15 characters, letter at 1", sampleOf(15, 15, record(15, {{1, 'A'}})), {3, 15, 21}},
      {"two short records, record 2 searched", sampleOf({record(15), record(15, {{1, 'A'}})}), {2, 15, 21}},
  };
  // ADD_FAILURE lets the loop go on to the remaining cases when one estimate finds no shortage.
  for (const auto& c : cases) {
    try {
      computeEstimates(c.sample);
      ADD_FAILURE() << c.what << ": no shortage";
    } catch (const ShortSample& lack) {
      EXPECT_EQ(lack.record, c.lack.record) << c.what;
      EXPECT_EQ(lack.length, c.lack.length) << c.what;
      EXPECT_EQ(lack.needed, c.lack.needed) << c.what;
    }
  }
  // A default ShortSample, record 0, selects the one-record sentence.
  EXPECT_EQ(shortSampleSentence({}, "DATA.TXT"),
            "The sample file DATA.TXT holds only one record; at least two are needed.");
  // A record number selects the sentence that gives the record's length and the NAME field's
  // minimum.
  EXPECT_EQ(shortSampleSentence({3, 15, 21}, "DATA.TXT"),
            "Record 3 of the sample file DATA.TXT has 15 characters; the NAME field needs at least 21.");
}

class ShortFirstQuestionTest : public ::testing::Test {
 protected:
  // Computed ShortFirst: 2.
  const SampleSet sample = sampleOf(140, 60, record(142, {{11, 'S'}, {31, ' '}}));
  MemoryDisplay display;
  Console console{display};

  // Presents the console before reading display.shown(), so the text compared is what the display
  // was given.
  std::string screen() {
    console.present();
    return test::screenText(display.shown());
  }
  // The screen's rows that hold something, each trimmed.
  std::vector<std::string> filledRows() {
    console.present();
    std::vector<std::string> filled;
    // Rows 1 to the display's last row are taken trimmed, and the empty ones are dropped, so blank
    // rows between entries do not count.
    for (const auto& row : test::rows(display.shown(), 1, display.shown().rows())) {
      if (!row.empty()) filled.push_back(row);
    }
    return filled;
  }
};

constexpr const char* kQuestion = "Let the parameter ShortFirst be determined automatically [Yes]?";
// The prompt ends in two blanks; the empty-entry case cuts them off because trimmed rows lose
// them.
constexpr const char* kPrompt = "Difference between third & first records:  ";

TEST_F(ShortFirstQuestionTest, AnyKeyButNKeepsTheComputedValue) {
  // Enter, space, Escape and the two extended keys all count as not 'N', so each keeps the
  // computed ShortFirst of 2.
  for (const Key& key :
       {Key("Y"), Key("\r"), Key(" "), Key("\x1b"), test::extendedKey(72), test::extendedKey(49)}) {
    console.clearScreen();
    display.typeAhead({key});
    EXPECT_EQ(estimateLayout(console, sample).shortFirst, 2);
    EXPECT_EQ(screen(), std::string(kQuestion) + "\n");  // the key is not echoed
    EXPECT_EQ(console.screen().cursorRow(), 2);
    // No key left shows that the question took exactly the one key queued for it.
    EXPECT_EQ(display.keysLeft(), 0u);
  }
}

TEST_F(ShortFirstQuestionTest, NAsksForTheValue) {
  for (const Key& key : {Key("n"), Key("N")}) {
    console.clearScreen();
    display.typeAhead({key});
    display.typeLines({"-5"});
    const FieldLayout layout = estimateLayout(console, sample);
    EXPECT_EQ(layout.shortFirst, -5);
    EXPECT_EQ(layout.nameStart, 11);  // the rest stays as computed
    // The typed entry is echoed after the prompt on the row below the question.
    EXPECT_EQ(screen(), std::string(kQuestion) + "\n" + kPrompt + "-5\n");
  }
}

TEST_F(ShortFirstQuestionTest, TheEntryFollowsTheIntegerRules) {
  struct Case {
    std::vector<std::string> lines;
    int value;
    std::vector<std::string> shown;  // the rows after the question, blank rows left out
  };
  const std::string p = kPrompt;
  const std::string emptyEntry = p.substr(0, p.size() - 2);  // trailing blanks are not seen
  // An entry of 2.5 gives 2 and 3.5 gives 4: halves round to the even neighbour. An empty entry
  // gives 0. Trailing letters or no digits bring "Redo from start" and a new prompt. A value of
  // 40000 is beyond 16 bits, so "Overflow" comes before the redo.
  const std::vector<Case> cases = {
      {{"2.5"}, 2, {p + "2.5"}},
      {{"3.5"}, 4, {p + "3.5"}},
      {{""}, 0, {emptyEntry}},
      {{"12x", "7"}, 7, {p + "12x", "Redo from start", p + "7"}},
      {{"x", "7"}, 7, {p + "x", "Redo from start", p + "7"}},
      {{"40000", "-1"}, -1, {p + "40000", "Overflow", "Redo from start", p + "-1"}},
  };
  for (const auto& c : cases) {
    console.clearScreen();
    display.typeAhead({"n"});
    // Each line is queued separately, so a rejected entry leaves the next line for the repeated
    // prompt.
    for (const auto& line : c.lines) display.typeLines({line});
    EXPECT_EQ(estimateLayout(console, sample).shortFirst, c.value) << c.lines[0];
    std::vector<std::string> expected = {kQuestion};
    expected.insert(expected.end(), c.shown.begin(), c.shown.end());
    EXPECT_EQ(filledRows(), expected) << c.lines[0];
  }
}

}  // namespace
}  // namespace quorvant
