// A run of neighbouring columns.
#pragma once

#include <optional>

namespace quorvant {

struct ColumnRun {
  int start = 0;  // from 1
  int length = 0;
  int end() const { return start + length - 1; }
  friend bool operator==(const ColumnRun&, const ColumnRun&) = default;
};

// The longest run of columns first..last for which `belongs` holds; the
// first of equally long ones. Nothing when no column belongs.
template <typename Belongs>
std::optional<ColumnRun> longestRun(int first, int last, Belongs belongs) {
  std::optional<ColumnRun> best;
  int start = 0;
  for (int column = first; column <= last + 1; ++column) {
    const bool in = column <= last && belongs(column);
    if (in && start == 0) start = column;
    if (!in && start != 0) {
      if (!best || column - start > best->length) best = ColumnRun{start, column - start};
      start = 0;
    }
  }
  return best;
}

}  // namespace quorvant
