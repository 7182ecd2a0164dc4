// Reading typed numbers: the exact rounding on the digits as typed, shared by
// the integer reply and the entry replies, so that both read a number alike.
#include "console/typed_number.h"

#include <cstdint>
#include <string>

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

TypedDecimal readDecimal(NumberScanner& in) {
  TypedDecimal number;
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

}  // namespace

// Rounds exactly on the digits as typed, halves to the even neighbour.
std::optional<int> roundTypedDecimal(const TypedDecimal& number) {
  const std::size_t firstSignificant = number.digits.find_first_not_of('0');
  if (firstSignificant == std::string::npos) {
    return 0;
  }
  // The value is 0.<significant digits> times 10 to the power `order`.
  const std::string_view significant = std::string_view(number.digits).substr(firstSignificant);
  const long long order = number.pointAt - static_cast<long long>(firstSignificant) + number.exponent;
  if (order > 5) {
    return std::nullopt;  // 100000 or more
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
  const long long value = number.negative ? -whole : whole;
  if (!fitsInt16(value)) return std::nullopt;
  return static_cast<int>(value);
}

std::optional<TypedDecimal> scanWholeDecimal(std::string_view text) {
  TypedDecimal number;
  std::size_t pos = 0;
  const auto takeDigits = [&](std::string& into) {
    while (pos < text.size() && isDigit(text[pos])) into += text[pos++];
  };
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) number.negative = text[pos++] == '-';
  takeDigits(number.digits);
  number.pointAt = static_cast<long long>(number.digits.size());
  if (pos < text.size() && text[pos] == '.') {
    ++pos;
    takeDigits(number.digits);
  }
  if (number.digits.empty()) return std::nullopt;
  if (pos < text.size() && std::string_view("EeDd").find(text[pos]) != std::string_view::npos) {
    // An exponent marker counts only when digits follow it.
    std::size_t at = pos + 1;
    const bool negative = at < text.size() && text[at] == '-';
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    long long exponent = 0;
    const std::size_t digitsStart = at;
    for (; at < text.size() && isDigit(text[at]); ++at) {
      if (exponent < kExponentCap) exponent = exponent * 10 + (text[at] - '0');
    }
    if (at > digitsStart) {
      number.exponent = negative ? -exponent : exponent;
      pos = at;
    }
  }
  if (text.substr(pos).find_first_not_of(' ') != std::string_view::npos) return std::nullopt;
  return number;
}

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
  const std::optional<int> value = roundTypedDecimal(readDecimal(in));
  if (!value) raiseError(kOverflow);
  return *value;
}

}  // namespace quorvant
