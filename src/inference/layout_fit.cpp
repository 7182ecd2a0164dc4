/*
 * Checks each field of a layout against the column counts of the sheets' records and gives a
 * reason for each field that does not fit. layoutMisfits takes the first records, counted by
 * whether the layout reads a second record, and hands each field's span to nameMisfit or
 * responsesMisfit. Both call beyondRecords first, so a field past most records' ends is reported
 * for that alone, before its characters are looked at. Each check returns an optional reason, and
 * add keeps only the ones present, in the order NAME, RESPONSES1, RESPONSES2.
 */
#include "inference/layout_fit.h"

#include <optional>

#include "inference/character_classes.h"
#include "inference/column_kinds.h"
#include "inference/response_alphabet.h"

namespace quorvant {

namespace {

// Below these shares a field does not fit.
constexpr double kNameLetterShare = 0.5;
constexpr double kFieldReachShare = 0.5;

// Rounds to the nearest whole percent: a share of 0.404 gives 40.9, shown as "40%"; 0.405 gives
// 41.0, shown as "41%".
std::string percent(double share) { return std::to_string(static_cast<int>(share * 100 + 0.5)) + "%"; }

struct Span {
  int start;
  int length;
  // The last column inside the span, counted inclusively: start 10 and length 5 end at 14.
  int end() const { return start + length - 1; }
};

std::optional<std::string> beyondRecords(const ColumnCounts& counts, Span span) {
  if (span.start < 1) return "starts before column 1";
  // With no records, reaching is taken as 0; that still meets half of 0, so only the
  // kMaxCountedColumns limit can reject the span.
  const long reaching = counts.records() == 0 ? 0 : counts.reaching(span.end());
  // The span's last column must be counted, and at least half the records must reach it: of 100
  // records, 49 reaching column 14 is reported, and 50 fits.
  if (span.end() <= kMaxCountedColumns &&
      static_cast<double>(reaching) >= kFieldReachShare * static_cast<double>(counts.records())) {
    return std::nullopt;
  }
  return "ends at column " + std::to_string(span.end()) + ", past the end of most records";
}

std::optional<std::string> nameMisfit(const ColumnCounts& counts, Span span) {
  if (auto beyond = beyondRecords(counts, span)) return beyond;
  long letters = 0;
  long filled = 0;
  for (int column = span.start; column <= span.end(); ++column) {
    letters += counts.countWhere(column, isLetter);
    // Filled cells are the records that reach the column, less those blank there; a short record
    // counts neither as a letter nor as filled.
    filled += counts.reaching(column) - counts.count(column, ' ');
  }
  // Without this, the letter share would divide by zero.
  if (filled == 0) return "blank in every record";
  const double share = static_cast<double>(letters) / static_cast<double>(filled);
  if (share >= kNameLetterShare) return std::nullopt;
  return "only " + percent(share) + " of its characters are letters";
}

std::optional<std::string> responsesMisfit(const ColumnCounts& counts, Span span) {
  if (auto beyond = beyondRecords(counts, span)) return beyond;
  const std::string alphabet = responseAlphabet(counts, span.start, span.length);
  if (alphabet.empty()) return "holds no answer marks";
  const std::string characters = responseCharacters(alphabet);
  double share = 0;
  for (int column = span.start; column <= span.end(); ++column) {
    // A record that does not reach the column counts as fitting, like a blank: with 100 records,
    // 90 reaching and a share of 0.85, the column adds 0.95. The sum is then averaged over the
    // span's length.
    share += shareOf(counts, column, characters) +
             static_cast<double>(counts.records() - counts.reaching(column)) / counts.records();
  }
  share /= span.length;
  if (share >= kResponseColumnShare) return std::nullopt;
  return "only " + percent(share) + " of its characters are answer marks (" + alphabet + "), blanks or \"*\"";
}

void add(std::vector<FieldMisfit>& misfits, const char* field, std::optional<std::string> reason) {
  if (reason) misfits.push_back({field, std::move(*reason)});
}

}  // namespace

std::vector<FieldMisfit> layoutMisfits(const ColumnStatistics& statistics, const FieldLayout& layout) {
  std::vector<FieldMisfit> misfits;
  const bool readsSecondRecord = layoutReadsSecondRecord(layout);
  const ColumnCounts firsts = statistics.sheetFirstRecords(readsSecondRecord);
  // Without first records, no field is reported as a misfit.
  if (firsts.records() == 0) return misfits;
  if (layout.nameLength > 0) {
    add(misfits, "NAME", nameMisfit(firsts, {layout.nameStart.value(), layout.nameLength.value()}));
  }
  if (layout.responseLength > 0) {
    add(misfits, "RESPONSES1",
        responsesMisfit(firsts, {layout.responseStart.value(), layout.responseLength.value()}));
  }
  const ColumnCounts& seconds = statistics.sheetSecondRecords();
  // RESPONSES2 is checked only when the layout reads a second record and there are second records
  // to check it against.
  if (readsSecondRecord && seconds.records() > 0) {
    add(misfits, "RESPONSES2",
        responsesMisfit(seconds, {layout.response2Start.value(), layout.response2Length.value()}));
  }
  return misfits;
}

}  // namespace quorvant
