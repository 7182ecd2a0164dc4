#include "whole_file/output_channel.h"

#include <unistd.h>

#include <cerrno>
#include <optional>

#include "core/error.h"
#include "files/file_errors.h"
#include "whole_file/mode_failure.h"

namespace quorvant {

void OutputChannel::flush() {
  std::optional<Error> failure;
  if (file_ != nullptr) {
    try {
      file_->write(text_);
    } catch (const Error& error) {
      failure = error;
    }
  } else {
    for (std::string_view rest = text_; !rest.empty() && !failure;) {
      const ssize_t written = ::write(fd_, rest.data(), rest.size());
      if (written > 0) rest.remove_prefix(static_cast<std::size_t>(written));
      if (written < 0 && errno != EINTR) failure = Error{transferErrorNumber(errno), {}, errno};
    }
  }
  text_.clear();
  if (failure) failOn(name_, *failure);
}

}  // namespace quorvant
