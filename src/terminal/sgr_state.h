// The attributes an ANSI terminal draws text with: colours, bold and the
// like (set by SGR, "ESC [ ... m") and the character sets (ESC ( and ESC ),
// SO and SI). Read from the sequences that set them; written back as the
// fewest bytes that take the terminal from one state to another.
#pragma once

#include <string>
#include <string_view>

namespace quorvant {

struct SgrState {
  static constexpr int kDefaultColour = -1;  // the terminal's own (SGR 39, 49)

  // Colours and attributes are known once a full reset (SGR 0) was seen.
  bool known = false;
  int foreground = kDefaultColour;  // 0 to 255
  int background = kDefaultColour;
  unsigned attributes = 0;  // a bit for each of SGR 1 to 9
  // The character sets: 0 until one is designated or shifted to.
  char g0 = 0;
  char g1 = 0;
  char shift = 0;  // '\x0e' (SO) or '\x0f' (SI)
  int font = 0;    // SGR 10 to 12, which the Linux console takes for its character sets

  friend bool operator==(const SgrState&, const SgrState&) = default;
};

// Applies the parameters of one SGR sequence (between "ESC [" and "m").
// False, with the state unchanged, for a parameter not understood here.
bool applySgr(SgrState& state, std::string_view parameters);

// The bytes that take a terminal in state `from` to state `to` (whose
// colours and attributes are known): an SGR naming only what changes, or
// starting with a reset when an attribute must go, and the character sets
// that change. Empty when nothing changes.
std::string sgrBetween(const SgrState& from, const SgrState& to);

}  // namespace quorvant
