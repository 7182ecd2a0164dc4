#include "inference/column_tally.h"

#include <algorithm>
#include <bit>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace quorvant {

namespace {

// Every byte counted in its column's counters. The bytes are taken eight at
// a time into a register: the counters' stores cannot then make the compiler
// read each byte again, and the eight counts are independent of each other.
void countEach(const unsigned char* bytes, int present, std::uint16_t* cell) {
  int i = 0;
  for (; i + 8 <= present; i += 8, cell += 8 * 256) {
    std::uint64_t eight;
    std::memcpy(&eight, bytes + i, sizeof eight);
    for (int k = 0; k < 8; ++k) ++cell[k * 256 + ((eight >> (8 * k)) & 0xFF)];
  }
  for (; i < present; ++i, cell += 256) ++cell[bytes[i]];
}

#ifdef __SSE2__
// With the number of characters fixed, the compares unroll into straight
// code. A bit for each cell that holds none.
template <int kCharacters>
unsigned takeEach(const unsigned char* bytes, const ColumnTally::Cells* characters,
                  ColumnTally::Cells* counts) {
  const __m128i cells = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
  __m128i held = _mm_setzero_si128();
  for (int k = 0; k < kCharacters; ++k) {
    const __m128i holds =
        _mm_cmpeq_epi8(cells, _mm_load_si128(reinterpret_cast<const __m128i*>(characters[k].data())));
    auto* count = reinterpret_cast<__m128i*>(counts[k].data());
    // A match is all ones, -1: subtracting it counts one.
    _mm_store_si128(count, _mm_sub_epi8(_mm_load_si128(count), holds));
    held = _mm_or_si128(held, holds);
  }
  return ~static_cast<unsigned>(_mm_movemask_epi8(held)) & 0xFFFF;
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
#else
  // Without vector compares every cell is counted on its own.
  (void)cells;
  (void)columns;
#endif
}

// The sixteen cells of a record in the group's columns: those of a picked
// character in the tally, the others one by one.
inline void ColumnTally::countCells(const unsigned char* bytes, std::uint16_t* cells) {
#ifdef __SSE2__
  const Cells* characters = character_.data();
  Cells* counts = counts_.data();
  unsigned others = 0;
  switch (characters_) {
    case 1:
      others = takeEach<1>(bytes, characters, counts);
      break;
    case 2:
      others = takeEach<2>(bytes, characters, counts);
      break;
    case 3:
      others = takeEach<3>(bytes, characters, counts);
      break;
    case 4:
      others = takeEach<4>(bytes, characters, counts);
      break;
    case 5:
      others = takeEach<5>(bytes, characters, counts);
      break;
    case 6:
      others = takeEach<6>(bytes, characters, counts);
      break;
    case 7:
      others = takeEach<7>(bytes, characters, counts);
      break;
    default:
      others = takeEach<kMaxTalliedCharacters>(bytes, characters, counts);
      break;
  }
  for (; others != 0; others &= others - 1) {
    const int cell = std::countr_zero(others);
    ++cells[cell * 256 + bytes[cell]];
  }
#else
  (void)bytes;
  (void)cells;
#endif
}

void ColumnTally::passOn(std::uint16_t* cells, int columns) {
  for (int k = 0; k < characters_; ++k) {
    const unsigned char character = character_[k][0];
    for (int column = 0; column < columns; ++column) cells[column * 256 + character] += counts_[k][column];
    counts_[k].fill(0);
  }
}

void countRecord(std::span<ColumnTally> tallies, const unsigned char* bytes, int counted,
                 std::uint16_t* cells) {
  const int whole = counted / kTallyColumns;
  for (int group = 0; group < whole; ++group, bytes += kTallyColumns, cells += kTallyColumns * 256) {
    ColumnTally& tally = tallies[static_cast<std::size_t>(group)];
    if (tally.characters_ == 0) {
      countEach(bytes, kTallyColumns, cells);
    } else {
      tally.countCells(bytes, cells);
    }
  }
  // A record that ends within a group: its last cells one by one.
  countEach(bytes, counted % kTallyColumns, cells);
}

}  // namespace quorvant
