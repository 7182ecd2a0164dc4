// The response set a file's own response fields show, for a check without
// --responses: A-E answers are as clean as digits.
#pragma once

#include "editor/field_layout.h"
#include "inference/column_statistics.h"
#include "whole_file/response_set.h"

namespace quorvant {

// The marks the columns of RESPONSES1 and RESPONSES2 are written in (the
// contiguous range from A, 0 or 1 up to the highest mark commonly seen),
// with blank and "*"; the standard set when they hold no answer marks.
ResponseSet responseSetFromData(const ColumnStatistics& statistics, const FieldLayout& layout);

}  // namespace quorvant
