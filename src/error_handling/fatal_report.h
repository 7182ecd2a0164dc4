#pragma once

#include "console/console.h"
#include "core/error.h"

namespace quorvant {

// The report that ends the program after an error it cannot repair.
void fatalErrorReport(Console& console, const Error& error);

// Steps that end every report: on the terminal, "Hit any key to return to
// system" and one key.
void waitBeforeReturning(Console& console);

}  // namespace quorvant
