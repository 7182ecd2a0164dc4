// The word-at-a-time scans against the plain byte-by-byte rule, for every
// byte value at every place in and around a word.
#include "sample/byte_scan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/ascii.h"

namespace quorvant {
namespace {

bool isRuleByte(char c) {
  return c == ascii::kNul || c == ascii::kLineFeed || c == ascii::kCarriageReturn ||
         c == ascii::kEndOfFileMark;
}

TEST(ByteScan, FindsTheFirstByteARuleActsOn) {
  // Backgrounds of ordinary bytes that sit close to the rule bytes' values.
  const std::string backgrounds[] = {std::string(72, 'x'), std::string(72, '\t'), std::string(72, '\x80'),
                                     std::string(72, '\x1b'), std::string(72, '\xff')};
  for (const std::string& background : backgrounds) {
    for (std::size_t at = 0; at < background.size(); ++at) {
      for (int value = 0; value < 256; ++value) {
        std::string bytes = background;
        bytes[at] = static_cast<char>(value);
        bytes[at + 1 < bytes.size() ? at + 1 : 0] = '\r';  // a second one, later or earlier
        for (const std::size_t from : {std::size_t{0}, at}) {
          const char* begin = bytes.data() + from;
          const char* end = bytes.data() + bytes.size();
          ASSERT_EQ(findRuleByte(begin, end), std::find_if(begin, end, isRuleByte))
              << "byte " << value << " at " << at << " from " << from;
        }
      }
    }
  }
}

TEST(ByteScan, SkipsZerosUpToTheFirstOtherByte) {
  for (std::size_t length = 0; length < 150; ++length) {
    for (std::size_t at = 0; at <= length; ++at) {
      std::string bytes(length, '\0');
      if (at < length) bytes[at] = at % 2 ? '\x80' : '\x01';
      const char* end = bytes.data() + bytes.size();
      ASSERT_EQ(skipZeros(bytes.data(), end) - bytes.data(), static_cast<long>(at)) << length << " " << at;
    }
  }
}

}  // namespace
}  // namespace quorvant
