// A small model of an ANSI terminal, for checking what the renderer sends:
// it takes the bytes and keeps a grid of cells, as tmux or xterm would, for
// the sequences the test entries below can produce. Cells that inserting or
// deleting brings in are marked as garbage, since terminals differ in their
// background: the renderer must not rely on them. Header only, for the
// unit tests and the fuzz target alike.
#pragma once

#include <charconv>
#include <string>
#include <string_view>
#include <vector>

#include "terminal/terminal_cell.h"
#include "terminal/terminfo_strings.h"

namespace quorvant::test {

// Entries as the renderer would read them: an xterm-like one (bce, every
// move, insert and delete), a screen-like one without bce, and a vt100-like
// one with no colours, no line moves and no inserting or deleting.
inline TerminalStrings xtermLikeStrings() {
  TerminalStrings t;
  // The %i makes the first two parameters one-based, so a move to row 0, column 0 sends
  // "\x1b[1;1H", which csi() turns back into row 0, column 0.
  t.cup = "\x1b[%i%p1%d;%p2%dH";
  t.hpa = "\x1b[%i%p1%dG";
  t.vpa = "\x1b[%i%p1%dd";
  t.cuf = "\x1b[%p1%dC";
  t.cub = "\x1b[%p1%dD";
  t.cuu = "\x1b[%p1%dA";
  t.cud = "\x1b[%p1%dB";
  t.cuf1 = "\x1b[C";
  t.cub1 = "\b";
  t.cuu1 = "\x1b[A";
  t.home = "\x1b[H";
  t.cr = "\r";
  t.clear = "\x1b[H\x1b[2J";
  t.el = "\x1b[K";
  t.ich = "\x1b[%p1%d@";
  t.dch = "\x1b[%p1%dP";
  t.dch1 = "\x1b[P";
  t.sgr0 = "\x1b(B\x1b[m";
  t.bold = "\x1b[1m";
  t.rev = "\x1b[7m";
  // The expression picks 30+n for colours below 8, 90+(n-8) for 8 to 15 and 38;5;n above that;
  // colour 11, for example, becomes "\x1b[93m", which sgr() maps back to foreground 11.
  t.setaf = "\x1b[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m";
  t.setab = "\x1b[%?%p1%{8}%<%t4%p1%d%e%p1%{16}%<%t10%p1%{8}%-%d%e48;5;%p1%d%;m";
  t.smacs = "\x1b(0";
  t.rmacs = "\x1b(B";
  // Each line-drawing letter maps to itself, so the model stores the letter unchanged and marks
  // the cell as drawing.
  t.acsc = "``aaffggiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~";
  t.civis = "\x1b[?25l";
  t.cnorm = "\x1b[?12l\x1b[?25h";
  t.backgroundErase = true;
  t.autoMargin = true;
  t.lateWrap = true;
  t.movesInAttributes = true;
  t.colours = 256;
  return t;
}

inline TerminalStrings screenLikeStrings() {
  // The sgr0 here ends in SI (0x0f), which control() takes as a shift back to G0; smacs and rmacs
  // switch with SO and SI, and enacs sets G0 to plain text and G1 to line drawing through
  // escape().
  TerminalStrings t = xtermLikeStrings();
  t.setaf = "\x1b[3%p1%dm";
  t.setab = "\x1b[4%p1%dm";
  t.sgr0 = "\x1b[m\x0f";
  t.smacs = "\x0e";
  t.rmacs = "\x0f";
  t.enacs = "\x1b(B\x1b)0";
  t.backgroundErase = false;
  t.colours = 8;
  return t;
}

inline TerminalStrings vt100LikeStrings() {
  TerminalStrings t = screenLikeStrings();
  // An empty string is how an entry lacks a capability, so the renderer has to get by with cup,
  // the single-step moves and el.
  t.hpa = t.vpa = t.ich = t.dch = t.dch1 = t.setaf = t.setab = t.cuu = t.cud = "";
  t.colours = 0;
  return t;
}

class AnsiTerminalModel {
 public:
  AnsiTerminalModel(int rows, int columns, bool backgroundErase);

  void take(std::string_view bytes);

  // Cells are stored row by row: row 2, column 5 of an 80-column model is index 165.
  const TerminalCell& cell(int row, int column) const { return cells_[row * columns_ + column]; }
  int cursorRow() const { return row_; }
  int cursorColumn() const { return column_; }
  bool cursorShown() const { return cursorShown_; }
  // Something the model does not know came, or text scrolled the window.
  const std::string& fault() const { return fault_; }

  // Cells never written, and cells that inserting or deleting brings in, hold this mark.
  static constexpr char32_t kGarbage = U'\uFFFD';

