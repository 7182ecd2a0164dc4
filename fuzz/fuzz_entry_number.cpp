// The number an editor entry begins with: an Int16, or error 6; nothing else.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "console/typed_number.h"
#include "core/error.h"
#include "fuzz_support.h"

using namespace quorvant;
using quorvant::fuzz::check;

namespace {

// The value of a reply that is nothing but a few decimal digits.
std::optional<int> plainValue(const std::string& reply) {
  if (reply.empty() || reply.size() > 4) return std::nullopt;
  int value = 0;
  for (const char c : reply) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

std::optional<int> numberOf(const std::string& reply) {
  try {
    return readEntryNumber(reply).value();
  } catch (const Error& error) {
    check(error.number == kOverflow, "error other than 6 from an entry number");
    return std::nullopt;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string reply = fuzz::bytesOf(data, size);
  const std::optional<int> value = numberOf(reply);
  check(numberOf(reply) == value, "the same reply read twice gives two results");
  if (const auto plain = plainValue(reply)) {
    check(value == plain, "plain digits read as another number");
  }
  return 0;
}
