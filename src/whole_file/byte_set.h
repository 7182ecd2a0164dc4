// A set of byte values, tested over whole fields: the response set, the bytes
// a CSV field may hold as they are.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace quorvant {

class ByteSet {
 public:
  void add(unsigned char byte) { members_[byte] = 1; }
  bool holds(unsigned char byte) const { return members_[byte] != 0; }

  // Every byte of `bytes` is in the set. This runs over every field of every
  // sheet: eight bytes a step on four independent lanes, with one branch a
  // step.
  bool holdsAll(std::string_view bytes) const {
    const auto* at = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = at + bytes.size();
    for (; end - at >= 8; at += 8) {
      const unsigned a = members_[at[0]] & members_[at[4]];
      const unsigned b = members_[at[1]] & members_[at[5]];
      const unsigned c = members_[at[2]] & members_[at[6]];
      const unsigned d = members_[at[3]] & members_[at[7]];
      if ((a & b & c & d) == 0) return false;
    }
    for (; at != end; ++at) {
      if (members_[*at] == 0) return false;
    }
    return true;
  }

 private:
  std::array<unsigned char, 256> members_{};
};

}  // namespace quorvant
