// Writing a text to a file descriptor in full.
#pragma once

#include <string_view>

namespace quorvant {

// Writes all of `text` to a file descriptor, going on after an interrupted
// write. Returns 0 when all of it went out, or the errno of the write that
// failed (EIO when the descriptor takes nothing more); what was written
// before stays written.
int writeAll(int fd, std::string_view text);

}  // namespace quorvant
