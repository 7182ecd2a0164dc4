#include "editor/normalise.h"

#include <algorithm>

#include "editor/reference_records.h"

namespace quorvant {

namespace {

// The last column of a field, taken on int: no start or length of 16 bits
// overflows it.
int endColumn(Int16 start, Int16 length) { return start.value() + (length.value() - 1); }

}  // namespace

// The rules run once each, in this order; each sees what the ones before it
// left. No length leaves them below 0, and every value a rule sets lies
// between 0 and the value it replaces or within the records' lengths, so the
// layout stays within 16 bits whatever was typed. Starts have no lower bound.
LayoutDerived normaliseLayout(FieldLayout& l, const SampleSet& sample) {
  // A record the sample lacks is stood in for by one of its role.
  const int length3 = sample.length(referenceRecord(sample, 3)).value();
  const int length4 = sample.length(referenceRecord(sample, 4)).value();
  LayoutDerived derived;

  if (l.shortFirst != 0 && l.response2Start < 2) l.response2Start = 2;
  l.nameLength = std::clamp(l.nameLength.value(), 0, kMaxNameLength);
  if (endColumn(l.nameStart, l.nameLength) > length3) l.nameStart = length3 - l.nameLength.value() + 1;
  derived.nameEnd = l.nameStart.value() + l.nameLength.value();
  // Only a NAME that ends on column 32767 puts its end past 16 bits.
  if (l.responseStart.value() < derived.nameEnd) l.responseStart = std::min(derived.nameEnd, kLastColumn);
  l.responseLength = std::clamp(l.responseLength.value(), 0, kMaxResponses);
  if (endColumn(l.responseStart, l.responseLength) > length3) {
    l.responseLength = std::max(length3 - l.responseStart.value() + 1, 0);
  }
  derived.responseEnd = l.responseStart.value() + l.responseLength.value();
  l.response2Length = std::clamp(l.response2Length.value(), 0, kMaxResponses - l.responseLength.value());
  if (endColumn(l.response2Start, l.response2Length) > length4) {
    l.response2Length = std::max(length4 - l.response2Start.value() + 1, 0);
  }
  derived.displayOffset = l.shortFirst.value();
  return derived;
}

}  // namespace quorvant
