// Reading the sample set from bytes: ten records at most, each masked, and
// the end test after every record.
#include "sample/sample_records.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "console/console.h"
#include "core/error.h"
#include "core/program_end.h"
#include "sample/byte_source.h"
#include "sample/mask_record.h"
#include "sample/record_source.h"
#include "sample/sample_reader.h"
#include "screen/memory_display.h"
#include "test_support.h"

namespace quorvant {
namespace {

using namespace std::string_literals;

// Some bytes, then either a read failure or an endless run of one byte;
// counts what it hands out.
class ScriptedSource : public ByteSource {
 public:
  ScriptedSource(std::string prefix, int failure, char endless = 0)
      : prefix_(std::move(prefix)), failure_(failure), endless_(endless) {}

  std::size_t read(char* buffer, std::size_t size) override {
    if (taken_ < prefix_.size()) {
      const std::size_t count = std::min(size, prefix_.size() - taken_);
      std::memcpy(buffer, prefix_.data() + taken_, count);
      taken_ += count;
      return count;
    }
    if (failure_ != 0) raiseError(failure_);
    std::memset(buffer, endless_, size);
    taken_ += size;
    return size;
  }
  std::size_t taken() const { return taken_; }

 private:
  std::string prefix_;
  int failure_;
  char endless_;
  std::size_t taken_ = 0;
};

std::string lines(int count) {
  std::string bytes;
  for (int i = 1; i <= count; ++i) bytes += "line " + std::to_string(i) + "\r\n";
  return bytes;
}

class SampleRecordsTest : public ::testing::Test {
 protected:
  SampleSet read(const std::string& bytes, bool isDevice = false) {
    MemorySource source(bytes);
    return readSampleRecords(console, source, isDevice);
  }
  int errorOf(ByteSource& source) {
    return test::errorOf([&] { readSampleRecords(console, source, false); });
  }

