/*
 * Keeps the screen as one row-major vector of rows times 80 cells, addressed from 1. put writes at
 * the cursor, calling lineEnd first only when the cursor waits at the pending column. lineEnd
 * moves down a row or scrolls the window through scrollWindow, and the last row is never scrolled.
 */
#include "screen/screen.h"

#include <algorithm>

#include "core/cp437.h"

namespace quorvant {

Screen::Screen(int rows) : rows_(rows), cells_(static_cast<std::size_t>(rows * kColumns)) {}

const Cell& Screen::cell(int row, int column) const {
  // Row 2, column 1 is index 80; callers keep row within 1..rows and column within 1..80.
  return cells_[static_cast<std::size_t>((row - 1) * kColumns + column - 1)];
}

Cell& Screen::at(int row, int column) {
  return cells_[static_cast<std::size_t>((row - 1) * kColumns + column - 1)];
}

void Screen::resize(int rows) {
  rows_ = rows;
  // The cells are filled again by clear, so they take the current colour rather than the start
  // colour.
  cells_.assign(static_cast<std::size_t>(rows * kColumns), Cell{});
  clear();
}

void Screen::clear() {
  std::fill(cells_.begin(), cells_.end(), Cell{' ', colour_});
  row_ = 1;
  column_ = 1;
}

void Screen::put(std::uint8_t code) {
  if (column_ > kColumns) {
    lineEnd();
  }
  at(row_, column_) = Cell{code, colour_};
  ++column_;
}

void Screen::lineEnd() {
  column_ = 1;
  const int windowBottom = rows_ - 1;
  if (row_ == windowBottom) {
    scrollWindow();
  } else if (row_ < windowBottom) {
    ++row_;
  }
  // The last row lies outside the window: a line end there stays on it.
}

void Screen::scrollWindow() {
  const int windowBottom = rows_ - 1;
  // With 25 rows, rows 2-24 move up to rows 1-23 and row 24 is blanked, while row 25 keeps its
  // cells.
  std::copy(cells_.begin() + kColumns, cells_.begin() + windowBottom * kColumns, cells_.begin());
  std::fill(cells_.begin() + (windowBottom - 1) * kColumns, cells_.begin() + windowBottom * kColumns,
            Cell{' ', colour_});
  ++scrolls_;
}

std::string Screen::rowBytes(int row) const {
  std::string bytes;
  bytes.reserve(kColumns);
  for (int column = 1; column <= kColumns; ++column) {
    bytes += static_cast<char>(cell(row, column).code);
  }
  return bytes;
}

std::string Screen::rowText(int row) const {
  std::string bytes = rowBytes(row);
  // For an all-blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole row is
  // erased.
  bytes.erase(bytes.find_last_not_of(' ') + 1);
  return cp437ToUtf8(bytes);
}

}  // namespace quorvant
