// The bytes that change the pen the terminal draws with, from the terminfo
// entry's strings: only what differs, and plain attributes first where one
// must go (the entries name no string that ends bold or reverse alone).
#pragma once

#include <string>
#include <string_view>

#include "terminal/terminal_cell.h"
#include "terminal/terminfo_strings.h"

namespace quorvant {

// What the terminal draws with at the moment, as far as the renderer knows.
struct PenState {
  bool known = false;
  Pen pen;
  bool lineDrawing = false;
  friend bool operator==(const PenState&, const PenState&) = default;
};

// Plain attributes, the terminal's own colours, the ordinary character set.
inline constexpr PenState kPlainPen{true, Pen{}, false};

// The bytes that take the terminal from `state` to `to`; `state` becomes it.
std::string penChange(const TerminalStrings& strings, PenState& state, const Pen& to, bool lineDrawing);

// `bytes` with every run of adjacent "ESC [ ... m" sequences sent as one:
// ESC [ 1 m ESC [ 3 7 m is ESC [ 1 ; 3 7 m to every terminal that takes both.
std::string mergedSgr(std::string_view bytes);

}  // namespace quorvant
