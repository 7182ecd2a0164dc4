// The sample read without a display is the sample the dialogue reads.
#include "whole_file/quiet_sample.h"

#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "sample/byte_source.h"
#include "sample/sample_records.h"
#include "screen/memory_display.h"
#include "test_support.h"

namespace quorvant {
namespace {

using namespace std::string_literals;

TEST(QuietSample, HoldsTheRecordsAndLengthsTheDialogueReads) {
  const std::string files[] = {
      test::readFileBytes(QUORVANT_EXAMPLES "/two-record.txt"),
      test::readFileBytes(QUORVANT_EXAMPLES "/one-record.txt"),
      test::readFileBytes(QUORVANT_FIXTURES "/sample/lf-line-ends.txt"),
      test::readFileBytes(QUORVANT_FIXTURES "/sample/eof-mark-in-line5.txt"),
      "a\tb\r\nc\0d\r\n\r\n"s,
  };
  for (const std::string& bytes : files) {
    MemoryDisplay display;
    Console console(display);
    // Each reader gets its own MemorySource over the same bytes, so neither sees the other's
    // position.
    MemorySource forDialogue(bytes);
    const SampleSet dialogue = readSampleRecords(console, forDialogue, false);
    MemorySource quiet(bytes);
    const SampleSet sample = readSampleQuietly(quiet, false);
    // Records are numbered from 1 to kSampleRecords.
    for (int i = 1; i <= kSampleRecords; ++i) {
      EXPECT_EQ(sample.length(i), dialogue.length(i)) << i;
      // The quiet record is compared after its tab, LF and CR bytes are replaced with byte 8. The
      // equality therefore holds only if the dialogue's record has byte 8 wherever the quiet one
      // has one of these.
      std::string masked = sample.record(i);
      for (char& c : masked) {
        if (c == '\t' || c == '\n' || c == '\r') c = 8;
      }
      EXPECT_EQ(masked, dialogue.record(i)) << i;
    }
  }
}

}  // namespace
}  // namespace quorvant
