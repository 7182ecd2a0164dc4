// The column counts of a data file's records by their place in the file,
// over a bounded prefix: enough to tell the layout, cheap on any file.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "inference/column_counts.h"
#include "sample/record_source.h"

namespace quorvant {

// The prefix the statistics look at: the first 20,000 records (10,000 sheets
// of two records), and no more records once 64 MiB of characters are in.
inline constexpr long kMaxStatisticsRecords = 20000;
inline constexpr long kMaxStatisticsCharacters = 64L << 20;
// Odd and even records merged stay within what one set of counts holds.
static_assert(kMaxStatisticsRecords <= kMaxCountedRecords);
// Records counted together: the bytes of a batch stay in the processor's
// caches while each group of columns is counted over all of them.
inline constexpr std::size_t kMaxBatchRecords = 128;

class ColumnStatistics {
 public:
  // Takes the file's records in order; past the prefix, nothing is counted.
  void add(std::string_view record);
  // The same for several records at once (cheaper), at most
  // kMaxBatchRecords of them: returns how many were taken, none past the
  // prefix's end.
  std::size_t add(std::span<const std::string_view> records);
  // Whether the prefix is full: further records would not be counted.
  bool full() const { return records_ >= kMaxStatisticsRecords || characters_ >= kMaxStatisticsCharacters; }

  long records() const { return records_; }
  // The file's first record, as it is: ShortFirst shortens it, so it stays
  // out of the counts.
  const std::string& firstRecord() const { return first_; }
  // The length of the file's second record; 0 when there is none.
  long secondRecordLength() const { return secondLength_; }
  // Records 3, 5, 7, ... and records 2, 4, 6, ...
  const ColumnCounts& odd() const { return odd_; }
  const ColumnCounts& even() const { return even_; }

  // The first records of the sheets, the file's first left out: every odd
  // record on sheets of two records, every record but the first on sheets
  // of one.
  ColumnCounts sheetFirstRecords(bool twoRecordSheets) const;
  // The second records of sheets of two records.
  const ColumnCounts& sheetSecondRecords() const { return even_; }

 private:
  // Out of line: the string's copy would burden every record's call.
  [[gnu::noinline]] void keepFirst(std::string_view record);
  // Counts the record in the prefix; the counts its columns go to (none for
  // the file's first record).
  ColumnCounts* enter(std::string_view record);

  long records_ = 0;
  long characters_ = 0;
  std::string first_;
  long secondLength_ = 0;
  ColumnCounts odd_;
  ColumnCounts even_;
  // The records of a batch in odd and even places; kept here, so that they
  // are not made anew for each batch.
  std::array<std::string_view, kMaxBatchRecords> oddBatch_;
  std::array<std::string_view, kMaxBatchRecords> evenBatch_;
};

// The statistics of the records `source` gives, up to the prefix's end or
// the data's. The reader's errors pass on (5 for a record past its bounds).
ColumnStatistics gatherColumnStatistics(RecordSource& source);

}  // namespace quorvant
