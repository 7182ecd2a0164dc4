/*
 * Writes gathered text to a ReplacementFile or, through writeAll, to a descriptor. writeOut turns
 * either failure into an Error, which flush and writeDirect raise as a ModeFailure naming the
 * channel.
 */
#include "whole_file/output_channel.h"

#include <optional>

#include "core/error.h"
#include "core/write_all.h"
#include "files/file_errors.h"
#include "whole_file/mode_failure.h"

namespace quorvant {

void OutputChannel::flush() {
  std::optional<Error> failure = writeOut(text_);
  // Cleared before the failure is raised, so a later flush does not resend the failed block.
  text_.clear();
  if (failure) failOn(name_, *failure);
}

void OutputChannel::writeDirect(std::string_view bytes) {
  if (!text_.empty()) flush();
  if (std::optional<Error> failure = writeOut(bytes)) failOn(name_, *failure);
}

std::optional<Error> OutputChannel::writeOut(std::string_view bytes) {
  if (file_ != nullptr) {
    try {
      file_->write(bytes);
    } catch (const Error& error) {
      return error;
    }
  } else if (const int writeError = writeAll(fd_, bytes); writeError != 0) {
    return Error{transferErrorNumber(writeError), {}, writeError};
  }
  return std::nullopt;
}

}  // namespace quorvant
