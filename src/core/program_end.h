// The ways the program ends other than by running to its last step. Each is
// thrown and caught once, where the whole run is held (runProgram).
#pragma once

#include "core/error.h"

namespace quorvant {

// Ends the program early on a path that is no error (help request,
// command-line message, end-of-file character): the program ends with status 0.
struct ProgramEnd {};

// Ends the program through the fatal report for `error`. The handler has
// already shown its own "Unrecoverable error--" line where one belongs.
struct FatalEnd {
  Error error;
};

// Raised out of a key wait when the user asks to break off the program (Ctrl+C).
struct BreakRequest {};

// Raised out of a key wait when a signal asks the program to end (SIGTERM and
// the like); the program cleans up, then ends by that signal.
struct TerminationRequest {
  int signal;
};

}  // namespace quorvant
