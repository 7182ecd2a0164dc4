// The terminal's key decoder: bytes in, keystrokes out. The first byte
// chooses the options and whether the input is read as pairs of a delay in
// milliseconds and a byte, with the escape delay running out between them.
#include <chrono>
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"
#include "terminal/key_decoder.h"

using namespace quorvant;
using quorvant::fuzz::check;

namespace {

// Each key is one byte, or two bytes starting with NUL. With streamLineEnds set, no line feed is
// ever a key. Clearing the queue lets the next check see only new keys.
void checkKeys(KeyQueue& keys, bool streamLineEnds) {
  for (const Key& key : keys) {
    check(key.size() == 1 || (key.size() == 2 && key[0] == '\0'),
          "key neither one byte nor code 0 and a scan code");
    check(!(streamLineEnds && key == "\n"), "line feed key from redirected input");
  }
  keys.clear();
}

void checkTimeLeft(const KeyDecoder& decoder, KeyDecoder::Clock::time_point now) {
  const auto left = decoder.timeLeft(now);
  // Time is left exactly when the decoder holds bytes back. That time lies between zero and
  // kEscapeDelay.
  check(left.has_value() == decoder.pending(), "time left without bytes held back, or none with them");
  if (left) {
    check(*left >= KeyDecoder::Clock::duration::zero() && *left <= KeyDecoder::kEscapeDelay,
          "time left outside the escape delay");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The bits of value 1 and 2 fill the two options in declaration order. The bit of value 4
  // chooses the timed reading.
  const KeyDecoder::Options options{(data[0] & 1) != 0, (data[0] & 2) != 0};
  const bool timed = (data[0] & 4) != 0;
  KeyDecoder decoder(options);
  KeyQueue keys;
  // The clock starts at a default time point and moves only by the input's delays, so real time
  // never affects a run.
  KeyDecoder::Clock::time_point now{};
  KeyDecoder::Clock::time_point lastByte = now;

  for (std::size_t i = 1; i < size; ++i) {
    if (!timed) {
      decoder.feed(data[i], keys);
    } else if (i + 1 < size) {
      // For example, a delay byte of 200 moves now on by 200 ms.
      now += std::chrono::milliseconds(data[i]);
      checkTimeLeft(decoder, now);
      // Expiring before the next byte lets held bytes whose delay has run out come out as keys
      // first.
      decoder.expire(now, keys);
      if (now - lastByte >= KeyDecoder::kEscapeDelay) {
        check(!decoder.pending(), "bytes still held back after the escape delay ran out");
      }
      // The ++i consumes the data byte of the pair.
      decoder.feed(data[++i], now, keys);
      lastByte = now;
    }
    checkKeys(keys, options.streamLineEnds);
  }
  // Flushing releases whatever is still held, after which no time may be left.
  decoder.flush(keys);
  checkKeys(keys, options.streamLineEnds);
  check(!decoder.pending(), "bytes held back after a flush");
  checkTimeLeft(decoder, now);
  check(decoder.takeRefusals() >= 0, "negative count of refusals");
  return 0;
}
