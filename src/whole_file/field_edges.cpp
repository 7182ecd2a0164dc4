#include "whole_file/field_edges.h"

#include <algorithm>
#include <optional>
#include <string>

#include "inference/column_kinds.h"
#include "inference/response_alphabet.h"

namespace quorvant {

namespace {

constexpr double kMostSheets = 0.5;

std::string percent(double share) { return std::to_string(static_cast<int>(share * 100 + 0.5)) + "%"; }

// The share of the records reaching `column` whose character there is one
// of `marks`; nothing when no record reaches it.
std::optional<double> markShare(const ColumnCounts& counts, int column, const std::string& marks) {
  if (column < 1 || counts.reaching(column) == 0) return std::nullopt;
  const long hits = counts.countWhere(
      column, [&](unsigned char c) { return marks.find(static_cast<char>(c)) != std::string::npos; });
  return static_cast<double>(hits) / static_cast<double>(counts.reaching(column));
}

// A response field whose first column holds its marks in few sheets: it
// starts among the names, or in a column of blanks or "*".
void checkResponseStart(std::vector<FieldMisfit>& misfits, const char* field, const ColumnCounts& counts,
                        Int16 start, Int16 length) {
  if (length <= 0) return;
  const std::string marks = responseAlphabet(counts, start.value(), length.value());
  const auto share = markShare(counts, start.value(), marks);
  if (marks.empty() || !share || *share >= kMostSheets) return;
  misfits.push_back({field, "its first column holds answer marks (" + marks + ") in only " + percent(*share) +
                                " of the sheets"});
}

// A response field that ends before the answers do: the column after it is
// a column of answers of the field's own alphabet, varied as answers are.
void checkResponseEnd(std::vector<FieldMisfit>& misfits, const char* field, const ColumnCounts& counts,
                      Int16 start, Int16 length) {
  if (length <= 0) return;
  const std::string marks = responseAlphabet(counts, start.value(), length.value());
  const int after = start.value() + length.value();
  if (marks.empty() || after > counts.width() || !isResponseColumn(counts, after, marks) ||
      !variesLikeAnswers(counts, after, marks)) {
    return;
  }
  misfits.push_back({field, "the column after it, " + std::to_string(after) +
                                ", holds answers too: the field ends before the answers do"});
}

}  // namespace

std::vector<FieldMisfit> fieldEdgeMisfits(const ColumnStatistics& statistics, const FieldLayout& layout) {
  std::vector<FieldMisfit> misfits;
  const bool twoRecords = layoutReadsSecondRecord(layout);
  const ColumnCounts firsts = statistics.sheetFirstRecords(twoRecords);
  if (firsts.records() == 0) return misfits;
  if (layout.nameLength > 0 && layout.responseLength > 0) {
    const std::string marks =
        responseAlphabet(firsts, layout.responseStart.value(), layout.responseLength.value());
    const int last = layout.nameStart.value() + layout.nameLength.value() - 1;
    const auto share = markShare(firsts, last, marks);
    if (!marks.empty() && share && *share >= kMostSheets) {
      // Names are padded with blanks: their last column is mostly blank.
      misfits.push_back({"NAME", "its last column holds answer marks (" + marks + ") in " + percent(*share) +
                                     " of the sheets"});
    }
  }
  checkResponseStart(misfits, "RESPONSES1", firsts, layout.responseStart, layout.responseLength);
  checkResponseEnd(misfits, "RESPONSES1", firsts, layout.responseStart, layout.responseLength);
  if (twoRecords) {
    const ColumnCounts& seconds = statistics.sheetSecondRecords();
    checkResponseStart(misfits, "RESPONSES2", seconds, layout.response2Start, layout.response2Length);
    checkResponseEnd(misfits, "RESPONSES2", seconds, layout.response2Start, layout.response2Length);
  }
  return misfits;
}

std::vector<FieldMisfit> withoutRepeats(std::vector<FieldMisfit> first,
                                        const std::vector<FieldMisfit>& more) {
  const std::size_t named = first.size();
  for (const FieldMisfit& misfit : more) {
    const auto end = first.begin() + static_cast<std::ptrdiff_t>(named);
    if (std::none_of(first.begin(), end, [&](const FieldMisfit& m) { return m.field == misfit.field; })) {
      first.push_back(misfit);
    }
  }
  return first;
}

}  // namespace quorvant
