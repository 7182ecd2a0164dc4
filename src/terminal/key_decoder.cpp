#include "terminal/key_decoder.h"

#include "core/ascii.h"
#include "core/cp437.h"
#include "core/utf8.h"
#include "terminal/escape_sequences.h"

namespace quorvant {

namespace {

using ascii::kBackspace;
using ascii::kBell;
using ascii::kCancel;
using ascii::kCarriageReturn;
using ascii::kDelete;
using ascii::kEndOfFileMark;
using ascii::kEscape;
using ascii::kLineFeed;
using ascii::kNul;
constexpr int kCtrl2ScanCode = 3;  // Ctrl+2 (Ctrl+@) on the PC

// Esc and one of these opens a string that terminals send and no key does:
// DCS, SOS, OSC, PM and APC.
bool startsString(unsigned char byte) {
  return byte == 'P' || byte == 'X' || byte == ']' || byte == '^' || byte == '_';
}

}  // namespace

void KeyDecoder::feed(unsigned char byte, Clock::time_point now, KeyQueue& keys) {
  lastByte_ = now;
  if (string_ != StringState::kNone) {
    stringByte(byte, keys);
  } else if (!utf8_.empty()) {
    utf8Byte(byte, keys);
  } else if (!held_.empty()) {
    escapeByte(byte, keys);
  } else {
    plainByte(byte, keys);
  }
}

void KeyDecoder::plainByte(unsigned char byte, KeyQueue& keys) {
  const bool afterCarriageReturn = afterCarriageReturn_;
  afterCarriageReturn_ = false;
  if (byte == kEscape) {
    held_.assign(1, static_cast<char>(byte));
  } else if (byte >= 0x80 && options_.utf8) {
    utf8Byte(byte, keys);
  } else if (byte == kDelete) {
    keys.push_back(Key(1, static_cast<char>(kBackspace)));
  } else if (byte == kNul) {
    keys.push_back(scanCodeKey(kCtrl2ScanCode));
  } else if (options_.streamLineEnds && byte == kCarriageReturn) {
    afterCarriageReturn_ = true;
    keys.push_back("\r");
  } else if (options_.streamLineEnds && byte == kLineFeed) {
    if (!afterCarriageReturn) keys.push_back("\r");
  } else {
    keys.push_back(Key(1, static_cast<char>(byte)));
  }
}

void KeyDecoder::escapeByte(unsigned char byte, KeyQueue& keys) {
  if (held_.size() == 1 && startsString(byte)) {
    held_.clear();
    string_ = StringState::kInside;
    return;
  }
  if (held_.size() == 1 && byte != '[' && byte != 'O') {
    // Esc followed by anything that starts no sequence: Esc pressed alone.
    held_.clear();
    keys.push_back(Key(1, static_cast<char>(kEscape)));
    plainByte(byte, keys);
    return;
  }
  held_ += static_cast<char>(byte);
  switch (sequenceStatus(held_)) {
    case SequenceStatus::kIncomplete:
      return;
    case SequenceStatus::kComplete:
      finishSequence(keys);
      return;
    case SequenceStatus::kInvalid:
      // The sequence so far is dropped; the byte that broke it counts anew.
      held_.clear();
      plainByte(byte, keys);
      return;
  }
}

// A string ends with ST (Esc \\) or BEL; CAN and SUB (the byte of the
// end-of-file mark) cancel it. An Esc
// followed by anything else ends it too and starts what comes next.
void KeyDecoder::stringByte(unsigned char byte, KeyQueue& keys) {
  if (string_ == StringState::kAfterEscape) {
    string_ = StringState::kNone;
    if (byte == '\\') return;
    held_.assign(1, static_cast<char>(kEscape));
    escapeByte(byte, keys);
    return;
  }
  if (byte == kEscape) {
    string_ = StringState::kAfterEscape;
  } else if (byte == kBell || byte == kCancel || byte == kEndOfFileMark) {
    string_ = StringState::kNone;
  }
}

void KeyDecoder::finishSequence(KeyQueue& keys) {
  if (auto key = keyForSequence(held_)) keys.push_back(std::move(*key));
  held_.clear();
}

void KeyDecoder::utf8Byte(unsigned char byte, KeyQueue& keys) {
  if (utf8_.empty()) {
    utf8Length_ = utf8LengthOf(byte);
    if (utf8Length_ < 2) {
      refuse();
      return;
    }
    utf8_.assign(1, static_cast<char>(byte));
    return;
  }
  if (!isUtf8Continuation(byte)) {
    utf8_.clear();
    refuse();
    plainByte(byte, keys);
    return;
  }
  utf8_ += static_cast<char>(byte);
  if (utf8_.size() < utf8Length_) return;
  char32_t code = 0;
  const bool valid = utf8SequenceAt(utf8_, 0, code) == utf8_.size();
  utf8_.clear();
  const auto glyph = valid ? cp437FromUnicode(code) : std::nullopt;
  // A glyph whose byte is a control code would act as a control key.
  if (!glyph || ascii::isControl(*glyph)) {
    refuse();
    return;
  }
  keys.push_back(Key(1, static_cast<char>(*glyph)));
}

void KeyDecoder::flush(KeyQueue& keys) {
  // A string the terminal left unfinished is dropped: none of it was typed.
  string_ = StringState::kNone;
  if (!utf8_.empty()) {
    utf8_.clear();
    refuse();
  }
  if (held_.empty()) return;
  // What was held turns into the keys typed: Esc, then the other bytes.
  const std::string rest = held_.substr(1);
  held_.clear();
  keys.push_back(Key(1, static_cast<char>(kEscape)));
  for (const char c : rest) plainByte(static_cast<unsigned char>(c), keys);
}

void KeyDecoder::expire(Clock::time_point now, KeyQueue& keys) {
  if (pending() && now - lastByte_ >= kEscapeDelay) flush(keys);
}

std::optional<KeyDecoder::Clock::duration> KeyDecoder::timeLeft(Clock::time_point now) const {
  if (!pending()) return std::nullopt;
  const auto left = lastByte_ + kEscapeDelay - now;
  return left > Clock::duration::zero() ? left : Clock::duration::zero();
}

int KeyDecoder::takeRefusals() {
  const int refusals = refusals_;
  refusals_ = 0;
  return refusals;
}

}  // namespace quorvant
