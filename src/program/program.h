// The whole program, run on any display: the main sequence with every way it
// can end (normal end, early end, fatal report, break request).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "editor/field_layout.h"
#include "screen/display.h"

namespace quorvant {

// Runs one session with the given command tail; returns the exit status (0 on
// every path). A TerminationRequest from the display is passed on to the caller.
// With a starting layout the editor starts from it instead of the estimates.
int runProgram(Display& display, std::string_view commandTail,
               const std::optional<FieldLayout>& startingLayout = std::nullopt);

// The program's arguments joined with single blanks into one command tail.
std::string joinArguments(int argc, const char* const* argv);

}  // namespace quorvant
