#pragma once

#include <string>

#include "console/console.h"
#include "core/error.h"

namespace quorvant {

// The report's line: "Overflow in line 0 of module QUORVANT at address …".
std::string fatalReportLine(const Error& error);

// The report that ends the program after an error it cannot repair.
void fatalErrorReport(Console& console, const Error& error);

// Steps that end every report: on the terminal, "Hit any key to return to
// system" and one key.
void waitBeforeReturning(Console& console);

}  // namespace quorvant
