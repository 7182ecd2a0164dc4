// The layouts of made-up files judged against their truth: how many fields
// a layout cuts right, and what the starting estimates make of a file.
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/error.h"
#include "editor/field_layout.h"
#include "editor/normalise.h"
#include "editor/record_cut.h"
#include "editor/short_sample.h"
#include "editor/starting_estimates.h"
#include "inference/column_statistics.h"
#include "sample/byte_source.h"
#include "sample/record_source.h"
#include "score_sheet_generator.h"
#include "test_support.h"

namespace quorvant::test {

inline ColumnStatistics statisticsOf(const std::string& bytes) {
  MemorySource memory(bytes);
  RecordSource source(memory, false);
  return gatherColumnStatistics(source);
}

inline std::string withoutTrailingBlanks(std::string_view text) {
  std::string trimmed(text);
  trimmed.erase(trimmed.find_last_not_of(' ') + 1);
  return trimmed;
}

// How many of NAME, RESPONSES1 and RESPONSES2 `layout` cuts as the true
// layout does on every sheet, the file's first record shifted by each
// layout's own ShortFirst. NAME is compared without trailing blanks: a name
// field wider than any name in the file is cut right by a narrower one.
inline int fieldsCutRight(const MadeUpFile& file, const FieldLayout& layout) {
  const FieldLayout& truth = file.layout;
  const bool twoRecords = truth.response2Length > 0;
  bool name = true;
  bool responses1 = true;
  bool responses2 = twoRecords || layout.response2Length <= 0;
  const std::size_t step = twoRecords ? 2 : 1;
  for (std::size_t r = 0; r < file.records.size(); r += step) {
    const std::string& record = file.records[r];
    const int shift = r == 0 ? layout.shortFirst.value() : 0;
    const int trueShift = r == 0 ? truth.shortFirst.value() : 0;
    const auto cut = [&](Int16 start, Int16 length, int by) {
      return cutRecord(record, start.value() - by, length.value());
    };
    name = name && withoutTrailingBlanks(cut(layout.nameStart, layout.nameLength, shift)) ==
                       withoutTrailingBlanks(cut(truth.nameStart, truth.nameLength, trueShift));
    responses1 = responses1 && cut(layout.responseStart, layout.responseLength, shift) ==
                                   cut(truth.responseStart, truth.responseLength, trueShift);
    if (twoRecords && r + 1 < file.records.size()) {
      const std::string& second = file.records[r + 1];
      responses2 =
          responses2 && cutRecord(second, layout.response2Start.value(), layout.response2Length.value()) ==
                            cutRecord(second, truth.response2Start.value(), truth.response2Length.value());
    }
  }
  return int{name} + int{responses1} + int{responses2};
}

// What the dialogue's editor would start from on this file.
inline std::optional<FieldLayout> estimateOf(const MadeUpFile& file) {
  std::vector<std::string> first10(file.records.begin(),
                                   file.records.begin() + std::min<std::size_t>(10, file.records.size()));
  const SampleSet sample = test::sampleOf(first10);
  try {
    FieldLayout layout = computeEstimates(sample);
    normaliseLayout(layout, sample);
    return layout;
  } catch (const ShortSample&) {
    return std::nullopt;
  } catch (const Error&) {
    return std::nullopt;
  }
}

}  // namespace quorvant::test
