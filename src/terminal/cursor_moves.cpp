#include "terminal/cursor_moves.h"

#include <initializer_list>

namespace quorvant {

namespace {

// Candidates that the entry lacks are empty and never chosen.
std::string shortest(std::initializer_list<std::string> candidates) {
  const std::string* best = nullptr;
  for (const std::string& candidate : candidates) {
    if (candidate.empty()) continue;
    if (best == nullptr || candidate.size() < best->size()) best = &candidate;
  }
  return best != nullptr ? *best : std::string();
}

std::string repeated(const std::string& step, int count) {
  if (step.empty()) return {};
  std::string out;
  for (int i = 0; i < count; ++i) out += step;
  return out;
}

std::string steps(const std::string& many, const std::string& one, int count) {
  return shortest({expand(many, count), repeated(one, count)});
}

// Within the row; "" when already there.
std::string horizontal(const TerminalStrings& s, int from, int to) {
  if (from == to) return {};
  const std::string along = to > from ? steps(s.cuf, s.cuf1, to - from) : steps(s.cub, s.cub1, from - to);
  std::string fromLeft = to == 0 ? s.cr : std::string();
  if (to > 0 && !s.cr.empty()) {
    const std::string right = steps(s.cuf, s.cuf1, to);
    if (!right.empty()) fromLeft = s.cr + right;
  }
  return shortest({expand(s.hpa, to), along, fromLeft});
}

// Within the column. Down one step is a line feed, which the terminal's
// output modes may turn into a return as well; cud is taken instead.
std::string vertical(const TerminalStrings& s, int from, int to) {
  if (from == to) return {};
  const std::string along = to < from ? steps(s.cuu, s.cuu1, from - to) : expand(s.cud, to - from);
  return shortest({expand(s.vpa, to), along});
}

// A relative part that the entry cannot make spoils the whole candidate.
std::string relative(const TerminalStrings& s, CursorPlace from, CursorPlace to) {
  const std::string down = vertical(s, from.row, to.row);
  const std::string across = horizontal(s, from.column, to.column);
  if ((from.row != to.row && down.empty()) || (from.column != to.column && across.empty())) return {};
  return down + across;
}

}  // namespace

std::string cheapestMove(const TerminalStrings& strings, CursorPlace from, CursorPlace to) {
  if (from.known() && from == to) return {};
  const std::string home = to.row == 0 && to.column == 0 ? strings.home : std::string();
  const std::string near = from.known() ? relative(strings, from, to) : std::string();
  return shortest({expand(strings.cup, to.row, to.column), home, near});
}

}  // namespace quorvant
