#include "inference/name_run.h"

#include <algorithm>

#include "editor/field_layout.h"
#include "inference/character_classes.h"
#include "inference/column_kinds.h"

namespace quorvant {

namespace {

// A column of one or two characters divides names when at least this share
// of the records fill it: a column few names reach has few characters too.
constexpr double kFilledDivider = 0.3;
// A name starts where most records hold a character.
constexpr double kFilledStart = 0.5;

double filledShare(const ColumnCounts& counts, int column) { return 1.0 - counts.blankShare(column); }

// A form letter or the sex: one or two letters or digits fill the column. A
// column of only "." or "," is where many names of one length end.
bool dividesNames(const ColumnCounts& counts, int column) {
  const long punctuation = counts.countWhere(column, isNamePunctuation);
  return punctuation == 0 && nonBlankSymbols(counts, column) <= 2 &&
         filledShare(counts, column) >= kFilledDivider;
}

// Every run of name columns between dividers, with its letters.
struct NameRun {
  ColumnRun columns;
  long letters = 0;
};

std::optional<NameRun> richestRun(const ColumnCounts& counts, int last) {
  std::optional<NameRun> best;
  NameRun current;
  for (int column = 1; column <= last + 1; ++column) {
    const bool in = column <= last && isNameColumn(counts, column) && !dividesNames(counts, column);
    if (in) {
      if (current.columns.length == 0) current.columns.start = column;
      ++current.columns.length;
      current.letters += counts.countWhere(column, isLetter);
      continue;
    }
    if (current.letters > 0 && (!best || current.letters > best->letters)) best = current;
    current = NameRun{};
  }
  return best;
}

}  // namespace

std::optional<ColumnRun> findNameRun(const ColumnCounts& counts, int before) {
  const auto run = richestRun(counts, std::min(before - 1, counts.width()));
  if (!run) return std::nullopt;
  int start = run->columns.start;
  while (start < run->columns.end() && filledShare(counts, start) < kFilledStart) ++start;
  return ColumnRun{start, std::min(run->columns.end() - start + 1, kMaxNameLength)};
}

}  // namespace quorvant
