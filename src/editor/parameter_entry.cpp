// The quit question and the six entries on the prompt row.
#include "editor/parameter_entry.h"

#include <string>

#include "console/read_reply.h"
#include "console/typed_number.h"
#include "core/pc_colour.h"

namespace quorvant {

namespace {

// Every reply here stays on the prompt row: a line end there would scroll
// the whole editor screen.
constexpr ReplyOptions kEntryReply{.questionMark = false, .stayOnLine = true};

bool userQuits(Console& console, int promptRow) {
  console.moveCursor(promptRow, 1);
  console.setColour(pc_colour::kQuestion);
  const std::string reply = readText(console, "Quit [No]", {.questionMark = true, .stayOnLine = true});
  console.setColour(pc_colour::kText);
  return !reply.empty() && (reply.front() == 'Y' || reply.front() == 'y');
}

void writeFieldLabel(Console& console, std::string_view label) {
  console.setColour(pc_colour::kLabel);
  console.writeText(label);
  console.setColour(pc_colour::kText);
}

// An empty reply keeps the value; any other reply is read as a number.
void enterValue(Console& console, std::string_view prompt, Int16& value) {
  const std::string reply = readText(console, prompt, kEntryReply);
  if (!reply.empty()) {
    value = readEntryNumber(reply);
  }
}

// The preview cuts the file's first record's NAME from NameStart - ShortFirst:
// that column must be 1 or more.
void keepFirstNameOnRecord(FieldLayout& layout) {
  if (layout.nameStart - layout.shortFirst < 1) {
    layout.nameStart = layout.shortFirst + 1;
  }
}

}  // namespace

EditorAnswer readLayoutEntries(Console& console, FieldLayout& layout, const ScreenGeometry& geometry) {
  const int row = geometry.promptRow;
  if (userQuits(console, row)) {
    return EditorAnswer::kQuit;
  }
  // Wipes the quit question and up to three characters of its reply.
  console.moveCursor(row, 1);
  console.writeText("              ");
  console.moveCursor(row, 1);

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
