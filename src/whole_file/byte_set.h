// A set of byte values, tested over whole fields: the response set, the bytes
// a CSV field may hold as they are.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace quorvant {

class ByteSet {
 public:
  void add(unsigned char byte);
  bool holds(unsigned char byte) const { return members_[byte] != 0; }

  // Every byte of `bytes` is in the set. This runs over every field of every
  // sheet: a set of a few runs of consecutive values (digits, blank and "*"
  // are three) is tested sixteen bytes a step, the last sixteen in one step
  // that overlaps the one before; any other eight bytes a step.
  bool holdsAll(std::string_view bytes) const;

 private:
  static constexpr std::size_t kMaxRuns = 4;

  bool tableHoldsAll(const unsigned char* at, const unsigned char* end) const;

  std::array<unsigned char, 256> members_{};
  // The members as runs of consecutive values, when there are few enough.
  std::array<unsigned char, kMaxRuns> runFirsts_{};
  std::array<unsigned char, kMaxRuns> runCounts_{};  // values from the first on, less one
  std::size_t runCount_ = 0;                         // 0: too many runs, or no member
};

}  // namespace quorvant
