// Where the fields of a score sheet lie in the records of the data file.
#pragma once

#include "core/int16.h"

namespace quorvant {

// The widest NAME field, and the most responses RESPONSES1 and RESPONSES2
// hold together: the scoring program's limits.
inline constexpr int kMaxNameLength = 21;
inline constexpr int kMaxResponses = 200;

// The furthest column a layout value can name.
inline constexpr int kLastColumn = kInt16Max;

// Columns count from 1. NAME and RESPONSES1 lie in the first record of a
// sheet, RESPONSES2 in the record after it; ShortFirst shifts the file's
// very first record.
struct FieldLayout {
  Int16 nameStart;
  Int16 nameLength;
  Int16 responseStart;
  Int16 responseLength;
  Int16 response2Start;
  Int16 response2Length;
  Int16 shortFirst;

  friend bool operator==(const FieldLayout&, const FieldLayout&) = default;
};

// Whether each sheet has a second record, the one RESPONSES2 lies in: the
// layout gives RESPONSES2 a length.
inline bool layoutReadsSecondRecord(const FieldLayout& layout) { return layout.response2Length > 0; }

// The values that every normalisation derives and the preview reads. Plain
// ints: a column one past a field that ends on column 32767 is 32768.
struct LayoutDerived {
  int nameEnd = 0;        // first column after NAME
  int responseEnd = 0;    // first column after RESPONSES1
  int displayOffset = 0;  // ShortFirst, which the preview applies to the file's first record
};

}  // namespace quorvant