 private:
  void text(char32_t glyph);
  void control(unsigned char byte);
  std::size_t escape(std::string_view bytes, std::size_t at);
  void csi(std::string_view parameters, char final);
  void sgr(const std::vector<int>& codes);
  void erase(int fromColumn, int toColumn, int row);
  void shift(int count, bool deleting);

  int rows_;
  int columns_;
  bool backgroundErase_;
  std::vector<TerminalCell> cells_;
  int row_ = 0;
  int column_ = 0;
  // Set when a glyph lands in the last column; the cursor stays there until a control byte or CSI
  // sequence clears it.
  bool pendingWrap_ = false;
  Pen pen_;
  // Whether G0 and G1 are line drawing; shiftedOut_ picks G1 over G0 for the next glyph.
  bool g0Drawing_ = false;
  bool g1Drawing_ = false;
  bool shiftedOut_ = false;
  bool cursorShown_ = true;
  std::string fault_;
};

// Every cell starts as garbage, so a test can see any cell the renderer never drew.
inline AnsiTerminalModel::AnsiTerminalModel(int rows, int columns, bool backgroundErase)
    : rows_(rows),
      columns_(columns),
      backgroundErase_(backgroundErase),
      cells_(static_cast<std::size_t>(rows) * columns, TerminalCell{kGarbage, false, Pen{}}) {}

inline void AnsiTerminalModel::take(std::string_view bytes) {
  std::size_t at = 0;
  while (at < bytes.size()) {
    const auto byte = static_cast<unsigned char>(bytes[at]);
    if (byte == 0x1b) {
      at = escape(bytes, at);
    } else if (byte < 0x20 || byte == 0x7f) {
      control(byte);
      ++at;
    } else {
      // UTF-8: a lead byte and its continuation bytes.
      char32_t glyph = byte;
      // The lead byte gives the count of continuation bytes and the bits it adds: for 0xC3 0xA9,
      // more is 1, the lead gives 0x03, and 0x03 << 6 | 0x29 is U+00E9.
      int more = byte >= 0xf0 ? 3 : byte >= 0xe0 ? 2 : byte >= 0xc0 ? 1 : 0;
      if (more > 0) glyph &= 0x3f >> more;
      for (++at; more > 0 && at < bytes.size(); --more, ++at) {
        glyph = glyph << 6 | (static_cast<unsigned char>(bytes[at]) & 0x3f);
      }
      text(glyph);
    }
  }
}

inline void AnsiTerminalModel::text(char32_t glyph) {
  // Terminals differ in where such text would go, so it is reported and not written.
  if (pendingWrap_) {
    fault_ += "text wrapped past the right edge; ";
    return;
  }
  const bool drawing = shiftedOut_ ? g1Drawing_ : g0Drawing_;
  cells_[row_ * columns_ + column_] = {glyph, drawing, pen_};
  // In the last column the cursor stays put and only the pending wrap is set, as with late
  // wrapping.
  if (column_ + 1 < columns_) {
    ++column_;
  } else {
    pendingWrap_ = true;
  }
}

inline void AnsiTerminalModel::control(unsigned char byte) {
  pendingWrap_ = false;
  if (byte == '\r') {
    column_ = 0;
  } else if (byte == '\b') {
    // A backspace at column 0 leaves the cursor there.
    column_ = column_ > 0 ? column_ - 1 : 0;
  } else if (byte == 0x0e || byte == 0x0f) {
    // SO selects G1 and SI selects G0.
    shiftedOut_ = byte == 0x0e;
  } else {
    fault_ += "control " + std::to_string(byte) + "; ";
  }
}

inline std::size_t AnsiTerminalModel::escape(std::string_view bytes, std::size_t at) {
  // "ESC ( 0" makes G0 line drawing and any other letter such as 'B' makes it plain; ')' does the
  // same for G1.
  if (at + 2 < bytes.size() && (bytes[at + 1] == '(' || bytes[at + 1] == ')')) {
    (bytes[at + 1] == '(' ? g0Drawing_ : g1Drawing_) = bytes[at + 2] == '0';
    return at + 3;
  }
  // The parameters run up to the first byte in 0x40..0x7e, which is the final byte naming the
  // command.
  if (at + 1 < bytes.size() && bytes[at + 1] == '[') {
    std::size_t end = at + 2;
    while (end < bytes.size() && !(bytes[end] >= 0x40 && bytes[end] <= 0x7e)) ++end;
    if (end < bytes.size()) csi(bytes.substr(at + 2, end - at - 2), bytes[end]);
    return end + 1;
  }
  fault_ += "escape; ";
  return at + 2;
}

inline void AnsiTerminalModel::csi(std::string_view parameters, char final) {
  // Only mode 25 counts: 'h' shows the cursor and 'l' hides it, so cnorm's "?12l" part changes
  // nothing.
  if (!parameters.empty() && parameters[0] == '?') {
    if (parameters.find("25") != std::string_view::npos) cursorShown_ = final == 'h';
    return;
  }
  std::vector<int> numbers;
  // The loop also runs at the end of the parameters, so the list is never empty: "" gives {0},
  // "1;5" gives {1, 5}, "38;5;196" gives {38, 5, 196}.
  for (std::size_t at = 0; at <= parameters.size();) {
    int value = 0;
    const auto [next, error] =
        std::from_chars(parameters.data() + at, parameters.data() + parameters.size(), value);
    numbers.push_back(error == std::errc() ? value : 0);
    at = static_cast<std::size_t>(next - parameters.data()) + 1;
  }
  // A missing or zero parameter counts as 1, so "\x1b[C" moves one column and "\x1b[5;10H" goes to
  // row 4, column 9.
  const int first = numbers[0] > 0 ? numbers[0] : 1;
  const int second = numbers.size() > 1 && numbers[1] > 0 ? numbers[1] : 1;
  pendingWrap_ = false;
  switch (final) {
    case 'H':
      row_ = first - 1;
      column_ = second - 1;
      break;
    case 'G':
      column_ = first - 1;
      break;
    case 'd':
      row_ = first - 1;
      break;
    case 'C':
      column_ += first;
      break;
    case 'D':
      column_ -= first;
      break;
    case 'A':
      row_ -= first;
      break;
    case 'B':
      row_ += first;
      break;
    case 'K':
      erase(column_, columns_, row_);
      break;
    case 'J':
      // The whole grid is erased whatever the parameter; the entries only send "2J".
      for (int row = 0; row < rows_; ++row) erase(0, columns_, row);
      break;
    case 'P':
      shift(first, true);
      break;
    case '@':
      shift(first, false);
      break;
    case 'm':
      sgr(numbers);
      break;
    default:
      fault_ += std::string("CSI ") + final + "; ";
  }
  // A move off the grid is reported rather than clamped, and the cursor stays where the move put
  // it.
  if (row_ < 0 || row_ >= rows_ || column_ < 0 || column_ >= columns_) fault_ += "cursor outside; ";
}

inline void AnsiTerminalModel::sgr(const std::vector<int>& codes) {
  for (std::size_t i = 0; i < codes.size(); ++i) {
    const int code = codes[i];
    if (code == 0)
      pen_ = Pen{};
    else if (code == 1)
      pen_.bold = true;
    else if (code == 7)
      pen_.reverse = true;
    else if (code >= 30 && code <= 37)
      pen_.foreground = static_cast<short>(code - 30);
    else if (code >= 40 && code <= 47)
      pen_.background = static_cast<short>(code - 40);
    else if (code >= 90 && code <= 97)
      pen_.foreground = static_cast<short>(code - 82);
    else if (code >= 100 && code <= 107)
      pen_.background = static_cast<short>(code - 92);
    else if ((code == 38 || code == 48) && i + 2 < codes.size() && codes[i + 1] == 5) {
      (code == 38 ? pen_.foreground : pen_.background) = static_cast<short>(codes[i + 2]);
      // The 5 and the colour number are used up here, so the loop does not read them as codes of
      // their own.
      i += 2;
    } else {
      fault_ += "SGR " + std::to_string(code) + "; ";
    }
  }
}

inline void AnsiTerminalModel::erase(int fromColumn, int toColumn, int row) {
  Pen blank;
  // With background erase the blanks take the current background; without it they get the default
  // pen.
  if (backgroundErase_) blank.background = pen_.background;
  for (int column = fromColumn; column < toColumn; ++column)
    cells_[row * columns_ + column] = {U' ', false, blank};
}

inline void AnsiTerminalModel::shift(int count, bool deleting) {
  TerminalCell* line = &cells_[row_ * columns_];
  // With 10 columns, the cursor at column 3 and a count of 2, deleting moves cells 5..9 to 3..7,
  // while inserting moves 3..7 to 5..9, working from the right so no source is overwritten before
  // it is read.
  const int kept = columns_ - column_ - count;
  for (int i = 0; i < kept; ++i) {
    if (deleting) {
      line[column_ + i] = line[column_ + i + count];
    } else {
      line[columns_ - 1 - i] = line[columns_ - 1 - i - count];
    }
  }
  // The vacated cells, at the line's end after a delete and at the cursor after an insert, become
  // garbage.
  const int from = deleting ? columns_ - count : column_;
  for (int i = 0; i < count; ++i) line[from + i] = {kGarbage, false, Pen{}};
}

}  // namespace quorvant::test
