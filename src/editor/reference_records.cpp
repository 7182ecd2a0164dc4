/*
 * Calls sheets two-record by how far records 1 and 2 differ in length, then steps a record number
 * back by that shape until the sample holds it.
 */
#include "editor/reference_records.h"

#include <cstdlib>

namespace quorvant {

namespace {

constexpr int kMaxOneRecordDifference = 3;

}  // namespace

bool lengthsSuggestTwoRecordSheets(const SampleSet& sample) {
  return std::abs(sample.length(2).value() - sample.length(1).value()) > kMaxOneRecordDifference;
}

int referenceRecord(const SampleSet& sample, int record) {
  const int step = lengthsSuggestTwoRecordSheets(sample) ? 2 : 1;
  while (record > sample.recordsRead && record > step) record -= step;
  return record;
}

}  // namespace quorvant
