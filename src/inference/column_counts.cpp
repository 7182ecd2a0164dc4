/*
 * Counts, for one stream of records, how often each byte stands in each column and how many
 * records have each length. add() passes records in runs to a counting function that fills 256
 * 16-bit counters a column, either directly or through per-group tallies. The tallies' counts are
 * moved into the counters when the tallies fill, when their characters are picked again, and
 * before any query through settled(). The sorted bytes of each column are cached and rebuilt once
 * the record count changes.
 */
#include "inference/column_counts.h"

#include <algorithm>
#include <cstring>

namespace quorvant {

void ColumnCounts::add(std::string_view record) { add(std::span<const std::string_view>(&record, 1)); }

// The records are counted in runs that end where the tallies are to be
// passed on or picked again.
void ColumnCounts::add(std::span<const std::string_view> records) {
  // Each run stops where the tallies would pass their record limit or where added_ would pass the
  // next pick, so settleTallies runs exactly at those points.
  while (!records.empty()) {
    const long room = std::min<long>(kMaxTalliedRecords - talliedRecords_, nextPick_ - added_);
    const auto run = records.first(std::min<std::size_t>(records.size(), static_cast<std::size_t>(room)));
    for (const std::string_view record : run) {
      if (lengths_.size() <= record.size()) lengthenLengths(record.size());
      ++lengths_[record.size()];
      // Lengths are counted for records of any length, but columns are counted only up to
      // kMaxCountedColumns, the same limit given to the counting function.
      const int counted = static_cast<int>(std::min<std::size_t>(record.size(), kMaxCountedColumns));
      if (counted > width_) widen(counted);
    }
    countRecords_(tallies_, run, kMaxCountedColumns, cells_.data());
    const auto taken = static_cast<long>(run.size());
    records_ += taken;
    added_ += taken;
    talliedRecords_ += static_cast<int>(taken);
    if (talliedRecords_ == kMaxTalliedRecords || added_ == nextPick_) settleTallies();
    records = records.subspan(run.size());
  }
}

void ColumnCounts::lengthenLengths(std::size_t length) { lengths_.resize(length + 1, 0); }

void ColumnCounts::settleTallies() {
  // When both limits fall together, choosing also passes the counts on, so talliedRecords_ is
  // reset either way.
  if (added_ != nextPick_) {
    passOnTallies();
    return;
  }
  chooseTallied();
  // Picks fall at kMaxTalliedRecords added records, then at four and sixteen times that; merged
  // records do not advance added_.
  nextPick_ *= kPickSpacing;
}

void ColumnCounts::widen(int width) {
  if (width <= width_) return;
  width_ = width;
  // Columns lie one after another, 256 counters each, so growing keeps the old counts in place; 70
  // columns in groups of 32 need 3 tallies.
  cells_.resize(cellIndex(width_ + 1, 0), 0);
  tallies_.resize(static_cast<std::size_t>((width_ + kTallyColumns - 1) / kTallyColumns));
}

void ColumnCounts::passOnTallies() const {
  for (std::size_t group = 0; group < tallies_.size(); ++group) {
    const int first = static_cast<int>(group) * kTallyColumns;
    // The last group may be partial: for columns 65 to 70 it passes on 6.
    tallies_[group].passOn(&cells_[cellIndex(first + 1, 0)], std::min(kTallyColumns, width_ - first));
  }
  talliedRecords_ = 0;
}

void ColumnCounts::chooseTallied() {
  // Passing on first gives each tally the counts so far to pick from.
  passOnTallies();
  for (std::size_t group = 0; group < tallies_.size(); ++group) {
    const int first = static_cast<int>(group) * kTallyColumns;
    tallies_[group].choose(&cells_[cellIndex(first + 1, 0)], std::min(kTallyColumns, width_ - first));
  }
}

void ColumnCounts::merge(const ColumnCounts& other) {
  // Both sides are flushed before the cells are summed. Widening first makes this table at least
  // as long as the other's. The higher records_ then forces the held-byte cache to be rebuilt.
  const std::vector<std::uint16_t>& otherCells = other.settled();
  settled();
  records_ += other.records_;
  if (lengths_.size() < other.lengths_.size()) lengths_.resize(other.lengths_.size(), 0);
  for (std::size_t i = 0; i < other.lengths_.size(); ++i) lengths_[i] += other.lengths_[i];
  widen(other.width_);
  for (std::size_t i = 0; i < otherCells.size(); ++i) cells_[i] += otherCells[i];
}

std::span<const unsigned char> ColumnCounts::held(int column) const {
  if (column < 1 || column > width_) return {};
  if (heldRecords_ != records_) {
    settled();
    indexHeld();
  }
  const auto at = static_cast<std::size_t>(column - 1);
  // heldAt_ holds width_+1 offsets: column c's bytes run from heldAt_[c-1] to heldAt_[c].
  return std::span<const unsigned char>(held_).subspan(heldAt_[at], heldAt_[at + 1] - heldAt_[at]);
}

// Most counters are 0: they are passed over eight at a time.
void ColumnCounts::indexHeld() const {
  held_.clear();
  heldAt_.assign(1, 0);
  for (int column = 1; column <= width_; ++column) {
    const std::uint16_t* cells = &cells_[cellIndex(column, 0)];
    for (int byte = 0; byte < 256; byte += 8) {
      std::uint64_t low;
      std::uint64_t high;
      std::memcpy(&low, cells + byte, sizeof low);
      std::memcpy(&high, cells + byte + 4, sizeof high);
      if ((low | high) == 0) continue;
      for (int k = byte; k < byte + 8; ++k) {
        if (cells[k] != 0) held_.push_back(static_cast<unsigned char>(k));
      }
    }
    heldAt_.push_back(static_cast<std::uint32_t>(held_.size()));
  }
  heldRecords_ = records_;
}

long ColumnCounts::recordsOfLength(int length) const {
  return length >= 0 && static_cast<std::size_t>(length) < lengths_.size() ? lengths_[length] : 0;
}

int ColumnCounts::shortestRecord() const {
  for (std::size_t i = 0; i < lengths_.size(); ++i) {
    if (lengths_[i] != 0) return static_cast<int>(i);
  }
  return 0;
}

long ColumnCounts::count(int column, unsigned char byte) const {
  return column >= 1 && column <= width_ ? settled()[cellIndex(column, byte)] : 0;
}

long ColumnCounts::reaching(int column) const {
  // Each record that reaches the column adds one count among its held bytes, so the sum is the
  // number of records at least that long.
  return countWhere(column, [](unsigned char) { return true; });
}

// For 10 records, 7 reaching column 5 and 2 of those with a space there: 2 + 10 - 7 = 5.
long ColumnCounts::blanks(int column) const { return count(column, ' ') + records_ - reaching(column); }

double ColumnCounts::blankShare(int column) const {
  return records_ == 0 ? 0.0 : static_cast<double>(blanks(column)) / records_;
}

int ColumnCounts::symbols(int column) const {
  const auto bytes = held(column);
  const auto distinct =
      std::count_if(bytes.begin(), bytes.end(), [](unsigned char byte) { return byte != ' '; });
  // Stored and missing blanks together count as one symbol: for held bytes ' ', 'A' and 'B', the
  // result is 3.
  return static_cast<int>(distinct) + (blanks(column) != 0 ? 1 : 0);
}

}  // namespace quorvant
