// The cells of a group of sixteen columns that hold the group's common
// characters, counted sixteen at a time: one vector compare a character
// counts the cells of a record that hold it, into 8-bit counters that are
// passed on to the column counts before they can overflow. The other cells
// are counted one by one.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace quorvant {

inline constexpr int kTallyColumns = 16;
// More characters cost more compares than counting the rest one by one saves.
inline constexpr int kMaxTalliedCharacters = 8;
// Records a tally may take before it is passed on: its counters are 8 bits.
inline constexpr int kMaxTalliedRecords = 255;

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

  using Cells = std::array<unsigned char, kTallyColumns>;

 private:
  friend void countRecord(std::span<ColumnTally>, const unsigned char*, int, std::uint16_t*);
  void countCells(const unsigned char* bytes, std::uint16_t* cells);

  int characters_ = 0;
  // Each picked character sixteen times over, for the compares.
  alignas(16) std::array<Cells, kMaxTalliedCharacters> character_{};
  // For each picked character, its count in each of the group's columns.
  alignas(16) std::array<Cells, kMaxTalliedCharacters> counts_{};
};

// Counts the first `counted` bytes of a record, a group of kTallyColumns at
// a time by its tally, the cells of a group the record ends within one by
// one; `cells` holds 256 counts a column.
void countRecord(std::span<ColumnTally> tallies, const unsigned char* bytes, int counted,
                 std::uint16_t* cells);

}  // namespace quorvant
