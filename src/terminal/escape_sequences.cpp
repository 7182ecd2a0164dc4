/*
 * Turns the escape sequences that terminals send for keys into PC keystrokes. sequenceStatus is
 * asked after each held byte until it reports the sequence complete or broken. keyForSequence then
 * splits on the second byte. Esc O goes to the letter and keypad tables, and the Linux console's
 * doubled bracket goes to F1-F5. Other CSI bodies go to keyForCsi, which reads the leading number
 * and chooses by the final byte. Extended keys come back through scanCodeKey as code 0 and a scan
 * code.
 */
#include "terminal/escape_sequences.h"

#include <charconv>
#include <system_error>

namespace quorvant {

namespace {

constexpr int kF1 = 59;
constexpr int kF11 = 133;
constexpr int kF12 = 134;
constexpr int kHome = 71;
constexpr int kUp = 72;
constexpr int kPageUp = 73;
constexpr int kLeft = 75;
constexpr int kRight = 77;
constexpr int kEnd = 79;
constexpr int kDown = 80;
constexpr int kPageDown = 81;
constexpr int kInsert = 82;
constexpr int kDelete = 83;
constexpr int kShiftTab = 15;

bool isParameter(unsigned char c) { return c >= 0x30 && c <= 0x3F; }
bool isIntermediate(unsigned char c) { return c >= 0x20 && c <= 0x2F; }
bool isFinal(unsigned char c) { return c >= 0x40 && c <= 0x7E; }

// The bytes before `c` continued the sequence; `c` ends it, continues it or
// breaks it.
SequenceStatus statusWith(unsigned char c, bool intermediatesAllowed) {
  // rxvt ends shifted keys in '$', which is otherwise an intermediate byte.
  if (isFinal(c) || (intermediatesAllowed && c == '$')) return SequenceStatus::kComplete;
  // Parameter bytes 0x30-0x3F continue either kind of sequence, intermediates 0x20-0x2F continue
  // only CSI, and anything else, such as a control byte, breaks it.
  if (isParameter(c) || (intermediatesAllowed && isIntermediate(c))) return SequenceStatus::kIncomplete;
  return SequenceStatus::kInvalid;
}

// Cursor keys and F1-F4 share their final letters between CSI and SS3.
std::optional<Key> keyForLetter(char final) {
  switch (final) {
    case 'A':
    case 'a':
      return scanCodeKey(kUp);
    case 'B':
    case 'b':
      return scanCodeKey(kDown);
    case 'C':
    case 'c':
      return scanCodeKey(kRight);
    case 'D':
    case 'd':
      return scanCodeKey(kLeft);
    case 'H':
      return scanCodeKey(kHome);
    case 'F':
      return scanCodeKey(kEnd);
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
      // P to S give scan codes 59-62: 'R' is 59 + 2 = 61, F3.
      return scanCodeKey(kF1 + (final - 'P'));
    default:
      return std::nullopt;
  }
}

// vt220 "CSI n ~" (rxvt also ends them in '$', '^' or '@' when shifted).
std::optional<Key> keyForNumber(int number) {
  switch (number) {
    case 1:
    case 7:
      return scanCodeKey(kHome);
    case 2:
      return scanCodeKey(kInsert);
    case 3:
      return scanCodeKey(kDelete);
    case 4:
    case 8:
      return scanCodeKey(kEnd);
    case 5:
      return scanCodeKey(kPageUp);
    case 6:
      return scanCodeKey(kPageDown);
    case 23:
      return scanCodeKey(kF11);
    case 24:
      return scanCodeKey(kF12);
    default:
      break;
  }
  // 11-15 give F1-F5 and 17-21 give F6-F10, skipping 16 and 22: 17 gives 59 + 5 = 64, F6.
  if (number >= 11 && number <= 15) return scanCodeKey(kF1 + number - 11);
  if (number >= 17 && number <= 21) return scanCodeKey(kF1 + 5 + number - 17);
  return std::nullopt;
}

// The keypad in application mode sends SS3 and a letter for its keys.
std::optional<Key> keyForKeypad(char final) {
  if (final == 'M') return Key("\r");
  // 'p' to 'y' become the digits '0' to '9': 'q' gives '1'.
  if (final >= 'p' && final <= 'y') return Key(1, static_cast<char>('0' + (final - 'p')));
  switch (final) {
    case 'j':
      return Key("*");
    case 'k':
      return Key("+");
    case 'l':
      return Key(",");
    case 'm':
      return Key("-");
    case 'n':
      return Key(".");
    case 'o':
      return Key("/");
    case 'X':
      return Key("=");
    default:
      return std::nullopt;
  }
}

std::optional<Key> keyForCsi(std::string_view body) {
  const char final = body.back();
  const std::string_view parameters = body.substr(0, body.size() - 1);
  if (!parameters.empty() && !(parameters[0] >= '0' && parameters[0] <= '9') && parameters[0] != ';') {
    return std::nullopt;  // private sequences: mouse reports, replies to queries
  }
  int number = 1;
  // An empty or ';'-led parameter list parses nothing and leaves number at 1, so "A" and ";5A"
  // both count as 1; "1;5" stops at the ';' and also gives 1.
  const auto parsed = std::from_chars(parameters.data(), parameters.data() + parameters.size(), number);
  if (parsed.ec == std::errc::result_out_of_range) return std::nullopt;
  // These finals map to the same key whatever the ending: "5~" and "5^" both give Page Up, scan
  // code 73.
  if (final == '~' || final == '$' || final == '^' || final == '@') {
    return keyForNumber(number);
  }
  if (final == 'Z') return scanCodeKey(kShiftTab);
  if (number != 1) return std::nullopt;  // "CSI 1 ; modifiers X" only
  return keyForLetter(final);
}

}  // namespace

Key scanCodeKey(int scanCode) {
  Key key(1, '\0');
  key += static_cast<char>(scanCode);
  return key;
}

SequenceStatus sequenceStatus(std::string_view held) {
  // Past the limit the held bytes are given up, so they cannot grow without bound.
  if (held.size() > kLongestSequence) return SequenceStatus::kInvalid;
  if (held.size() <= 2) return SequenceStatus::kIncomplete;
  // Esc [ [ needs a rule of its own because '[' is itself a final byte, and statusWith would end
  // the sequence there.
  if (held[2] == '[' && held[1] == '[') {  // Linux console F1-F5: Esc [ [ A-E
    if (held.size() == 3) return SequenceStatus::kIncomplete;
    return held.size() == 4 && isFinal(static_cast<unsigned char>(held[3])) ? SequenceStatus::kComplete
                                                                            : SequenceStatus::kInvalid;
  }
  // Intermediate bytes are allowed only after '['; after 'O' the third byte is judged alone, so
  // "Esc O A" ends at 'A'.
  return statusWith(static_cast<unsigned char>(held.back()), held[1] == '[');
}

std::optional<Key> keyForSequence(std::string_view sequence) {
  if (sequence.size() < 3) return std::nullopt;
  const std::string_view body = sequence.substr(2);
  if (sequence[1] == 'O') {
    // SS3 bodies are read by their last byte alone, and cursor letters are tried before the keypad
    // table.
    const char final = body.back();
    if (auto key = keyForLetter(final)) return key;
    return keyForKeypad(final);
  }
  if (body.size() == 2 && body[0] == '[') {
    // "[A" to "[E" give scan codes 59 to 63: "[C" is 61, F3.
    if (body[1] >= 'A' && body[1] <= 'E') return scanCodeKey(kF1 + (body[1] - 'A'));
    return std::nullopt;
  }
  return keyForCsi(body);
}

}  // namespace quorvant
