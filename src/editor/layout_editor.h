#pragma once

#include "console/console.h"
#include "editor/field_layout.h"
#include "editor/screen_geometry.h"
#include "sample/sample_set.h"

namespace quorvant {

// Passes of normalise, redraw, quit question and entries, until the user quits.
void runLayoutEditor(Console& console, FieldLayout& layout, const SampleSet& sample,
                     const ScreenGeometry& geometry);

}  // namespace quorvant
