// What curses writes to an ANSI terminal, made leaner without changing a
// cell: attribute changes (SGR and character sets) are held back until text
// or an erase needs them and then sent as the one sequence that names only
// what differs, so that the reset curses sends after every update and a
// colour set again unchanged cost nothing; an absolute cursor move within
// the row or the column the cursor is on becomes the shorter move along it.
#pragma once

#include <string>
#include <string_view>

#include "terminal/sgr_state.h"

namespace quorvant {

class OutputFilter {
 public:
  struct Options {
    bool utf8 = true;       // text is UTF-8: a character is a lead byte and its continuation bytes
    bool lineMoves = true;  // the terminal has HPA (ESC [ n G) and VPA (ESC [ n d)
  };

  explicit OutputFilter(Options options) : options_(options) {}

  // Takes bytes curses wrote; returns the bytes to send, which may hold back
  // attribute changes that nothing needs yet.
  std::string filter(std::string_view bytes);
  // The attribute changes held back, so that the terminal ends in the state
  // curses left it in (before it is given back, say).
  std::string settle();

  // Colours to draw where curses asks for the terminal's default colours,
  // or SgrState::kDefaultColour for the default itself.
  void setDefaultColours(int foreground, int background);
  // The window's size, for the cursor's place after text reaches its edge.
  void setSize(int rows, int columns);
  // Whatever curses writes from now on passes unchanged (after an attribute
  // this filter does not understand).
  bool passingThrough() const { return passThrough_; }

 private:
  void take(std::string_view sequence);
  void takeText(unsigned char byte);
  void takeControl(unsigned char byte);
  void takeCsi(std::string_view sequence);
  void takeCursorMove(int row, int column, std::string_view sequence);
  void takeAttribute(std::string_view sequence);
  void releaseAttributes();
  void forgetCursor() { row_ = column_ = 0; }
  SgrState shown(const SgrState& wanted) const;

  Options options_;
  std::string out_;
  std::string partial_;  // an escape sequence split between two writes
  SgrState sent_;        // what the terminal draws with
  SgrState wanted_;      // what curses last asked for
  std::string heldRaw_;  // the held sequences as curses wrote them
  int defaultForeground_ = SgrState::kDefaultColour;
  int defaultBackground_ = SgrState::kDefaultColour;
  bool remapped_ = false;  // the default colours changed since the last release
  bool passThrough_ = false;
  int rows_ = 0;
  int columns_ = 0;
  int row_ = 0;  // the cursor, from 1; 0 when not known
  int column_ = 0;
};

}  // namespace quorvant
