#include "whole_file/output_channel.h"

#include <unistd.h>

#include <cerrno>

#include "core/error.h"
#include "files/file_errors.h"

namespace quorvant {

std::string OutputError::message() const { return channel + ": " + std::string(errorMessage(number)); }

void OutputChannel::flush() {
  int failure = 0;
  if (file_ != nullptr) {
    try {
      file_->write(text_);
    } catch (const Error& error) {
      failure = error.number;
    }
  } else {
    for (std::string_view rest = text_; !rest.empty() && failure == 0;) {
      const ssize_t written = ::write(fd_, rest.data(), rest.size());
      if (written > 0) rest.remove_prefix(static_cast<std::size_t>(written));
      if (written < 0 && errno != EINTR) failure = transferErrorNumber(errno);
    }
  }
  text_.clear();
  if (failure != 0) throw OutputError{name_, failure};
}

}  // namespace quorvant
