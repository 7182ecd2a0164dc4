#include "inference/column_statistics.h"

#include "sample/byte_scan.h"

namespace quorvant {

void ColumnStatistics::add(std::string_view record) {
  if (full()) return;
  ++records_;
  characters_ += static_cast<long>(record.size());
  if (records_ % 2 == 0) {
    if (records_ == 2) secondLength_ = static_cast<long>(record.size());
    even_.add(record);
  } else if (records_ == 1) {
    keepFirst(record);
  } else {
    odd_.add(record);
  }
}

void ColumnStatistics::keepFirst(std::string_view record) { first_.assign(record); }

ColumnCounts ColumnStatistics::sheetFirstRecords(bool twoRecordSheets) const {
  ColumnCounts firsts = odd_;
  if (!twoRecordSheets) firsts.merge(even_);
  return firsts;
}

namespace {

// The whole lines that wait in the reader's block, taken without a call to
// the reader each: up to the first line that a rule other than its line end
// acts on (a NUL, a CR or LF of the other convention, the end-of-file
// mark), that is too long, or whose line end is not all read. Returns how
// many were taken; the reader takes the line after them.
long takeWaitingLines(RecordSource& source, ColumnStatistics& statistics) {
  const std::string_view ahead = source.readAhead();
  std::size_t next = 0;
  long taken = 0;
  while (!statistics.full()) {
    const char* const end = findRuleByte(ahead.data() + next, ahead.data() + ahead.size());
    const auto at = static_cast<std::size_t>(end - ahead.data());
    const std::size_t lineEnd = source.lineEndAt(ahead, at);
    if (lineEnd == 0 || at - next > kMaxRecordLength) break;
    statistics.add({ahead.data() + next, at - next});
    next = at + lineEnd;
    ++taken;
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
