// The normalisation rules, each in its place in the order.
#include "editor/normalise.h"

#include <gtest/gtest.h>

#include "editor_test_support.h"
#include "test_support.h"

namespace quorvant {
namespace {

using test::errorOf;
using test::sampleWithLengths;

// One row of the rule table: the typed layout, the lengths of records 3 and 4, the layout after
// the rules, and the derived ends.
struct Case {
  const char* what;
  FieldLayout before;  // nameStart, nameLength, responseStart, responseLength,
                       // response2Start, response2Length, shortFirst
  int length3;
  // The test turns length3 and length4 into a sample with sampleWithLengths.
  int length4;
  FieldLayout after;
  // nameEnd is nameStart plus nameLength after the rules, for example 3 + 21 = 24. responseEnd is
  // responseStart plus responseLength, for example 25 + 10 = 35.
  int nameEnd;
  int responseEnd;
};

// Each case fails when its rule is missing, wrong, or out of its place.
const Case kCases[] = {
    {"a sound layout passes unchanged", {3, 21, 25, 10, 0, 0, 0}, 36, 36, {3, 21, 25, 10, 0, 0, 0}, 24, 35},
    {"two-record layout passes unchanged",
     {1, 20, 21, 125, 2, 75, 0},
     145,
     76,
     {1, 20, 21, 125, 2, 75, 0},
     21,
     146},
    // Rule 1: only with a ShortFirst.
    {"ShortFirst 0 keeps Response2Start 0",
     {3, 21, 25, 10, 0, 5, 0},
     36,
     36,
     {3, 21, 25, 10, 0, 5, 0},
     24,
     35},
    {"ShortFirst 3 raises Response2Start -5 to 2",
     {3, 21, 25, 10, -5, 0, 3},
     36,
     36,
     {3, 21, 25, 10, 2, 0, 3},
     24,
     35},
    {"negative ShortFirst raises Response2Start 1 to 2",
     {3, 21, 25, 10, 1, 0, -2},
     36,
     36,
     {3, 21, 25, 10, 2, 0, -2},
     24,
     35},
    {"RESPONSES2 is cut from its raised start",
     {3, 21, 25, 10, -5, 100, 3},
     36,
     60,
     {3, 21, 25, 10, 2, 59, 3},
     24,
     35},
    // Rules 2 and 3: NAME at most 21 wide, ending within record 3.
    {"NameLength 30 becomes 21", {3, 30, 25, 10, 0, 0, 0}, 36, 36, {3, 21, 25, 10, 0, 0, 0}, 24, 35},
    {"NAME ending within record 3 stays",
     {30, 21, 60, 10, 0, 0, 0},
     80,
     0,
     {30, 21, 60, 10, 0, 0, 0},
     51,
     70},
    {"NAME start moves back, length kept", {30, 21, 41, 0, 0, 0, 0}, 40, 0, {20, 21, 41, 0, 0, 0, 0}, 41, 41},
    {"the width is cut before the start moves",
     {30, 30, 41, 0, 0, 0, 0},
     40,
     0,
     {20, 21, 41, 0, 0, 0, 0},
     41,
     41},
    {"a short record 3 moves NAME before column 1",
     {3, 21, 0, 0, 0, 0, 0},
     10,
     0,
     {-10, 21, 11, 0, 0, 0, 0},
     11,
     11},
    // Rules 4 and 5: RESPONSES1 not before NameEnd, the moved NAME's end.
    {"RESPONSES1 starts right after NAME", {3, 21, 5, 10, 0, 0, 0}, 36, 36, {3, 21, 24, 10, 0, 0, 0}, 24, 34},
    {"RESPONSES1 after NAME stays", {3, 21, 30, 5, 0, 0, 0}, 36, 36, {3, 21, 30, 5, 0, 0, 0}, 24, 35},
    {"RESPONSES1 follows the moved NAME", {30, 21, 35, 0, 0, 0, 0}, 40, 0, {20, 21, 41, 0, 0, 0, 0}, 41, 41},
    // Rules 6 and 7: at most 200, ending within record 3.
    {"ResponseLength 300 is capped then cut",
     {1, 20, 24, 300, 0, 0, 0},
     100,
     0,
     {1, 20, 24, 77, 0, 0, 0},
     21,
     101},
    {"ResponseLength 300 is capped at 200",
     {1, 20, 24, 300, 0, 0, 0},
     250,
     0,
     {1, 20, 24, 200, 0, 0, 0},
     21,
     224},
    {"RESPONSES1 beyond record 3 is cut to 0, not below",
     {1, 20, 40, 10, 0, 0, 0},
     30,
     0,
     {1, 20, 40, 0, 0, 0, 0},
     21,
     40},
    // Rule 9 counts with the length that rules 6 and 7 left.
    {"both response fields hold at most 200",
     {1, 20, 21, 125, 1, 300, 0},
     145,
     60,
     {1, 20, 21, 125, 1, 60, 0},
     21,
     146},
    {"the cut ResponseLength leaves more room",
     {1, 20, 24, 150, 2, 150, 0},
     100,
     200,
     {1, 20, 24, 77, 2, 123, 0},
     21,
     101},
    {"the capped ResponseLength leaves none",
     {1, 20, 24, 300, 2, 50, 0},
     400,
     200,
     {1, 20, 24, 200, 2, 0, 0},
     21,
     224},
    {"a typed negative ResponseLength counts as 0",
     {1, 20, 21, -10, 1, 205, 0},
     145,
     300,
     {1, 20, 21, 0, 1, 200, 0},
     21,
     21},
    {"typed negative lengths of NAME and RESPONSES2 become 0",
     {3, -5, 25, 10, 2, -7, 0},
     36,
     36,
     {3, 0, 25, 10, 2, 0, 0},
     3,
     35},
    // Rule 10: RESPONSES2 ends within record 4.
    {"an empty record 4 cuts RESPONSES2 to 0, not -1",
     {1, 20, 21, 10, 2, 0, 0},
     40,
     0,
     {1, 20, 21, 10, 2, 0, 0},
     21,
     31},
    {"RESPONSES2 starting beyond record 4 is cut to 0",
     {1, 20, 21, 10, 90, 50, 0},
     40,
     60,
     {1, 20, 21, 10, 90, 0, 0},
     21,
     31},
};

// Each case is run alone, so the table's order does not matter. What is tested is the order of the
// rules within one call.
TEST(NormaliseLayoutTest, RulesInTheirOrder) {
  for (const Case& c : kCases) {
    FieldLayout layout = c.before;
    // In the cases, NAME and RESPONSES1 must end by one past record 3, and RESPONSES2 by one past
    // record 4. For example, NAME at 30 with length 21 and a record 3 of 40 must end at 41, so its
    // start moves to 41 - 21 = 20.
    const LayoutDerived derived = normaliseLayout(layout, sampleWithLengths(c.length3, c.length4));
    EXPECT_EQ(layout, c.after) << c.what;
    EXPECT_EQ(derived.nameEnd, c.nameEnd) << c.what;
    EXPECT_EQ(derived.responseEnd, c.responseEnd) << c.what;
    // The derived displayOffset is the typed ShortFirst. No case changes ShortFirst.
    EXPECT_EQ(derived.displayOffset, c.before.shortFirst) << c.what;
  }
}

// Normalising a layout the rules already gave must change nothing and must give the same ends.
TEST(NormaliseLayoutTest, TwiceIsOnce) {
  for (const Case& c : kCases) {
    const SampleSet sample = sampleWithLengths(c.length3, c.length4);
    FieldLayout once = c.before;
    const LayoutDerived first = normaliseLayout(once, sample);
    FieldLayout twice = once;
    const LayoutDerived second = normaliseLayout(twice, sample);
    EXPECT_EQ(twice, once) << c.what;
    EXPECT_EQ(second.nameEnd, first.nameEnd) << c.what;
    EXPECT_EQ(second.responseEnd, first.responseEnd) << c.what;
  }
}

// Every combination of the extreme entries, on the longest and the shortest
// records: no rule overflows, no length leaves them below 0, and a second
// normalisation changes nothing.
TEST(NormaliseLayoutTest, ExtremeEntriesInAnyCombinationStayWithin16Bits) {
  // Each of the six entries takes one of these five values. ShortFirst takes three, giving 5^6 × 3
  // layouts for each sample.
  const int extremes[] = {-32768, -1, 0, 1, 32767};
  const SampleSet samples[] = {sampleWithLengths(32767, 32767), sampleWithLengths(0, 0),
                               sampleWithLengths(80, 3)};
  int combinations = 0;
  for (const SampleSet& sample : samples) {
    for (const int a : extremes)
      for (const int b : extremes)
        for (const int c : extremes)
          for (const int d : extremes)
            for (const int e : extremes)
              for (const int f : extremes)
                for (const int g : {-32768, 0, 32767}) {
                  FieldLayout layout{a, b, c, d, e, f, g};
                  const FieldLayout typed = layout;
                  // errorOf must give 0 for every combination. ASSERT stops at the first that does
                  // not, and prints the typed layout through PrintTo in editor_test_support.h.
                  ASSERT_EQ(errorOf([&] { normaliseLayout(layout, sample); }), 0)
                      << ::testing::PrintToString(typed);
                  // However negative the entries, every length ends at 0 or above.
                  EXPECT_GE(layout.nameLength, 0);
                  EXPECT_GE(layout.responseLength, 0);
                  EXPECT_GE(layout.response2Length, 0);
                  FieldLayout again = layout;
                  normaliseLayout(again, sample);
                  EXPECT_EQ(again, layout) << ::testing::PrintToString(typed);
                  ++combinations;
                }
  }
  // 3 samples × 15625 entry combinations × 3 ShortFirst values = 140625 runs.
  EXPECT_EQ(combinations, 3 * 15625 * 3);
}

// NAME starts at 32767 with length 1, so NameEnd is 32768, one past the 16-bit range.
TEST(NormaliseLayoutTest, ANameEndingOnTheLastColumnLeavesResponses1OnIt) {
  FieldLayout layout{32767, 1, 1, 5, 0, 0, 0};
  const LayoutDerived derived = normaliseLayout(layout, sampleWithLengths(32767, 0));
  EXPECT_EQ(derived.nameEnd, 32768);
  // RESPONSES1 starts at 32767 rather than at NameEnd. Record 3's end then allows it 32768 - 32767
  // = 1 column.
  EXPECT_EQ(layout, (FieldLayout{32767, 1, 32767, 1, 0, 0, 0}));
}

// A record the sample lacks is stood in for by the nearest one of its role:
// the rules then cut RESPONSES1 by record 1 or 2 and RESPONSES2 by record 2.
TEST(NormaliseLayoutTest, MissingRecordsAreStoodInForByTheirRole) {
  // Each case gives the lengths of the records read and the lengths both response fields are cut
  // to.
  struct Case {
    const char* what;
    std::vector<int> lengths;  // of the records read
    int responseLength;        // after the rules
    int response2Length;
  };
  // For example, with lengths 140 and 138, record 2 stands in for record 3: RESPONSES1 gets 139 -
  // 21 = 118. RESPONSES2 would get 139 - 2 = 137 from record 2, but the 200-response total leaves
  // it 200 - 118 = 82.
  const Case cases[] = {
      {"one-record sheets, two records: record 2 for 3 and 4", {140, 138}, 118, 82},
      {"one-record sheets, three records: record 3 for 4", {140, 138, 100}, 80, 99},
      {"two-record sheets, two records: 1 for 3, 2 for 4", {140, 60}, 120, 59},
      {"two-record sheets, three records: 2 for 4", {140, 60, 100}, 80, 59},
      {"four records: each its own", {140, 60, 100, 30}, 80, 29},
  };
  for (const Case& c : cases) {
    std::vector<std::string> records;
    for (const int length : c.lengths) records.emplace_back(static_cast<std::size_t>(length), 'x');
    // Both fields ask for 200, so the cuts show which record stood in for 3 and 4.
    FieldLayout layout{1, 20, 21, 200, 2, 200, 0};
    normaliseLayout(layout, test::sampleOf(records));
    EXPECT_EQ(layout.responseLength, c.responseLength) << c.what;
    EXPECT_EQ(layout.response2Length, c.response2Length) << c.what;
  }
}

}  // namespace
}  // namespace quorvant
