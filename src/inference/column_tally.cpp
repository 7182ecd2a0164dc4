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

// The record's cells in the group from column index `first`, none at or
// past `limit`; 0 or less when it ends before the group.
inline int cellsInGroup(std::string_view record, int first, int limit) {
  const auto counted = static_cast<int>(std::min(record.size(), static_cast<std::size_t>(limit)));
  return std::min(counted - first, kTallyColumns);
}

// A whole group, in straight code: two instructions a cell.
inline void countEachOfGroup(const unsigned char* bytes, std::uint16_t* cells) {
  for (int i = 0; i < kTallyColumns; i += 8) {
    for (int k = i; k < i + 8; ++k) ++cells[k * 256 + bytes[k]];
  }
}

// Below this many cells, the last cells of a record are cheaper counted one
// by one than loaded for the compares.
constexpr int kFewestComparedCells = 8;

// The compares of a tally of kCharacters characters, with its counters in
// registers while it takes the records of a batch: take() adds the cells of
// one record that hold each character to its counters and gives a bit for
// each cell that holds none of them. Past a record's end (`present` cells)
// the lanes hold `filler`, none of the characters.

#ifdef __SSE2__
// Sixteen cells a compare, the group in two halves.
template <int kCharacters>
struct Sse2Lanes {
  const Cells* characters;
  Cells* negatedCounts;
  __m128i counts[2][kCharacters];

  static const __m128i* half(const Cells& lanes, int part) {
    return reinterpret_cast<const __m128i*>(lanes.data() + 16 * part);
  }

  Sse2Lanes(const Cells* characters, Cells* negatedCounts)
      : characters(characters), negatedCounts(negatedCounts) {
    for (int part = 0; part < 2; ++part) {
      for (int k = 0; k < kCharacters; ++k) counts[part][k] = _mm_load_si128(half(negatedCounts[k], part));
    }
  }
  ~Sse2Lanes() {
    for (int part = 0; part < 2; ++part) {
      for (int k = 0; k < kCharacters; ++k) {
        _mm_store_si128(const_cast<__m128i*>(half(negatedCounts[k], part)), counts[part][k]);
      }
    }
  }
  Sse2Lanes(const Sse2Lanes&) = delete;
  Sse2Lanes& operator=(const Sse2Lanes&) = delete;

  std::uint32_t take(const unsigned char* bytes, int present, unsigned char filler) {
    // A record's last cells are copied out, the filler behind them: its end
    // may be the block's.
    alignas(16) Cells last;
    if (present != kTallyColumns) {
      last.fill(filler);
      std::memcpy(last.data(), bytes, static_cast<std::size_t>(present));
      bytes = last.data();
    }
    std::uint32_t others = 0;
    for (int part = 0; part < 2; ++part) {
      const __m128i cells = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * part));
      __m128i held = _mm_setzero_si128();
      for (int k = 0; k < kCharacters; ++k) {
        // A match is all ones, -1: the counters count down.
        const __m128i holds = _mm_cmpeq_epi8(cells, _mm_load_si128(half(characters[k], part)));
        counts[part][k] = _mm_add_epi8(counts[part][k], holds);
        held = _mm_or_si128(held, holds);
      }
      others |= static_cast<std::uint32_t>(static_cast<std::uint16_t>(~_mm_movemask_epi8(held)))
                << (16 * part);
    }
    return others;
  }
};
#endif

#ifdef QUORVANT_AVX2_TALLY
// Thirty-two cells a compare: the whole group. The loops over the
// characters are unrolled, so that the compiler keeps the counters in
// registers.
template <int kCharacters>
struct Avx2Lanes {
  const Cells* characters;
  Cells* negatedCounts;
  __m256i counts[kCharacters];

  static __m256i* lanes(const Cells& cells) {
    return reinterpret_cast<__m256i*>(const_cast<unsigned char*>(cells.data()));
  }

  __attribute__((target("avx2"))) Avx2Lanes(const Cells* characters, Cells* negatedCounts)
      : characters(characters), negatedCounts(negatedCounts) {
#pragma GCC unroll 8
    for (int k = 0; k < kCharacters; ++k) counts[k] = _mm256_load_si256(lanes(negatedCounts[k]));
  }
  __attribute__((target("avx2"))) ~Avx2Lanes() {
#pragma GCC unroll 8
    for (int k = 0; k < kCharacters; ++k) _mm256_store_si256(lanes(negatedCounts[k]), counts[k]);
  }
  Avx2Lanes(const Avx2Lanes&) = delete;
  Avx2Lanes& operator=(const Avx2Lanes&) = delete;

