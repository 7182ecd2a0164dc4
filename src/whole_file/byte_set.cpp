#include "whole_file/byte_set.h"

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
    runs_[runCount_++] = {static_cast<unsigned char>(value), static_cast<unsigned char>(last - value)};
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

bool ByteSet::holdsAll(std::string_view bytes) const {
  const auto* at = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* const end = at + bytes.size();
#ifdef __SSE2__
  if (runCount_ > 0) {
    for (; end - at >= 16; at += 16) {
      const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
      __m128i inside = _mm_setzero_si128();
      for (std::size_t i = 0; i < runCount_; ++i) {
        // In the run when the distance from its first value, taken without
        // sign, is at most its count.
        const __m128i distance = _mm_sub_epi8(block, _mm_set1_epi8(static_cast<char>(runs_[i].first)));
        const __m128i within = _mm_min_epu8(distance, _mm_set1_epi8(static_cast<char>(runs_[i].count)));
        inside = _mm_or_si128(inside, _mm_cmpeq_epi8(within, distance));
      }
      if (_mm_movemask_epi8(inside) != 0xFFFF) return false;
    }
  }
#endif
  return tableHoldsAll(at, end);
}

}  // namespace quorvant
