// The example data files, read and estimated as the program does at start.
#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "editor/starting_estimates.h"
#include "error_handling/error_trap.h"
#include "sample/byte_source.h"
#include "sample/sample_reader.h"
#include "sample/sample_records.h"
#include "screen/memory_display.h"
#include "test_support.h"

namespace quorvant {
namespace {

// Each test reads a file from the QUORVANT_EXAMPLES directory through readSampleSet, the same call
// the program makes at start.
class ExampleFilesTest : public ::testing::Test {
 protected:
  SampleSet read(const std::string& file) {
    // The full path is kept in the fixture's inputFileName as well as passed on to readSampleSet.
    inputFileName = std::string(QUORVANT_EXAMPLES "/") + file;
    return readSampleSet(console, trap, inputFileName);
  }

  MemoryDisplay display;
  Console console{display};
  std::string inputFileName, iniFileName;
  // Members are built in the order they are declared, so display and console already exist when
  // trap is given the console.
  ErrorTrap trap{console};
};

TEST_F(ExampleFilesTest, OneRecordPerSheet) {
  const SampleSet sample = read("one-record.txt");
  // Every one of the kSampleRecords records in the one-record file is 80 long.
  for (int i = 1; i <= kSampleRecords; ++i) EXPECT_EQ(sample.length(i), 80) << i;
  const FieldLayout expected{11, 20, 31, 50, 0, 0, 0};
  EXPECT_EQ(computeEstimates(sample), expected);
}

TEST_F(ExampleFilesTest, TwoRecordsPerSheetWithAShortFirstRecord) {
  const SampleSet sample = read("two-record.txt");
  EXPECT_EQ(sample.length(1), 143);
  EXPECT_EQ(sample.length(2), 76);
  EXPECT_EQ(sample.length(3), 145);
  EXPECT_EQ(sample.record(4)[0], '*');
  // The lengths above are 143 for record 1, 76 for record 2 and 145 for record 3. Record 4 starts
  // with '*'. Together they lead to this two-record layout with a ShortFirst of 2.
  const FieldLayout expected{11, 21, 32, 125, 2, 75, 2};
  EXPECT_EQ(computeEstimates(sample), expected);
}

TEST_F(ExampleFilesTest, AUnixCopyReadsAndEstimatesLikeThePcFile) {
  for (const std::string file : {"one-record.txt", "two-record.txt"}) {
    const SampleSet original = read(file);
    std::string bytes = test::readFileBytes(QUORVANT_EXAMPLES "/" + file);
    // Erasing the CR leaves the LF at index at, so the next search starts there and cannot skip a
    // following CRLF.
    for (auto at = bytes.find("\r\n"); at != std::string::npos; at = bytes.find("\r\n", at))
      bytes.erase(at, 1);
    // No lone CR may remain, so the copy has Unix line ends only.
    ASSERT_EQ(bytes.find('\r'), std::string::npos);
    MemorySource unixCopy(bytes);
    const SampleSet unix = readSampleRecords(console, unixCopy, false);
    // The records, their lengths and the estimates made from them must all match those of the CRLF
    // file.
    EXPECT_EQ(unix.records, original.records) << file;
    EXPECT_EQ(unix.lengths, original.lengths) << file;
    EXPECT_EQ(computeEstimates(unix), computeEstimates(original)) << file;
  }
}

}  // namespace
}  // namespace quorvant
