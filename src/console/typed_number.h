// Typed numbers, rounded exactly on the digits as typed, halves to the even
// neighbour: the integer reply and the editor's entries read them alike.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/int16.h"

namespace quorvant {

// Sign, digits, point and digits, exponent: the digits as read, and where the
// point stands among them.
struct TypedDecimal {
  bool negative = false;
  std::string digits;
  long long pointAt = 0;  // digits before the point
  long long exponent = 0;
};

// The value rounded half to even; nothing when it lies outside -32768..32767.
std::optional<int> roundTypedDecimal(const TypedDecimal& number);

// A whole reply that is one decimal number (sign, digits, point, digits,
// exponent E or D), followed only by blanks; nothing when it is not one.
std::optional<TypedDecimal> scanWholeDecimal(std::string_view text);

// The number an entry reply begins with, rounded half to even; 0 when it
// begins with none. Raises error 6 for a value outside -32768..32767.
// "&H" and "&O" (or "&") values are 16-bit patterns: &HFFFF is -1, and digits
// beyond 16 bits raise error 6. No side effects: depends on the reply only.
Int16 readEntryNumber(std::string_view reply);

}  // namespace quorvant
