// Keystrokes read from a file descriptor (the terminal, or redirected
// standard input) through the key decoder, with waits that wake up for
// signals and for the end of the escape delay.
#pragma once

#include "screen/display.h"
#include "terminal/key_decoder.h"

namespace quorvant {

class KeyInput {
 public:
  KeyInput(int fd, KeyDecoder::Options options) : fd_(fd), decoder_(options) {}

  // Reads every byte already waiting, without blocking, and appends the keys
  // they complete. At the end of the input, bytes held back become keys.
  void collect(KeyQueue& keys);
  // Blocks until input arrives, a signal is noted, the escape delay of a
  // held-back byte runs out, or `alsoFd` (when not -1) has data or has ended.
  void wait(int alsoFd = -1);
  // Whether `fd` has data, or has ended, so that a read would not block.
  static bool ready(int fd);
  // Waits at most `milliseconds` for a signal; input is left unread.
  static void sleep(int milliseconds);

  bool atEnd() const { return atEnd_ && !decoder_.pending(); }
  bool pending() const { return decoder_.pending(); }
  int takeRefusals() { return decoder_.takeRefusals(); }

 private:
  bool readOnce(KeyQueue& keys);

  int fd_;
  KeyDecoder decoder_;
  bool atEnd_ = false;
};

}  // namespace quorvant
