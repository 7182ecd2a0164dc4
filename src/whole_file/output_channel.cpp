#include "whole_file/output_channel.h"

#include <optional>

#include "core/error.h"
#include "core/write_all.h"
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
    if (const int writeError = writeAll(fd_, text_); writeError != 0) {
      failure = Error{transferErrorNumber(writeError), {}, writeError};
    }
  }
  text_.clear();
  if (failure) failOn(name_, *failure);
}

}  // namespace quorvant
