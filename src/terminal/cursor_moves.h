// The shortest bytes that move the cursor, among those the terminfo entry
// offers: absolute (cup, hpa, vpa, home) or relative to where it stands
// (cr, cuf, cub, cuu, cud and their one-step forms).
#pragma once

#include <string>

#include "terminal/terminfo_strings.h"

namespace quorvant {

// Rows and columns count from 0; -1 where the place is not known (after
// text reached the right edge, say).
struct CursorPlace {
  int row = -1;
  int column = -1;
  bool known() const { return row >= 0 && column >= 0; }
  friend bool operator==(const CursorPlace&, const CursorPlace&) = default;
};

std::string cheapestMove(const TerminalStrings& strings, CursorPlace from, CursorPlace to);

}  // namespace quorvant
