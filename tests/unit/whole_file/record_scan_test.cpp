// The record scan tells a plainly clean record from any other, the same way
// 32 bytes a step as a byte a step; and the row numbers counted on as text.
#include "whole_file/record_scan.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>

#include "sample/byte_source.h"
#include "sample/record_source.h"
#include "whole_file/decimal_counter.h"

namespace quorvant {
namespace {

// The start is the 1-based column and the length counts columns. For example, NAME in columns 3 to
// 8 is field("NAME", 3, 6).
FieldSpan field(const char* label, long start, long length) { return {label, start, length}; }

// A record is clean only if its columns outside the fields hold no control byte or line end, NAME
// is not blank, holds no digit and does not begin with "=", and every response is in the set.
// namePlain turns false for a comma or a byte above 127, which still leave the record clean, and
// for a tab.
TEST(RecordScan, TellsCleanRecordsByTheRoleOfEachColumn) {
  const ResponseSet set = *ResponseSet::fromUtf8("12345 *");
  // Columns 1-2 between fields, NAME 3-8, RESPONSES 9-13.
  const RecordScan scan(13, field("NAME", 3, 6), field("RESPONSES1", 9, 5), set);
  // A scan is used only when usable() is true, which needs a set the scan can test in bulk and
  // fields that lie within the record.
  ASSERT_TRUE(scan.usable());
  struct Case {
    std::string record;
    bool clean;
    bool namePlain;
  };
  const Case cases[] = {
      {"21SMITH 54321", true, true},
      {"21SMITH 5432x", false, true},
      {"21SM1TH 54321", false, true},
      {"21      54321", false, true},
      {"21=MITH 54321", false, true},
      {"2\r"
       "SMITH 54321",
       false, true},
      {"21SM\tTH 54321", false, false},
      {"21S,ITH 54321", true, false},
      {"21S\x82ITH 54321", true, false},
      {"\x01"
       "1SMITH 54321",
       false, true},
  };
  for (const Case& c : cases) {
    // The line-feed padding keeps any bytes read past the 13 columns inside the string. Those
    // bytes lie after the record, so they must not decide cleanness.
    std::string padded = c.record + std::string(32, '\n');  // a scan reads a block of 32
    const auto result = scan.scan(padded.data());
    EXPECT_EQ(result.clean, c.clean) << c.record;
    // namePlain is compared only for clean records; for other records its value is left unchecked.
    if (c.clean) {
      EXPECT_EQ(result.namePlain, c.namePlain) << c.record;
    }
  }
}

// The lengths sit on both sides of 32 and reach past several blocks. NAME starts at column 2 and
// is a third of the length, at most 21 columns, and RESPONSES1 follows it. For length 5, NAME is
// column 2, RESPONSES1 is columns 3 to 4, and column 5 lies in no field.
TEST(RecordScan, BlocksAndBytesAgreeOnRandomRecords) {
  const ResponseSet set = *ResponseSet::fromUtf8("ABCDE *");
  std::mt19937 random(7);
  const std::string palette = std::string("ABCDEFZ *-=,\"09\t\r\n\x1a\x7f\x82 ") + '\0';
  for (const std::size_t length : {5u, 31u, 32u, 33u, 76u, 145u, 300u}) {
    const long nameLength = std::min<long>(21, static_cast<long>(length) / 3);
    const RecordScan scan(length, field("NAME", 2, nameLength),
                          field("RESPONSES1", 2 + nameLength, static_cast<long>(length) - 2 - nameLength),
                          set);
    ASSERT_TRUE(scan.usable());
    for (int trial = 0; trial < 2000; ++trial) {
      // The record is made bytesRead() long, so every byte the block scan touches is defined.
      // Column 1 stays 'A'.
      std::string record(scan.bytesRead(), 'A');
      // A name, and the blanks after it.
      const auto nameEnd = static_cast<std::size_t>(random() % static_cast<unsigned>(nameLength + 1));
      // Index i is 0-based, so indices 1 to nameLength are columns 2 to nameLength+1, the NAME
      // field.
      for (std::size_t i = 1; i <= static_cast<std::size_t>(nameLength); ++i)
        record[i] = i <= nameEnd ? 'N' : ' ';
      // Mostly clean records, with a fault or two in some.
      for (int faults = trial % 3; faults > 0; --faults) {
        // Faults land only within the record's own length, never in the tail beyond it.
        record[random() % length] = palette[random() % palette.size()];
      }
      const auto fast = scan.scan(record.data());
      const auto reference = scan.scanByBytes(record.data());
      ASSERT_EQ(fast.clean, reference.clean) << length << ": " << record;
      ASSERT_EQ(fast.namePlain, reference.namePlain) << length << ": " << record;
      // Both scans must also agree on where the name's text ends, not only on the two flags.
      ASSERT_EQ(fast.nameEnd, reference.nameEnd) << length << ": " << record;
    }
  }
}

// sheetRun gathers consecutive two-record sheets from the reader's read-ahead. A 40-byte record
// carries NAME and RESPONSES1, and a 33-byte record carries only RESPONSES2. The block and byte
// versions must stop at the same sheet and byte count and report the same offsets.
TEST(RecordScan, RunsOfSheetsEndAtTheFirstSheetNotPlainlyCleanEitherWay) {
  const ResponseSet set = *ResponseSet::fromUtf8("12345 *");
  const RecordScan first(40, field("NAME", 3, 15), field("RESPONSES1", 18, 23), set);
  const RecordScan second(33, std::nullopt, field("RESPONSES2", 2, 32), set);
  std::mt19937 random(11);
  const std::string palette = std::string("1234569ZA *=\t\r\n\x1a") + '\0';
  for (const std::string lineEnd : {"\r\n", "\n", "\r"}) {
    for (int trial = 0; trial < 300; ++trial) {
      std::string bytes;
      for (int sheet = 0; sheet < 40; ++sheet) {
        // The first record is "07", a name of 1 to 14 'K's padded with blanks to 15 columns, then
        // 23 responses: 2 + 15 + 23 = 40 bytes, with NAME in columns 3 to 17 and RESPONSES1 in
        // columns 18 to 40.
        std::string one = "07" + std::string(sheet % 14 + 1, 'K') + std::string(14 - sheet % 14, ' ');
        one += std::string(23, static_cast<char>('1' + sheet % 5));
        std::string two = "*" + std::string(32, '3');
        // A fault somewhere in a few sheets, or a record of another length.
        if (random() % 20 == 0) one[random() % one.size()] = palette[random() % palette.size()];
        if (random() % 20 == 0) two[random() % two.size()] = palette[random() % palette.size()];
        // Now and then the second record gets a 34th byte, so it no longer has the length the scan
        // expects.
        if (random() % 40 == 0) two += '4';
        bytes += one + lineEnd + two + lineEnd;
      }
      // A one-byte record comes first, so the sheets begin right after its line end.
      MemorySource memory("0" + lineEnd + bytes);
      RecordSource source(memory, false);
      source.nextLine();  // the first line end chooses the convention
      const std::string_view ahead = source.readAhead();
      // There are 40 sheets to the file, so the 64 slots are never filled.
      std::array<RecordScan::Sheet, 64> fast{};
      std::array<RecordScan::Sheet, 64> reference{};
      const RecordScan::Run run = first.sheetRun(&second, source, ahead, fast);
      const RecordScan::Run byBytes = first.sheetRunByBytes(&second, source, ahead, reference);
      ASSERT_EQ(run.sheets, byBytes.sheets) << bytes;
      ASSERT_EQ(run.bytes, byBytes.bytes) << bytes;
      for (std::size_t i = 0; i < run.sheets; ++i) {
        EXPECT_EQ(fast[i].first, reference[i].first);
        EXPECT_EQ(fast[i].second, reference[i].second);
        EXPECT_EQ(fast[i].nameEnd, reference[i].nameEnd);
        EXPECT_EQ(fast[i].namePlain, reference[i].namePlain);
        // Sheet after sheet, each record of its length and a line end.
        EXPECT_EQ(reference[i].first, i * (73 + 2 * lineEnd.size()));
        EXPECT_EQ(reference[i].second, reference[i].first + 40 + lineEnd.size());
      }
    }
  }
}

// A scan is not usable for the set "ACEGIK", for a record of 4 when RESPONSES1 ends in column 5,
// for NAME running to column 11 past a record of 5, or for a NAME starting at column 0, since
// columns count from 1.
TEST(RecordScan, NotUsableForSetsItCannotTestInBulkOrFieldsPastTheRecord) {
  const FieldSpan responses = field("RESPONSES1", 1, 5);
  const ResponseSet set = *ResponseSet::fromUtf8("ABCDE12345 *");
  EXPECT_FALSE(RecordScan(5, std::nullopt, responses, *ResponseSet::fromUtf8("ACEGIK")).usable());
  EXPECT_TRUE(RecordScan(5, std::nullopt, responses, set).usable());
  EXPECT_FALSE(RecordScan(4, std::nullopt, responses, set).usable());
  EXPECT_FALSE(RecordScan(5, field("NAME", 3, 9), responses, set).usable());
  EXPECT_FALSE(RecordScan(5, field("NAME", 0, 2), responses, set).usable());
}

// The counter is set, then add is called `times` times. Carries ripple through every digit: 99 + 2
// gives "101", 1 plus 2 fifty times gives "101", 999999999 + 1 grows to ten digits, and a step of
// 0 leaves "123".
TEST(DecimalCounter, CountsOnAcrossCarries) {
  const struct {
    long start;
    int step;
    int times;
    const char* text;
  } cases[] = {{0, 1, 1, "1"},    {9, 1, 1, "10"},   {99, 2, 1, "101"},
               {98, 2, 1, "100"}, {1, 2, 50, "101"}, {999999999, 1, 1, "1000000000"},
               {123, 0, 3, "123"}};
  for (const auto& c : cases) {
    DecimalCounter counter;
    counter.set(c.start);
    for (int i = 0; i < c.times; ++i) counter.add(c.step);
    EXPECT_EQ(counter.text(), c.text) << c.start << " + " << c.step << " x " << c.times;
  }
}

}  // namespace
}  // namespace quorvant
