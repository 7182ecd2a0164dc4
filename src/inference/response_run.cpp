/*
 * Finds the longest run of columns any answer mark could fill, then tries three alphabets over it:
 * the one read from its middle, letters alone and digits alone. For each, longestOf narrows the
 * run to its longest part whose columns hold that alphabet, then trims the ends to columns that
 * vary like answers. The longest result wins, and on a tie the one tried first. findResponseRunOf
 * narrows the same way over all columns, with an alphabet given by the caller.
 */
#include "inference/response_run.h"

#include <algorithm>

#include "inference/column_kinds.h"
#include "inference/response_alphabet.h"

namespace quorvant {

namespace {

std::optional<ColumnRun> trimmed(const ColumnCounts& counts, ColumnRun run, const std::string& alphabet) {
  // The start is trimmed first; when no column varies, the length reaches 0 and nothing is
  // returned.
  while (run.length > 0 && !variesLikeAnswers(counts, run.start, alphabet)) {
    ++run.start;
    --run.length;
  }
  while (run.length > 0 && !variesLikeAnswers(counts, run.end(), alphabet)) --run.length;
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
    // An empty alphabet means that kind of mark is absent, so there is nothing to try.
    if (alphabet.empty()) continue;
    const auto run = longestOf(counts, marked->start, marked->end(), alphabet);
    // The strict > keeps the alphabet tried first on a tie, so the middle's alphabet is preferred.
    if (run && (!best || run->length > best->columns.length)) best = ResponseRun{*run, alphabet};
  }
  return best;
}

std::optional<ColumnRun> findResponseRunOf(const ColumnCounts& counts, const std::string& alphabet) {
  return longestOf(counts, 1, counts.width(), alphabet);
}

}  // namespace quorvant
