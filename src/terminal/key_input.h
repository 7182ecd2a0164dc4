// Keystrokes read from a file descriptor (the terminal, or redirected
// standard input) through the key decoder, with waits that wake up for
// signals and for the end of the escape delay.
//
// Keys typed on a terminal are read as they come, and at most
// kTypedAheadLimit of them wait: a paste can flood. Keys from a file or a
// pipe are a script, as long as it is: they are read a block at a time when
// the dialogue has run out of keys, so none is ever dropped and the keys
// waiting stay few.
#pragma once

#include "screen/display.h"
#include "terminal/key_decoder.h"

namespace quorvant {

class KeyInput {
 public:
  // With `noticesBreakKey`, Ctrl+C is never queued: `takeBreak` tells of it.
  KeyInput(int fd, KeyDecoder::Options options, bool noticesBreakKey = false);

  // From a terminal: reads every byte already waiting, without blocking, and
  // appends the keys they complete while `keys` holds fewer than
  // kTypedAheadLimit; the first key past that becomes one refused key and
  // the rest are dropped, so that memory stays bounded whatever arrives.
  // From a script: reads one block when `keys` is empty (or a sequence the
  // block cut in two is still open) and appends all its keys.
  // Characters the decoder refuses add a refused key. At the end of the
  // input, bytes held back become keys. Returns whether anything was typed,
  // kept or not.
  bool collect(KeyQueue& keys);
  // Whether Ctrl+C came since the last call (only when it is noticed).
  bool takeBreak();
  // Blocks until input arrives, a signal is noted, the escape delay of a
  // held-back byte runs out, or `alsoFd` (when not -1) has data or has ended.
  // A script's input is waited for only when the last `collect` wanted more.
  void wait(int alsoFd = -1);
  // Whether `fd` has data, or has ended, so that a read would not block.
  static bool ready(int fd);
  // Waits at most `milliseconds` for a signal; input is left unread.
  static void sleep(int milliseconds);

  bool atEnd() const { return atEnd_ && !decoder_.pending(); }
  bool pending() const { return decoder_.pending(); }

 private:
  bool readOnce(KeyQueue& keys);
  // Whether `collect` reads more input into `keys` now.
  bool wantsInput(const KeyQueue& keys) const;
  void queueKey(Key key, KeyQueue& keys) const;
  // Moves the decoded keys of `fresh` into `keys`, within the limit.
  void hand(KeyQueue& fresh, KeyQueue& keys);

  int fd_;
  KeyDecoder decoder_;
  bool noticesBreakKey_;
  bool script_;  // a file or a pipe, not a terminal
  bool wantedInput_ = true;
  bool breakNoted_ = false;
  bool typed_ = false;
  bool atEnd_ = false;
};

}  // namespace quorvant
