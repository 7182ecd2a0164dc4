#include "sample/sample_records.h"

#include "sample/mask_record.h"
#include "sample/record_source.h"

namespace quorvant {

SampleSet readSampleRecords(Console& console, ByteSource& bytes, bool isDevice) {
  return readSampleRecords(bytes, isDevice, [&console](std::string& record, Int16 length) {
    maskRecord(console, record, length);
  });
}

SampleSet readSampleRecords(ByteSource& bytes, bool isDevice,
                            const std::function<void(std::string& record, Int16 length)>& eachRecord) {
  RecordSource source(bytes, isDevice);
  SampleSet sample;
  for (int i = 1;; ++i) {
    std::string& record = sample.records[static_cast<std::size_t>(i - 1)];
    Int16& length = sample.lengths[static_cast<std::size_t>(i - 1)];
    record = source.readLine();
    length = Int16::from(static_cast<long long>(record.size()));
    sample.recordsRead = i;
    eachRecord(record, length);
    // The end test is made after every record, the tenth included: on a pipe
    // or a device it waits for the next character even after the tenth.
    const bool atEnd = source.atEnd();
    if (i == kSampleRecords || atEnd) {
      return sample;
    }
  }
}

}  // namespace quorvant
