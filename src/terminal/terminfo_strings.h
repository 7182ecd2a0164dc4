// What the terminal's terminfo entry says, read once through libtinfo: the
// strings the renderer sends (without their padding: the terminals this
// program meets take the bytes as fast as they come) and the flags and
// numbers it plans with. An empty string is a capability the entry lacks.
#pragma once

#include <optional>
#include <string>

namespace quorvant {

struct TerminalStrings {
  // Cursor moves; the parameterised ones go through `expand`.
  std::string cup, hpa, vpa, cuf, cub, cuu, cud, cuf1, cub1, cuu1, home, cr;
  // Erasing, inserting and deleting characters.
  std::string clear, el, ich, ich1, dch, dch1;
  // Attributes and colours.
  std::string sgr0, bold, rev, setaf, setab;
  // The line-drawing set: pairs of a VT100 letter and the terminal's character.
  std::string smacs, rmacs, enacs, acsc;
  // The alternate screen, the cursor's visibility, the bell.
  std::string smcup, rmcup, civis, cnorm, bel;
  std::string rmkx;                // the keypad back in its normal mode, for the reset at a crash
  bool backgroundErase = false;    // bce: erasing fills with the background set
  bool autoMargin = false;         // am: text wraps at the right edge
  bool lateWrap = false;           // xenl: ... only when the next character comes
  bool movesInAttributes = false;  // msgr: moving keeps the attributes harmless
  int colours = 0;
  int lines = 0;  // the entry's own size, where the window does not tell
  int columns = 0;
};

// The entry of TERM, for the terminal on `fd`; nothing when there is none.
std::optional<TerminalStrings> readTerminfo(int fd);

// A parameterised capability with its parameters filled in; empty when the
// capability is.
std::string expand(const std::string& capability, int first, int second = 0);

// A capability without its padding ("$<5>", "$<2*/>").
std::string withoutPadding(const char* capability);

}  // namespace quorvant
