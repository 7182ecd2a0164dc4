#include "inference/column_statistics.h"

namespace quorvant {

void ColumnStatistics::add(std::string_view record) {
  if (full()) return;
  ++records_;
  characters_ += static_cast<long>(record.size());
  if (records_ == 1) {
    first_.assign(record);
  } else if (records_ % 2 == 0) {
    if (records_ == 2) secondLength_ = static_cast<long>(record.size());
    even_.add(record);
  } else {
    odd_.add(record);
  }
}

ColumnCounts ColumnStatistics::sheetFirstRecords(bool twoRecordSheets) const {
  ColumnCounts firsts = odd_;
  if (!twoRecordSheets) firsts.merge(even_);
  return firsts;
}

ColumnStatistics gatherColumnStatistics(RecordSource& source) {
  ColumnStatistics statistics;
  while (!statistics.full() && !source.atEnd()) statistics.add(source.nextLine());
  return statistics;
}

}  // namespace quorvant
