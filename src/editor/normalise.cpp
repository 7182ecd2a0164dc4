#include "editor/normalise.h"

namespace quorvant {

// The rules run once each, in this order; each sees what the ones before it
// left. None of them sets a lower bound.
LayoutDerived normaliseLayout(FieldLayout& l, const SampleSet& sample) {
  const Int16 record3Length = sample.length(3);
  const Int16 record4Length = sample.length(4);
  LayoutDerived derived;

  if (l.shortFirst != 0 && l.response2Start < 2) l.response2Start = 2;
  if (l.nameLength > kMaxNameLength) l.nameLength = kMaxNameLength;
  if (l.nameStart + l.nameLength - 1 > record3Length) l.nameStart = record3Length - l.nameLength + 1;
  derived.nameEnd = l.nameStart + l.nameLength;
  if (l.responseStart < derived.nameEnd) l.responseStart = derived.nameEnd;
  if (l.responseLength > kMaxResponses) l.responseLength = kMaxResponses;
  if (l.responseStart + l.responseLength - 1 > record3Length) {
    l.responseLength = record3Length - l.responseStart + 1;
  }
  derived.responseEnd = l.responseStart + l.responseLength;
  if (l.response2Length > kMaxResponses - l.responseLength) {
    l.response2Length = kMaxResponses - l.responseLength;
  }
  if (l.response2Start + l.response2Length - 1 > record4Length) {
    l.response2Length = record4Length - l.response2Start + 1;
  }
  derived.displayOffset = l.shortFirst;
  return derived;
}

}  // namespace quorvant
