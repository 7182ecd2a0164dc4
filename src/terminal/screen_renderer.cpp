#include "terminal/screen_renderer.h"

#include <algorithm>
#include <utility>

#include "core/utf8.h"

namespace quorvant {

namespace {

// Beyond this many cells, inserting or deleting seldom beats rewriting.
constexpr int kLongestShift = 16;

// A cell whose look no frame asks for: what the window shows before the
// first frame, where it cannot be cleared.
const TerminalCell kUnknownCell{U'\uFFFF', false, Pen{}};

}  // namespace

// One row's bytes, being made, with the terminal's state after them.
struct ScreenRenderer::Draft {
  int row;
  std::string out;
  CursorPlace cursor;
  PenState pen;
  Row shown;
};

ScreenRenderer::ScreenRenderer(TerminalStrings strings) : strings_(std::move(strings)), moves_(strings_) {
  const std::string& pairs = strings_.acsc;
  for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
    const auto letter = static_cast<unsigned char>(pairs[i]);
    if (letter < 128) lineDrawing_[letter] = pairs[i + 1];
  }
}

void ScreenRenderer::resize(int rows, int columns) {
  rows_ = rows;
  columns_ = columns;
  forget();
}

void ScreenRenderer::forget() {
  known_ = false;
  cursor_ = {};
  pen_ = {};
  cursorVisible_ = -1;
}

bool ScreenRenderer::drawsLine(char letter) const {
  const auto index = static_cast<unsigned char>(letter);
  return index < 128 && lineDrawing_[index] != 0 && !strings_.smacs.empty();
}

std::string ScreenRenderer::render(const std::vector<TerminalCell>& frame, CursorPlace cursor) {
  out_.clear();
  if (frame.size() != static_cast<std::size_t>(rows_) * static_cast<std::size_t>(columns_)) return out_;
  if (!known_) clearWindow(out_, frame.empty() ? Pen{} : frame.back().pen);
  for (int y = 0; y < rows_; ++y) renderRow(y, frame.data() + static_cast<std::size_t>(y) * columns_);
  placeCursor(out_, cursor);
  return std::move(out_);
}

std::string ScreenRenderer::plain() {
  std::string out;
  if (!pen_.known || !(pen_.pen == Pen{}) || pen_.lineDrawing) out += strings_.sgr0;
  pen_ = kPlainPen;
  if (cursorVisible_ != 1) out += strings_.cnorm;
  cursorVisible_ = 1;
  return out;
}

// Cleared in the pen of the frame's last cell (a blank, almost always), so
// that where erasing takes the background, the blanks come out right.
void ScreenRenderer::clearWindow(std::string& out, const Pen& pen) {
  shown_.assign(static_cast<std::size_t>(rows_) * columns_, kUnknownCell);
  known_ = true;
  if (strings_.clear.empty()) return;
  out += penChange(strings_, pen_, pen, false);
  out += strings_.clear;
  shown_.assign(shown_.size(), erased(pen_.pen));
  cursor_ = {0, 0};
}

void ScreenRenderer::renderRow(int y, const TerminalCell* target) {
  Row shown(shown_.begin() + static_cast<std::ptrdiff_t>(y) * columns_,
            shown_.begin() + static_cast<std::ptrdiff_t>(y + 1) * columns_);
  bool same = true;
  for (int x = 0; x < columns_ && same; ++x) same = looksSame(shown[x], target[x]);
  if (same) return;
  Draft best = bestDraft(y, shown, target);
  out_ += best.out;
  cursor_ = best.cursor;
  pen_ = best.pen;
  std::copy(best.shown.begin(), best.shown.end(), shown_.begin() + static_cast<std::ptrdiff_t>(y) * columns_);
}

