#include "terminal/key_decoder.h"

#include "core/cp437.h"
#include "terminal/escape_sequences.h"

namespace quorvant {

namespace {

constexpr unsigned char kNul = 0;
constexpr unsigned char kBell = 7;
constexpr unsigned char kCancel = 24;
constexpr unsigned char kSubstitute = 26;
constexpr unsigned char kBackspace = 8;
constexpr unsigned char kLineFeed = 10;
constexpr unsigned char kCarriageReturn = 13;
constexpr unsigned char kEscape = 27;
constexpr unsigned char kDelete = 127;
constexpr int kCtrl2ScanCode = 3;  // Ctrl+2 (Ctrl+@) on the PC

std::size_t utf8Length(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Esc and one of these opens a string that terminals send and no key does:
// DCS, SOS, OSC, PM and APC.
bool startsString(unsigned char byte) {
  return byte == 'P' || byte == 'X' || byte == ']' || byte == '^' || byte == '_';
}

// The code point of a complete UTF-8 character; nothing for overlong forms,
// surrogates and values past Unicode.
std::optional<char32_t> decodeUtf8(const std::string& bytes) {
  static constexpr char32_t kLeadMask[] = {0, 0, 0x1F, 0x0F, 0x07};
  static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  char32_t code = static_cast<unsigned char>(bytes[0]) & kLeadMask[bytes.size()];
  for (std::size_t i = 1; i < bytes.size(); ++i) {
    code = (code << 6) | (static_cast<unsigned char>(bytes[i]) & 0x3Fu);
  }
  if (code < kSmallest[bytes.size()] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) {
    return std::nullopt;
  }
  return code;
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

// A string ends with ST (Esc \\) or BEL; CAN and SUB cancel it. An Esc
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
  } else if (byte == kBell || byte == kCancel || byte == kSubstitute) {
    string_ = StringState::kNone;
  }
}

void KeyDecoder::finishSequence(KeyQueue& keys) {
  if (auto key = keyForSequence(held_)) keys.push_back(std::move(*key));
  held_.clear();
}

void KeyDecoder::utf8Byte(unsigned char byte, KeyQueue& keys) {
  if (utf8_.empty()) {
    utf8Length_ = utf8Length(byte);
    if (utf8Length_ == 0) {
      refuse();
      return;
    }
    utf8_.assign(1, static_cast<char>(byte));
    return;
  }
  if (!isContinuation(byte)) {
    utf8_.clear();
    refuse();
    plainByte(byte, keys);
    return;
  }
  utf8_ += static_cast<char>(byte);
  if (utf8_.size() < utf8Length_) return;
  const auto code = decodeUtf8(utf8_);
  utf8_.clear();
  const auto glyph = code ? cp437FromUnicode(*code) : std::nullopt;
  // A glyph whose byte is a control code would act as a control key.
  if (!glyph || *glyph < 0x20 || *glyph == kDelete) {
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
