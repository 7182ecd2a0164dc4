// Where the responses lie in one kind of record.
#pragma once

#include <optional>
#include <string>

#include "inference/column_counts.h"
#include "inference/column_run.h"

namespace quorvant {

struct ResponseRun {
  ColumnRun columns;
  std::string alphabet;  // "ABCDE", "12345", ...
};

// RESPONSES1: the longest run of columns that hold answer marks (digits or
// letters A to J, with blanks and "*" anywhere) in most records; its
// alphabet read from the run's middle; within the run, the longest part
// whose columns hold that alphabet, so that a student number, a date or a
// score beside it falls away; trimmed at both ends to columns that vary.
// Where the other kind of mark (letters, digits) gives a longer part, that.
// Nothing when no run is left.
std::optional<ResponseRun> findResponseRun(const ColumnCounts& counts);

// RESPONSES2: the longest run of columns of `alphabet`, trimmed the same
// way: a constant marker and a repeated student number fall away.
std::optional<ColumnRun> findResponseRunOf(const ColumnCounts& counts, const std::string& alphabet);

}  // namespace quorvant