  MemoryDisplay display;
  Console console{display};
};

TEST_F(SampleRecordsTest, RecordsNotReadAreEmptyWithLengthZero) {
  const SampleSet sample = read("ab\r\n\r\ncde");
  EXPECT_EQ(sample.record(1), "ab");
  EXPECT_EQ(sample.record(2), "");
  EXPECT_EQ(sample.record(3), "cde");
  EXPECT_EQ(sample.length(3), 3);
  for (int i = 4; i <= kSampleRecords; ++i) {
    EXPECT_EQ(sample.record(i), "") << i;
    EXPECT_EQ(sample.length(i), 0) << i;
  }
}

TEST_F(SampleRecordsTest, AtMostTenRecordsAreRead) {
  for (const int count : {9, 10, 11, 25}) {
    const SampleSet sample = read(lines(count));
    const int filled = std::min(count, kSampleRecords);
    EXPECT_EQ(sample.record(filled), "line " + std::to_string(filled)) << count;
    EXPECT_EQ(sample.length(kSampleRecords), count >= 10 ? 7 : 0) << count;
  }
}

TEST_F(SampleRecordsTest, ReadsNoMoreThanOneBlockBeyondTheTenthRecord) {
  // Ten records, then a stream that never ends a line: reading must stop.
  ScriptedSource source(lines(10) + "x", 0, 'x');
  const SampleSet sample = readSampleRecords(console, source, false);
  EXPECT_EQ(sample.record(10), "line 10");
  EXPECT_LE(source.taken(), lines(10).size() + kReadBlockSize);
}

TEST_F(SampleRecordsTest, TheEndTestIsMadeAfterTheTenthRecordToo) {
  // The end test after record 10 is the only read that reaches the failure.
  ScriptedSource tenThenFault(lines(10), kDeviceIoError);
  EXPECT_EQ(errorOf(tenThenFault), kDeviceIoError);
  ScriptedSource elevenThenFault(lines(11), kDeviceIoError);
  EXPECT_EQ(errorOf(elevenThenFault), 0);
}

TEST_F(SampleRecordsTest, ALineThatNeverEndsRaises5InsteadOfHanging) {
  ScriptedSource zeros("", 0, '\0');
  EXPECT_EQ(errorOf(zeros), kIllegalFunctionCall);
  EXPECT_LE(zeros.taken(), kMaxRawBytesPerRecord + kReadBlockSize);
  ScriptedSource letters("ok\r\n", 0, 'z');
  EXPECT_EQ(errorOf(letters), kIllegalFunctionCall);
}

TEST_F(SampleRecordsTest, AnEmptyFileRaises62) {
  MemorySource empty("");
  EXPECT_EQ(errorOf(empty), kInputPastEndOfFile);
}

TEST_F(SampleRecordsTest, RecordsAreMaskedAndKeepTheirLength) {
  // A PC file: the line feeds stay in the records.
  const SampleSet sample = read("PC\ra\tb\n\rc\0d\rLF\nonly\n"s);
  EXPECT_EQ(sample.record(2), "a\bb\b\bcd");
  EXPECT_EQ(sample.length(2), 7);
  EXPECT_EQ(sample.record(3), "LF\bonly\b");
  EXPECT_EQ(sample.length(3), 8);
  // A text file of this system: its line feeds end the records.
  const SampleSet unix = read("a\tb\nc\n"s);
  EXPECT_EQ(unix.record(1), "a\bb");
  EXPECT_EQ(unix.record(2), "c");
  EXPECT_EQ(unix.length(1), 3);
  // A carriage return among its first line ends makes it a PC file.
  const SampleSet mixed = read("a\tb\nc\rd\r\n"s);
  EXPECT_EQ(mixed.record(1), "a\bb\bc");
  EXPECT_EQ(mixed.record(2), "d");
  EXPECT_EQ(mixed.length(1), 5);
}

TEST_F(SampleRecordsTest, An26InLineFiveOfADiskFileEndsTheSampleThere) {
  const SampleSet sample = read(lines(4) +
                                "fif\x1a"
                                "th\r\n" +
                                lines(3));
  EXPECT_EQ(sample.record(4), "line 4");
  EXPECT_EQ(sample.record(5), "fif");
  EXPECT_EQ(sample.length(5), 3);
  EXPECT_EQ(sample.record(6), "");
}

TEST_F(SampleRecordsTest, An26FromADeviceEndsTheProgramThroughTheMask) {
  display.pressLater("k");
  try {
    read(
        "ok\r\nfif\x1a"
        "th\r\nmore\r\n",
        true);
    ADD_FAILURE() << "the program did not end";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.status, kExitEndOfFileCharacter);
  }
  EXPECT_EQ(display.shown().rowText(1), "End of File Character Detected; quiting");
  EXPECT_EQ(display.presses(), 1);
}

class MaskRecordTest : public SampleRecordsTest {};

TEST_F(MaskRecordTest, TurnsCarriageReturnsLineFeedsAndTabsIntoCode8) {
  std::string record = "\r1\n2\t3\x0b\x0c\x1b\x7f\xff";
  maskRecord(console, record, Int16(10));
  EXPECT_EQ(record, "\b1\b2\b3\x0b\x0c\x1b\x7f\xff");
}

TEST_F(MaskRecordTest, An26ShowsItsMessageWaitsForAKeyAndEndsTheProgram) {
  display.typeAhead({"t"});  // typed ahead: does not end the wait
  display.pressLater("p");
  std::string record = "ab\t\x1a\tcd";
  EXPECT_THROW(maskRecord(console, record, Int16(7)), ProgramEnd);
  EXPECT_EQ(test::screenText(display.shown()), "End of File Character Detected; quiting\n");
  EXPECT_EQ(console.screen().cursorRow(), 2);
  EXPECT_EQ(display.presses(), 1);
  EXPECT_EQ(console.pollKey(), "t");  // the keys are left unread
  EXPECT_EQ(console.pollKey(), "p");
}

// Piped keys that ran out before the message: the same quiet end, no error 62.
TEST_F(MaskRecordTest, An26WithNoKeysLeftEndsTheProgramQuietly) {
  std::string record = "ab\x1a";
  EXPECT_THROW(maskRecord(console, record, Int16(3)), ProgramEnd);
  EXPECT_EQ(test::screenText(display.shown()), "End of File Character Detected; quiting\n");
}

}  // namespace
}  // namespace quorvant
