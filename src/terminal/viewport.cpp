#include "terminal/viewport.h"

#include <algorithm>

namespace quorvant {

namespace {

// The first of `shown` consecutive positions out of `total` that holds
// `first` to `last`, moved as little as possible from `previous`.
int keepInSight(int first, int last, int shown, int total, int previous) {
  const int start = std::clamp(previous, last - shown + 1, std::max(first, last - shown + 1));
  return std::clamp(start, 1, std::max(1, total - shown + 1));
}

// Blank, NUL and the non-breaking blank all show nothing.
bool isBlankRow(const Screen& screen, int row) {
  for (int column = 1; column <= kColumns; ++column) {
    const std::uint8_t code = screen.cell(row, column).code;
    if (code != ' ' && code != 0 && code != 0xFF) return false;
  }
  return true;
}

struct RowSpan {
  int first;
  int last;
};

// The rows the user must see among rows 1 to `through`: those with something
// on them, and the cursor's.
RowSpan rowsInUse(const Screen& screen, int through) {
  RowSpan span{screen.cursorRow(), screen.cursorRow()};
  for (int row = 1; row <= through; ++row) {
    if (isBlankRow(screen, row)) continue;
    span.first = std::min(span.first, row);
    span.last = std::max(span.last, row);
  }
  return span;
}

}  // namespace

Viewport chooseViewport(const Screen& screen, WindowSize window, int previousFirstRow) {
  Viewport view;
  const int windowRows = std::max(window.rows, 1);
  const int windowColumns = std::max(window.columns, 1);
  const int lastRow = screen.rows();
  const int cursorRow = screen.cursorRow();
  const bool message = !isBlankRow(screen, lastRow);
  const RowSpan used = rowsInUse(screen, message ? lastRow - 1 : lastRow);
  const bool messageFits = !message || lastRow - cursorRow < windowRows;
  const bool rowsFit = windowRows >= lastRow || (used.last - used.first < windowRows && messageFits);
  const bool fits = rowsFit && windowColumns >= kColumns;
  // The notice takes a line only where one is left over by the cursor's row
  // and a message that can be shown with it.
  const int rowsNeeded = message && messageFits ? lastRow - cursorRow + 1 : 1;
  view.notice = !fits && windowRows > rowsNeeded;
  const int rowsForScreen = view.notice ? windowRows - 1 : windowRows;
  view.rowCount = std::min(lastRow, rowsForScreen);
  view.columnCount = std::min(kColumns, windowColumns);
  RowSpan seen = fits ? used : RowSpan{cursorRow, cursorRow};
  if (message && lastRow - cursorRow < view.rowCount) seen.last = lastRow;
  view.firstRow = keepInSight(seen.first, seen.last, view.rowCount, lastRow, previousFirstRow);
  const int column = std::min(screen.cursorColumn(), kColumns);
  view.firstColumn = keepInSight(column, column, view.columnCount, kColumns, 1);
  return view;
}

}  // namespace quorvant
