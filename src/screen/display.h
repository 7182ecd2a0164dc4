// The one interface through which the console reaches the outside world:
// a real terminal, redirected streams, or the in-memory display of the tests.
#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

#include "screen/screen.h"

namespace quorvant {

// A keystroke is one character, or two (code 0, then the scan code) for
// function, cursor and other extended keys. An empty text stands for a press
// of a shift key alone.
using Key = std::string;
using KeyQueue = std::deque<Key>;

// A character typed that the console cannot take (code page 437 lacks it, or
// its bytes were no character), or keys dropped from a full queue: it gives
// no character, only a beep.
inline constexpr std::string_view kRefusedKey{"\0\xff", 2};

// The most keystrokes typed on a terminal a display leaves waiting in a KeyQueue
// (far beyond any typist): the rest is dropped, as one refused key. A script's
// keys (a file, a pipe) are read only as they are taken, and none is dropped.
inline constexpr std::size_t kTypedAheadLimit = 4096;

class Display {
 public:
  virtual ~Display() = default;

  // Whether the display can show a console of `rows` rows.
  virtual bool canShowRows(int rows) const = 0;
  // Whether it shows all of them at once; a terminal window with fewer rows
  // shows a part at a time.
  virtual bool showsRowsWhole(int rows) const { return canShowRows(rows); }
  // Brings what the user sees up to date with `screen` and its cursor.
  virtual void present(const Screen& screen) = 0;

  // Moves the keystrokes already waiting into `keys`, without blocking.
  virtual void collectKeys(KeyQueue& keys) = 0;
  // Blocks until at least one more keystroke is in `keys`. At the end of the
  // input raises error 62 ("Input past end of file").
  virtual void waitForKeys(KeyQueue& keys) = 0;
  // Blocks until a key is pressed now, and adds it to `keys`. Keystrokes that
  // were already waiting do not end the wait, where the display can tell.
  virtual void awaitPress(KeyQueue& keys) = 0;
  // Blocks until `fd`, a pipe or a device being read, has data or has ended.
  // Meanwhile keystrokes go into `keys` and signals are acted on as in a key
  // wait, so that a break or an end request does not wait for the data.
  // False from a display that cannot wait like that.
  virtual bool waitForData(int /*fd*/, KeyQueue& /*keys*/) { return false; }

  virtual void beep() = 0;
  // A short pause in which the user can see what was just shown.
  virtual void pause(std::chrono::milliseconds) {}
  // Whether both the keyboard and the screen are the user's terminal.
  virtual bool isConsole() const = 0;

  // Transcript of what is written, for displays that show a stream of text
  // rather than a screen: glyphs as UTF-8, line ends, and breaks where the
  // cursor jumped or the screen was cleared.
  virtual void transcribeText(std::string_view /*utf8*/) {}
  virtual void transcribeLineEnd() {}
  virtual void transcribeBreak() {}
};

}  // namespace quorvant
