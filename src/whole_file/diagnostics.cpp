#include "whole_file/diagnostics.h"

#include <unistd.h>

#include <string>

#include "core/write_all.h"

namespace quorvant {

// Where standard error takes nothing more, there is nowhere left to tell it.
void writeStandardError(std::string_view text) { static_cast<void>(writeAll(STDERR_FILENO, text)); }

void writeDiagnostic(std::string_view text) { writeStandardError("quorvant: " + std::string(text) + "\n"); }

}  // namespace quorvant