// The shortest of: the differing cells written over, with or without
// erasing the blank end of the row; and the same after first deleting or
// inserting up to kLongestShift characters at the first difference.
ScreenRenderer::Draft ScreenRenderer::bestDraft(int y, const Row& shown, const TerminalCell* target) const {
  const Draft start{y, {}, cursor_, pen_, shown};
  int first = 0;
  while (looksSame(shown[first], target[first])) ++first;
  const int tail = erasableTail(target);
  // Shifting a row that is one look from the first difference on changes nothing.
  bool plain = true;
  for (int x = first + 1; x < columns_ && plain; ++x) plain = looksSame(shown[x], shown[first]);
  const int longestShift = plain ? 0 : kLongestShift;
  Draft best;
  bool found = false;
  for (int count = -longestShift; count <= longestShift; ++count) {
    // A shift is worth a try only where it brings a wanted cell to the first difference.
    const int size = count < 0 ? -count : count;
    if (count < 0 && (first + size >= columns_ || !looksSame(shown[first + size], target[first]))) continue;
    if (count > 0 && (first + size >= columns_ || !looksSame(shown[first], target[first + size]))) continue;
    Draft shifted = start;
    if (count != 0 && !shift(shifted, first, size, count < 0)) continue;
    for (const int eraseFrom : {columns_, tail}) {
      Draft draft = shifted;
      writeRow(draft, target, eraseFrom);
      if (!found || draft.out.size() < best.out.size()) best = std::move(draft);
      found = true;
      // Where the blank end shows already, erasing it would make the same bytes.
      if (tail == columns_ || showsFrom(shifted.shown, target, tail)) break;
    }
  }
  return best;
}

// Writes the differing cells left of `eraseFrom`, then erases from there
// to the end of the row if anything there differs.
void ScreenRenderer::writeRow(Draft& draft, const TerminalCell* target, int eraseFrom) const {
  const bool lastRow = draft.row == rows_ - 1;
  for (int x = 0; x < eraseFrom; ++x) {
    if (looksSame(draft.shown[x], target[x])) continue;
    // Where text at the right edge wraps at once, the last cell of the
    // window would scroll it: it is left as it is.
    if (lastRow && x == columns_ - 1 && strings_.autoMargin && !strings_.lateWrap) continue;
    moveTo(draft, x, target);
    put(draft, x, target[x]);
  }
  bool differs = false;
  for (int x = eraseFrom; x < columns_ && !differs; ++x) differs = !looksSame(draft.shown[x], target[x]);
  if (!differs) return;
  moveTo(draft, eraseFrom, target);
  draft.out += penChange(strings_, draft.pen, target[eraseFrom].pen, false);
  draft.out += strings_.el;
  for (int x = eraseFrom; x < columns_; ++x) draft.shown[x] = erased(draft.pen.pen);
}

// A move, or the cells up to the column written again where that is
// shorter and they need no change of pen.
void ScreenRenderer::moveTo(Draft& draft, int column, const TerminalCell* target) const {
  const CursorPlace to{draft.row, column};
  if (draft.cursor == to) return;
  if (!strings_.movesInAttributes && (draft.pen.pen.bold || draft.pen.pen.reverse)) {
    draft.out += penChange(strings_, draft.pen, Pen{}, false);
  }
  const std::string again = target != nullptr ? writtenAgain(draft, column, target) : std::string();
  // One byte again, a blank between two words say, is never longer than a
  // move, and a move right exists wherever the one-step move does: the
  // moves need not be weighed.
  const bool againWins = again.size() == 1 && !strings_.cuf1.empty();
  const std::string move = againWins ? std::string() : moves_.cheapest(draft.cursor, to);
  if (againWins || (!again.empty() && again.size() <= move.size())) {
    draft.out += again;
    for (int x = draft.cursor.column; x < column; ++x) draft.shown[x] = target[x];
  } else {
    draft.out += move;
  }
  draft.cursor = to;
}

