#include "editor/message_row.h"

#include <string>

#include "core/pc_colour.h"

namespace quorvant {

namespace {

// Writes the whole row: the text, then blanks to column 80. The cursor may
// stand at the pending column after a reply that filled the prompt row, which
// no cursor move can name, so it is put back on the screen itself.
void writeMessageRow(Console& console, std::string_view text) {
  Screen& screen = console.screen();
  const int row = screen.cursorRow();
  const int column = screen.cursorColumn();
  const int colour = screen.colour();
  std::string line(text.substr(0, kColumns));
  line.resize(kColumns, ' ');
  console.moveCursor(console.rowCount(), 1);
  console.setColour(pc_colour::kBright);
  console.writeText(line);
  console.setColour(colour);
  screen.setCursor(row, column);
  console.display().transcribeBreak();
}

}  // namespace

void showEditorMessage(Console& console, std::string_view text) { writeMessageRow(console, text); }

void clearEditorMessage(Console& console) { writeMessageRow(console, {}); }

}  // namespace quorvant
