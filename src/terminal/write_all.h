// Writing to the terminal or a redirected stream in full.
#pragma once

#include <string_view>

namespace quorvant {

// Writes all of `text` to a file descriptor, going on after an interrupted
// write; stops quietly when the descriptor takes nothing more.
void writeAll(int fd, std::string_view text);

}  // namespace quorvant
