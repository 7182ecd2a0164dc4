// Helpers shared by the layout editor's tests.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "editor/field_layout.h"
#include "run/error.h"
#include "sample/sample_set.h"

namespace quorvant {

inline void PrintTo(const FieldLayout& l, std::ostream* out) {
  *out << "{name " << l.nameStart.value() << "+" << l.nameLength.value() << ", responses "
       << l.responseStart.value() << "+" << l.responseLength.value() << ", responses2 "
       << l.response2Start.value() << "+" << l.response2Length.value() << ", shortFirst "
       << l.shortFirst.value() << "}";
}

}  // namespace quorvant

namespace quorvant::test {

// The number of the error an action raises, or 0 when it raises none.
template <typename Action>
int errorOf(Action action) {
  try {
    action();
  } catch (const Error& e) {
    return e.number;
  }
  return 0;
}

// A sample of the given records (at most 10); the rest are not read.
inline SampleSet sampleOf(const std::vector<std::string>& records) {
  SampleSet sample;
  for (std::size_t i = 0; i < records.size(); ++i) {
    sample.records[i] = records[i];
    sample.lengths[i] = Int16::from(static_cast<long long>(records[i].size()));
  }
  return sample;
}

// A sample whose records 3 and 4 have the given lengths.
inline SampleSet sampleWithLengths(int length3, int length4) {
  return sampleOf({"", "", std::string(static_cast<std::size_t>(length3), 'x'),
                   std::string(static_cast<std::size_t>(length4), 'y')});
}

}  // namespace quorvant::test
