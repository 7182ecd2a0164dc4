#include "terminal/viewport.h"

#include <algorithm>

#include "screen/screen.h"

namespace quorvant {

namespace {

// The first of `shown` consecutive positions out of `total` that holds
// `position`, moved as little as possible from `previous`.
int keepInSight(int position, int shown, int total, int previous) {
  int first = std::clamp(previous, position - shown + 1, position);
  return std::clamp(first, 1, std::max(1, total - shown + 1));
}

}  // namespace

Viewport chooseViewport(int screenRows, int cursorRow, int cursorColumn, int windowRows, int windowColumns,
                        int previousFirstRow) {
  Viewport view;
  windowRows = std::max(windowRows, 1);
  windowColumns = std::max(windowColumns, 1);
  const bool fits = windowRows >= screenRows && windowColumns >= kColumns;
  view.notice = !fits && windowRows >= 2;
  const int rowsForScreen = view.notice ? windowRows - 1 : windowRows;
  view.rowCount = std::min(screenRows, rowsForScreen);
  view.columnCount = std::min(kColumns, windowColumns);
  view.firstRow = keepInSight(cursorRow, view.rowCount, screenRows, previousFirstRow);
  const int column = std::min(cursorColumn, kColumns);
  view.firstColumn = keepInSight(column, view.columnCount, kColumns, 1);
  return view;
}

}  // namespace quorvant
