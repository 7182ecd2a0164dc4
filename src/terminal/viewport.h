// Which part of the virtual screen a terminal window shows. A window too
// small for the whole screen shows the rows around the cursor, so that the
// prompt being answered stays in sight, and keeps its last line for a notice;
// unless all it leaves out is blank rows without the cursor (80x24 is the
// usual size of a terminal; the screen's last row is seldom written).
//
// The screen's last row, below the scrolling window, holds only messages
// about the prompt above it ("Overflow", a field that starts before column
// 1). While one stands it is shown together with the cursor's row, the top
// rows giving way; they come back once the row is blank again. Rows that
// give way to a message need no notice.
#pragma once

#include "screen/screen.h"

namespace quorvant {

struct Viewport {
  int firstRow = 1;     // virtual row shown on the window's top line
  int rowCount = 0;     // virtual rows shown
  int firstColumn = 1;  // virtual column shown in the window's first column
  int columnCount = 0;  // virtual columns shown
  bool notice = false;  // the window's last line tells the size needed
  friend bool operator==(const Viewport&, const Viewport&) = default;
};

struct WindowSize {
  int rows;
  int columns;
};

// `previousFirstRow` keeps the view still while what must be seen stays in it.
Viewport chooseViewport(const Screen& screen, WindowSize window, int previousFirstRow);

}  // namespace quorvant
