// The header panel: rows 1 to 3 of the editor screen, drawn once.
#pragma once

#include <string>

#include "console/console.h"
#include "sample/sample_set.h"

namespace quorvant {

// Rows 1 to 3 of the editor screen; leaves the cursor at row 5, column 1. The
// name is shown in code page 437, shortened at its start to fit its columns.
void drawHeaderPanel(Console& console, const std::string& inputFileName, const SampleSet& sample);

}  // namespace quorvant
