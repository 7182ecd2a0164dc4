#include "whole_file/byte_set.h"

#include <utility>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace quorvant {

void ByteSet::add(unsigned char byte) {
  members_[byte] = 1;
  // The runs afresh: sets are made once, at the start.
  runCount_ = 0;
  for (int value = 0; value < 256;) {
    if (members_[value] == 0) {
      ++value;
      continue;
    }
    int last = value;
    while (last + 1 < 256 && members_[last + 1] != 0) ++last;
    if (runCount_ == kMaxRuns) {
      runCount_ = 0;
      return;
    }
    runOffsets_[runCount_].fill(static_cast<unsigned char>(0x80 - value));
    runBounds_[runCount_++].fill(static_cast<unsigned char>(0x80 + (last - value)));
    value = last + 1;
  }
}

bool ByteSet::tableHoldsAll(const unsigned char* at, const unsigned char* end) const {
  // Four independent lanes and one branch for eight bytes.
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

#ifdef __SSE2__
namespace {

__m128i load16(const std::array<unsigned char, 16>& bytes) {
  return _mm_load_si128(reinterpret_cast<const __m128i*>(bytes.data()));
}

}  // namespace

// The bytes from `at` to `end` (16 or more) lie in one of the runs: one
// pass of 16-byte loads, the last overlapping the one before, the runs
// unrolled with their constants in registers, and one test at the end.
template <std::size_t... Run>
bool ByteSet::blocksHeld(const unsigned char* at, const unsigned char* end,
                         std::index_sequence<Run...>) const {
  const __m128i offset[] = {load16(runOffsets_[Run])...};
  const __m128i bound[] = {load16(runBounds_[Run])...};
  // The bytes outside every run.
  const auto outside = [&](const unsigned char* block) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block));
    __m128i out = _mm_set1_epi8(-1);
    ((out = _mm_and_si128(out, _mm_cmpgt_epi8(_mm_add_epi8(bytes, offset[Run]), bound[Run]))), ...);
    return out;
  };
  __m128i any = outside(end - 16);
  for (; end - at > 16; at += 16) any = _mm_or_si128(any, outside(at));
  return _mm_movemask_epi8(any) == 0;
}
#endif

bool ByteSet::holdsAll(std::string_view bytes) const {
  const auto* at = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* const end = at + bytes.size();
#ifdef __SSE2__
  if (runCount_ > 0 && bytes.size() >= 16) {
    switch (runCount_) {
      case 1:
        return blocksHeld(at, end, std::make_index_sequence<1>());
      case 2:
        return blocksHeld(at, end, std::make_index_sequence<2>());
      case 3:
        return blocksHeld(at, end, std::make_index_sequence<3>());
      default:
        return blocksHeld(at, end, std::make_index_sequence<4>());
    }
  }
#endif
  return tableHoldsAll(at, end);
}

}  // namespace quorvant
