// The sample reader over bytes in memory: the first byte chooses a disk file
// or a device, the size of the pieces the source hands out, and whether the
// data is repeated until it passes the longest record.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "console/console.h"
#include "core/ascii.h"
#include "core/error.h"
#include "core/program_end.h"
#include "fuzz_support.h"
#include "sample/byte_source.h"
#include "sample/mask_record.h"
#include "sample/record_source.h"
#include "sample/sample_reader.h"
#include "sample/sample_records.h"
#include "screen/memory_display.h"

using namespace quorvant;
using quorvant::fuzz::check;

namespace {

constexpr std::array<std::size_t, 8> kChunks = {1, 2, 3, 7, 64, 511, 4096, 5000};
constexpr std::size_t kStretchedSize = kMaxRecordLength + 4000;

// The masked form of a byte that may reach a record.
char masked(char c) {
  return c == ascii::kTab || c == ascii::kLineFeed || c == ascii::kCarriageReturn ? char{8} : c;
}

bool isForbidden(char c) {
  return c == ascii::kNul || c == ascii::kTab || c == ascii::kLineFeed || c == ascii::kCarriageReturn ||
         c == ascii::kEndOfFileMark;
}

// Every record byte comes from the data, in order: the records joined are a
// subsequence of the masked data.
bool recordsComeFromData(const SampleSet& sample, const std::string& data) {
  std::size_t at = 0;
  for (const std::string& record : sample.records) {
    for (const char c : record) {
      while (at < data.size() && masked(data[at]) != c) ++at;
      if (at == data.size()) return false;
      ++at;
    }
  }
  return true;
}

void checkSample(const SampleSet& sample, const std::string& data) {
  std::size_t total = 0;
  for (int i = 1; i <= kSampleRecords; ++i) {
    const std::string& record = sample.record(i);
    check(sample.length(i).value() == static_cast<int>(record.size()),
          "length differs from the record's size");
    check(record.size() <= kMaxRecordLength, "record longer than the longest record");
    for (const char c : record) check(!isForbidden(c), "record holds byte 0, 9, 10, 13 or 26");
    total += record.size();
  }
  check(total <= data.size(), "records hold more bytes than the data");
  check(recordsComeFromData(sample, data), "record bytes that are not in the data");
}

std::string dataOf(const std::uint8_t* data, std::size_t size, bool stretch) {
  std::string bytes = fuzz::bytesOf(data, size);
  if (stretch && !bytes.empty()) {
    bytes.reserve(2 * kStretchedSize);
    while (bytes.size() < kStretchedSize) bytes += bytes;
  }
  return bytes;
}

// Where the data ends for the reader: at its end, or at a 26 on a disk file.
std::size_t dataEnd(const std::string& data, bool isDevice) {
  return isDevice ? data.size() : std::min(data.find(ascii::kEndOfFileMark), data.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t control = data[0];
  const bool isDevice = (control & 1) != 0;
  const bool stretch = (control & 0x70) == 0x70;  // rarely: long data is slow to read
  // Long data in large pieces only: one-byte pieces of it would slow the
  // run down without reaching anything new.
  const std::size_t chunk = stretch ? kChunks.back() : kChunks[(control >> 1) & 7];
  const std::string bytes = dataOf(data + 1, size - 1, stretch);

  MemoryDisplay display;
  display.pressLater(" ");  // for the key wait of the end-of-file message
  Console console(display);
  MemorySource source(bytes, chunk);
  try {
    checkSample(readSampleRecords(console, source, isDevice), bytes);
  } catch (const Error& error) {
    if (error.number == kInputPastEndOfFile) {
      check(dataEnd(bytes, isDevice) == 0, "error 62 although there was data to read");
    } else {
      check(error.number == kIllegalFunctionCall, "error other than 5 or 62");
      check(dataEnd(bytes, isDevice) > kMaxRecordLength, "error 5 on data shorter than the longest record");
    }
  } catch (const ProgramEnd&) {
    check(isDevice && bytes.find(ascii::kEndOfFileMark) != std::string::npos,
          "program ended without a character 26 read from a device");
    check(display.presses() == 1, "program ended without waiting for a key");
  }
  return 0;
}
