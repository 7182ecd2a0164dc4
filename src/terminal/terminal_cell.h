// A cell of the terminal's window as the renderer draws it: a glyph and the
// pen it is drawn with.
#pragma once

namespace quorvant {

// Colours are the terminal's numbers (ANSI order; 8-15 the bright ones),
// kOwnColour for the terminal's own.
struct Pen {
  static constexpr short kOwnColour = -1;
  short foreground = kOwnColour;
  short background = kOwnColour;
  bool bold = false;
  bool reverse = false;
  friend bool operator==(const Pen&, const Pen&) = default;
};

struct TerminalCell {
  // A code point to send as UTF-8 (ASCII where the locale is not UTF-8); for
  // a line-drawing glyph the VT100 letter of the terminal's `acsc` table.
  char32_t glyph = U' ';
  bool lineDrawing = false;
  Pen pen;
  friend bool operator==(const TerminalCell&, const TerminalCell&) = default;
};

// A blank shows its background only: its foreground and boldness are not seen.
inline bool isBlank(const TerminalCell& cell) {
  return cell.glyph == U' ' && !cell.lineDrawing && !cell.pen.reverse;
}

inline bool looksSame(const TerminalCell& shown, const TerminalCell& wanted) {
  if (isBlank(shown) || isBlank(wanted)) {
    return isBlank(shown) && isBlank(wanted) && shown.pen.background == wanted.pen.background;
  }
  return shown == wanted;
}

}  // namespace quorvant
