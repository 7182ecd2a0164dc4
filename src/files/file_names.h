// File names between the screen and the file system. The screen's characters
// are code page 437; the file system takes a name as bytes in the encoding
// of the locale (LC_CTYPE, which the program sets from the environment at
// start). ASCII is the same on both sides and passes unchanged.
#pragma once

#include <string>
#include <string_view>

namespace quorvant {

// A name typed at a prompt, in code page 437, as the file system's bytes.
// A character that the locale cannot encode keeps its byte as typed.
std::string fileNameFromTyped(std::string_view typed);

// A name from the command line or the file system, as code page 437 for the
// screen. A character without a glyph there, or a byte that is no character
// in the locale, shows as "?".
std::string fileNameForScreen(std::string_view name);

}  // namespace quorvant
