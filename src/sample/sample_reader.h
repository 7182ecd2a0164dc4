// Reading the sample: up to 10 records of the data file, masked.
#pragma once

#include <string>

#include "console/console.h"
#include "error_handling/error_trap.h"
#include "sample/sample_set.h"

namespace quorvant {

// Opens the file named `inputFileName` (a failed open goes to the trap, which
// may ask for a new name and open again; `inputFileName` becomes the name
// that opened), reads up to 10 records, masks them and closes the file.
SampleSet readSampleSet(Console& console, ErrorTrap& trap, std::string& inputFileName);

}  // namespace quorvant
