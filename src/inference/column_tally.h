// The cells of a group of 32 columns that hold the group's common
// characters, counted many at a time: one vector compare a character counts
// the cells of a record that hold it, into 8-bit counters that are passed
// on to the column counts before they can overflow. A batch of records is
// counted group after group, so that a group's counters stay in registers
// over the batch. The other cells are counted one by one.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace quorvant {

inline constexpr int kTallyColumns = 32;
// More characters cost more compares than counting the rest one by one saves.
inline constexpr int kMaxTalliedCharacters = 8;
// Records a tally may take before it is passed on: its counters are 8 bits.
inline constexpr int kMaxTalliedRecords = 255;

// How wide the compares may be: the widest the processor has (AVX2, 32
// cells at a time, where it has it), or at most 16 cells (SSE2). Both
// count alike; the narrower is there for processors without AVX2, and for
// the tests to prove that.
enum class CompareWidth { kWidest, kAtMostSixteen };

class ColumnTally {
 public:
  // Picks the most common characters of the group's `columns` columns, by
  // their counts so far (`cells`, 256 a column), when together they fill
  // most of the cells; otherwise none, and the group is counted cell by
  // cell. Rare characters are picked too while there is room: a cell left
  // over costs more than a compare.
  void choose(const std::uint16_t* cells, int columns);

  // Adds the tally to `cells` (256 a column, `columns` columns) and starts
  // again from zero.
  void passOn(std::uint16_t* cells, int columns);

  int characters() const { return characters_; }

  // Counts the cells of `records` in the group's columns, the
  // kTallyColumns from index `first` (the first column is 0), none at or
  // past index `limit`: those of a picked character in the tally, the
  // others one by one into `cells` (256 a column, from the group's first).
  // Only for a group with picked characters; `Lanes` are the compares of
  // that many characters at their width.
  template <typename Lanes>
  void countRecords(std::span<const std::string_view> records, int first, int limit, std::uint16_t* cells);

  using Cells = std::array<unsigned char, kTallyColumns>;

 private:
  int characters_ = 0;
  // A byte that is none of the picked characters: it fills the cells past
  // the end of a short record, which then hold none.
  unsigned char filler_ = 0;
  // Each picked character in every lane, for the compares.
  alignas(32) std::array<Cells, kMaxTalliedCharacters> character_{};
  // For each picked character, its count in each of the group's columns,
  // negated (256 less it, modulo 256): a match, all ones, is then added.
  alignas(32) std::array<Cells, kMaxTalliedCharacters> negatedCounts_{};
};

// Counts the first `limit` bytes of each of `records` into `cells` (256
// counts a column; `tallies` hold a group for each kTallyColumns columns of
// them), group after group, each over all the records: by its tally where
// it has picked characters, otherwise cell by cell.
using RecordsCounter = void (*)(std::span<ColumnTally> tallies, std::span<const std::string_view> records,
                                int limit, std::uint16_t* cells);
RecordsCounter recordsCounter(CompareWidth width);

}  // namespace quorvant
