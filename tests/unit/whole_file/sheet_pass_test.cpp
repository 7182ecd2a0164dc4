// Every sheet of a file checked by a layout: a table of sheets with one fault
// of each kind and the report line each gives.
#include "whole_file/sheet_pass.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "core/error.h"
#include "sample/byte_source.h"
#include "test_support.h"
#include "whole_file/csv_rows.h"

namespace quorvant {
namespace {

using namespace std::string_literals;

// Sheets of two records. The first record: two digits, NAME in columns 3 to
// 8, RESPONSES1 in columns 9 to 13; the second: "*" and RESPONSES2 in columns
// 2 to 5. The file's very first record lacks its first column (ShortFirst 1).
SavedLayout twoRecordLayout() { return {12, 5, FieldLayout{3, 6, 9, 5, 2, 4, 1}}; }
// The same first record, one per sheet, the file's first not shifted.
SavedLayout oneRecordLayout() { return {13, 13, FieldLayout{3, 6, 9, 5, 0, 0, 0}}; }

// Under ShortFirst 1, the file's first record lies a column to the left: NAME "JONES " is in
// columns 2 to 7 and RESPONSES1 in columns 8 to 12, 12 characters in all, as length1 expects.
const std::string kFirstOfFile = "1JONES 12345\r\n";  // column 1 missing
// A regular first record of 13 characters, with NAME "SMITH " in columns 3 to 8 and RESPONSES1
// "54321" in columns 9 to 13.
const std::string kFirst = "21SMITH 54321\r\n";
// A second record of 5 characters: "*" and RESPONSES2 "1234" in columns 2 to 5.
const std::string kSecond = "*1234\r\n";

// What a check writes, and whether it found a problem.
struct Outcome {
  // Everything the CheckReport wrote, problem lines and summary alike, read back from its file.
  std::string report;
  bool problems;
  // The sheet and record counts the pass filled in, which the summary is written from.
  PassCounts counts;
};

// The data reaches the pass in pieces of `chunk` bytes, which cut records
// anywhere, unless read ahead in whole blocks.
Outcome check(const SavedLayout& layout, const std::string& bytes, long maxLines = -1,
              const std::string& responses = "0123456789 *", std::string* csv = nullptr,
              std::size_t chunk = 7, RecordSource::Reading reading = RecordSource::Reading::kOnDemand) {
  // The report goes to a temporary file through its descriptor and is read back only after the
  // inner scope below has ended.
  std::FILE* file = std::tmpfile();
  OutputChannel out(fileno(file), "report");
  Outcome outcome;
  {
    const SheetFields fields(layout);
    // The set is dereferenced unchecked, so every responses string passed in must form a valid
    // set.
    const auto set = ResponseSet::fromUtf8(responses);
    const SheetChecks checks(fields, *set);
    CheckReport report("data.txt", maxLines, out);
    // With the default chunk of 7, each 15-byte record with CR LF reaches the pass cut in the
    // middle.
    MemorySource memory(bytes, chunk);
    RecordSource source(memory, false, reading);
    std::FILE* csvFile = std::tmpfile();
    OutputChannel csvOut(fileno(csvFile), "csv");
    // When csv is null, no CSV channel is handed to the pass, although one is still opened and
    // closed.
    runSheetPass(source, checks, report, csv ? &csvOut : nullptr, outcome.counts);
    csvOut.flush();
    // The summary is written here, after the pass, from the counts the pass filled.
    report.writeSummary(outcome.counts.sheets, outcome.counts.records);
    outcome.problems = report.foundProblems();
    if (csv) {
      // The CSV is read back before its file is closed at the end of the scope.
      std::rewind(csvFile);
      for (int c; (c = std::fgetc(csvFile)) != EOF;) *csv += static_cast<char>(c);
    }
    std::fclose(csvFile);
  }
  std::rewind(file);
  for (int c; (c = std::fgetc(file)) != EOF;) outcome.report += static_cast<char>(c);
  std::fclose(file);
  return outcome;
}

// The report's problem lines, without the summary.
std::vector<std::string> problemLines(const std::string& report) {
  // Problem lines and notices start with "data.txt:" and hold ": sheet ". Summary lines such as
  // "data.txt: 4 sheets ..." do not hold ": sheet ", so they are left out.
  std::vector<std::string> lines;
  std::size_t start = 0;
  // A last piece without a line feed is not taken.
  for (std::size_t end; (end = report.find('\n', start)) != std::string::npos; start = end + 1) {
    const std::string line = report.substr(start, end - start);
    if (line.rfind("data.txt:", 0) == 0 && line.find(": sheet ") != std::string::npos) lines.push_back(line);
  }
  return lines;
}

struct SheetCase {
  const char* fault;
  std::string bytes;  // the whole file
  std::vector<std::string> lines;
  bool problems;
};

TEST(SheetPass, ReportsOneLineForEachFaultWithSheetAndLine) {
  const std::string good = kFirstOfFile + kSecond;
  const std::vector<SheetCase> cases = {
      {"clean", good + kFirst + kSecond, {}, false},
      {"first record too short for RESPONSES1",
       good + "21SMITH 543\r\n" + kSecond,
       {"data.txt:3: sheet 2: record of 11 characters too short for RESPONSES1 (columns 9 to 13)"},
       true},
      {"a record too short for both its fields",
       good + "21\r\n" + kSecond,
       {"data.txt:3: sheet 2: record of 2 characters too short for NAME (columns 3 to 8) and RESPONSES1 "
        "(columns 9 to 13)"},
       true},
      {"second record too short",
       good + kFirst + "*12\r\n",
       {"data.txt:4: sheet 2: record of 3 characters too short for RESPONSES2 (columns 2 to 5)"},
       true},
      {"blank NAME", good + "21      54321\r\n" + kSecond, {"data.txt:3: sheet 2: NAME is blank"}, true},
      {"digits in NAME",
       good + "21SM1TH 54321\r\n" + kSecond,
       {"data.txt:3: sheet 2: NAME holds digits: \"SM1TH \""},
       true},
      {"control characters in NAME, shown as escapes",
       good + "21SM\tT\x1b 54321\r\n" + kSecond,
       {"data.txt:3: sheet 2: NAME holds control characters: \"SM\\x09T\\x1B \""},
       true},
      {"DEL in NAME is a control character too",
       good + "21SMI\x7fH 54321\r\n" + kSecond,
       {"data.txt:3: sheet 2: NAME holds control characters: \"SMI\\x7FH \""},
       true},
      {"a response outside the set",
       good + "21SMITH 5A321\r\n" + kSecond,
       {"data.txt:3: sheet 2: RESPONSES1 holds a character outside the response set: \"A\" in column 10 "
        "(response 2)"},
       true},
      {"responses outside the set in the second record",
       good + kFirst + "*1\x82x4\r\n",
       {"data.txt:4: sheet 2: RESPONSES2 holds 2 characters outside the response set, the first \"é\" in "
        "column 3 (response 2)"},
       true},
      {"longer records: characters pushed in, a problem",
       good + "21SMITH 54321 \r\n*1234   \r\n",
       {"data.txt:3: sheet 2: record of 14 characters where the layout expects 13: characters were pushed "
        "in, "
        "and the fields after them may have moved",
        "data.txt:4: sheet 2: record of 8 characters where the layout expects 5: characters were pushed in, "
        "and "
        "the fields after them may have moved"},
       true},
      {"a NAME a spreadsheet would run",
       good + "21=SUM( 54321\r\n" + kSecond,
       {"data.txt:3: sheet 2: NAME begins with \"=\", which a spreadsheet opening the export runs as a "
        "formula: "
        "\"=SUM( \""},
       true},
      {"a sheet without its second record: told once, the next sheets in step",
       good + kFirst + kFirst + kSecond + kFirst + kSecond,
       {"data.txt:4: sheet 2: the second record is missing; the sheets go on from line 4"},
       true},
      {"an extra second record: told once, passed over",
       good + kSecond + kFirst + kSecond,
       {"data.txt:3: sheet 1: an extra record after the sheet; the sheets go on from line 4"},
       true},
      {"a first record cut short is no second record",
       good + "21SMIT\r\n" + kSecond,
       {"data.txt:3: sheet 2: record of 6 characters too short for NAME (columns 3 to 8) and RESPONSES1 "
        "(columns 9 to 13)"},
       true},
      {"half a sheet at the end",
       good + kFirst + kSecond + kFirst,
       {"data.txt:5: sheet 3: the file ends after the sheet's first record"},
       true},
      {"the file's first record is shifted by ShortFirst",
       "1JON3S 12A45\r\n" + kSecond,
       {"data.txt:1: sheet 1: NAME holds digits: \"JON3S \"",
        "data.txt:1: sheet 1: RESPONSES1 holds a character outside the response set: \"A\" in column 10 "
        "(response 3)"},
       true},
      {"a record longer than the first of the file",
       kFirst + kSecond,
       {"data.txt:1: sheet 1: record of 13 characters where the layout expects 12: characters were pushed "
        "in, "
        "and the fields after them may have moved",
        "data.txt:1: sheet 1: NAME holds digits: \"1SMITH\""},
       true},
  };
  // Every case runs with records cut into 7-byte pieces and no --max.
  for (const auto& c : cases) {
    const Outcome outcome = check(twoRecordLayout(), c.bytes);
    EXPECT_EQ(problemLines(outcome.report), c.lines) << c.fault;
    EXPECT_EQ(outcome.problems, c.problems) << c.fault;
  }
}

// The second sheet has a digit in NAME and an 'A' response, which makes two lines for one sheet.
// The third has a blank NAME and a 6-character second record. A lone kFirst ends the file. That
// gives 5 lines over 4 sheets and 7 records, with 3 sheets having problems.
TEST(SheetPass, SummaryCountsSheetsRecordsAndKindsAndMaxLimitsOnlyTheListing) {
  const std::string bytes =
      kFirstOfFile + kSecond + "21SM1TH 5A321\r\n" + kSecond + "21       4321\r\n" + "*1234 \r\n" + kFirst;
  const std::string summary =
      "data.txt: 4 sheets in 7 records, 3 sheets with problems\n"
      "  records longer than the layout expects: 1\n"
      "  blank NAMEs: 1\n"
      "  NAMEs holding digits: 1\n"
      "  response fields holding characters outside the response set: 1\n"
      "  half sheets at the end of the file: 1\n";
  const Outcome all = check(twoRecordLayout(), bytes);
  EXPECT_EQ(problemLines(all.report).size(), 5u);
  EXPECT_EQ(all.report.substr(all.report.find("data.txt: 4 sheets")), summary);
  for (const long max : {0L, 2L}) {
    const Outcome limited = check(twoRecordLayout(), bytes, max);
    // The limited report must list the first `max` lines of the full report, in the same order.
    const std::vector<std::string> lines = problemLines(all.report);
    EXPECT_EQ(problemLines(limited.report), std::vector<std::string>(lines.begin(), lines.begin() + max));
    EXPECT_EQ(
        limited.report.substr(limited.report.find("data.txt: 4 sheets")),
        summary + "  " + std::to_string(5 - max) + " lines not listed (--max " + std::to_string(max) + ")\n");
    // Problems are found even when --max 0 lists none of them.
    EXPECT_TRUE(limited.problems);
  }
  const Outcome clean = check(oneRecordLayout(), kFirst);
  // A single sheet and record are written in the singular.
  EXPECT_EQ(clean.report, "data.txt: 1 sheet in 1 record, every sheet clean\n");
}

// A record shorter than length1 that still holds every field is reported as a notice. The notice
// still matches problemLines, but foundProblems stays false.
TEST(SheetPass, AShorterRecordThatHoldsEveryFieldIsANotice) {
  SavedLayout layout = oneRecordLayout();
  layout.length1 = 15;
  const Outcome outcome = check(layout, kFirst);
  EXPECT_EQ(problemLines(outcome.report),
            std::vector<std::string>{"data.txt:1: sheet 1: notice: record of 13 characters where the layout "
                                     "expects 15"});
  EXPECT_FALSE(outcome.problems);
}

TEST(SheetPass, RowsStayInStepAroundAMissingRecord) {
  std::string csv;
  check(twoRecordLayout(), kFirstOfFile + kSecond + kFirst + kFirst + kSecond, -1, "0123456789 *", &csv);
  EXPECT_EQ(csv,
            "1,1,JONES,12345,1234\r\n"
            "2,3,SMITH,54321,\r\n"
            "3,4,SMITH,54321,1234\r\n");
}

TEST(SheetPass, OneRecordPerSheetWhenRESPONSES2HasNoLength) {
  for (const int response2Length : {0, -1}) {
    SavedLayout layout = oneRecordLayout();
    layout.layout.response2Length = response2Length;
    const Outcome outcome = check(layout, kFirst + "21JONES 1x345\r\n" + kFirst);
    EXPECT_EQ(outcome.counts.sheets, 3);
    EXPECT_EQ(problemLines(outcome.report),
              std::vector<std::string>{
                  "data.txt:2: sheet 2: RESPONSES1 holds a character outside the response set: "
                  "\"x\" in column 10 (response 2)"});
  }
}

// The whole pass reads a file by the rule of the dialogue's sample: a PC
// file whose first record holds a stray LF keeps it in that record, and
// its sheets stay two records each.
TEST(SheetPass, AStrayLineFeedInAPcFileDoesNotPartItsRecord) {
  // The file uses CR LF, and "1JONES\n12345" stays one record. That makes 4 records and 2 sheets,
  // where a split at the LF would have made 5 records.
  const Outcome outcome = check(twoRecordLayout(), "1JONES\n12345\r\n" + kSecond + kFirst + kSecond);
  EXPECT_EQ(outcome.counts.records, 4);
  EXPECT_EQ(outcome.counts.sheets, 2);
}

TEST(SheetPass, AnotherResponseSet) {
  const std::string bytes = "21SMITH ABCDE\r\n21SMITH a-C*E\r\n";
  // Under the set "ABCDE-", both the lowercase "a" and the "*" lie outside it, while "-" lies
  // inside, which makes 2 characters, the first in column 9.
  const Outcome outcome = check(oneRecordLayout(), bytes, -1, "ABCDE-");
  EXPECT_EQ(
      problemLines(outcome.report),
      std::vector<std::string>{"data.txt:2: sheet 2: RESPONSES1 holds 2 characters outside the response set, "
                               "the first \"a\" in column 9 (response 1)"});
}

TEST(SheetPass, WritesARowForEverySheetHalfSheetsIncluded) {
  std::string csv;
  check(twoRecordLayout(), kFirstOfFile + kSecond + "21S,\"TH 54 21\r\n*1\t3\xdb\r\n" + kFirst, -1,
        "0123456789 *", &csv);
  EXPECT_EQ(csv,
            "1,1,JONES,12345,1234\r\n"
            "2,3,\"S,\"\"TH\",54 21,1○3█\r\n"
            "3,5,SMITH,54321,\r\n");
}

TEST(SheetPass, ARecordPastItsBoundsStopsThePassAfterTheSheetsBeforeIt) {
  const std::string bytes =
      kFirstOfFile + kSecond + kFirst + std::string(kMaxRecordLength + 1, '1') + "\r\n" + kFirst;
  PassCounts counts;
  // errorOf runs the pass and gives the error code it stopped with.
  const int error = test::errorOf([&] {
    const SavedLayout layout = twoRecordLayout();
    const SheetFields fields(layout);
    const ResponseSet responses = ResponseSet::standard();
    const SheetChecks checks(fields, responses);
    // The report goes to descriptor -1 with --max 0, since only the stop and the counts are
    // compared.
    OutputChannel out(-1, "nowhere");
    CheckReport report("data.txt", 0, out);
    MemorySource memory(bytes);
    RecordSource source(memory, false);
    runSheetPass(source, checks, report, nullptr, counts);
  });
  EXPECT_EQ(error, kIllegalFunctionCall);
  EXPECT_EQ(counts.records, 3);
  EXPECT_EQ(counts.sheets, 2);
}

// Runs of clean sheets are taken in bulk when whole records lie in the
// reader's block, and record by record when the data comes a byte at a
// time. Whatever the faults, both must report and write exactly the same.
struct BulkCase {
  const char* shape;
  SavedLayout layout;
  // When `second` is empty, the layout has one record to a sheet.
  std::string firstOfFile, first, second;  // clean records, without line ends
  std::string responses;
};

// A record with a few bytes changed, deleted or put in, from those the
// checks and the line rules look at.
std::string damaged(std::string record, std::mt19937& random) {
  // The damage bytes include those the checks and line rules look at: digits, response letters,
  // blank and "*", line ends, tab, DEL, a byte above 127, quote, comma, formula starters,
  // lowercase and NUL.
  static const std::string kBytes = "0123456789ABCDE *\r\n\t\x7f\x82\",=+-@aZ"s + '\0';
  // pick returns a uniform index from 0 to size-1, so size must be at least 1. The callers pass a
  // non-empty record, size+1, or a non-empty byte table.
  const auto pick = [&](std::size_t size) {
    return std::uniform_int_distribution<std::size_t>(0, size - 1)(random);
  };
  // There are 1 to 3 changes. pick(4) chooses delete for 0, insert for 1, and replace for 2 or 3,
  // so a replacement is twice as likely as either of the others.
  const std::size_t changes = 1 + pick(3);
  // Deletions may empty the record, which ends the changes early.
  for (std::size_t i = 0; i < changes && !record.empty(); ++i) {
    const char byte = kBytes[pick(kBytes.size())];
    switch (pick(4)) {
      case 0:
        record.erase(pick(record.size()), 1);
        break;
      case 1:
        // The insert position runs up to the record's size, so a byte may also be added at the
        // end.
        record.insert(record.begin() + static_cast<long>(pick(record.size() + 1)), byte);
        break;
      default:
        record[pick(record.size())] = byte;
        break;
    }
  }
  return record;
}

// The file starts with the file's first record and, for two-record sheets, a second. Then come 400
// sheets, each record damaged with chance 0.15 and a second record left out with chance 0.03.
std::string sheetsWithFaults(const BulkCase& shape, const std::string& lineEnd, std::mt19937& random) {
  const bool twoRecords = !shape.second.empty();
  std::string bytes = shape.firstOfFile + lineEnd + (twoRecords ? shape.second + lineEnd : "");
  std::bernoulli_distribution fault(0.15);
  std::bernoulli_distribution lost(0.03);
  for (int sheet = 0; sheet < 400; ++sheet) {
    bytes += (fault(random) ? damaged(shape.first, random) : shape.first) + lineEnd;
    if (twoRecords && !lost(random))
      bytes += (fault(random) ? damaged(shape.second, random) : shape.second) + lineEnd;
  }
  // The end-of-file mark ends the data of a file on disk.
  return bytes + shape.first + "\x1a" + lineEnd + shape.first + lineEnd;
}

// The summary of a report, from its first line that names no sheet.
std::string summaryOf(const std::string& report) {
  // Lines are skipped while ": sheet " appears before the next line feed. The summary starts at
  // the first line without it.
  std::size_t start = 0;
  while (start < report.size() && report.find(": sheet ", start) < report.find('\n', start)) {
    start = report.find('\n', start) + 1;
  }
  return report.substr(start);
}

// The same faulty file is checked three times. Each time the reports must be identical and the CSV
// byte for byte the same: once read a byte at a time, once in 1 MiB pieces on demand, and once in
// 1 MiB pieces read ahead. The shapes cover short records, one record a sheet, records where the
// file's first is two columns shorter (ShortFirst 2), letter responses, and a comma inside the
// responses.
TEST(SheetPass, CleanSheetsTakenInBulkChangeNothingThatIsReportedOrWritten) {
  const std::string name = "ABERNATHY MARIA L    ";
  const std::string responses(114, '3');
  const std::vector<BulkCase> shapes = {
      {"short records", twoRecordLayout(), "1JONES 12345", "21SMITH 54321", "*1234", "0123456789 *"},
      {"one record a sheet", oneRecordLayout(), "21JONES 12345", "21SMITH 54321", "", "0123456789 *"},
      {"records of the example's size",
       {143, 76, FieldLayout{11, 21, 32, 114, 2, 75, 2}},
       "2117300 " + name + responses + "12345678901",
       "402117300 " + name + responses + "12345678901",
       "*" + std::string(75, '4'),
       "12345 *"},
      {"letters",
       {143, 76, FieldLayout{11, 21, 32, 114, 2, 75, 2}},
       "2117300 " + name + std::string(114, 'C') + "12345678901",
       "402117300 " + name + std::string(114, 'B') + "12345678901",
       "*" + std::string(75, 'E'),
       "ABCDE *"},
      {"a comma among the responses, quoted in the rows",
       {143, 76, FieldLayout{11, 21, 32, 114, 2, 75, 2}},
       "2117300 " + name + std::string(57, 'C') + std::string(57, ',') + "12345678901",
       "402117300 " + name + std::string(57, ',') + std::string(57, 'B') + "12345678901",
       "*" + std::string(75, 'E'),
       "ABCDE ,*"},
  };
  // The seed is fixed so each run damages the same bytes. The one generator serves every shape and
  // line end, so each file differs.
  std::mt19937 random(20261213);
  for (const BulkCase& shape : shapes) {
    for (const std::string lineEnd : {"\r\n", "\n", "\r"}) {
      SCOPED_TRACE(std::string(shape.shape) + (lineEnd == "\n"   ? ", LF"
                                               : lineEnd == "\r" ? ", CR"
                                                                 : ", CR LF"));
      const std::string bytes = sheetsWithFaults(shape, lineEnd, random);
      std::string byRecord;
      std::string inBulk;
      std::string readAhead;
      // The byte-at-a-time reading is the reference that the bulk readings are compared against.
      const Outcome expected = check(shape.layout, bytes, -1, shape.responses, &byRecord, 1);
      const Outcome bulk = check(shape.layout, bytes, -1, shape.responses, &inBulk, 1 << 20);
      const Outcome ahead =
          check(shape.layout, bytes, -1, shape.responses, &readAhead, 1 << 20, RecordSource::Reading::kAhead);
      // At least 300 sheets must come out of the 400, so the comparison covers many runs of clean
      // sheets between faults.
      ASSERT_GT(expected.counts.sheets, 300);
      EXPECT_EQ(bulk.report, expected.report);
      EXPECT_EQ(inBulk, byRecord);
      EXPECT_EQ(readAhead, byRecord);
      EXPECT_EQ(ahead.report, expected.report);
      // Past --max the problems are counted by their kinds alone, to the
      // same counts as when every one is told.
      const std::size_t told = problemLines(expected.report).size();
      // With --max 0 and 7, the summary must match the full one plus the count of lines left out,
      // told - max.
      for (const long max : {0L, 7L}) {
        const Outcome limited = check(shape.layout, bytes, max, shape.responses, nullptr, 1 << 20);
        EXPECT_EQ(summaryOf(limited.report), summaryOf(expected.report) + "  " + std::to_string(told - max) +
                                                 " lines not listed (--max " + std::to_string(max) + ")\n");
      }
    }
  }
}

}  // namespace
}  // namespace quorvant
