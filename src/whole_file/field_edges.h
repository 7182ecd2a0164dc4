// The edges of a layout's fields against the file's columns: a NAME that
// runs into the answers, a response field that starts among the names. A
// layout one column off passes the checks of each field as a whole (a name
// with one answer letter is still mostly letters), but not these.
#pragma once

#include <vector>

#include "editor/field_layout.h"
#include "inference/column_statistics.h"
#include "inference/layout_fit.h"

namespace quorvant {

// The fields whose edge columns say they are misplaced: NAME when its last
// column holds answer marks in most sheets, a response field when its first
// column holds answer marks in few.
std::vector<FieldMisfit> fieldEdgeMisfits(const ColumnStatistics& statistics, const FieldLayout& layout);

// `first`, then those of `more` whose field `first` does not name.
std::vector<FieldMisfit> withoutRepeats(std::vector<FieldMisfit> first, const std::vector<FieldMisfit>& more);

}  // namespace quorvant
