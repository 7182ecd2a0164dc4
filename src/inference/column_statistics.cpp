#include "inference/column_statistics.h"

#include <array>

#include "sample/byte_scan.h"

namespace quorvant {

inline ColumnCounts* ColumnStatistics::enter(std::string_view record) {
  ++records_;
  characters_ += static_cast<long>(record.size());
  if (records_ % 2 == 0) {
    if (records_ == 2) secondLength_ = static_cast<long>(record.size());
    return &even_;
  }
  if (records_ == 1) {
    keepFirst(record);
    return nullptr;
  }
  return &odd_;
}

void ColumnStatistics::add(std::string_view record) {
  if (full()) return;
  if (ColumnCounts* counts = enter(record)) counts->add(record);
}

std::size_t ColumnStatistics::add(std::span<const std::string_view> records) {
  std::size_t odds = 0;
  std::size_t evens = 0;
  std::size_t taken = 0;
  for (; taken < records.size() && taken < kMaxBatchRecords && !full(); ++taken) {
    const std::string_view record = records[taken];
    ColumnCounts* counts = enter(record);
    if (counts == &odd_) oddBatch_[odds++] = record;
    if (counts == &even_) evenBatch_[evens++] = record;
  }
  odd_.add(std::span<const std::string_view>(oddBatch_.data(), odds));
  even_.add(std::span<const std::string_view>(evenBatch_.data(), evens));
  return taken;
}

void ColumnStatistics::keepFirst(std::string_view record) { first_.assign(record); }

ColumnCounts ColumnStatistics::sheetFirstRecords(bool twoRecordSheets) const {
  ColumnCounts firsts = odd_;
  if (!twoRecordSheets) firsts.merge(even_);
  return firsts;
}

namespace {

// The whole lines that wait in the reader's block, taken a batch at a time
// without a call to the reader each: up to the first line that a rule other
// than its line end acts on (a NUL, a CR or LF of the other convention, the
// end-of-file mark), that is too long, or whose line end is not all read.
// Returns how many were taken; the reader takes the line after them.
long takeWaitingLines(RecordSource& source, ColumnStatistics& statistics) {
  const std::string_view ahead = source.readAhead();
  std::array<std::string_view, kMaxBatchRecords> lines;
  std::size_t next = 0;
  long taken = 0;
  for (;;) {
    std::size_t found = 0;
    std::size_t end = next;
    while (found < lines.size()) {
      const char* const rule = findRuleByte(ahead.data() + end, ahead.data() + ahead.size());
      const auto at = static_cast<std::size_t>(rule - ahead.data());
      const std::size_t lineEnd = source.lineEndAt(ahead, at);
      if (lineEnd == 0 || at - end > kMaxRecordLength) break;
      lines[found++] = {ahead.data() + end, at - end};
      end = at + lineEnd;
    }
    const std::size_t added = statistics.add(std::span<const std::string_view>(lines.data(), found));
    taken += static_cast<long>(added);
    // Past the prefix's end, the lines found after it are left to the reader.
    next = added < found ? static_cast<std::size_t>(lines[added].data() - ahead.data()) : end;
    if (added < lines.size()) break;
  }
  source.skip(next);
  return taken;
}

}  // namespace

ColumnStatistics gatherColumnStatistics(RecordSource& source) {
  ColumnStatistics statistics;
  while (!statistics.full() && !source.atEnd()) {
    if (takeWaitingLines(source, statistics) == 0) statistics.add(source.nextLine());
  }
  return statistics;
}

}  // namespace quorvant
