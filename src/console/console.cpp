/*
 * Console keeps a Screen model of cells and cursor and a Display, and keeps the two in step. Each
 * write updates the screen and also sends the same text to the display's transcript, marking
 * breaks and line ends there. Writes go through the fit rule first, then through put, either
 * directly or after control codes are handled. Keystrokes wait in keys_, which is filled from the
 * display. A refused key beeps only once until beginReply clears refusalHeard_. Every wait
 * presents the screen before it blocks.
 */
#include "console/console.h"

#include <poll.h>

#include <cerrno>

#include "core/ascii.h"
#include "core/cp437.h"
#include "core/error.h"
#include "core/integer_text.h"
#include "core/utf8.h"

namespace quorvant {

namespace {

using ascii::kBell;
using ascii::kCarriageReturn;
using ascii::kLineFeed;
using ascii::kTab;
// The PC console's own meanings of the other control codes.
constexpr std::uint8_t kHome = 11;
constexpr std::uint8_t kFormFeed = 12;
constexpr std::uint8_t kCursorRight = 28;
constexpr std::uint8_t kCursorLeft = 29;
constexpr std::uint8_t kCursorUp = 30;
constexpr std::uint8_t kCursorDown = 31;

}  // namespace

std::string cp437(std::string_view utf8) { return utf8ToCp437(utf8); }

Console::Console(Display& display, int rows) : display_(display), screen_(rows) {}

void Console::clearScreen() {
  screen_.clear();
  display_.transcribeBreak();
}

void Console::setRowCount(int rows, SourcePlace where) {
  // Only the two named row counts are accepted, and only when the display can show them.
  if ((rows != kUsualRows && rows != kTallRows) || !display_.canShowRows(rows)) {
    raiseError(kIllegalFunctionCall, where);
  }
  if (rows == screen_.rows()) {
    return;
  }
  screen_.resize(rows);
  display_.transcribeBreak();
}

void Console::moveCursor(int row, int column, SourcePlace where) {
  if (row < 1 || row > screen_.rows() || column < 1 || column > kColumns) {
    raiseError(kIllegalFunctionCall, where);
  }
  // A jump to another row, or back along the same one, starts new text.
  if (row != screen_.cursorRow() || column < screen_.cursorColumn()) {
    display_.transcribeBreak();
  }
  screen_.setCursor(row, column);
}

// Only the low four bits are kept, so 17 sets colour 1.
void Console::setColour(int colour) { screen_.setColour(static_cast<std::uint8_t>(colour & 15)); }

void Console::put(std::uint8_t code) {
  // A cursor past the last column means the previous character filled the row, so the transcript
  // gets a line end before this character goes on the next row.
  if (screen_.cursorColumn() > kColumns) {
    display_.transcribeLineEnd();
  }
  screen_.put(code);
  std::string glyph;
  appendUtf8(glyph, cp437Glyph(code));
  display_.transcribeText(glyph);
}

void Console::lineEnd() {
  screen_.lineEnd();
  display_.transcribeLineEnd();
}

void Console::putControlAware(std::uint8_t code) {
  const int row = screen_.cursorRow();
  const int column = screen_.cursorColumn();
  switch (code) {
    case kBell:
      display_.beep();
      return;
    case kTab:
      // At least one blank is always written, and writing stops once the cursor reaches column 1,
      // 9, 17 and so on: from column 3 it writes six blanks, and from column 9 it writes eight.
      do {
        put(' ');
      } while ((screen_.cursorColumn() - 1) % 8 != 0);
      return;
    case kLineFeed:
    case kCarriageReturn:
      lineEnd();
      return;
    case kHome:
      screen_.setCursor(1, 1);
      display_.transcribeBreak();
      return;
    case kFormFeed:
      clearScreen();
      return;
    case kCursorRight:
      screen_.setCursor(row, column < kColumns ? column + 1 : column);
      return;
    case kCursorLeft:
      screen_.setCursor(row, column > 1 ? std::min(column, kPendingColumn) - 1 : column);
      return;
    case kCursorUp:
      screen_.setCursor(row > 1 ? row - 1 : row, column);
      return;
    case kCursorDown:
      // The cursor moves down only while it is above the second-last row, so it never reaches the
      // bottom row this way.
      screen_.setCursor(row < screen_.rows() - 1 ? row + 1 : row, column);
      return;
    default:
      put(code);
  }
}

// columnsLeft includes the cursor's own column, so a text exactly that long still fits. At column
// 1 there is no line break, because a fresh line would not help.
void Console::fit(std::size_t length) {
  const int column = screen_.cursorColumn();
  const auto columnsLeft = static_cast<std::size_t>(kColumns - (column - 1));
  if (length > columnsLeft && column != 1) {
    lineEnd();
  }
}

void Console::writeText(std::string_view text) {
  fit(text.size());
  for (const char c : text) {
    putControlAware(static_cast<std::uint8_t>(c));
  }
}

void Console::writeLine(std::string_view text) {
  writeText(text);
  lineEnd();
}

void Console::writeData(std::string_view bytes) {
  fit(bytes.size());
  for (const char c : bytes) {
    put(static_cast<std::uint8_t>(c));
  }
}

void Console::writeDataLine(std::string_view bytes) {
  writeData(bytes);
  lineEnd();
}

void Console::writeInteger(Int16 value) { writeText(integerText(value.value())); }

void Console::writeIntegerLine(Int16 value) {
  writeInteger(value);
  lineEnd();
}

// A value of 7 gives "Start:  7", -5 gives "Start: -5" and 1234 gives "Start:%1234".
void Console::writeStartField(Int16 value) {
  std::string digits = std::to_string(value.value());
  if (digits.size() < 3) {
    digits.insert(0, 3 - digits.size(), ' ');
  } else if (digits.size() > 3) {
    digits.insert(0, 1, '%');
  }
  // This uses put directly, so there is no fit rule and no control handling.
  for (const char c : "Start:" + digits) {
    put(static_cast<std::uint8_t>(c));
  }
}

// target is the zero-based column, wrapped by kColumns. For example, tabTo(10) from column 3
// writes seven blanks and leaves the cursor at column 10. If the cursor is already past the
// target, a new line begins and the blanks are written there.
void Console::tabTo(int column) {
  const int target = (std::max(column, 1) - 1) % kColumns;
  if (screen_.cursorColumn() - 1 <= target) {
    while (screen_.cursorColumn() <= target) {
      put(' ');
    }
  } else {
    lineEnd();
    for (int i = 0; i < target; ++i) {
      put(' ');
    }
  }
}

void Console::writeBlanks(int count) {
  if (count < 0) {
    return;
  }
  // The count is reduced modulo kColumns, so a whole row's worth of blanks writes nothing.
  for (int i = 0; i < count % kColumns; ++i) {
    put(' ');
  }
}

void Console::present() { display_.present(screen_); }

void Console::fillKeys() { display_.collectKeys(keys_); }

Key Console::pollKey() {
  fillKeys();
  if (keys_.empty()) {
    return {};
  }
  Key key = std::move(keys_.front());
  keys_.pop_front();
  // A refused key is used up here but returned as empty, the same as no key.
  if (key == kRefusedKey) {
    refuseKey();
    return {};
  }
  return key;
}

Key Console::waitForKey() {
  beginReply();
  return nextKey();
}

Key Console::nextKey() {
  for (;;) {
    // The screen is presented on every pass, so it is up to date before each blocking wait.
    present();
    fillKeys();
    while (!keys_.empty()) {
      Key key = std::move(keys_.front());
      keys_.pop_front();
      if (key == kRefusedKey) {
        refuseKey();
      } else if (!key.empty()) {
        return key;
      }
    }
    display_.waitForKeys(keys_);
  }
}

void Console::awaitKey() {
  beginReply();
  // Keys typed before the screen is shown are typed ahead; a key pressed once
  // it is shown, even before the display starts waiting, ends the wait.
  fillKeys();
  present();
  display_.awaitPress(keys_);
}

void Console::refuseKey() {
  if (!refusalHeard_) display_.beep();
  refusalHeard_ = true;
}

void Console::discardTypedAhead() {
  fillKeys();
  keys_.clear();
}

// When the display does not handle the wait itself, this waits on fd with no timeout and retries
// after EINTR.
void Console::waitForData(int fd) {
  present();
  if (display_.waitForData(fd, keys_)) return;
  pollfd entry{fd, POLLIN, 0};
  while (poll(&entry, 1, -1) < 0 && errno == EINTR) {
  }
}

}  // namespace quorvant
