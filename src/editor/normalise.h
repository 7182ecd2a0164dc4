#pragma once

#include "editor/field_layout.h"
#include "sample/sample_set.h"

namespace quorvant {

// Bends the layout back into the sample's limits, by a fixed list of rules in
// a fixed order, and derives the values the preview needs.
LayoutDerived normaliseLayout(FieldLayout& layout, const SampleSet& sample);

}  // namespace quorvant
