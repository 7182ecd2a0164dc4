#include "sample/byte_scan.h"

#include <bit>
#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define QUORVANT_AVX2_BYTE_SCAN 1
#endif

#include "core/ascii.h"

namespace quorvant {

namespace {

using Word = std::uint64_t;

constexpr Word kOnes = ~Word{0} / 255;    // 0x0101...01
constexpr Word kHighBits = kOnes * 0x80;  // 0x8080...80
// Every byte the rules act on is below this value.
constexpr unsigned kRuleBytesBelow = ascii::kEndOfFileMark + 1;

Word load(const char* at) {
  Word word;
  std::memcpy(&word, at, sizeof word);
  return word;
}

// Non-zero when some byte of `word` is below `n` (n at most 128). A byte
// marked by the test may be a false alarm above a true one, so the bytes are
// looked at one by one once the test fires.
constexpr Word hasByteBelow(Word word, unsigned n) { return (word - kOnes * n) & ~word & kHighBits; }

bool isRuleByte(char c) {
  return c == ascii::kNul || c == ascii::kLineFeed || c == ascii::kCarriageReturn ||
         c == ascii::kEndOfFileMark;
}

#ifdef QUORVANT_AVX2_BYTE_SCAN
// Sixty-four bytes at a time, where the processor has AVX2: the first rule
// byte, or nullptr once fewer than 64 bytes are left (`from` then points
// at them).
__attribute__((target("avx2"))) const char* findRuleByteByAvx2(const char*& from, const char* to) {
  const __m256i highest = _mm256_set1_epi8(kRuleBytesBelow - 1);
  for (; to - from >= 64; from += 64) {
    const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from));
    const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + 32));
    const __m256i lowAtMost26 = _mm256_cmpeq_epi8(_mm256_min_epu8(low, highest), low);
    const __m256i highAtMost26 = _mm256_cmpeq_epi8(_mm256_min_epu8(high, highest), high);
    if (_mm256_testz_si256(_mm256_or_si256(lowAtMost26, highAtMost26), _mm256_set1_epi8(-1))) continue;
    auto candidates = static_cast<std::uint32_t>(_mm256_movemask_epi8(lowAtMost26)) |
                      std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(highAtMost26))} << 32;
    for (; candidates != 0; candidates &= candidates - 1) {
      const char* at = from + std::countr_zero(candidates);
      if (isRuleByte(*at)) return at;
    }
  }
  return nullptr;
}
#endif

}  // namespace

const char* findRuleByte(const char* from, const char* to) {
#ifdef QUORVANT_AVX2_BYTE_SCAN
  static const bool hasAvx2 = __builtin_cpu_supports("avx2");
  if (hasAvx2) {
    if (const char* found = findRuleByteByAvx2(from, to)) return found;
  }
#endif
#ifdef __SSE2__
  // Thirty-two bytes at a time: a byte is at most 26 when its unsigned
  // minimum with 26 is itself.
  const __m128i highest = _mm_set1_epi8(kRuleBytesBelow - 1);
  const auto atMost26 = [&](const char* at) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    return _mm_cmpeq_epi8(_mm_min_epu8(bytes, highest), bytes);
  };
  while (to - from >= 32) {
    // A bit for each byte at most 26: the line ends, but also a tab or
    // another control byte, which the rules pass.
    const __m128i low = atMost26(from);
    const __m128i high = atMost26(from + 16);
    // Text alone, the usual case: one test for the thirty-two bytes.
    if (_mm_movemask_epi8(_mm_or_si128(low, high)) == 0) {
      from += 32;
      continue;
    }
    auto candidates =
        static_cast<unsigned>(_mm_movemask_epi8(low)) | static_cast<unsigned>(_mm_movemask_epi8(high)) << 16;
    for (; candidates != 0; candidates &= candidates - 1) {
      const char* at = from + std::countr_zero(candidates);
      if (isRuleByte(*at)) return at;
    }
    from += 32;
  }
#endif
  while (to - from >= static_cast<long>(sizeof(Word))) {
    if (hasByteBelow(load(from), kRuleBytesBelow) != 0) {
      // A tab or another control byte also fires the test; the rules pass it.
      for (const char* end = from + sizeof(Word); from != end; ++from) {
        if (isRuleByte(*from)) return from;
      }
    } else {
      from += sizeof(Word);
    }
  }
  while (from != to && !isRuleByte(*from)) ++from;
  return from;
}

const char* skipZeros(const char* from, const char* to) {
#ifdef __SSE2__
  // Sixty-four bytes a step: a sparse file's hole or /dev/zero.
  const auto load16 = [](const char* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); };
  while (to - from >= 64) {
    const __m128i any = _mm_or_si128(_mm_or_si128(load16(from), load16(from + 16)),
                                     _mm_or_si128(load16(from + 32), load16(from + 48)));
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(any, _mm_setzero_si128())) != 0xFFFF) break;
    from += 64;
  }
#endif
  while (to - from >= static_cast<long>(sizeof(Word)) && load(from) == 0) from += sizeof(Word);
  while (from != to && *from == 0) ++from;
  return from;
}

}  // namespace quorvant
