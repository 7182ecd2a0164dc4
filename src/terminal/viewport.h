// Which part of the virtual screen a terminal window shows. A window too
// small for the whole screen shows the rows around the cursor, so that the
// prompt being answered stays in sight, and keeps its last line for a notice.
#pragma once

namespace quorvant {

struct Viewport {
  int firstRow = 1;     // virtual row shown on the window's top line
  int rowCount = 0;     // virtual rows shown
  int firstColumn = 1;  // virtual column shown in the window's first column
  int columnCount = 0;  // virtual columns shown
  bool notice = false;  // the window's last line tells the size needed
  friend bool operator==(const Viewport&, const Viewport&) = default;
};

// `previousFirstRow` keeps the view still while the cursor stays in it.
Viewport chooseViewport(int screenRows, int cursorRow, int cursorColumn, int windowRows, int windowColumns,
                        int previousFirstRow);

}  // namespace quorvant
