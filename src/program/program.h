// The whole program, run on any display: the main sequence with every way it
// can end (normal end, early end, fatal report, break request).
#pragma once

#include <string>
#include <vector>

#include "screen/display.h"

namespace quorvant {

// Runs one session with the arguments that follow the program's name;
// returns the exit status (core/program_end.h; the fatal report's is its
// error number). A TerminationRequest from the display is passed on to the
// caller.
int runProgram(Display& display, const std::vector<std::string>& arguments);

}  // namespace quorvant
