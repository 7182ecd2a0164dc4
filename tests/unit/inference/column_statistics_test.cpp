// The column counts, the records they are taken from, the alphabet of a run
// of response columns and the test of a layout against the columns.
#include "inference/column_statistics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "inference/column_counts.h"
#include "inference/layout_fit.h"
#include "inference/response_alphabet.h"
#include "sample/byte_source.h"
#include "sample/record_source.h"

namespace quorvant {
namespace {

TEST(ColumnCounts, CountsEachColumnWithShortRecordsAsBlanks) {
  ColumnCounts counts;
  for (const char* record : {"AB1", "A 2*", "C", ""}) counts.add(record);
  EXPECT_EQ(counts.records(), 4);
  EXPECT_EQ(counts.width(), 4);
  EXPECT_EQ(counts.count(1, 'A'), 2);
  EXPECT_EQ(counts.count(1, 'C'), 1);
  EXPECT_EQ(counts.reaching(1), 3);
  EXPECT_EQ(counts.reaching(3), 2);
  EXPECT_EQ(counts.blanks(2), 3);  // one blank, two records ending before
  EXPECT_EQ(counts.blanks(4), 3);
  EXPECT_EQ(counts.symbols(1), 3);  // A, C and the empty record's blank
  EXPECT_EQ(counts.symbols(4), 2);  // "*" and the blank of the shorter ones
  EXPECT_EQ(counts.count(5, 'A'), 0);
  EXPECT_EQ(counts.count(0, 'A'), 0);
  EXPECT_EQ(counts.recordsOfLength(0), 1);
  EXPECT_EQ(counts.recordsOfLength(3), 1);
  EXPECT_EQ(counts.shortestRecord(), 0);
  EXPECT_EQ(counts.longestRecord(), 4);
}

TEST(ColumnCounts, MergeGivesTheCountsOfAllRecords) {
  std::mt19937 random(20);
  ColumnCounts left;
  ColumnCounts right;
  ColumnCounts all;
  for (int i = 0; i < 200; ++i) {
    std::string record(random() % 40, ' ');
    for (char& c : record) c = static_cast<char>(random() % 256);
    (i % 3 ? left : right).add(record);
    all.add(record);
  }
  left.merge(right);
  ASSERT_EQ(left.width(), all.width());
  EXPECT_EQ(left.records(), all.records());
  for (int column = 1; column <= all.width(); ++column) {
    EXPECT_EQ(left.blanks(column), all.blanks(column));
    for (int byte = 0; byte < 256; ++byte) {
      ASSERT_EQ(left.count(column, static_cast<unsigned char>(byte)), all.count(column, byte));
    }
  }
  for (int length = 0; length < 40; ++length)
    EXPECT_EQ(left.recordsOfLength(length), all.recordsOfLength(length));
}

TEST(ColumnCounts, WideRecordsAreCountedUpToTheLimitAndMeasuredWhole) {
  ColumnCounts counts;
  counts.add(std::string(5000, 'x'));
  EXPECT_EQ(counts.width(), kMaxCountedColumns);
  EXPECT_EQ(counts.count(kMaxCountedColumns, 'x'), 1);
  EXPECT_EQ(counts.count(kMaxCountedColumns + 1, 'x'), 0);
  EXPECT_EQ(counts.longestRecord(), 5000);
}

// Every count as a plain table of (column, byte) would hold it.
struct PlainCounts {
  std::vector<std::vector<long>> cells;  // [column - 1][byte]
  void add(const std::string& record) {
    const std::size_t counted = std::min<std::size_t>(record.size(), kMaxCountedColumns);
    if (cells.size() < counted) cells.resize(counted, std::vector<long>(256, 0));
    for (std::size_t i = 0; i < counted; ++i) ++cells[i][static_cast<unsigned char>(record[i])];
  }
};

void expectSameCounts(const ColumnCounts& counts, const PlainCounts& plain, const std::string& when) {
  ASSERT_EQ(counts.width(), static_cast<int>(plain.cells.size())) << when;
  for (int column = 1; column <= counts.width(); ++column) {
    const std::vector<long>& expected = plain.cells[static_cast<std::size_t>(column - 1)];
    std::vector<unsigned char> held;
    long reaching = 0;
    for (int byte = 0; byte < 256; ++byte) {
      ASSERT_EQ(counts.count(column, static_cast<unsigned char>(byte)), expected[byte])
          << when << ", column " << column << ", byte " << byte;
      if (expected[byte] != 0) held.push_back(static_cast<unsigned char>(byte));
      reaching += expected[byte];
    }
    ASSERT_EQ(std::vector<unsigned char>(counts.held(column).begin(), counts.held(column).end()), held)
        << when << ", column " << column;
    ASSERT_EQ(counts.reaching(column), reaching) << when << ", column " << column;
  }
}

// Response-like columns, whose common characters are counted many cells at
// a time, beside name-like ones counted cell by cell: rare bytes (NUL, 255,
// digits: more than a group's compares take in), records of many lengths,
// some past the counted columns, and queries and merges between records.
// The compares of every width count alike.
class ColumnCountsByWidth : public testing::TestWithParam<CompareWidth> {};

TEST_P(ColumnCountsByWidth, CountEveryCellExactlyOverManyRecordsOfManyShapes) {
  std::mt19937 random(31);
  ColumnCounts counts(GetParam());
  ColumnCounts other(GetParam());
  PlainCounts plain;
  PlainCounts all;
  for (int r = 1; r <= 2600; ++r) {
    std::string record;
    for (int column = 0; column < 150; ++column) {
      const unsigned roll = random() % 1000;
      const bool answers = column >= 20;
      record += roll == 0   ? '\0'
                : roll == 1 ? '\xFF'
                : roll < 6  ? static_cast<char>('0' + random() % 10)
                : roll < 30 ? ' '
                : answers   ? "ABCDE"[random() % 5]
                            : static_cast<char>('A' + random() % 26);
    }
    const unsigned shape = random() % 10;
    record.resize(shape == 0 ? random() % 150 : shape == 1 ? 150 + random() % 1200 : 150, 'x');
    (r % 7 == 0 ? other : counts).add(record);
    (r % 7 == 0 ? all : plain).add(record);
    if (r == 100 || r == 1019 || r == 1500) expectSameCounts(counts, plain, "after " + std::to_string(r));
  }
  expectSameCounts(counts, plain, "at the end");
  counts.merge(other);
  for (std::size_t column = 0; column < all.cells.size(); ++column) {
    if (plain.cells.size() <= column) plain.cells.resize(column + 1, std::vector<long>(256, 0));
    for (int byte = 0; byte < 256; ++byte) plain.cells[column][byte] += all.cells[column][byte];
  }
  expectSameCounts(counts, plain, "merged");
  for (int i = 0; i < 300; ++i) counts.add(std::string(40, 'E'));
  for (int i = 0; i < 300; ++i) plain.add(std::string(40, 'E'));
  expectSameCounts(counts, plain, "after more records");
}

// Past a record's end the compares see a byte of their own: where a group's
// common character is NUL, or any other byte, that byte must not be counted
// there. Records end at every place of a group.
TEST_P(ColumnCountsByWidth, CountNoCellPastARecordsEndWhateverItsGroupHolds) {
  for (const char common : {'\0', '\x01', 'A'}) {
    std::mt19937 random(7);
    ColumnCounts counts(GetParam());
    PlainCounts plain;
    for (int r = 0; r < 700; ++r) {
      std::string record(32 + random() % 33, common);
      record[random() % record.size()] = static_cast<char>(random() % 4);
      counts.add(record);
      plain.add(record);
    }
    expectSameCounts(counts, plain, "common byte " + std::to_string(static_cast<int>(common)));
  }
}

INSTANTIATE_TEST_SUITE_P(Widths, ColumnCountsByWidth,
                         testing::Values(CompareWidth::kWidest, CompareWidth::kAtMostSixteen),
                         [](const testing::TestParamInfo<CompareWidth>& width) {
                           return width.param == CompareWidth::kWidest ? "Widest" : "AtMostSixteen";
                         });

TEST(ColumnStatistics, KeepsTheFirstRecordApartAndSplitsTheRestByPlace) {
  std::string data = "first\n";
  for (int i = 2; i <= 9; ++i) data += (i % 2 ? "odd" : "EVEN") + std::string("\n");
  MemorySource memory(data);
  RecordSource source(memory, false);
  const ColumnStatistics statistics = gatherColumnStatistics(source);
  EXPECT_EQ(statistics.records(), 9);
  EXPECT_EQ(statistics.firstRecord(), "first");
  EXPECT_EQ(statistics.odd().records(), 4);
  EXPECT_EQ(statistics.odd().count(1, 'o'), 4);
  EXPECT_EQ(statistics.even().records(), 4);
  EXPECT_EQ(statistics.even().count(1, 'E'), 4);
  EXPECT_EQ(statistics.sheetSecondRecords().count(1, 'E'), 4);
  const ColumnCounts onePerSheet = statistics.sheetFirstRecords(false);
  EXPECT_EQ(onePerSheet.records(), 8);
  EXPECT_EQ(onePerSheet.count(1, 'E') + onePerSheet.count(1, 'o'), 8);
  EXPECT_EQ(statistics.sheetFirstRecords(true).records(), 4);
}

TEST(ColumnStatistics, StopsAtTheEndOfThePrefix) {
  std::string data;
  for (long i = 0; i < kMaxStatisticsRecords + 50; ++i) data += "12\n";
  MemorySource memory(data);
  RecordSource source(memory, false);
  const ColumnStatistics statistics = gatherColumnStatistics(source);
  EXPECT_TRUE(statistics.full());
  EXPECT_EQ(statistics.records(), kMaxStatisticsRecords);
  EXPECT_FALSE(source.atEnd());  // the rest is never read

  ColumnStatistics wide;
  const std::string record(30000, 'x');
  while (!wide.full()) wide.add(record);
  EXPECT_LT(wide.records(), kMaxStatisticsRecords);
  EXPECT_GE(wide.records() * static_cast<long>(record.size()), kMaxStatisticsCharacters);
}

// Columns of answers: the right answer chosen in half the cases, any mark of
// `alphabet` otherwise; now and then an omitted answer or a multiple mark.
ColumnCounts answers(const std::string& alphabet, int columns, int records, unsigned seed,
                     const std::string& prefix = "", const std::string& suffix = "") {
  std::mt19937 random(seed);
  std::string key(columns, ' ');
  for (char& c : key) c = alphabet[random() % alphabet.size()];
  ColumnCounts counts;
  for (int r = 0; r < records; ++r) {
    std::string record = prefix;
    for (int q = 0; q < columns; ++q) {
      const unsigned roll = random() % 100;
      record += roll < 4 ? ' ' : roll < 6 ? '*' : roll < 55 ? key[q] : alphabet[random() % alphabet.size()];
    }
    for (const char c : suffix) record += c == '#' ? static_cast<char>('0' + random() % 10) : c;
    counts.add(record);
  }
  return counts;
}

TEST(ResponseAlphabet, IsTheRangeTheMiddleColumnsAreWrittenIn) {
  struct Case {
    std::string alphabet;
    std::string prefix;  // a neighbouring field at the run's start
  };
  const std::vector<Case> cases = {
      {"ABCDE", ""}, {"12345", ""}, {"0123456789", ""}, {"ABCDEFGHIJ", ""},
      {"ABCD", ""},  {"1234", ""},  {"ABCDE", "99"},    {"12345", "0A"},
  };
  for (const Case& c : cases) {
    const ColumnCounts counts = answers(c.alphabet, 30, 60, 7, c.prefix, "###");
    const int start = static_cast<int>(c.prefix.size()) + 1;
    // The run as found may take in a neighbour's columns at either end.
    EXPECT_EQ(responseAlphabet(counts, start - static_cast<int>(c.prefix.size()), 30 + 3), c.alphabet)
        << c.alphabet << " after \"" << c.prefix << "\"";
    EXPECT_EQ(responseAlphabet(counts, start, 30), c.alphabet);
  }
}

TEST(ResponseAlphabet, AColumnWhoseLastOptionNobodyChoseDoesNotNarrowIt) {
  ColumnCounts counts = answers("ABCDE", 20, 40, 3);
  // The same sheets, but nobody chose E in column 10.
  ColumnCounts withoutE;
  std::mt19937 random(4);
  for (int r = 0; r < 40; ++r) {
    std::string record(20, 'A');
    for (char& c : record) c = "ABCDE"[random() % 5];
    record[9] = "ABCD"[random() % 4];
    withoutE.add(record);
  }
  EXPECT_EQ(responseAlphabet(counts, 1, 20), "ABCDE");
  EXPECT_EQ(responseAlphabet(withoutE, 1, 20), "ABCDE");
}

TEST(ResponseAlphabet, OfOneKindOfMarkBesideALongerNumberOfTheOther) {
  // Twelve columns of a student number before eight of answers A to E: the
  // run's middle holds more digits, the letters' own alphabet is still there.
  std::mt19937 random(6);
  ColumnCounts counts;
  for (int r = 0; r < 50; ++r) {
    std::string record;
    for (int i = 0; i < 12; ++i) record += static_cast<char>('0' + random() % 10);
    for (int q = 0; q < 8; ++q) record += "ABCDE"[random() % 5];
    counts.add(record);
  }
  EXPECT_EQ(responseAlphabet(counts, 1, 20), "0123456789");
  EXPECT_EQ(responseAlphabetOf(counts, 1, 20, MarkKind::kLetters), "ABCDE");
  EXPECT_EQ(responseAlphabetOf(counts, 1, 20, MarkKind::kDigits), "0123456789");
  EXPECT_EQ(responseAlphabetOf(counts, 1, 12, MarkKind::kLetters), "");
}

TEST(ResponseAlphabet, IsEmptyWithoutAnswerMarks) {
  ColumnCounts names;
  for (const char* record : {"SMITH JOHN", "KOWALSKI Y", "     ", "O'NEIL PAT"}) names.add(record);
  EXPECT_EQ(responseAlphabet(names, 1, 10).find_first_of("0123456789"), std::string::npos);
  ColumnCounts blanks;
  for (int i = 0; i < 10; ++i) blanks.add("        *");
  EXPECT_EQ(responseAlphabet(blanks, 1, 9), "");
  EXPECT_EQ(responseCharacters("12345"), "12345 *");
}

// A file of one record per sheet: NAME in 1-10, RESPONSES1 in 12-41.
ColumnStatistics oneRecordFile() {
  std::mt19937 random(11);
  const std::vector<std::string> names = {"SMITH JOHN", "DOE JANE A", "LI WEI    ", "OTIENO M  "};
  ColumnStatistics statistics;
  for (int r = 0; r < 41; ++r) {
    std::string record = names[r % names.size()] + " ";
    for (int q = 0; q < 30; ++q) record += "12345"[random() % 5];
    statistics.add(record);
  }
  return statistics;
}

FieldLayout layoutOf(int nameStart, int nameLength, int responseStart, int responseLength,
                     int response2Start = 0, int response2Length = 0) {
  return {Int16(nameStart),
          Int16(nameLength),
          Int16(responseStart),
          Int16(responseLength),
          Int16(response2Start),
          Int16(response2Length),
          Int16(0)};
}

// Each misfit as "FIELD: reason".
std::vector<std::string> misfitLines(const std::vector<FieldMisfit>& misfits) {
  std::vector<std::string> lines;
  for (const FieldMisfit& misfit : misfits) lines.push_back(misfit.field + ": " + misfit.reason);
  return lines;
}

TEST(LayoutFit, NamesTheFieldsThatDoNotFitTheColumns) {
  const ColumnStatistics statistics = oneRecordFile();
  struct Case {
    FieldLayout layout;
    std::vector<std::string> misfits;  // the start of each line
  };
  const std::vector<Case> cases = {
      {layoutOf(1, 10, 12, 30), {}},
      {layoutOf(1, 8, 12, 20), {}},  // a part of a field fits as well
      {layoutOf(12, 10, 1, 30), {"NAME: only 0% of its characters are letters", "RESPONSES1: only "}},
      {layoutOf(1, 10, 12, 40), {"RESPONSES1: ends at column 51, past the end of most records"}},
      {layoutOf(0, 10, 12, 30), {"NAME: starts before column 1"}},
      {layoutOf(11, 1, 12, 30), {"NAME: blank in every record"}},
      {layoutOf(12, 10, 12, 30), {"NAME: only 0% of its characters are letters"}},
      // Sheets of two records: RESPONSES2 is looked for in records 2, 4, 6...
      {layoutOf(1, 10, 12, 30, 12, 30), {}},
      {layoutOf(1, 10, 12, 30, 1, 10), {"RESPONSES2: "}},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> lines = misfitLines(layoutMisfits(statistics, c.layout));
    ASSERT_EQ(lines.size(), c.misfits.size()) << testing::PrintToString(lines);
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].rfind(c.misfits[i], 0), 0u) << lines[i];
  }
}

}  // namespace
}  // namespace quorvant
