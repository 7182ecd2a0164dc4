// Taking a typed reply apart: the two forms of ReadReply.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorvant {

// The text item of a reply, or nothing when the reply must be redone (a comma
// outside double quotes, or anything but blanks after a closing quote).
std::optional<std::string> parseTextReply(std::string_view line);

struct IntegerReply {
  enum class Outcome { kValue, kRedo, kOverflow };
  Outcome outcome = Outcome::kRedo;
  int value = 0;
};

// A reply or key that means yes: its first character is Y or y.
bool startsWithYes(std::string_view reply);

// One decimal number (sign, fraction, exponent E or D) rounded half to even;
// an empty or blank reply gives 0.
IntegerReply parseIntegerReply(std::string_view line);

}  // namespace quorvant
