// What ends a mode without the dialogue early: one type for every failure,
// caught in one place, and one mapping to exit statuses.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/error.h"

namespace quorvant {

enum class FailureKind {
  kUsage,  // the command line: told with a pointer to --help
  kFile,   // a file that cannot be read or written
};

struct ModeFailure {
  FailureKind kind;
  std::string message;  // printable already
};

[[noreturn]] void failUsage(std::string message);
[[noreturn]] void failFile(std::string message);
// The file, its name printable already, and the error in the system's
// words: "data.txt: Is a directory".
[[noreturn]] void failOn(std::string_view shownName, const Error& error);

// The system's words for an error: its errno's message where it has one.
std::string systemWords(const Error& error);

// The exit status of each kind of failure.
int exitStatusOf(FailureKind kind);

// Runs a mode and returns its status; a failure it throws is told on
// standard error and ends it with its status.
int runMode(const std::function<int()>& mode);

}  // namespace quorvant
