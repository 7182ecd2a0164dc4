// Turns the bytes a terminal sends into the console's keystrokes: one
// character, or code 0 and the scan code for extended keys.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "screen/display.h"

namespace quorvant {

class KeyDecoder {
 public:
  using Clock = std::chrono::steady_clock;
  // How long an Esc waits for the rest of a sequence before it counts alone.
  static constexpr std::chrono::milliseconds kEscapeDelay{50};

  struct Options {
    // Bytes from 128 up are UTF-8 (else they are code page 437 bytes already).
    bool utf8 = true;
    // Redirected input: CR and LF each end a line, an LF right after a CR is dropped.
    bool streamLineEnds = false;
  };

  KeyDecoder() = default;
  explicit KeyDecoder(Options options) : options_(options) {}

  // Takes one byte from the terminal; appends every keystroke it completes.
  void feed(unsigned char byte, KeyQueue& keys) { feed(byte, lastByte_, keys); }
  // The same, noting when the byte arrived, for the escape delay.
  void feed(unsigned char byte, Clock::time_point now, KeyQueue& keys);
  // No further byte came within the escape delay: what is pending (a lone
  // Esc, or the start of a sequence) becomes keystrokes.
  void flush(KeyQueue& keys);
  // Flushes when the escape delay has run out since the last byte.
  void expire(Clock::time_point now, KeyQueue& keys);
  // How long to wait for further bytes before `expire` flushes; nothing
  // when no byte is held back.
  std::optional<Clock::duration> timeLeft(Clock::time_point now) const;
  // Whether bytes are held back waiting for the rest of a sequence.
  bool pending() const { return !held_.empty() || !utf8_.empty() || string_ != StringState::kNone; }
  // Characters refused since the last call (code page 437 lacks them, or the
  // bytes were no valid UTF-8): each deserves a beep.
  int takeRefusals();

 private:
  void plainByte(unsigned char byte, KeyQueue& keys);
  void escapeByte(unsigned char byte, KeyQueue& keys);
  void utf8Byte(unsigned char byte, KeyQueue& keys);
  void stringByte(unsigned char byte, KeyQueue& keys);
  void finishSequence(KeyQueue& keys);
  void refuse() { ++refusals_; }

  // Inside a terminal's string (an answer to a query, say): every byte up to
  // its end is dropped, none held, so its length costs nothing.
  enum class StringState { kNone, kInside, kAfterEscape };

  Options options_;
  std::string held_;  // an escape sequence so far, Esc first
  StringState string_ = StringState::kNone;
  std::string utf8_;  // a UTF-8 character so far
  std::size_t utf8Length_ = 0;
  bool afterCarriageReturn_ = false;
  Clock::time_point lastByte_{};
  int refusals_ = 0;
};

}  // namespace quorvant
