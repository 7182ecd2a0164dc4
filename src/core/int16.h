// The program's one integer type: signed 16 bits, where every result that
// leaves -32768..32767 raises error 6 ("Overflow") instead of wrapping.
#pragma once

#include <compare>
#include <cstdint>
#include <limits>

#include "core/error.h"

namespace quorvant {

inline constexpr int kInt16Min = std::numeric_limits<std::int16_t>::min();
inline constexpr int kInt16Max = std::numeric_limits<std::int16_t>::max();

// Whether a value lies within -32768..32767.
constexpr bool fitsInt16(long long value) { return value >= kInt16Min && value <= kInt16Max; }

class Int16 {
 public:
  constexpr Int16() = default;
  // Deliberately implicit, so that literals and plain ints mix with Int16;
  // the conversion is checked like every other result.
  Int16(long long value, SourcePlace where = SourcePlace::current()) : value_(checked(value, where)) {}

  // A value from a wider computation, checked at the caller's place.
  static Int16 from(long long value, SourcePlace where = SourcePlace::current()) {
    return Int16(value, where);
  }

  constexpr int value() const { return value_; }

  friend Int16 operator+(Int16 a, Int16 b) { return Int16(a.wide() + b.wide()); }
  friend Int16 operator-(Int16 a, Int16 b) { return Int16(a.wide() - b.wide()); }
  friend Int16 operator*(Int16 a, Int16 b) { return Int16(a.wide() * b.wide()); }
  // Integer division that drops the remainder (truncates toward zero).
  friend Int16 operator/(Int16 a, Int16 b) {
    if (b.value_ == 0) raiseError(kDivisionByZero);
    return Int16(a.wide() / b.wide());
  }
  Int16 operator-() const { return Int16(-wide()); }

  friend constexpr bool operator==(Int16 a, Int16 b) { return a.value_ == b.value_; }
  friend constexpr auto operator<=>(Int16 a, Int16 b) { return a.value_ <=> b.value_; }

 private:
  constexpr long long wide() const { return value_; }
  static std::int16_t checked(long long value, const SourcePlace& where) {
    if (!fitsInt16(value)) raiseError(kOverflow, where);
    return static_cast<std::int16_t>(value);
  }

  std::int16_t value_ = 0;
};

}  // namespace quorvant
