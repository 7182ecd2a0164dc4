// Messages of the modes without the dialogue, on standard error.
#pragma once

#include <string_view>

namespace quorvant {

// The exit statuses of those modes.
inline constexpr int kStatusClean = 0;
inline constexpr int kStatusProblems = 1;
inline constexpr int kStatusFailure = 2;  // a usage error, a file that cannot be read or written

// The text as it is, on standard error.
void writeStandardError(std::string_view text);

// "quorvant: " and the text, on a line of its own on standard error. The
// text must be printable already.
void writeDiagnostic(std::string_view text);

}  // namespace quorvant
