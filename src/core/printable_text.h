// Bytes from outside (records, file names, values read from a file) made fit
// for a terminal: every character printable, every control byte an escape.
#pragma once

#include <string>
#include <string_view>

namespace quorvant {

// Code page 437 bytes as UTF-8 glyphs; bytes 0 to 31 and 127 as "\xHH", the
// backslash as "\\", so that the text reads back unambiguously.
std::string printableData(std::string_view bytes);

// Text in the locale's encoding (UTF-8), such as a file name: valid UTF-8 is
// kept; control characters (C0, DEL and C1) and bytes that are not valid
// UTF-8 become "\xHH" for each byte, the backslash "\\".
std::string printableName(std::string_view bytes);

}  // namespace quorvant
