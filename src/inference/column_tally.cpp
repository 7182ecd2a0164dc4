#include "inference/column_tally.h"

#include <algorithm>
#include <bit>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define QUORVANT_AVX2_TALLY 1
#endif

namespace quorvant {

namespace {

using Cells = ColumnTally::Cells;

// Every byte counted in its column's counters.
inline void countEach(const unsigned char* bytes, int present, std::uint16_t* cells) {
  for (int i = 0; i < present; ++i) ++cells[i * 256 + bytes[i]];
}

// A whole group, in straight code: two instructions a cell.
inline void countEachOfGroup(const unsigned char* bytes, std::uint16_t* cells) {
  for (int i = 0; i < kTallyColumns; i += 8) {
    for (int k = i; k < i + 8; ++k) ++cells[k * 256 + bytes[k]];
  }
}

// The cells of a record in one group: `present` bytes from `bytes`, all
// kTallyColumns but where the record ends within the group. A compares
// type takes them for the tally: others<k>(characters, counts) adds the
// cells that hold each of the k characters to its counts and gives a bit
// for each cell that holds none of them.
struct GroupCells {
  const unsigned char* bytes;
  int present;
  unsigned char filler;  // for the cells past the record's end
};

#ifdef __SSE2__
// Sixteen cells a compare. With the number of characters fixed, the
// compares unroll into straight code.
struct Sse2Compares : GroupCells {
  template <int kCharacters>
  static std::uint32_t half(__m128i cells, const Cells* characters, Cells* counts, int from) {
    const auto at = [from](const Cells& lanes) {
      return reinterpret_cast<const __m128i*>(lanes.data() + from);
    };
    __m128i held = _mm_setzero_si128();
    for (int k = 0; k < kCharacters; ++k) {
      const __m128i holds = _mm_cmpeq_epi8(cells, _mm_load_si128(at(characters[k])));
      _mm_store_si128(const_cast<__m128i*>(at(counts[k])),
                      _mm_add_epi8(_mm_load_si128(at(counts[k])), holds));
      held = _mm_or_si128(held, holds);
    }
    return static_cast<std::uint16_t>(~_mm_movemask_epi8(held));
  }

  template <int kCharacters>
  std::uint32_t others(const Cells* characters, Cells* counts) const {
    // A record's last cells are copied out, the filler behind them: its end
    // may be the block's.
    alignas(16) Cells last;
    const unsigned char* cells = bytes;
    if (present != kTallyColumns) {
      last.fill(filler);
      std::memcpy(last.data(), bytes, static_cast<std::size_t>(present));
      cells = last.data();
    }
    const auto low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cells));
    const auto high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cells + 16));
    return half<kCharacters>(low, characters, counts, 0) | half<kCharacters>(high, characters, counts, 16)
                                                               << 16;
  }
};
#endif

#ifdef QUORVANT_AVX2_TALLY
// Thirty-two cells a compare: the whole group.
struct Avx2Compares : GroupCells {
  // A record's last cells: its whole four-byte words are loaded under a
  // mask, which reads nothing past them; the filler stands behind them, and
  // the record's last few bytes are counted one by one.
  __attribute__((target("avx2"))) __m256i loadLast() const {
    static constexpr std::array<std::int8_t, 2 * kTallyColumns> kLeadingOnes = [] {
      std::array<std::int8_t, 2 * kTallyColumns> ones{};
      for (int i = 0; i < kTallyColumns; ++i) ones[i] = -1;
      return ones;
    }();
    const __m256i words = _mm256_loadu_si256(
        reinterpret_cast<const __m256i*>(kLeadingOnes.data() + kTallyColumns - (present & ~3)));
    const __m256i loaded = _mm256_maskload_epi32(reinterpret_cast<const int*>(bytes), words);
    return _mm256_blendv_epi8(_mm256_set1_epi8(static_cast<char>(filler)), loaded, words);
  }

  template <int kCharacters>
  __attribute__((target("avx2"))) std::uint32_t others(const Cells* characters, Cells* counts) const {
    const __m256i cells =
        present == kTallyColumns ? _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes)) : loadLast();
    __m256i held = _mm256_setzero_si256();
    for (int k = 0; k < kCharacters; ++k) {
      const __m256i holds =
          _mm256_cmpeq_epi8(cells, _mm256_load_si256(reinterpret_cast<const __m256i*>(characters[k].data())));
      auto* count = reinterpret_cast<__m256i*>(counts[k].data());
      _mm256_store_si256(count, _mm256_add_epi8(_mm256_load_si256(count), holds));
      held = _mm256_or_si256(held, holds);
    }
    return ~static_cast<std::uint32_t>(_mm256_movemask_epi8(held));
  }
};
#endif

}  // namespace

