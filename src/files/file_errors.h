// How the file system's failures map onto the program's error numbers.
#pragma once

#include <string_view>

#include "core/error.h"

namespace quorvant {

// Raises the error that a name earns before any open is tried: 52 for an
// empty name, 68 for a device word followed by a colon ("LPT1:", "COM1:x").
void checkFileName(std::string_view name, SourcePlace where = SourcePlace::current());

// The error number for a failed open of `name` with the system's `errnum`.
int openErrorNumber(std::string_view name, int errnum);

// The error number for a failed read or write with the system's `errnum`.
int transferErrorNumber(int errnum);

}  // namespace quorvant
