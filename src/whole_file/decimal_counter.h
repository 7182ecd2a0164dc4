// A count kept as its decimal text, for the numbers of a CSV row: adding a
// small step to it costs less than writing a number out afresh.
#pragma once

#include <charconv>
#include <cstddef>
#include <string_view>

namespace quorvant {

class DecimalCounter {
 public:
  void set(long value) {
    const auto end = std::to_chars(digits_, digits_ + sizeof digits_, value).ptr;
    const auto size = static_cast<std::size_t>(end - digits_);
    // The text lies at the end of the buffer, room for carries before it.
    start_ = sizeof digits_ - size;
    for (std::size_t i = size; i-- > 0;) digits_[start_ + i] = digits_[i];
  }
  // Adds `step` (at most 9) to a count of zero or more.
  void add(int step) {
    std::size_t at = sizeof digits_ - 1;
    // The usual step: no carry.
    if (start_ <= at && digits_[at] + step <= '9') {
      digits_[at] = static_cast<char>(digits_[at] + step);
      return;
    }
    int carry = step;
    while (carry != 0) {
      if (at < start_) {
        digits_[--start_] = '0';
      }
      const int digit = digits_[at] - '0' + carry;
      digits_[at] = static_cast<char>('0' + digit % 10);
      carry = digit / 10;
      if (at == 0) break;
      --at;
    }
  }
  std::string_view text() const { return {digits_ + start_, sizeof digits_ - start_}; }

 private:
  char digits_[24] = {};
  std::size_t start_ = sizeof digits_;
};

}  // namespace quorvant
