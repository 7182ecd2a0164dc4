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
    runFirsts_[runCount_] = static_cast<unsigned char>(value);
    runCounts_[runCount_++] = static_cast<unsigned char>(last - value);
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

// The 16 bytes of `bytes` that lie in the run from `first`, `count` values
// on: where the distance from its first value, taken without sign, is at
// most its count.
inline __m128i withinRun(__m128i bytes, __m128i first, __m128i count) {
  const __m128i distance = _mm_sub_epi8(bytes, first);
  return _mm_cmpeq_epi8(_mm_min_epu8(distance, count), distance);
}

// The bytes from `at` to `end` (16 or more) lie in one of the runs: one
// pass of 16-byte loads, the last overlapping the one before, with the
// runs' constants made once, the runs unrolled, and one test at the end.
template <std::size_t... Run>
bool blocksHeld(const unsigned char* at, const unsigned char* end, const unsigned char* firsts,
                const unsigned char* counts, std::index_sequence<Run...>) {
  const __m128i first[] = {_mm_set1_epi8(static_cast<char>(firsts[Run]))...};
  const __m128i count[] = {_mm_set1_epi8(static_cast<char>(counts[Run]))...};
  const auto held = [&](const unsigned char* block) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block));
    __m128i inside = _mm_setzero_si128();
    ((inside = _mm_or_si128(inside, withinRun(bytes, first[Run], count[Run]))), ...);
    return inside;
  };
  __m128i all = held(end - 16);
  for (; end - at > 16; at += 16) all = _mm_and_si128(all, held(at));
  return _mm_movemask_epi8(all) == 0xFFFF;
}

}  // namespace
#endif

bool ByteSet::holdsAll(std::string_view bytes) const {
  const auto* at = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* const end = at + bytes.size();
#ifdef __SSE2__
  if (runCount_ > 0 && bytes.size() >= 16) {
    switch (runCount_) {
      case 1:
        return blocksHeld(at, end, runFirsts_.data(), runCounts_.data(), std::make_index_sequence<1>());
      case 2:
        return blocksHeld(at, end, runFirsts_.data(), runCounts_.data(), std::make_index_sequence<2>());
      case 3:
        return blocksHeld(at, end, runFirsts_.data(), runCounts_.data(), std::make_index_sequence<3>());
      default:
        return blocksHeld(at, end, runFirsts_.data(), runCounts_.data(), std::make_index_sequence<4>());
    }
  }
#endif
  return tableHoldsAll(at, end);
}

}  // namespace quorvant
