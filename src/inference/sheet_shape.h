// One record per sheet or two, from how the records in odd and in even
// places of the file differ.
#pragma once

#include "inference/column_statistics.h"

namespace quorvant {

// Sheets of two records: the records in odd places (the file's first left
// out, which ShortFirst shortens) and those in even places differ in length
// by 4 or more on average, or in the kind of character (letter, digit,
// blank, other) that fills several columns. On sheets of one record both are
// the same kind of record and differ only by chance.
bool twoRecordsPerSheet(const ColumnStatistics& statistics);

}  // namespace quorvant