// The cells from the cursor up to the column as they are to be, where the
// cursor stands left of it in the same row and they are shown already in
// the pen it holds; "" where they cannot be written again.
std::string ScreenRenderer::writtenAgain(const Draft& draft, int column, const TerminalCell* target) const {
  std::string again;
  if (draft.cursor.row != draft.row || draft.cursor.column < 0 || draft.cursor.column >= column) return again;
  for (int x = draft.cursor.column; x < column; ++x) {
    const TerminalCell& cell = target[x];
    if (!(cell.pen == draft.pen.pen) || cell.lineDrawing != draft.pen.lineDrawing ||
        !looksSame(draft.shown[x], cell)) {
      return {};
    }
    appendGlyph(again, cell);
  }
  return again;
}

void ScreenRenderer::put(Draft& draft, int column, const TerminalCell& cell) const {
  draft.out += penChange(strings_, draft.pen, cell.pen, cell.lineDrawing);
  appendGlyph(draft.out, cell);
  draft.shown[column] = cell;
  // At the right edge the cursor waits there or has wrapped, as the terminal does it.
  draft.cursor = column + 1 < columns_ ? CursorPlace{draft.row, column + 1} : CursorPlace{};
}

// Deletes or inserts `count` characters at `column`; false where the
// terminal cannot.
bool ScreenRenderer::shift(Draft& draft, int column, int count, bool deleting) const {
  const std::string& many = deleting ? strings_.dch : strings_.ich;
  const std::string& one = deleting ? strings_.dch1 : strings_.ich1;
  if ((many.empty() && (one.empty() || count != 1)) || column + count >= columns_) return false;
  moveTo(draft, column, nullptr);
  draft.out += count == 1 && !one.empty() ? one : expand(many, count);
  // Terminals differ in the background of the cells that come in (the
  // pen's, or their own): they are taken as unknown and drawn afterwards.
  Row& row = draft.shown;
  if (deleting) {
    std::move(row.begin() + column + count, row.end(), row.begin() + column);
    std::fill(row.end() - count, row.end(), kUnknownCell);
  } else {
    std::move_backward(row.begin() + column, row.end() - count, row.end());
    std::fill(row.begin() + column, row.begin() + column + count, kUnknownCell);
  }
  return true;
}

// Whether the row shows the target's cells from `column` to its end.
bool ScreenRenderer::showsFrom(const Row& shown, const TerminalCell* target, int column) const {
  for (int x = column; x < columns_; ++x) {
    if (!looksSame(shown[x], target[x])) return false;
  }
  return true;
}

// The first column of the row's run of blanks to its end that one erase
// can make; the width when there is none.
int ScreenRenderer::erasableTail(const TerminalCell* target) const {
  if (strings_.el.empty()) return columns_;
  const TerminalCell& last = target[columns_ - 1];
  if (!isBlank(last) || !looksSame(erased(last.pen), last)) return columns_;
  int column = columns_ - 1;
  while (column > 0 && isBlank(target[column - 1]) && target[column - 1].pen == last.pen) --column;
  return column;
}

// Erasing leaves blanks in the background of the pen where the terminal
// says so (bce), else in its own.
TerminalCell ScreenRenderer::erased(const Pen& pen) const {
  TerminalCell cell;
  if (strings_.backgroundErase) cell.pen.background = pen.background;
  return cell;
}

void ScreenRenderer::appendGlyph(std::string& out, const TerminalCell& cell) const {
  if (cell.lineDrawing) {
    out += lineDrawing_[static_cast<unsigned char>(cell.glyph) & 127];
  } else {
    appendUtf8(out, cell.glyph);
  }
}

void ScreenRenderer::placeCursor(std::string& out, CursorPlace cursor) {
  const bool visible = cursor.known() && cursor.row < rows_ && cursor.column < columns_;
  if (visible) {
    out += moves_.cheapest(cursor_, cursor);
    cursor_ = cursor;
  }
  if (cursorVisible_ != static_cast<int>(visible)) out += visible ? strings_.cnorm : strings_.civis;
  cursorVisible_ = visible ? 1 : 0;
}

}  // namespace quorvant
