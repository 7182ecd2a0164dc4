// Reading the number an entry reply begins with, the way the PC language's
// VAL reads it.
#include <cstdint>
#include <string>

#include "editor/parameter_entry.h"

namespace quorvant {

namespace {

// Past this, an exponent can only give 0 or an overflow, however many digits
// the reply holds.
constexpr long long kExponentCap = 1'000'000'000'000'000;

// The characters of a number, read left to right; white space inside the
// number does not count (a reply of "1 2" reads as 12).
class NumberScanner {
 public:
  explicit NumberScanner(std::string_view text) : text_(text) {}

  // The next character that counts, or 0 at the end.
  char peek() {
    while (pos_ < text_.size() && isInsideSpace(text_[pos_])) ++pos_;
    return pos_ < text_.size() ? text_[pos_] : '\0';
  }
  void advance() { ++pos_; }
  bool take(char expected) {
    if (peek() != expected) return false;
    advance();
    return true;
  }

 private:
  static bool isInsideSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

  std::string_view text_;
  std::size_t pos_ = 0;
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

int digitValue(char c, int base) {
  int value = base;  // no digit
  if (isDigit(c)) value = c - '0';
  if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
  if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
  return value < base ? value : -1;
}

// "&H" hexadecimal, "&O" or "&" octal. A value that fits in 16 bits unsigned
// is taken as a 16-bit two's complement pattern (&HFFFF is -1, as in the PC
// language these replies come from); more digits than 16 bits can hold raise
// error 6 instead of wrapping.
Int16 readBasedNumber(NumberScanner& in) {
  int base = 8;
  if (in.take('H') || in.take('h')) {
    base = 16;
  } else if (in.take('O') || in.take('o')) {
    base = 8;
  }
  std::uint32_t value = 0;
  for (int digit = digitValue(in.peek(), base); digit >= 0; digit = digitValue(in.peek(), base)) {
    value = value * static_cast<std::uint32_t>(base) + static_cast<std::uint32_t>(digit);
    if (value > 0xFFFF) raiseError(kOverflow);
    in.advance();
  }
  return Int16(value >= 0x8000 ? static_cast<long long>(value) - 0x10000 : static_cast<long long>(value));
}

// Sign, digits, point and digits, exponent: the digits as read, and where the
// point stands among them.
struct DecimalNumber {
  bool negative = false;
  std::string digits;
  long long pointAt = 0;  // digits before the point
  long long exponent = 0;
};

long long readExponent(NumberScanner& in) {
  bool negative = false;
  if (in.take('-')) {
    negative = true;
  } else {
    in.take('+');
  }
  long long exponent = 0;
  for (char c = in.peek(); isDigit(c); c = in.peek()) {
    if (exponent < kExponentCap) exponent = exponent * 10 + (c - '0');
    in.advance();
  }
  return negative ? -exponent : exponent;
}

DecimalNumber readDecimal(NumberScanner& in) {
  DecimalNumber number;
  if (in.take('-')) {
    number.negative = true;
  } else {
    in.take('+');
  }
  for (char c = in.peek(); isDigit(c); c = in.peek()) {
    number.digits += c;
    in.advance();
  }
  number.pointAt = static_cast<long long>(number.digits.size());
  if (in.take('.')) {
    for (char c = in.peek(); isDigit(c); c = in.peek()) {
      number.digits += c;
      in.advance();
    }
  }
  const char marker = in.peek();
  if (marker == 'E' || marker == 'e' || marker == 'D' || marker == 'd') {
    in.advance();
    number.exponent = readExponent(in);
  }
  return number;
}

// Rounds exactly on the digits as typed, halves to the even neighbour.
Int16 roundDecimal(const DecimalNumber& number) {
  const std::size_t firstSignificant = number.digits.find_first_not_of('0');
  if (firstSignificant == std::string::npos) {
    return 0;
  }
  // The value is 0.<significant digits> times 10 to the power `order`.
  const std::string_view significant = std::string_view(number.digits).substr(firstSignificant);
  const long long order = number.pointAt - static_cast<long long>(firstSignificant) + number.exponent;
  if (order > 5) {
    raiseError(kOverflow);  // 100000 or more
  }
  if (order < 0) {
    return 0;  // below 0.1
  }
  const auto wholeDigits = static_cast<std::size_t>(order);
  long long whole = 0;
  for (std::size_t i = 0; i < wholeDigits; ++i) {
    whole = whole * 10 + (i < significant.size() ? significant[i] - '0' : 0);
  }
  const std::string_view fraction =
      wholeDigits < significant.size() ? significant.substr(wholeDigits) : std::string_view{};
  if (!fraction.empty()) {
    const bool aboveHalf = fraction[0] > '5' || (fraction[0] == '5' && fraction.find_first_not_of('0', 1) !=
                                                                           std::string_view::npos);
    const bool half = fraction[0] == '5' && !aboveHalf;
    if (aboveHalf || (half && whole % 2 != 0)) ++whole;
  }
  return Int16::from(number.negative ? -whole : whole);
}

}  // namespace

Int16 readEntryNumber(std::string_view reply) {
  std::size_t start = 0;
  while (start < reply.size() && (reply[start] == ' ' || reply[start] == '\t' || reply[start] == '\n')) {
    ++start;
  }
  reply.remove_prefix(start);
  if (reply.empty() || reply.front() == '\r') {
    return 0;
  }
  NumberScanner in(reply);
  if (in.take('&')) {
    return readBasedNumber(in);
  }
  return roundDecimal(readDecimal(in));
}

}  // namespace quorvant
