// The first layout, guessed from the sample, and the ShortFirst question.
#pragma once

#include "console/console.h"
#include "editor/field_layout.h"
#include "sample/sample_set.h"

namespace quorvant {

// The seven values computed from records 1 to 3, without asking anything. A
// sample without record 3 uses the record of the same role in its place (see
// referenceRecord). Throws ShortSample when the sample holds one record only
// or the record searched for the NAME is too short for it.
FieldLayout computeEstimates(const SampleSet& sample);

// computeEstimates, then "Let the parameter ShortFirst be determined
// automatically [Yes]?" and, on N, the entry of ShortFirst.
FieldLayout estimateLayout(Console& console, const SampleSet& sample);

}  // namespace quorvant
