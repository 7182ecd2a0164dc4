// The piece of a record that a field of the layout covers.
#pragma once

#include <string_view>

namespace quorvant {

// At most `count` characters of `record` from `column` on (columns count from
// 1): fewer when the record ends first, none when the count is 0 or less or
// the column lies beyond the record's end. A cut that starts before column 1
// keeps only the part that falls on the record: its characters from column 1
// on, the count reduced by the columns before column 1. Plain ints: columns
// and counts come from sums of 16-bit layout values.
std::string_view cutRecord(std::string_view record, int column, int count);

}  // namespace quorvant