template <typename Compares>
void ColumnTally::countCells(const unsigned char* bytes, int present, std::uint16_t* cells) {
  const Cells* characters = character_.data();
  Cells* counts = negatedCounts_.data();
  const Compares compares{{bytes, present, filler_}};
  std::uint32_t others = 0;
  switch (characters_) {
    case 1:
      others = compares.template others<1>(characters, counts);
      break;
    case 2:
      others = compares.template others<2>(characters, counts);
      break;
    case 3:
      others = compares.template others<3>(characters, counts);
      break;
    case 4:
      others = compares.template others<4>(characters, counts);
      break;
    case 5:
      others = compares.template others<5>(characters, counts);
      break;
    case 6:
      others = compares.template others<6>(characters, counts);
      break;
    case 7:
      others = compares.template others<7>(characters, counts);
      break;
    default:
      others = compares.template others<kMaxTalliedCharacters>(characters, counts);
      break;
  }
  // Past a record's end the filler stands, no cell of the record.
  if (present != kTallyColumns) others &= (std::uint32_t{1} << present) - 1;
  for (; others != 0; others &= others - 1) {
    const int cell = std::countr_zero(others);
    ++cells[cell * 256 + bytes[cell]];
  }
}

namespace {

// Below this many cells, the last cells of a record are cheaper counted one
// by one than copied out for the compares.
constexpr int kFewestComparedCells = 8;

template <typename Compares>
void countGroups(std::span<ColumnTally> tallies, const unsigned char* bytes, int counted,
                 std::uint16_t* cells) {
  const int whole = counted / kTallyColumns;
  for (int group = 0; group < whole; ++group, bytes += kTallyColumns, cells += kTallyColumns * 256) {
    ColumnTally& tally = tallies[static_cast<std::size_t>(group)];
    if (tally.picked()) {
      tally.countCells<Compares>(bytes, kTallyColumns, cells);
    } else {
      countEachOfGroup(bytes, cells);
    }
  }
  const int rest = counted % kTallyColumns;
  if (rest >= kFewestComparedCells && tallies[static_cast<std::size_t>(whole)].picked()) {
    tallies[static_cast<std::size_t>(whole)].countCells<Compares>(bytes, rest, cells);
  } else {
    countEach(bytes, rest, cells);
  }
}

#ifndef __SSE2__
void countEveryCell(std::span<ColumnTally>, const unsigned char* bytes, int counted, std::uint16_t* cells) {
  countEach(bytes, counted, cells);
}
#endif

#ifdef __SSE2__
void countBySse2(std::span<ColumnTally> tallies, const unsigned char* bytes, int counted,
                 std::uint16_t* cells) {
  countGroups<Sse2Compares>(tallies, bytes, counted, cells);
}
#endif

#ifdef QUORVANT_AVX2_TALLY
// Flattened: the compares, AVX2 code, are only inlined into AVX2 code.
__attribute__((target("avx2"), flatten)) void countByAvx2(std::span<ColumnTally> tallies,
                                                          const unsigned char* bytes, int counted,
                                                          std::uint16_t* cells) {
  countGroups<Avx2Compares>(tallies, bytes, counted, cells);
}
#endif

}  // namespace

void ColumnTally::choose(const std::uint16_t* cells, int columns) {
  characters_ = 0;
#ifdef __SSE2__
  std::array<std::uint32_t, 256> totals{};
  std::uint64_t all = 0;
  for (const std::uint16_t* column = cells; column != cells + columns * 256; column += 256) {
    for (int byte = 0; byte < 256; byte += 8) {
      // Most counters are 0: eight at a time are passed over.
      std::array<std::uint64_t, 2> eight;
      std::memcpy(eight.data(), column + byte, sizeof eight);
      if ((eight[0] | eight[1]) == 0) continue;
      for (int k = byte; k < byte + 8; ++k) {
        totals[k] += column[k];
        all += column[k];
      }
    }
  }
  std::array<unsigned char, 256> common{};
  int found = 0;
  for (int byte = 0; byte < 256; ++byte) {
    if (totals[byte] != 0) {
      common[found++] = static_cast<unsigned char>(byte);
    }
  }
  std::sort(common.begin(), common.begin() + found,
            [&](unsigned char a, unsigned char b) { return totals[a] > totals[b]; });
  const int picked = std::min(found, kMaxTalliedCharacters);
  std::uint64_t filled = 0;
  for (int k = 0; k < picked; ++k) filled += totals[common[k]];
  // Cells left over are dearer counted one by one after the compares than
  // straight away: a group is tallied when its picked characters fill at
  // least 7/8 of its cells.
  if (filled * 8 < all * 7) return;
  characters_ = picked;
  for (int k = 0; k < characters_; ++k) character_[k].fill(common[k]);
  const auto isPicked = [&](unsigned char byte) {
    return std::find(common.begin(), common.begin() + picked, byte) != common.begin() + picked;
  };
  filler_ = 0;
  while (isPicked(filler_)) ++filler_;
#else
  // Without vector compares every cell is counted on its own.
  (void)cells;
  (void)columns;
#endif
}

void ColumnTally::passOn(std::uint16_t* cells, int columns) {
  for (int k = 0; k < characters_; ++k) {
    const unsigned char character = character_[k][0];
    for (int column = 0; column < columns; ++column) {
      cells[column * 256 + character] += static_cast<unsigned char>(-negatedCounts_[k][column]);
    }
    negatedCounts_[k].fill(0);
  }
}

RecordCounter recordCounter(CompareWidth width) {
#ifdef QUORVANT_AVX2_TALLY
  if (width == CompareWidth::kWidest && __builtin_cpu_supports("avx2")) return &countByAvx2;
#else
  (void)width;
#endif
#ifdef __SSE2__
  return &countBySse2;
#else
  return &countEveryCell;
#endif
}

}  // namespace quorvant
