// The preview of the sample sheets cut by the layout.
#pragma once

#include <string_view>

#include "console/console.h"
#include "editor/field_layout.h"
#include "editor/screen_geometry.h"
#include "sample/sample_set.h"

namespace quorvant {

// Wipes rows 5 to PromptRow - 1 and draws the first sheets; spends the
// display offset on the file's first record.
void drawSheetPreview(Console& console, const FieldLayout& layout, const LayoutDerived& derived,
                      const SampleSet& sample, const ScreenGeometry& geometry);

}  // namespace quorvant
