// The whole program, run on any display: the main sequence with every way it
// can end (normal end, early end, fatal report, break request).
#pragma once

#include <optional>
#include <string>

#include "core/error.h"
#include "editor/field_layout.h"
#include "program/command_line.h"
#include "screen/display.h"

namespace quorvant {

// Runs one session as the command line asks;
// returns the exit status (core/program_end.h; the fatal report's is its
// error number). A TerminationRequest from the display is passed on to the
// caller. With a starting layout the editor starts from it instead of the
// estimates. A start message is shown on the editor's message row when the
// editor first starts (why a layout was not found for it). After a fatal
// report its error goes to `fatalError`, when given, for the caller to tell
// elsewhere too.
int runProgram(Display& display, const CommandLine& commandLine,
               const std::optional<FieldLayout>& startingLayout = std::nullopt,
               const std::string& startMessage = {}, std::optional<Error>* fatalError = nullptr);

}  // namespace quorvant
