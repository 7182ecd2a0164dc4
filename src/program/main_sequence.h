#pragma once

#include <string_view>

#include "console/console.h"
#include "program/program_state.h"

namespace quorvant {

// The start-up dialogue, the sample, the editor and the initialization file,
// each once and in this order.
void runMainSequence(Console& console, ProgramState& state, std::string_view commandTail);

}  // namespace quorvant
