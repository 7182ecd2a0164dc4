#include "editor/starting_estimates.h"

#include <algorithm>
#include <cctype>

#include "console/read_reply.h"
#include "editor/reference_records.h"
#include "editor/short_sample.h"

namespace quorvant {

namespace {

constexpr int kResponseStep = 25;
constexpr int kTwoRecordResponseLength = 125;
constexpr int kTwoRecordResponse2Length = 75;

bool isLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The record the NAME is looked for in: record 3, or the record that stands
// in for it, by its number.
struct NameRecord {
  int number;
  const std::string& text;

  // The character at 1-based `position`; a record too short for it cannot
  // give the estimates: at least `needed` characters were wanted.
  unsigned char at(int position, int needed) const {
    if (position > static_cast<int>(text.size())) {
      throw ShortSample{number, static_cast<int>(text.size()), needed};
    }
    return static_cast<unsigned char>(text[static_cast<std::size_t>(position - 1)]);
  }
};

// The first letter of the record, but no later than 21 characters before its
// end. The letter is tested first, so a letter at that limit stops the scan
// too; a record too short for the limit and without a letter runs past its
// end: it needs 22 characters for the limit to be column 1.
Int16 nameStart(const NameRecord& record) {
  const int limit = static_cast<int>(record.text.size()) - kMaxNameLength;
  int position = 1;
  while (!isLetter(record.at(position, kMaxNameLength + 1)) && position != limit) {
    ++position;
  }
  return position;
}

// 21, or 20 when the 21st character already belongs to the responses.
Int16 nameLength(const NameRecord& record, Int16 start) {
  const int last = start.value() + kMaxNameLength - 1;
  const unsigned char c = record.at(last, last);
  if (c == '*' || (c >= '1' && c <= '5')) {
    return kMaxNameLength - 1;
  }
  return kMaxNameLength;
}

void estimateSheetShape(bool twoRecordSheets, const NameRecord& record, FieldLayout& layout) {
  if (!twoRecordSheets) {
    // The characters from RESPONSES1's start to the record's end: none or
    // more, since the NAME search read the NAME's last column.
    const int rest =
        static_cast<int>(record.text.size()) - layout.nameStart.value() - layout.nameLength.value() + 1;
    layout.responseLength = std::min(rest / kResponseStep * kResponseStep, kMaxResponses);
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
  if (sample.recordsRead < 2) throw ShortSample{};
  const bool twoRecordSheets = lengthsSuggestTwoRecordSheets(sample);
  const int number = referenceRecord(sample, 3);
  const NameRecord record{number, sample.record(number)};
  FieldLayout layout;
  layout.nameStart = nameStart(record);
  layout.nameLength = nameLength(record, layout.nameStart);
  layout.responseStart = layout.nameStart + layout.nameLength;
  estimateSheetShape(twoRecordSheets, record, layout);
  layout.shortFirst = sample.length(number) - sample.length(1);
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
