#pragma once

#include "console/console.h"
#include "program/command_line.h"
#include "program/program_state.h"

namespace quorvant {

// The start-up dialogue, the sample, the editor and the initialization file,
// each once and in this order. A command line that asks for anything but the
// session ends the program first (throws ProgramEnd).
void runMainSequence(Console& console, ProgramState& state, const CommandLine& commandLine);

}  // namespace quorvant
