/*
 * Calls write until the whole view is out, retrying on EINTR and returning any other errno.
 */
#include "core/write_all.h"

#include <unistd.h>

#include <cerrno>

namespace quorvant {

int writeAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return errno;
    if (written == 0) return EIO;  // nowhere left to write to
    // A short write leaves the rest for the next round.
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

}  // namespace quorvant
