// The shortest bytes that move the cursor, among those the terminfo entry
// offers: absolute (cup, hpa, vpa, home) or relative to where it stands
// (cr, cuf, cub, cuu, cud and their one-step forms).
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>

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

// The moves of one terminal. A frame weighs many moves against each other,
// and expanding a capability through libtinfo costs more than drawing the
// cells it skips: each expansion is made once and kept.
class CursorMoves {
 public:
  explicit CursorMoves(const TerminalStrings& strings);

  std::string cheapest(CursorPlace from, CursorPlace to) const;

 private:
  // One parameterised capability and the expansions made of it so far.
  class Expansions {
   public:
    explicit Expansions(std::string capability) : capability_(std::move(capability)) {}
    // Valid until the next expansion of the same capability.
    const std::string& operator()(int first, int second = 0) const;

   private:
    std::string capability_;
    mutable std::unordered_map<std::uint64_t, std::string> made_;
  };

  std::string steps(const Expansions& many, const std::string& one, int count) const;
  std::string horizontal(int from, int to) const;
  std::string vertical(int from, int to) const;
  std::string relative(CursorPlace from, CursorPlace to) const;

  Expansions cup_, hpa_, vpa_, cuf_, cub_, cuu_, cud_;
  std::string cuf1_, cub1_, cuu1_, home_, cr_;
};

// The same, for one move.
std::string cheapestMove(const TerminalStrings& strings, CursorPlace from, CursorPlace to);

}  // namespace quorvant
