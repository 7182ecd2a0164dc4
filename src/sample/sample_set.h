// The first records of the sample data file, masked, with their lengths.
#pragma once

#include <array>
#include <string>

#include "core/int16.h"

namespace quorvant {

inline constexpr int kSampleRecords = 10;

struct SampleSet {
  // Records 1 to 10; a record that was not read is empty with length 0.
  std::array<std::string, kSampleRecords> records;
  std::array<Int16, kSampleRecords> lengths;
  // How many records the file gave: an empty record read from the file
  // counts, one the file did not hold does not.
  int recordsRead = 0;

  const std::string& record(int i) const { return records[static_cast<std::size_t>(i - 1)]; }
  Int16 length(int i) const { return lengths[static_cast<std::size_t>(i - 1)]; }
};

}  // namespace quorvant
