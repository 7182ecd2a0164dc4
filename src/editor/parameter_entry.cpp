// The quit question and the six entries on the prompt row.
#include "editor/parameter_entry.h"

#include <algorithm>
#include <optional>
#include <string>

#include "console/read_reply.h"
#include "console/reply_parsing.h"
#include "console/typed_number.h"
#include "core/pc_colour.h"
#include "editor/layout_check.h"
#include "editor/message_row.h"

namespace quorvant {

namespace {

// Every reply here stays on the prompt row: a line end there would scroll
// the whole editor screen.
constexpr ReplyOptions kEntryReply{.questionMark = false, .stayOnLine = true};

// Takes the message of an earlier reply away, if one stands: a message tells
// of the last reply only ("Redo from start" too says why a prompt is back).
void dropMessage(Console& console, bool& messageShown) {
  if (messageShown) clearEditorMessage(console);
  messageShown = false;
}

bool userQuits(Console& console, int promptRow, bool messageShown = false) {
  console.moveCursor(promptRow, 1);
  console.setColour(pc_colour::kQuestion);
  std::optional<std::string> reply;
  while (!(reply = readTextOnce(console, "Quit [No]", {.questionMark = true, .stayOnLine = true}))) {
    dropMessage(console, messageShown);
  }
  console.setColour(pc_colour::kText);
  return startsWithYes(*reply);
}

// Wipes the quit question and up to three characters of its reply.
void wipeQuitQuestion(Console& console, int row) {
  console.moveCursor(row, 1);
  console.writeText("              ");
  console.moveCursor(row, 1);
}

// A layout the scoring program cannot use is named on the message row before
// the file is offered, and the quit question asked once more: the user can go
// back to the entries, or answer Y again and quit all the same.
bool quitsDespiteDoubts(Console& console, const FieldLayout& layout, int row) {
  const std::string doubts = fieldsBeforeColumnOne(layout);
  if (doubts.empty()) return true;
  showEditorMessage(console, doubts);
  wipeQuitQuestion(console, row);
  const bool quits = userQuits(console, row, true);
  clearEditorMessage(console);
  return quits;
}

void writeFieldLabel(Console& console, std::string_view label) {
  console.setColour(pc_colour::kLabel);
  console.writeText(label);
  console.setColour(pc_colour::kText);
}

// The number of an entry reply; nothing when it lies outside 16 bits.
std::optional<Int16> entryNumber(std::string_view reply) {
  try {
    return readEntryNumber(reply);
  } catch (const Error& error) {
    if (error.number != kOverflow) throw;
    return std::nullopt;
  }
}

// Blanks the prompt row from `column` to the cursor: a refused entry's prompt
// and reply, when the reply ended on that row.
void wipeEntry(Console& console, int row, int column) {
  const int end = console.screen().cursorColumn();
  if (console.screen().cursorRow() != row || end <= column) return;
  console.moveCursor(row, column);
  console.writeText(std::string(static_cast<std::size_t>(end - column), ' '));
}

// An empty reply keeps the value; any other reply is read as a number. A
// number outside 16 bits shows "Overflow" on the message row and the same
// entry is asked again in its place; nothing else on the screen moves. A
// reply refused for its form scrolls the screen with "Redo from start" and
// asks again from column 1 of the prompt row.
void enterValue(Console& console, std::string_view prompt, Int16& value) {
  const int row = console.screen().cursorRow();
  int column = console.screen().cursorColumn();
  bool messageShown = false;
  for (;;) {
    const std::optional<std::string> reply = readTextOnce(console, prompt, kEntryReply);
    if (!reply) {
      dropMessage(console, messageShown);
      column = console.screen().cursorColumn();
      continue;
    }
    const std::optional<Int16> number = reply->empty() ? value : entryNumber(*reply);
    if (number) {
      dropMessage(console, messageShown);
      value = *number;
      return;
    }
    messageShown = true;
    wipeEntry(console, row, column);
    showEditorMessage(console, "Overflow");
    console.moveCursor(row, column);
  }
}

// The preview cuts the file's first record's NAME from NameStart - ShortFirst:
// that column must be 1 or more. Taken on int; a ShortFirst of 32767 leaves
// NameStart at 32767, the furthest column there is.
void keepFirstNameOnRecord(FieldLayout& layout) {
  const int shortFirst = layout.shortFirst.value();
  if (layout.nameStart.value() - shortFirst < 1) {
    layout.nameStart = std::min(shortFirst + 1, kLastColumn);
  }
}

}  // namespace

EditorAnswer readLayoutEntries(Console& console, FieldLayout& layout, const ScreenGeometry& geometry) {
  const int row = geometry.promptRow;
  if (userQuits(console, row) && quitsDespiteDoubts(console, layout, row)) {
    return EditorAnswer::kQuit;
  }
  wipeQuitQuestion(console, row);

  writeFieldLabel(console, "Name: ");
  enterValue(console, "Start ", layout.nameStart);
  keepFirstNameOnRecord(layout);
  console.moveCursor(row, 16);
  enterValue(console, "Length ", layout.nameLength);

  console.moveCursor(row, 26);
  writeFieldLabel(console, "Rspns1: ");
  enterValue(console, "Start ", layout.responseStart);
  console.moveCursor(row, 43);
  enterValue(console, "Length ", layout.responseLength);

  console.moveCursor(row, 53);
  writeFieldLabel(console, "Rspns2: ");
  enterValue(console, "Start ", layout.response2Start);
  console.moveCursor(row, 70);
  enterValue(console, "Length ", layout.response2Length);
  return EditorAnswer::kGoOn;
}

}  // namespace quorvant
