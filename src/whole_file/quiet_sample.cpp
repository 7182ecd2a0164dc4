/*
 * Reads up to the sample's record count of lines, without a display, keeping each record and its
 * length. It stops after storing the line that reaches the end.
 */
#include "whole_file/quiet_sample.h"

#include "sample/record_source.h"

namespace quorvant {

SampleSet readSampleQuietly(ByteSource& bytes, bool isDevice) {
  RecordSource source(bytes, isDevice);
  SampleSet sample;
  for (std::size_t i = 0; i < sample.records.size(); ++i) {
    sample.records[i] = source.readLine();
    sample.lengths[i] = Int16::from(static_cast<long long>(sample.records[i].size()));
    if (source.atEnd()) break;
  }
  return sample;
}

}  // namespace quorvant
