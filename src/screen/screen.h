// The virtual screen: 80 columns by 25 or 43 rows of code page 437 cells,
// a cursor that may stand pending at column 81, and the scrolling window of
// rows 1 to RowCount - 1. Rows and columns count from 1.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/pc_colour.h"

namespace quorvant {

inline constexpr int kColumns = 80;
// The two screen heights: the usual one and the tall one.
inline constexpr int kUsualRows = 25;
inline constexpr int kTallRows = 43;
inline constexpr int kPendingColumn = kColumns + 1;
inline constexpr std::uint8_t kStartColour = pc_colour::kText;

struct Cell {
  std::uint8_t code = ' ';
  std::uint8_t colour = kStartColour;
  friend bool operator==(const Cell&, const Cell&) = default;
};

class Screen {
 public:
  explicit Screen(int rows = kUsualRows);

  int rows() const { return rows_; }
  int cursorRow() const { return row_; }
  int cursorColumn() const { return column_; }
  std::uint8_t colour() const { return colour_; }
  const Cell& cell(int row, int column) const;
  // How often the window has scrolled since the screen was made.
  long scrollCount() const { return scrolls_; }

  void resize(int rows);  // clears and homes the cursor
  void clear();           // blanks every cell; cursor to row 1, column 1
  void setColour(std::uint8_t colour) { colour_ = colour; }
  void setCursor(int row, int column) { row_ = row, column_ = column; }

  // Writes one cell at the cursor in the current colour; the cursor moves
  // right, to the pending column after column 80.
  void put(std::uint8_t code);
  // Column 1 of the next row, scrolling on the window's bottom row. From the
  // pending column this advances one row only.
  void lineEnd();

  // Row `row` as code page 437 bytes, trailing blanks kept.
  std::string rowBytes(int row) const;
  // Row `row` as UTF-8 glyphs, trailing blanks removed.
  std::string rowText(int row) const;

 private:
  Cell& at(int row, int column);
  void scrollWindow();

  int rows_;
  int row_ = 1;
  int column_ = 1;
  std::uint8_t colour_ = kStartColour;
  long scrolls_ = 0;
  std::vector<Cell> cells_;
};

}  // namespace quorvant
