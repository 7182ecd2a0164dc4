// How often each character stands in each column of one kind of record.
// Columns that a few characters fill are counted many cells at a time by their
// tallies (column_tally.h), the others cell by cell.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "inference/column_tally.h"

namespace quorvant {

// Columns past this one are not counted (their records' lengths are): score
// sheets are far narrower, and the counts of every column stay within 512 KiB.
inline constexpr int kMaxCountedColumns = 1024;
// Most records one set of counts may hold, merged ones included: the
// counters are 16 bits wide, which halves the memory that counting every
// byte runs over.
inline constexpr long kMaxCountedRecords = 0xFFFF;

class ColumnCounts {
 public:
  explicit ColumnCounts(CompareWidth width = CompareWidth::kWidest) : countRecords_(recordsCounter(width)) {}

  void add(std::string_view record);
  // Several records at once: cheaper than one by one.
  void add(std::span<const std::string_view> records);
  void merge(const ColumnCounts& other);

  long records() const { return records_; }
  // The longest record's length, at most kMaxCountedColumns.
  int width() const { return width_; }
  // Records of each length (of any length, counted or not).
  long recordsOfLength(int length) const;
  int longestRecord() const { return static_cast<int>(lengths_.size()) - 1; }
  int shortestRecord() const;

  // Columns count from 1. A record that ends before a column holds nothing
  // there: the counts of that column's bytes leave it out.
  long count(int column, unsigned char byte) const;
  long reaching(int column) const;
  // Cells of the column that hold a byte for which `test` holds.
  template <typename Test>
  long countWhere(int column, Test test) const {
    if (column < 1 || column > width_) return 0;
    const auto bytes = held(column);
    const std::uint16_t* cells = &settled()[cellIndex(column, 0)];
    long total = 0;
    for (const unsigned char byte : bytes) {
      if (test(byte)) total += cells[byte];
    }
    return total;
  }
  // The different bytes the column's cells hold, in ascending order (the
  // blank of records that end before the column left out).
  std::span<const unsigned char> held(int column) const;
  // Blank cells, with the records that end before the column: a card
  // image's blanks and trimmed trailing blanks alike.
  long blanks(int column) const;
  // Share of all records (those that end before the column included) whose
  // cell passes `test`.
  template <typename Test>
  double shareWhere(int column, Test test) const {
    return records_ == 0 ? 0.0 : static_cast<double>(countWhere(column, test)) / records_;
  }
  double blankShare(int column) const;
  // How many different characters the column holds, the blank of records
  // that end before it included.
  int symbols(int column) const;

 private:
  static std::size_t cellIndex(int column, int byte) {
    return static_cast<std::size_t>(column - 1) * 256 + static_cast<std::size_t>(byte);
  }

  void widen(int width);
  [[gnu::noinline]] void lengthenLengths(std::size_t length);
  // Passes the tallies on when they are full, and picks their characters
  // again when it is time.
  [[gnu::noinline]] void settleTallies();
  // The counts with the tallies' counts passed on: a query may come after
  // any record.
  const std::vector<std::uint16_t>& settled() const {
    if (talliedRecords_ != 0) passOnTallies();
    return cells_;
  }
  void passOnTallies() const;
  void chooseTallied();
  void indexHeld() const;

  long records_ = 0;
  long added_ = 0;  // records added one by one, not merged
  // The tallies' characters are picked after 255 records, and again after
  // 1020, 4080, ...: soon enough to count most of a file with them, rarely
  // enough that picking costs little next to counting.
  static constexpr long kPickSpacing = 4;
  long nextPick_ = kMaxTalliedRecords;
  int width_ = 0;
  // Mutable, as are the tallies: what they have counted belongs in the
  // counts, and is moved there when the counts are looked at.
  mutable std::vector<std::uint16_t> cells_;  // 256 counts a column
  std::vector<long> lengths_;                 // records of each length
  // One for each kTallyColumns columns, and the records they have taken.
  mutable std::vector<ColumnTally> tallies_;
  RecordsCounter countRecords_;
  mutable int talliedRecords_ = 0;
  // The bytes each column holds, found when first asked for after the
  // counts last changed: a query then looks at the few counters in use, not
  // at 256. Mutable as a cache of what the counts say.
  mutable std::vector<unsigned char> held_;    // column by column
  mutable std::vector<std::uint32_t> heldAt_;  // where each column's begin, and the end
  mutable long heldRecords_ = -1;              // the records they were found for
};

}  // namespace quorvant
