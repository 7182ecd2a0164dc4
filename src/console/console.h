// The console operations every screen of the program is drawn with, and the
// keyboard it reads. Texts are code page 437 bytes.
#pragma once

#include <string>
#include <string_view>

#include "core/error.h"
#include "core/int16.h"
#include "screen/display.h"
#include "screen/screen.h"

namespace quorvant {

class Console {
 public:
  explicit Console(Display& display, int rows = kUsualRows);

  const Screen& screen() const { return screen_; }
  // For the line entry, which echoes and erases cells where it put them.
  Screen& screen() { return screen_; }
  Display& display() { return display_; }
  int rowCount() const { return screen_.rows(); }

  void clearScreen();
  // 25 or 43 rows; clears and homes unless the console already has that
  // many rows. Raises error 5 when the display cannot show them.
  void setRowCount(int rows, SourcePlace where = SourcePlace::current());
  // Raises error 5 for a position off the screen.
  void moveCursor(int row, int column, SourcePlace where = SourcePlace::current());
  void setColour(int colour);

  // The program's own texts: fit rule, then the characters, of which codes
  // 7, 9, 10, 11, 12, 13 and 28 to 31 act as controls.
  void writeText(std::string_view text);
  void writeLine(std::string_view text = {});
  // Texts that come from outside (records, file names, replies): fit rule,
  // then every byte shown as its glyph; nothing in them acts as a control.
  void writeData(std::string_view bytes);
  void writeDataLine(std::string_view bytes);
  // The integer text: sign position, digits, one blank; fit rule applies.
  void writeInteger(Int16 value);
  void writeIntegerLine(Int16 value);
  // "Start:" and the value right-aligned in 3 columns, or "%" and the digits.
  void writeStartField(Int16 value);
  void tabTo(int column);
  void writeBlanks(int count);
  void lineEnd();

  // An empty text when no key is waiting, else the oldest keystroke (empty
  // too for a refused key).
  Key pollKey();
  // A key that is a whole reply: a reply begins, then the next key.
  Key waitForKey();
  // The next key of the reply being typed: calls PollKey until it gives a
  // non-empty text, waiting without spinning.
  Key nextKey();
  // Waits for a key pressed now and leaves it unread; the press is a reply.
  void awaitKey();
  // Keys a reply cannot take (refused characters, keys past its length) beep
  // once a reply, however many there are: a long paste beeps once.
  void beginReply() { refusalHeard_ = false; }
  void refuseKey();
  // Drops every keystroke typed ahead.
  void discardTypedAhead();
  // Waits until `fd`, a pipe or a device being read, has data or has ended;
  // keys typed meanwhile are typed ahead, a break or an end request ends it.
  void waitForData(int fd);

  // Shows the screen as it stands (every wait does this by itself).
  void present();

 private:
  void put(std::uint8_t code);
  void putControlAware(std::uint8_t code);
  void fit(std::size_t length);
  void fillKeys();

  Display& display_;
  Screen screen_;
  KeyQueue keys_;
  bool refusalHeard_ = false;
};

// The program's own texts are written in UTF-8 in the source; this turns them
// into the console's code page 437 bytes.
std::string cp437(std::string_view utf8);

}  // namespace quorvant
