// The renderer's diff: frames in, bytes out, read back by a model terminal.
// The first byte chooses the terminfo entry and the window's size; then each
// group of four bytes changes one cell (where, glyph, pen) or, with its top
// bit, ends a frame with the cursor somewhere. After every frame the model
// must show it exactly, with the cursor in its place.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "ansi_terminal_model.h"
#include "fuzz_support.h"
#include "terminal/screen_renderer.h"

using namespace quorvant;
using quorvant::fuzz::check;

namespace {

TerminalStrings entryFor(std::uint8_t choice) {
  switch (choice % 3) {
    case 0:
      return test::xtermLikeStrings();
    case 1:
      return test::screenLikeStrings();
    default:
      return test::vt100LikeStrings();
  }
}

TerminalCell cellOf(const std::uint8_t* bytes, int colours) {
  static const char32_t kGlyphs[] = {U' ', U'a', U'b', U'─', U'é', U' ', U'9', U'q'};
  const std::uint8_t look = bytes[2];
  Pen pen;
  if (colours > 0) {
    pen.foreground = static_cast<short>(look % colours);
    pen.background = static_cast<short>(bytes[3] % colours);
  }
  pen.bold = (look & 0x40) != 0;
  pen.reverse = (look & 0x80) != 0 && (bytes[3] & 1) != 0;
  const bool drawing = (bytes[3] & 0x80) != 0;
  return {drawing ? U'q' : kGlyphs[bytes[1] & 7], drawing, pen};
}

void checkShown(const test::AnsiTerminalModel& model, const std::vector<TerminalCell>& frame, int rows,
                int columns, CursorPlace cursor, bool bottomRightMayStay) {
  check(model.fault().empty(), "the renderer sent what the terminal would not take as meant");
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      if (bottomRightMayStay && row == rows - 1 && column == columns - 1) continue;
      check(looksSame(model.cell(row, column), frame[row * columns + column]),
            "a cell differs from the frame");
    }
  }
  check(model.cursorRow() == cursor.row && model.cursorColumn() == cursor.column, "the cursor is elsewhere");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  TerminalStrings strings = entryFor(data[0]);
  strings.lateWrap = (data[0] & 0x80) == 0;
  const int rows = 1 + (data[0] >> 2 & 3);
  const int columns = 2 + (data[0] >> 4 & 7);
  const int colours = strings.colours >= 16 ? 16 : strings.colours;
  ScreenRenderer renderer(strings);
  renderer.resize(rows, columns);
  test::AnsiTerminalModel model(rows, columns, strings.backgroundErase);
  model.take(strings.enacs);
  const Pen blank = colours > 0 ? Pen{7, 0, false, false} : Pen{};
  std::vector<TerminalCell> frame(static_cast<std::size_t>(rows) * columns, TerminalCell{U' ', false, blank});
  for (std::size_t at = 1; at + 4 <= size; at += 4) {
    const std::uint8_t* group = data + at;
    const int place = (group[0] & 0x7f) % (rows * columns);
    if ((group[0] & 0x80) == 0) {
      frame[place] = cellOf(group, colours);
      continue;
    }
    const CursorPlace cursor{place / columns, place % columns};
    model.take(renderer.render(frame, cursor));
    checkShown(model, frame, rows, columns, cursor, !strings.lateWrap);
  }
  return 0;
}
