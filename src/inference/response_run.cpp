#include "inference/response_run.h"

#include <algorithm>

#include "inference/column_kinds.h"
#include "inference/response_alphabet.h"

namespace quorvant {

namespace {

// A mark counts towards a column's variety when it is at least this share
// of the column's cells.
constexpr double kVarietyShare = 0.02;

// A column of answers holds several marks; a form letter, a marker or the
// constant digits of a number one or two.
bool varies(const ColumnCounts& counts, int column, const std::string& alphabet) {
  int marks = 0;
  for (const char mark : alphabet) {
    const long n = counts.count(column, static_cast<unsigned char>(mark));
    if (n > 0 && static_cast<double>(n) >= kVarietyShare * static_cast<double>(counts.records())) ++marks;
  }
  return marks >= std::min<int>(3, static_cast<int>(alphabet.size()));
}

std::optional<ColumnRun> trimmed(const ColumnCounts& counts, ColumnRun run, const std::string& alphabet) {
  while (run.length > 0 && !varies(counts, run.start, alphabet)) {
    ++run.start;
    --run.length;
  }
  while (run.length > 0 && !varies(counts, run.end(), alphabet)) --run.length;
  if (run.length == 0) return std::nullopt;
  return run;
}

std::optional<ColumnRun> longestOf(const ColumnCounts& counts, int first, int last,
                                   const std::string& alphabet) {
  const auto run =
      longestRun(first, last, [&](int column) { return isResponseColumn(counts, column, alphabet); });
  if (!run) return std::nullopt;
  return trimmed(counts, *run, alphabet);
}

}  // namespace

std::optional<ResponseRun> findResponseRun(const ColumnCounts& counts) {
  const auto marked =
      longestRun(1, counts.width(), [&](int column) { return isAnyResponseColumn(counts, column); });
  if (!marked) return std::nullopt;
  // The alphabet of the run's middle first; the other kind of mark where
  // its run is longer (answers beside a longer student number and date).
  std::optional<ResponseRun> best;
  const std::string middle = responseAlphabet(counts, marked->start, marked->length);
  for (const std::string& alphabet :
       {middle, responseAlphabetOf(counts, marked->start, marked->length, MarkKind::kLetters),
        responseAlphabetOf(counts, marked->start, marked->length, MarkKind::kDigits)}) {
    if (alphabet.empty()) continue;
    const auto run = longestOf(counts, marked->start, marked->end(), alphabet);
    if (run && (!best || run->length > best->columns.length)) best = ResponseRun{*run, alphabet};
  }
  return best;
}

std::optional<ColumnRun> findResponseRunOf(const ColumnCounts& counts, const std::string& alphabet) {
  return longestOf(counts, 1, counts.width(), alphabet);
}

}  // namespace quorvant
