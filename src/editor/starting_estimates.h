// The first layout, guessed from the sample, and the ShortFirst question.
#pragma once

#include "console/console.h"
#include "editor/field_layout.h"
#include "sample/sample_set.h"

namespace quorvant {

// The seven values computed from records 1 to 3, without asking anything.
FieldLayout computeEstimates(const SampleSet& sample);

// computeEstimates, then "Let the parameter ShortFirst be determined
// automatically [Yes]?" and, on N, the entry of ShortFirst.
FieldLayout estimateLayout(Console& console, const SampleSet& sample);

}  // namespace quorvant
