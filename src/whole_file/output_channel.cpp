#include "whole_file/output_channel.h"

#include "core/error.h"
#include "core/write_all.h"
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
    if (const int writeError = writeAll(fd_, text_); writeError != 0)
      failure = transferErrorNumber(writeError);
  }
  text_.clear();
  if (failure != 0) throw OutputError{name_, failure};
}

}  // namespace quorvant
