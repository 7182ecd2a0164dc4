// Reading the sample: up to 10 records of the data file, masked.
#pragma once

#include <cstddef>
#include <string>

#include "console/console.h"
#include "run/error_trap.h"
#include "sample/sample_set.h"

namespace quorvant {

// Longest record, in characters.
inline constexpr std::size_t kMaxRecordLength = 32767;
// Most bytes taken from the file for one record, dropped NULs included, so
// that a stream that never ends a line (/dev/zero) cannot hold the program.
inline constexpr std::size_t kMaxRawBytesPerRecord = 1 << 20;

// Opens the file named `inputFileName` (a failed open goes to the trap, which
// may ask for a new name and open again), reads up to 10 records, masks them
// and closes the file.
SampleSet readSampleSet(Console& console, ErrorTrap& trap, std::string& inputFileName);

// Turns carriage returns, line feeds and tabs in the first `length` positions
// into code 8. A character 26 shows "End of File Character Detected; quiting",
// waits for a key and ends the program (throws ProgramEnd).
void maskRecord(Console& console, std::string& record, Int16 length);

}  // namespace quorvant
