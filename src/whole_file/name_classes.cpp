/*
 * Computes the or-ed NameClass flags of a name's bytes. Short names go through a 256-entry table
 * built from classesOf. With SSE2, names of 16 bytes or more go in 16-byte blocks. There each
 * class is a byte mask, and-ed (blank, plain) or or-ed (digit, control) across blocks, then turned
 * into the same flags.
 */
#include "whole_file/name_classes.h"

#include <array>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "core/ascii.h"

namespace quorvant {

namespace {

unsigned classesOf(unsigned char c) {
  unsigned classes = 0;
  if (c != ' ') classes |= kNotBlank;
  if (c >= '0' && c <= '9') classes |= kDigit;
  if (ascii::isControl(c)) classes |= kControl;
  if (c < ' ' || c > '~' || c == '"' || c == ',') classes |= kNotPlainInCsv;
  return classes;
}

// The table is filled once, on the first call, as a function-local static.
const std::array<unsigned char, 256>& classTable() {
  static const std::array<unsigned char, 256> table = [] {
    std::array<unsigned char, 256> made{};
    for (unsigned c = 0; c < 256; ++c)
      made[c] = static_cast<unsigned char>(classesOf(static_cast<unsigned char>(c)));
    return made;
  }();
  return table;
}

#ifdef __SSE2__
// Bytes from `first` to `last` (unsigned): an unsigned minimum equal to the
// distance.
inline __m128i within(__m128i bytes, char first, char last) {
  // The subtraction wraps, so bytes below `first` become large and fail the test. For '0' to '9',
  // '5' gives 5 ≤ 9 and matches; '/' gives 255 and does not.
  const __m128i distance = _mm_sub_epi8(bytes, _mm_set1_epi8(first));
  const __m128i span = _mm_set1_epi8(static_cast<char>(last - first));
  return _mm_cmpeq_epi8(_mm_min_epu8(distance, span), distance);
}

inline bool any(__m128i marks) { return _mm_movemask_epi8(marks) != 0; }

// 16 bytes or more.
unsigned nameClassesByBlocks(const char* at, const char* end) {
  const auto load = [](const char* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); };
  __m128i blank = _mm_set1_epi8(-1);
  __m128i digit = _mm_setzero_si128();
  __m128i control = _mm_setzero_si128();
  __m128i plain = _mm_set1_epi8(-1);
  const auto take = [&](__m128i bytes) {
    blank = _mm_and_si128(blank, _mm_cmpeq_epi8(bytes, _mm_set1_epi8(' ')));
    digit = _mm_or_si128(digit, within(bytes, '0', '9'));
    control = _mm_or_si128(control, _mm_or_si128(within(bytes, 0, ' ' - 1),
                                                 _mm_cmpeq_epi8(bytes, _mm_set1_epi8(ascii::kDelete))));
    const __m128i quoteOrComma =
        _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('"')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8(',')));
    plain = _mm_and_si128(plain, _mm_andnot_si128(quoteOrComma, within(bytes, ' ', '~')));
  };
  // The last 16 bytes are taken first, and the loop stops short of them. Overlap is harmless
  // because masks only and or or. For 20 bytes the blocks are 0..15 and 4..19.
  take(load(end - 16));
  for (; end - at > 16; at += 16) take(load(at));
  unsigned classes = 0;
  // Blank and plain stay set only where every byte qualified, so any cleared lane means the
  // opposite class.
  if (_mm_movemask_epi8(blank) != 0xFFFF) classes |= kNotBlank;
  if (any(digit)) classes |= kDigit;
  if (any(control)) classes |= kControl;
  if (_mm_movemask_epi8(plain) != 0xFFFF) classes |= kNotPlainInCsv;
  return classes;
}
#endif

}  // namespace

unsigned nameClassesByByte(std::string_view name) {
  const auto& table = classTable();
  unsigned classes = 0;
  for (const char c : name) classes |= table[static_cast<unsigned char>(c)];
  return classes;
}

unsigned nameClasses(std::string_view name) {
#ifdef __SSE2__
  if (name.size() >= 16) return nameClassesByBlocks(name.data(), name.data() + name.size());
#endif
  return nameClassesByByte(name);
}

}  // namespace quorvant
