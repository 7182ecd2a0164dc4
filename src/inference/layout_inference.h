// The layout of a data file found from the columns of its records, as the
// whole-file way into the editor and the modes.
#pragma once

#include <optional>
#include <string>

#include "editor/field_layout.h"
#include "inference/column_statistics.h"

namespace quorvant {

// Fewer records than this tell too little (the dialogue's own sample is 10).
inline constexpr long kMinInferenceRecords = 10;
// RESPONSES1 is a run of at least this many columns.
inline constexpr int kMinResponseColumns = 5;

struct Inference {
  // The layout as found, not bent by the editor's rules; nothing when the
  // inference declined.
  std::optional<FieldLayout> layout;
  std::string declined;  // why not, in one line
  std::string alphabet;  // the answer marks of the responses
};

// Sheet shape, RESPONSES1 with its alphabet, RESPONSES2 (on sheets of two
// records), NAME and ShortFirst, in that order; declines rather than guess.
Inference inferLayout(const ColumnStatistics& statistics);

}  // namespace quorvant
