// Output gathered into large blocks and written to a file descriptor (standard
// output, standard error) or to a file that replaces its target at the end.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/error.h"
#include "files/replacement_file.h"

namespace quorvant {

class OutputChannel {
 public:
  // `name` tells a failure where it happened: "standard output", a file name.
  OutputChannel(int fd, std::string name) : fd_(fd), name_(std::move(name)) {
    text_.reserve(kBlock + kBlock / 4);
  }
  OutputChannel(ReplacementFile& file, std::string name) : OutputChannel(-1, std::move(name)) {
    file_ = &file;
  }

  // Text appended here goes out at the next flush.
  std::string& text() { return text_; }
  void write(std::string_view text) {
    text_ += text;
    flushWhenFull();
  }
  void flushWhenFull() {
    if (text_.size() >= kBlock) flush();
  }
  // Writes what is gathered; a failed write throws ModeFailure
  // ("standard output: No space left on device").
  void flush();
  // Writes what is gathered, then `bytes` as they are, without a copy.
  void writeDirect(std::string_view bytes);

 private:
  std::optional<Error> writeOut(std::string_view bytes);

  static constexpr std::size_t kBlock = 64 * 1024;

  int fd_;
  std::string name_;
  ReplacementFile* file_ = nullptr;
  std::string text_;
};

}  // namespace quorvant
