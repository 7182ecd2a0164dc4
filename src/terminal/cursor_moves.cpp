#include "terminal/cursor_moves.h"

#include <initializer_list>
#include <utility>

namespace quorvant {

namespace {

// Enough for every place in a window of 80 by 50 cells.
constexpr std::size_t kMostKept = 4096;

// Candidates that the entry lacks are empty and never chosen; of equal
// lengths, the first.
std::string shortest(std::initializer_list<std::string> candidates) {
  const std::string* best = nullptr;
  for (const std::string& candidate : candidates) {
    if (candidate.empty()) continue;
    if (best == nullptr || candidate.size() < best->size()) best = &candidate;
  }
  return best != nullptr ? *best : std::string();
}

std::string repeated(const std::string& step, int count) {
  std::string out;
  out.reserve(step.size() * static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) out += step;
  return out;
}

}  // namespace

const std::string& CursorMoves::Expansions::operator()(int first, int second) const {
  const std::uint64_t key =
      (std::uint64_t{static_cast<std::uint32_t>(first)} << 32) | static_cast<std::uint32_t>(second);
  auto found = made_.find(key);
  if (found != made_.end()) return found->second;
  // A window of thousands of rows and columns could keep a great many.
  if (made_.size() >= kMostKept) made_.clear();
  return made_.emplace(key, expand(capability_, first, second)).first->second;
}

CursorMoves::CursorMoves(const TerminalStrings& s)
    : cup_(s.cup),
      hpa_(s.hpa),
      vpa_(s.vpa),
      cuf_(s.cuf),
      cub_(s.cub),
      cuu_(s.cuu),
      cud_(s.cud),
      cuf1_(s.cuf1),
      cub1_(s.cub1),
      cuu1_(s.cuu1),
      home_(s.home),
      cr_(s.cr) {}

// The parameterised form or the one-step form repeated, whichever is
// shorter; the repetition is made only where it wins.
std::string CursorMoves::steps(const Expansions& many, const std::string& one, int count) const {
  const std::string& expanded = many(count);
  if (one.empty() || (!expanded.empty() && expanded.size() <= one.size() * static_cast<std::size_t>(count))) {
    return expanded;
  }
  return repeated(one, count);
}

// Within the row; "" when already there.
std::string CursorMoves::horizontal(int from, int to) const {
  if (from == to) return {};
  const std::string along = to > from ? steps(cuf_, cuf1_, to - from) : steps(cub_, cub1_, from - to);
  std::string fromLeft = to == 0 ? cr_ : std::string();
  if (to > 0 && !cr_.empty()) {
    const std::string right = steps(cuf_, cuf1_, to);
    if (!right.empty()) fromLeft = cr_ + right;
  }
  return shortest({hpa_(to), along, fromLeft});
}

// Within the column. Down one step is a line feed, which the terminal's
// output modes may turn into a return as well; cud is taken instead.
std::string CursorMoves::vertical(int from, int to) const {
  if (from == to) return {};
  const std::string along = to < from ? steps(cuu_, cuu1_, from - to) : cud_(to - from);
  return shortest({vpa_(to), along});
}

// A relative part that the entry cannot make spoils the whole candidate.
std::string CursorMoves::relative(CursorPlace from, CursorPlace to) const {
  const std::string down = vertical(from.row, to.row);
  const std::string across = horizontal(from.column, to.column);
  if ((from.row != to.row && down.empty()) || (from.column != to.column && across.empty())) return {};
  return down + across;
}

std::string CursorMoves::cheapest(CursorPlace from, CursorPlace to) const {
  if (from.known() && from == to) return {};
  const std::string home = to.row == 0 && to.column == 0 ? home_ : std::string();
  const std::string near = from.known() ? relative(from, to) : std::string();
  return shortest({cup_(to.row, to.column), home, near});
}

std::string cheapestMove(const TerminalStrings& strings, CursorPlace from, CursorPlace to) {
  return CursorMoves(strings).cheapest(from, to);
}

}  // namespace quorvant
