// ShortFirst: how far left the fields of the file's first record lie.
#pragma once

#include <string>

#include "inference/column_counts.h"

namespace quorvant {

// The shifts tried, either way.
inline constexpr int kMaxFirstRecordShift = 10;

// The shift s under which the first record best fits the other first
// records: its character at column c - s is, on average over the columns
// compared, the most common at column c among them. Of equally good shifts,
// the one nearest 0.
int firstRecordShift(const std::string& firstRecord, const ColumnCounts& firsts);

}  // namespace quorvant
