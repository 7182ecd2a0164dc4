// A set of byte values, tested over whole fields: the response set, the bytes
// a CSV field may hold as they are.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <utility>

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
  // Sixteen copies of a byte for each run.
  using RunConstants = std::array<std::array<unsigned char, 16>, kMaxRuns>;

  template <std::size_t... Run>
  bool blocksHeld(const unsigned char* at, const unsigned char* end, std::index_sequence<Run...>) const;
  bool tableHoldsAll(const unsigned char* at, const unsigned char* end) const;

  std::array<unsigned char, 256> members_{};
  // The members as runs of consecutive values, when there are few enough.
  // For each run, sixteen copies of the bytes that move its first value to
  // -128 (its offset) and of its last value so moved (its bound): a byte
  // lies outside the run when, moved, it is greater than the bound as a
  // signed byte. Made once, loaded as they are by every test.
  alignas(16) RunConstants runOffsets_{};
  alignas(16) RunConstants runBounds_{};
  std::size_t runCount_ = 0;  // 0: too many runs, or no member
};

}  // namespace quorvant
