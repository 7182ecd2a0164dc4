/*
 * Builds a response set from the characters the data shows in a layout's response fields. Each
 * field's alphabet comes from its column counts, and the marks of both records are merged. An
 * empty result falls back to the standard set.
 */
#include "whole_file/data_response_set.h"

#include <algorithm>
#include <string>

#include "inference/response_alphabet.h"

namespace quorvant {

namespace {

// The marks of one response field; none for a field of no length.
std::string marksOf(const ColumnCounts& counts, Int16 start, Int16 length) {
  if (length <= 0) return {};
  return responseAlphabet(counts, start.value(), length.value());
}

}  // namespace

ResponseSet responseSetFromData(const ColumnStatistics& statistics, const FieldLayout& layout) {
  const bool twoRecords = layoutReadsSecondRecord(layout);
  std::string marks =
      marksOf(statistics.sheetFirstRecords(twoRecords), layout.responseStart, layout.responseLength);
  if (twoRecords) {
    marks += marksOf(statistics.sheetSecondRecords(), layout.response2Start, layout.response2Length);
  }
  // Sorting and then unique drops the marks both fields share, so "ABC" and "BCD" become "ABCD".
  std::sort(marks.begin(), marks.end());
  marks.erase(std::unique(marks.begin(), marks.end()), marks.end());
  if (marks.empty()) {
    ResponseSet set = ResponseSet::standard();
    set.describe(set.description() + " (the default: the response fields hold no answer marks)");
    return set;
  }
  ResponseSet set = *ResponseSet::fromUtf8(responseCharacters(marks));
  set.describe(marks + ", blank and * (found in the response fields)");
  return set;
}

}  // namespace quorvant
