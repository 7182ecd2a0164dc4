#include "inference/column_counts.h"

#include <algorithm>
#include <cstring>

namespace quorvant {

void ColumnCounts::add(std::string_view record) {
  ++records_;
  if (lengths_.size() <= record.size()) lengths_.resize(record.size() + 1, 0);
  ++lengths_[record.size()];
  const int counted = static_cast<int>(std::min<std::size_t>(record.size(), kMaxCountedColumns));
  if (counted > width_) {
    width_ = counted;
    cells_.resize(cellIndex(width_ + 1, 0), 0);
  }
  countColumns(reinterpret_cast<const unsigned char*>(record.data()), counted);
}

// Every byte counted in its column's counters. The bytes are taken eight at
// a time into a register: the counters' stores cannot then make the compiler
// read each byte again, and the eight counts are independent of each other.
void ColumnCounts::countColumns(const unsigned char* bytes, int counted) {
  std::uint16_t* cell = cells_.data();
  int i = 0;
  for (; i + 8 <= counted; i += 8, cell += 8 * 256) {
    std::uint64_t eight;
    std::memcpy(&eight, bytes + i, sizeof eight);
    for (int k = 0; k < 8; ++k) ++cell[k * 256 + ((eight >> (8 * k)) & 0xFF)];
  }
  for (; i < counted; ++i, cell += 256) ++cell[bytes[i]];
}

void ColumnCounts::merge(const ColumnCounts& other) {
  records_ += other.records_;
  if (lengths_.size() < other.lengths_.size()) lengths_.resize(other.lengths_.size(), 0);
  for (std::size_t i = 0; i < other.lengths_.size(); ++i) lengths_[i] += other.lengths_[i];
  if (other.width_ > width_) {
    width_ = other.width_;
    cells_.resize(cellIndex(width_ + 1, 0), 0);
  }
  for (std::size_t i = 0; i < other.cells_.size(); ++i) cells_[i] += other.cells_[i];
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
  return column >= 1 && column <= width_ ? cells_[cellIndex(column, byte)] : 0;
}

long ColumnCounts::reaching(int column) const {
  return countWhere(column, [](unsigned char) { return true; });
}

long ColumnCounts::blanks(int column) const { return count(column, ' ') + records_ - reaching(column); }

double ColumnCounts::blankShare(int column) const {
  return records_ == 0 ? 0.0 : static_cast<double>(blanks(column)) / records_;
}

int ColumnCounts::symbols(int column) const {
  int distinct = 0;
  for (int byte = 0; byte < 256; ++byte) {
    if (byte != ' ' && count(column, static_cast<unsigned char>(byte)) != 0) ++distinct;
  }
  return distinct + (blanks(column) != 0 ? 1 : 0);
}

}  // namespace quorvant
