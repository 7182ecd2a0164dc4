// Both reply forms: the parsers on the input as one typed line, and the
// console's line entry driven by the input as keystrokes. The first three
// bytes choose the form, the options, the screen height, where the cursor
// stands and how long the prompt is.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/read_reply.h"
#include "console/reply_parsing.h"
#include "core/error.h"
#include "fuzz_support.h"
#include "screen/memory_display.h"

using namespace quorvant;
using quorvant::fuzz::check;

namespace {

// Byte 0 picks form, options, screen height and prompt length. Bytes 1 and 2 pick the cursor row
// and column.
constexpr std::size_t kSetupBytes = 3;
constexpr std::size_t kMaxReplyLength = 255;

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// A reply may be refused only if it has a comma or its first non-blank is a quote. A quoted item
// holds no quote. An unquoted item holds no comma, starts with no space or tab and ends with no
// space.
void checkTextParse(const std::string& line) {
  const auto item = parseTextReply(line);
  const std::size_t first = line.find_first_not_of(" \t");
  const bool quoted = first != std::string::npos && line[first] == '"';
  if (!item) {
    check(quoted || line.find(',') != std::string::npos, "reply refused without a comma or a quote");
    return;
  }
  check(item->size() <= line.size(), "text item longer than the line");
  if (quoted) {
    check(item->find('"') == std::string::npos, "quoted item holds a double quote");
  } else {
    check(item->find(',') == std::string::npos, "unquoted item holds a comma");
    check(item->empty() || (!isBlank(item->front()) && item->back() != ' '),
          "unquoted item keeps outer blanks");
  }
}

void checkIntegerParse(const std::string& line) {
  const IntegerReply reply = parseIntegerReply(line);
  check(reply.value >= -32768 && reply.value <= 32767, "integer reply outside -32768..32767");
  if (reply.outcome != IntegerReply::Outcome::kValue) {
    check(reply.value == 0, "refused integer reply with a value");
  }
  // An empty line also finds no non-space, so it too must read as the value 0.
  if (line.find_first_not_of(' ') == std::string::npos) {
    check(reply.outcome == IntegerReply::Outcome::kValue && reply.value == 0, "blank reply is not 0");
  }
}

// One key per byte; a 0 takes the next byte along as an extended key.
std::vector<Key> keysOf(const std::string& bytes) {
  // For example, the bytes a, 0, ';', b give the keys "a", "\0;", "b" and then "\r". A 0 in the
  // last place stays a one-byte key.
  std::vector<Key> keys;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\0' && i + 1 < bytes.size()) {
      keys.push_back(bytes.substr(i, 2));
      ++i;
    } else {
      keys.push_back(bytes.substr(i, 1));
    }
  }
  // The closing carriage return ends the line entry after the typed keys.
  keys.push_back("\r");
  return keys;
}

void checkCursor(const Console& console) {
  const Screen& screen = console.screen();
  // Whatever the reply did, the cursor must stay on rows 1..rows and columns 1..kPendingColumn.
  check(screen.cursorRow() >= 1 && screen.cursorRow() <= screen.rows(), "cursor row off the screen");
  check(screen.cursorColumn() >= 1 && screen.cursorColumn() <= kPendingColumn,
        "cursor column off the screen");
}

void readThroughConsole(const std::uint8_t* setup, const std::string& bytes) {
  // Bit 1 picks the integer form, and bits 2 and 4 fill the options. Bit 8 picks 43 rows instead
  // of 25. The high four bits give a prompt of 0..14 characters, or 85 when they are 15. For
  // example, 0xF9 gives the integer form, 43 rows and an 85-character prompt.
  const bool integerForm = (setup[0] & 1) != 0;
  const ReplyOptions options{(setup[0] & 2) != 0, (setup[0] & 4) != 0};
  const int rows = (setup[0] & 8) != 0 ? 43 : 25;
  const std::string prompt(setup[0] >> 4 == 15 ? 85 : setup[0] >> 4, 'P');

  MemoryDisplay display;
  display.typeAhead(keysOf(bytes));
  Console console(display);
  console.setRowCount(rows);
  // The modulo keeps the cursor on screen. For example, byte 30 with 25 rows gives row 6.
  console.moveCursor(setup[1] % rows + 1, setup[2] % kColumns + 1);
  try {
    if (integerForm) {
      const int value = readInteger(console, prompt, options).value();
      check(value >= -32768 && value <= 32767, "integer reply outside -32768..32767");
    } else {
      const std::string item = readText(console, prompt, options);
      check(item.size() <= kMaxReplyLength, "text item longer than a reply line");
      // The byte is compared as unsigned, so bytes 128 and up count as text and only codes below
      // 32 are refused.
      for (const char c : item) check(static_cast<unsigned char>(c) >= 32, "control code in a text item");
    }
  } catch (const Error& error) {
    // Error 62 is the only error allowed here, and the cursor is still checked after it.
    check(error.number == kInputPastEndOfFile, "error other than 62 while reading a reply");
  }
  checkCursor(console);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Inputs shorter than the three setup bytes are skipped.
  if (size < kSetupBytes) return 0;
  const std::string bytes = fuzz::bytesOf(data + kSetupBytes, size - kSetupBytes);
  // The same bytes are read once as a typed line by each parser and then as keystrokes.
  checkTextParse(bytes);
  checkIntegerParse(bytes);
  readThroughConsole(data, bytes);
  return 0;
}
