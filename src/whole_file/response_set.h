// The characters a response field may hold.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "whole_file/byte_set.h"

namespace quorvant {

class ResponseSet {
 public:
  // Digits, blank and "*".
  static ResponseSet standard();
  // The characters of `utf8`, as the code page 437 bytes whose glyphs they
  // are; nothing when the text is empty, is not valid UTF-8 or holds a
  // character the code page lacks.
  static std::optional<ResponseSet> fromUtf8(std::string_view utf8);

  bool holds(unsigned char byte) const { return members_.holds(byte); }
  bool holdsAll(std::string_view bytes) const { return members_.holdsAll(bytes); }
  const ByteSet& members() const { return members_; }

  // The set and where it came from, for the summary: "12345, blank and *
  // (found in the response fields)".
  const std::string& description() const { return description_; }
  void describe(std::string description) { description_ = std::move(description); }

 private:
  ByteSet members_;
  std::string description_;
};

}  // namespace quorvant
