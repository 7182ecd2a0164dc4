// The example data files, read and estimated as the program does at start.
#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "editor/starting_estimates.h"
#include "error_handling/error_trap.h"
#include "sample/sample_reader.h"
#include "screen/memory_display.h"

namespace quorvant {
namespace {

class ExampleFilesTest : public ::testing::Test {
 protected:
  SampleSet read(const std::string& file) {
    inputFileName = std::string(QUORVANT_EXAMPLES "/") + file;
    return readSampleSet(console, trap, inputFileName);
  }

  MemoryDisplay display;
  Console console{display};
  std::string inputFileName, iniFileName;
  ErrorTrap trap{console, inputFileName, iniFileName};
};

TEST_F(ExampleFilesTest, OneRecordPerSheet) {
  const SampleSet sample = read("one-record.txt");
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
  const FieldLayout expected{11, 21, 32, 125, 2, 75, 2};
  EXPECT_EQ(computeEstimates(sample), expected);
}

}  // namespace
}  // namespace quorvant
