// Reading the number an entry reply begins with.
#include "console/typed_number.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace quorvant {
namespace {

using test::errorOf;

struct Case {
  std::string reply;
  int value;
};

TEST(ReadEntryNumberTest, Values) {
  const Case cases[] = {
      // Rounding to the nearest integer, halves to the even one.
      {"12.5", 12},
      {"13.5", 14},
      {"-0.5", 0},
      {"-2.5", -2},
      {"2.5000001", 3},
      {"0.05", 0},
      {".5", 0},
      {"1.5", 2},
      {"250E-2", 2},
      {"2.4999999999999999999", 2},
      {"3.4999999999999999999", 3},
      // Exponents E and D in either case, with or without a sign.
      {"1E2", 100},
      {"1e2", 100},
      {"1D2", 100},
      {"1d+2", 100},
      {"15E-1", 2},
      {"1E-999", 0},
      {"0E999", 0},
      {"1E", 1},
      // Reading stops at the first character that cannot continue the number.
      {"7x", 7},
      {"12abc", 12},
      {"1.2.3", 1},
      {"abc", 0},
      {"--5", 0},
      {"+5", 5},
      {"-", 0},
      {"E5", 0},
      // White space at the start, and inside the number.
      {"1 2", 12},
      {" \t\n12", 12},
      {"1\r2", 12},
      {"- 7", -7},
      {"1 E 2", 100},
      {"\r12", 0},
      // Other bases: 16-bit patterns.
      {"&H1F", 31},
      {"&h1f", 31},
      {"&O17", 15},
      {"&o17", 15},
      {"&17", 15},
      {"&HFFFF", -1},
      {"&H8000", -32768},
      {"&H7FFF", 32767},
      {"&H0000FFFF", -1},
      {"&O177777", -1},
      {"&18", 1},
      {"&", 0},
      {"&HG", 0},
      {"&9", 0},
      // The ends of the range.
      {"32767", 32767},
      {"-32768", -32768},
      {"-32768.5", -32768},
      {"32767.4", 32767},
  };
  for (const Case& c : cases) {
    int value = 0;
    const int error = errorOf([&] { value = readEntryNumber(c.reply).value(); });
    EXPECT_EQ(error, 0) << '"' << c.reply << '"';
    EXPECT_EQ(value, c.value) << '"' << c.reply << '"';
  }
}

TEST(ReadEntryNumberTest, OutOfRangeRaisesError6) {
  const std::string replies[] = {"40000",
                                 "32767.5",
                                 "-32769",
                                 "-32768.6",
                                 "1E999",
                                 "1D5",
                                 "&H10000",
                                 "&O200000",
                                 "&HFFFFF",
                                 std::string(400, '9'),
                                 "1" + std::string(400, '0')};
  for (const auto& reply : replies) {
    EXPECT_EQ(errorOf([&] { readEntryNumber(reply); }), kOverflow) << reply;
  }
}

}  // namespace
}  // namespace quorvant
