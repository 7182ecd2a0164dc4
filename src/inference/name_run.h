// Where the student's name lies in the first records of the sheets.
#pragma once

#include <optional>

#include "inference/column_counts.h"
#include "inference/column_run.h"

namespace quorvant {

// NAME: among the columns before `before`, the run of letter, blank and
// punctuation columns that holds the most letters. A column of only one or
// two characters where most records have one (a form letter, the sex)
// divides runs. The name starts at the run's first column that is mostly
// not blank and takes the run's blank columns after the longest name too, so
// that a longer name in a later file still fits; at most 21 long, the
// scoring program's limit. Nothing when no run holds a letter.
std::optional<ColumnRun> findNameRun(const ColumnCounts& counts, int before);

}  // namespace quorvant
