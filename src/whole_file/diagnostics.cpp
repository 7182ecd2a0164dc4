#include "whole_file/diagnostics.h"

#include <unistd.h>

#include <cerrno>
#include <string>

namespace quorvant {

void writeStandardError(std::string_view text) {
  for (std::string_view rest = text; !rest.empty();) {
    const ssize_t written = ::write(STDERR_FILENO, rest.data(), rest.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;  // nowhere left to tell it
    rest.remove_prefix(static_cast<std::size_t>(written));
  }
}

void writeDiagnostic(std::string_view text) { writeStandardError("quorvant: " + std::string(text) + "\n"); }

}  // namespace quorvant
