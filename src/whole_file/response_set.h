// The characters a response field may hold.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace quorvant {

class ResponseSet {
 public:
  // Digits, blank and "*".
  static ResponseSet standard();
  // The characters of `utf8`, as the code page 437 bytes whose glyphs they
  // are; nothing when the text is empty, is not valid UTF-8 or holds a
  // character the code page lacks.
  static std::optional<ResponseSet> fromUtf8(std::string_view utf8);

  bool holds(unsigned char byte) const { return members_[byte] != 0; }
  // Every byte of `bytes` is in the set. Without a branch per byte: this
  // runs over every response of every sheet.
  bool holdsAll(std::string_view bytes) const {
    unsigned char all = 1;
    for (const char c : bytes) all &= members_[static_cast<unsigned char>(c)];
    return all != 0;
  }

 private:
  std::array<unsigned char, 256> members_{};
};

}  // namespace quorvant
