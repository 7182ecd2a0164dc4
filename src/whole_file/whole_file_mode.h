// --check and --export: every sheet of a data file cut and checked by a
// saved layout; for --export, a CSV row for each.
#pragma once

#include "whole_file/batch_command_line.h"

namespace quorvant {

// Returns the exit status: 0 when every sheet is clean, 1 when problems
// were found, 2 when a file cannot be read or written.
int runWholeFileMode(const BatchCommand& command);

}  // namespace quorvant
