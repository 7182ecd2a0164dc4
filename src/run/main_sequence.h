#pragma once

#include <string_view>

#include "console/console.h"
#include "run/program_state.h"

namespace quorvant {

// The start-up dialogue, the sample, the editor and the initialization file,
// each once and in this order.
void runMainSequence(Console& console, ProgramState& state, std::string_view commandTail);

// The screen-height question; switches to 43 rows on yes.
ScreenGeometry askScreenHeight(Console& console);

// Rows 1 to 3 of the editor screen; leaves the cursor at row 5, column 1.
void drawHeaderPanel(Console& console, const std::string& inputFileName, const SampleSet& sample);

}  // namespace quorvant
