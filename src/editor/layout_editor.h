#pragma once

#include <string>
#include <string_view>

#include "console/console.h"
#include "editor/field_layout.h"
#include "editor/screen_geometry.h"
#include "sample/sample_set.h"

namespace quorvant {

// The header panel, then passes of normalise, redraw, quit question and
// entries, until the user quits. Whenever the screen has scrolled since the
// header panel was drawn (a refused reply on the prompt row, a reply that runs
// past the row's end), the panel is drawn again before the next values line.
// A start message stays on the message row from the first pass until
// something else is shown there.
void runLayoutEditor(Console& console, const std::string& inputFileName, FieldLayout& layout,
                     const SampleSet& sample, const ScreenGeometry& geometry,
                     std::string_view startMessage = {});

}  // namespace quorvant
