// Whether a layout's fields lie where the file's columns say such fields
// lie: a layout made for another file, or shifted by a column, shows here.
#pragma once

#include <string>
#include <vector>

#include "editor/field_layout.h"
#include "inference/column_statistics.h"

namespace quorvant {

struct FieldMisfit {
  std::string field;   // "NAME", "RESPONSES1", "RESPONSES2"
  std::string reason;  // "only 40% of its characters are answer marks, blanks or \"*\""
};

// The fields of `layout` that do not fit the columns, in the order NAME,
// RESPONSES1, RESPONSES2. NAME should be mostly letters where it is not
// blank, a response field mostly answer marks of one alphabet, blanks and
// "*", and every field should lie within most records. A field of length 0
// or less is not looked at; sheets are of two records when RESPONSES2 has a
// length.
std::vector<FieldMisfit> layoutMisfits(const ColumnStatistics& statistics, const FieldLayout& layout);

}  // namespace quorvant
