// The column statistics of a data file's first records, gathered before the
// pass over every record, and the file ready to be read from its start.
#pragma once

#include <string>

#include "inference/column_statistics.h"
#include "sample/byte_source.h"
#include "sample/record_source.h"
#include "sample/sample_file.h"

namespace quorvant {

class DataPrefix : public ByteSource {
 public:
  // Reads the prefix of `file` (its first kStatisticsRecords records at
  // most): a file on disk is read again from its start
  // afterwards; the first bytes of a pipe or a device (at most
  // kKeptPrefixBytes, ending at a line end) are kept and handed out again.
  explicit DataPrefix(SampleFile& file);

  static constexpr std::size_t kKeptPrefixBytes = 1 << 20;
  // 2,000 sheets tell the response set and the fit of a layout well; more
  // would cost a file of long records a second reading of its first tens
  // of MiB.
  static constexpr long kStatisticsRecords = 4000;

  const ColumnStatistics& statistics() const { return statistics_; }

  // Every byte of the file from its start.
  std::size_t read(char* buffer, std::size_t size) override;

 private:
  void keepPrefix();
  void gather(RecordSource& records);

  SampleFile& file_;
  ColumnStatistics statistics_;
  std::string kept_;
  std::size_t handedOut_ = 0;
};

}  // namespace quorvant
