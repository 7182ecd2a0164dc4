// Draws frames of cells on the terminal: it keeps what the window shows and
// sends only the bytes that change it into the next frame, as few as the
// terminal's terminfo entry allows: the cheapest cursor move, the pen only
// when it changes, erasing to the end of a line, and inserting or deleting
// characters where that saves rewriting the rest of a row. The bytes are
// returned, not written, so that every frame goes out in one write and the
// renderer can be tested and fuzzed in memory.
#pragma once

#include <string>
#include <vector>

#include "terminal/cursor_moves.h"
#include "terminal/pen_sequences.h"
#include "terminal/terminal_cell.h"
#include "terminal/terminfo_strings.h"

namespace quorvant {

class ScreenRenderer {
 public:
  explicit ScreenRenderer(TerminalStrings strings);

  // The window's size; what it shows is not known until the next frame.
  void resize(int rows, int columns);
  // Someone else drew on the terminal (around a suspend, say): the next
  // frame starts from a cleared window.
  void forget();
  int rows() const { return rows_; }
  int columns() const { return columns_; }

  // Whether the terminal has a line-drawing glyph for this VT100 letter.
  bool drawsLine(char letter) const;

  // The bytes that turn the window into `frame` (rows x columns cells, row by
  // row) and leave the cursor at `cursor`, or hidden where it is not known.
  std::string render(const std::vector<TerminalCell>& frame, CursorPlace cursor);
  // The bytes that leave the terminal with plain attributes and the cursor shown.
  std::string plain();

  const TerminalStrings& strings() const { return strings_; }

 private:
  using Row = std::vector<TerminalCell>;
  struct Draft;

  void clearWindow(std::string& out, const Pen& pen);
  void renderRow(int y, const TerminalCell* target);
  Draft bestDraft(int y, const Row& shown, const TerminalCell* target) const;
  void writeRow(Draft& draft, const TerminalCell* target, int eraseFrom) const;
  void moveTo(Draft& draft, int column, const TerminalCell* target) const;
  std::string writtenAgain(const Draft& draft, int column, const TerminalCell* target) const;
  void put(Draft& draft, int column, const TerminalCell& cell) const;
  bool shift(Draft& draft, int column, int count, bool deleting) const;
  bool showsFrom(const Row& shown, const TerminalCell* target, int column) const;
  int erasableTail(const TerminalCell* target) const;
  TerminalCell erased(const Pen& pen) const;
  void appendGlyph(std::string& out, const TerminalCell& cell) const;
  void placeCursor(std::string& out, CursorPlace cursor);

  TerminalStrings strings_;
  CursorMoves moves_;
  char lineDrawing_[128] = {};  // the terminal's character for each VT100 letter
  int rows_ = 0;
  int columns_ = 0;
  std::vector<TerminalCell> shown_;  // what the window shows, when known_
  bool known_ = false;
  CursorPlace cursor_;
  PenState pen_;
  int cursorVisible_ = -1;  // 0 or 1; -1 until the first frame says
  std::string out_;
};

}  // namespace quorvant
