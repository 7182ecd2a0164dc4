// The whole program, run on any display: the main sequence with every way it
// can end (normal end, early end, fatal report, break request).
#pragma once

#include <string>
#include <string_view>

#include "screen/display.h"

namespace quorvant {

// Runs one session with the given command tail; returns the exit status (0 on
// every path). A TerminationRequest from the display is passed on to the caller.
int runProgram(Display& display, std::string_view commandTail);

// The program's arguments joined with single blanks into one command tail.
std::string joinArguments(int argc, const char* const* argv);

}  // namespace quorvant