  // A record's last cells: its whole four-byte words are loaded under a
  // mask, which reads nothing past them; the filler stands behind them, and
  // the record's last few bytes are counted one by one.
  __attribute__((target("avx2"))) static __m256i loadLast(const unsigned char* bytes, int present,
                                                          unsigned char filler) {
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

  __attribute__((target("avx2"))) std::uint32_t take(const unsigned char* bytes, int present,
                                                     unsigned char filler) {
    const __m256i cells = present == kTallyColumns
                              ? _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes))
                              : loadLast(bytes, present, filler);
    __m256i held = _mm256_setzero_si256();
#pragma GCC unroll 8
    for (int k = 0; k < kCharacters; ++k) {
      // A match is all ones, -1: the counters count down.
      const __m256i holds = _mm256_cmpeq_epi8(cells, _mm256_load_si256(lanes(characters[k])));
      counts[k] = _mm256_add_epi8(counts[k], holds);
      held = _mm256_or_si256(held, holds);
    }
    return ~static_cast<std::uint32_t>(_mm256_movemask_epi8(held));
  }
};
#endif

}  // namespace

template <typename Lanes>
void ColumnTally::countRecords(std::span<const std::string_view> records, int first, int limit,
                               std::uint16_t* cells) {
  Lanes lanes(character_.data(), negatedCounts_.data());
  for (const std::string_view record : records) {
    const int present = cellsInGroup(record, first, limit);
    if (present <= 0) continue;
    const auto* bytes = reinterpret_cast<const unsigned char*>(record.data()) + first;
    if (present < kFewestComparedCells) {
      countEach(bytes, present, cells);
      continue;
    }
    std::uint32_t others = lanes.take(bytes, present, filler_);
    if (present != kTallyColumns) others &= (std::uint32_t{1} << present) - 1;
    for (; others != 0; others &= others - 1) {
      const int cell = std::countr_zero(others);
      ++cells[cell * 256 + bytes[cell]];
    }
  }
}

namespace {

// The records' cells in a group without picked characters, one by one.
void countEachOfRecords(std::span<const std::string_view> records, int first, int limit,
                        std::uint16_t* cells) {
  for (const std::string_view record : records) {
    const int present = cellsInGroup(record, first, limit);
    const auto* bytes = reinterpret_cast<const unsigned char*>(record.data()) + first;
    if (present == kTallyColumns) {
      countEachOfGroup(bytes, cells);
    } else if (present > 0) {
      countEach(bytes, present, cells);
    }
  }
}

// Group after group, each over all the records: a tally's counters stay in
// registers. The number of characters is fixed for the compares, which
// unroll into straight code.
template <template <int> typename Lanes>
void countGroups(std::span<ColumnTally> tallies, std::span<const std::string_view> records, int limit,
                 std::uint16_t* cells) {
  for (std::size_t group = 0; group < tallies.size(); ++group) {
    const int first = static_cast<int>(group) * kTallyColumns;
    std::uint16_t* groupCells = cells + first * 256;
    ColumnTally& tally = tallies[group];
    switch (tally.characters()) {
      case 0:
        countEachOfRecords(records, first, limit, groupCells);
        break;
      case 1:
        tally.countRecords<Lanes<1>>(records, first, limit, groupCells);
        break;
      case 2:
        tally.countRecords<Lanes<2>>(records, first, limit, groupCells);
        break;
      case 3:
        tally.countRecords<Lanes<3>>(records, first, limit, groupCells);
        break;
      case 4:
        tally.countRecords<Lanes<4>>(records, first, limit, groupCells);
        break;
      case 5:
        tally.countRecords<Lanes<5>>(records, first, limit, groupCells);
        break;
      case 6:
        tally.countRecords<Lanes<6>>(records, first, limit, groupCells);
        break;
      case 7:
        tally.countRecords<Lanes<7>>(records, first, limit, groupCells);
        break;
      default:
        tally.countRecords<Lanes<kMaxTalliedCharacters>>(records, first, limit, groupCells);
        break;
    }
  }
}

#ifdef __SSE2__
void countBySse2(std::span<ColumnTally> tallies, std::span<const std::string_view> records, int limit,
                 std::uint16_t* cells) {
  countGroups<Sse2Lanes>(tallies, records, limit, cells);
}
#else
void countEveryCell(std::span<ColumnTally> tallies, std::span<const std::string_view> records, int limit,
                    std::uint16_t* cells) {
  for (std::size_t group = 0; group < tallies.size(); ++group) {
    const int first = static_cast<int>(group) * kTallyColumns;
    countEachOfRecords(records, first, limit, cells + first * 256);
  }
}
#endif

#ifdef QUORVANT_AVX2_TALLY
// Flattened: the compares, AVX2 code, are only inlined into AVX2 code.
__attribute__((target("avx2"), flatten)) void countByAvx2(std::span<ColumnTally> tallies,
                                                          std::span<const std::string_view> records,
                                                          int limit, std::uint16_t* cells) {
  countGroups<Avx2Lanes>(tallies, records, limit, cells);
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

RecordsCounter recordsCounter(CompareWidth width) {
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
