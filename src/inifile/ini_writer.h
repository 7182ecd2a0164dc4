// The initialization file that the scoring program reads.
#pragma once

#include <string>

#include "console/console.h"
#include "editor/field_layout.h"
#include "error_handling/error_trap.h"
#include "sample/sample_set.h"

namespace quorvant {

// Creates the file (through the trap, which may ask for a new name), asks for
// the description, writes and replaces the file, and reports it.
void writeIniFile(Console& console, ErrorTrap& trap, std::string& iniFileName, const SampleSet& sample,
                  const FieldLayout& layout);

}  // namespace quorvant
