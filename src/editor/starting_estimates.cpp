#include "editor/starting_estimates.h"

#include <algorithm>
#include <cctype>

#include "console/read_reply.h"
#include "core/error.h"

namespace quorvant {

namespace {

constexpr int kResponseStep = 25;
constexpr int kMaxOneRecordDifference = 3;
constexpr int kTwoRecordResponseLength = 125;
constexpr int kTwoRecordResponse2Length = 75;

// The character at 1-based `position`; past the end of the record raises 5.
unsigned char characterAt(const std::string& record, Int16 position) {
  if (position < 1 || position.value() > static_cast<int>(record.size())) {
    raiseError(kIllegalFunctionCall);
  }
  return static_cast<unsigned char>(record[static_cast<std::size_t>(position.value() - 1)]);
}

bool isLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The first letter of record 3, but no later than 21 characters before its
// end. The letter is tested first, so a letter at that limit stops the scan
// too; a record 3 too short for the limit and without a letter runs past its
// end.
Int16 nameStart(const SampleSet& sample) {
  const Int16 limit = sample.length(3) - kMaxNameLength;
  Int16 position = 1;
  while (!isLetter(characterAt(sample.record(3), position)) && position != limit) {
    position = position + 1;
  }
  return position;
}

// 21, or 20 when the 21st character already belongs to the responses.
Int16 nameLength(const SampleSet& sample, Int16 start) {
  const unsigned char last = characterAt(sample.record(3), start + kMaxNameLength - 1);
  if (last == '*' || (last >= '1' && last <= '5')) {
    return kMaxNameLength - 1;
  }
  return kMaxNameLength;
}

Int16 distance(Int16 a, Int16 b) {
  const Int16 difference = a - b;
  return difference < 0 ? -difference : difference;
}

bool oneRecordPerSheet(const SampleSet& sample) {
  return distance(sample.length(2), sample.length(1)) <= kMaxOneRecordDifference;
}

void estimateSheetShape(const SampleSet& sample, FieldLayout& layout) {
  if (oneRecordPerSheet(sample)) {
    const Int16 rest = sample.length(3) - layout.nameStart - layout.nameLength + 1;
    layout.responseLength = std::min(rest / kResponseStep * kResponseStep, Int16(kMaxResponses));
    layout.response2Length = 0;
    layout.response2Start = 0;
  } else {
    layout.responseLength = kTwoRecordResponseLength;
    layout.response2Length = kTwoRecordResponse2Length;
    // Column 2: from column 0 the preview would cut RESPONSES2 before the
    // record begins for every ordinary file whose first record is not short.
    layout.response2Start = 2;
  }
}

bool wantsToTypeShortFirst(const Key& key) { return std::toupper(static_cast<unsigned char>(key[0])) == 'N'; }

}  // namespace

FieldLayout computeEstimates(const SampleSet& sample) {
  FieldLayout layout;
  layout.nameStart = nameStart(sample);
  layout.nameLength = nameLength(sample, layout.nameStart);
  layout.responseStart = layout.nameStart + layout.nameLength;
  estimateSheetShape(sample, layout);
  layout.shortFirst = sample.length(3) - sample.length(1);
  return layout;
}

FieldLayout estimateLayout(Console& console, const SampleSet& sample) {
  FieldLayout layout = computeEstimates(sample);
  console.writeText("Let the parameter ShortFirst be determined automatically [Yes]?");
  const Key key = console.waitForKey();
  console.writeLine();
  if (wantsToTypeShortFirst(key)) {
    layout.shortFirst = readInteger(console, "Difference between third & first records:  ");
  }
  return layout;
}

}  // namespace quorvant
