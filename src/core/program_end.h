// The ways the program ends other than by running to its last step. Each is
// thrown and caught once, where the whole run is held (runProgram).
#pragma once

#include "core/error.h"

namespace quorvant {

// The exit statuses, so that a script can tell how the program ended. The
// fatal report ends with its error number; an end by a signal is the
// signal's own.
inline constexpr int kExitNormal = 0;              // a normal end, with or without a file written; help
inline constexpr int kExitEndOfFileCharacter = 1;  // a 26 read from a device ended the program
inline constexpr int kExitSampleTooShort = 1;      // the sample gave no starting estimates
inline constexpr int kExitNoTerminal = 1;          // the terminal could not be set up
inline constexpr int kExitUsage = 2;               // a switch or too many names on the command line
inline constexpr int kExitBreak = 128 + 2;         // the break request, as the shell counts SIGINT

// Ends the program early on a path that is no error report (help request,
// command-line message, end-of-file character, a sample too short), with
// that path's status.
struct ProgramEnd {
  int status = kExitNormal;
};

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
