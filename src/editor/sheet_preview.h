// The values line and the preview of the sample sheets cut by the layout.
#pragma once

#include <string_view>

#include "console/console.h"
#include "editor/field_layout.h"
#include "run/screen_geometry.h"
#include "sample/sample_set.h"

namespace quorvant {

// Row 2 from column 61 (the display offset) and the values line of row 4.
void drawLayoutValues(Console& console, const FieldLayout& layout, const LayoutDerived& derived);

// Wipes rows 5 to PromptRow - 1 and draws the first sheets; spends the
// display offset on the file's first record.
void drawSheetPreview(Console& console, const FieldLayout& layout, LayoutDerived& derived,
                      const SampleSet& sample, const ScreenGeometry& geometry);

}  // namespace quorvant
