// The initialization file that the scoring program reads.
#pragma once

#include <string>

#include "console/console.h"
#include "editor/field_layout.h"
#include "error_handling/error_trap.h"
#include "files/replacement_file.h"
#include "sample/sample_set.h"

namespace quorvant {

// Creates the file (through the trap, which may ask for a new name), asks for
// the description, writes and puts the file in place, and reports it.
// `existing` is kReplace when the user agreed to overwrite the file now
// named `iniFileName`. A file found at a name that was not agreed to, at the
// start or when the file is put in place (one that appeared while the
// description was typed), brings the overwrite question; on any answer but Y
// it stays untouched and another name is asked for.
void writeIniFile(Console& console, ErrorTrap& trap, std::string& iniFileName, Existing existing,
                  const SampleSet& sample, const FieldLayout& layout);

}  // namespace quorvant
